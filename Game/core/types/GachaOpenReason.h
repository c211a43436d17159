#pragma once
// How a gacha box came to be opened (reported with the opening).
#include <cstdint>

namespace Bustlefield::Gacha {

enum class GachaOpenReason : int32_t {
    None = 0,
    Gems = 1,
    Ads = 2,
    Free = 3,
    Tutorial = 4,
    Offer = 5,
    AttractionShardAction = 6,
    Tournament = 7,
};

}  // namespace Bustlefield::Gacha
