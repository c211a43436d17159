// The task board on the real start-up: the task tutorial points at the HUD's
// task-board button, a click opens the board and its close button moves the
// tutorial on; a task on the board advances with the park's likes, the HUD
// badge comes up and the slot's claim button pays the task's reward.
//
// BF_TASKBOARD_SHOT=<png> keeps a picture of the open board.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <cstdlib>

#include "Engine/Core/GameObject.h"
#include "Engine/Window/Window.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/core/faces/GuideManager.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/persistence/SaveTypes.h"
#include "Game/screens/ranking/RankPopUp.h"
#include "Game/screens/taskboard/TaskBoardHUDController.h"
#include "Game/progression/taskboard/TaskBoardManager.h"
#include "Game/screens/taskboard/TaskBoardPopup.h"
#include "Engine/UI/UI.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/economy/RewardInfo.h"
#include "Game/economy/VisualRewardElement.h"
#include "Game/ui/PopupControllers.h"
#include "Game/tutorial/director/TutorialController.h"
#include "Game/tutorial/mask/GuideMask.h"
#include "Game/tutorial/steps/OpeningTutorials.h"
#include "VModules/BetterScrollRect/ScrollLayouter.h"
#include "VModules/Buttons/VButtonUI.h"

namespace {

using namespace Bustlefield;
using Tutorial::TutorialController;
using Tutorial::TutorialStep;

class TaskBoardChain : public TestSupport::InProcessGame {
protected:
    TaskBoardChain() : InProcessGame("taskboard") { m_playTutorial = true; }

    bool LevelStarted() const { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }
    static bool GuideShows() { return Tutorial::GuideManager::inst().isShowing(); }
    static Engine::Rect Hole() {
        const auto& targets = Guider::GuideManager::inst().targets();
        return targets.empty() || !targets.front() ? Engine::Rect{} : targets.front()->ScreenRect();
    }
    static Engine::Vector2 CentreOf(Engine::GameObject* go) {
        return go->GetComponent<Engine::UI::RectTransform>()->ScreenRect().center();
    }
    static Tasks::TaskBoardHUDController* Hud() {
        auto* holder = Engine::GameObject::Find("TaskBoardHUD");
        return holder ? holder->GetComponent<Tasks::TaskBoardHUDController>() : nullptr;
    }
    Tasks::ITaskBoardManager* Board() const {
        auto* c = BaseParks();
        return c ? c->TryResolve<Tasks::ITaskBoardManager>() : nullptr;
    }

