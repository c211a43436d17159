/*
 * Builds the collection screen with its tab switch, and the detail popups for one mascot and one
 * building, then fills them from the park and player services. Each static Build makes an inactive
 * widget tree and stores pointers to its parts, InjectFrom resolves the services, OnShow connects
 * taps and fills the widgets, and OnHide drops the taps. On the screen, a tap goes through the tab
 * controller's callback lists to UpdateVisuals or OnTrophiesSelectes, which throw away the old
 * cards before showing new content. The popups talk to the rest of the game through EventManager:
 * a mascot placed from its detail raises PreviewMascot, and the screen hides itself when it hears
 * that.
 */
#include "Game/screens/collection/CollectionPopup.h"

#include <algorithm>

#include "Engine/Core/Time.h"
#include "Engine/Render/Animation.h"
#include "Engine/UI/UI.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/config/Buildings.h"
#include "Game/config/Config.h"
#include "Game/config/FeatureRows.h"
#include "Game/config/ProgressionRows.h"
#include "Game/config/Settings.h"
#include "Game/config/lookups/AssetLists.h"
#include "Game/config/lookups/LookupLists.h"
#include "Game/events/buildings/MascotPlacementEvents.h"
#include "Game/events/buildings/TrophyPlacementEvents.h"
#include "Game/events/screens/ScreenReportEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/IMascotsManager.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/faces/ITrophiesManager.h"
#include "Game/core/faces/TutorialStepState.h"
#include "Game/core/formatting/StringExtension.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/parks/ParkInfo.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/screens/collection/CollectionCards.h"
#include "Game/screens/trophies/TrophyCards.h"
#include "Game/ui/PopupSounds.h"
#include "Game/visitors/accessories/AccessoryVisuals.h"
#include "Game/ui/menus/MenuOpeners.h"
#include "Game/types/shop/ShopCategory.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::Collection {

using namespace Engine::UI;
using Gacha::Rarity;
using VEventManager::EventManager;
using VModules::Buttons::VButtonUI;

namespace {
constexpr const char* kTag = "Collection";
constexpr Engine::Vector2 kListArea{800, 820};
// Three cells side by side take 3 * 256 = 768 of the area's 800 width. One header and three rows
// take 64 + 3 * 246 = 802 of its 820 height, so a change to any of these sizes can change how much
// fits on a page.
constexpr Engine::Vector2 kCell{256, 246};
constexpr float kHeaderHeight = 64;

using VModules::Localization::Tr;
using VModules::Localization::TrData;

// Returns the pointer it was given, so a call can wrap AddText in the same expression that stores
// or fills the text.
Text* Dark(Text* text) {
    text->color = Engine::Color(0.25f, 0.15f, 0.05f, 1);
    return text;
}


// Runs the callbacks in the order they were added and skips empty ones, since calling an empty
// std::function throws. The list is walked by iterator, so a callback must not add to or remove
// from the list it is running in.
void Run(const std::vector<std::function<void()>>& actions) {
    for (const auto& action : actions)
        if (action) action();
}

// Answers false while the player data is not loaded or holds no list of completed steps, so false
// means "not known to be completed" and callers need a second test to tell the cases apart.
bool StepCompleted(Progress::IPlayerService* player, Tutorial::TutorialStep step) {
    if (!player || !player->IsPlayerDataLoaded()) return false;
    const auto& done = player->Progress().completedTutorials;
    return done && std::find(done->begin(), done->end(), step) != done->end();
}
}  // namespace

// ---- three-tab switch --------------------------------------------------------------------------
void CollectionThreeTabController::Select(Tab tab) {
    // A tap on the tab already shown stops here, so the list is not torn down and built again.
    if (tab == m_selected) return;
    // The check comes before m_selected changes: a refused tap runs the message callbacks and
    // leaves the old tab both selected and marked.
    if (!ChangeTabAvailable()) {
        Run(showNotAbleToOpenMessage);
        return;
    }
    // Stored and shown before the callbacks run, so a callback that asks Selected() already gets
    // the new tab.
    m_selected = tab;
    ShowSelection();
    switch (tab) {
        case Tab::Mascots: Run(onMascotsToggleClicked); break;
        case Tab::Buildings: Run(onBuildingsToggleClicked); break;
        case Tab::Trophies: Run(onTrophiesToggleClicked); break;
    }
}

void CollectionThreeTabController::SetSelected(Tab tab) {
    m_selected = tab;
    ShowSelection();
}

// Brings the marks of all three buttons in line with m_selected. Every change of m_selected has to
// be followed by this call, as Select and SetSelected do.
void CollectionThreeTabController::ShowSelection() {
    // The toggle that is on reads darker.
    auto look = [](VButtonUI* button, bool on) {
        if (!button) return;
        // The argument true includes inactive children. Without it, a mark that was switched off
        // would not be found again and could not be switched back on. The name "On" must match the
        // one given to the bar in CollectionPopup::Build.
        for (auto* image : button->gameObject()->GetComponentsInChildren<Image>(true))
            if (image->gameObject()->name() == "On") image->gameObject()->SetActive(on);
    };
    look(m_btnMascots, m_selected == Tab::Mascots);
    look(m_btnBuildings, m_selected == Tab::Buildings);
    look(m_btnTrophies, m_selected == Tab::Trophies);
}

