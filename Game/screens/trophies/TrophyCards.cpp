/*
 * Presents the player's trophies as cards in a paged tab, as a popup with a plate per tier, and
 * through a badge that points to trophies still to be placed. The parts talk mostly over the event
 * bus: a card's tap raises a request carrying the trophy's id, the popup reads that id and builds
 * plates from the current tier upwards, and a plate's button raises an event that the popup
 * answers by asking for the placement preview. Progress figures come from the trophies service,
 * while the badge reads the save directly and records placed trophies there.
 */
#include "Game/screens/trophies/TrophyCards.h"

#include <algorithm>

#include "Engine/UI/UI.h"
#include "Game/config/ProgressionRows.h"
#include "Game/config/lookups/LookupLists.h"
#include "Game/events/buildings/TrophyPlacementEvents.h"
#include "Game/events/screens/ScreenReportEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/progression/TrophyEvents.h"
#include "Game/core/faces/ITrophiesManager.h"
#include "Game/core/formatting/NumbersFormatter.h"
#include "Game/core/formatting/StringExtension.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/ui/PopupLayout.h"
#include "Game/ui/widgets/Relays.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::ParkTrophies {

using namespace Engine::UI;
using Progression::TrophyCategory;
using Progression::TrophyProgressionInTierData;
using Progression::TrophyTier;
using VEventManager::EventManager;

namespace {
constexpr const char* kTag = "TrophyCards";
// This is the size of a cell in the page layout. The card itself is 14 smaller each way, 236 by
// 236, which leaves a gap between neighbours; a tier plate likewise is 20 smaller than its cell.
constexpr Engine::Vector2 kCardSize{250, 250};
constexpr Engine::Vector2 kPlateSize{400, 620};

using VModules::Localization::Tr;
using VModules::Localization::TrData;

// "STR_TROPHY_TIER_1" is Bronze, "STR_TROPHY_TIER_8" God.
std::string TierTitle(TrophyTier tier) {
    return TrData("STR_TROPHY_TIER_" + std::to_string(static_cast<int32_t>(tier) - static_cast<int32_t>(TrophyTier::Locked)));
}

std::string CategoryKey(TrophyCategory category) {
    switch (category) {
        case TrophyCategory::Park: return "STR_TROPHY_CATEGORY_PARK";
        case TrophyCategory::Rides: return "STR_TROPHY_CATEGORY_ATTRACTIONS";
        case TrophyCategory::Shops: return "STR_TROPHY_CATEGORY_SHOPS";
        case TrophyCategory::Mascots: return "STR_TROPHY_CATEGORY_MASCOTS";
        case TrophyCategory::Visitors: return "STR_TROPHY_CATEGORY_VISITORS";
        case TrophyCategory::Decorations: return "STR_TROPHY_CATEGORY_DECORATIONS";
        case TrophyCategory::Tournaments: return "STR_TROPHY_CATEGORY_TOURNAMENTS";
        case TrophyCategory::None: break;
    }
    return {};
}

// The tier backgrounds, warmer as the tier climbs.
Engine::Color TierColor(TrophyTier tier) {
    switch (tier) {
        case TrophyTier::Bronze: return {0.80f, 0.55f, 0.35f, 1};
        case TrophyTier::Silver: return {0.78f, 0.80f, 0.84f, 1};
        case TrophyTier::Gold: return {0.96f, 0.80f, 0.30f, 1};
        case TrophyTier::Ruby: return {0.86f, 0.30f, 0.36f, 1};
        case TrophyTier::Diamond: return {0.55f, 0.85f, 0.95f, 1};
        case TrophyTier::Master: return {0.60f, 0.45f, 0.85f, 1};
        case TrophyTier::GrandMaster: return {0.45f, 0.30f, 0.75f, 1};
        case TrophyTier::God: return {1.0f, 0.95f, 0.65f, 1};
        default: return {0.6f, 0.6f, 0.6f, 1};
    }
}

// The card's marks: a locked trophy's padlock, and the tick of one placed in the park.
constexpr const char* kLockBadge = "UI/Badges/Lock";
constexpr const char* kPlacedBadge = "UI/Badges/Placed";

std::shared_ptr<const TrophiesKeyArtSpriteLists> LoadIcons() {
    return LoadLookupList<TrophiesKeyArtSpriteLists>(TrophiesKeyArtSpriteLists::DefaultPath);
}

std::string KeyArt(const std::shared_ptr<const TrophiesKeyArtSpriteLists>& icons, const TrophyRow& trophy, TrophyTier tier) {
    // The art for this tier is preferred; without a list or a matching sprite the row's own keyart
    // stands in.
    auto sprite = icons ? icons->GetElement(trophy.id, Progression::TrophyTierName(tier)) : nullptr;
    return sprite ? sprite->name() : trophy.keyart;
}

std::string Milestone(const TrophyRow& trophy, int64_t value) {
    return StringExtension::FormatPlaceholders(TrData(trophy.detailedDescriptionMilestone), {NumbersFormatter::ToKMB(value)});
}

bool Contains(const std::optional<std::vector<std::string>>& list, const std::string& id) {
    return list && std::find(list->begin(), list->end(), id) != list->end();
}

Engine::UI::Text* Dark(Engine::UI::Text* text) {
    text->color = Engine::Color(0.25f, 0.15f, 0.05f, 1);
    return text;
}
}  // namespace

