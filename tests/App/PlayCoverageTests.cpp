// The end-of-run line of what a self-playing run reached of a catalogue, and what it never did.
#include <gtest/gtest.h>

#include "App/PlayCoverage.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/types/CurrencyReason.h"
#include "VEventManager/EventManager.h"

namespace {

using Bustlefield::App::PlayCoverage;

TEST(PlayCoverage, ALineCountsTheCatalogueReachedAndNamesTheRest) {
    struct Case {
        const char* name;
        std::vector<std::string> catalogue;
        std::set<std::string> reached;
        const char* line;
    };
    const Case cases[] = {
        {"some reached", {"TaskBoard", "Shop", "Rocket"}, {"Shop"}, "reached 1 of 3 screens: Shop; never: TaskBoard, Rocket"},
        {"all reached", {"Shop"}, {"Shop"}, "reached 1 of 1 screens: Shop; never: none"},
        {"nothing reached", {"Shop", "Rocket"}, {}, "reached 0 of 2 screens: none; never: Shop, Rocket"},
        // A reached screen outside the catalogue is listed, not counted.
        {"one outside the catalogue", {"Shop"}, {"Cinema", "Shop"}, "reached 1 of 1 screens: Cinema, Shop; never: none"},
        // A trailing "*" stands for any screen whose name begins so.
        {"a family of screens", {"menu MenuTab*", "Shop"}, {"menu MenuTabDecorations"},
         "reached 1 of 2 screens: menu MenuTabDecorations; never: Shop"},
        {"a family never met", {"menu MenuTab*"}, {"menu MenuMain"}, "reached 0 of 1 screens: menu MenuMain; never: menu MenuTab*"},
    };
    for (const auto& c : cases) EXPECT_EQ(PlayCoverage::Line("screens", c.catalogue, c.reached), c.line) << c.name;
}



// The features line: a special park's goals count as claimed when their reward sequence starts;
// another reward's sequence does not; the other three are noted by the player.
TEST(PlayCoverage, TheFeaturesLineNamesTheGoalClaimsFromTheirRewardSequence) {
    PlayCoverage coverage({});
    auto& bus = VEventManager::EventManager::Instance();
    bus.Raise(Bustlefield::Rewards::RewardOpenSequenceStartProcessEvent{.currencyReason = Bustlefield::Currencies::CurrencyReason::Tournament});
    EXPECT_EQ(coverage.Lines().back(),
              "reached 0 of 4 features: none; never: mascot animations, fireworks skip panel, special-park goal claims, offer buttons");
    bus.Raise(Bustlefield::Rewards::RewardOpenSequenceStartProcessEvent{.currencyReason = Bustlefield::Currencies::CurrencyReason::ParkGoals});
    coverage.FeatureReached(PlayCoverage::kMascotAnimations);
    EXPECT_EQ(coverage.Lines().back(),
              "reached 2 of 4 features: mascot animations, special-park goal claims; never: fireworks skip panel, offer buttons");
}

}  // namespace
