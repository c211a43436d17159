#pragma once
// Whether a free box waits in the current park's shop, for the park's chests
// and the shop button: the mascot flag covers both gacha tabs, the attraction
// flag the attraction tab alone. Raised by the free-box updater.
#include "VEventManager/EventManager.h"
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include "Game/types/Currency.h"
#include "Game/types/LikeType.h"
#include "Game/core/events/EventTypes.h"
#include "Engine/Time/DateTime.h"
#include "VModules/GameConfiguration/Duration.h"

namespace VModules::GameConfiguration::ConfigLoader { class Offers; }
namespace Bustlefield::Gacha { class GachaBoxContentInfo; }

namespace Bustlefield::Shops {

struct UpdateFreeMascotGachaBoxInShopEvent {
    bool hasFreeGachaBoxInShop = false;
};

struct UpdateFreeAttractionGachaBoxInShopEvent {
    bool hasFreeGachaBoxInShop = false;
};

}  // namespace Bustlefield::Shops

namespace GameEvents {

// A rate-me popup button was pressed.
// A gacha-chest task became available. Nothing in this game raises it;
// analytics reports it when raised.
struct GachaChestTaskAvailableEvent {
    std::string taskId{};  // the task
    std::string chestType{};  // the chest kind
};

// A gacha-chest task finished. Nothing in this game raises it; analytics
// reports it when raised.
struct GachaChestTaskFinishedEvent {
    std::string taskId{};  // the task
    std::string chestType{};  // the chest kind
};

}  // namespace GameEvents
