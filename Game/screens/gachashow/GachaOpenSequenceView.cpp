/*
 * Builds the box-opening screen in code and plays it one state at a time. Setup gives the box its
 * look; ShowViewState then makes a view state, hands it a copy of the scene's parts and runs it
 * until it reports Finished, when it is cleared and the ViewStateFinished listener is told. Tick
 * turns a new press into a skip of the running view state. The view states keep plain pointers to
 * the view's objects and run their routines on it, so it has to outlive them. Initialize makes the
 * card holder that they share, and Clear gives it up.
 */
#include "Game/screens/gachashow/GachaOpenSequenceView.h"

#include "Game/platform_bridge/recording/TTRecord.h"

#include "Engine/Core/Routine.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Animation.h"
#include "Engine/UI/UI.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/core/faces/IMascotsManager.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/services/sound/ISoundPlayer.h"
#include "Game/economy/gacha/GachaViews.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/ui/PopupParts.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::Gacha {

using namespace Engine::UI;
using States = GachaOpenSequenceStates;

namespace {
using VModules::Localization::Tr;
using VModules::Localization::TrData;

// A clip that grows the object at `path` from `from` to its full size, over `seconds`.
std::shared_ptr<Engine::AnimationClip> GrowClip(const std::string& name, const std::string& path, float from, float seconds) {
    auto clip = std::make_shared<Engine::AnimationClip>(name);
    clip->SetLength(seconds);
    // The scale passes 1.1 at 70 % of the time and settles at 1, which gives a small overshoot.
    // With 0.8 seconds the peak comes at 0.56. A start above 1.1 turns the growth into a shrink:
    // the lid's clip goes from 1.4 through 1.1 at 0.42 seconds to 1 at 0.6.
    for (const char* axis : {"localScale.x", "localScale.y"})
        clip->SetCurve(path, axis, {{0, from}, {seconds * 0.7f, 1.1f}, {seconds, 1}});
    return clip;
}

// A clip that shows the object at `path` (a decoration) and pulses it.
std::shared_ptr<Engine::AnimationClip> ShowClip(const std::string& name, const std::string& path, float seconds) {
    auto clip = std::make_shared<Engine::AnimationClip>(name);
    clip->SetLength(seconds);
    // The curve holds the object active from the first key to the last. Nothing in the clip
    // switches it off again; the view state that plays it does so in its Clear.
    clip->SetCurve(path, "active", {{0, 1}, {seconds, 1}}, true);
    for (const char* axis : {"localScale.x", "localScale.y"})
        clip->SetCurve(path, axis, {{0, 0.3f}, {seconds * 0.5f, 1.2f}, {seconds, 1}});
    return clip;
}

Text* Label(const char* name, Engine::Transform* parent, Engine::Vector2 size, Engine::Vector2 at, int fontSize,
            Engine::Color color = Engine::Color::White()) {
    auto* text = Popups::AddText(name, parent, size, at, fontSize);
    text->color = color;
    return text;
}
}  // namespace

