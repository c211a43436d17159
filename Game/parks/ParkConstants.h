#pragma once
// Ids and metadata keys shared by the parks code.

namespace Bustlefield::ParksSystem::ParkConstants {

inline constexpr const char* PARK_ID = "parkId";            // metadata key of popup requests about a park
inline constexpr const char* MAIN_PARK_ID = "main";         // the main park
inline constexpr const char* Winter_PARK_ID = "winter";     // the persistent winter park (statistics reports)
inline constexpr const char* WORLD_MAP_ID = "WorldMap";     // the world-map scene, also its reload id
inline constexpr const char* SOURCE_POPUP = "sourcePopup";  // metadata key naming the popup that opened another
// Metadata key of a special park's welcome: the way the player came to it, which its entry reports.
inline constexpr const char* ENTRY_SOURCE = "event_source";
inline constexpr const char* ENTRY_FORCED_POPUP = "forced_popup";  // the welcome the level offers by itself
inline constexpr const char* ENTRY_ICON = "icon";                  // the HUD's park button
inline constexpr const char* ENTRY_PORTAL = "portal";              // the park's portal

}  // namespace Bustlefield::ParksSystem::ParkConstants
