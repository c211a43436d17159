/*
 * Runs the reward chests that stand in a park: it decides when they call for a tap, what a tap
 * gives, and when a tap leads to the shop instead. The updater turns the gacha manager's box
 * states into two shop events, and the pedestal and mascot chests redraw themselves from those
 * events. A tap passes the draggable base and the park checks, then either hands a box to the
 * rewards manager between a start and a finish event, or requests the shop popup. Tutorial step
 * state and the player's saved progress decide between the two. Chests get their services by
 * injection before Start, and the registration at the end binds their fields to scene files.
 */
#include "Game/economy/gacha/chests/ParkChests.h"

#include <algorithm>

#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/Animation.h"
#include "Engine/Scenes/ComponentKinds.h"
#include "Game/config/Config.h"
#include "Game/config/Settings.h"
#include "Game/events/economy/GachaChestEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/parks/ParkRegistryEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/economy/RewardEffectEvents.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/core/faces/TutorialStepState.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/RewardsManager.h"
#include "Game/economy/gacha/GachaManager.h"
#include "Game/economy/gacha/GachaRecords.h"
#include "Game/parks/ParkLayout.h"
#include "Game/parks/ParkLevelManager.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/ui/widgets/ProgressWidgets.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Gacha {

using VEventManager::EventManager;
using Tutorial::TutorialStepState;
using Tutorial::TutorialStep;

namespace {
constexpr const char* kTag = "Gacha";
// Looked up in the settings list sneakPeekExtraDisable; when it is listed there, a chest that
// belongs to an area stays hidden until that area is unlocked.
constexpr const char* kSneakPeekBuildingGacha = "building_gacha";
constexpr float kRemoveDelaySeconds = 1.f;  // the chest stays a moment after the tap, under the show's first frame

// The saved lists are optional, so a list that was never created counts as not containing the id.
bool Contains(const Progress::List<std::string>& list, const std::string& id) {
    return list && std::find(list->begin(), list->end(), id) != list->end();
}

// Gives null both without a config and before its data has arrived, so each caller has to test the
// result before reading a setting.
const VModules::GameConfiguration::ConfigLoader::Settings* SettingsOf(Config* config) { return config && config->HasData() ? config->SettingsConfig() : nullptr; }

// Only the exact state Free counts here, while the updater below also accepts FreeThroughAds. A
// box that is free through an advertisement can therefore make a chest hop, yet the shop is still
// opened with the PARK_CHEST reason. A missing manager, state table or entry reads as not free.
bool BoxFree(IGachaManager* manager, const std::string& boxId) {
    auto* states = manager ? manager->GachaBoxesState() : nullptr;
    auto* state = states ? states->TryGet(boxId) : nullptr;
    return state && *state && (*state)->currentBoxState == BoxStates::Free;
}

// Stops whatever is playing before swapping the clip, then plays it by the clip's own name. A
// chest set up without an animation is simply left still.
void Play(Engine::Animation* animation, const std::shared_ptr<Engine::AnimationClip>& clip) {
    if (!animation || !clip) return;
    animation->Stop();
    animation->SetClip(clip);
    animation->Play(clip->name());
}
}  // namespace

// Gives the saved date as it stands, without comparing it to the current time, so a date already
// past is returned too. No value means the player data is not loaded or nothing is recorded for
// this box.
std::optional<Engine::DateTime> GetNextFree(Progress::IPlayerService* playerService, const std::string& boxId) {
    if (!playerService || !playerService->IsPlayerDataLoaded()) return std::nullopt;
    const auto& dates = playerService->Progress().gachaNextFreeDate;
    const auto* date = dates ? dates->TryGet(boxId) : nullptr;
    if (!date) return std::nullopt;
    return *date;
}