    // A first run leaves a save; the steps before `upTo` are then recorded in it, and `edit` changes it further.
    void PrepareSave(TutorialStep upTo, const std::function<void(Progress::ProgressData&)>& edit = nullptr) {
        Launch();
        ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
        auto* player = Project<Progress::IPlayerService>();
        ASSERT_NE(player, nullptr);
        auto& done = player->Progress().completedTutorials;
        if (!done) done.emplace();
        for (TutorialStep step : TutorialController::TutorialSteps()) {
            if (step == upTo) break;
            if (!Progress::ListContains(done, step)) done->push_back(step);
        }
        if (edit) edit(player->Progress());
        // The park's welcome was seen then: the next start greets nobody.
        player->Progress().currentParkData->welcomePopupShown = true;
        MarkOffersShown();
        player->Save("test", false);
        Stop();
    }
    void KeepShot() {
        if (const char* shot = std::getenv("BF_TASKBOARD_SHOT")) {
            Engine::World::Instance().RunFrames(30);
            Engine::Window::Main()->SaveScreenshot(shot);
        }
    }
};

TEST_F(TaskBoardChain, TheTaskStepPointsAtTheButtonAndClosingTheBoardMovesTheTutorialOn) {
    // No advertisement for the opening gift: nothing else comes up between the two steps.
    Tutorial::TaskTutorialProcessor::s_adReady = [](const std::string&) { return false; };
    PrepareSave(TutorialStep::Task);
    Launch(true);
    ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
    ASSERT_TRUE(RunUntil([] { return TutorialController::IsStepActive(TutorialStep::Task); }, 6000));
    auto* hud = Hud();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(RunUntil([&] { return hud->m_taskBoardButton->activeInHierarchy(); }, 600)) << "the first ride is built";
    ASSERT_TRUE(RunUntil([] { return GuideShows(); }, 6000)) << "the task step asks for the mask on the button";
    const Engine::Vector2 at = CentreOf(hud->m_taskBoardButton);
    ASSERT_TRUE(Hole().Contains(at)) << "the button lies outside the guide's hole";

    Click(static_cast<int>(at.x), static_cast<int>(at.y));
    auto* popup = Shown<Tasks::TaskBoardPopup>();
    ASSERT_NE(popup, nullptr) << "the board did not open";
    EXPECT_FALSE(GuideShows()) << "the tap takes the mask away";
    EXPECT_FALSE(TutorialController::IsStepCompleted(TutorialStep::Task)) << "opening is not yet looking";
    ASSERT_EQ(popup->Slots().size(), 4u);
    EXPECT_NE(popup->Slots().front()->Slot()->taskAssigned, nullptr);
    EXPECT_TRUE(popup->Slots().front()->m_unlockedFace->activeSelf());
    EXPECT_TRUE(popup->Slots().back()->m_lockedFace->activeSelf()) << "the last slot waits for more areas";
    EXPECT_FALSE(popup->RoadItems().empty());
    KeepShot();

    Engine::Ref<Tasks::TaskBoardPopup> alive(popup);
    ClickUI(popup->m_closeButton->gameObject());
    ASSERT_TRUE(RunUntil([] { return TutorialController::IsStepCompleted(TutorialStep::Task); }, 600));
    EXPECT_TRUE(RunUntil([&] { return !alive || !alive->gameObject()->activeInHierarchy(); }, 600)) << "the board closes";
    auto* player = Project<Progress::IPlayerService>();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(Progress::ListContains(player->Progress().completedTutorials, TutorialStep::Task));
    // The food stand's step comes next: the first area's stand is open, and its step waits for no free screen.
    EXPECT_TRUE(RunUntil([] { return TutorialController::IsStepActive(TutorialStep::FoodStand); }, 6000));
    Tutorial::TaskTutorialProcessor::s_adReady = nullptr;
}

TEST_F(TaskBoardChain, ATaskAdvancesWithLikesAndItsClaimButtonPaysTheReward) {
    PrepareSave(TutorialStep::None, [](Progress::ProgressData& p) {
        // The board's routine slot holds the likes task, its period still running; the journey slot
        // holds one far from reached (the first run's tutorial ride reached the second attraction's).
        p.currentTasksInSlots.emplace();
        p.currentTasksInSlots->insert_or_assign("slot_journey_1", "task_get_second_expansion");
        p.currentTasksInSlots->insert_or_assign("slot_routine_1", "task_collect_likes");
        p.currentTasksFinishDate = Engine::DateTime::FromUnixMilliseconds(kServerTimeMs).AddSeconds(3600);
    });
    Launch(true);
    ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
    Tasks::ITaskBoardManager* board = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (board = Board()) && board->CurrentTaskSlots(); }, 6000));
    Tasks::TaskBoardSlotsInfo* likes = nullptr;
    for (auto* slot : *board->CurrentTaskSlots())
        if (slot->id == "slot_routine_1") likes = slot;
    ASSERT_NE(likes, nullptr);
    ASSERT_NE(likes->taskAssigned, nullptr);
    ASSERT_EQ(likes->taskAssigned->id, "task_collect_likes");
    const int target = likes->taskAssigned->progressData.completeTaskValue;
    auto* hud = Hud();
    ASSERT_NE(hud, nullptr);
    EXPECT_FALSE(hud->m_notification->m_notificationIcon->activeSelf());

    // Likes collected in the park, as a tap on a visitor's like bubble announces them.
    for (int i = 0; i < target; ++i)
        VEventManager::EventManager::Instance().Raise(
            GameEvents::LikeCollectedEvent{.likeType = Visitors::LikeType::Funny});
    EXPECT_EQ(likes->taskAssigned->progressData.currentTaskValue, target);
    EXPECT_TRUE(likes->IsAvailableToClaim());
    EXPECT_TRUE(hud->m_notification->m_notificationIcon->activeSelf()) << "the HUD badge shows a claimable task";

    ASSERT_TRUE(RunUntil([&] { return hud->m_taskBoardButton->activeInHierarchy(); }, 600));
    ClickUI(hud->m_taskBoardButton);
    auto* popup = Shown<Tasks::TaskBoardPopup>();
    ASSERT_NE(popup, nullptr);
    Tasks::TaskSlot* view = nullptr;
    for (auto* s : popup->Slots())
        if (s->Slot() == likes) view = s;
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->m_claimButton->gameObject()->activeInHierarchy());
    // The board's column: its layouter holds the slots in the board's order, each under the one before.
    ASSERT_NE(popup->m_layouter, nullptr);
    const auto& laid = popup->m_layouter->allItems();
    ASSERT_EQ(laid.size(), popup->Slots().size());
    float previousTop = 0;
    for (size_t i = 0; i < laid.size(); ++i) {
        EXPECT_EQ(laid[i], popup->Slots()[i]->m_layoutItem);
        const auto r = popup->Slots()[i]->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
        if (i > 0) {
            EXPECT_NEAR(r.y - previousTop, 225.f * r.height / 200.f, 0.5f) << "slot " << i;
        }
        EXPECT_TRUE(laid[i]->IsVisible()) << "slot " << i << " lies inside the board's view";
        previousTop = r.y;
    }
    KeepShot();

    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    ASSERT_NE(ledger, nullptr);
    auto* player = Project<Progress::IPlayerService>();
    // The park earns Gold meanwhile: only the task's own payment is counted.
    struct Paid {
        int64_t gold = 0;
        void On(const GameEvents::CurrencyChanged& e) {
            if (e.currency == Currencies::Currency::Gold && e.reason == Currencies::CurrencyReason::TaskCompletedReward) gold += e.delta;
        }
    } paid;
    VEventManager::EventManager::Instance().AddListener(VEventManager::EventDelegate<GameEvents::CurrencyChanged>(&paid, &Paid::On));
    // The road's items draw over the board, each on its own canvas above the board's.
    ASSERT_FALSE(popup->RoadItems().empty());
    auto overriding = [&] {
        size_t n = 0;
        for (auto* item : popup->RoadItems()) n += item->OverridesSorting() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(overriding(), popup->RoadItems().size());
    const int boardOrder = popup->gameObject()->GetComponentInParent<Engine::UI::Canvas>()->sortingOrder;
    EXPECT_EQ(popup->RoadItems().front()->m_itemCanvas->sortingOrder, boardOrder + Tasks::TaskRewardRoadItem::kOverrideSortingOrder);
    const int points = player->Progress().taskBoardRewardRoadPoints;
    ClickUI(view->m_claimButton->gameObject());
    // The reward's flight passes over the road, which takes its place back once the flight is over.
    EXPECT_TRUE(RunUntil([&] { return overriding() == 0; }, 600)) << "the road stays over the reward's flight";
    EXPECT_EQ(popup->RoadItems().front()->m_itemCanvas->sortingOrder, boardOrder);
    EXPECT_TRUE(RunUntil([&] { return overriding() == popup->RoadItems().size(); }, 3000));
    const bool wasPaid = RunUntil([&] { return paid.gold > 0; }, 3000);
    Engine::World::Instance().RunFrames(10);
    VEventManager::EventManager::Instance().RemoveListener(VEventManager::EventDelegate<GameEvents::CurrencyChanged>(&paid, &Paid::On));
    ASSERT_TRUE(wasPaid) << "no reward paid";
    EXPECT_EQ(paid.gold, 100) << "the likes task's reward: 100 gold";
    EXPECT_EQ(player->Progress().taskBoardRewardRoadPoints, points + 5);
    EXPECT_TRUE(likes->claimed);
    EXPECT_TRUE(view->m_doneMark->activeSelf());
    EXPECT_TRUE(*player->Progress().currentTasksClaimed->TryGet("slot_routine_1"));

    // A box's tile on the road opens what the box holds: the road goes under that popup and comes
    // back over the board when it closes, each item's glow pulsing exactly while its claim waits.
    Tasks::TaskRewardRoadItem* box = nullptr;
    for (auto* item : popup->RoadItems())
        if (item->GetReward() && item->GetReward()->GetRewardInfo() &&
            item->GetReward()->GetRewardInfo()->rewardType == Rewards::RewardType::Gacha && !item->AvailableToClaim())
            box = item;
    ASSERT_NE(box, nullptr) << "the road holds a box";
    auto* popups = BaseParks()->Resolve<Popups::PopupController>();
    box->GetReward()->OnClickRewardButton();
    ASSERT_TRUE(RunUntil([&] { return popups->IsPopupActive(Popups::Popup::GachaContentInfo); }, 600));
    EXPECT_EQ(overriding(), 0u);
    for (auto* item : popup->RoadItems()) EXPECT_EQ(item->AvailableAnimationPlaying(), item->AvailableToClaim()) << item->RewardId();
    VEventManager::EventManager::Instance().Raise(Popups::ClosePopupsRequest{.listPopups = {Popups::Popup::GachaContentInfo}});
    ASSERT_TRUE(RunUntil([&] { return !popups->IsPopupActive(Popups::Popup::GachaContentInfo); }, 600));
    EXPECT_TRUE(RunUntil([&] { return overriding() == popup->RoadItems().size(); }, 60));
    for (auto* item : popup->RoadItems()) EXPECT_EQ(item->AvailableAnimationPlaying(), item->AvailableToClaim()) << item->RewardId();
}

}  // namespace

// The HUD keeps its ranking button hidden; shown (as another edition would),
// its tap opens the publisher's ranking from the game's popup catalogue.
TEST_F(TaskBoardChain, TheRankingButtonOnceShownOpensTheRankingPopup) {
    PrepareSave(TutorialStep::None);
    Launch(true);
    ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
    auto* hud = Hud();
    ASSERT_NE(hud, nullptr);
    EXPECT_FALSE(hud->m_RankButton->activeSelf());
    hud->m_RankButton->SetActive(true);
    Engine::World::Instance().RunFrames(2);
    ClickUI(hud->m_RankButton);
    auto* ranking = Shown<Qn::RankPopUp>();
    ASSERT_NE(ranking, nullptr) << "the ranking did not open";
    EXPECT_EQ(ranking->type, Popups::Popup::Ranking);
    EXPECT_TRUE(ranking->openFriendRank);
}
