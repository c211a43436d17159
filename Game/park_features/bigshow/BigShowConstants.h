#pragma once
// The fixed ids and texts of the two show buildings and their rewards.
namespace Bustlefield::ParkFeatures::BigShowConstants {

inline constexpr const char* PYRAMID_BUILDING_ID = "big_show_pyramid";
inline constexpr const char* CASTLE_BUILDING_ID = "big_show_castle";
inline constexpr const char* BIG_SHOW_WIN_SOUND_ID = "BigShowWin";
inline constexpr const char* BIG_SHOW_LOSE_SOUND_ID = "BigShowLoose";
inline constexpr const char* RENOVATION = "renovation";
inline constexpr const char* BIG_SHOW_NOTE_TAPPED_REWARD_ENDING = "_note_reward";
inline constexpr const char* BIG_SHOW_SEQUENCE_REWARD_ENDING = "_reward";
inline constexpr const char* RENOVATION_MODULE_ENDING = "_renovation";
inline constexpr const char* IMPROVEMENT_MODULE_ENDING = "_improvement";
inline constexpr const char* MAIN_PARK_ID = "main";
// The rewarded-advertisement placement of a launch.
inline constexpr const char* AD_PLACEMENT = "home_mfzs";

}  // namespace Bustlefield::ParkFeatures::BigShowConstants