// ---- progress ----------------------------------------------------------------------------------
TierProgressElement* TierProgressElement::Build(Engine::Transform* parent, Engine::Vector2 position, float width) {
    auto* root = CreateUIObject("TierProgress", parent);
    Popups::Place(root, {width, 80}, position);
    auto* element = root->AddComponent<TierProgressElement>();
    element->m_fullWidth = width;
    Popups::AddImage("Back", root->transform(), {width, 26}, {0, -20}, Engine::Color(0.3f, 0.3f, 0.3f, 0.6f));
    element->m_fill = Popups::AddImage("Fill", root->transform(), {0, 26}, {-width / 2, -20}, Engine::Color(0.35f, 0.8f, 0.3f, 1));
    // The pivot on the left edge makes the bar grow to the right from -width / 2. With a width of
    // 200 it starts at -100, and a ratio of 0.5 ends it at 0; a centred pivot would spread it to
    // both sides of -100.
    element->m_fill->GetComponent<RectTransform>()->pivot = {0, 0.5f};
    element->m_text = Dark(Popups::AddText("Value", root->transform(), {width, 36}, {0, -20}, 22));
    element->m_tierText = Dark(Popups::AddText("Tier", root->transform(), {width, 36}, {0, 16}, 24));
    return element;
}

void TierProgressElement::SetTier(TrophyTier tier) {
    if (m_tierText) m_tierText->SetText(TierTitle(tier));
}

void TierProgressElement::SetProgress(const TrophyProgressionInTierData& data, bool showNextTier, bool isMoneyValue) {
    // Cards ask for the next tier, plates for the tier they show. A trophy not yet unlocked is
    // measured against valueToThisTier in both cases, because its first goal is still ahead.
    const int64_t target = showNextTier && data.unlocked ? data.valueToNextTier : data.valueToThisTier;
    // A target of 0 or less means nothing is left to reach, so the bar is full and nothing is
    // divided by zero. Otherwise the cast to float avoids integer division: 150 of 600 gives 0.25,
    // which fills 50 of a 200 wide bar. The clamp stops the bar at full width when the value has
    // passed the target, while the text shows the value unclamped.
    m_ratio = target > 0 ? std::clamp(static_cast<float>(data.currentValue) / static_cast<float>(target), 0.f, 1.f) : 1.f;
    if (m_fill) m_fill->GetComponent<RectTransform>()->sizeDelta = {m_fullWidth * m_ratio, 26};
    // Money values read as money in the same short form.
    const std::string sign = isMoneyValue ? "$" : "";
    if (m_text) m_text->SetText(sign + NumbersFormatter::ToKMB(data.currentValue) + "/" + sign + NumbersFormatter::ToKMB(target));
}

// ---- badge -------------------------------------------------------------------------------------
void TrophyNotificationIconController::SetTrophy(const TrophyRow* trophy) {
    m_trophy = trophy;
    // A null trophy leaves the id empty, and Refresh takes an empty id as the sign of a badge
    // without a trophy of its own, such as the main collection button's.
    m_trophyId = trophy ? trophy->id : std::string();
    Refresh();
}

bool TrophyNotificationIconController::Showing() const { return m_notificationIcon && m_notificationIcon->activeSelf(); }

void TrophyNotificationIconController::Refresh() {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return;
    if (m_trophyId.empty()) {
        if (m_isMainCollectionUIButton) RefreshMainButton();
        return;
    }
    auto& progress = m_playerService->Progress();
    const auto& park = progress.currentParkData;
    const bool placed = park && m_trophy && park->IsTrophyPlaced(*m_trophy);
    const bool hasRecord = progress.trophiesProgression && progress.trophiesProgression->TryGet(m_trophyId);
    // The first entry of tierLevelUp is the value that unlocks the trophy: if it is 10, a value of
    // 12 counts as reached and 9 does not. A row without thresholds never counts as reached, and
    // the empty test has to come before front().
    const bool reached = m_trophy && !m_trophy->tierLevelUp.empty() &&
                         progress.GetTrophyProgressionValue(m_trophyId) >= m_trophy->tierLevelUp.front();
    // The dot invites the player to place the trophy, so it needs a record, the first threshold
    // reached, no copy in the park and no entry in notifiedTrophies.
    if (m_notificationIcon)
        m_notificationIcon->SetActive(hasRecord && reached && !placed && !Contains(progress.notifiedTrophies, m_trophyId));
    if (m_placedNotification) m_placedNotification->SetActive(placed);
}

