// The task board service over a small configuration: the board the main park
// starts with, progress from park actions, claims and their rewards, roads,
// refreshes, expansions and the restore from the save.
#include <gtest/gtest.h>

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"
#include "Game/events/services/SubscriptionEvents.h"
#include "Game/events/progression/TaskBoardEvents.h"
#include "tests/Game/progression/taskboard/TaskBoardFixtures.h"
#include "Game/events/parks/ExpansionEvents.h"

namespace Bustlefield::Tasks::Testing {
namespace {

using Currencies::Currency;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

// What the board announces.
struct Heard {
    // Each entry is the task id and the event's duration cut to an int, such as "r_like:3600", so
    // one string comparison checks both.
    std::vector<std::string> completed;
    std::vector<bool> claimable;
    std::vector<std::string> pressed;
    std::vector<Engine::DateTime> timers;
    std::vector<Popups::OpenPopupRequest> popups;
    int newTasks = 0, roadUpdated = 0;
    // Listening begins here, so where a test builds its Heard decides what it hears: before
    // Start() it also collects the start-up's events, after Start() only later ones.
    Heard() {
        auto& bus = EventManager::Instance();
        bus.AddListener(EventDelegate<TaskCompletedEvent>(this, &Heard::OnCompleted));
        bus.AddListener(EventDelegate<TaskAvailableToClaimUpdatedEvent>(this, &Heard::OnClaimable));
        bus.AddListener(EventDelegate<TaskBoardPressedEvent>(this, &Heard::OnPressed));
        bus.AddListener(EventDelegate<GameEvents::SubscriptionRequest>(this, &Heard::OnTimer));
        bus.AddListener(EventDelegate<Popups::OpenPopupRequest>(this, &Heard::OnPopup));
        bus.AddListener(EventDelegate<NewTasksLoadedEvent>(this, &Heard::OnNewTasks));
        bus.AddListener(EventDelegate<TaskBoardRewardRoadUpdatedEvent>(this, &Heard::OnRoad));
    }
    // The delegates hold this object's address and the bus is a singleton that outlives it, so
    // each pair registered above has to be removed here. One left behind would call into a dead
    // object during a later test.
    ~Heard() {
        auto& bus = EventManager::Instance();
        bus.RemoveListener(EventDelegate<TaskCompletedEvent>(this, &Heard::OnCompleted));
        bus.RemoveListener(EventDelegate<TaskAvailableToClaimUpdatedEvent>(this, &Heard::OnClaimable));
        bus.RemoveListener(EventDelegate<TaskBoardPressedEvent>(this, &Heard::OnPressed));
        bus.RemoveListener(EventDelegate<GameEvents::SubscriptionRequest>(this, &Heard::OnTimer));
        bus.RemoveListener(EventDelegate<Popups::OpenPopupRequest>(this, &Heard::OnPopup));
        bus.RemoveListener(EventDelegate<NewTasksLoadedEvent>(this, &Heard::OnNewTasks));
        bus.RemoveListener(EventDelegate<TaskBoardRewardRoadUpdatedEvent>(this, &Heard::OnRoad));
    }
    void OnCompleted(const TaskCompletedEvent& e) { completed.push_back(e.taskId + ":" + std::to_string(static_cast<int>(e.duration))); }
    void OnClaimable(const TaskAvailableToClaimUpdatedEvent& e) { claimable.push_back(e.availableToClaim); }
    // The entry reads result, task id and points, with "-" for an event without a task: a claimed
    // task gives "claim_task:j_build:10", a refresh "refresh:-:0".
    void OnPressed(const TaskBoardPressedEvent& e) { pressed.push_back(e.result + ":" + e.taskId.value_or("-") + ":" + std::to_string(e.pointsGainedOnClaimTask)); }
    void OnTimer(const GameEvents::SubscriptionRequest& e) {
        // The request event carries a subscription kind, and only the board's own is kept, so
        // timers holds nothing but the finish dates the board asked for.
        if (e.subscription == GameEvents::Subscription::TaskBoard) timers.push_back(e.date);
    }
    void OnPopup(const Popups::OpenPopupRequest& e) { popups.push_back(e); }
    void OnNewTasks(const NewTasksLoadedEvent&) { ++newTasks; }
    void OnRoad(const TaskBoardRewardRoadUpdatedEvent&) { ++roadUpdated; }
};

// 86,400 seconds, the length the tests below expect of one task period.
constexpr double kDay = 24 * 3600;

// A failed ASSERT returns from this helper only, not from the calling test, so the test runs on
// with the claim not made. ASSERT macros also require the void return type.
void Claim(BoardServices& s, const std::string& slotId) {
    ASSERT_NE(s.Slot(slotId).taskAssigned, nullptr);
    ASSERT_TRUE(s.board.ClaimTask(slotId));
}

TEST(TaskBoardManager, TheMainParkStartsWithItsOpenSlotsFilledAndThePeriodRunning) {
    BoardServices s;
    EXPECT_EQ(s.board.CurrentTaskSlots(), nullptr) << "empty before the park starts";
    s.Start();
    ASSERT_NE(s.board.CurrentTaskSlots(), nullptr);
    EXPECT_EQ(s.board.CurrentTaskSlots()->size(), 3u);
    EXPECT_EQ(s.TaskIn("s_journey"), "j_build") << "the first Journey task of the set whose area is open";
    // Routine candidates: ticket upgrades are not feasible without an entrance, so ads or likes.
    const std::string routine = s.TaskIn("s_routine");
    EXPECT_TRUE(routine == "task_watch_ads" || routine == "r_like") << routine;
    EXPECT_FALSE(s.Slot("s_later").unlocked);
    EXPECT_EQ(s.Slot("s_later").taskAssigned, nullptr);
    ASSERT_NE(s.board.CurrentRoad(), nullptr);
    EXPECT_EQ(s.board.CurrentRoad()->id, "road_a");
    auto& p = s.player.progress;
    // The save must already hold the road, the finish date and the slot's task right after the
    // start, before anything is claimed, because a restart rebuilds the board from these fields.
    EXPECT_EQ(p.currentTaskBoardRewardRoadId, std::optional<std::string>("road_a"));
    EXPECT_EQ(p.nonLoopRoadsAlreadySelected, (std::optional<std::vector<std::string>>{{"road_a"}}));
    EXPECT_EQ(p.currentTasksFinishDate, s.clock.now.AddSeconds(kDay));
    EXPECT_EQ(*p.currentTasksInSlots->TryGet("s_journey"), "j_build");
    EXPECT_EQ(s.board.GetRefreshTasksPrice(), 10);
    EXPECT_EQ(s.board.GetRefreshTasksCurrency(), Currency::Gems);
    EXPECT_FALSE(s.board.TaskBoardSpecialAttractionActive());
}

TEST(TaskBoardManager, ProgressCountsFromParkActionsAndAnnouncesTheCrossingOnce) {
    BoardServices s;
    s.actions.counts["pa_ads"] = 0;
    s.player.ads.remove_ads_purchased = true;  // the ads task is never given: the routine slot takes the likes
    s.Start();
    ASSERT_EQ(s.TaskIn("s_routine"), "r_like");
    // Built after Start() so that the start-up's own claimable announcements stay out of the list,
    // which is compared as a whole further down.
    Heard heard;
    // The clock moves so that the duration has a value to show: the third like comes 3600 seconds
    // into the period, and that is the number announced.
    s.clock.Advance(3600);
    s.actions.Perform("pa_like", 2);
    EXPECT_EQ(s.Slot("s_routine").taskAssigned->progressData.currentTaskValue, 2);
    EXPECT_TRUE(heard.completed.empty());
    // The third like takes the task from 2 to 3, its target. Two likes announced nothing, so the
    // event belongs to the step that crosses the target and not to each step.
    s.actions.Perform("pa_like");
    EXPECT_EQ(heard.completed, (std::vector<std::string>{"r_like:3600"})) << "duration: the period's seconds gone";
    EXPECT_EQ(heard.claimable, (std::vector<bool>{true}));
    // Routine tasks keep counting past their target, without a second announcement.
    s.actions.Perform("pa_like");
    EXPECT_EQ(s.Slot("s_routine").taskAssigned->progressData.currentTaskValue, 4);
    EXPECT_EQ(*s.player.progress.currentTasksProgress->TryGet("r_like"), 4);
    EXPECT_EQ(heard.completed.size(), 1u);
    // Journey tasks take the counter's total.
    s.actions.Perform("pa_bought", 2);
    EXPECT_EQ(s.Slot("s_journey").taskAssigned->progressData.currentTaskValue, 2);
    EXPECT_EQ(heard.completed.size(), 2u);
}

TEST(TaskBoardManager, AJourneyTaskAlreadyReachedIsClaimableAtOnceButNotAnnounced) {
    BoardServices s;
    // The counter stands at 5 before the board exists. A Journey task takes that total when it is
    // assigned, so it begins at 5 against a target of 2 and no crossing ever happens.
    s.actions.counts["pa_bought"] = 5;
    // Has to come before Start(): the empty completed list proves something only if the listener
    // was there while the task was being assigned.
    Heard heard;
    s.Start();
    EXPECT_TRUE(s.Slot("s_journey").IsAvailableToClaim());
    EXPECT_TRUE(heard.completed.empty());
    EXPECT_TRUE(s.board.RewardAvailableToClaim());
    // Only the last announcement is checked, because the start may raise more than one while the
    // board fills; the final state is what a badge would show.
    EXPECT_EQ(heard.claimable.back(), true);
}

TEST(TaskBoardManager, AClaimPaysTheRewardAndTheRoadPointsAndIsSaved) {
    BoardServices s;
    // Exactly the Journey task's target, so the task can be claimed as soon as Start() has
    // assigned it, with no action performed.
    s.actions.counts["pa_bought"] = 2;
    s.player.progress.setupPass = true;
    s.Start();
    Heard heard;
    Claim(s, "s_journey");
    EXPECT_EQ(s.ledger.GetCurrency(Currency::Gold), 100);
    auto& p = s.player.progress;
    EXPECT_EQ(p.taskBoardRewardRoadPoints, 10);
    EXPECT_EQ(p.passToken, 10) << "the pass is set up: its points grow too";
    EXPECT_EQ(p.journeyTasksAlreadyCompleted, (std::optional<std::vector<std::string>>{{"j_build"}}));
    EXPECT_TRUE(*p.currentTasksClaimed->TryGet("s_journey"));
    EXPECT_EQ(heard.pressed, (std::vector<std::string>{"claim_task:j_build:10"}));
    EXPECT_TRUE(heard.popups.empty());
    // Reached road entries make the board claimable again.
    EXPECT_TRUE(s.board.CheckIfThereIsTaskAvailableToClaim()) << "10 points reach the 10 threshold";
}

TEST(TaskBoardManager, ClaimingEveryRequiredRoadEntryMovesOnWithTheSurplus) {
    BoardServices s;
    s.Start();
    Heard heard;
    auto& p = s.player.progress;
    // The points are written straight into the save, which the board reads at the claim, so no
    // tasks are needed to earn them. 55 is above all three thresholds of the first road: 10, 30
    // and 50.
    p.taskBoardRewardRoadPoints = 55;
    // Entry 0 (50, the exclusive one) is not required while the special attraction is inactive.
    EXPECT_TRUE(s.board.ClaimRoadReward("gems_5"));
    EXPECT_EQ(heard.roadUpdated, 0) << "the 30 entry is still unclaimed";
    EXPECT_EQ(s.ledger.GetCurrency(Currency::Gems), 5);
    // This was the last required entry, so the same call pays the reward, takes the threshold off
    // the points, empties the claimed list and puts the next road in place. The claimed list has
    // to be emptied, as it would otherwise speak for entries of the new road.
    EXPECT_TRUE(s.board.ClaimRoadReward("gold_100"));
    EXPECT_EQ(heard.roadUpdated, 1);
    EXPECT_EQ(p.taskBoardRewardRoadPoints, 25) << "55 minus the largest required threshold, 30";
    ASSERT_NE(s.board.CurrentRoad(), nullptr);
    EXPECT_EQ(s.board.CurrentRoad()->id, "road_b");
    EXPECT_TRUE(p.currentTaskBoardRoadRewardsClaimed->empty());
    EXPECT_EQ(heard.pressed, (std::vector<std::string>{"claim_progression:-:0", "claim_progression:-:0"}));
    // The looping road comes back after itself; the first road is never chosen again.
    p.taskBoardRewardRoadPoints = 45;
    EXPECT_TRUE(s.board.ClaimRoadReward("gold_100"));
    EXPECT_EQ(s.board.CurrentRoad()->id, "road_b");
    EXPECT_EQ(p.taskBoardRewardRoadPoints, 25);
}

TEST(TaskBoardManager, APaidRefreshRestartsThePeriodAndAShortBalanceOpensTheLackPopup) {
    BoardServices s;
    s.Start();
    Heard heard;
    auto& p = s.player.progress;
    // A copy, while p refers to the live save: comparing the two later shows whether the period
    // was moved.
    const auto finish = p.currentTasksFinishDate;
    // Gives the refresh some progress to wipe; without it the last check of this test would hold
    // even if nothing were reset.
    p.currentTasksProgress->insert_or_assign("r_like", 2);
    // The balance is 0 gems against a price of 10, so this tap may only open the popup. The tasks,
    // the finish date and the timer must stay as they were.
    EventManager::Instance().Raise(RefreshTasksButtonTappedEvent{});
    ASSERT_EQ(heard.popups.size(), 1u);
    EXPECT_EQ(heard.popups[0].popup, Popups::Popup::LackHardCurrency);
    EXPECT_TRUE(heard.popups[0].force);
    EXPECT_EQ(std::any_cast<std::string>(heard.popups[0].metadata->at("name")), "refresh_tasks");
    // any_cast needs the exact stored type: the price has to be put in as int64_t, and a plain int
    // would throw here even with the right value.
    EXPECT_EQ(std::any_cast<int64_t>(heard.popups[0].metadata->at("elementPrice")), 10);
    EXPECT_EQ(heard.newTasks, 0);
    EXPECT_EQ(p.currentTasksFinishDate, finish);

    s.ledger.ChangeCurrencyValue(Currency::Gems, 15, Currencies::CurrencyReason::Purchase);
    // An hour passes so that a period counted from now ends at a different moment than the first
    // one; without it an unchanged finish date would pass the check below.
    s.clock.Advance(3600);
    EventManager::Instance().Raise(RefreshTasksButtonTappedEvent{});
    EXPECT_EQ(s.ledger.GetCurrency(Currency::Gems), 5);
    EXPECT_EQ(heard.newTasks, 1);
    EXPECT_EQ(p.currentTasksFinishDate, s.clock.now.AddSeconds(kDay)) << "before the end: a new period from now";
    EXPECT_EQ(heard.timers, (std::vector<Engine::DateTime>{p.currentTasksFinishDate}));
    EXPECT_EQ(heard.pressed, (std::vector<std::string>{"refresh:-:0"}));
    EXPECT_EQ(s.TaskIn("s_journey"), "j_build") << "an unclaimed Journey task comes back";
    // The saved progress may be gone or be zero after a refresh; both count as reset, so a missing
    // key is read as 0.
    EXPECT_EQ(p.currentTasksProgress->TryGet("r_like") ? *p.currentTasksProgress->TryGet("r_like") : 0, 0);
}

TEST(TaskBoardManager, TheAutomaticRefreshLandsWithinThePeriodAfterNowUnlessATaskWaits) {
    BoardServices s;
    s.Start();
    auto& p = s.player.progress;
    const auto finish = p.currentTasksFinishDate;
    // Two and a half periods after the end. The automatic refresh adds whole periods to the old
    // finish date until it lies ahead of now, which gives 3 days, whereas a paid refresh counts
    // from the current time.
    s.clock.now = finish.AddSeconds(2.5 * kDay);
    // Set on the task itself rather than through a park action, so the wait is shown to depend on
    // the task's present value: 2 of 2 blocks the refresh, and 0 lets it through.
    s.Slot("s_journey").taskAssigned->SetCurrentProgressValue(2);
    s.board.CheckIfUpdateTimerAndTasks();
    EXPECT_EQ(p.currentTasksFinishDate, finish) << "a finished task waits to be claimed";
    s.Slot("s_journey").taskAssigned->SetCurrentProgressValue(0);
    s.board.CheckIfUpdateTimerAndTasks();
    EXPECT_EQ(p.currentTasksFinishDate, finish.AddSeconds(3 * kDay));
    // The timer channel's end does the same.
    s.clock.now = p.currentTasksFinishDate.AddSeconds(10);
    EventManager::Instance().Raise(
        GameEvents::SubscriptionExpired{.subscription = GameEvents::Subscription::TaskBoard, .id = "TaskBoard"});
    EXPECT_EQ(p.currentTasksFinishDate, finish.AddSeconds(4 * kDay));
}

TEST(TaskBoardManager, AnExpansionOfTheMainParkOpensTheSlotThatWaitedForIt) {
    BoardServices s;
    s.Start("spooky");
    // The area is in the main park's save before the event is raised, so at the first check it is
    // the current park, not a missing area, that keeps the slot locked.
    s.player.Main().unlockedAreas->push_back("main_area_2");
    EventManager::Instance().Raise(GameEvents::ParkExpanded{
        .level = 2, .id = "main_area_2", .isDefaultExpansion = false, .actionTarget = nullptr});
    EXPECT_FALSE(s.Slot("s_later").unlocked) << "another park is current";
    s.Start("main");
    EventManager::Instance().Raise(GameEvents::ParkExpanded{
        .level = 2, .id = "main_area_2", .isDefaultExpansion = false, .actionTarget = nullptr});
    EXPECT_TRUE(s.Slot("s_later").unlocked);
    EXPECT_EQ(s.TaskIn("s_later"), "r_fireworks") << "the set 2 task of the newly open area";
}

TEST(TaskBoardManager, WhenASetRunsOutThePickerRepeatsThenTakesAnySetThenGivesUp) {
    // One Routine task of set 1 and two Routine slots of set 1, then a slot of set 3 that no task has.
    auto config = BoardConfig(std::string(kBoardSheets).replace(
        std::string(kBoardSheets).find(R"({"id": "s_later")"), std::string(R"({"id": "s_later", "type": 2, "expansionsNeeded": 2, "set": 2})").size(),
        R"({"id": "s_second", "type": 2, "expansionsNeeded": 0, "set": 1}, {"id": "s_nothing", "type": 0, "expansionsNeeded": 0, "set": 3})"));
    BoardServices s(config);
    s.player.ads.remove_ads_purchased = true;  // leaves r_like as the only Routine task of set 1
    // Capturing has to begin before Start(), since the slots are filled, and the failure logged,
    // during that call.
    Engine::Log::Capture log;
    s.Start();
    EXPECT_EQ(s.TaskIn("s_routine"), "r_like");
    EXPECT_EQ(s.TaskIn("s_second"), "r_like") << "repeats on the board before taking another set";
    EXPECT_EQ(s.TaskIn("s_nothing"), "");
    const auto& lines = log.Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const auto& l) { return l.text.find("Unknown TaskType in slot: s_nothing") != std::string::npos; }));
    // Checks every slot, including those filled by a fallback: running out of tasks must not bring
    // back the advertisement task that the purchase rules out.
    for (const auto& [id, slot] : *s.board.GetTaskBoardSlotsInfo())
        EXPECT_FALSE(slot->taskAssigned && slot->taskAssigned->id == "task_watch_ads") << "never with ads removed";
}

