// The board's popup over a board the test sets up: the slots it shows, the
// refresh that shows each old task until the refresh clip swaps in the new
// one, the removed-advertisements rule, and what its buttons ask for.
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/UI/UI.h"
#include "Game/actions/PlayerActions.h"
#include "Game/events/progression/TaskBoardEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/screens/taskboard/TaskBoardPopup.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"
#include "tests/Game/progression/taskboard/TaskBoardFixtures.h"

namespace Bustlefield::Tasks::Testing {
namespace {

using VEventManager::EventDelegate;
using VEventManager::EventManager;

// Shows a real popup over a fake that is both the board it reads and the target of its claims, so
// what is displayed and what is claimed meet in one object. A tap on a claim button travels
// through PlayerActions to the fake, which marks the slot and logs the claim. To test a refresh, a
// test changes the slot or its task in place, raises NewTasksLoadedEvent and runs frames until the
// clip has played. Slots, tasks and fakes all belong to the fixture and are passed by address.
struct FakeBoard : ITaskBoardManager, ITaskBoardClaims {
    std::vector<TaskBoardSlotsInfo*> slots;
    TaskRewardRoadInfo road;
    // Counts the requests for an update check; showing the popup and running two frames in SetUp
    // must add up to exactly one.
    int checks = 0;
    std::vector<std::string> claims;  // "task:<slot>" or "road:<reward>", in order
    // The catalogue getters return null, so the popup is tested on the current road and the
    // current slots alone.
    const ById<std::shared_ptr<TaskRewardRoadInfo>>* RoadsInfo() const override { return nullptr; }
    const TaskRewardRoadInfo* CurrentRoad() const override { return &road; }
    const ById<std::shared_ptr<Tasks::TasksInfo>>* GetTasksInfo() const override { return nullptr; }
    const ById<std::shared_ptr<Tasks::TaskBoardSlotsInfo>>* GetTaskBoardSlotsInfo() const override { return nullptr; }
    const std::vector<TaskBoardSlotsInfo*>* CurrentTaskSlots() const override { return &slots; }
    int32_t GetRefreshTasksPrice() const override { return 10; }
    Currencies::Currency GetRefreshTasksCurrency() const override { return Currencies::Currency::Gems; }
    // False keeps the road's exclusive entry, the one at 40 points, inactive.
    bool TaskBoardSpecialAttractionActive() const override { return false; }
    void CheckIfUpdateTimerAndTasks() override { ++checks; }