void TrophyNotificationIconController::RefreshMainButton() {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded() || !m_notificationIcon) return;
    auto& progress = m_playerService->Progress();
    // The button compares two counts, not ids: records at Bronze or above against the length of
    // notifiedTrophies. Five unlocked and three notified light the dot; five and five put it out.
    size_t unlocked = 0;
    if (progress.trophiesProgression)
        for (const auto& [id, record] : *progress.trophiesProgression)
            if (record && static_cast<int32_t>(record->tier) >= static_cast<int32_t>(TrophyTier::Bronze)) ++unlocked;
    const size_t notified = progress.notifiedTrophies ? progress.notifiedTrophies->size() : 0;
    m_notificationIcon->SetActive(notified < unlocked);
}

void TrophyNotificationIconController::OnEnable() {
    m_subscriptions.Listen<GameEvents::TrophyPlacedEvent>(this, &TrophyNotificationIconController::OnTrophyPlaced);
    // The flag is read here, so it has to be set before the object is enabled. The two extra
    // events matter for the main button's count; a card's badge is refreshed by its card through
    // SetTrophy.
    if (m_isMainCollectionUIButton) {
        m_subscriptions.Listen<GameEvents::TrophyTierUpdateEvent>(this, &TrophyNotificationIconController::OnTrophyTierUpdate);
        m_subscriptions.Listen<Popups::PopupStatusChanged>(this, &TrophyNotificationIconController::OnPopupStatusChanged);
    }
    Refresh();
}

void TrophyNotificationIconController::OnTrophyPlaced(const GameEvents::TrophyPlacedEvent& e) {
    if (!e.trophy || !m_playerService || !m_playerService->IsPlayerDataLoaded()) return;
    auto& notified = m_playerService->Progress().notifiedTrophies;
    // Several badges can hear the same event. The first one adds the id and the others stop here;
    // a duplicate would raise the count RefreshMainButton works with.
    if (Contains(notified, e.trophy->id)) return;
    if (!notified) notified.emplace();
    notified->push_back(e.trophy->id);
    RefreshMainButton();
}

void TrophyNotificationIconController::OnTrophyTierUpdate(const GameEvents::TrophyTierUpdateEvent& e) {
    // Only an unlock changes the number of trophies at Bronze or above; a step from Silver to Gold
    // leaves it the same.
    if (e.trophyUnlocked) RefreshMainButton();
}

void TrophyNotificationIconController::OnPopupStatusChanged(const Popups::PopupStatusChanged& e) {
    if (e.active && e.type == Popups::Popup::ReportAndTrophiesPopup) RefreshMainButton();
}

// ---- card --------------------------------------------------------------------------------------
TrophyCollectionItem* TrophyCollectionItem::Build(Engine::Transform* parent, Progress::IPlayerService* playerService,
                                                  std::shared_ptr<const TrophiesKeyArtSpriteLists> icons) {
    // Built inactive: the card and its badge hook their button and events when enabled.
    auto* root = CreateUIObject("TrophyCard", parent);
    root->SetActive(false);
    Popups::Place(root, {kCardSize.x - 14, kCardSize.y - 14}, {});
    auto* card = root->AddComponent<TrophyCollectionItem>();
    card->m_trophiesIcons = std::move(icons);
    card->m_button = Popups::AddButton("CardButton", root->transform(), "", {kCardSize.x - 14, kCardSize.y - 14}, {});
    auto* face = card->m_button->transform();
    card->m_tierBackground = Popups::AddImage("TierBackground", face, {200, 110}, {0, 50}, TierColor(TrophyTier::Bronze));
    card->m_keyArt = Popups::AddImage("KeyArt", face, {100, 100}, {0, 50}, Engine::Color::White());
    card->m_name = Dark(Popups::AddText("Name", face, {230, 40}, {0, -22}, 22));
    card->m_descriptionMilestone = Dark(Popups::AddText("Milestone", face, {230, 36}, {0, -52}, 18));
    card->m_tierElement = TierProgressElement::Build(face, {0, -92}, 200);
    card->m_unlocked = CreateUIObject("Unlocked", face);
    auto* lock = Popups::AddImage("Locked", face, {60, 60}, {80, 80}, Engine::Color::White());
    lock->sprite = kLockBadge;
    card->m_locked = lock->gameObject();
    auto* badge = root->AddComponent<TrophyNotificationIconController>();
    // Half of the 236 wide card is 118, and 18 less puts the dot at 100, 100, just inside the
    // upper right corner.
    badge->m_notificationIcon = Popups::AddDot(root->transform(), {(kCardSize.x - 14) / 2 - 18, (kCardSize.y - 14) / 2 - 18});
    auto* placed = Popups::AddImage("Placed", face, {40, 40}, {-85, 85}, Engine::Color::White());
    placed->sprite = kPlacedBadge;
    badge->m_placedNotification = placed->gameObject();
    // The service goes in before the root is activated, because the badge's OnEnable calls Refresh
    // at once. The card's button must exist by then too, since the card's OnEnable hooks it.
    badge->Construct(playerService);
    card->m_notificationIconController = badge;
    root->SetActive(true);
    return card;
}

