/*
 * Runs the build menu's tabs for the current park, from sorting its buildings into groups to the
 * cards on screen. The controller groups the buildings by tab id and gives each tab a page; the
 * page owns a content provider that fills the lists and reacts to placement events. On opening,
 * OnOpen lets the provider fill its lists, then TabOpened makes the controller show the panel and
 * have the page draw its cards. All pages share one pool of cards and one scroll layout, so only
 * one page can be drawn at a time. Construct must come before Initialize, and Dispose takes down
 * what Initialize set up.
 */
#include "Game/screens/buildmenu/MenuTabs.h"

#include <algorithm>
#include <utility>

#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/UI.h"
#include "Game/buildings/catalogue/BuildingRecords.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/config/Config.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/buildings/PlacementEvents.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/parks/slots/SlotsManager.h"
#include "Game/persistence/AnalyticsUserData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/ui/PopupLayout.h"
#include "Game/ui/PopupParts.h"
#include "Game/screens/buildmenu/BuildingsHelper.h"
#include "VEventManager/EventManager.h"
#include "VModules/BetterScrollRect/ScrollLayouter.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"
#include "VModules/ProceduralPolygons/ProceduralPolygon.h"

namespace Bustlefield::Menu::Tabs {

using namespace Engine::UI;
using ParkBuildings::BuildingCategory;
using ParkBuildings::BuildingInfo;
using ParkBuildings::BuildingShowInMenu;
using ParkBuildings::BuildingState;
using VEventManager::EventDelegate;
using VEventManager::EventManager;
namespace PP = VModules::ProceduralPolygons;

namespace {
constexpr const char* kFactoryTag = "MenuTabBuildingFactory";

using VModules::Localization::Tr;
using VModules::Localization::TrData;

// A missing provider and a park not yet chosen both come back as an empty id, so callers cannot
// tell them apart.
std::string CurrentParkId(ParksSystem::ICurrentParkProvider* p) {
    auto id = p ? p->CurrentParkId() : std::nullopt;
    return id ? *id : std::string();
}

// A building without a save record in the park reads as not owned.
struct RecordView {
    bool locked = true;
    bool stored = false;
};
RecordView View(const Progress::BuildingsData* data) {
    if (!data) return {};
    return {data->locked, data->stored};
}

// A null row matches no category, so handlers that test with this ignore events that carry no
// building.
bool IsRow(const VModules::GameConfiguration::ConfigLoader::Buildings* row, BuildingCategory category) {
    return row && row->category == category;
}

template <VEventManager::Event E>
void Raise(E&& e) {
    EventManager::Instance().Raise(std::forward<E>(e));
}
}  // namespace

// ---- locked order --------------------------------------------------------------------------------
int CompareLockedBuildings(const BuildingInfo* a, const BuildingInfo* b, const std::string& currentParkId) {
    // A building without an unlock condition gets an empty park id and 0 expansions, so such
    // buildings compare as equal to each other.
    const std::string pa = a->UnlockCondition ? a->UnlockCondition->ParkId : std::string();
    const std::string pb = b->UnlockCondition ? b->UnlockCondition->ParkId : std::string();
    if (pa == pb) {
        const int ea = a->UnlockCondition ? a->UnlockCondition->ParkExpansionsUnlocked : 0;
        const int eb = b->UnlockCondition ? b->UnlockCondition->ParkExpansionsUnlocked : 0;
        // Within one park the building that needs fewer expansions comes first: 2 against 5 gives
        // -1, 5 against 2 gives 1, and equal needs give 0.
        return ea < eb ? -1 : (ea > eb ? 1 : 0);
    }
    if (pa == currentParkId) return -1;
    if (pb == currentParkId) return 1;
    return 0;
}

void SortLockedBuildings(BuildingList& list, const std::string& currentParkId) {
    // A stable sort keeps the sheet order among equals.
    std::stable_sort(list.begin(), list.end(), [&](const BuildingInfo* a, const BuildingInfo* b) {
        return CompareLockedBuildings(a, b, currentParkId) < 0;
    });
}

namespace {
// The rules a tab answers with; a tab made without them lists nothing.
const BuildingsHelper& RulesOrNone(const BuildingsHelper* rules) { return rules ? *rules : BuildingsHelper::Unset(); }
}  // namespace

// ---- attractions tab ---------------------------------------------------------------------------
MenuTabAttractionContent::MenuTabAttractionContent(Menu::MenuElement element, std::string titleKey, BuildingList buildings,
                                                   Progress::IPlayerService* playerService,
                                                   ParksSystem::ICurrentParkProvider* currentPark, Engine::GameObject* closeButton,
                                                   Session::ParkSession* session, const BuildingsHelper* rules)
    : m_menuElement(element), m_titleKeyMenuElement(std::move(titleKey)), m_listBuildingInfo(std::move(buildings)),
      m_playerService(playerService), m_currentParkProvider(currentPark), m_closeButton(closeButton), m_session(session),
      m_rules(rules) {}

// An open tab is closed here too, so that the park touches are released and no subscription is
// left calling a destroyed object.
MenuTabAttractionContent::~MenuTabAttractionContent() { Close(); }

// The order of the groups is the order of the cards: UpdateVisuals joins them front to back, so
// stored rides lead the list and placed ones end it. Moving an entry here moves its cards on
// screen.
std::vector<BuildingList> MenuTabAttractionContent::BuildingsContent() const {
    return {m_storedBuildings, m_notOwnedBuildings, m_shardsLockedBuildings, m_lockedBuildings, m_placedBuildings};
}

bool MenuTabAttractionContent::HasContent() const {
    for (const auto& g : BuildingsContent())
        if (!g.empty()) return true;
    return false;
}

// Puts each listed ride into exactly one of the five groups. The lists are emptied first, because
// this runs on every opening and also while another tab is open, and old entries would otherwise
// show up twice.
void MenuTabAttractionContent::UpdateContent() {
    m_storedBuildings.clear();
    m_placedBuildings.clear();
    m_notOwnedBuildings.clear();
    m_lockedBuildings.clear();
    m_shardsLockedBuildings.clear();
    for (const auto* b : m_listBuildingInfo) {
        if (!b || b->category() != BuildingCategory::Attraction) continue;
        const auto* data = RulesOrNone(m_rules).Record(b->id());
        if (!RulesOrNone(m_rules).ShowBuildingItemInMenu(*b, data)) continue;
        const RecordView r = View(data);
        // The save record decides first; State matters only while the record is locked or missing.
        // A ride without a record and with state Unlocked goes to m_notOwnedBuildings, while a
        // stored one goes to m_storedBuildings whatever its State says.
        if (r.locked) {
            if (b->State == BuildingState::ShardsLocked) m_shardsLockedBuildings.push_back(b);
            else if (b->State == BuildingState::Unlocked) m_notOwnedBuildings.push_back(b);
            else m_lockedBuildings.push_back(b);
        } else if (r.stored) {
            m_storedBuildings.push_back(b);
        } else {
            m_placedBuildings.push_back(b);
        }
    }
    // Only the locked group is sorted; the others keep the order of m_listBuildingInfo.
    SortLockedBuildings(m_lockedBuildings, CurrentParkId(m_currentParkProvider));
    SetAvailableRides(static_cast<int32_t>(m_notOwnedBuildings.size()));
}

// The count is kept in the player's analytics data and is dropped when no player data is loaded.
void MenuTabAttractionContent::SetAvailableRides(int32_t count) {
    if (m_playerService && m_playerService->IsPlayerDataLoaded()) m_playerService->AnalyticsUserData().available_rides_to_place = count;
}

void MenuTabAttractionContent::Open() {
    // An empty subscription list is this class's mark for a closed tab. The test keeps a second
    // Open from registering the handlers twice, which would run each of them twice per event.
    if (m_subscriptions.Empty()) {
        m_subscriptions.Listen<GameEvents::BuildingPlaced>(this, &MenuTabAttractionContent::OnBuildingPlaced);
        m_subscriptions.Listen<GameEvents::PreviewBuilding>(this, &MenuTabAttractionContent::OnPreviewBuilding);
        m_subscriptions.Listen<GameEvents::CancelPreviewBuilding>(this, &MenuTabAttractionContent::OnCancelPreviewBuilding);
        m_subscriptions.Listen<GameEvents::PlacingStoredBuilding>(this, &MenuTabAttractionContent::OnPlacingStoredBuilding);
    }
    UpdateContent();
    // Park touches stay off while the attractions list is up.
    Raise(GameEvents::BlockUITouches{.block = true, .closeUI = false});
}

void MenuTabAttractionContent::Close() {
    // The release of the park touches goes out only for a tab that was opened. A second Close, or
    // the destructor running after Clear, therefore cannot lift a block that this tab does not
    // hold.
    if (m_subscriptions.Empty()) return;
    // This only forgets the preview; it does not cancel it. Cancelling goes through CancelPreview,
    // which has to be called while the tab is still open.
    m_previewRow = nullptr;
    m_subscriptions.Clear();
    Raise(GameEvents::BlockUITouches{.block = false, .closeUI = false});
}

void MenuTabAttractionContent::Clear() {
    // Closing first releases the park touches if the tab was open. With m_listBuildingInfo emptied
    // as well, a later UpdateContent finds nothing to sort and HasContent stays false.
    Close();
    m_storedBuildings.clear();
    m_placedBuildings.clear();
    m_notOwnedBuildings.clear();
    m_lockedBuildings.clear();
    m_shardsLockedBuildings.clear();
    m_listBuildingInfo.clear();
    m_playerService = nullptr;
    m_currentParkProvider = nullptr;
    m_closeButton = nullptr;
}

void MenuTabAttractionContent::OnBuildingPlaced(const GameEvents::BuildingPlaced& e) {
    // Once the ride is placed the preview is over, so a later tap on the close button finds
    // nothing to cancel and closes the menu the ordinary way.
    if (IsRow(e.building, BuildingCategory::Attraction)) m_previewRow = nullptr;
    if (IsRow(e.building, BuildingCategory::Attraction))
        Raise(GameEvents::CloseMenuRequest{.id = Menu::MenuElement::Buildings, .switchingMenu = false});
    SetAvailableRides(static_cast<int32_t>(m_notOwnedBuildings.size()) - 1);
}

// The row is remembered only for a ride and only while the session has a selected slot. Otherwise
// CancelPreview returns false and the close button simply closes the menu.
void MenuTabAttractionContent::OnPreviewBuilding(const GameEvents::PreviewBuilding& e) {
    // The close button stays: not every ride's preview carries a confirm and cancel
    // panel of its own, and the tab's close is then the only way back.
    if (IsRow(e.building, BuildingCategory::Attraction) && m_session && m_session->SelectedSlot()) m_previewRow = e.building;
}

// Handles a cancelled ride preview whoever raised the event, the preview itself or CancelPreview.
// Cancels for other categories leave the tab as it is.
void MenuTabAttractionContent::OnCancelPreviewBuilding(const GameEvents::CancelPreviewBuilding& e) {
    if (!IsRow(e.building, BuildingCategory::Attraction)) return;
    m_previewRow = nullptr;
    if (m_closeButton) m_closeButton->SetActive(true);
    Raise(GameEvents::CloseMenuRequest{.id = Menu::MenuElement::Buildings, .switchingMenu = false});
}

// Returning true tells the caller that closing the menu is already taken care of, since the raised
// event leads to OnCancelPreviewBuilding, which requests it. The exchange empties m_previewRow
// before the event goes out, so a handler that asks again during the event gets false instead of
// cancelling twice.
bool MenuTabAttractionContent::CancelPreview() {
    if (!m_previewRow) return false;
    // As the preview's own cancel: the slot is freed and the tab closes.
    Raise(GameEvents::CancelPreviewBuilding{.building = std::exchange(m_previewRow, nullptr)});
    return true;
}

void MenuTabAttractionContent::OnPlacingStoredBuilding(const GameEvents::PlacingStoredBuilding&) {
    Raise(GameEvents::CloseMenuRequest{.id = Menu::MenuElement::Buildings, .switchingMenu = false});
}

// ---- decorations, services and shops tabs ------------------------------------------------------
MenuTabDecorationContent::MenuTabDecorationContent(Menu::MenuElement element, std::string titleKey, BuildingList buildings,
                                                   Progress::IPlayerService* playerService,
                                                   ParksSystem::ICurrentParkProvider* currentPark, const BuildingsHelper* rules)
    : m_menuElement(element), m_titleKeyMenuElement(std::move(titleKey)), m_listBuildingInfo(std::move(buildings)),
      m_playerService(playerService), m_currentParkProvider(currentPark), m_rules(rules) {}

MenuTabDecorationContent::~MenuTabDecorationContent() { Close(); }

// The cards run from unlocked through shards-locked to locked; there are no groups for stored or
// placed copies as on the attractions tab.
std::vector<BuildingList> MenuTabDecorationContent::BuildingsContent() const {
    return {m_unlockedBuildings, m_shardsLockedBuildings, m_lockedBuildings};
}

bool MenuTabDecorationContent::HasContent() const {
    return !m_unlockedBuildings.empty() || !m_shardsLockedBuildings.empty() || !m_lockedBuildings.empty();
}

void MenuTabDecorationContent::UpdateContent() {
    m_unlockedBuildings.clear();
    m_lockedBuildings.clear();
    m_shardsLockedBuildings.clear();
    for (const auto* b : m_listBuildingInfo) {
        if (!b) continue;
        // A hidden decoration is dropped already here, while a hidden service is dropped by
        // ShowBuildingItemInMenu further down. Buildings of any other category get no card from
        // this provider, whatever tab they name.
        const bool decoration = b->category() == BuildingCategory::Decoration && b->showInMenu() != BuildingShowInMenu::Hide;
        if (!decoration && b->category() != BuildingCategory::Services) continue;
        const auto* data = RulesOrNone(m_rules).Record(b->id());
        if (!RulesOrNone(m_rules).ShowBuildingItemInMenu(*b, data)) continue;
        // An open save record is enough to count as unlocked; a record that is still locked passes
        // too once the building's State is Unlocked and the menu may list it.
        if (!View(data).locked || RulesOrNone(m_rules).IsUnlockedAndAvailableInMenu(b)) m_unlockedBuildings.push_back(b);
        else if (b->State == BuildingState::ShardsLocked) m_shardsLockedBuildings.push_back(b);
        else m_lockedBuildings.push_back(b);
    }
    SortLockedBuildings(m_lockedBuildings, CurrentParkId(m_currentParkProvider));
}

// Unlike the attractions tab this one raises no block on park touches, so its Close has only the
// subscriptions to drop.
void MenuTabDecorationContent::Open() {
    if (m_subscriptions.Empty()) {
        m_subscriptions.Listen<GameEvents::PreviewBuilding>(this, &MenuTabDecorationContent::OnPreviewBuilding);
        m_subscriptions.Listen<GameEvents::PlacingStoredBuilding>(this, &MenuTabDecorationContent::OnPlacingStoredBuilding);
    }
    UpdateContent();
}

void MenuTabDecorationContent::Close() {
    if (m_subscriptions.Empty()) return;
    m_subscriptions.Clear();
}

void MenuTabDecorationContent::Clear() {
    Close();
    m_unlockedBuildings.clear();
    m_lockedBuildings.clear();
    m_shardsLockedBuildings.clear();
    m_listBuildingInfo.clear();
    m_playerService = nullptr;
    m_currentParkProvider = nullptr;
}

// A decoration's preview closes the tab at once, whereas the attractions tab stays open during a
// preview. The request names m_menuElement because the same class serves several tabs and must
// close the one it was made for.
void MenuTabDecorationContent::OnPreviewBuilding(const GameEvents::PreviewBuilding& e) {
    if (IsRow(e.building, BuildingCategory::Decoration))
        Raise(GameEvents::CloseMenuRequest{.id = m_menuElement, .switchingMenu = false});
}

void MenuTabDecorationContent::OnPlacingStoredBuilding(const GameEvents::PlacingStoredBuilding& e) {
    if (IsRow(e.building, BuildingCategory::Decoration))
        Raise(GameEvents::CloseMenuRequest{.id = m_menuElement, .switchingMenu = false});
}

// ---- factory -----------------------------------------------------------------------------------
std::optional<Menu::MenuElement> MenuTabBuildingFactory::GetMenuElementByTabId(const std::string& id) {
    // The ids must match the buildings' menuTabId exactly. An unknown id is logged and yields
    // nullopt, and UpdateMenuTabs then leaves the building out. A new tab needs an entry here, a
    // case in GetMenuTabBuildingContentProvider and a place in m_orderBuildings.
    if (id == "MENU_ATTRACTIONS") return Menu::MenuElement::Buildings;
    if (id == "MENU_DECORATIONS") return Menu::MenuElement::Decorations;
    if (id == "MENU_SERVICES") return Menu::MenuElement::Services;
    if (id == "MENU_SHOPS") return Menu::MenuElement::Shops;
    BFTLogger::LogError("[MenuTabBuildingFactory] menuTabId=" + id +
                            " wrong or not not supported yet. Check method GetMenuElementByTabId.",
                        kFactoryTag);
    return std::nullopt;
}

std::unique_ptr<IMenuTabBuildingContent> MenuTabBuildingFactory::GetMenuTabBuildingContentProvider(
    Menu::MenuElement element, const std::string& titleKey, const BuildingList& buildings) const {
    // The provider gets its own copy of the building list, but the entries, the services, the
    // session and the rules are borrowed pointers that have to outlive it.
    switch (element) {
        case Menu::MenuElement::Buildings:
            return std::make_unique<MenuTabAttractionContent>(element, titleKey, buildings, m_playerService, m_currentParkProvider,
                                                              m_closeButton, m_session, m_rules);
        // Three tabs share one provider class; the element passed along is what tells them apart
        // when they ask to be closed.
        case Menu::MenuElement::Decorations:
        case Menu::MenuElement::Services:
        case Menu::MenuElement::Shops:
            return std::make_unique<MenuTabDecorationContent>(element, titleKey, buildings, m_playerService, m_currentParkProvider,
                                                              m_rules);
        // The caller must test for null here, since Setup uses its provider without a check.
        default:
            BFTLogger::LogError("[MenuTabBuildingFactory] menuElement=" + std::string(Menu::ToString(element)) +
                                    " not supported as a tab building. Check method GetMenuTabBuildingContentProvider.",
                                kFactoryTag);
            return nullptr;
    }
}

// ---- one tab page ------------------------------------------------------------------------------
void MenuTabBuildingContentController::Setup(std::unique_ptr<IMenuTabBuildingContent> provider,
                                             MenuTabsBuildingController* controller,
                                             VModules::BetterScrollRect::HorizontalScrollRectLayouter* layouter,
                                             const std::string& menuTabId, const std::string& currentParkId) {
    // The provider must not be null: its element is read a few lines down and becomes this page's
    // id in the menu.
    m_menuTabBuildingContentProvider = std::move(provider);
    m_menuTabBuildingController = controller;
    m_layouter = layouter;
    m_currentParkId = currentParkId;
    m_menuTabId = menuTabId;
    m_id = m_menuTabBuildingContentProvider->MenuElement();
    const std::string suffix(Menu::ToString(m_id));
    // Build gives the buttons of every page the same names, so the element's name is appended to
    // tell the tabs apart.
    for (auto* go : TabButtons())
        if (go) go->SetName(go->name() + suffix);
    // Clearing first keeps a single tap listener when a page is set up again.
    m_taps.Clear();
    m_taps.Listen(m_tabButtonDisabled, [this] { OnTapTabButtonDisabled(); });
    AddListeners();
    UpdateTexts();
}

// Takes the page out of use without destroying it. Clearing the provider also closes it, which
// releases the park touches if the attractions tab was open. Afterwards UpdateContent, UpdateTexts
// and UpdateVisuals return without doing anything, and HasContent is false.
void MenuTabBuildingContentController::Clear() {
    RemoveListeners();
    m_taps.Clear();
    if (m_menuTabBuildingContentProvider) m_menuTabBuildingContentProvider->Clear();
    m_menuTabBuildingContentProvider.reset();
    m_menuTabBuildingController = nullptr;
    m_layouter = nullptr;
}

// Covers a page that is destroyed without Clear; after Clear the subscriptions and the provider
// are already gone and nothing is left to do.
void MenuTabBuildingContentController::OnDestroy() {
    RemoveListeners();
    if (m_menuTabBuildingContentProvider) m_menuTabBuildingContentProvider->Clear();
}

void MenuTabBuildingContentController::AddListeners() {
    // Setup may run more than once, and a second round of registrations would handle each event
    // twice.
    if (!m_subscriptions.Empty()) return;
    using Self = MenuTabBuildingContentController;
    m_subscriptions.Listen<GameEvents::BuildingPlaced>(this, &Self::OnBuildingPlaced);
    m_subscriptions.Listen<GameEvents::ParkExpanded>(this, &Self::OnParkExpanded);
    m_subscriptions.Listen<GameEvents::TutorialFinished>(this, &Self::OnTutorialFinished);
    m_subscriptions.Listen<GameEvents::BuildingButtonNotified>(this, &Self::OnBuildingButtonNotified);
    m_subscriptions.Listen<GameEvents::BuildingRewardCompletedEvent>(this, &Self::OnBuildingRewardCompleted);
}

void MenuTabBuildingContentController::RemoveListeners() {
    if (m_subscriptions.Empty()) return;
    m_subscriptions.Clear();
}

void MenuTabBuildingContentController::OnNotificationEvent() { UpdateNotification(); }

void MenuTabBuildingContentController::OnTapTabButtonDisabled() {
    if (TabButtonClicked) TabButtonClicked(m_id);
}

// The provider has to open first, because it fills its lists there and TabOpened leads to
// OnTabOpened, which asks HasContent at once. In the other order a first opening would find empty
// lists and ask to be closed again.
void MenuTabBuildingContentController::OnOpen() {
    if (m_menuTabBuildingContentProvider) m_menuTabBuildingContentProvider->Open();
    if (TabOpened) TabOpened(m_id);
}

// Undoes the opening: the provider stops listening, the list is emptied and TabClosed lets the
// controller return the tab to its unselected look. The cards belong to the controller's pool, so
// they are hidden for the next page to use and not destroyed.
void MenuTabBuildingContentController::Close(bool switching) {
    if (m_menuTabBuildingContentProvider) m_menuTabBuildingContentProvider->Close();
    if (m_menuTabBuildingController)
        for (auto* button : m_menuTabBuildingController->_buildingButtons) button->gameObject()->SetActive(false);
    if (m_layouter) m_layouter->RemoveAll();
    m_items.clear();
    if (TabClosed) TabClosed(m_id);
    AMenuItem::Close(switching);
}

// The index counts cards across all groups as they were drawn. With 2 stored rides and 3 not yet
// owned, each with its card, index 2 is the first one not owned. A closed page has no items, so
// any index gives null.
Engine::Transform* MenuTabBuildingContentController::GetItemLayout(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_items.size()) return nullptr;
    return m_items[static_cast<size_t>(index)]->transform();
}