    // Gives null for an id that is not on the board.
    TaskBoardSlotsInfo* Find(const std::string& id) const {
        for (auto* slot : slots)
            if (slot->id == id) return slot;
        return nullptr;
    }
    // Claimed is checked before readiness: a claimed task still stands at 3 of 3 and would
    // otherwise report Claimable again.
    ClaimState TaskClaimState(const std::string& slotId) const override {
        const auto* slot = Find(slotId);
        if (!slot || !slot->taskAssigned) return ClaimState::Unknown;
        if (slot->claimed) return ClaimState::Claimed;
        return slot->IsAvailableToClaim() ? ClaimState::Claimable : ClaimState::NotReady;
    }
    // The state check also guards the Find below it, because an unknown slot gives Unknown and
    // returns before the dereference.
    bool ClaimTask(const std::string& slotId) override {
        if (TaskClaimState(slotId) != ClaimState::Claimable) return false;
        Find(slotId)->claimed = true;
        claims.push_back("task:" + slotId);
        return true;
    }
    // The log is the sole record of road claims. A reward is Claimed once "road:<id>" is in it and
    // Claimable before that, whatever the points.
    ClaimState RoadRewardClaimState(const std::string& rewardId) const override {
        for (const auto& claimed : claims)
            if (claimed == "road:" + rewardId) return ClaimState::Claimed;
        return ClaimState::Claimable;
    }
    bool ClaimRoadReward(const std::string& rewardId) override {
        claims.push_back("road:" + rewardId);
        return true;
    }
};

// Keeps a count and no events. The destructor rebuilds the delegate from the same object and
// method to unsubscribe; otherwise the event manager would go on pointing at a dead listener.
template <class E>
struct Heard {
    int count = 0;
    Heard() { EventManager::Instance().AddListener(EventDelegate<E>(this, &Heard::On)); }
    ~Heard() { EventManager::Instance().RemoveListener(EventDelegate<E>(this, &Heard::On)); }
    void On(const E&) { ++count; }
};

// The progress pair is current first, then target: 1 and 3 show as "1/3". Reward and road points
// stay at their defaults until a test sets them.
TasksInfo Task(const std::string& id, const std::string& description, int current, int complete) {
    TasksInfo task;
    task.id = id;
    task.type = TaskType::Routine;
    task.description = description;
    task.progressData = {current, complete};
    return task;
}

class TaskBoardPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& world = Engine::World::Instance();
        world.Reset();
        // A manual clock keeps frame time independent of the machine's speed, so a fixed number of
        // frames always covers the same stretch of a clip.
        world.SetClock(std::make_shared<Engine::ManualClock>());
        open.SetUnlocked(true);
        open.id = "open";
        open.SetTaskAssigned(&oldTask);
        locked.id = "locked";
        locked.expansionsNeeded = 2;
        board.slots = {&open, &locked};
        // Listed from 40 down to 10 on purpose: the popup has to sort them for item 0 to be 10 and
        // item 2 to be 40.
        board.road.roadRewards = {{40, {"top"}}, {20, {"second"}}, {10, {"first"}}};
        auto* canvas = Engine::UI::CreateCanvas("Popups", 50);
        popup = TaskBoardPopup::Build(canvas->transform());
        popup->Construct(&board, &player, &clock, nullptr, &factory, &actions);
        // Called by hand, since no popup controller runs here. The slots and the road are filled
        // by now, ready for the popup to read.
        popup->OnModalShow();
        world.RunFrames(2);
    }
    void TearDown() override { Engine::World::Instance().Reset(); }
    static std::string Tr(const std::string& key) { return VModules::Localization::Localization::GetTranslation(key); }
    static std::string Shown(TaskSlot* view) { return view->m_description->text(); }

    FakePlayer player;
    TestSupport::FixedServerClock clock;
    FakeBoard board;
    TaskSlotFactory factory;
    // The claims go to the fake board.
    Bustlefield::Actions::PlayerActions actions{[this] {
        // Runs while the fixture is being constructed. The player and the board are declared
        // above, so they already exist when their addresses are taken.
        Bustlefield::Actions::ActionContext ctx;
        ctx.playerService = &player;
        ctx.taskClaims = &board;
        return ctx;
    }()};
    // The slots hold pointers to these tasks, so a test that edits a task changes what the board
    // reports without assigning it again.
    TasksInfo oldTask = Task("old", "D_OLD_TASK", 1, 3);
    TasksInfo newTask = Task("new", "D_NEW_TASK", 0, 3);
    // Routine like the others; just its id and texts set it apart.
    TasksInfo adsTask = Task("task_watch_ads", "D_ADS", 0, 3);
    TaskBoardSlotsInfo open, locked;
    TaskBoardPopup* popup = nullptr;
};

TEST_F(TaskBoardPopupTest, ShowsEverySlotOfTheBoardAndTheRoadInAscendingOrder) {
    EXPECT_EQ(board.checks, 1) << "the timer asks the board whether a new set is due";
    ASSERT_EQ(popup->Slots().size(), 2u);
    auto* first = popup->Slots()[0];
    EXPECT_TRUE(first->m_unlockedFace->activeSelf());
    EXPECT_EQ(Shown(first), Tr("D_OLD_TASK"));
    EXPECT_EQ(first->m_progressBar->m_text->text(), "1/3");
    EXPECT_FALSE(first->m_claimButton->isInteractable()) << "not yet complete";
    EXPECT_TRUE(popup->Slots()[1]->m_lockedFace->activeSelf());
    EXPECT_FALSE(popup->Slots()[1]->m_unlockedFace->activeSelf()) << "a locked slot only shows its unlock text";
    ASSERT_EQ(popup->RoadItems().size(), 3u);
    EXPECT_EQ(popup->RoadItems()[0]->GetRoadPoints(), 10);
    EXPECT_EQ(popup->RoadItems()[2]->GetRoadPoints(), 40);
    EXPECT_FALSE(popup->RoadItems()[2]->IsActive()) << "the exclusive entry waits for the special attraction";
}

