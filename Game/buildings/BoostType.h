#pragma once
// Kinds of boost that mascots, trophies and staff put on buildings.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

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

// The value's name; empty for a value outside the list.
constexpr std::string_view ToString(BoostType value) {
    auto i = static_cast<size_t>(static_cast<int32_t>(value));
    return i < std::size(kBoostTypeNames) ? kBoostTypeNames[i] : std::string_view();
}

// The value of a name (exact spelling), or nothing.
constexpr std::optional<BoostType> ParseBoostType(std::string_view text) {
    for (size_t i = 0; i < std::size(kBoostTypeNames); ++i)
        if (kBoostTypeNames[i] == text) return static_cast<BoostType>(i);
    return std::nullopt;
}

}  // namespace Bustlefield::ParkBuildings