// Runs when the switch becomes active. The Empty check keeps a second enable from adding the
// listeners twice, which would run Select twice for one tap; OnDisable empties the list so that
// the next enable connects again.
void CollectionThreeTabController::OnEnable() {
    if (!m_taps.Empty()) return;
    m_taps.Listen(m_btnMascots, [this] { Select(Tab::Mascots); });
    m_taps.Listen(m_btnBuildings, [this] { Select(Tab::Buildings); });
    m_taps.Listen(m_btnTrophies, [this] { Select(Tab::Trophies); });
}

void CollectionThreeTabController::OnDisable() { m_taps.Clear(); }

// ---- collection screen -------------------------------------------------------------------------
const std::vector<Rarity>& CollectionPopup::RarityOrder() {
    // This order is the order of the sections on screen. UpdateVisuals walks only this list, so a
    // row whose rarity is not in it gets neither header nor card.
    static const std::vector<Rarity> order{Rarity::Common, Rarity::Rare, Rarity::Epic, Rarity::Events};
    return order;
}

// Makes the whole screen in code and returns it without services or content. InjectFrom has to
// follow, because it also hands the services to the trophies tab made here, and OnShow does the
// filling.
CollectionPopup* CollectionPopup::Build(Engine::Transform* parent) {
    auto* root = CreateUIObject("CollectionPopup", parent);
    // The root is inactive while its parts are made, so the tab controller is not enabled before
    // its three buttons are assigned. Its OnEnable passes those pointers to the tap list.
    root->SetActive(false);
    root->GetComponent<RectTransform>()->Stretch();
    auto* popup = root->AddComponent<CollectionPopup>();
    auto* panelImage = Popups::AddImage("Panel", root->transform(), {900, 1300}, {}, Engine::Color(0.97f, 0.93f, 0.82f, 1));
    // The panel takes the taps that miss its buttons, so they do not reach what lies behind it.
    panelImage->raycastTarget = true;
    auto* panel = panelImage->transform();
    // The strip behind the tabs slides to the side of the list on screen.
    auto* strip = Popups::AddImage("TabBackground", panel, {880, 110}, {0, 480}, Engine::Color(0.9f, 0.8f, 0.6f, 1));
    popup->m_backgroundTransform = strip->GetComponent<RectTransform>();
    // Pivot x is the value MoveBackground changes: 1 stands for the mascots and 0 for the
    // buildings. The position stays fixed, so changing the pivot is what moves the strip sideways.
    popup->m_backgroundTransform->pivot = {1, 1};
    auto* title = Dark(Popups::AddText("Title", panel, {600, 80}, {-80, 590}, 48));
    title->SetText(Tr(TextKeys::COLLECTION_TITLE));
    Popups::Localize(title, "COLLECTION_TITLE");
    {
        Engine::UI::Text* closeLabel = nullptr;
        popup->m_closeButton = Popups::AddButton("CloseButton", panel, Tr(TextKeys::MENU_CLOSE), {200, 80}, {330, 590}, &closeLabel, true);
        Popups::Localize(closeLabel, TextKeys::MENU_CLOSE);  // follows the settings' language button
    }

    auto* tabs = CreateUIObject("Tabs", panel);
    Popups::Place(tabs, {880, 100}, {0, 480});
    auto* controller = tabs->AddComponent<CollectionThreeTabController>();
    // Makes one tab: a button with a localized label and a thin bar named "On", hidden until
    // ShowSelection turns it on.
    auto tab = [tabs](const char* name, const char* key, float x) {
        Text* label = nullptr;
        auto* button = Popups::AddButton(name, tabs->transform(), TrData(key), {270, 90}, {x, 0}, &label);
        Popups::Localize(label, key);
        auto* on = Popups::AddImage("On", button->transform(), {270, 10}, {0, -40}, Engine::Color(0.45f, 0.25f, 0.1f, 1));
        on->gameObject()->SetActive(false);
        return button;
    };
    controller->m_btnMascots = tab("MascotsTab", "MASCOTS_TITLE_COLLECTION_POPUP", -290);
    controller->m_btnBuildings = tab("BuildingsTab", "ATTRACTIONS_TITLE_COLLECTION_POPUP", 0);
    controller->m_btnTrophies = tab("TrophiesTab", "TROPHIES_TITLE_COLLECTION_POPUP", 290);
    // The callbacks hold a plain pointer to the popup. The controller sits below the popup's own
    // root object, so it belongs to the same tree as the popup it calls.
    controller->onMascotsToggleClicked.push_back([popup] { popup->OnMascotsSelected(); });
    controller->onBuildingsToggleClicked.push_back([popup] { popup->OnBuildingsSelected(); });
    controller->onTrophiesToggleClicked.push_back([popup] { popup->OnTrophiesSelectes(); });
    popup->m_tabController = controller;

    popup->m_list = CreateUIObject("List", panel);
    Popups::Place(popup->m_list, kListArea, {0, -20});
    popup->m_flow = Popups::PagedFlow(kListArea, 3, kCell, kHeaderHeight);
    popup->m_previousPage = Popups::AddButton("PreviousPage", panel, "<", {120, 80}, {-90, -480});
    popup->m_nextPage = Popups::AddButton("NextPage", panel, ">", {120, 80}, {90, -480});
    // The trophies take the place of the list and are 100 taller. With both centred on their
    // positions, the top edges meet: -20 + 820 / 2 = 390 and -70 + 920 / 2 = 390. The extra height
    // reaches down over the page buttons, which OnTrophiesSelectes hides.
    popup->m_trophiesTab = ParkTrophies::ParkTrophiesTab::Build(panel, {kListArea.x, kListArea.y + 100});
    popup->m_trophiesTab->GetComponent<RectTransform>()->anchoredPosition = {0, -70};

    Text* label = nullptr;
    // Both "get more" buttons sit on the same spot, so at most one may be active; UpdateVisuals
    // picks it and the trophies tab hides both.
    popup->m_getMoreMascotsButton = Popups::AddButton("GetMoreMascotsButton", panel, Tr(TextKeys::MASCOT_GET_MORE), {380, 90}, {0, -580}, &label);
    Popups::Localize(label, "MASCOT_GET_MORE");
    popup->m_getMoreBuildingsButton =
        Popups::AddButton("GetMoreBuildingsButton", panel, Tr(TextKeys::BUILDINGS_GET_MORE), {380, 90}, {0, -580}, &label);
    Popups::Localize(label, "BUILDINGS_GET_MORE");
    // More mascots and attractions come from their boxes in the shop, opened over the screen.
    auto shop = [](VModules::Buttons::VButtonUI* button, Shops::ShopCategory category, const char* reason) {
        auto* opener = button->gameObject()->AddComponent<Menu::VButtonShopOpener>();
        opener->m_category = category;
        opener->m_reason = reason;
    };
    shop(popup->m_getMoreMascotsButton, Shops::ShopCategory::MascotGacha, "collection_get_mascots");
    shop(popup->m_getMoreBuildingsButton, Shops::ShopCategory::BuildingGacha, "collection_get_buildings");
    return popup;
}

