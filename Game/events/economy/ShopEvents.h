#pragma once
// Shop items bought with an in-game currency.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Game/types/Currency.h"
#include "Game/types/LikeType.h"
#include "VEventManager/EventManager.h"
#include "Game/core/events/EventTypes.h"
#include "Engine/Time/DateTime.h"
#include "VModules/GameConfiguration/Duration.h"

namespace VModules::GameConfiguration::ConfigLoader { class Offers; }
namespace Bustlefield::Gacha { class GachaBoxContentInfo; }

namespace GameEvents {

// A shop item priced in an in-game currency was paid for and its reward granted.
struct ShopItemBought {
    std::string shopItemId{};
    Bustlefield::Currencies::Currency currency{};
    int64_t price = 0;
};

// A shop entry must leave the shop list.
struct ShopItemNeedsRemoval {
    VModules::BetterScrollRect::ScrollLayoutItem* item = nullptr;  // the entry's layout item
};

}  // namespace GameEvents