void TrophyCollectionItem::Setup(const TrophyRow* trophy, const TrophyProgressionInTierData& data, bool enableButtonClick) {
    m_enableButtonClick = enableButtonClick;
    UpdateInfo(trophy, data);
}

void TrophyCollectionItem::UpdateInfo(const TrophyRow* trophy, const TrophyProgressionInTierData& data) {
    if (!trophy) return;
    m_trophy = trophy;
    if (m_descriptionMilestone) {
        // A valueToNextTier of 0 marks a trophy with no further tier, so there is no milestone
        // left to announce and the line is hidden. Otherwise an unlocked trophy names its next
        // goal and a locked one the value that unlocks it.
        m_descriptionMilestone->gameObject()->SetActive(data.valueToNextTier != 0);
        if (data.valueToNextTier != 0)
            m_descriptionMilestone->SetText(Milestone(*trophy, data.unlocked ? data.valueToNextTier : data.valueToThisTier));
    }
    m_tier = data.tier;
    m_elementId = trophy->id;
    // Stored before ApplyProgress, which passes it to the progress bar. A later tier-up event goes
    // straight to ApplyProgress and relies on the value kept here.
    m_isMoneyValue = trophy->isMoneyValue;
    if (m_name) m_name->SetText(TrData(trophy->name));
    if (m_notificationIconController) m_notificationIconController->SetTrophy(trophy);
    if (m_tierBackground) m_tierBackground->color = TierColor(m_tier);
    if (m_keyArt) m_keyArt->sprite = KeyArt(m_trophiesIcons, *trophy, m_tier);
    if (m_tierElement) m_tierElement->SetTier(m_tier);
    ApplyProgress(data);
}

void TrophyCollectionItem::ApplyProgress(const TrophyProgressionInTierData& data) {
    SetViewLocked(!data.unlocked);
    if (m_tierElement) m_tierElement->SetProgress(data, true, m_isMoneyValue);
}

void TrophyCollectionItem::SetViewLocked(bool locked) {
    if (m_locked) m_locked->SetActive(locked);
    if (m_unlocked) m_unlocked->SetActive(!locked);
}

void TrophyCollectionItem::OnClick() {
    if (!m_enableButtonClick) return;
    auto& bus = EventManager::Instance();
    // The popup looks its trophy up by the id under TROPHY_ID, so the id travels in the request
    // and not the row.
    bus.Raise(Popups::OpenPopupRequest{
        .popup = Popups::Popup::TrophiesCollectionItemPopup,
        .force = true,
        .reason = Popups::PopupReason::Screen,
        .metadata = Popups::MakeMetadata({{TrophyCollectionItemPopup::TROPHY_ID, m_elementId}})});
    bus.Raise(GameEvents::ProgressScreenPressed{.progressReport = false, .result = m_elementId});
}

void TrophyCollectionItem::OnEnable() {
    // The hooks live only while the card is enabled: OnDisable drops them, and clearing here keeps
    // the button from being hooked twice. A tier-up missed while disabled is caught up when the
    // tab is next shown, by its Refresh or Rebuild.
    m_taps.Clear();
    m_taps.Listen(m_button, [this] { OnClick(); });
    m_subscriptions.Listen<GameEvents::TrophyTierUpdateEvent>(this, &TrophyCollectionItem::OnTierUpdate);
}

void TrophyCollectionItem::OnDisable() {
    m_subscriptions.Clear();
    m_taps.Clear();
}

void TrophyCollectionItem::OnTierUpdate(const GameEvents::TrophyTierUpdateEvent& e) {
    // The locked view and the bar follow at once; the key art waits for the next refresh.
    if (e.trophy && e.trophy->id == m_elementId) ApplyProgress(e.tierData);
}

// ---- tab ---------------------------------------------------------------------------------------
const std::vector<TrophyCategory>& ParkTrophiesTab::CategoryOrder() {
    // Built on the first call and shared afterwards. This is the order of the sections in the tab,
    // and a category left out here gets no section when the tab is grouped.
    static const std::vector<TrophyCategory> order{TrophyCategory::Park,     TrophyCategory::Rides,       TrophyCategory::Shops,
                                                   TrophyCategory::Mascots,  TrophyCategory::Visitors,    TrophyCategory::Decorations,
                                                   TrophyCategory::Tournaments};
    return order;
}