// Each service may be absent, which is why the methods below test these pointers before use and
// show less when one is null. Build must have run first, or there is no trophies tab to construct.
void CollectionPopup::InjectFrom(Engine::DI::Container& c) {
    m_mascotsManager = c.TryResolve<Mascot::IMascotsManager>();
    m_buildingsManager = c.TryResolve<ParkBuildings::IBuildingsManager>();
    m_playerService = c.TryResolve<Progress::IPlayerService>();
    m_parks = c.TryResolve<ParksSystem::IParksManager>();
    m_trophies = c.TryResolve<ParkTrophies::ITrophiesManager>();
    m_config = c.TryResolve<::Config>();
    m_mascotItems = c.TryResolve<MascotCollectionItem::Factory>();
    m_buildingItems = c.TryResolve<BuildingCollectionItem::Factory>();
    if (m_trophiesTab) m_trophiesTab->Construct(m_trophies, m_playerService, c.TryResolve<ParkTrophies::TrophyCollectionItem::Factory>());
}

void CollectionPopup::OnShow() {
    // Subscriptions and taps are added only when their lists are empty, so showing the screen
    // twice without a hide between does not make each event or tap run twice. OnHide empties both.
    if (m_subscriptions.Empty()) {
        m_subscriptions.Listen<GameEvents::PreviewMascot>(this, &CollectionPopup::OnPreviewMascot);
        m_subscriptions.Listen<GameEvents::PreviewTrophyEvent>(this, &CollectionPopup::OnPreviewTrophy);
    }
    if (m_taps.Empty()) {
        m_taps.Listen(m_getMoreMascotsButton, [this] { OnTapGetMoreMascotsButton(); });
        m_taps.Listen(m_getMoreBuildingsButton, [this] { OnTapGetMoreBuildingsButton(); });
        m_taps.Listen(m_closeButton, [this] { HidePopup(); });
        m_taps.Listen(m_previousPage, [this] { m_flow.ShowPage(m_flow.Page() - 1); });
        m_taps.Listen(m_nextPage, [this] { m_flow.ShowPage(m_flow.Page() + 1); });
    }
    // The switch waits while the attraction-chest step teaches the first list.
    const bool tabs = StepCompleted(m_playerService, Tutorial::TutorialStep::AttractionChest) ||
                      !Tutorial::TutorialStepState::IsStepActive(Tutorial::TutorialStep::AttractionChest);
    if (m_tabController) {
        m_tabController->gameObject()->SetActive(tabs);
        // Only marks the tab. Select would also run its callback and so build the list, and
        // UpdateVisuals below does that once, with the same flag deciding between mascots and
        // buildings.
        m_tabController->SetSelected(tabs ? CollectionThreeTabController::Tab::Mascots : CollectionThreeTabController::Tab::Buildings);
    }
    // No animation on opening: the strip is put straight to its place, whatever pivot the last
    // visit left.
    UpdateVisuals(tabs, false);
}