// The selected look comes first, the unselected one second. Either can be null, so callers test
// each entry.
std::vector<Engine::GameObject*> MenuTabBuildingContentController::TabButtons() const {
    return {m_tabButtonEnabled, m_tabButtonDisabled ? m_tabButtonDisabled->gameObject() : nullptr};
}

void MenuTabBuildingContentController::EnableTab(bool enable) {
    // The badge is worked out again only when the selected look really changes; a repeated call
    // with the same value leaves it as it was.
    if (m_tabButtonEnabled && m_tabButtonEnabled->activeSelf() != enable) UpdateNotification();
    if (m_tabButtonEnabled) m_tabButtonEnabled->SetActive(enable);
    if (m_tabButtonDisabled) {
        m_tabButtonDisabled->gameObject()->SetActive(!enable);
        if (!enable) m_tabButtonDisabled->button().Enable();
    }
    // The badge rides on the look now shown.
    if (m_notificationIcon) {
        Engine::GameObject* look = enable ? m_tabButtonEnabled : (m_tabButtonDisabled ? m_tabButtonDisabled->gameObject() : nullptr);
        // The badge is a child of one of the two looks and would disappear together with the look
        // that is switched off, so it moves to the visible one.
        if (look) m_notificationIcon->transform()->SetParent(look->transform(), false);
    }
    // Only the enabled page draws cards. Disabling a page leaves the shared list alone, so
    // OnTabOpened can disable the others after enabling its own.
    if (enable) UpdateVisuals();
}