ParkTrophiesTab* ParkTrophiesTab::Build(Engine::Transform* parent, Engine::Vector2 area) {
    auto* root = CreateUIObject("TrophiesTab", parent);
    Popups::Place(root, area, {});
    auto* tab = root->AddComponent<ParkTrophiesTab>();
    // The lower 100 units are kept for the page buttons. With an area 800 high the content is 700
    // high and moved up by 50, so it spans -300 to 400, while the buttons, centred at -355 and 80
    // high, span -395 to -315.
    tab->m_area = {area.x, area.y - 100};
    tab->m_content = CreateUIObject("Content", root->transform());
    Popups::Place(tab->m_content, tab->m_area, {0, 50});
    tab->m_previousPage = Popups::AddButton("PreviousPage", root->transform(), "<", {120, 80}, {-90, -area.y / 2 + 45});
    tab->m_nextPage = Popups::AddButton("NextPage", root->transform(), ">", {120, 80}, {90, -area.y / 2 + 45});
    // The callbacks hold a raw pointer to the tab, so they must not outlive it: OnDestroy drops
    // them. They read m_flow only on a tap, which is why they may be hooked before m_flow is
    // assigned below.
    tab->m_taps.Listen(tab->m_previousPage, [tab] { tab->m_flow.ShowPage(tab->m_flow.Page() - 1); });
    tab->m_taps.Listen(tab->m_nextPage, [tab] { tab->m_flow.ShowPage(tab->m_flow.Page() + 1); });
    tab->m_flow = Popups::PagedFlow(tab->m_area, 3, kCardSize, 60);
    root->SetActive(false);
    return tab;
}

void ParkTrophiesTab::OnDestroy() {
    m_taps.Clear();
}

void ParkTrophiesTab::Show(bool show, bool categories, bool notMainPark) {
    if (!show) return;
    // Existing cards are refreshed in place while the kind of park stays the same. The first show,
    // a change between the main park and another, or an empty list leads to a rebuild, since the
    // set of trophies may differ. The categories argument matters only for a rebuild.
    if (m_trophiesCreated && m_currentParkIsNotMain == notMainPark && !m_trophiesCollectionItems.empty()) Refresh();
    else Rebuild(categories);
    m_trophiesCreated = true;
    m_currentParkIsNotMain = notMainPark;
    // Asked after the refresh or rebuild above, because a new layout can change the page count.
    if (m_previousPage) m_previousPage->gameObject()->SetActive(m_flow.PageCount() > 1);
    if (m_nextPage) m_nextPage->gameObject()->SetActive(m_flow.PageCount() > 1);
}

void ParkTrophiesTab::Clear() {
    // The lists share their objects: m_elements holds headers and cards, and the other two point
    // at the same ones. They are emptied together so that no pointer to a destroyed object is left
    // for Refresh or the layout.
    for (auto it = m_elements.rbegin(); it != m_elements.rend(); ++it) Engine::GameObject::Destroy(*it);
    m_elements.clear();
    m_flowItems.clear();
    m_trophiesCollectionItems.clear();
}

void ParkTrophiesTab::AddCard(const TrophyRow* trophy) {
    if (!trophy || !m_trophiesManager || !m_content) return;
    if (trophy->collectionTemplate.empty()) {
        BFTLogger::LogWarning("[TrophiesTab] trophy " + trophy->id + " has no card template: left out", kTag);
        return;
    }
    auto* card = m_cards ? m_cards->Create(trophy, m_trophiesManager->GetTrophyProgressionData(trophy->id), true, m_content->transform())
                         : nullptr;
    // An absent factory, or one that yields no card, adds nothing. That keeps null out of the
    // lists, and Refresh relies on it when it dereferences each card.
    if (!card) return;
    m_trophiesCollectionItems.push_back(card);
    m_elements.push_back(card->gameObject());
    m_flowItems.push_back({card->gameObject(), false});
}

