#pragma once
// The categories of the shop.
#include <cstdint>

namespace Bustlefield::Shops {

// Metadata key of a shop's open request: where the player opened it from, which the shop's report names.
inline constexpr const char* OPEN_SHOP_REASON = "openShopReason";

enum class ShopCategory : int32_t {
    Unknown = 0,
    Gold = 1,
    Gems = 2,
    Offers = 3,
    Gacha = 4,
    Offline = 5,
    Cash = 6,
    Emeralds = 7,
    TokenBoosters = 8,
    BuildingGacha = 9,
    MascotGacha = 10,
    GoldenVault = 11,
    RevenueBoosters = 12,
    WinterCash = 13,
};

}  // namespace Bustlefield::Shops
