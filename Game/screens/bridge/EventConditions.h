#pragma once
// The conditions a bridge mapping can be gated by: the last menu or popup
// status heard, the category of the building being placed, the last menu asked for.
#include <vector>

#include "Engine/DI/Container.h"
#include "Game/types/BuildingCategory.h"
#include "Game/types/MenuElement.h"
#include "Game/types/Popup.h"
#include "Game/screens/bridge/GameEventsActions.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/ui/MenuEvents.h"

namespace Bustlefield::Popups { class PopupController; struct PopupStatusChanged; }
namespace Bustlefield::ParkBuildings { class IBuildingsManager; }
namespace Bustlefield::Session { class ParkSession; }

namespace Bustlefield::Logic {

using Menu::MenuElement;

// The last menu status heard while enabled is one of the listed menus, open or closed as asked.
class MenuStatusCondition : public GameEventCondition {
public:
    std::vector<MenuElement> m_menuElements;
    bool m_active = false;
    MenuElement m_currentOpenMenuElement = MenuElement::Buildings;
    bool m_isActive = false;

    bool CheckCondition() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

private:
    void OnMenuStatusChanged(const ::GameEvents::MenuStatusChanged& e);
    VEventManager::Subscriptions m_subscriptions;
};

// One popup's last status heard while enabled (others are ignored), or whether any popup is up.
class PopupStatusCondition : public GameEventCondition, public Engine::DI::IInjectable {
public:
    Popups::Popup m_popup = Popups::Popup::Unknown;
    bool m_active = false;
    bool m_anyPopup = false;
    Popups::PopupController* m_popupController = nullptr;
    Popups::Popup m_currentOpenPopup = Popups::Popup::Unknown;
    bool m_isActive = false;

    void InjectFrom(Engine::DI::Container& c) override;
    bool CheckCondition() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

private:
    void OnPopupStatusChanged(const Popups::PopupStatusChanged& e);
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Logic

namespace Bustlefield::Menu {

// Whether the building being placed is of one of the listed categories (as asked by m_contains).
class BuildingCondition : public Logic::GameEventCondition, public Engine::DI::IInjectable {
public:
    std::vector<ParkBuildings::BuildingCategory> m_categories;
    bool m_contains = true;
    ParkBuildings::IBuildingsManager* m_buildingsManager = nullptr;
    // Whose build-menu choice is checked; without one the condition fails.
    Session::ParkSession* m_session = nullptr;

    void InjectFrom(Engine::DI::Container& c) override;
    bool CheckCondition() override;
};

// The last menu asked for while enabled is one of the listed menus.
class MenuCondition : public Logic::GameEventCondition {
public:
    std::vector<MenuElement> m_menuElements;
    MenuElement m_currentOpenMenuElement = MenuElement::Buildings;

    bool CheckCondition() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

private:
    void OnOpenMenuRequest(const ::GameEvents::OpenMenuRequest& e);
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Menu