void ParkTrophiesTab::Rebuild(bool categories) {
    Clear();
    ++m_rebuilds;
    if (!m_icons) m_icons = LoadIcons();
    if (!m_trophiesManager) {
        BFTLogger::LogError("[TrophiesTab] no trophies service: the tab stays empty", kTag);
        // An empty layout replaces the former one, whose objects Clear has just destroyed.
        m_flow.Layout({});
        return;
    }
    if (categories) {
        for (TrophyCategory category : CategoryOrder()) {
            const auto trophies = m_trophiesManager->GetTrophiesCurrentPark(category);
            if (trophies.empty()) continue;
            auto* header = CreateUIObject(("Header " + std::to_string(static_cast<int32_t>(category))).c_str(), m_content->transform());
            Popups::Place(header, {m_area.x, 56}, {});
            auto* view = header->AddComponent<UIWidgets::TrophyCollectionHeaderView>();
            view->m_background = header->AddComponent<Image>();
            view->m_background->color = Engine::Color(0.55f, 0.36f, 0.18f, 0.9f);
            view->m_title = Popups::AddText("Title", header->transform(), {m_area.x, 56}, {}, 30);
            view->m_title->SetText(TrData(CategoryKey(category)));
            // The designers' header of the category, when the list has one.
            if (!m_headerSettings)
                m_headerSettings = LoadLookupList<TrophyCollectionHeaderSettings>(TrophyCollectionHeaderSettings::DefaultPath);
            view->SetSettings(m_headerSettings->GetSettings(category));
            m_elements.push_back(header);
            m_flowItems.push_back({header, true});
            for (const auto* trophy : trophies) AddCard(trophy);
        }
    } else {
        for (const auto* trophy : m_trophiesManager->GetTrophiesCurrentPark(TrophyCategory::None)) AddCard(trophy);
    }
    m_flow.Layout(m_flowItems);
}

void ParkTrophiesTab::Refresh() {
    // Works on the existing objects and does not touch the layout, so nothing is created or moved.
    // m_trophiesManager needs no test: a card enters this list only through AddCard, which
    // requires the service.
    for (auto* card : m_trophiesCollectionItems)
        if (card->Trophy()) card->UpdateInfo(card->Trophy(), m_trophiesManager->GetTrophyProgressionData(card->ElementId()));
}

// ---- tier plate --------------------------------------------------------------------------------
TrophiesCollectionTierPlate* TrophiesCollectionTierPlate::Build(Engine::Transform* parent, Progress::IPlayerService* playerService,
                                                                std::shared_ptr<const TrophiesKeyArtSpriteLists> icons) {
    auto* root = CreateUIObject("TierPlate", parent);
    Popups::Place(root, {kPlateSize.x - 20, kPlateSize.y - 20}, {});
    auto* back = root->AddComponent<Image>();
    back->color = Engine::Color(1, 0.97f, 0.9f, 1);
    auto* plate = root->AddComponent<TrophiesCollectionTierPlate>();
    plate->m_playerService = playerService;
    plate->m_trophiesIcons = std::move(icons);
    auto* t = root->transform();
    plate->m_title = Dark(Popups::AddText("Title", t, {360, 50}, {0, 260}, 30));
    plate->m_tierTitle = Dark(Popups::AddText("TierTitle", t, {360, 44}, {0, 215}, 28));
    plate->m_keyArt = Popups::AddImage("KeyArt", t, {150, 150}, {0, 110}, Engine::Color::White());
    plate->m_descriptionMilestone = Dark(Popups::AddText("Milestone", t, {360, 60}, {0, 10}, 22));
    plate->m_descriptionPerk = Dark(Popups::AddText("Perk", t, {360, 60}, {0, -50}, 22));
    plate->m_tierProgress = TierProgressElement::Build(t, {0, -120}, 300);
    plate->m_lockedMessage = CreateUIObject("Locked", t);
    // The locked message, the placed note and the place button share one spot at 0, -220; Setup
    // decides what shows there.
    Popups::Place(plate->m_lockedMessage, {360, 60}, {0, -220});
    auto* locked = Dark(Popups::AddText("Text", plate->m_lockedMessage->transform(), {360, 60}, {}, 24));
    locked->SetText(Tr(TextKeys::TROPHY_TIER_LOCKED));
    plate->m_placedVisuals = CreateUIObject("Placed", t);
    Popups::Place(plate->m_placedVisuals, {360, 60}, {0, -220});
    Dark(Popups::AddText("Text", plate->m_placedVisuals->transform(), {360, 60}, {}, 24))->SetText(Tr(TextKeys::MASCOT_PLACED));
    plate->m_placeButton = Popups::AddButton("PlaceButton", t, Tr(TextKeys::MASCOT_PLACE), {260, 80}, {0, -220});
    plate->m_taps.Listen(plate->m_placeButton, [plate] { plate->OnPlaceButton(); });
    return plate;
}

void TrophiesCollectionTierPlate::OnDestroy() {
    m_taps.Clear();
}