// The edition's screen-recording buttons in the show's top left corner: start,
// the end group with the running time, and share (each a picture button).
static Qn::TTRecord* BuildScreenRecording(Engine::Transform* root) {
    auto* group = CreateUIObject("ScreenRecording", root);
    auto* rect = group->GetComponent<RectTransform>();
    // Anchor and pivot share the parent's top left corner, so the position below is an inset of 24
    // to the right and 24 down at any screen size.
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
    rect->anchoredPosition = {24, -24};
    rect->sizeDelta = {300, 96};
    // Without raycastTarget the picture would take no taps, and the Button sits on the same
    // object. Three places of 88 fill the group's width of 300: centres at -106, 0 and 106 reach
    // from -150 to 150.
    auto pictureButton = [](const char* name, Engine::Transform* parent, const char* glyph, Engine::Vector2 at) {
        auto* image = Popups::AddImage(name, parent, {88, 88}, at, Engine::Color::White());
        image->sprite = glyph;
        image->raycastTarget = true;
        return image->gameObject()->AddComponent<Engine::UI::Button>();
    };
    auto* recorder = group->AddComponent<Qn::TTRecord>();
    recorder->m_recoreObj = group;
    recorder->beginRecordBtn = pictureButton("BeginRecordButton", group->transform(), "Glyphs/23FA", {-106, 0});
    // The group's centre is at -56 and the stop button sits at -50 inside it, so it lands at -106,
    // exactly over the start button. The running time fills the middle, next to the share button.
    auto* endGroup = CreateUIObject("EndButtonGroup", group->transform());
    Popups::Place(endGroup, {200, 88}, {-56, 0});
    recorder->endBtnGroup = endGroup;
    recorder->endRecordBtn = pictureButton("EndRecordButton", endGroup->transform(), "Glyphs/23F9", {-50, 0});
    recorder->txt = Popups::AddText("Time", endGroup->transform(), {110, 60}, {50, 0}, 30);
    recorder->txt->SetText(Qn::TTRecord::NumToTime(0));
    recorder->shareRecordBtn = pictureButton("ShareRecordButton", group->transform(), "Glyphs/1F4E4", {106, 0});
    return recorder;
}

