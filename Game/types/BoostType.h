#pragma once
// Kinds of boost that mascots, trophies and staff put on buildings.
#include <cstdint>
#include <optional>
#include <string_view>

#include "Game/types/EnumNames.h"

namespace Bustlefield::ParkBuildings {

enum class BoostType : int32_t {
    None = 0,
    TicketPrice = 1,
    ServiceTime = 2,
    BoostBusVisitors = 3,
};

// Names of the values in value order: how the game reports and stores them.
inline constexpr std::string_view kBoostTypeNames[] = {
    "None",
    "TicketPrice",
    "ServiceTime",
    "BoostBusVisitors",
};
static_assert(EnumNamesCover(kBoostTypeNames, BoostType::BoostBusVisitors), "one name per BoostType value");

// The value's name; empty for a value outside the list.
constexpr std::string_view ToString(BoostType value) {
    return EnumName(value, kBoostTypeNames);
}

// The value of a name (exact spelling), or nothing.
constexpr std::optional<BoostType> ParseBoostType(std::string_view text) {
    return EnumFromName<BoostType>(text, kBoostTypeNames);
}

}  // namespace Bustlefield::ParkBuildings