// Undoes what OnShow connected and stops a slide still under way. The trophies tab does not change
// m_showingMascot, so going from mascots to trophies and then closing reports mascot = true.
void CollectionPopup::OnHide() {
    m_subscriptions.Clear();
    m_taps.Clear();
    m_pivotRoutine.Stop();
    EventManager::Instance().Raise(GameEvents::CollectionScreenClosed{.mascot = m_showingMascot});
}

// The tween reads members of this popup after each frame, so it is stopped before the base class
// tears down.
void CollectionPopup::OnDestroy() {
    m_pivotRoutine.Stop();
    BasePopup::OnDestroy();
}

// Without a parks manager or a current park the answer is true, so the trophies tab is treated as
// in the main park.
bool CollectionPopup::CurrentParkIsMain() const {
    const auto* park = m_parks ? m_parks->CurrentPark() : nullptr;
    return !park || park->parkType == ParksSystem::ParkType::Main;
}

float CollectionPopup::BackgroundPivotX() const { return m_backgroundTransform ? m_backgroundTransform->pivot.x : 0; }

// Moves the strip at once or over kPivotSeconds. A running tween is stopped first, since two of
// them would write the pivot in turn. The new one starts from the present value: tapping back to
// mascots with the pivot at 0.4 slides from 0.4 to 1, not from 0.
void CollectionPopup::MoveBackground(float pivotX, bool animate) {
    if (!m_backgroundTransform) return;
    m_pivotRoutine.Stop();
    if (!animate) {
        m_backgroundTransform->pivot = {pivotX, 1};
        return;
    }
    m_pivotRoutine = StartCoroutine(PivotTween(m_backgroundTransform->pivot.x, pivotX));
}

// Linear slide over unscaled time, so it does not depend on the game's time scale. From 1 to 0
// with 0.11 of 0.33 seconds gone, t is about 0.33 and the pivot about 0.67.
Engine::Routine CollectionPopup::PivotTween(float from, float to) {
    float elapsed = 0;
    while (elapsed < kPivotSeconds) {
        co_await Engine::Wait::NextFrame();
        elapsed += Engine::Time::unscaledDeltaTime();
        // Capping t at 1 makes the last step land exactly on the target, even when a long frame
        // runs past the end.
        const float t = std::min(1.f, elapsed / kPivotSeconds);
        // Tested on every frame because the strip pointer is read again after each wait.
        if (m_backgroundTransform) m_backgroundTransform->pivot = {from + (to - from) * t, 1};
    }
}

// Destroys the headers and cards, last added first, and empties both lists along with the flow.
// All three refer to the same objects, so clearing only some of them would leave pointers to
// destroyed ones.
void CollectionPopup::ClearElements() {
    for (auto it = m_elements.rbegin(); it != m_elements.rend(); ++it) Engine::GameObject::Destroy(*it);
    m_elements.clear();
    m_flowItems.clear();
    m_flow.Layout({});
}

// The one place where both lists grow, which keeps them equal in length and order. The flow needs
// to know which items are headers because these have their own height.
void CollectionPopup::Append(Engine::GameObject* object, bool header) {
    m_elements.push_back(object);
    m_flowItems.push_back({object, header});
}

void CollectionPopup::AddHeader(Rarity rarity) {
    auto* header = CollectionHeaderView::Build(m_list->transform(), kListArea.x);
    header->SetRarity(rarity);
    if (!m_headerSettings) m_headerSettings = LoadLookupList<CollectionHeaderSettings>(CollectionHeaderSettings::DefaultPath);
    header->SetSettings(m_headerSettings->GetSettings(rarity));
    Append(header->gameObject(), true);
}

// Adds one rarity's section of the mascot list. The rows are gathered before the header is made,
// so a rarity without mascots in this park leaves no lone header.
void CollectionPopup::AddMascotCategory(Rarity rarity) {
    if (!m_mascotsManager) return;
    std::vector<const MascotRow*> mascots;
    for (const auto* row : m_mascotsManager->GetMascotsCurrentPark())
        if (row && row->rarity == rarity) mascots.push_back(row);
    if (mascots.empty()) return;
    AddHeader(rarity);
    const auto conditions = m_mascotsManager->GetMascotsUnlockConditionCurrentPark();
    for (const auto* row : mascots) {
        // Stays empty when no condition names this mascot, and the card is then created without
        // one. With several conditions for the same id, the first one counts.
        std::optional<Mascot::MascotUnlockCondition> condition;
        for (const auto& c : conditions)
            if (c.MascotId == row->id) {
                condition = c;
                break;
            }
        // This is the total number of shards; GetMascotProgressionInLevel turns it into the
        // progress within a level. Without loaded player data the card shows the progress of 0
        // shards.
        const int32_t shards = m_playerService && m_playerService->IsPlayerDataLoaded()
                                   ? m_playerService->Progress().GetTotalMascotShards(row->id)
                                   : 0;
        auto* card = m_mascotItems ? m_mascotItems->Create(row, m_mascotsManager->GetMascotProgressionInLevel(row->id, shards), true,
                                                           m_list->transform(), condition)
                                   : nullptr;
        if (card) Append(card->gameObject(), false);
    }
}