// ---- the free-box updater ----------------------------------------------------------------------
void FreeGachaUpdater::Initialize() {
    // Existing subscriptions mean this already ran; a second call must not add listeners, or each
    // event would trigger the recount twice.
    if (!m_subscriptions.Empty()) return;
    m_subscriptions.Listen<ParksSystem::SetupLevelParkEvent>(this, "setup", [this](ParksSystem::SetupLevelParkEvent&) { UpdateHasFreeGachaBoxInShop(); });
    m_subscriptions.Listen<GameEvents::FreeGachaBoxAvailableEvent>(this, "free",
                                                                   [this](GameEvents::FreeGachaBoxAvailableEvent&) { UpdateHasFreeGachaBoxInShop(); });
    m_subscriptions.Listen<GameEvents::GachaOpenSequenceFinishedEvent>(
        this, "finished", [this](GameEvents::GachaOpenSequenceFinishedEvent&) { UpdateHasFreeGachaBoxInShop(); });
}

// Recounts from scratch on each call instead of tracking changes, so it gives the right answer
// whichever of the three events triggered it.
void FreeGachaUpdater::UpdateHasFreeGachaBoxInShop() {
    bool mascot = false, attraction = false;
    auto* states = m_gachaManager ? m_gachaManager->GachaBoxesState() : nullptr;
    if (states) {
        // The state table is not limited to the current park, so each candidate is matched by id
        // against this park's boxes before it counts.
        const auto parkBoxes = m_gachaManager->GetGachaBoxesCurrentPark();
        // Until this tutorial step is completed both flags stay false, however many boxes are
        // free.
        const bool tutorialDone = TutorialStepState::IsStepCompleted(TutorialStep::AttractionChest);
        for (const auto& [id, state] : *states) {
            if (!state || !state->availableInShop) continue;
            if (state->currentBoxState != BoxStates::Free && state->currentBoxState != BoxStates::FreeThroughAds) continue;
            const bool inPark = std::any_of(parkBoxes.begin(), parkBoxes.end(), [&](const GachaBoxesRow* row) { return row && row->id == id; });
            if (!inPark) continue;
            // A free attraction box sets both flags, a free mascot box only the first. With one
            // free BuildingGacha box the events carry true and true; with one free MascotGacha box
            // they carry true and false.
            const bool gachaTab = state->shopCategory == Shops::ShopCategory::BuildingGacha || state->shopCategory == Shops::ShopCategory::MascotGacha;
            if (gachaTab && tutorialDone) mascot = true;
            if (state->shopCategory == Shops::ShopCategory::BuildingGacha && tutorialDone) attraction = true;
        }
    }
    // Both events go out even when nothing is free or there are no states at all, because a false
    // value is what makes the chests drop an earlier free mark.
    Shops::UpdateFreeMascotGachaBoxInShopEvent mascotEvent;
    mascotEvent.hasFreeGachaBoxInShop = mascot;
    EventManager::Instance().Raise(mascotEvent);
    Shops::UpdateFreeAttractionGachaBoxInShopEvent attractionEvent;
    attractionEvent.hasFreeGachaBoxInShop = attraction;
    EventManager::Instance().Raise(attractionEvent);
}

// ---- looks -------------------------------------------------------------------------------------
std::shared_ptr<Engine::AnimationClip> ChestLooks::ReadyClip() {
    // A hop that loops: the chest calls for a tap.
    auto clip = std::make_shared<Engine::AnimationClip>("DecoGachaReady");
    // One loop lasts a second: up 0.35 by 0.25 s, back down at 0.5 s, then half a second of rest
    // before the next hop. The curve is bound to a child named "Visuals", so that name must match
    // the chest's hierarchy.
    clip->SetLength(1.f);
    clip->SetWrapMode(Engine::WrapMode::Loop);
    clip->SetCurve("Visuals", "localPosition.y", {{0, 0}, {0.25f, 0.35f}, {0.5f, 0}, {1, 0}});
    return clip;
}