// ---- the scene's objects -----------------------------------------------------------------------
GachaOpenSequenceView* GachaOpenSequenceView::Build(Engine::Transform* parent) {
    // The order of creation matters below: objects added later to the same parent are drawn over
    // earlier ones, so the plate lies behind the chest, and the chest behind the cards and texts.
    auto* canvas = CreateCanvas(kCanvasName, kSortingOrder);
    if (parent) canvas->transform()->SetParent(parent, false);
    Engine::GameObject* holder = canvas->gameObject();
    // The holder stays inactive while the view is put together and is switched on as the last
    // step, so the component does not become active with half of its fields still null.
    holder->SetActive(false);
    auto* view = holder->AddComponent<GachaOpenSequenceView>();

    // The root covers the park: taps go to the show, never through it.
    auto* root = CreateUIObject("GachaOpenSequence", canvas->transform());
    root->GetComponent<RectTransform>()->Stretch();
    root->AddComponent<Image>()->color = Engine::Color(0.05f, 0.03f, 0.12f, 0.92f);
    view->m_root = root;
    view->m_animation = root->AddComponent<Engine::Animation>();
    // Clips start only when a view state asks for them by name.
    view->m_animation->playAutomatically = false;
    auto* rt = root->transform();

    auto* plate = CreateUIObject("Plate", rt);
    Popups::Place(plate, {560, 380}, {0, 330});
    view->m_gachaPlateBackground = Gacha::AddGradientPlate(plate);
    auto* chest = CreateUIObject("Chest", rt);
    Popups::Place(chest, {360, 360}, {0, 330});
    auto* ct = chest->transform();
    view->m_gachaChestRaysMask = Popups::AddImage("Rays", ct, {420, 420}, {0, 0}, Engine::Color(1, 1, 0.8f, 0.5f));
    view->m_gachaChestShadow = Popups::AddImage("Shadow", ct, {300, 60}, {0, -150}, Engine::Color(0, 0, 0, 0.4f));
    view->m_gachaChestGlowInt = Popups::AddImage("Glow", ct, {260, 260}, {0, 10}, Engine::Color(1, 0.9f, 0.5f, 0.7f));
    view->m_gachaChestBottomImage = Popups::AddImage("Bottom", ct, {240, 160}, {0, -50}, Engine::Color::White());
    // The lid is an object of its own, holding both top pictures, so that one clip can scale them
    // together through the path "Chest/Lid".
    auto* lid = CreateUIObject("Lid", ct);
    Popups::Place(lid, {260, 110}, {0, 70});
    view->m_gachaChestTopImage = Popups::AddImage("Top", lid->transform(), {260, 110}, {0, 0}, Engine::Color::White());
    view->m_gachaChestTopFrontImage = Popups::AddImage("TopFront", lid->transform(), {200, 60}, {0, -20}, Engine::Color::White());

    view->m_remainingRewardsText = Label("RemainingRewards", rt, {160, 90}, {260, 560}, 64, Engine::Color(1, 0.9f, 0.3f, 1));

    // The mascot and currency containers share one centre at (0, 40), so a converted reward's
    // currency card comes up over the mascot or building card. Buildings use the mascot container
    // too.
    auto* mascotCards = CreateUIObject("MascotCardContainer", rt);
    Popups::Place(mascotCards, {256, 246}, {0, 40});
    view->m_mascotCardContainer = mascotCards->transform();
    auto* currencyCards = CreateUIObject("CurrencyCardContainer", rt);
    Popups::Place(currencyCards, {220, 220}, {0, 40});
    view->m_currencyCardContainer = currencyCards->transform();

    view->m_rarityShardObject = CreateUIObject("Rarity", rt);
    Popups::Place(view->m_rarityShardObject, {300, 54}, {0, -130});
    view->m_rarityPlateImage = Popups::AddImage("Plate", view->m_rarityShardObject->transform(), {300, 54}, {}, Engine::Color::White());
    view->m_rarityText = Label("Text", view->m_rarityShardObject->transform(), {300, 54}, {}, 30);
    view->m_rarityShardObject->SetActive(false);
    view->m_deltaShardImage = Popups::AddImage("DeltaShard", rt, {64, 64}, {-70, -210}, Engine::Color::White());
    view->m_deltaQuantityText = Label("DeltaQuantity", rt, {200, 64}, {40, -210}, 44);
    view->m_mascotDescriptionText = Label("Description", rt, {640, 110}, {0, -300}, 26);
    view->m_mascotLevelPlateText = Label("LevelPlate", rt, {80, 50}, {-150, 150}, 30, Engine::Color(1, 0.9f, 0.3f, 1));
    // This caption serves mascot level-ups and buildings ready to evolve alike, and
    // m_levelUpMascotObject below is the same object. Its text is set in Setup, as it depends on
    // the box, while the unlock caption gets a fixed text here.
    view->m_shardsLevelUpText = Label("LevelUpCaption", rt, {500, 60}, {0, 200}, 36, Engine::Color(1, 0.85f, 0.2f, 1));
    view->m_shardsLevelUpText->gameObject()->SetActive(false);
    view->m_unlockMascotObject = Label("Unlocked", rt, {500, 60}, {0, 200}, 40, Engine::Color(0.5f, 1, 0.5f, 1))->gameObject();
    static_cast<Text*>(view->m_unlockMascotObject->GetComponent<Text>())->SetText(Tr(TextKeys::GACHA_SUMUP_UNLOCKED));
    view->m_unlockMascotObject->SetActive(false);
    view->m_levelUpMascotObject = view->m_shardsLevelUpText->gameObject();

    auto* sumUp = CreateUIObject("SumUpCards", rt);
    Popups::Place(sumUp, {700, 700}, {0, 150});
    view->m_sumUpCardsContainer = sumUp->transform();
    // The summary ends only through this button (named as the player reads it: a close).
    Text* exitLabel = nullptr;
    // Both buttons start hidden. The summary's view state shows them, adds the exit button's
    // listener and hides them again when it is cleared.
    view->m_sumUpExitButton = Popups::AddButton("CloseButton", rt, Tr(TextKeys::GACHA_SUMUP_CONTINUE), {300, 90}, {0, -520}, &exitLabel, false);
    Popups::Localize(exitLabel, "GACHA_SUMUP_CONTINUE");
    view->m_sumUpExitButton->gameObject()->SetActive(false);
    Text* shareLabel = nullptr;
    view->m_shareButton = Popups::AddButton("ShareButton", rt, Tr(TextKeys::GACHA_SUMUP_SHARE), {240, 70}, {0, -420}, &shareLabel, false);
    Popups::Localize(shareLabel, "GACHA_SUMUP_SHARE");
    view->m_shareButton->gameObject()->SetActive(false);

    BuildScreenRecording(root->transform());

    // The second argument of each clip is a path from the root, where the Animation sits, and is
    // made of the object names given above. Renaming "Chest", "Lid", "LevelUpCaption" or another
    // animated object means changing its path here as well, or the clip no longer finds it.
    view->m_gachaAppearsAnimationClip = GrowClip("GachaAppears", "Chest", 0.2f, 0.8f);
    view->m_gachaOpensAnimationClip = GrowClip("GachaOpens", "Chest/Lid", 1.4f, 0.6f);
    view->m_gachaCardPopupsOutAnimationClip = GrowClip("CardPopsOut", "MascotCardContainer", 0.f, 0.5f);
    view->m_gachaConversionToGoldAnimationClip = GrowClip("ConvertToGold", "CurrencyCardContainer", 0.f, 0.6f);
    view->m_gachaSumUpAnimationClip = GrowClip("SumUp", "SumUpCards", 0.6f, 0.4f);
    view->m_gachaLevelUpMascotAnimationClip = ShowClip("MascotLevelUp", "LevelUpCaption", 0.8f);
    view->m_gachaUnlockMascotAnimationClip = ShowClip("MascotUnlocked", "Unlocked", 0.8f);
    view->m_gachaAttractionEvoReadyAnimationClip = ShowClip("AttractionEvoReady", "LevelUpCaption", 0.8f);
    // View states start a clip by its name, so each one has to be known to the Animation, and the
    // names must differ.
    for (const auto& clip : {view->m_gachaAppearsAnimationClip, view->m_gachaOpensAnimationClip, view->m_gachaCardPopupsOutAnimationClip,
                             view->m_gachaConversionToGoldAnimationClip, view->m_gachaSumUpAnimationClip, view->m_gachaLevelUpMascotAnimationClip,
                             view->m_gachaUnlockMascotAnimationClip, view->m_gachaAttractionEvoReadyAnimationClip})
        view->m_animation->AddClip(clip);

    root->SetActive(false);  // Setup shows it
    holder->SetActive(true);
    return view;
}