// Adds one rarity's section of the building list. Buildings of every category count for the
// header, but only attractions get a card: a rarity with two decorations and no attraction shows
// its header with nothing below it.
void CollectionPopup::AddBuildingCategory(Rarity rarity) {
    const auto* buildings = m_buildingsManager ? m_buildingsManager->BuildingsCurrentPark() : nullptr;
    if (!buildings) return;
    std::vector<const BuildingRow*> kept;
    // The kept pointers refer to rows held by the building infos, so they are used within this
    // call and not stored.
    for (const auto& info : *buildings)
        if (info && info->RawBuildingConfig().rarity == rarity) kept.push_back(&info->RawBuildingConfig());
    if (kept.empty()) return;
    // The header stands for the rarity even when only decorations hold it.
    AddHeader(rarity);
    const auto parkId = m_parks ? m_parks->CurrentParkId() : std::nullopt;
    for (const auto* row : kept) {
        if (row->category != ParkBuildings::BuildingCategory::Attraction) continue;
        // Attraction cards open their detail: a player reads what each ride is here.
        auto* card = m_buildingItems ? m_buildingItems->Create(row,
                                                               m_buildingsManager->GetShardsProgressionInLevel(
                                                                   row->id, m_buildingsManager->GetShards(row->id), parkId),
                                                               true, m_list->transform())
                                     : nullptr;
        if (card) Append(card->gameObject(), false);
    }
}

// Has to run after the last Append, since the page count comes from the finished list. With a
// single page both page buttons are hidden.
void CollectionPopup::LayoutList() {
    m_flow.Layout(m_flowItems);
    const bool pages = m_flow.PageCount() > 1;
    if (m_previousPage) m_previousPage->gameObject()->SetActive(pages);
    if (m_nextPage) m_nextPage->gameObject()->SetActive(pages);
}

// Rebuilds the screen for mascots (true) or buildings (false), and is also the way back from the
// trophies tab. The old elements go first, then the sections are added in RarityOrder, and the
// layout comes last.
void CollectionPopup::UpdateVisuals(bool mascots, bool animate) {
    if (m_trophiesTab) m_trophiesTab->gameObject()->SetActive(false);
    if (m_list) m_list->SetActive(true);
    MoveBackground(mascots ? 1.f : 0.f, animate);
    ClearElements();
    for (Rarity rarity : RarityOrder()) {
        if (mascots) AddMascotCategory(rarity);
        else AddBuildingCategory(rarity);
    }
    LayoutList();
    if (m_getMoreMascotsButton) m_getMoreMascotsButton->gameObject()->SetActive(mascots);
    if (m_getMoreBuildingsButton) m_getMoreBuildingsButton->gameObject()->SetActive(!mascots);
    // The flag is set and the event raised after the list is laid out, so a listener that asks the
    // popup finds the new list and the matching ShowingMascot.
    m_showingMascot = mascots;
    EventManager::Instance().Raise(GameEvents::CollectionScreenChanged{.collectionMascot = mascots});
}

// The list object stays active but empty. m_showingMascot and the strip's target are left alone,
// so the screen still knows which of the two lists was chosen last.
void CollectionPopup::OnTrophiesSelectes() {
    ClearElements();
    if (m_previousPage) m_previousPage->gameObject()->SetActive(false);
    if (m_nextPage) m_nextPage->gameObject()->SetActive(false);
    if (m_getMoreMascotsButton) m_getMoreMascotsButton->gameObject()->SetActive(false);
    if (m_getMoreBuildingsButton) m_getMoreBuildingsButton->gameObject()->SetActive(false);
    // Without loaded settings the pointer is null and the trophies are shown without categories.
    const auto* settings = m_config && m_config->HasData() ? m_config->SettingsConfig() : nullptr;
    if (!m_trophiesTab) return;
    m_trophiesTab->gameObject()->SetActive(true);
    m_trophiesTab->Show(true, settings && settings->trophiesShowCategories, !CurrentParkIsMain());
}

void CollectionPopup::OnTapGetMoreMascotsButton() { EventManager::Instance().Raise(GameEvents::GetMoreMascotsTapped()); }
void CollectionPopup::OnTapGetMoreBuildingsButton() { EventManager::Instance().Raise(GameEvents::GetMoreBuildingsTapped()); }

void CollectionPopup::OnPreviewMascot(const GameEvents::PreviewMascot&) { HidePopup(); }
void CollectionPopup::OnPreviewTrophy(const GameEvents::PreviewTrophyEvent&) { HidePopup(); }

