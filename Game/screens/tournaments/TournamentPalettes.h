#pragma once
// The colours of the tournament screens: the leaderboard header per park, the
// rows' alternating plates, the podium's plates and stars, the reward plates,
// and the rewards popup's glow behind the rank. Built into the game (the
// screens are made in code); Defaults() holds the shipped values.
#include <string>
#include <vector>

#include "Engine/Core/Math.h"

namespace Bustlefield::Tournaments {

struct LeaderBoardHeaderColorPalette {
    Engine::Color shadowsColor;
    Engine::Color textsColor;
};

struct LeaderboardColorPalette {
    std::vector<Engine::Color> a_usersAlternativeColors;  // rows 4 to 10, by row index mod 2
    Engine::Color a_usersTextColor;
    std::vector<Engine::Color> b_usersAlternativeColors;  // rows 11 to 21
    Engine::Color b_usersTextColor;
    std::vector<Engine::Color> rewardsDescriptionColors;  // one per reward plate
    std::vector<Engine::Color> rewardsShadowColors;
};

struct UserColors {
    Engine::Color plateColor;
    Engine::Color textColor;
    Engine::Color starFrontColor;
    Engine::Color starBackgroundColor;
};

// Entry 0 is rank 1, entry 1 rank 2, entry 2 rank 3.
struct LeaderboardPodiumColorPalette {
    std::vector<UserColors> userColors;
};

struct TournamentRewardsPopupColorPalette {
    std::vector<Engine::Color> firstToThirdRankColors;
    Engine::Color fourthToTenthRankColor;
    Engine::Color eleventhToTwentiethRankColor;
};

// The palettes of one tournament park.
struct TournamentParkPalettes {
    std::string parkId;
    LeaderBoardHeaderColorPalette header;
    LeaderboardColorPalette rows;
    TournamentRewardsPopupColorPalette rewards;
};

struct TournamentPalettes {
    LeaderboardPodiumColorPalette podium;
    std::vector<TournamentParkPalettes> parks;

    static const TournamentPalettes& Defaults();
};

}  // namespace Bustlefield::Tournaments