// ---- injection and hooks -----------------------------------------------------------------------
void GachaOpenSequenceView::InjectFrom(Engine::DI::Container& c) {
    // Each service may be absent, and the code that uses these pointers checks them for null
    // first, so the show can run with less on screen. The objects belong to the container; the
    // view only borrows them.
    Construct(c.TryResolve<IGachaViewFactory>(), c.TryResolve<Mascot::IMascotsManager>(), c.TryResolve<ParkBuildings::IBuildingsManager>(),
              c.TryResolve<Progress::IPlayerService>(), c.TryResolve<Currencies::IPlayerCurrencyManager>(),
              c.TryResolve<Clock::IServerTimerManager>());
    m_mascotItems = c.TryResolve<Collection::MascotCollectionItem::Factory>();
    m_buildingItems = c.TryResolve<Collection::BuildingCollectionItem::Factory>();
    m_sounds = c.TryResolve<Sound::ISoundPlayer>();
}

void GachaOpenSequenceView::Construct(IGachaViewFactory* viewFactory, Mascot::IMascotsManager* mascots,
                                      ParkBuildings::IBuildingsManager* buildings, Progress::IPlayerService* playerService,
                                      Currencies::IPlayerCurrencyManager* ledger, Clock::IServerTimerManager* clock) {
    m_gachaViewFactory = viewFactory;
    m_mascotsManager = mascots;
    m_buildingsManager = buildings;
    m_playerService = playerService;
    m_playerCurrencyManager = ledger;
    m_serverTimerManager = clock;
}