TEST_F(TaskBoardPopupTest, ARefreshShowsTheOldTaskUntilTheClipSwapsInTheNewOne) {
    // The slot already holds the new task when the event goes out, so the old text can come only
    // from what the popup remembered.
    open.SetTaskAssigned(&newTask);
    EventManager::Instance().Raise(NewTasksLoadedEvent{});
    ASSERT_EQ(popup->Slots().size(), 2u);
    // Fetched after the event, because a refresh can replace the slot views.
    auto* view = popup->Slots()[0];
    EXPECT_EQ(Shown(view), Tr("D_OLD_TASK"));
    Engine::World::Instance().RunFrames(60);
    EXPECT_EQ(Shown(view), Tr("D_NEW_TASK"));
    EXPECT_EQ(view->m_progressBar->m_text->text(), "0/3");
}

TEST_F(TaskBoardPopupTest, WithAdvertisementsRemovedTheWatchAdsTaskIsClaimable) {
    // Recorded before the event, so the refresh already sees the purchase.
    player.ads.remove_ads_purchased = true;
    open.SetTaskAssigned(&adsTask);
    EventManager::Instance().Raise(NewTasksLoadedEvent{});
    Engine::World::Instance().RunFrames(60);
    auto* view = popup->Slots()[0];
    // The rule writes to the task itself: its progress goes from 0 to 3 of 3, and the button
    // becomes tappable as a result.
    EXPECT_EQ(adsTask.progressData.currentTaskValue, 3);
    EXPECT_TRUE(view->m_claimButton->isInteractable());
    EXPECT_EQ(view->m_claimText->text(), Tr("CINEMA_POPUP_CLAIM"));
}

TEST_F(TaskBoardPopupTest, TheButtonsAskTheBoardAndClosingLooksAtTheTask) {
    Heard<RefreshTasksButtonTappedEvent> refreshes;
    Heard<TaskBoardPopupClosedEvent> closes;
    Heard<GameEvents::CompleLookTaskEvent> looked;
    popup->m_refreshButton->OnTap().Invoke();
    EXPECT_EQ(refreshes.count, 1);
    popup->m_closeButton->OnTap().Invoke();
    EXPECT_EQ(closes.count, 1);
    EXPECT_EQ(looked.count, 1) << "the task step is not recorded as done";
}

TEST_F(TaskBoardPopupTest, ClaimingMarksTheSlotAndHandsTheTaskToTheBoard) {
    // The open slot points at this task, so 3 of 3 makes it claimable. The event below makes the
    // popup read it again.
    oldTask.progressData.currentTaskValue = 3;
    oldTask.reward = "gold_100";
    oldTask.roadPoints = 7;
    EventManager::Instance().Raise(NewTasksLoadedEvent{});
    Engine::World::Instance().RunFrames(60);
    auto* view = popup->Slots()[0];
    view->m_claimButton->OnTap().Invoke();
    view->m_claimButton->OnTap().Invoke();  // a second tap finds the slot claimed
    // One entry after two taps: the second claim did not reach the log.
    EXPECT_EQ(board.claims, (std::vector<std::string>{"task:open"}));
    EXPECT_TRUE(open.claimed);
    EXPECT_TRUE(view->m_doneMark->activeSelf());
    EXPECT_FALSE(view->m_claimButton->gameObject()->activeSelf());
}

}  // namespace
}  // namespace Bustlefield::Tasks::Testing
