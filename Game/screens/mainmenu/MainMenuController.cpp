/*
 * Builds the main menu page and the world-map hint, then keeps both current from events. Construct
 * hooks everything up: most events lead to UpdateNotification, a balance change leads to
 * UpdateWorldMapArrow, and the tabs' callback writes m_lastElement, which OpenBuildMenuElement
 * reads. UseBuildMenu has to come before Construct, because Construct installs that callback on
 * the build menu it finds. Unsubscribe undoes the hooks, both before a new injection and on
 * destruction.
 */
#include "Game/screens/mainmenu/MainMenuController.h"

#include "Engine/UI/TextOutline.h"
#include "Engine/UI/UI.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/buildings/PlacementEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/parks/ParkInfo.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/screens/buildmenu/MenuTabs.h"
#include "Game/screens/mainmenu/NotificationIconController.h"
#include "Game/ui/PopupLayout.h"
#include "Game/ui/PopupParts.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::Menu {

using namespace Engine::UI;

MainMenuController* MainMenuController::Build(Engine::Transform* container, Engine::Transform* hud) {
    auto* root = BuildFrame(container, std::string("Menu") + std::string(ToString(MenuElement::Main)));
    auto* page = root->AddComponent<MainMenuController>();
    Dress(page, MenuElement::Main, "MENU_MAIN_TITLE");

    auto build = Popups::BuildButton("BuildButton", root->transform(), VModules::Localization::Tr(TextKeys::MENU_BUILD), false);
    Popups::Localize(build.label, TextKeys::MENU_BUILD);
    auto* buildRect = build.button->GetComponent<RectTransform>();
    buildRect->anchorMin = buildRect->anchorMax = {0.5f, 1};
    // The anchor is the top centre of the page, so -200 moves the button down from the top edge.
    buildRect->anchoredPosition = {0, -200};
    page->m_buildButton = build.button;
    page->m_notificationIconController = NotificationIconController::Build(build.button->gameObject(), true);

    // The hint under the world-map button (top left of the HUD), pointing up at it.
    auto* arrow = CreateUIObject("WorldMapTutorialArrow", hud);
    // Anchor and pivot are both the parent's top-left corner, so the offset places the arrow's own
    // top-left corner: its box runs from 124 to 184 across and from 134 to 194 down.
    auto* arrowRect = arrow->GetComponent<RectTransform>();
    arrowRect->anchorMin = arrowRect->anchorMax = arrowRect->pivot = {0, 1};
    arrowRect->anchoredPosition = {124, -134};
    arrowRect->sizeDelta = {60, 60};
    auto* mark = arrow->AddComponent<Text>();
    mark->SetText("\xE2\x96\xB2");  // an upward triangle
    mark->fontSize = 48;
    mark->color = Engine::Color(1, 0.85f, 0.1f, 1);
    Engine::UI::SetOutline(mark);  // yellow alone is hard to read on the park's grass
    arrow->SetActive(false);
    page->m_worldMapTutorialArrow = arrow;
    return page;
}

void MainMenuController::UseBuildMenu(Tabs::MenuTabsBuildingController* buildMenu) {
    m_menuTabBuildingController = buildMenu;
    // The badge gets the same build menu as its rules, so the button and its badge work from one
    // source.
    if (m_notificationIconController) m_notificationIconController->m_rules = buildMenu;
}