// Has to run before the first reward is shown: only here is the card holder made, and Clear
// releases it. Without a holder the pop-out state keeps no hold on its card, and the shard states
// find no card to fill.
void GachaOpenSequenceView::Initialize() {
    m_openSequenceCardProvider = std::make_unique<GachaOpenSequenceCardProvider>();
    // Samples the pointer now, so that a finger still down from opening the box is not taken for a
    // tap in the first Tick.
    m_pointerWasDown = Engine::Input::GetMouseButton(0);
}

void GachaOpenSequenceView::Dispose() { Clear(); }

void GachaOpenSequenceView::Tick() {
    // A press that starts in this frame; one held since before is not a new tap.
    const bool down = Engine::Input::GetMouseButton(0);
    // Only the change from up to down counts. A press held for three frames gives one skip, in the
    // first of them; the next needs a release in between.
    const bool pressed = down && !m_pointerWasDown;
    m_pointerWasDown = down;
    if (pressed) SkipCurrentState();
}

void GachaOpenSequenceView::SkipCurrentState() {
    // The local copy keeps the state alive during the call: Skip may finish it, and
    // OnViewStateFinished then resets m_currentViewState while Skip is still running.
    if (auto state = m_currentViewState) state->Skip();
}

GachaChestType GachaOpenSequenceView::ChestType() const { return static_cast<GachaChestType>(m_gachaChestType); }

// ---- presenting --------------------------------------------------------------------------------
void GachaOpenSequenceView::Setup(GachaVisualType gachaVisualType) {
    // Without a look for this type the pictures, the plate and the chest type keep their present
    // values, a warning is logged and the show still comes up.
    const auto* item = m_gachaViewFactory ? m_gachaViewFactory->GetGachaChest(gachaVisualType) : nullptr;
    if (item) {
        m_gachaChestType = static_cast<int32_t>(item->gachaChestType);
        // The lid's two pictures are optional and are hidden when the look names no sprite for
        // them. They are switched on again for a box that has one, so an earlier box leaves no
        // gap.
        auto set = [](Image* image, const std::string& sprite, bool hideWithout) {
            if (!image) return;
            image->sprite = sprite;
            if (hideWithout) image->gameObject()->SetActive(!sprite.empty());
        };
        set(m_gachaChestBottomImage, item->gachaChestBottomPartSprite, false);
        set(m_gachaChestShadow, item->gachaChestShadowSprite, false);
        set(m_gachaChestRaysMask, item->gachaChestRaysMask, false);
        set(m_gachaChestGlowInt, item->gachaChestGlowInt, false);
        set(m_gachaChestTopImage, item->gachaChestTopPartSprite, true);
        set(m_gachaChestTopFrontImage, item->gachaChestTopFrontPartSprite, true);
        Gacha::SetPlateColors(m_gachaPlateBackground, item->plate);
        if (m_shardsLevelUpText) m_shardsLevelUpText->SetText(TrData(item->levelUpTextKey));
    } else {
        BFTLogger::LogWarning("[GachaOpenSequenceView] Setup: no look for the box's visual type " +
                                  std::to_string(static_cast<int>(gachaVisualType)),
                              "Gacha");
    }
    if (m_root) m_root->SetActive(true);
}

