// The task board on the real start-up: the task tutorial points at the HUD's
// task-board button, a click opens the board and its close button moves the
// tutorial on; a task on the board advances with the park's likes, the HUD
// badge comes up and the slot's claim button pays the task's reward; the
// road's last claim moves the board to its next road with every tile tappable.
//
// BF_TASKBOARD_SHOT=<png> keeps a picture of the open board;
// BF_TASKBOARD_LANGUAGE_SHOT=<prefix> keeps it after each switch (<prefix>-en.png, <prefix>-zh.png).
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "Engine/Core/GameObject.h"
#include "Engine/Window/Window.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/core/faces/GuideManager.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/persistence/SaveTypes.h"
#include "Game/screens/gachashow/GachaOpenSequenceView.h"
#include "Game/screens/gachashow/GachaOpenSequenceViewStates.h"
#include "Game/screens/ranking/RankPopUp.h"
#include "Game/services/localization/LocalizationManager.h"
#include "Game/parks/visuals/ParkName.h"
#include "VModules/Localization/Localization.h"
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
    static bool Under(const Engine::GameObject* go, const Engine::Transform* parent) {
        for (const Engine::Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
            if (t == parent) return true;
        return false;
    }
    // The box-opening show while its scene is loaded.
    static Gacha::GachaOpenSequenceView* FindShow() {
        for (Engine::GameObject* go : Engine::World::Instance().AllObjects())
            if (auto* view = go->GetComponent<Gacha::GachaOpenSequenceView>()) return view;
        return nullptr;
    }
    static std::string PathOf(const Engine::GameObject* go) {
        std::string path;
        for (const Engine::Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
            path = t->gameObject()->name() + (path.empty() ? "" : "/") + path;
        return go ? path : "nothing";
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

// Claiming the road's last reward moves the board to its next road, built in the same frame where
// the old one stood. In every frame drawn, each tile's button takes a tap at its centre (the old
// items, going at the frame's end, lie neither over nor under it; the box's show, a screen of its
// own over the board, may cover it), and after the show the new road's box opens what it holds on
// a tap there.
TEST_F(TaskBoardChain, ClaimingTheRoadsLastRewardLeavesEveryTileTappableAtItsCentre) {
    PrepareSave(TutorialStep::None, [](Progress::ProgressData& p) {
        // The first road (10 Gold, 25 gems, 40 a box) with its first two rewards claimed and the box reached.
        p.currentTaskBoardRewardRoadId = std::string("road_first");
        p.taskBoardRewardRoadPoints = 40;
        p.currentTaskBoardRoadRewardsClaimed = std::vector<std::string>{"reward_gold_small", "reward_gems_small"};
        // A done task to claim first, whose coins fly over the road.
        p.currentTasksInSlots.emplace();
        p.currentTasksInSlots->insert_or_assign("slot_journey_1", "task_get_second_expansion");
        p.currentTasksInSlots->insert_or_assign("slot_routine_1", "task_collect_likes");
        p.currentTasksProgress.emplace();
        p.currentTasksProgress->insert_or_assign("task_collect_likes", 1000);
        p.currentTasksFinishDate = Engine::DateTime::FromUnixMilliseconds(kServerTimeMs).AddSeconds(3600);
    });
    Launch(true);
    ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
    auto* hud = Hud();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(RunUntil([&] { return hud->m_taskBoardButton->activeInHierarchy(); }, 600));
    ClickUI(hud->m_taskBoardButton);
    auto* popup = Shown<Tasks::TaskBoardPopup>();
    ASSERT_NE(popup, nullptr);
    Tasks::TaskRewardRoadItem* box = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        for (auto* item : popup->RoadItems())
            if (item->RewardId() == "reward_gacha_small" && item->AvailableToClaim()) box = item;
        return box != nullptr;
    }, 60)) << "the box waits for its claim";

    // What the drawn frames show: a tile's button whose centre a tap misses, within the board.
    const Engine::Transform* road = popup->m_roadContainer;
    const Engine::Transform* board = popup->transform();
    std::vector<std::string> missed;
    int framesSeen = 0;
    Engine::UI::SetFrameObserver([&](const std::vector<Engine::UI::ShownGraphic>& shown) {
        ++framesSeen;
        for (const auto& s : shown) {
            const Engine::GameObject* button = s.graphic->gameObject();
            if (!dynamic_cast<const Engine::UI::HitOnlyGraphic*>(s.graphic) || button->name() != "Button" || !Under(button, road))
                continue;
            const Engine::GameObject* hit = Engine::UI::EventSystem::Current().Raycast(s.visible.center());
            if (!Under(hit, button->transform()) && (!hit || Under(hit, board)))
                missed.push_back(PathOf(button) + " under " + PathOf(hit) + " in frame " + std::to_string(framesSeen));
        }
    });
    auto* player = Project<Progress::IPlayerService>();
    Tasks::TaskSlot* likes = nullptr;
    for (auto* slot : popup->Slots())
        if (slot->Slot()->id == "slot_routine_1") likes = slot;
    ASSERT_TRUE(likes && likes->m_claimButton->gameObject()->activeInHierarchy()) << "the likes task is done";
    ClickUI(likes->m_claimButton->gameObject());
    ASSERT_TRUE(RunUntil([&] { return !popup->RoadItems().front()->OverridesSorting(); }, 60)) << "the road goes under the coins";
    ClickUI(box->m_claimButton->gameObject());
    EXPECT_EQ(player->Progress().currentTaskBoardRewardRoadId, std::string("road_loop")) << "the claim moves the board on";
    // The task's coins are still on their way: the new road is built under them, as the old road lay.
    for (auto* item : popup->RoadItems()) EXPECT_FALSE(item->OverridesSorting()) << item->RewardId() << " over the coins' flight";
    // The player taps through the box's show, if it comes, and leaves its summary.
    auto showing = [] {
        auto* show = FindShow();
        return show && show->m_root && show->m_root->activeInHierarchy() ? show : nullptr;
    };
    auto overriding = [&] {
        for (auto* item : popup->RoadItems())
            if (!item->OverridesSorting()) return false;
        return true;
    };
    // The show comes when the board gives way to it; while the coins fly, the board keeps the screen.
    ASSERT_TRUE(RunUntil([&] { return overriding() || showing(); }, 600)) << "the coins never landed";
    bool left = !showing();
    EXPECT_TRUE(RunUntil([&] {
        auto* show = showing();
        if (!show) return left;
        auto* summary = dynamic_cast<Gacha::GachaOpenSequenceSumUpViewState*>(show->CurrentViewState());
        if (summary && summary->ExitEnabled() && show->m_sumUpExitButton->gameObject()->activeInHierarchy()) {
            left = true;
            ClickUI(show->m_sumUpExitButton->gameObject());
        } else {
            Click(360, 640);
        }
        return false;
    }, 600)) << "the box's show did not end";
    Engine::World::Instance().RunFrames(30);
    Engine::UI::SetFrameObserver(nullptr);
    EXPECT_GT(framesSeen, 0) << "no frame drawn";
    EXPECT_TRUE(missed.empty()) << missed.front() << " (" << missed.size() << " misses)";

    // The new road, its rewards in ascending order, each drawn over the board again once the show is over.
    ASSERT_TRUE(Shown<Tasks::TaskBoardPopup>() == popup) << "the board stays open";
    std::vector<std::string> ids;
    for (auto* item : popup->RoadItems()) ids.push_back(item->RewardId());
    EXPECT_EQ(ids, (std::vector<std::string>{"reward_gold_small", "reward_gacha_small", "reward_gems_medium", "reward_gacha_mascot"}));
    EXPECT_TRUE(overriding());
    EXPECT_EQ(road->children().size(), popup->RoadItems().size()) << "the old road's items are gone";

    // A player's tap at the new box's centre opens what it holds.
    auto* popups = BaseParks()->Resolve<Popups::PopupController>();
    Tasks::TaskRewardRoadItem* newBox = popup->RoadItems().at(1);
    ASSERT_TRUE(newBox->GetReward() && newBox->GetReward()->m_rewardButton->gameObject()->activeInHierarchy());
    ClickUI(newBox->GetReward()->m_rewardButton->gameObject());
    EXPECT_TRUE(RunUntil([&] { return popups->IsPopupActive(Popups::Popup::GachaContentInfo); }, 600))
        << "the tap at the box's centre missed it";
}