// The curve is flat but not empty: it writes height 0 to "Visuals", which puts the chest back on
// the ground if the hop was cut short in mid-air.
std::shared_ptr<Engine::AnimationClip> ChestLooks::IdleClip() {
    auto clip = std::make_shared<Engine::AnimationClip>("DecoGachaIdle");
    clip->SetLength(1.f);
    clip->SetCurve("Visuals", "localPosition.y", {{0, 0}, {1, 0}});
    return clip;
}

// ---- the attraction chest ----------------------------------------------------------------------
void BuildingGachaBox::InjectFrom(Engine::DI::Container& c) {
    // The cast picks out the Draggable part so that the base receives its own dependencies. The
    // services below are fetched with TryResolve and may be absent, which is why the methods test
    // managers, player data and config before using them.
    c.Inject(static_cast<ParksSystem::Draggable*>(this));
    Construct(c.TryResolve<IGachaManager>(), c.TryResolve<Progress::IPlayerService>(), c.TryResolve<Rewards::IRewardsManager>(),
              c.TryResolve<Config>(), c.TryResolve<Clock::IServerTimerManager>());
}

void BuildingGachaBox::Construct(IGachaManager* gachaManager, Progress::IPlayerService* playerService, Rewards::IRewardsManager* rewardsManager,
                                 Config* config, Clock::IServerTimerManager* serverTimerManager) {
    m_gachaManager = gachaManager;
    m_playerService = playerService;
    m_rewardsManager = rewardsManager;
    m_config = config;
    m_serverTimerManager = serverTimerManager;
}

// Unloaded player data reads as not opened. Start can therefore remove a chest claimed earlier
// only if the data is loaded by the time it runs.
bool BuildingGachaBox::WasOpenedGachaBox() const {
    return m_playerService && m_playerService->IsPlayerDataLoaded() && Contains(m_playerService->Progress().collectedBuildingBoxes, m_gachaBoxId);
}

void BuildingGachaBox::Start() {
    // Clips assigned beforehand are kept; the built ones only fill the gaps.
    if (!m_decoGachaIdle) m_decoGachaIdle = ChestLooks::IdleClip();
    if (!m_decoGachaReady) m_decoGachaReady = ChestLooks::ReadyClip();
    // Only chests marked to be removed disappear here. A collected chest without that mark stays
    // in the park and serves as an entrance to the shop.
    if (WasOpenedGachaBox() && m_removeOnClaim) {
        // Hidden and stripped of its colliders before the destroy request, so the claimed chest
        // can be neither seen nor hit while the object still exists.
        gameObject()->SetActive(false);
        for (auto* collider : m_allColliders)
            if (collider) collider->SetEnabled(false);
        Engine::GameObject::Destroy(gameObject());
        return;
    }
    // An area set in the scene wins over the one found among the parents. SetChunk may hide the
    // object, and the look is still set afterwards so it is ready when the area opens.
    SetChunk(m_area ? m_area : gameObject()->GetComponentInParent<ParksSystem::LevelChunk>());
    UpdateVisuals(false);
}

// A chest outside any area counts as unlocked. With an area, missing player data or park data
// counts as locked, so nothing is given out on an unknown state.
bool BuildingGachaBox::AreaUnlocked() const {
    auto* chunk = m_levelChunk.Get();
    if (!chunk) return true;
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return false;
    const auto& park = m_playerService->Progress().currentParkData;
    return park && park->IsAreaUnlocked(chunk->Id());
}

