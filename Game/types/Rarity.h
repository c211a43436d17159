#pragma once
// Rarity of buildings, mascots and shards.
#include <cstdint>

namespace Bustlefield::Gacha {

enum class Rarity : int32_t {
    None = 0,
    Common = 1,
    Rare = 2,
    Epic = 3,
    Events = 4,
};

}  // namespace Bustlefield::Gacha