// A refresh builds the new slots in the frame the old ones go, at their places: in every frame
// drawn, each slot's claim button takes a tap at its centre.
TEST_F(TaskBoardChain, ARefreshLeavesEverySlotsClaimButtonTappableAtItsCentre) {
    PrepareSave(TutorialStep::None);
    Launch(true);
    ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
    auto* hud = Hud();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(RunUntil([&] { return hud->m_taskBoardButton->activeInHierarchy(); }, 600));
    ClickUI(hud->m_taskBoardButton);
    auto* popup = Shown<Tasks::TaskBoardPopup>();
    ASSERT_NE(popup, nullptr);
    Engine::World::Instance().RunFrames(10);
    const Engine::Transform* column = popup->m_taskSlotsParent;
    const Engine::Transform* board = popup->transform();
    std::vector<std::string> missed;
    Engine::UI::SetFrameObserver([&](const std::vector<Engine::UI::ShownGraphic>& shown) {
        for (const auto& s : shown) {
            const Engine::GameObject* button = s.graphic->gameObject();
            if (button->name() != "ClaimButton" || !s.graphic->raycastTarget || !Under(button, column)) continue;
            const Engine::GameObject* hit = Engine::UI::EventSystem::Current().Raycast(s.visible.center());
            if (!Under(hit, button->transform()) && (!hit || Under(hit, board)))
                missed.push_back(PathOf(button) + " under " + PathOf(hit));
        }
    });
    const auto* before = popup->Slots().front();
    ClickUI(popup->m_refreshButton->gameObject());
    const bool refreshed = RunUntil([&] { return popup->Slots().front() != before; }, 120);
    Engine::World::Instance().RunFrames(60);
    Engine::UI::SetFrameObserver(nullptr);
    ASSERT_TRUE(refreshed) << "the refresh tap gave the board no new slots";
    EXPECT_TRUE(missed.empty()) << missed.front() << " (" << missed.size() << " misses)";
    EXPECT_EQ(column->children().size(), popup->Slots().size()) << "the old slots are gone";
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

// The settings' language button switches the language while the board is open, both ways: the
// board's labels, its slots' words and its countdown, the park's board stand and the ride's open
// button all speak the language just chosen. Only the park's name stays: the save holds it.
TEST_F(TaskBoardChain, TheBoardAndTheParksButtonsFollowALanguageSwitchBothWays) {
    PrepareSave(TutorialStep::None);
    Launch(true);
    ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
    auto* localization = Project<LocalizationMgr::ILocalizationManager>();
    ASSERT_NE(localization, nullptr);
    auto switchTo = [&](const std::string& language) {
        auto current = [] {
            auto l = VModules::Localization::Localization::language();
            return l ? l->name : std::string();
        };
        for (int step = 0; step < 4 && current() != language; ++step) localization->CycleLanguage();
        ASSERT_EQ(current(), language);
        Engine::World::Instance().RunFrames(90);  // the countdowns tick once a second
    };
    switchTo("Chinese Simplified");
    // The park's own button to the board, tapped where the player taps it.
    auto* stand = Engine::GameObject::Find("TaskBoardStandCanvas");
    ASSERT_NE(stand, nullptr);
    Engine::GameObject* standButton = stand->transform()->Find("OpenTaskBoardButton")->gameObject();
    ASSERT_TRUE(RunUntil([&] { return standButton->activeInHierarchy(); }, 600));
    ClickUI(standButton);
    auto* popup = Shown<Tasks::TaskBoardPopup>();
    ASSERT_NE(popup, nullptr) << "the stand's button did not open the board";

    // Every text the board shows with words in it, in the board's order.
    auto boardWords = [&] {
        std::vector<std::string> words;
        for (auto* text : popup->gameObject()->GetComponentsInChildren<Engine::UI::Text>()) {
            const std::string plain = text->PlainText();
            if (text->gameObject()->activeInHierarchy() &&
                std::any_of(plain.begin(), plain.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || (c & 0x80); }))
                words.push_back(plain);
        }
        return words;
    };
    auto labelOf = [](Engine::GameObject* go, const char* path) {
        auto* t = go->transform()->Find(path);
        auto* text = t ? t->gameObject()->GetComponent<Engine::UI::Text>() : nullptr;
        return text ? text->PlainText() : std::string("(none)");
    };
    auto* ride = Engine::GameObject::Find("prefab_ride_carousel");
    ASSERT_NE(ride, nullptr);
    struct Case {
        const char* language;
        std::vector<std::string> board;  // after the title and the countdown
        const char* countdownWords;
        const char* stand;
        const char* open;
    };
    const std::vector<Case> cases = {
        {"English",
         {"Close", "Build a second ride", "Claim", "Upgrade rides", "Reward", "Expand 2 times to unlock",
          "Expand 4 times to unlock", "Refresh"},
         "New tasks in ", "Task board", "Open"},
        {"Chinese Simplified",
         {"关闭", "建造第二个游乐设施", "领取", "升级游乐设施", "奖励", "扩建2次后解锁", "扩建4次后解锁", "刷新"},
         "后刷新任务", "任务板", "开业"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        switchTo(c.language);
        auto words = boardWords();
        ASSERT_GE(words.size(), 2u);
        EXPECT_EQ(words[0], std::string(c.language) == "English" ? "Task board" : "任务板") << "the title";
        EXPECT_NE(words[1].find(c.countdownWords), std::string::npos) << "the countdown: " << words[1];
        EXPECT_EQ(std::vector<std::string>(words.begin() + 2, words.end()), c.board);
        EXPECT_EQ(labelOf(standButton, "Label"), c.stand);
        EXPECT_EQ(labelOf(ride, "RideButtons/OpenButton/Button/Label"), c.open);
        if (const char* shot = std::getenv("BF_TASKBOARD_LANGUAGE_SHOT"))
            Engine::Window::Main()->SaveScreenshot(std::string(shot) + (std::string(c.language) == "English" ? "-en" : "-zh") + ".png");
    }
    // In English no Chinese character is left on screen but the park's saved name.
    switchTo("English");
    std::string chinese;
    for (auto* go : Engine::World::Instance().AllObjects()) {
        auto* text = go->GetComponent<Engine::UI::Text>();
        if (!text || !go->activeInHierarchy() || go->GetComponent<ParksSystem::ParkName>()) continue;
        const std::string plain = text->PlainText();
        if (std::any_of(plain.begin(), plain.end(), [](char c) {
                const auto b = static_cast<unsigned char>(c);
                return b >= 0xE4 && b <= 0xE9;  // UTF-8 lead bytes of U+4E00 to U+9FFF
            }))
            chinese += " " + PathOf(go) + " \"" + plain + "\"";
    }
    EXPECT_EQ(chinese, "");
    switchTo("Chinese Simplified");
}
