/*
 * A plain numbering of box looks: mascot boxes take 1 to 3, attraction boxes 4 to 7, and each
 * winter attraction box is its ordinary counterpart plus 4, so GachaAttractionBig 6 pairs with
 * GachaAttractionBigWinter 10.
 */
#pragma once
// The visual kind of a gacha box.
#include <cstdint>

namespace Bustlefield::Gacha {

enum class GachaVisualType : int32_t {
    None = 0,
    GachaMascotSmall = 1,
    GachaMascotMedium = 2,
    GachaMascotBig = 3,
    GachaAttractionSmall = 4,
    GachaAttractionMedium = 5,
    GachaAttractionBig = 6,
    GachaAttractionRoad = 7,
    GachaAttractionSmallWinter = 8,
    GachaAttractionMediumWinter = 9,
    GachaAttractionBigWinter = 10,
    GachaAttractionRoadWinter = 11,
};

}  // namespace Bustlefield::Gacha
