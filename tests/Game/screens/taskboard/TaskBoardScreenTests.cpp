// What the board's screen computes: the road's fill and points text, and a
// task's progress text.
#include <gtest/gtest.h>

#include <vector>

#include "Game/screens/taskboard/TaskBoardPopup.h"

namespace {

using namespace Bustlefield::Tasks;

TEST(TaskBoardRoadFill, CrossesAWholeItemPerThresholdReachedAndPartOfTheNext) {
    // Thresholds 10, 25, 40 of width 100 from x = 20; the exclusive 60 is inactive.
    const std::vector<RoadThreshold> road{{10, true}, {25, true}, {40, true}, {60, false}};
    struct Case {
        int points;
        float width;
        int shown;
    };
    const Case cases[] = {
        {0, 20, 0},
        {5, 70, 5},         // half way to the first threshold
        {10, 120, 10},      // exactly at a threshold: its whole width
        {16, 160, 16},      // 6 of the 15 to the next
        {39, 313.3333f, 39},
        {40, 320, 40},      // every active threshold passed: the end of the last active item
        {55, 320, 40},      // and the text stops at that item's points
        {500, 320, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        const RoadFill fill = ComputeRoadFill(c.points, road, 100, 20);
        EXPECT_NEAR(fill.width, c.width, 0.01f);
        EXPECT_EQ(fill.shownPoints, c.shown);
    }
    const RoadFill active = ComputeRoadFill(55, {{10, true}, {25, true}, {40, true}, {60, true}}, 100, 20);
    EXPECT_NEAR(active.width, 395, 0.01f) << "with the exclusive item active it counts too";
    EXPECT_EQ(active.shownPoints, 55);
    EXPECT_EQ(ComputeRoadFill(30, {{60, false}}, 100, 20).shownPoints, 0) << "no active item: 0";
}

TEST(TaskProgressBar, ShortFormWhileBelowPlainDigitsOnceComplete) {
    const struct {
        int current, complete;
        const char* text;
    } cases[] = {
        {1500, 1500, "1500/1500"}, {999, 1500, "999/1.5K"}, {0, 3, "0/3"}, {-2, 3, "0/3"},
        {4, 3, "3/3"},  // a Routine task past its target
        {2, 3, "2/3"},
    };
    for (const auto& c : cases) EXPECT_EQ(TaskProgressBar::ProgressionText(c.current, c.complete), c.text) << c.current;
}

}  // namespace