void MenuTabBuildingContentController::UpdateTexts() {
    if (!m_menuTabBuildingContentProvider) return;
    // The title key is the tab id that UpdateMenuTabs passed in, such as MENU_SHOPS, so that id
    // also picks the caption.
    const std::string caption = TrData(m_menuTabBuildingContentProvider->TitleKeyMenuElement());
    if (m_tabButtonEnabledText) m_tabButtonEnabledText->SetText(caption);
    if (m_tabButtonDisabledText) m_tabButtonDisabledText->SetText(caption);
}

// The badge is off while the page has no controller or the rules have no services. A find also
// raises the main menu's notification event, through GetNotifiedBuildings.
void MenuTabBuildingContentController::UpdateNotification() {
    if (m_notificationIcon) m_notificationIcon->SetActive(m_menuTabBuildingController && m_menuTabBuildingController->Rules().IsSetUp() &&
                                                             m_menuTabBuildingController->Rules().ShouldNotifyByCategoriesFilter(m_menuTabId));
}

// Refreshes the lists without opening the tab, so nothing is subscribed and no touches are
// blocked.
void MenuTabBuildingContentController::UpdateContent() {
    if (m_menuTabBuildingContentProvider) m_menuTabBuildingContentProvider->UpdateContent();
}

// Answers from the lists as they were last filled, so OnOpen or UpdateContent has to come first
// for a current answer.
bool MenuTabBuildingContentController::HasContent() const {
    return m_menuTabBuildingContentProvider && m_menuTabBuildingContentProvider->HasContent();
}

