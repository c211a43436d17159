#pragma once
// The park screen's main menu page (`MenuElement::Main`): its build button
// reopens the build-menu tab the player opened last, starting on
// `Decorations` until the tabs report another (their SaveTabOpened); the
// build button's badge is refreshed on the happenings that change what is
// new (a building placed, a preview cancelled, a menu opened, an area bought,
// a tutorial popup closed, ...); the world-map hint arrow shows while the
// "winter" park is for sale and the player holds strictly more of its unlock
// currency than its price (looked at on every balance change).
//
// It subscribes when its context injects it and lets go when destroyed. The
// world-map button itself shows and hides on its own (`WorldMapHUDButton`).
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Engine/DI/Container.h"
#include "Game/types/MenuElement.h"
#include "Game/ui/menus/SideMenuPage.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/buildings/PlacementEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/ui/TapSubscriptions.h"

namespace GameEvents {
struct BuildingPlaced; struct CancelPreviewBuilding; struct OpenMenuRequest; struct UpdateMainMenuNotificationEvent;
struct AllParkBuildingsPlaced; struct ParkExpanded; struct CurrencyChanged;
}
namespace Bustlefield::Popups { struct PopupStatusChanged; }
namespace VModules::Buttons { class VButtonUI; }
namespace Bustlefield::Currencies { class IPlayerCurrencyManager; }
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::ParksSystem { class IParksManager; }
namespace Bustlefield::Menu::Tabs { class MenuTabsBuildingController; }

namespace Bustlefield::Menu {

class NotificationIconController;

class MainMenuController : public SideMenuPage, public Engine::DI::Injectable<MainMenuController> {
public:
    static constexpr const char* kWinterPark = "winter";

    NotificationIconController* m_notificationIconController = nullptr;
    Engine::Ref<Tabs::MenuTabsBuildingController> m_menuTabBuildingController;
    VModules::Buttons::VButtonUI* m_buildButton = nullptr;
    Engine::GameObject* m_worldMapTutorialArrow = nullptr;

    // The page under the side menus' container, with its build button and
    // its badge; the hint arrow goes under hud.
    static MainMenuController* Build(Engine::Transform* container, Engine::Transform* hud);
    // The build menu the build button opens and whose rules the badge asks (before injection).
    void UseBuildMenu(Tabs::MenuTabsBuildingController* buildMenu);

    void Construct(ParksSystem::IParksManager* parksManager, Progress::IPlayerService* playerService,
                   Currencies::IPlayerCurrencyManager* playerCurrencyManager);
    void OnDestroy() override;

    MenuElement LastElement() const { return m_lastElement; }
    void OpenBuildMenuElement();
    void UpdateNotification();
    void UpdateWorldMapArrow();

private:
    void Unsubscribe();
    void OnTabOpened(MenuElement element) { m_lastElement = element; }
    void OnPopupStatusChanged(const Popups::PopupStatusChanged& e);
    void OnBuildingPlaced(const GameEvents::BuildingPlaced&) { UpdateNotification(); }
    void OnCancelPreviewBuilding(const GameEvents::CancelPreviewBuilding&) { UpdateNotification(); }
    void OnOpenMenuRequest(const GameEvents::OpenMenuRequest&) { UpdateNotification(); }
    void OnUpdateMainMenuNotification(const GameEvents::UpdateMainMenuNotificationEvent&) { UpdateNotification(); }
    void OnAllParkBuildingsPlaced(const GameEvents::AllParkBuildingsPlaced&) { UpdateNotification(); }
    void OnParkExpanded(const GameEvents::ParkExpanded&) { UpdateNotification(); }
    void OnCurrencyChanged(const GameEvents::CurrencyChanged&) { UpdateWorldMapArrow(); }
    Engine::Routine RefreshAtEndOfFrame();

    ParksSystem::IParksManager* m_parksManager = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    Currencies::IPlayerCurrencyManager* m_playerCurrencyManager = nullptr;
    MenuElement m_lastElement = MenuElement::Decorations;
    Popups::TapSubscriptions m_taps;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Menu