// The area is remembered in every case since taps need it too, but hiding applies only when there
// is an area and the settings list asks for it.
void BuildingGachaBox::SetChunk(ParksSystem::LevelChunk* levelChunk) {
    m_levelChunk = Engine::Ref<ParksSystem::LevelChunk>(levelChunk);
    const auto* settings = SettingsOf(m_config);
    const bool hiddenUntilOpen = settings && std::find(settings->sneakPeekExtraDisable.begin(), settings->sneakPeekExtraDisable.end(),
                                                       kSneakPeekBuildingGacha) != settings->sneakPeekExtraDisable.end();
    if (!levelChunk || !hiddenUntilOpen) return;
    // Heard while the chest is hidden too: the area's opening shows it.
    m_areaSubscriptions.Clear();
    // The earlier listeners were cleared just above, so moving the chest to another area leaves
    // one subscription, not two.
    m_areaSubscriptions.Listen<GameEvents::ParkExpanded>(this, &BuildingGachaBox::OnParkExpanded);
    gameObject()->SetActive(AreaUnlocked());
}

// Expansions of other areas are ignored by comparing ids. This handler only ever shows the chest;
// hiding is decided in SetChunk.
void BuildingGachaBox::OnParkExpanded(const GameEvents::ParkExpanded& e) {
    if (auto* chunk = m_levelChunk.Get(); chunk && e.id == chunk->Id()) gameObject()->SetActive(true);
}

void BuildingGachaBox::ShowFromPreview(bool show) { gameObject()->SetActive(show); }

// The base handles the tap before the park checks, so its own response happens even when the chest
// then refuses to open. A missing layout does not stop the tap here, unlike in the mascot chest.
void BuildingGachaBox::OnTap() {
    if (!IsTappable()) return;
    Draggable::OnTap();
    if (parkLayout() && parkLayout()->IsParkExpansionPreview) return;
    if (m_levelChunk && !AreaUnlocked()) return;
    HandleTapOnBuildingBox();
}

// Changes the loaded progress in place, creating the list on first use. The search keeps each id
// single, so marking the same box again changes nothing.
void BuildingGachaBox::MarkCollected(const std::string& boxId) {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return;
    auto& collected = m_playerService->Progress().collectedBuildingBoxes;
    if (!collected) collected.emplace();
    if (std::find(collected->begin(), collected->end(), boxId) == collected->end()) collected->push_back(boxId);
}

// Asks only whether the box is unlocked, not whether its free countdown has run out. On refusal
// the caller stops before recording anything, so the chest can be tapped again later.
bool BuildingGachaBox::BoxOpenable(const std::string& boxId) const {
    auto* states = m_gachaManager ? m_gachaManager->GachaBoxesState() : nullptr;
    auto* state = states ? states->TryGet(boxId) : nullptr;
    if (state && *state && (*state)->unlocked) return true;
    BFTLogger::LogWarning("[BuildingGachaBox] box " + boxId + " cannot be opened now: the chest keeps it", kTag);
    return false;
}

// The first successful tap gives the chest's own box. After that the chest counts as opened, and a
// tap leads to the shop, but only once the AttractionChest step is completed; before that it does
// nothing.
void BuildingGachaBox::HandleTapOnBuildingBox() {
    if (!WasOpenedGachaBox()) {
        if (!BoxOpenable(m_gachaBoxId)) return;
        // Recorded first: the save that credits the box's rewards holds the chest as collected too.
        MarkCollected(m_gachaBoxId);
        HandOut(m_gachaBoxId, GachaOpenReason::Free);
        // The object lives on for the delay, but a second tap in that time cannot give the box
        // again, since WasOpenedGachaBox is already true.
        if (m_removeOnClaim) Engine::GameObject::Destroy(gameObject(), kRemoveDelaySeconds);
        return;
    }
    if (TutorialStepState::IsStepCompleted(TutorialStep::AttractionChest)) OpenShop(Shops::ShopCategory::BuildingGacha, m_gachaBoxId);
}

