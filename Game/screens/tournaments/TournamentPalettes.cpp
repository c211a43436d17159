/*
 * Builds the built-in colour tables once and hands out one shared read-only instance; each park's
 * palette mixes its own three colours with values common to all parks.
 */
#include "Game/screens/tournaments/TournamentPalettes.h"

namespace Bustlefield::Tournaments {

namespace {
// Maps 0..255 to 0..1 with full opacity. The float divisor matters: 90 / 255.f is about 0.35,
// while integer division would give 0.
Engine::Color Rgb(int r, int g, int b) { return Engine::Color(r / 255.f, g / 255.f, b / 255.f, 1); }

// Only the header shadow and the two upper row plates differ by park; rowA also serves as the
// rewards popup's glow for the middle ranks.
TournamentParkPalettes Park(const char* id, Engine::Color shadow, Engine::Color rowA, Engine::Color rowB) {
    TournamentParkPalettes p;
    p.parkId = id;
    p.header = {shadow, Rgb(255, 255, 255)};
    p.rows.a_usersAlternativeColors = {rowA, rowB};
    p.rows.a_usersTextColor = Rgb(255, 255, 255);
    p.rows.b_usersAlternativeColors = {Rgb(90, 90, 110), Rgb(110, 110, 130)};
    p.rows.b_usersTextColor = Rgb(230, 230, 240);
    p.rows.rewardsDescriptionColors = {Rgb(255, 205, 60), Rgb(200, 200, 215), Rgb(205, 140, 80)};
    p.rows.rewardsShadowColors = {Rgb(170, 120, 20), Rgb(120, 120, 140), Rgb(130, 80, 40)};
    p.rewards.firstToThirdRankColors = {Rgb(255, 205, 60), Rgb(200, 200, 215), Rgb(205, 140, 80)};
    p.rewards.fourthToTenthRankColor = rowA;
    p.rewards.eleventhToTwentiethRankColor = Rgb(110, 110, 130);
    return p;
}
}  // namespace

const TournamentPalettes& TournamentPalettes::Defaults() {
    static const TournamentPalettes palettes = [] {
        TournamentPalettes p;
        p.podium.userColors = {
            {Rgb(255, 205, 60), Rgb(90, 55, 0), Rgb(255, 240, 150), Rgb(200, 140, 20)},
            {Rgb(200, 200, 215), Rgb(50, 50, 70), Rgb(240, 240, 250), Rgb(140, 140, 160)},
            {Rgb(205, 140, 80), Rgb(70, 35, 10), Rgb(250, 200, 150), Rgb(150, 90, 40)},
        };
        // The ids are lookup keys: TournamentRewardsPopup::SetGlow compares them with the park id
        // exactly.
        p.parks = {Park("spooky", Rgb(60, 30, 90), Rgb(120, 70, 160), Rgb(100, 55, 140)),
                   Park("space", Rgb(20, 40, 90), Rgb(50, 90, 170), Rgb(40, 75, 150))};
        return p;
    }();
    return palettes;
}

}  // namespace Bustlefield::Tournaments
