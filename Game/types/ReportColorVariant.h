#pragma once
// Colour variants of the park report's tabs.
#include <cstdint>

namespace Bustlefield::Progression {

enum class ReportColorVariant : int32_t {
    None = 0,
    ChartLight = 1,
    ChartMid = 2,
    ChartDark = 3,
    Light = 4,
    Mid = 5,
    Dark = 6,
    BarEmpty = 7,
};

}  // namespace Bustlefield::Progression