// Shared by the plain chest and the pedestal. Without a rewards manager it leaves before the start
// event, so listeners never see a sequence that starts and does not finish.
void BuildingGachaBox::HandOut(const std::string& boxId, GachaOpenReason reason) {
    if (!m_rewardsManager) {
        BFTLogger::LogError("[BuildingGachaBox] no reward service: box " + boxId + " is not handed out", kTag);
        return;
    }
    auto& bus = EventManager::Instance();
    bus.Raise(Rewards::RewardOpenSequenceStartProcessEvent{.currencyReason = Currencies::CurrencyReason::RoadGachaBox});
    // Must stay between the two events, which mark the beginning and the end of this reward
    // sequence. The reason passed in tells a normal opening (Free) from the tutorial one
    // (Tutorial).
    m_rewardsManager->ApplyReward(boxId, Currencies::CurrencyReason::RoadGachaBox, Popups::PopupReason::Screen, {}, {}, nullptr, reason);
    bus.Raise(Rewards::RewardOpenSequenceFinishProcessEvent{.rewardOpenSequenceFinish = true});
}

// The tab decides where the shop opens. The reference box affects only the opening reason placed
// in the metadata: PARK_FREE_CHEST if that box is free now, otherwise PARK_CHEST.
void BuildingGachaBox::OpenShop(Shops::ShopCategory tab, const std::string& referenceBox) {
    auto& bus = EventManager::Instance();
    const std::string from = BoxFree(m_gachaManager, referenceBox) ? GachaConstants::PARK_FREE_CHEST : GachaConstants::PARK_CHEST;
    bus.Raise(Popups::OpenPopupRequest{.popup = Popups::Popup::Shop,
                                       .force = true,
                                       .reason = Popups::PopupReason::Shop,
                                       .metadata = Popups::MakeMetadata({{"shopCategory", tab}, {Shops::OPEN_SHOP_REASON, from}}),
                                       .forcedSiblingIndex = -1});
}

// The chest hops if the shop has a free box, if it is a removable chest not yet claimed, or if the
// tutorial step is still open. A chest that stays, with the step completed and hasFree false,
// stands idle.
void BuildingGachaBox::UpdateVisuals(bool hasFree) {
    const bool ready = hasFree || (!WasOpenedGachaBox() && m_removeOnClaim) || !TutorialStepState::IsStepCompleted(TutorialStep::AttractionChest);
    PlayGachaBoxAnimation(ready);
    UpdateFreeTimer(hasFree);
}

void BuildingGachaBox::UpdateNotification(bool show) {
    if (m_notification) m_notification->SetActive(show);
}

void BuildingGachaBox::UpdateFreeTimer(bool hasFree) {
    // The mark belongs to chests that stay and lead to the shop; a removable chest never shows it,
    // even when hasFree is true.
    UpdateNotification(hasFree && !m_removeOnClaim && TutorialStepState::IsStepCompleted(TutorialStep::AttractionChest));
    if (!m_freeTimer) return;
    // The countdown follows this chest's own box, while hasFree speaks for the park's attraction
    // boxes as a whole. The timer is visible only with a recorded date and no free box; the date
    // is set even while it is hidden.
    const auto next = GetNextFree(m_playerService, m_gachaBoxId);
    if (next) m_freeTimer->SetTimer(m_serverTimerManager, *next, true, 1.f);
    m_freeTimer->gameObject()->SetActive(next.has_value() && !hasFree);
}

void BuildingGachaBox::PlayGachaBoxAnimation(bool ready) { Play(m_animation, ready ? m_decoGachaReady : m_decoGachaIdle); }

void BuildingGachaBox::OnDestroy() {
    // The area listener goes first, so an expansion cannot reach a chest that is being torn down.
    // The service pointers are then cleared, since the chest does not own them.
    m_areaSubscriptions.Clear();
    Draggable::OnDestroy();
    m_gachaManager = nullptr;
    m_playerService = nullptr;
    m_rewardsManager = nullptr;
    m_config = nullptr;
    m_serverTimerManager = nullptr;
}

