#pragma once
// Menus, floating messages and the HUD layout.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "VEventManager/EventManager.h"
#include "Game/core/events/EventTypes.h"
#include "Game/types/InfluenceType.h"
#include "Game/types/MascotEffect.h"

namespace GameEvents {

// An in-game menu opened or closed.
struct MenuStatusChanged {
    MenuElement type{};  // the menu
    bool active = false;  // true when open
    Engine::Transform* m_rect = nullptr;  // the item layout of the buildings menu, else none
};

// Open an in-game menu.
// Open the upgrade menu of a building. Nothing raises or hears it: a tap on a
// building opens the menu through `OpenMenuRequest`.
struct OpenUpgradeMenu {
    Bustlefield::ParkBuildings::Building* building = nullptr;  // the building
};

struct OpenMenuRequest {
    MenuElement id{};  // the menu
    bool switchingMenu = false;  // true when switching tabs
};

// Close one in-game menu.
struct CloseMenuRequest {
    MenuElement id{};  // the menu
    bool switchingMenu = false;  // true when switching tabs
};

// Close every open menu.
struct CloseAllMenuRequest {};

// A popup was forced open after a gems skip.
struct PopUpForceOpen {
    Popup type{};  // the popup
};

// Show a short floating text.
struct ShowFloatingMessage {
    std::string key{};          // localization key (empty when customString is used)
    std::string identifier{};   // message id
    float secondsToShow = 0.f;  // display time in seconds (every raiser passes 0)
    std::string customString{};  // literal text shown instead of the key (for example "资源加载失败，请稍后再试！")
};

// Hide a floating text by id.
struct HideFloatingMessage {
    std::string identifier{};  // message id
};

// A top-right HUD button was shown or hidden; lay the column out again.
struct UpdateHUDTopRightVerticalEvent {};

// The settings popup's community button was pressed, or the popup closed without it.
struct SettingsPopupPressedEvent {
    bool discordPressed = false;  // true when the button was pressed
};

}  // namespace GameEvents
