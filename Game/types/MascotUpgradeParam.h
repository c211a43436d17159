#pragma once
// Which mascot value fills its description text.
#include <cstdint>

namespace Bustlefield::Gacha {

enum class MascotUpgradeParam : int32_t {
    None = 0,
    InfluenceArea = 1,
    InfluenceRate = 2,
    InfluenceEfficiency = 3,
};

}  // namespace Bustlefield::Gacha