// Makes a fresh copy of the pointers for each view state, which can then clear its own copy
// without touching the view. The card holder is passed as a plain pointer and is null before
// Initialize and after Clear.
GachaOpenSequenceParts GachaOpenSequenceView::Parts() {
    GachaOpenSequenceParts p;
    p.runner = this;
    p.animation = m_animation;
    p.remainingRewardsText = m_remainingRewardsText;
    p.currencyCardContainer = m_currencyCardContainer;
    p.mascotCardContainer = m_mascotCardContainer;
    p.deltaShardImage = m_deltaShardImage;
    p.rarityShardObject = m_rarityShardObject;
    p.rarityPlateImage = m_rarityPlateImage;
    p.rarityText = m_rarityText;
    p.deltaQuantityText = m_deltaQuantityText;
    p.mascotDescriptionText = m_mascotDescriptionText;
    p.mascotLevelPlateText = m_mascotLevelPlateText;
    p.sumUpCardsContainer = m_sumUpCardsContainer;
    p.sumUpExitButton = m_sumUpExitButton;
    p.shareButton = m_shareButton;
    p.cardHolder = m_openSequenceCardProvider.get();
    p.viewFactory = m_gachaViewFactory;
    p.mascots = m_mascotsManager;
    p.buildings = m_buildingsManager;
    p.playerService = m_playerService;
    p.mascotItems = m_mascotItems;
    p.buildingItems = m_buildingItems;
    // Lists the currencies in the order of their enum values, from 0 up to and including Star. The
    // view states take the first one that fits a step, so this order decides between several, and
    // a currency valued above Star would not be considered.
    for (int c = 0; c <= static_cast<int>(Currencies::Currency::Star); ++c) p.allCurrencies.push_back(static_cast<Currencies::Currency>(c));
    // PlaySound is looked at when a sound is asked for, not when the parts are made, so a handler
    // set later still takes effect. With a handler in place the injected player stays silent.
    p.playSound = [this](const std::string& id) {
        if (PlaySound) PlaySound(id);
        else if (m_sounds) m_sounds->PlaySound(id);
    };
    return p;
}

// Sounds that belong to a whole state are played here, as it is made, so this should be called
// only for a state that is about to run. A null result means that the state has nothing to present
// and is over at once.
std::shared_ptr<IGachaOpenSequenceViewState> GachaOpenSequenceView::CreateViewState(States state) {
    const auto parts = Parts();
    const bool hat = ChestType() == GachaChestType::Hat;
    switch (state) {
        // Appearing and opening use the same kind of view state and differ only in clip and sound.
        // The last argument lets it finish by itself when the clip ends.
        case States::BoxAppears:
            parts.playSound(hat ? "GachaLandsHat" : "GachaLandsLootbox");
            return std::make_shared<GachaOpenSequenceAnimationViewState>(this, m_remainingRewardsText, m_animation, m_gachaAppearsAnimationClip, true);
        case States::BoxOpens:
            parts.playSound(hat ? "GachaOpensHat" : "GachaOpensLootbox");
            return std::make_shared<GachaOpenSequenceAnimationViewState>(this, m_remainingRewardsText, m_animation, m_gachaOpensAnimationClip, true);
        case States::RewardPopsOut:
            return std::make_shared<GachaOpenSequenceRewardPopsOutViewState>(parts, m_gachaCardPopupsOutAnimationClip);
        case States::IncreaseShards:
            return std::make_shared<GachaOpenSequenceIncreaseShardsViewState>(parts, m_secondsToUpdateShards, m_secondsToWaitUntilNextReward);
        // Mascots and buildings share one presentation. An unlock holds for 5 seconds by default
        // after the shards have filled, against 2 for a level-up.
        case States::ShowMascotUnlocked:
        case States::ShowBuildingUnlocked:
            parts.playSound("RideMascotUnlocked");
            return std::make_shared<GachaOpenSequenceUnlockOrLevelUpShardsViewState>(parts, m_gachaUnlockMascotAnimationClip, m_unlockMascotObject,
                                                                                     m_secondsToUpdateShards,
                                                                                     m_secondsToWaitUntilNextRewardAfterUnlocked);
        case States::ShowMascotLevelUp:
            parts.playSound("RideMascotReady");
            return std::make_shared<GachaOpenSequenceUnlockOrLevelUpShardsViewState>(parts, m_gachaLevelUpMascotAnimationClip, m_levelUpMascotObject,
                                                                                     m_secondsToUpdateShards, m_secondsToWaitUntilNextReward);
        case States::ShowBuildingLevelUp:
            parts.playSound("RideMascotReady");
            return std::make_shared<GachaOpenSequenceUnlockOrLevelUpShardsViewState>(
                parts, m_gachaAttractionEvoReadyAnimationClip, m_levelUpMascotObject, m_secondsToUpdateShards, m_secondsToWaitUntilNextReward);
        case States::ShowConvertToCoins:
            return std::make_shared<GachaOpenSequenceConversionToCurrencyViewState>(parts, m_gachaConversionToGoldAnimationClip,
                                                                                    m_secondsToWaitUntilNextReward);
        case States::ShowCurrencyUpdated:
            return std::make_shared<GachaOpenSequenceUpdateCurrencyViewState>(this, m_secondsToWaitUntilNextReward);
        case States::ShowSumUp:
            return std::make_shared<GachaOpenSequenceSumUpViewState>(parts, m_gachaSumUpAnimationClip, m_secondsSumUpShowingSingleCard);
        case States::ExtractNextReward:
        case States::Unknown:
            break;
    }
    return nullptr;
}

