#pragma once
// The saved progress of one mascot: level (0 locked), shards gathered, rarity.
#include <cstdint>

#include "Game/types/Rarity.h"

namespace Bustlefield::Mascot {

class MascotProgressionData {
public:
    int32_t level = 0;
    int32_t totalShards = 0;
    Gacha::Rarity rarity = Gacha::Rarity::None;

    bool operator==(const MascotProgressionData&) const = default;
};

}  // namespace Bustlefield::Mascot
