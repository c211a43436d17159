// Which tasks the board offers: none whose park action is missing, neither when
// a slot is filled nor when a saved slot still names one; a cinema movie and a
// mascot's hat advance live, so their tasks are offered.
#include <gtest/gtest.h>

#include <string>

#include "Engine/Core/Log.h"
#include "tests/Game/progression/taskboard/TaskBoardFixtures.h"

namespace Bustlefield::Tasks::Testing {
namespace {

std::string WithCinemaHatAndUnreachableTasks() {
    std::string json = kBoardSheets;
    auto insertAfter = [&json](const std::string& anchor, const std::string& text) {
        const auto at = json.find(anchor);
        if (at != std::string::npos) json.insert(at + anchor.size(), text);
    };
    insertAfter(R"("parkActions": [)", R"({"id": "pa_cinema", "type": 12}, {"id": "pa_hat", "type": 14}, )");
    // First in the set, so a board that did not skip them would take them.
    insertAfter(R"("tasks": [)",
                R"({"id": "j_cinema", "parkActionId": "pa_cinema", "type": 1, "set": 1, "unlockAreaId": "main_area_1", "value": 1, "reward": "gold_100", "roadPoints": 1, "description": "D"},
    {"id": "j_nothing", "parkActionId": "pa_missing", "type": 1, "set": 1, "unlockAreaId": "main_area_1", "value": 1, "reward": "gold_100", "roadPoints": 1, "description": "D"},
    {"id": "r_hat", "parkActionId": "pa_hat", "type": 2, "set": 1, "unlockAreaId": "main_area_1", "value": 1, "reward": "gold_100", "roadPoints": 1, "description": "D"},
    )");
    return json;
}

TEST(TaskBoardOffers, ATaskNothingCanAdvanceIsNeverOffered) {
    Engine::Log::Capture log;
    auto config = BoardConfig(WithCinemaHatAndUnreachableTasks());
    const struct {
        const char* task;
        bool offered;
    } rows[] = {{"j_cinema", true}, {"j_nothing", false}, {"r_hat", true}, {"j_build", true}, {"r_like", true}};
    for (const auto& row : rows) {
        const VModules::GameConfiguration::ConfigLoader::Tasks* task = nullptr;
        for (const auto& t : config->Tasks())
            if (t.id == row.task) task = &t;
        ASSERT_NE(task, nullptr) << row.task;
        const VModules::GameConfiguration::ConfigLoader::ParkActions* action = nullptr;
        for (const auto& a : config->ParkActions())
            if (a.id == task->parkActionId) action = &a;
        EXPECT_EQ(TaskBoardManager::TaskCanProgress(TasksInfo(*task), action), row.offered) << row.task;
    }

    BoardServices s(config);
    // A save from before holds a task whose park action is gone in the Journey slot: it is replaced,
    // while the cinema task, first in the set, may now take it.
    s.player.progress.currentTasksInSlots.emplace();
    s.player.progress.currentTasksInSlots->insert_or_assign("s_journey", "j_nothing");
    for (int start = 0; start < 5; ++start) {
        s.board.Dispose();
        s.board.Initialize();
        s.Start();
        EXPECT_NE(s.TaskIn("s_journey"), "j_nothing");
        EXPECT_FALSE(s.TaskIn("s_journey").empty());
    }
    EXPECT_TRUE(log.Contains("the task j_nothing waits on the park action \"pa_missing\""));
    EXPECT_FALSE(log.Contains("the task j_cinema waits on"));
    EXPECT_FALSE(log.Contains("the task r_hat waits on"));
}

}  // namespace
}  // namespace Bustlefield::Tasks::Testing