// Redraws the shared list for this page by binding the pool's cards again from the first one on.
// It does not refresh the provider's lists; it shows what they hold now.
void MenuTabBuildingContentController::UpdateVisuals() {
    if (!m_layouter || !m_menuTabBuildingController || !m_menuTabBuildingContentProvider) return;
    m_layouter->RemoveAll();
    // All cards are hidden first and only the ones needed are shown again. With 12 cards in the
    // pool and 5 buildings, cards 0 to 4 are bound and shown while 5 to 11 stay hidden; without
    // this they would still show the previous tab's buildings.
    for (auto* button : m_menuTabBuildingController->_buildingButtons) button->gameObject()->SetActive(false);
    m_items.clear();
    UpdateTexts();
    BuildingList all;
    for (const auto& group : m_menuTabBuildingContentProvider->BuildingsContent()) all.insert(all.end(), group.begin(), group.end());
    for (size_t i = 0; i < all.size(); ++i) {
        auto* button = m_menuTabBuildingController->CreatBuildButtons(all[i], i);
        // A building whose card could not be made, or whose card has no layout item, is left out,
        // so m_items can be shorter than the list of buildings.
        if (button && button->LayoutItem()) m_items.push_back(button->LayoutItem());
    }
    m_layouter->AddItem(m_items);
}