void GachaOpenSequenceView::ShowViewState(States state, const GachaOpenSequenceStateData& data) {
    // Removes the last reward's card before the next one comes. The card lives across several
    // states, from pop-out through shards or conversion, so no single view state can own it.
    if (state == States::ExtractNextReward && m_openSequenceCardProvider) m_openSequenceCardProvider->DestroyCard();
    auto viewState = CreateViewState(state);
    if (!viewState) {
        // The listener is copied before the call, because it may go straight on to the next state
        // or replace ViewStateFinished while it runs.
        auto finished = ViewStateFinished;
        if (finished) finished();
        return;
    }
    // The state is made current and given its listener before Execute, so that a finish reported
    // from inside Execute would already be recognised.
    m_currentViewState = viewState;
    IGachaOpenSequenceViewState* raw = viewState.get();
    // The callback is stored inside the state itself, so it holds a plain pointer. A shared one
    // would make the state own itself and keep it from being freed.
    viewState->Finished = [this, raw] { OnViewStateFinished(raw); };
    viewState->Execute(data);
}

void GachaOpenSequenceView::OnViewStateFinished(IGachaOpenSequenceViewState* state) {
    if (m_currentViewState.get() != state) return;  // a late notice of a state already dropped
    auto keep = m_currentViewState;                // alive until its own call returns
    // Drops the listener first, so that nothing in Clear can report the same end twice.
    keep->Finished = nullptr;
    keep->Clear();
    m_currentViewState.reset();
    // Told last, when no state is current any more. The listener may call ShowViewState within
    // this call; a reset after it would throw away the new state.
    auto finished = ViewStateFinished;
    if (finished) finished();
}

// Ends the show without telling the controller. Each part is checked for null, so a second call,
// such as Dispose after an earlier Clear, does nothing.
void GachaOpenSequenceView::Clear() {
    if (m_openSequenceCardProvider) m_openSequenceCardProvider->DestroyCard();
    if (auto state = m_currentViewState) {
        state->Finished = nullptr;
        state->Clear();
    }
    m_currentViewState.reset();
    // The holder goes after the state, whose parts point to it.
    m_openSequenceCardProvider.reset();
}

// ---- the runner --------------------------------------------------------------------------------
std::optional<Engine::RoutineHandle> GachaOpenSequenceView::StartRoutine(Engine::Routine routine) {
    // An inactive or destroyed view takes no routine. The empty result tells the view state that
    // nothing is running and nothing has to be stopped.
    if (IsDestroyed() || !gameObject() || !gameObject()->activeInHierarchy()) return std::nullopt;
    return StartCoroutine(std::move(routine));
}

void GachaOpenSequenceView::StopRoutine(const std::optional<Engine::RoutineHandle>& handle) {
    // An empty handle is accepted, so callers may stop a routine that was not started or has
    // already ended.
    if (handle && !IsDestroyed()) StopCoroutine(*handle);
}

}  // namespace Bustlefield::Gacha
