#pragma once
// The world map.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "VEventManager/EventManager.h"
#include "Game/core/events/EventTypes.h"

namespace GameEvents {

// A world-map action.
struct WorldMapPressedEvent {
    std::string source{};  // opener of the go-to-world-map popup (empty on the other raises)
    std::string parkId{};  // "worldMap" on the raises from the world map itself (empty from the popup)
    std::string result{};  // "open", "purchase", "return", "park_change" or "not_enough_soft"
};

// The world map became available. Nothing in this game raises it (the map's
// button shows from the park's own state); analytics reports it when raised.
struct WorldMapUnlockedEvent {};

// The world-map button of the HUD was enabled.
struct WorldMapHudButtonActiveEvent {};

// The world-map popup was shown.
struct WorldMapPopUpEvent {};

// The go-to-world-map confirmation popup closed.
struct WorldMapCloseEvent {};

}  // namespace GameEvents