// ---- the pedestal chest ------------------------------------------------------------------------
void PedestalBuildingGachaBox::Initialize() {
    // Repeated calls keep the single listener. This event is what brings hasFree to the pedestal;
    // Start alone draws it as if nothing were free.
    if (!m_subscriptions.Empty()) return;
    m_subscriptions.Listen<Shops::UpdateFreeAttractionGachaBoxInShopEvent>(
        this, "update", [this](Shops::UpdateFreeAttractionGachaBoxInShopEvent& e) { UpdateVisuals(e.hasFreeGachaBoxInShop); });
}

void PedestalBuildingGachaBox::ShowArrow(bool show) {
    if (m_arrowObject) m_arrowObject->SetActive(show);
}

// Three outcomes: with the step completed the shop opens; with the step active and the chest
// unopened the tutorial box is given; in any other case the tap does nothing. Settings are needed
// only for the second, because the tutorial box id comes from there.
void PedestalBuildingGachaBox::TapPedestalBuildingBox() {
    if (TutorialStepState::IsStepCompleted(TutorialStep::AttractionChest)) {
        OpenShop(Shops::ShopCategory::BuildingGacha, m_gachaBoxId);
        return;
    }
    const auto* settings = SettingsOf(m_config);
    if (!settings || !TutorialStepState::IsStepActive(TutorialStep::AttractionChest) || WasOpenedGachaBox()) return;
    if (!BoxOpenable(settings->gachaAttractionTutorialBox)) return;
    // The chest checks its own box but records the tutorial box, which is the one it hands out.
    MarkCollected(settings->gachaAttractionTutorialBox);
    HandOut(settings->gachaAttractionTutorialBox, GachaOpenReason::Tutorial);
}

// ---- the mascot chest --------------------------------------------------------------------------
void MascotGachaBox::InjectFrom(Engine::DI::Container& c) {
    // As in the attraction chest, the base is injected through its own type. Construct takes the
    // same services here but in a different order.
    c.Inject(static_cast<ParksSystem::Draggable*>(this));
    Construct(c.TryResolve<IGachaManager>(), c.TryResolve<Rewards::IRewardsManager>(), c.TryResolve<Config>(),
              c.TryResolve<Progress::IPlayerService>(), c.TryResolve<Clock::IServerTimerManager>());
}

void MascotGachaBox::Construct(IGachaManager* gachaManager, Rewards::IRewardsManager* rewardsManager, Config* config,
                               Progress::IPlayerService* playerService, Clock::IServerTimerManager* serverTimerManager) {
    m_gachaManager = gachaManager;
    m_rewardsManager = rewardsManager;
    m_config = config;
    m_playerService = playerService;
    m_serverTimerManager = serverTimerManager;
}

// Safe to repeat, like the other listeners. It follows the mascot event, which a free attraction
// box also sets to true, so this chest can hop for either kind.
void MascotGachaBox::Initialize() {
    if (!m_subscriptions.Empty()) return;
    m_subscriptions.Listen<Shops::UpdateFreeMascotGachaBoxInShopEvent>(
        this, "update", [this](Shops::UpdateFreeMascotGachaBoxInShopEvent& e) { UpdateVisuals(e.hasFreeGachaBoxInShop); });
}

void MascotGachaBox::Start() {
    if (!m_decoGachaIdle) m_decoGachaIdle = ChestLooks::IdleClip();
    if (!m_decoGachaReady) m_decoGachaReady = ChestLooks::ReadyClip();
    UpdateVisuals(false);
}

bool MascotGachaBox::IsGachaTutorialCompleted() { return TutorialStepState::IsStepCompleted(TutorialStep::MascotBox); }

// Completing the later-checked AttractionChest step is enough by itself, even if the tutorial box
// is not in the list. Otherwise the saved openedGachaBoxes decides; this class reads that list but
// never adds to it.
bool MascotGachaBox::WasOpenedGachaBox() const {
    if (TutorialStepState::IsStepCompleted(TutorialStep::AttractionChest)) return true;
    const auto* settings = SettingsOf(m_config);
    return settings && m_playerService && m_playerService->IsPlayerDataLoaded() &&
           Contains(m_playerService->Progress().openedGachaBoxes, settings->gachaMascotTutorialBox);
}