MenuTabBuildingContentController* MenuTabBuildingContentController::Build(Engine::Transform* parent) {
    auto* page = CreateUIObject("MenuTabBuildingContent", parent);
    // The page starts inactive, and it has no provider, controller or layout until Setup.
    page->SetActive(false);
    auto* self = page->AddComponent<MenuTabBuildingContentController>();

    // The selected look: a raised plate with the caption.
    auto* enabled = CreateUIObject("TabButtonEnabled", parent);
    enabled->GetComponent<RectTransform>()->sizeDelta = {240, 84};
    auto* ebg = enabled->AddComponent<PP::ProceduralPolygon>();
    ebg->SetCorners(PP::RoundedCorners(18));
    ebg->SetBodySettings(PP::BodySettings::Colored({0.97f, 0.93f, 0.82f, 1}));
    ebg->SetStrokeSettings(PP::StrokeSettings::Colored({0.55f, 0.36f, 0.18f, 1}, 4, PP::OutlinePosition::Inside));
    auto* et = CreateUIObject("Caption", enabled->transform());
    et->GetComponent<RectTransform>()->Stretch();
    self->m_tabButtonEnabledText = et->AddComponent<Text>();
    self->m_tabButtonEnabledText->fontSize = 30;
    self->m_tabButtonEnabledText->color = Engine::Color(0.45f, 0.25f, 0.1f, 1);
    // Both looks start hidden; the first EnableTab call chooses which one shows.
    enabled->SetActive(false);
    self->m_tabButtonEnabled = enabled;

    // The unselected look: a tappable darker button.
    auto disabled = Popups::BuildButton("TabButtonDisabled", parent, "", false);
    disabled.button->GetComponent<RectTransform>()->sizeDelta = {240, 84};
    disabled.label->fontSize = 30;
    self->m_tabButtonDisabled = disabled.button;
    self->m_tabButtonDisabledText = disabled.label;
    disabled.button->gameObject()->SetActive(false);
    // Both looks' captions follow the settings' language button, the hidden one when it shows again.
    Popups::FollowLanguage(enabled, [self] { self->UpdateTexts(); });
    Popups::FollowLanguage(disabled.button->gameObject(), [self] { self->UpdateTexts(); });

    auto* badge = CreateUIObject("NotificationIcon", enabled->transform());
    auto* br = badge->GetComponent<RectTransform>();
    br->anchorMin = br->anchorMax = {1, 1};
    br->anchoredPosition = {-12, -12};
    br->sizeDelta = {30, 30};
    auto* dot = badge->AddComponent<PP::ProceduralPolygon>();
    // A corner radius of 15 is half the side of 30, which makes the badge a round dot.
    dot->SetCorners(PP::RoundedCorners(15));
    dot->SetBodySettings(PP::BodySettings::Colored({0.9f, 0.15f, 0.1f, 1}));
    badge->SetActive(false);
    self->m_notificationIcon = badge;
    return self;
}