void MainMenuController::Construct(ParksSystem::IParksManager* parksManager, Progress::IPlayerService* playerService,
                                   Currencies::IPlayerCurrencyManager* playerCurrencyManager) {
    // Lets go of earlier hooks first, so injecting again does not make each event run its handler
    // twice.
    Unsubscribe();
    m_parksManager = parksManager;
    m_playerService = playerService;
    m_playerCurrencyManager = playerCurrencyManager;
    // The hint starts hidden and is first weighed at the next CurrencyChanged, not here.
    if (m_worldMapTutorialArrow) m_worldMapTutorialArrow->SetActive(false);
    m_subscriptions.Listen<GameEvents::BuildingPlaced>(this, &MainMenuController::OnBuildingPlaced);
    m_subscriptions.Listen<GameEvents::CancelPreviewBuilding>(this, &MainMenuController::OnCancelPreviewBuilding);
    m_subscriptions.Listen<GameEvents::OpenMenuRequest>(this, &MainMenuController::OnOpenMenuRequest);
    m_subscriptions.Listen<GameEvents::UpdateMainMenuNotificationEvent>(this, &MainMenuController::OnUpdateMainMenuNotification);
    m_subscriptions.Listen<GameEvents::AllParkBuildingsPlaced>(this, &MainMenuController::OnAllParkBuildingsPlaced);
    m_subscriptions.Listen<GameEvents::ParkExpanded>(this, &MainMenuController::OnParkExpanded);
    m_subscriptions.Listen<Popups::PopupStatusChanged>(this, &MainMenuController::OnPopupStatusChanged);
    m_subscriptions.Listen<GameEvents::CurrencyChanged>(this, &MainMenuController::OnCurrencyChanged);
    // The lambda holds a bare `this`, which is why Unsubscribe must empty SaveTabOpened before the
    // page goes away.
    if (auto* tabs = m_menuTabBuildingController.Get()) tabs->SaveTabOpened = [this](MenuElement element) { OnTabOpened(element); };
    m_taps.Listen(m_buildButton, [this] { OpenBuildMenuElement(); });
}

void MainMenuController::Unsubscribe() {
    m_subscriptions.Clear();
    if (auto* tabs = m_menuTabBuildingController.Get()) tabs->SaveTabOpened = nullptr;
    m_taps.Clear();
}

void MainMenuController::OnDestroy() { Unsubscribe(); }

void MainMenuController::OpenBuildMenuElement() {
    // Without a build menu the tap does nothing. Otherwise it passes the last reported tab, or
    // Decorations if none has been reported yet.
    if (auto* tabs = m_menuTabBuildingController.Get()) tabs->OpenBuildMenu(m_lastElement);
}

void MainMenuController::UpdateNotification() {
    if (m_notificationIconController) m_notificationIconController->UpdateNotification();
}

void MainMenuController::OnPopupStatusChanged(const Popups::PopupStatusChanged& e) {
    // Only a closing popup passes, and only one of the two tutorial types; an opening popup or
    // another type returns here.
    if (e.active || (e.type != Popups::Popup::Tutorial && e.type != Popups::Popup::EmotionsTutorial)) return;
    // The tutorial's popup may still change the save in this frame: the badge reads it after.
    if (gameObject()->activeInHierarchy()) StartCoroutine(RefreshAtEndOfFrame());
}

Engine::Routine MainMenuController::RefreshAtEndOfFrame() {
    co_await Engine::Wait::EndOfFrame();
    UpdateNotification();
}

// Decides the hint anew from the save, the park list and the balance. Whatever is missing leaves
// `show` false, so the arrow is also taken down when the answer can't be worked out.
void MainMenuController::UpdateWorldMapArrow() {
    if (!m_worldMapTutorialArrow) return;
    bool show = false;
    const auto* parks = m_parksManager ? m_parksManager->Parks() : nullptr;
    // The order matters: Progress() is read only after IsPlayerDataLoaded() has said yes.
    if (parks && m_playerService && m_playerService->IsPlayerDataLoaded() && m_playerCurrencyManager) {
        const auto& parksData = m_playerService->Progress().parksData;
        // TryGet gives a pointer to an entry that can itself be empty, hence the two tests below,
        // `record` and then `*record`.
        const auto* record = parksData ? parksData->TryGet(kWinterPark) : nullptr;
        const auto* info = parks->TryGet(kWinterPark);
        // The comparison is strict: with a price of 100, a balance of 100 keeps the arrow hidden
        // and 101 shows it, provided the island is ForSale.
        show = record && *record && (*record)->islandState == ParksSystem::WorldMapIslandState::ForSale && info &&
               m_playerCurrencyManager->GetCurrency(info->unlockCurrency) > info->unlockCost;
    }
    m_worldMapTutorialArrow->SetActive(show);
}

}  // namespace Bustlefield::Menu