// ---- mascot detail -----------------------------------------------------------------------------
CollectionItemPopup* CollectionItemPopup::Build(Engine::Transform* parent) {
    auto* root = CreateUIObject("CollectionItemPopup", parent);
    root->SetActive(false);
    root->GetComponent<RectTransform>()->Stretch();
    auto* popup = root->AddComponent<CollectionItemPopup>();
    auto* panelImage = Popups::AddImage("Panel", root->transform(), {820, 1100}, {}, Engine::Color(0.97f, 0.93f, 0.82f, 1));
    panelImage->raycastTarget = true;
    auto* panel = panelImage->transform();
    {
        Engine::UI::Text* closeLabel = nullptr;
        popup->m_closeButton = Popups::AddButton("CloseButton", panel, Tr(TextKeys::MENU_CLOSE), {200, 80}, {290, 490}, &closeLabel, true);
        Popups::Localize(closeLabel, TextKeys::MENU_CLOSE);  // follows the settings' language button
    }
    popup->m_title = Dark(Popups::AddText("Title", panel, {560, 80}, {-60, 490}, 46));
    popup->m_background = Popups::AddImage("RarityBackground", panel, {420, 340}, {0, 250}, Engine::Color::White());
    popup->m_keyArt = Popups::AddImage("KeyArt", panel, {280, 280}, {0, 250}, Engine::Color::White());
    popup->m_rarityPlate = Dark(Popups::AddText("RarityPlate", panel, {300, 50}, {0, 55}, 30));
    popup->m_levelText = Dark(Popups::AddText("Level", panel, {120, 70}, {-280, 380}, 44));
    popup->m_shardsText = Dark(Popups::AddText("Shards", panel, {300, 44}, {0, 5}, 28));
    popup->m_description = Dark(Popups::AddText("Description", panel, {700, 200}, {0, -130}, 30));
    popup->m_visitorContainer = CreateUIObject("Looks", panel);
    Popups::Place(popup->m_visitorContainer, {700, 100}, {0, -290});
    // One picture per hat and per hand item; the widgets show the mascot's own and hide the rest.
    auto looks = [&](const char* name, const char* folder, const auto& names, float x, auto* widget) {
        auto* holder = CreateUIObject(name, popup->m_visitorContainer->transform());
        Popups::Place(holder, {100, 100}, {x, 0});
        // Starts at 1 because index 0 is "None", which has no picture.
        for (size_t i = 1; i < std::size(names); ++i) {
            auto* picture = Popups::AddImage(names[i], holder->transform(), {96, 96}, {}, Engine::Color::White());
            picture->sprite = std::string(folder) + names[i];
            picture->preserveAspect = true;
            picture->raycastTarget = false;
            picture->gameObject()->SetActive(false);
            auto& element = widget->m_elements.emplace_back();
            element.type = static_cast<decltype(element.type)>(i);
            element.visual = Engine::Ref<Engine::GameObject>(picture->gameObject());
        }
        return holder;
    };
    // The order of the names in both arrays must follow the values of the hat and hand enums,
    // since the index is cast to the type. A name inserted in the middle would shift every picture
    // after it.
    static constexpr const char* kHats[] = {"None", "Cowboy", "Pirate", "Cosmonaut", "CatEars", "Crown", "Wizard", "WinterHat", "Panda"};
    static constexpr const char* kHands[] = {"None", "Balloon", "Shield", "Lollipop", "Scepter", "Microphone", "Lantern", "Fork"};
    popup->m_hatVisuals = popup->m_visitorContainer->AddComponent<Visitors::HatVisualsUI>();
    popup->m_handVisuals = popup->m_visitorContainer->AddComponent<Visitors::HandVisualsUI>();
    looks("Hat", "Visitors/Hats/", kHats, -60, popup->m_hatVisuals);
    looks("Hand", "Visitors/Hands/", kHands, 60, popup->m_handVisuals);
    // The place button, the "placed" note and the locked message all sit at {0, -400}; OnShow
    // chooses between them.
    popup->m_placeButton = Popups::AddButton("PlaceButton", panel, Tr(TextKeys::MASCOT_PLACE), {300, 100}, {0, -400});
    popup->m_placedVisuals = CreateUIObject("Placed", panel);
    Popups::Place(popup->m_placedVisuals, {500, 80}, {0, -400});
    Dark(Popups::AddText("Text", popup->m_placedVisuals->transform(), {500, 80}, {}, 34))->SetText(Tr(TextKeys::MASCOT_PLACED));
    popup->m_lockedMessage = CreateUIObject("Locked", panel);
    Popups::Place(popup->m_lockedMessage, {700, 80}, {0, -400});
    Dark(Popups::AddText("Text", popup->m_lockedMessage->transform(), {700, 80}, {}, 30))->SetText(Tr(TextKeys::MASCOT_UNLOCK_MESSAGE));
    return popup;
}

void CollectionItemPopup::InjectFrom(Engine::DI::Container& c) {
    m_mascotsManager = c.TryResolve<Mascot::IMascotsManager>();
    m_playerService = c.TryResolve<Progress::IPlayerService>();
}

