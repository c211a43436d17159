#pragma once
// Items a visitor can hold.
#include <cstdint>

namespace Bustlefield::Visitors {

enum class HandObjectType : int32_t {
    None = 0,
    Balloon = 1,
    Shield = 2,
    Lollipop = 3,
    Scepter = 4,
    Microphone = 5,
    Lantern = 6,
    Fork = 7,
};

}  // namespace Bustlefield::Visitors
