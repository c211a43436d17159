#pragma once
// The ids of the built-in trophies, as the trophies sheet names them, and the
// big shows whose notes a trophy boosts.
namespace Bustlefield::ParkTrophies::TrophiesConfigConstants {

inline constexpr const char* DAYS_OPEN = "days_open";
inline constexpr const char* PARK_INCOME = "park_income";
inline constexpr const char* VISITORS = "visitors";
inline constexpr const char* RIDES_BUILT = "rides_built";
inline constexpr const char* EVOLUTIONS_DONE = "evolutions_done";
inline constexpr const char* ONRIDE_PHOTOS = "onride_photos";
inline constexpr const char* SHOPS_BUILT = "shops_built";
inline constexpr const char* VISITORS_SUPER_THRILL = "visitors_super_thrill";
inline constexpr const char* VISITORS_SUPER_FUN = "visitors_super_fun";
inline constexpr const char* VISITORS_SUPER_CUTE = "visitors_super_cute";
inline constexpr const char* DECORATIONS_BUILT = "decorations_built";
inline constexpr const char* PYRAMID_RESTORED = "pyramid_restored";
inline constexpr const char* CASTLE_RESTORED = "castle_restored";

inline constexpr const char* BIG_SHOW_PYRAMID = "big_show_pyramid";
inline constexpr const char* BIG_SHOW_CASTLE = "big_show_castle";

// Metadata keys of the tier-up popup.
inline constexpr const char* POPUP_TROPHY_KEY = "trophiesKey";
inline constexpr const char* POPUP_TIER_DATA_KEY = "trophiesProgressionInTier";

}  // namespace Bustlefield::ParkTrophies::TrophiesConfigConstants