// Reads the button's own active flag, so the answer is what OnShow set, even if a parent object is
// inactive.
bool CollectionItemPopup::PlaceShown() const { return m_placeButton && m_placeButton->gameObject()->activeSelf(); }

// Fills the detail from the mascot id in the request's metadata. Everything is read again on each
// show, so a popup that is shown again follows its new subject.
void CollectionItemPopup::OnShow() {
    if (m_taps.Empty()) {
        m_taps.Listen(m_placeButton, [this] { OnPlaceButton(); });
        m_taps.Listen(m_closeButton, [this] { HidePopup(); });
    }
    // Set back on every show, or closing the popup after an earlier placement would report "place"
    // again.
    m_popupResult = "close";
    const auto* id = MetadataValue<std::string>(Popups::MetadataKeys::kMascotId);
    // A request without an id clears the old one, so OnHide and OnPlaceButton do not act on the
    // previous mascot.
    m_mascotId = id ? *id : std::string();
    const MascotRow* row = m_mascotsManager ? m_mascotsManager->GetMascot(m_mascotId) : nullptr;
    if (!row) {
        BFTLogger::LogError("[CollectionItemPopup] \"" + m_mascotId + "\" is no configured mascot: nothing to show", kTag);
        if (m_placeButton) m_placeButton->gameObject()->SetActive(false);
        if (m_placedVisuals) m_placedVisuals->SetActive(false);
        if (m_visitorContainer) m_visitorContainer->SetActive(false);
        return;
    }
    const bool loaded = m_playerService && m_playerService->IsPlayerDataLoaded();
    // Level and shards are 0 until the player data is loaded, so the mascot then appears locked
    // and the place button is hidden.
    const int32_t level = loaded ? m_playerService->Progress().GetMascotLevel(row->id) : 0;
    const int32_t shards = loaded ? m_playerService->Progress().GetTotalMascotShards(row->id) : 0;
    if (m_keyArt && !row->keyart.empty()) m_keyArt->sprite = row->keyart;
    // The conditional yields a temporary, not a reference into the progress data; binding it to a
    // const reference keeps it alive to the end of the method.
    const auto& park = loaded ? m_playerService->Progress().currentParkData : nullptr;
    m_isMascotPlaced = park && park->IsMascotPlaced(*row);
    if (m_title) m_title->SetText(TrData(row->name));
    // Caps the level at the number of level-up entries: with 4 entries, level 5 asks for
    // description 4, while level 0 still asks for 0.
    const int32_t descriptionLevel = std::min<int32_t>(level, static_cast<int32_t>(row->shardsLevelUp.size()));
    if (m_description) m_description->SetText(m_mascotsManager->GetMascotDescription(row->id, descriptionLevel));
    const auto progress = m_mascotsManager->GetMascotProgressionInLevel(row->id, shards);
    // Both numbers count within the present level, not in total. At the top level there is no next
    // step to count towards, so a fixed text takes their place.
    if (m_shardsText)
        m_shardsText->SetText(progress.isMaxLevel ? Tr(TextKeys::EVOLUTION_BAR_MAX)
                                                  : StringExtension::FormatPlaceholders(Tr(TextKeys::COLLECTION_SHARDS_INFO),
                                                                                        {std::to_string(progress.currentShardsInLevel),
                                                                                         std::to_string(progress.shardsNextLevel)}));
    // Level 2 and not placed shows the button, level 2 and placed shows the note, and level 0 and
    // not placed shows the locked message.
    if (m_placeButton) m_placeButton->gameObject()->SetActive(level >= 1 && !m_isMascotPlaced);
    if (m_placedVisuals) m_placedVisuals->SetActive(m_isMascotPlaced);
    if (m_lockedMessage) m_lockedMessage->SetActive(level == 0);
    if (m_background) m_background->color = RarityColor(row->rarity);
    if (m_rarityPlate) m_rarityPlate->SetText(TrData(RarityKey(row->rarity)));
    if (m_levelText) m_levelText->SetText(std::to_string(level));
    // The value 0 means no item, matching "None" in Build. One item is enough to show the area:
    // hat 0 with hand 3 keeps it open for the lollipop alone.
    const bool looks = static_cast<int32_t>(row->hand) != 0 || static_cast<int32_t>(row->hat) != 0;
    if (m_visitorContainer) m_visitorContainer->SetActive(looks);
    if (m_hatVisuals) m_hatVisuals->SetHat(row->hat);
    if (m_handVisuals) m_handVisuals->SetHandObject(row->hand);
}

// Reports how the popup ended. The placed flag was read in OnShow, so after a tap on Place it
// still tells the state from before the placement began.
void CollectionItemPopup::OnHide() {
    m_taps.Clear();
    EventManager::Instance().Raise(GameEvents::CollectionItemPopupStatusEvent{
        .mascotId = m_mascotId, .placed = m_isMascotPlaced, .result = m_popupResult});
}

