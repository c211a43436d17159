#pragma once
// Texts of the world map's analytics event (WorldMapPressedEvent) and of the
// go-to-world-map request's metadata.
namespace Bustlefield::ParksSystem::WorldMapConstants {

inline constexpr const char* ANALYTIC_RESULT_OPEN = "open";
inline constexpr const char* ANALYTIC_RESULT_RETURN = "return";
inline constexpr const char* ANALYTIC_RESULT_PARK_CHANGE = "park_change";
inline constexpr const char* ANALYTIC_RESULT_PURCHASE = "purchase";
inline constexpr const char* ANALYTIC_RESULT_NOT_ENOUGH_CURRENCY = "not_enough_soft";
inline constexpr const char* WORLD_MAP = "worldMap";
inline constexpr const char* SOURCE = "source";
inline constexpr const char* SOURCE_BUILDING = "building";
inline constexpr const char* SOURCE_ICON = "icon";
inline constexpr const char* WORLDMAP_TUTORIAL = "worldmapTutorial";

// The camera as the travel into a park frames the island, and how long it holds.
inline constexpr float TRAVEL_CAMERA_SIZE = 20.f;
inline constexpr float TRAVEL_WAIT_SECONDS = 1.5f;

}  // namespace Bustlefield::ParksSystem::WorldMapConstants
