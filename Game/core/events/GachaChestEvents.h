#pragma once
// Whether a free box waits in the current park's shop, for the park's chests
// and the shop button: the mascot flag covers both gacha tabs, the attraction
// flag the attraction tab alone. Raised by the free-box updater.
#include "VEventManager/EventManager.h"

namespace Bustlefield::Shops {

struct UpdateFreeMascotGachaBoxInShopEvent {
    bool hasFreeGachaBoxInShop = false;
};

struct UpdateFreeAttractionGachaBoxInShopEvent {
    bool hasFreeGachaBoxInShop = false;
};

}  // namespace Bustlefield::Shops