// Looks the row up again by id, then tests that the park has a template for its decoration before
// asking for the placement.
void CollectionItemPopup::OnPlaceButton() {
    const MascotRow* row = m_mascotsManager ? m_mascotsManager->GetMascot(m_mascotId) : nullptr;
    if (!row) return;
    bool placeable = false;
    // A caller may set canPlace to replace the test. Otherwise the decorations list decides, and a
    // list that cannot be loaded counts as "not placeable".
    if (canPlace) {
        placeable = canPlace(row->decoration);
    } else {
        auto list = LoadLookupList<TemplateList>(kDecorationsList);
        placeable = list && list->GetElement(row->decoration);
    }
    if (!placeable) {
        // No placed object of this mascot in the park's templates: the player is told, the detail stays.
        BFTLogger::LogWarning("[CollectionItemPopup] mascot " + row->id + " has no placement template " + row->decoration, kTag);
        EventManager::Instance().Raise(GameEvents::ShowFloatingMessage{
            .key = "", .identifier = "", .secondsToShow = 0.f, .customString = Tr(TextKeys::MASCOT_PLACE_UNAVAILABLE)});
        return;
    }
    // The collection screen listens to this event while it is shown and hides itself. The result
    // is set before HidePopup because OnHide sends it.
    EventManager::Instance().Raise(GameEvents::PreviewMascot{.mascot = row});
    m_popupResult = "place";
    HidePopup();
}

// ---- building detail ---------------------------------------------------------------------------
CollectionBuildItemPopup* CollectionBuildItemPopup::Build(Engine::Transform* parent) {
    auto* root = CreateUIObject("CollectionBuildItemPopup", parent);
    root->SetActive(false);
    root->GetComponent<RectTransform>()->Stretch();
    auto* popup = root->AddComponent<CollectionBuildItemPopup>();
    auto* panelImage = Popups::AddImage("Panel", root->transform(), {820, 900}, {}, Engine::Color(0.97f, 0.93f, 0.82f, 1));
    panelImage->raycastTarget = true;
    auto* panel = panelImage->transform();
    {
        Engine::UI::Text* closeLabel = nullptr;
        popup->m_closeButton = Popups::AddButton("CloseButton", panel, Tr(TextKeys::MENU_CLOSE), {200, 80}, {290, 390}, &closeLabel, true);
        Popups::Localize(closeLabel, TextKeys::MENU_CLOSE);  // follows the settings' language button
    }
    popup->m_title = Dark(Popups::AddText("Title", panel, {560, 80}, {-60, 390}, 46));
    popup->m_keyArt = Popups::AddImage("KeyArt", panel, {300, 300}, {0, 150}, Engine::Color::White());
    popup->m_description = Dark(Popups::AddText("Description", panel, {700, 240}, {0, -150}, 30));
    popup->m_lock = Popups::AddImage("Lock", panel, {90, 90}, {140, 260}, Engine::Color(0.3f, 0.3f, 0.35f, 1))->gameObject();
    return popup;
}

void CollectionBuildItemPopup::InjectFrom(Engine::DI::Container& c) {
    m_buildingsManager = c.TryResolve<ParkBuildings::IBuildingsManager>();
    m_playerService = c.TryResolve<Progress::IPlayerService>();
}

void CollectionBuildItemPopup::OnShow() {
    // Clearing before listening has the same effect as the Empty check in the other popups: a
    // repeated show leaves a single close listener.
    m_taps.Clear();
    m_taps.Listen(m_closeButton, [this] { HidePopup(); });
    const auto* id = MetadataValue<std::string>(Popups::MetadataKeys::kBuildingId);
    m_buildingId = id ? *id : std::string();
    const auto* config = m_buildingsManager ? m_buildingsManager->BuildingsConfig() : nullptr;
    const auto* found = config ? config->TryGet(m_buildingId) : nullptr;
    // TryGet gives a pointer to the stored row pointer, so there are two levels to test: the id
    // may be missing, and the stored pointer may itself be null.
    const BuildingRow* row = found ? *found : nullptr;
    if (!row) {
        BFTLogger::LogError("[CollectionBuildItemPopup] \"" + m_buildingId + "\" is no configured building: nothing to show", kTag);
        if (m_lock) m_lock->SetActive(false);
        return;
    }
    if (m_keyArt) m_keyArt->sprite = row->icon;
    if (m_title) m_title->SetText(TrData(row->title));
    if (m_description) m_description->SetText(TrData(row->description));
    // Starts as false, so the lock also shows when the player data is not loaded or has no list of
    // unlocked buildings.
    bool unlocked = false;
    if (m_playerService && m_playerService->IsPlayerDataLoaded()) {
        const auto& list = m_playerService->Progress().unlockedBuildings;
        unlocked = list && std::find(list->begin(), list->end(), row->id) != list->end();
    }
    if (m_lock) m_lock->SetActive(!unlocked);
}

// Raises no event, unlike the mascot's detail, as there is no action here whose result could be
// reported.
void CollectionBuildItemPopup::OnHide() {
    m_taps.Clear();
}

}  // namespace Bustlefield::Collection