void TrophiesCollectionTierPlate::Setup(const TrophyRow* trophy, const TrophyProgressionInTierData& data, TrophyTier tier) {
    if (!trophy) return;
    m_trophyId = trophy->id;
    m_tier = tier;
    // Reset first, so that a save not yet loaded, or one without a park, reads as not placed.
    m_isTrophyPlaced = false;
    if (m_playerService && m_playerService->IsPlayerDataLoaded())
        if (const auto& park = m_playerService->Progress().currentParkData) m_isTrophyPlaced = park->IsTrophyPlaced(*trophy);
    // The parameter is the plate's own tier, data.tier the one the trophy has now. Only the plate
    // where they agree can show the placed note; the others show the locked message, and as
    // AddPlates starts at the current tier, those are the tiers that follow it.
    const bool current = tier == data.tier;
    if (m_title) m_title->SetText(TrData(trophy->name));
    if (m_tierTitle) m_tierTitle->SetText(TierTitle(tier));
    if (m_descriptionMilestone) m_descriptionMilestone->SetText(Milestone(*trophy, data.valueToThisTier));
    if (m_descriptionPerk)
        m_descriptionPerk->SetText(
            StringExtension::FormatPlaceholders(TrData(trophy->detailedDescriptionPerk), {std::to_string(data.influenceEffectValue)}));
    if (m_lockedMessage) m_lockedMessage->SetActive(!current || !data.unlocked);
    if (m_placedVisuals) m_placedVisuals->SetActive(current && m_isTrophyPlaced);
    if (m_placeButton) m_placeButton->gameObject()->SetActive(PlaceButtonActive(current, data.unlocked));
    if (m_tierProgress) {
        m_tierProgress->SetTier(tier);
        m_tierProgress->SetProgress(data, false, trophy->isMoneyValue);
    }
    if (auto* back = GetComponent<Image>()) back->color = TierColor(tier);
    if (m_keyArt) m_keyArt->sprite = KeyArt(m_trophiesIcons, *trophy, tier);
}

void TrophiesCollectionTierPlate::OnPlaceButton() {
    EventManager::Instance().Raise(GameEvents::ButtonPlaceTrophyPressedEvent{.trophyId = m_trophyId});
}

void TrophiesCollectionTierPlate::HidePopup() { EventManager::Instance().Raise(GameEvents::HideDetailedTrophyPlateEvent()); }

// ---- detail popup ------------------------------------------------------------------------------
TrophyCollectionItemPopup* TrophyCollectionItemPopup::Build(Engine::Transform* parent) {
    auto* root = CreateUIObject("TrophyCollectionItemPopup", parent);
    root->SetActive(false);
    root->GetComponent<RectTransform>()->Stretch();
    auto* popup = root->AddComponent<TrophyCollectionItemPopup>();
    auto* panel = Popups::AddImage("Panel", root->transform(), {1000, 900}, {}, Engine::Color(0.97f, 0.93f, 0.82f, 1));
    panel->raycastTarget = true;
    popup->m_closeButton = Popups::AddButton("CloseButton", panel->transform(), Tr(TextKeys::MENU_CLOSE), {200, 80}, {380, 390}, nullptr, true);
    popup->m_layouter = CreateUIObject("Plates", panel->transform());
    Popups::Place(popup->m_layouter, {kPlateSize.x * 2, kPlateSize.y}, {0, -10});
    popup->m_previousPage = Popups::AddButton("PreviousPage", panel->transform(), "<", {100, 100}, {-445, 0});
    popup->m_nextPage = Popups::AddButton("NextPage", panel->transform(), ">", {100, 100}, {445, 0});
    // Two plates side by side a page: the row reads left to right from the current tier.
    popup->m_flow = Popups::PagedFlow({kPlateSize.x * 2, kPlateSize.y}, 2, kPlateSize, 0);
    return popup;
}

void TrophyCollectionItemPopup::InjectFrom(Engine::DI::Container& c) {
    m_trophiesManager = c.TryResolve<ITrophiesManager>();
    m_playerService = c.TryResolve<Progress::IPlayerService>();
    m_platesFactory = c.TryResolve<TrophiesCollectionTierPlate::Factory>();
}

const std::string& TrophyCollectionItemPopup::TrophyId() {
    // Read from the metadata on first use and kept. A request without the id is remembered as an
    // empty string, so the lookup is not repeated.
    if (!m_trophyId) {
        const auto* id = MetadataValue<std::string>(TROPHY_ID);
        m_trophyId = id ? *id : std::string();
    }
    return *m_trophyId;
}

TrophyProgressionInTierData TrophyCollectionItemPopup::PlateData(const ITrophiesManager& trophies, const std::string& trophyId,
                                                                 const TrophyProgressionInTierData& current, TrophyTier tier) {
    // Combines the player's standing with the thresholds of the plate's tier. data.tier stays the
    // trophy's current tier, because Setup compares it with the plate's own.
    TrophyProgressionInTierData data;
    data.currentValue = current.currentValue;
    data.tier = current.tier;
    data.valueToThisTier = trophies.GetTrophyTierLevelUpValue(trophyId, tier);
    data.valueToNextTier = trophies.GetTrophyNextTierLevelUpValue(trophyId, tier);
    data.influenceEffectValue = trophies.GetTrophyTierInfluenceEffectValue(trophyId, tier);
    data.isMaxTier = data.currentValue >= data.valueToNextTier;
    // Unlocked is judged by the Bronze value, not by the plate's. With Bronze at 10 and Gold at
    // 200, a value of 60 gives the Gold plate unlocked = true and valueToThisTier = 200; Setup
    // still shows its locked message, because Gold is not the current tier.
    data.unlocked = data.currentValue >= trophies.GetTrophyTierLevelUpValue(trophyId, TrophyTier::Bronze);
    return data;
}