void MascotGachaBox::ShowArrow(bool show) {
    if (m_arrowObject) m_arrowObject->SetActive(show);
}

void MascotGachaBox::OnTap() {
    if (!IsTappable()) return;
    Draggable::OnTap();
    // A missing layout blocks the tap here, so both conditions must hold: a layout exists and it
    // is not showing an expansion preview.
    if (!parkLayout() || parkLayout()->IsParkExpansionPreview) return;
    TapMascotGachaBox();
}

// Once opened, the chest is an entrance to the mascot tab, and the shop opens even without
// settings, which serve only to pick the box behind the opening reason. Before that, a tap gives
// the tutorial box, and only while the MascotBox step is active.
void MascotGachaBox::TapMascotGachaBox() {
    const auto* settings = SettingsOf(m_config);
    if (WasOpenedGachaBox()) {
        auto& bus = EventManager::Instance();
        const std::string reference = settings ? settings->gachaMascotBoxParkAfterTutorial : std::string();
        const std::string from = BoxFree(m_gachaManager, reference) ? GachaConstants::PARK_FREE_CHEST : GachaConstants::PARK_CHEST;
        bus.Raise(Popups::OpenPopupRequest{
            .popup = Popups::Popup::Shop,
            .force = true,
            .reason = Popups::PopupReason::Shop,
            .metadata = Popups::MakeMetadata({{"shopCategory", Shops::ShopCategory::MascotGacha}, {Shops::OPEN_SHOP_REASON, from}}),
            .forcedSiblingIndex = -1});
        return;
    }
    if (!settings || !TutorialStepState::IsStepActive(TutorialStep::MascotBox) || !m_rewardsManager) return;
    auto& bus = EventManager::Instance();
    bus.Raise(Rewards::RewardOpenSequenceStartProcessEvent{.currencyReason = Currencies::CurrencyReason::RoadGachaBox});
    // Sent between the start and finish events, as in HandOut, but nothing is marked collected
    // here and the chest is not removed.
    m_rewardsManager->ApplyReward(settings->gachaMascotTutorialBox, Currencies::CurrencyReason::RoadGachaBox, Popups::PopupReason::Screen, {}, {},
                                  nullptr, GachaOpenReason::Tutorial);
    bus.Raise(Rewards::RewardOpenSequenceFinishProcessEvent{.rewardOpenSequenceFinish = true});
}

// The countdown depends on WasOpenedGachaBox, the mark and the hop on the MascotBox step. Before
// that step is done the chest hops without a mark; afterwards both follow hasFree.
void MascotGachaBox::UpdateVisuals(bool hasFree) {
    if (m_freeTimer) m_freeTimer->gameObject()->SetActive(WasOpenedGachaBox() && !hasFree);
    UpdateFreeTimer();
    if (m_notification) m_notification->SetActive(hasFree && IsGachaTutorialCompleted());
    PlayGachaBoxAnimation(!IsGachaTutorialCompleted() || hasFree);
}

// Takes the first mascot box in the config's iteration order that has a recorded date, not the
// earliest date. If the first one found is due in five hours and the next in one, the timer shows
// five. With no date at all the timer's target is left as it was.
void MascotGachaBox::UpdateFreeTimer() {
    if (!m_freeTimer || !m_gachaManager || !m_gachaManager->GachaBoxesConfig()) return;
    for (const auto& [id, row] : *m_gachaManager->GachaBoxesConfig()) {
        if (!row || row->shopCategory != Shops::ShopCategory::MascotGacha) continue;
        if (const auto next = GetNextFree(m_playerService, id)) {
            m_freeTimer->SetTimer(m_serverTimerManager, *next, true, 1.f);
            return;
        }
    }
}

void MascotGachaBox::PlayGachaBoxAnimation(bool ready) { Play(m_animation, ready ? m_decoGachaReady : m_decoGachaIdle); }

