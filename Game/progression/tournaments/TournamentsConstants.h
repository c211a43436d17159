#pragma once
// Fixed texts of the tournaments: the local player's record, the save reasons,
// the keys of the rewards popup's metadata and the podium trophies' prefixes.
namespace Bustlefield::Tournaments::TournamentsConstants {

inline constexpr const char* LOCAL_USER_ID = "local_player";
// The local player's name until the park is named: a text key, shown in the language on show.
inline constexpr const char* LOCAL_USER_NAME = "TOURNAMENT_LOCAL_PLAYER_NAME";
inline constexpr const char* TOURNAMENT_STARTED_SAVE_REASON = "tournament started";
inline constexpr const char* TOURNAMENT_FINISHED_SAVE_REASON = "tournament finished";
inline constexpr const char* TOURNAMENT_REWARDS_DICTIONARY_KEY = "pendingRewards";
inline constexpr const char* TOURNAMENT_RANK_DICTIONARY_KEY = "userRank";
inline constexpr const char* TOURNAMENT_TROPHY_DICTIONARY_KEY = "trophyReward";
inline constexpr const char* CHEAT_TOURNAMENT_NOT_STARTED = "No tournament";
inline constexpr const char* TOURNAMENT_SPACE_FINISHED_TROPHY_PREFIX = "tournament_space_";
inline constexpr const char* TOURNAMENT_SPOOKY_FINISHED_TROPHY_PREFIX = "tournament_spooky_";
// At most the local player and nineteen opponents.
inline constexpr int kMaxCompetitors = 20;

}  // namespace Bustlefield::Tournaments::TournamentsConstants