// ---- the controller ----------------------------------------------------------------------------
void MenuTabsBuildingController::Construct(Menu::IMenuController* menuController, Progress::IPlayerService* playerService,
                                           Currencies::IPlayerCurrencyManager* playerCurrencyManager,
                                           ParksSystem::IParksManager* parksManager,
                                           ParkBuildings::IBuildingsManager* buildingsManager, Session::ParkSession* session,
                                           BuildingsButtonFactory* buttonFactory, Config* config) {
    // Only stores what it is given. Nothing is subscribed or built until Initialize, which reads
    // these members.
    m_session.Set(session);
    m_config = config;
    m_menuController = menuController;
    m_playerService = playerService;
    m_playerCurrencyManager = playerCurrencyManager;
    m_parksManager = parksManager;
    m_buildingsManager = buildingsManager;
    m_buttonFactory = buttonFactory;
}

void MenuTabsBuildingController::Initialize() {
    // Calls after the first do nothing until Dispose clears the flag, so the close tap and the
    // park signal are registered once.
    if (m_initialized) return;
    m_initialized = true;
    // The shared build-menu rules answer from this context's services.
    m_rules = BuildingsHelper(m_config, m_playerService, m_buildingsManager, m_playerCurrencyManager);
    // The factory passes the address of m_rules on to the providers, so the member is filled by
    // assignment just before and must stay in place as long as a provider exists.
    m_menuTabBuildingFactory = std::make_unique<MenuTabBuildingFactory>(
        m_playerService, m_parksManager, m_closeButton ? m_closeButton->gameObject() : nullptr,
        m_session.Get("MenuTabsBuildingController"), &m_rules);
    m_taps.Listen(m_closeButton, [this] { OnCloseButtonClicked(); });
    // The handler is registered under this, the same key Dispose removes it by.
    if (m_parksManager) m_parksManager->CurrentParkUpdated().Add(this, [this] { OnCurrentParkUpdated(); });
    // A park made current before this context started still gets its tabs.
    if (m_parksManager && m_parksManager->CurrentParkId()) UpdateMenuTabs();
}

void MenuTabsBuildingController::Dispose() {
    // Makes a second call harmless: OnDestroy also lands here, possibly after an explicit Dispose.
    if (!m_initialized) return;
    m_initialized = false;
    if (m_menuTabBuildingFactory) m_menuTabBuildingFactory->Clear();
    m_taps.Clear();
    // The park signal is cut before the tabs are cleared, so a park change can no longer start
    // building new ones.
    if (m_parksManager) m_parksManager->CurrentParkUpdated().Remove(this);
    // With false the tab objects are emptied and taken out of the menu controller but not
    // destroyed.
    ClearMenuTabs(false);
    m_menuTabBuildingFactory.reset();
    m_tabBuildingContentControllers.clear();
    // The rules are emptied last, after ClearMenuTabs has released the providers that point to
    // them.
    m_rules = BuildingsHelper();
}

void MenuTabsBuildingController::OnDestroy() { Dispose(); }

// Only the tabs are made anew for the new park. The cards in _buildingButtons stay and are bound
// to its buildings when a tab is next drawn.
void MenuTabsBuildingController::OnCurrentParkUpdated() {
    ClearMenuTabs(true);
    UpdateMenuTabs();
}

void MenuTabsBuildingController::UpdateMenuTabs() {
    if (!m_buildingsManager || !m_menuTabBuildingFactory) return;
    const std::string parkId = CurrentParkId(m_parksManager);
    const auto* byPark = m_buildingsManager->BuildingsByPark();
    const auto* list = byPark ? byPark->TryGet(parkId) : nullptr;
    // A park without a building list gets no tabs.
    if (!list) return;
    std::map<Menu::MenuElement, std::string> tabIds;
    std::map<Menu::MenuElement, BuildingList> buildings;
    for (const auto& b : *list) {
        // An empty tab id is the quiet way to keep a building out of the tabs; an unknown one is
        // logged by GetMenuElementByTabId.
        if (!b || b->menuTabId().empty()) continue;
        const auto element = MenuTabBuildingFactory::GetMenuElementByTabId(b->menuTabId());
        if (!element) continue;
        // The first id seen for an element is kept. Each element has just one id, so later
        // buildings bring the same one.
        tabIds.emplace(*element, b->menuTabId());
        buildings[*element].push_back(b.get());
    }
    m_tabBuildingContentControllers.clear();
    // Tabs are made in the order of m_orderBuildings, not in the map's order. An element missing
    // from it gets no tab even if it has buildings, and an element without buildings is skipped.
    for (auto element : m_orderBuildings) {
        auto it = buildings.find(element);
        if (it == buildings.end()) continue;
        auto* page = MenuTabBuildingContentController::Build(m_tabContentControllerContainer);
        page->gameObject()->SetName(page->gameObject()->name() + std::string(Menu::ToString(element)));
        auto provider = m_menuTabBuildingFactory->GetMenuTabBuildingContentProvider(element, tabIds[element], it->second);
        if (!provider) continue;
        page->Setup(std::move(provider), this, m_layouter, tabIds[element], parkId);
        // Tab buttons side by side in the order the tabs are made.
        const float x = 120.f + 252.f * static_cast<float>(m_tabBuildingContentControllers.size());
        // The buttons sit at x = 120, 372, 624 and so on; at a width of 240 that leaves a gap of
        // 12. The position counts the pages made so far, so a skipped element leaves no hole in
        // the bar.
        for (auto* go : page->TabButtons())
            if (go) {
                go->transform()->SetParent(m_tabsContainer, false);
                if (auto* r = go->GetComponent<RectTransform>()) {
                    r->anchorMin = r->anchorMax = {0, 0.5f};
                    r->anchoredPosition = {x, 0};
                }
            }
        page->TabButtonClicked = [this](Menu::MenuElement e) { OnTabButtonClicked(e); };
        page->TabOpened = [this](Menu::MenuElement e) { OnTabOpened(e); };
        page->TabClosed = [this](Menu::MenuElement e) { OnTabClosed(e); };
        page->EnableTab(false);
        // A new page's selected look is already off, so EnableTab(false) does not refresh the
        // badge and this call sets it for the first time.
        page->UpdateNotification();
        m_tabBuildingContentControllers[element] = page;
        // The page is announced last, when its callbacks and its map entry are in place. An open
        // request needs both: without the entry OnTabOpened would hide the panel instead of
        // showing the tab.
        if (m_menuController) m_menuController->AddMenuElement(page);
    }
}