void MascotGachaBox::OnDestroy() {
    // Cleared before the base and the services go, because the listener calls UpdateVisuals on
    // this object.
    m_subscriptions.Clear();
    Draggable::OnDestroy();
    m_gachaManager = nullptr;
    m_rewardsManager = nullptr;
    m_config = nullptr;
    m_playerService = nullptr;
    m_serverTimerManager = nullptr;
}

// ---- scene files -------------------------------------------------------------------------------
namespace {
// A template, so that both the attraction chest and the pedestal, which shares its fields, are
// filled through their own type. The quoted keys are what scene files use, so renaming one cuts
// off the scenes that set it.
template <class T>
void ChestFields(Engine::SceneFiles::KindBuilder<T>& kind) {
    using Engine::GameObject;
    // Without a value in the scene the chest has no box id and is not removed on claim, so a chest
    // that should vanish must say so explicitly.
    kind.Text("gachaBoxId", "", [](T& c, const std::string& v) { c.m_gachaBoxId = v; })
        .Bool("removeOnClaim", false, [](T& c, bool v) { c.m_removeOnClaim = v; })
        .Ref("notification", [](T& c, GameObject* go) { c.m_notification = go; })
        .Ref("cameraFocus", [](T& c, GameObject* go) { c.cameraFocus = go ? go->transform() : nullptr; })
        .Ref("animation", [](T& c, GameObject* go) { c.m_animation = go ? go->GetComponent<Engine::Animation>() : nullptr; })
        .Ref("freeTimer", [](T& c, GameObject* go) { c.m_freeTimer = go ? go->GetComponent<UIWidgets::TimerElement>() : nullptr; })
        .Ref("area", [](T& c, GameObject* go) { c.m_area = go ? go->GetComponent<ParksSystem::LevelChunk>() : nullptr; })
        .RefList("colliders", [](T& c, const std::vector<GameObject*>& list) {
            // Entries that are null or carry no collider are skipped, and the rest are appended to
            // the list Start switches off for a claimed chest.
            for (auto* go : list)
                if (auto* collider = go ? go->GetComponent<Engine::Collider2D>() : nullptr) c.m_allColliders.push_back(collider);
        });
}
}  // namespace

// Ties each class to the kind name used in scene files, so it has to run before a scene with these
// chests is read.
void RegisterParkChestKinds() {
    using Engine::SceneFiles::ComponentKinds::Register;
    using Engine::GameObject;
    auto building = Register<BuildingGachaBox>("BuildingGachaBox");
    ChestFields(building);
    auto pedestal = Register<PedestalBuildingGachaBox>("PedestalBuildingGachaBox");
    ChestFields(pedestal);
    // The arrow exists only on the pedestal, so it is added on top of the shared fields.
    pedestal.Ref("arrow", [](PedestalBuildingGachaBox& c, GameObject* go) { c.m_arrowObject = go; });
    // Lists its own fields because this chest has no box id, removal flag, area or collider list:
    // its tutorial box comes from settings and it stays in the park after opening.
    Register<MascotGachaBox>("MascotGachaBox")
        .Ref("notification", [](MascotGachaBox& c, GameObject* go) { c.m_notification = go; })
        .Ref("cameraFocus", [](MascotGachaBox& c, GameObject* go) { c.cameraFocus = go ? go->transform() : nullptr; })
        .Ref("animation", [](MascotGachaBox& c, GameObject* go) { c.m_animation = go ? go->GetComponent<Engine::Animation>() : nullptr; })
        .Ref("freeTimer", [](MascotGachaBox& c, GameObject* go) { c.m_freeTimer = go ? go->GetComponent<UIWidgets::TimerElement>() : nullptr; })
        .Ref("arrow", [](MascotGachaBox& c, GameObject* go) { c.m_arrowObject = go; });
}

}  // namespace Bustlefield::Gacha
