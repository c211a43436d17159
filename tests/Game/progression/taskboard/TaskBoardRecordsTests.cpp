// The road-text reader and the slot record's small rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/progression/taskboard/TaskBoardRecords.h"

namespace {

using namespace Bustlefield::Tasks;

// The expected form of one parsed entry, kept apart from the parser's own type and compared with
// it field by field.
struct Entry {
    int points;
    std::vector<std::string> rewards;
};

struct GoodRoad {
    const char* text;
    std::vector<Entry> entries;
};

TEST(TaskRewardRoadParser, ReadsEntriesInTextOrder) {
    const std::vector<GoodRoad> cases{
        {"10:[a],20:[b,c]", {{10, {"a"}}, {20, {"b", "c"}}}},
        {"10:[a]", {{10, {"a"}}}},
        {"10:[a]   ", {{10, {"a"}}}},             // trailing blanks after the last bracket
        {"  10:[a],\n25:[b]\n", {{10, {"a"}}, {25, {"b"}}}},  // line breaks between entries
        {"1,000:[a]", {{1000, {"a"}}}},            // thousands commas are dropped
        {"10:[ a]", {{10, {" a"}}}},               // ids are not trimmed
        {"-5:[a]", {{-5, {"a"}}}},
        {"10:[]", {{10, {""}}}},                   // an empty part gives one empty id
        {"10/n:[a]", {{10, {"a"}}}},               // the "/n" marker is removed from the points
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto road = TaskRewardRoadParser::ParseRoads(c.text);
        // The sizes must agree before the loop, which indexes both lists with the parsed road's
        // length.
        ASSERT_EQ(road.size(), c.entries.size());
        for (size_t i = 0; i < road.size(); ++i) {
            EXPECT_EQ(road[i].points, c.entries[i].points);
            EXPECT_EQ(road[i].rewards, c.entries[i].rewards);
        }
    }
}

// Two kinds of fault are told apart: a wrong shape, and a well-shaped entry whose points are no
// number or exceed 2,147,483,647. In "10:[a],:[b]" the first entry is good, yet the whole text is
// refused and quoted.
TEST(TaskRewardRoadParser, AMalformedTextNamesItsFaultAndTheWholeText) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"10:[a]x", "syntax error defining points:[rewards]"},
        {"10:[a:b]", "syntax error defining points:[rewards]"},
        {"10[a]", "syntax error defining points:[rewards]"},
        {"x:[a]", "Input string was not in a correct format."},
        {"10:[a],:[b]", "Input string was not in a correct format."},
        {"99999999999:[a]", "Value was either too large or too small for an Int32."},
    };
    for (const auto& [text, fault] : cases) {
        SCOPED_TRACE(text);
        try {
            TaskRewardRoadParser::ParseRoads(text);
            // Reached only if nothing was thrown; without it a text that parsed by mistake would
            // pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const TaskRewardRoadError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "[ParksParser] TaskRewardRoadParser: error {" + fault + "} parsing road_rewards=" + text);
        }
    }
}

TEST(TaskBoardSlotsInfo, AvailabilityAndTheOldTaskKeptForTheRefresh) {
    TasksInfo first, second;
    // The pairs are the current value, then the target: the first task is complete at 3 of 3, the
    // second stands at 1 of 3.
    first.progressData = {3, 3};
    second.progressData = {1, 3};
    TaskBoardSlotsInfo slot;
    EXPECT_FALSE(slot.IsAvailableToClaim()) << "no task";
    slot.SetTaskAssigned(&first);
    EXPECT_EQ(slot.oldTaskAssigned, &first) << "an empty slot's new task is also its old one";
    EXPECT_TRUE(slot.IsAvailableToClaim());
    slot.SetClaimed(true, true);
    EXPECT_FALSE(slot.IsAvailableToClaim()) << "complete but claimed";
    // The second assignment moves the earlier task into oldTaskAssigned instead of dropping it.
    // The slot keeps plain addresses, so both tasks must outlive it, as they do by being declared
    // first.
    slot.SetTaskAssigned(&second);
    EXPECT_EQ(slot.oldTaskAssigned, &first);
    EXPECT_EQ(slot.taskAssigned, &second);
    // Clearing the claim leaves oldClaimed true, the state that belonged to the first task. With
    // claimed now false, only the count of 1 of 3 keeps the slot from being claimable.
    slot.SetClaimed(false, true);
    EXPECT_TRUE(slot.oldClaimed);
    EXPECT_FALSE(slot.IsAvailableToClaim()) << "below its target";
}

}  // namespace
