#pragma once
// The mascot ids the code names itself, and the ids older saves wrote for
// them. The catalogue's mascots sheet keys every mascot as "mascot_<name>";
// the pull engine once wrote the bare name, so a save may hold "panda" for
// "mascot_panda". `CurrentMascotId` maps such an id and passes any other
// through unchanged.
//
//   CurrentMascotId("panda");         // "mascot_panda"
//   CurrentMascotId("mascot_robot");  // unchanged
#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace Bustlefield::Mascot {

// The mascot the pass reserves and whose first shard makes it a park's own.
inline constexpr std::string_view kPandaMascotId = "mascot_panda";

// Old id → the catalogue's id.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 1> kLegacyMascotIds{{
    {"panda", kPandaMascotId},
}};

inline std::string CurrentMascotId(std::string_view savedId) {
    for (const auto& [legacy, current] : kLegacyMascotIds)
        if (savedId == legacy) return std::string(current);
    return std::string(savedId);
}

}  // namespace Bustlefield::Mascot