void TrophyCollectionItemPopup::OnShow() {
    // This test and the one on m_taps below keep a repeated OnShow from subscribing twice.
    if (m_subscriptions.Empty()) {
        m_subscriptions.Listen<GameEvents::HideDetailedTrophyPlateEvent>(this, &TrophyCollectionItemPopup::OnHideDetailedTrophyPlate);
        m_subscriptions.Listen<GameEvents::ButtonPlaceTrophyPressedEvent>(this, &TrophyCollectionItemPopup::OnButtonPlaceTrophyPressed);
    }
    auto hook = [this](VModules::Buttons::VButtonUI* button, std::function<void()> fn) {
        m_taps.Listen(button, std::move(fn));
    };
    if (m_taps.Empty()) {
        // Close raises the same event as a plate's HidePopup, so both leave through
        // OnHideDetailedTrophyPlate.
        hook(m_closeButton, [] { EventManager::Instance().Raise(GameEvents::HideDetailedTrophyPlateEvent()); });
        hook(m_previousPage, [this] { m_flow.ShowPage(m_flow.Page() - 1); });
        hook(m_nextPage, [this] { m_flow.ShowPage(m_flow.Page() + 1); });
    }
    // Plates are made anew on each show, so they follow the progress of that moment. The objects
    // must be destroyed before the list is cleared, since the list is what leads to them.
    for (auto it = m_plates.rbegin(); it != m_plates.rend(); ++it) Engine::GameObject::Destroy((*it)->gameObject());
    m_plates.clear();
    AddPlates();
    std::vector<Popups::PagedFlow::Item> items;
    for (auto* plate : m_plates) items.push_back({plate->gameObject(), false});
    m_flow.Layout(items);
    if (m_previousPage) m_previousPage->gameObject()->SetActive(m_flow.PageCount() > 1);
    if (m_nextPage) m_nextPage->gameObject()->SetActive(m_flow.PageCount() > 1);
}

void TrophyCollectionItemPopup::AddPlates() {
    const std::string& id = TrophyId();
    const TrophyRow* trophy = m_trophiesManager ? m_trophiesManager->GetTrophyWithId(id) : nullptr;
    if (!trophy) {
        BFTLogger::LogError("[TrophyCollectionItemPopup] \"" + id + "\" is no configured trophy: no plates", kTag);
        return;
    }
    if (!m_icons) m_icons = LoadIcons();
    const auto current = m_trophiesManager->GetTrophyProgressionData(id);
    // The flag turns true at the trophy's current tier and stays so: with Bronze, Silver and Gold
    // configured and Silver current, order 0 is skipped and orders 1 and 2 get plates. If no order
    // yields the current tier, no plate is made.
    bool attempted = false;
    for (int32_t order = 0; order < static_cast<int32_t>(trophy->tierLevelUp.size()); ++order) {
        const TrophyTier tier = m_trophiesManager->GetTrophyTierWithTierNum(order);
        if (!attempted && tier != current.tier) continue;
        attempted = true;
        auto* plate = m_platesFactory ? m_platesFactory->Create(trophy, PlateData(*m_trophiesManager, id, current, tier), tier,
                                                                  m_layouter->transform())
                                       : nullptr;
        if (plate) m_plates.push_back(plate);
    }
}

void TrophyCollectionItemPopup::OnHide() {
    // Leaving both sets empty is what lets the next OnShow hook everything again.
    m_subscriptions.Clear();
    m_taps.Clear();
}

void TrophyCollectionItemPopup::PlaceTrophy(const std::string& trophyId) {
    const TrophyRow* trophy = m_trophiesManager ? m_trophiesManager->GetTrophyWithId(trophyId) : nullptr;
    // The preview is raised before the popup hides. An id the service does not know raises no
    // preview, but the popup closes in both cases.
    if (trophy) EventManager::Instance().Raise(GameEvents::PreviewTrophyEvent{.trophy = trophy});
    HidePopup();
}

void TrophyCollectionItemPopup::OnButtonPlaceTrophyPressed(const GameEvents::ButtonPlaceTrophyPressedEvent& e) { PlaceTrophy(e.trophyId); }

void TrophyCollectionItemPopup::OnHideDetailedTrophyPlate(const GameEvents::HideDetailedTrophyPlateEvent&) { HidePopup(); }

}  // namespace Bustlefield::ParkTrophies