void MenuTabsBuildingController::ClearMenuTabs(bool destroyElements) {
    for (auto& [element, page] : m_tabBuildingContentControllers) {
        // The callbacks go first, so a page that is closed while being taken down no longer
        // changes the controller's active tab or panel.
        page->TabButtonClicked = nullptr;
        page->TabOpened = nullptr;
        page->TabClosed = nullptr;
        if (m_menuController) m_menuController->RemoveMenuElement(page);
        auto buttons = page->TabButtons();
        page->Clear();
        if (destroyElements) {
            // The two buttons were moved to the tab bar and are no longer children of the page, so
            // destroying the page alone would leave them standing there.
            for (auto* go : buttons)
                if (go) Engine::GameObject::Destroy(go);
            Engine::GameObject::Destroy(page->gameObject());
        }
    }
    m_tabBuildingContentControllers.clear();
    // With no active tab the close button does nothing until a page is opened again.
    m_activeMenuElement.reset();
}

// Hands out the card for a position in the list. Positions already in the pool are bound again
// with SetValues and shown; a position past its end gets a new card from the factory, which is
// added to the pool. The pool thus grows to the longest list shown so far. buildingInfo must not
// be null.
BuildingButton* MenuTabsBuildingController::CreatBuildButtons(const BuildingInfo* buildingInfo, size_t index) {
    const std::string parkId = CurrentParkId(m_parksManager);
    if (index < _buildingButtons.size()) {
        auto* button = _buildingButtons[index];
        button->SetValues(buildingInfo, &m_iconsFactory, m_playerService, m_playerCurrencyManager, m_buildingsManager, parkId,
                          m_session.Get("MenuTabsBuildingController"), m_config);
        button->gameObject()->SetActive(true);
        return button;
    }
    auto* content = m_layouter ? m_layouter->GetComponent<Engine::UI::ScrollRect>() : nullptr;
    // New cards go under the scroll rect's content; the layout's own transform is the fallback
    // when there is none.
    Engine::Transform* parent = content && content->content ? content->content->transform() : (m_layouter ? m_layouter->transform() : nullptr);
    auto* button = m_buttonFactory ? m_buttonFactory->Create(buildingInfo, parkId, parent) : nullptr;
    // A failed card is logged and not added to the pool, so the pool holds no null entries and its
    // loops need no test.
    if (!button) {
        BFTLogger::LogError("MenuTabsBuildingController: no card made for " + buildingInfo->id(), "BuildMenu");
        return nullptr;
    }
    _buildingButtons.push_back(button);
    return button;
}

// Objects and pointers go together, since UpdateVisuals and Close walk the pool without checking
// its entries.
void MenuTabsBuildingController::ClearBuildingButton() {
    for (auto* button : _buildingButtons) Engine::GameObject::Destroy(button->gameObject());
    _buildingButtons.clear();
}

void MenuTabsBuildingController::OnCloseButtonClicked() {
    if (!m_activeMenuElement) return;
    // A preview the page started ends with it, instead of being left standing in its slot.
    auto it = m_tabBuildingContentControllers.find(*m_activeMenuElement);
    // When a preview was cancelled, its own handler requests the close, so a second request from
    // here is left out.
    if (it != m_tabBuildingContentControllers.end() && it->second && it->second->Provider() && it->second->Provider()->CancelPreview())
        return;
    Raise(GameEvents::CloseMenuRequest{.id = *m_activeMenuElement, .switchingMenu = false});
}

// The old tab is closed before the new one opens because both use the same cards and the same
// layout. In the other order, closing would hide the cards the new tab had just drawn.
void MenuTabsBuildingController::OnTabButtonClicked(Menu::MenuElement element) {
    if (m_activeMenuElement) Raise(GameEvents::CloseMenuRequest{.id = *m_activeMenuElement, .switchingMenu = true});
    Raise(GameEvents::OpenMenuRequest{.id = element, .switchingMenu = true});
}

void MenuTabsBuildingController::OnTabOpened(Menu::MenuElement element) {
    auto it = m_tabBuildingContentControllers.find(element);
    // An element without a page cannot be shown, so the panel is hidden instead of keeping another
    // tab's cards on screen.
    if (it == m_tabBuildingContentControllers.end()) {
        m_activeMenuElement.reset();
        if (m_root) m_root->SetActive(false);
        return;
    }
    auto* page = it->second;
    // The lists were filled just before, in OnOpen. An empty tab asks to be closed again without
    // the panel being shown or the active tab being set.
    if (!page->HasContent()) {
        Raise(GameEvents::CloseMenuRequest{.id = element, .switchingMenu = false});
        return;
    }
    if (m_closeButton) m_closeButton->gameObject()->SetActive(true);
    if (m_root) m_root->SetActive(true);
    page->EnableTab(true);
    auto* session = m_session.Get("MenuTabsBuildingController");
    // With a slot chosen only the opened tab keeps its button. Without one, the other tabs with
    // something to list keep theirs as well.
    const bool slotChosen = session && session->SelectedSlot();
    for (auto& [other, otherPage] : m_tabBuildingContentControllers) {
        if (other == element) continue;
        // This switches the unselected look on, so hiding the buttons of a tab that should not
        // show has to come after it.
        otherPage->EnableTab(false);
        bool show = false;
        if (!slotChosen) {
            // The other tabs' lists may be stale or never filled, so they are refreshed before
            // HasContent is asked.
            otherPage->UpdateContent();
            show = otherPage->HasContent();
        }
        if (!show)
            for (auto* go : otherPage->TabButtons())
                if (go) go->SetActive(false);
    }
    m_activeMenuElement = element;
    if (SaveTabOpened) SaveTabOpened(element);
}

