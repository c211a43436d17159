/*
 * Builds and runs one card of the build menu, which shows a building's price or status and turns a
 * tap into a placing request. Build creates the card with its plates hidden, SetValues binds a
 * building and its services, and UpdateState works out what is shown from park data, shard count
 * and building state. Later changes arrive through currency and shard events, the currency watcher
 * and the language follower. The fields shards, m_price, m_placed, m_stored and m_limitReached
 * hold results of the last refresh, which the handlers and OnTap rely on.
 */
#include "Game/screens/buildmenu/BuildingButton.h"
#include "VModules/Localization/TextKeys.h"
#include "VModules/Localization/Tr.h"

#include "Game/ui/PopupParts.h"

#include "Engine/UI/UI.h"
#include "Engine/UI/TextOutline.h"
#include "Game/buildings/catalogue/BuildingRecords.h"
#include "Game/config/Config.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/config/lookups/LookupLists.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/economy/RewardVisuals.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/buildings/PlacementEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/formatting/NumbersFormatter.h"
#include "Game/core/formatting/StringExtension.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/parks/ParkLayout.h"
#include "Game/core/session/ParkSession.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/types/TutorialStep.h"
#include "Game/ui/PopupLayout.h"
#include "Game/screens/buildmenu/BuildingsHelper.h"
#include "Game/ui/widgets/ProgressWidgets.h"
#include "VEventManager/EventManager.h"
#include "VModules/BetterScrollRect/ScrollLayouter.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"
#include "VModules/ProceduralPolygons/ProceduralPolygon.h"

