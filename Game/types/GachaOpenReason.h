/*
 * Numbers the causes of a box opening and gives each a fixed text through a switch, so the text
 * depends on the enumerator and not on its position.
 */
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

namespace Bustlefield::Gacha {

inline const char* ToString(GachaOpenReason r) {
    switch (r) {
        case GachaOpenReason::None: return "None";
        case GachaOpenReason::Gems: return "Gems";
        case GachaOpenReason::Ads: return "Ads";
        case GachaOpenReason::Free: return "Free";
        case GachaOpenReason::Tutorial: return "Tutorial";
        case GachaOpenReason::Offer: return "Offer";
        case GachaOpenReason::AttractionShardAction: return "AttractionShardAction";
        case GachaOpenReason::Tournament: return "Tournament";
    }
    // Reached only by a number outside the list, such as a cast 8, which then reads the same as
    // None.
    return "None";
}

}  // namespace Bustlefield::Gacha