void MenuTabsBuildingController::OpenBuildMenu(Menu::MenuElement element) {
    // Opened from the main menu no slot is chosen, so every tab with content shows.
    ParksSystem::SlotsManager::SelectSlot(m_session.Get("MenuTabsBuildingController"), nullptr);
    // If the current park has no tab for the requested element, the attractions tab is asked for
    // instead.
    Raise(GameEvents::OpenMenuRequest{
        .id = m_tabBuildingContentControllers.count(element) ? element : Menu::MenuElement::Buildings,
        .switchingMenu = false});
}

// Puts the tab back to its unselected look and hides the panel. When the player switches tabs,
// OnTabOpened shows the panel again for the next page. An element without a page changes nothing.
void MenuTabsBuildingController::OnTabClosed(Menu::MenuElement element) {
    auto it = m_tabBuildingContentControllers.find(element);
    if (it == m_tabBuildingContentControllers.end()) return;
    it->second->EnableTab(false);
    m_activeMenuElement.reset();
    if (m_root) m_root->SetActive(false);
}

MenuTabsBuildingController* MenuTabsBuildingController::Build(Engine::Transform* hud) {
    auto* holder = Engine::GameObject::Create("MenuTabsBuildingController", hud);
    // The controller sits on an object of its own beside the panel, so hiding the panel does not
    // switch the controller off. The object stays inactive until the fields below are filled.
    holder->SetActive(false);
    auto* self = holder->AddComponent<MenuTabsBuildingController>();
    // This is also the order of the tab buttons from left to right.
    self->m_orderBuildings = {Menu::MenuElement::Buildings, Menu::MenuElement::Decorations, Menu::MenuElement::Services,
                              Menu::MenuElement::Shops};

    // The panel along the bottom of the screen: tab bar on top, the list below.
    auto* root = CreateUIObject("BuildMenu", hud);
    auto* rr = root->GetComponent<RectTransform>();
    rr->anchorMin = {0, 0};
    rr->anchorMax = {1, 0};
    rr->pivot = {0.5f, 0};
    // The panel is stretched across the width, so -40 leaves 20 free on each side: a parent 1920
    // wide gives a panel of 1880.
    rr->sizeDelta = {-40, 420};
    rr->anchoredPosition = {0, 20};
    auto* panel = root->AddComponent<PP::ProceduralPolygon>();
    panel->raycastTarget = true;  // taps on the menu stay off the park
    panel->SetCorners(PP::RoundedCorners(28));
    panel->SetBodySettings(PP::BodySettings::Colored({0.97f, 0.93f, 0.82f, 0.97f}));
    panel->SetStrokeSettings(PP::StrokeSettings::Colored({0.55f, 0.36f, 0.18f, 1}, 5, PP::OutlinePosition::Inside));
    self->m_root = root;

    auto* tabs = CreateUIObject("Tabs", root->transform());
    auto* tr = tabs->GetComponent<RectTransform>();
    tr->anchorMin = {0, 1};
    tr->anchorMax = {0, 1};
    tr->pivot = {0, 0};
    // The bar hangs on the panel's top edge by its lower left corner: it starts 10 below the edge
    // and, being 90 high, rises 80 above it.
    tr->anchoredPosition = {20, -10};
    tr->sizeDelta = {1000, 90};
    self->m_tabsContainer = tabs->transform();

    // The pages placed here draw nothing themselves: their buttons move to the tab bar and their
    // cards go into the list.
    auto* pages = CreateUIObject("TabPages", root->transform());
    pages->GetComponent<RectTransform>()->Stretch();
    self->m_tabContentControllerContainer = pages->transform();

    auto* list = CreateUIObject("List", root->transform());
    auto* lr = list->GetComponent<RectTransform>();
    lr->anchorMin = {0, 0};
    lr->anchorMax = {1, 1};
    lr->SetOffsetMin({20, 20});
    // Of the panel's height of 420, 20 at the bottom and 110 at the top are kept free, which
    // leaves 290 for the cards.
    lr->SetOffsetMax({-20, -110});
    auto* scroll = list->AddComponent<ScrollRect>();
    // Cards scrolled past the list's ends are not drawn over the menu's frame and tabs.
    list->AddComponent<RectMask2D>();
    auto* content = CreateUIObject("Content", list->transform());
    // CreatBuildButtons reads this content to find the parent for new cards.
    scroll->content = content->GetComponent<RectTransform>();
    auto* layouter = list->AddComponent<VModules::BetterScrollRect::HorizontalScrollRectLayouter>();
    layouter->m_spacing = {16, 0};
    self->m_layouter = layouter;

    auto close = Popups::BuildButton("Close", root->transform(), Tr(TextKeys::MENU_CLOSE), true);
    auto* cr = close.button->GetComponent<RectTransform>();
    cr->anchorMin = cr->anchorMax = {1, 1};
    cr->pivot = {1, 0};
    // The same -10 as for the tab bar puts the close button's lower edge level with the tabs, at
    // the opposite end of the panel.
    cr->anchoredPosition = {-20, -10};
    cr->sizeDelta = {200, 84};
    close.label->fontSize = 32;
    // The settings' language button renames it as it renames the side menus' close.
    Popups::Localize(close.label, TextKeys::MENU_CLOSE);
    self->m_closeButton = close.button;
    // The panel stays hidden until OnTabOpened shows it. The returned controller still needs
    // Construct and Initialize before it has any tabs.
    root->SetActive(false);
    holder->SetActive(true);
    return self;
}

}  // namespace Bustlefield::Menu::Tabs