TEST(TaskBoardManager, AfterAResetTheBoardComesBackFromTheSave) {
    BoardServices s;
    s.player.ads.remove_ads_purchased = true;
    s.actions.counts["pa_bought"] = 2;
    s.Start();
    // Two likes of the three needed leave an unfinished task, so the restore has to bring back a
    // partial count as well as the claimed slot.
    s.actions.Perform("pa_like", 2);
    Claim(s, "s_journey");
    const auto finish = s.player.progress.currentTasksFinishDate;
    // Drops the board's live state only. The save in s.player stays, and it is all the second
    // Start() has to work from.
    EventManager::Instance().Raise(Lifecycle::RetryConnectionEvent{});
    EXPECT_EQ(s.board.CurrentTaskSlots(), nullptr);
    EXPECT_EQ(s.board.CurrentRoad(), nullptr);
    // If the restore wrongly began a new period, its finish date would now be a minute later than
    // the saved one.
    s.clock.Advance(60);
    s.Start();
    EXPECT_EQ(s.TaskIn("s_journey"), "j_build");
    EXPECT_TRUE(s.Slot("s_journey").claimed);
    EXPECT_EQ(s.TaskIn("s_routine"), "r_like");
    EXPECT_EQ(s.Slot("s_routine").taskAssigned->progressData.currentTaskValue, 2);
    EXPECT_EQ(s.player.progress.currentTasksFinishDate, finish);
    EXPECT_EQ(s.board.CurrentRoad()->id, "road_a");
    EXPECT_EQ(s.player.progress.nonLoopRoadsAlreadySelected->size(), 1u) << "the saved road is not recorded twice";
}

TEST(TaskBoardManager, ASavedTaskThatNoLongerExistsIsReplaced) {
    BoardServices s;
    // The map is optional and has to be created before a slot can be written to it. Only this one
    // slot is saved, as the rest of the board is not needed here.
    s.player.progress.currentTasksInSlots.emplace();
    s.player.progress.currentTasksInSlots->insert_or_assign("s_journey", "task_gone");
    s.Start();
    EXPECT_EQ(s.TaskIn("s_journey"), "j_build");
    // The replacement must reach the save too; otherwise the next start would meet the unknown id
    // again.
    EXPECT_EQ(*s.player.progress.currentTasksInSlots->TryGet("s_journey"), "j_build");
}

}  // namespace
}  // namespace Bustlefield::Tasks::Testing