namespace Bustlefield::Menu {

using namespace Engine::UI;
using ParkBuildings::BuildingCategory;
using ParkBuildings::BuildingState;
using VEventManager::EventDelegate;
using VEventManager::EventManager;
namespace PP = VModules::ProceduralPolygons;

namespace {
constexpr const char* kTag = "BuildingButton";

using VModules::Localization::Tr;
using VModules::Localization::TrData;

// Shards needed to own a building at all (its level 0).
int32_t ShardsToUnlock(ParkBuildings::IBuildingsManager* m, const std::string& id) {
    // Without a manager this gives 0, and UpdateState then takes shards as 0 too, so the shard
    // test passes.
    return m ? m->GetShardsForLevel(id, 0) : 0;
}

// An absent list counts as empty; Update creates the lists when it first writes to them.
bool Contains(const Progress::List<std::string>& list, const std::string& id) {
    if (!list) return false;
    for (const auto& s : *list)
        if (s == id) return true;
    return false;
}

void Show(Engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

// The building and the services are kept as plain pointers and are not owned here, so they must
// live as long as the card uses them.
void BuildingButton::SetValues(const ParkBuildings::BuildingInfo* buildingInfo, const BuildingIconsFactory* iconsFactory,
                               Progress::IPlayerService* playerService,
                               Currencies::IPlayerCurrencyManager* playerCurrencyManager,
                               ParkBuildings::IBuildingsManager* buildingsManager, const std::string& currentParkId,
                               Session::ParkSession* session, Config* config) {
    m_buildingInfo = buildingInfo;
    m_session = session;
    m_buildingIconsFactory = iconsFactory;
    m_playerService = playerService;
    m_playerCurrencyManager = playerCurrencyManager;
    m_buildingsManager = buildingsManager;
    m_currentParkId = currentParkId;
    // Must be rebuilt before UpdateState, which asks these rules for the park data and the price.
    m_rules = BuildingsHelper(config, playerService, buildingsManager, playerCurrencyManager);
    // Lifts a disabled state left by an earlier building, because UpdateState does not switch the
    // button on for a placed or stored one.
    if (m_button) m_button->button().Enable();
    RemoveTapListener();  // never registered twice
    UpdateState();
}

// Recomputes the whole card and can be called repeatedly; it does nothing until SetValues has
// given a building. The order of the steps matters: ownership decides whether a purchase state is
// worked out at all, and the free-price step corrects plates that earlier steps have set.
void BuildingButton::UpdateState() {
    if (!m_buildingInfo) return;
    const auto& b = *m_buildingInfo;
    auto* park = Rules().CurrentParkData();

    // 1. Type colour and title.
    static const auto typeSettings = LoadLookupList<BuildingSettingsList>(BuildingSettingsList::DefaultPath);
    // The settings list is static: loaded on the first refresh that gets here and shared by later
    // ones.
    if (m_typeIconBackground && typeSettings)
        if (const auto* s = typeSettings->GetSettings(b.type())) m_typeIconBackground->SetBodySettings(PP::BodySettings::Colored(s->color));
    if (m_title) m_title->SetText(TrData(b.title()));

    // 2. Shards.
    shards = m_buildingsManager ? m_buildingsManager->GetShards(b.id()) : 0;
    const int32_t toUnlock = ShardsToUnlock(m_buildingsManager, b.id());

    // 3. Placed and stored.
    if (b.category() == BuildingCategory::Attraction) {
        m_stored = park && park->IsAttractionStored(b.id());
        // Stored wins over placed, so the two flags are never both true.
        m_placed = park && park->IsAttractionPlaced(b.id()) && !m_stored;
    } else {
        // One copy in the stash is enough to count as stored, and OnTap then asks to place from
        // the stash instead of previewing a new copy. Decorations are never marked as placed, so
        // copies already standing do not by themselves turn the card into an owned one.
        m_stored = park && park->GetDecorationStoredAmount(b.id()) > 0;
        m_placed = false;
    }

    // 4. Purchase state.
    bool unlocked = false, purchaseEnabled = false;
    // Skipped for an owned building, which leaves both flags false, so neither the purchase plate
    // nor the owned count appears.
    if (!m_placed && !m_stored) DecidePurchaseState(unlocked, purchaseEnabled);

    // 5. A decoration at its limit cannot be picked.
    const int32_t copies = park ? park->GetBuildingsCount(b.id()) : 0;
    const int32_t limit = b.limit();
    // Runs after step 4 because that step may enable the button. A limit of 0 means no limit; with
    // a limit of 3, the third copy disables the card.
    if (b.category() == BuildingCategory::Decoration && limit > 0 && copies >= limit && m_button) m_button->button().Disable();

    // 6.-7. Owned count, price and plates.
    if (m_ownedText) m_ownedText->gameObject()->SetActive(limit > 0 && unlocked && shards >= toUnlock);
    // Whatever the method's name suggests, the result is used as the price itself: it is printed
    // on the labels and compared with the balance.
    m_price = Rules().GetPriceMultiplier(b);
    const bool owned = m_placed || m_stored;
    Show(m_placedPlate, m_placed);
    Show(m_storedPlate, m_stored);
    Show(m_purchasePlate, purchaseEnabled);
    Show(m_lockedPlate, b.State == BuildingState::Locked && !owned);
    Show(m_shardsLockedPlate, b.State == BuildingState::ShardsLocked && !owned);
    // Where a purchase is possible, a refresh starts from the purchase plate, and
    // OnCurrencyUIChange swaps this one in when funds are short.
    Show(m_insufficientFundsPlate, false);
    if (m_attractionIcon) m_attractionIcon->color = Engine::Color(1, 1, 1, b.State == BuildingState::Locked ? 0.12f : 1.f);

    // 8.-10.
    m_limitReached = owned || (limit > 0 && copies >= limit);
    if (limit > 0 && m_ownedText)
        m_ownedText->SetText(StringExtension::FormatPlaceholders(Tr(TextKeys::OWNED_BUILDINGS), {std::to_string(copies), std::to_string(limit)}));
    if (m_stored && m_storedText) {
        std::string text = Tr(TextKeys::STORE_ATTRACTION_STATUS);
        const int32_t stashed = park ? park->GetDecorationStoredAmount(b.id()) : 0;
        // Three stashed copies add x3 to the status text, and a single copy still gets x1. An
        // attraction shows the status alone.
        if (b.category() != BuildingCategory::Attraction && stashed >= 1)
            text = StringExtension::FormatPlaceholders("{0} x{1}", {text, std::to_string(stashed)});
        m_storedText->SetText(text);
    }

    // 11.-12. Price label and its colour.
    if (!owned) {
        const auto currency = m_playerCurrencyManager ? m_playerCurrencyManager->GetCurrencyWithType(b.currencyType())
                                                      : Currencies::Currency::Gold;
        const std::string price = NumbersFormatter::ToKMBBold(m_price);
        if (m_currencyItem) m_currencyItem->SetText(Rewards::CurrencySpriteCode(currency) + " " + price);
        if (m_insufficientFundsText) m_insufficientFundsText->SetText(price);
        // Repeated on each refresh of an unowned card, since another building may be priced in
        // another currency.
        if (m_currencyWatcher) m_currencyWatcher->SetElement(this, currency);
    }
    UpdatePriceColor();
    // A ride that costs nothing (each park's first ride) is free to build, not short of money: the
    // affordability watcher reads a price of 0 as "no price" and would show a grey, red "0".
    if (!owned && m_price <= 0 && m_purchasePlate && m_insufficientFundsPlate &&
        (m_purchasePlate->activeSelf() || m_insufficientFundsPlate->activeSelf())) {
        // Either plate may be up by now, so both are switched off. With both off,
        // OnCurrencyUIChange leaves them alone and the free plate is not covered again by a later
        // balance change.
        Show(m_purchasePlate, false);
        Show(m_insufficientFundsPlate, false);
        Show(m_freePlate, true);
    }

    // 13. Card or expansion lock.
    if (b.State == BuildingState::ShardsLocked) {
        if (m_shardsProgress) {
            if (m_raritySettings) m_shardsProgress->m_settings = m_raritySettings;
            m_shardsProgress->SetRarity(b.rarity());
            // Progress is counted against the amount for level 0, for example 4 shards of 10.
            m_shardsProgress->SetProgress(shards, toUnlock, false);
        }
    } else if (b.State == BuildingState::Locked) {
        ShowLockReason();
    }

    // 14. Icon and tap.
    if (m_attractionIcon && m_buildingIconsFactory) m_attractionIcon->sprite = m_buildingIconsFactory->GetSpriteAddress(b.icon());
    // This is the only place that adds the listener, so a card that has been disabled takes no
    // taps until its next refresh.
    AddTapListener();
}

// Decides what an unowned card offers. The free plate and the purchase plate exclude each other,
// because purchaseEnabled is false for a free building. The caller presets both results to false
// for the cases that skip this call.
void BuildingButton::DecidePurchaseState(bool& unlocked, bool& purchaseEnabled) {
    const auto* b = m_buildingInfo;
    unlocked = Rules().IsUnlockedAndAvailableInMenu(b);
    const bool badge = Rules().ShouldNotify(b);
    // Update writes the id to firstFreeBuildings when it first records the badge. While the id is
    // in that list, the building stays free here even if IsFirstFree no longer holds.
    const bool free = Rules().IsFirstFree(b) ||
                      (m_playerService && Contains(m_playerService->Progress().firstFreeBuildings, b->id()));
    Show(m_notificationIcon, badge);
    Show(m_freePlate, free);
    purchaseEnabled = !free && unlocked && shards >= ShardsToUnlock(m_buildingsManager, b->id());
    // Raised on each refresh while the badge is due, not just once. UpdateState has not yet set
    // the price and most plates at this point, so a listener that reads them finds the values of
    // the previous refresh.
    if (badge)
        EventManager::Instance().Raise(GameEvents::BuildingButtonUnlocked{.buildingButton = this, .isFirstFree = free});
    if (m_button) {
        // A card that only lacks shards stays tappable, so that OnTap can tell the player what is
        // missing.
        if (unlocked || b->State == BuildingState::ShardsLocked) m_button->button().Enable();
        else m_button->button().Disable();
    }
}

// Relies on the caller having checked m_buildingInfo, as UpdateState does.
void BuildingButton::ShowLockReason() {
    if (!m_lockedText) return;
    const auto& id = m_buildingInfo->id();
    // These ids are tested before UnlockCondition, so a condition set on one of them is not shown.
    // The text depends only on passFinish, which counts as false without a player service.
    if (id == "panda_cake" || id == "panda_slide" || id == "tree_panda") {
        const bool passFinish = m_playerService && m_playerService->Progress().passFinish;
        m_lockedText->SetText(VModules::Localization::Tr(passFinish ? TextKeys::BUILD_MENU_UNLOCKED_BY_PACK : TextKeys::COLLECTION_PANDA_SEASON));
        return;
    }
    const auto& cond = m_buildingInfo->UnlockCondition;
    if (!cond) {
        // Clears the reason left by an earlier building on the same card.
        m_lockedText->SetText("");
        return;
    }
    // If the condition concerns the current park, the text carries the number of expansions, such
    // as 3. For another park it carries that park's translated name and leaves the number out.
    if (cond->ParkId == m_currentParkId)
        m_lockedText->SetText(StringExtension::FormatPlaceholders(Tr(TextKeys::EXPAND_N_TIMES_TO_UNLOCK), {std::to_string(cond->ParkExpansionsUnlocked)}));
    else
        m_lockedText->SetText(StringExtension::FormatPlaceholders(Tr(TextKeys::UNLOCKS_AT_PARK_ID), {TrData(cond->ParkNameLocalizationKey)}));
}

// Runs on each refresh and on each currency change while the card is enabled. The comparison is
// strict, so a balance of 500 is enough for a price of 500. Only the label's colour changes here;
// swapping the plates is left to OnCurrencyUIChange.
void BuildingButton::UpdatePriceColor() {
    if (!m_currencyItem || !m_buildingInfo || !m_playerCurrencyManager) return;
    const auto currency = m_playerCurrencyManager->GetCurrencyWithType(m_buildingInfo->currencyType());
    m_currencyItem->color = m_playerCurrencyManager->GetCurrency(currency) < m_price ? m_notSufficientColor : m_sufficientColor;
    Engine::UI::SetOutline(m_currencyItem);  // the band keeps either colour readable on the plate
}

// Swaps the two price plates so that exactly one is up, but only if one of them already was. A
// card that is owned or at its limit keeps its plates and answers true whatever the funds are.
bool BuildingButton::OnCurrencyUIChange(bool sufficient) {
    if (m_limitReached) return true;
    // A free or locked card shows no purchase plate either way.
    if (m_purchasePlate && m_insufficientFundsPlate && (m_purchasePlate->activeSelf() || m_insufficientFundsPlate->activeSelf())) {
        m_purchasePlate->SetActive(sufficient);
        m_insufficientFundsPlate->SetActive(!sufficient);
    }
    return sufficient;
}

// Lock states are dealt with before ownership. Missing shards lead to a hint and nothing else,
// while an expansion lock stops the tap only if the building is neither placed nor stored.
void BuildingButton::OnTap() {
    if (!m_buildingInfo) return;
    auto& bus = EventManager::Instance();
    if (m_buildingInfo->State == BuildingState::ShardsLocked) {
        // The popup is requested only once the AttractionChest step is completed; until then a
        // floating message gives the hint.
        if (ParksSystem::IsTutorialStepCompleted(m_playerService, static_cast<int>(Tutorial::TutorialStep::AttractionChest)))
            bus.Raise(Popups::OpenPopupRequest{.popup = Popups::Popup::LackBuildChip,
                                               .force = true,
                                               .reason = Popups::PopupReason::Shop,
                                               .metadata = std::make_shared<Popups::PopupMetadata>(),
                                               .forcedSiblingIndex = -1});
        else
            bus.Raise(GameEvents::ShowFloatingMessage{.key = "FLOATING_GET_MORE_ATTRACTION_CARDS_TO_BUILD",
                                                      .identifier = "",
                                                      .secondsToShow = 0.f,
                                                      .customString = ""});
        return;
    }
    // A card locked behind expansions takes no tap: its button is switched off, but comes back on
    // whenever the card's object is shown again.
    if (m_buildingInfo->State == BuildingState::Locked && !m_placed && !m_stored) return;
    if (m_session) m_session->SetSelectedBuildingId(m_buildingInfo->id());
    // The events below carry the manager's row, not m_buildingInfo, so an id without a row stops
    // here. The session's selected id has already been changed by then.
    const auto* row = m_buildingsManager ? m_buildingsManager->GetBuilding(m_buildingInfo->id()) : nullptr;
    if (!row) {
        BFTLogger::LogError("no configuration row for " + m_buildingInfo->id(), kTag);
        return;
    }
    // Neither branch runs for a placed attraction, so its tap only changes the selection.
    if (m_stored)
        bus.Raise(GameEvents::PlacingStoredBuilding{.building = row});
    else if (!m_placed)
        bus.Raise(GameEvents::PreviewBuilding{.building = row, .previewFromCheat = false});
}

// Counts as visible when at least two corners are inside, edges included. On a screen 1080 wide, a
// card from x 1000 to x 1220 that fits in height has its two left corners inside and passes; a
// card that shows just one corner does not.
bool BuildingButton::OnScreen() const {
    if (!m_rect) return false;
    const Engine::Rect r = m_rect->ScreenRect();
    const Engine::Vector2 screen = Engine::UI::ScreenSize();
    auto inside = [&](float x, float y) { return x >= 0 && y >= 0 && x <= screen.x && y <= screen.y; };
    int corners = int(inside(r.xMin(), r.yMin())) + int(inside(r.xMax(), r.yMin())) + int(inside(r.xMin(), r.yMax())) +
                  int(inside(r.xMax(), r.yMax()));
    return corners >= 2;
}

// Records that a due badge has been on screen and announces it. The check against
// notifiedBuildingsButtons makes this happen once for a building whose id stays in that list,
// although the method keeps running while the badge is visible. Nothing is touched before the
// player data is loaded.
void BuildingButton::Update() {
    if (!m_buildingInfo || !m_playerService || !m_playerService->IsPlayerDataLoaded()) return;
    if (!OnScreen() || !Rules().ShouldNotify(m_buildingInfo)) return;
    auto& progress = m_playerService->Progress();
    const auto& id = m_buildingInfo->id();
    if (Contains(progress.notifiedBuildingsButtons, id)) return;
    // Reached only in the pass that first records the badge, since a known id has returned above.
    // DecidePurchaseState reads this list to keep the building free.
    if (Rules().IsFirstFree(m_buildingInfo) && !Contains(progress.firstFreeBuildings, id)) {
        if (!progress.firstFreeBuildings) progress.firstFreeBuildings.emplace();
        progress.firstFreeBuildings->push_back(id);
    }
    if (!progress.notifiedBuildingsButtons) progress.notifiedBuildingsButtons.emplace();
    progress.notifiedBuildingsButtons->push_back(id);
    // Raised last, so listeners already find the id in the player's progress.
    EventManager::Instance().Raise(GameEvents::BuildingButtonNotified{.buildingButton = this});
}

// Each refresh ends in this call, so without the guard one tap could run OnTap several times.
void BuildingButton::AddTapListener() {
    if (!m_taps.Empty()) return;
    m_taps.Listen(m_button, [this] { OnTap(); });
}

void BuildingButton::RemoveTapListener() {
    m_taps.Clear();
}

// The guard keeps a single set of subscriptions if this runs again without a disable in between.
// Currency changes missed while the card was disabled are not caught up here; the next UpdateState
// sets the colour anew.
void BuildingButton::OnEnable() {
    if (!m_subscriptions.Empty()) return;
    m_subscriptions.Listen<GameEvents::CurrencyChanged>(this, &BuildingButton::OnCurrencyChanged);
    m_subscriptions.Listen<GameEvents::RefreshBuildChipPopEvent>(this, &BuildingButton::OnRefreshBuildChipPop);
}

void BuildingButton::OnDisable() {
    RemoveTapListener();  // only the next refresh adds it again
    if (m_subscriptions.Empty()) return;
    m_subscriptions.Clear();
}

void BuildingButton::OnCurrencyChanged(const GameEvents::CurrencyChanged&) { UpdatePriceColor(); }

// Refreshes only a card whose shards-locked plate is up, and only if the building is now Unlocked
// or its count has grown since the last refresh. With 4 shards drawn, a count of 6 refreshes and a
// count of 4 does not. UpdateState then stores the new count in shards, so the next event is
// compared with that.
void BuildingButton::OnRefreshBuildChipPop(const GameEvents::RefreshBuildChipPopEvent&) {
    if (!m_buildingInfo || !m_shardsLockedPlate || !m_shardsLockedPlate->activeSelf()) return;
    const int32_t now = m_buildingsManager ? m_buildingsManager->GetShards(m_buildingInfo->id()) : 0;
    if (m_buildingInfo->State == BuildingState::Unlocked || now > shards) {
        BFTLogger::Log("刷新碎片数量", kTag);
        UpdateState();
    }
}

// ---- layout ------------------------------------------------------------------------------------
namespace {
// Makes a hidden plate anchored to the bottom centre of its parent. With a null label no text is
// created; otherwise *label receives the new Text. The status plates share one position and would
// cover each other, so UpdateState has to choose which is up.
Engine::GameObject* Plate(const std::string& name, Engine::Transform* parent, Engine::Color color, Engine::Vector2 pos,
                          Engine::Vector2 size, Text** label, int fontSize = 24) {
    auto* go = CreateUIObject(name, parent);
    auto* r = go->GetComponent<RectTransform>();
    r->anchorMin = r->anchorMax = {0.5f, 0};
    r->anchoredPosition = pos;
    r->sizeDelta = size;
    auto* bg = go->AddComponent<PP::ProceduralPolygon>();
    bg->SetCorners(PP::RoundedCorners(12));
    bg->SetBodySettings(PP::BodySettings::Colored(color));
    if (label) {
        auto* t = CreateUIObject("Text", go->transform());
        t->GetComponent<RectTransform>()->Stretch();
        *label = t->AddComponent<Text>();
        (*label)->fontSize = fontSize;
        Engine::UI::SetOutline(*label);
    }
    go->SetActive(false);
    return go;
}
}  // namespace

// Returns the card with its root still inactive, so the parts are wired before it can be shown.
// The caller has to bind a building with SetValues and activate the root; without a building,
// refreshes and taps do nothing.
BuildingButton* BuildingButton::Build(Engine::Transform* parent) {
    auto* root = CreateUIObject("BuildingButton", parent);
    root->SetActive(false);
    auto* rect = root->GetComponent<RectTransform>();
    // With anchors and pivot at the top left, the card's position counts from the parent's top
    // left corner. Because the anchors coincide, sizeDelta is the card's actual size.
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
    rect->sizeDelta = {220, 270};
    auto* card = root->AddComponent<PP::ProceduralPolygon>();
    card->raycastTarget = true;
    card->SetCorners(PP::RoundedCorners(20));
    card->SetBodySettings(PP::BodySettings::Colored({1, 0.98f, 0.92f, 1}));
    card->SetStrokeSettings(PP::StrokeSettings::Colored({0.55f, 0.36f, 0.18f, 1}, 4, PP::OutlinePosition::Inside));
    auto* button = root->AddComponent<VModules::Buttons::VButtonUI>();
    auto* self = root->AddComponent<BuildingButton>();
    self->m_button = button;
    self->m_rect = rect;

    // The type-coloured disc behind the icon.
    auto* disc = CreateUIObject("TypeBackground", root->transform());
    auto* dr = disc->GetComponent<RectTransform>();
    dr->anchorMin = dr->anchorMax = {0.5f, 1};
    dr->anchoredPosition = {0, -85};
    dr->sizeDelta = {130, 130};
    self->m_typeIconBackground = disc->AddComponent<PP::ProceduralPolygon>();
    // A radius of 65 is half of the 130 side, which turns the square into a circle. The badge
    // below does the same with 18 and 36.
    self->m_typeIconBackground->SetCorners(PP::RoundedCorners(65));
    auto* icon = CreateUIObject("Icon", disc->transform());
    icon->GetComponent<RectTransform>()->sizeDelta = {110, 110};
    self->m_attractionIcon = icon->AddComponent<Image>();
    self->m_attractionIcon->preserveAspect = true;

    auto* title = CreateUIObject("Title", root->transform());
    auto* tr = title->GetComponent<RectTransform>();
    tr->anchorMin = tr->anchorMax = {0.5f, 1};
    tr->anchoredPosition = {0, -170};
    tr->sizeDelta = {210, 40};
    self->m_title = title->AddComponent<Text>();
    Engine::UI::SetOutline(self->m_title);
    self->m_title->fontSize = 24;
    self->m_title->color = Engine::Color(0.45f, 0.25f, 0.1f, 1);

    const Engine::Vector2 platePos{0, 38}, plateSize{190, 52};
    self->m_purchasePlate = Plate("PurchasePlate", root->transform(), {0.36f, 0.72f, 0.28f, 1}, platePos, plateSize, &self->m_currencyItem);
    self->m_insufficientFundsPlate = Plate("InsufficientFundsPlate", root->transform(), {0.55f, 0.55f, 0.55f, 1}, platePos, plateSize,
                                           &self->m_insufficientFundsText);
    // This label keeps its red; UpdatePriceColor changes only the label on the purchase plate.
    self->m_insufficientFundsText->color = Engine::Color(1, 0.3f, 0.3f, 1);
    Text* placedLabel = nullptr;
    self->m_placedPlate = Plate("PlacedPlate", root->transform(), {0.3f, 0.5f, 0.8f, 1}, platePos, plateSize, &placedLabel);
    Popups::Localize(placedLabel, TextKeys::BUILD_MENU_PLACED);  // renamed by the settings' language button
    self->m_storedPlate = Plate("StoredPlate", root->transform(), {0.6f, 0.45f, 0.8f, 1}, platePos, plateSize, &self->m_storedText);
    Text* freeLabel = nullptr;
    self->m_freePlate = Plate("FreePlate", root->transform(), {0.95f, 0.7f, 0.15f, 1}, platePos, plateSize, &freeLabel);
    Popups::Localize(freeLabel, TextKeys::STR_FREE);
    // Larger than the other plates and in smaller print, which leaves more room for the sentences
    // ShowLockReason writes.
    self->m_lockedPlate = Plate("LockedPlate", root->transform(), {0.35f, 0.35f, 0.35f, 0.9f}, platePos, {206, 56}, &self->m_lockedText, 19);
    self->m_shardsLockedPlate = Plate("ShardsLockedPlate", root->transform(), {0.25f, 0.25f, 0.3f, 0.9f}, platePos, plateSize,
                                      &self->m_shardsLockedText);
    auto* bar = CreateUIObject("ShardsBar", self->m_shardsLockedPlate->transform());
    auto* br = bar->GetComponent<RectTransform>();
    br->anchorMin = {0, 0};
    // Both x anchors are 0, so the bar starts with no width. Its height is 0.2 of the plate, which
    // is 10.4 of 52 units.
    br->anchorMax = {0, 0.2f};
    br->sizeDelta = {0, 0};
    self->m_shardsBar = bar->AddComponent<PP::ProceduralPolygon>();
    auto* shardsIcon = CreateUIObject("ShardsIcon", self->m_shardsLockedPlate->transform());
    auto* sr = shardsIcon->GetComponent<RectTransform>();
    sr->anchorMin = sr->anchorMax = {0, 0.5f};
    sr->anchoredPosition = {22, 0};
    sr->sizeDelta = {36, 36};
    self->m_shardsIcon = shardsIcon->AddComponent<Image>();
    // UpdateState feeds this element through SetRarity and SetProgress, so its label, bar and icon
    // are assigned here, ahead of the first refresh.
    self->m_shardsProgress = self->m_shardsLockedPlate->AddComponent<UIWidgets::ShardsProgressElement>();
    self->m_shardsProgress->m_shards = self->m_shardsLockedText;
    self->m_shardsProgress->m_progressBar = bar;
    self->m_shardsProgress->m_progressIcon = self->m_shardsIcon;

    auto* owned = CreateUIObject("OwnedText", root->transform());
    auto* orr = owned->GetComponent<RectTransform>();
    orr->anchorMin = orr->anchorMax = {0.5f, 1};
    orr->anchoredPosition = {0, -200};
    orr->sizeDelta = {210, 30};
    self->m_ownedText = owned->AddComponent<Text>();
    Engine::UI::SetOutline(self->m_ownedText);
    self->m_ownedText->fontSize = 20;
    self->m_ownedText->color = Engine::Color(0.45f, 0.25f, 0.1f, 1);
    owned->SetActive(false);

    // The red badge at the top right corner.
    auto* badge = CreateUIObject("NotificationIcon", root->transform());
    auto* bgr = badge->GetComponent<RectTransform>();
    bgr->anchorMin = bgr->anchorMax = {1, 1};
    bgr->anchoredPosition = {-14, -14};
    bgr->sizeDelta = {36, 36};
    auto* dot = badge->AddComponent<PP::ProceduralPolygon>();
    dot->SetCorners(PP::RoundedCorners(18));
    dot->SetBodySettings(PP::BodySettings::Colored({0.9f, 0.15f, 0.1f, 1}));
    badge->SetActive(false);
    self->m_notificationIcon = badge;

    self->m_layoutItem = root->AddComponent<VModules::BetterScrollRect::ScrollLayoutItem>();
    // Has no card to watch until UpdateState calls SetElement, which it does only for a building
    // that is neither placed nor stored.
    self->m_currencyWatcher = root->AddComponent<UIWidgets::CurrencyUIChanger>();
    // A card kept while the menu is closed writes its words again in the language now on show.
    Popups::FollowLanguage(root, [self] { self->UpdateState(); });
    return self;
}

}  // namespace Bustlefield::Menu
