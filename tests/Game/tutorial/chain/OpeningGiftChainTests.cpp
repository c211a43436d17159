// The opening gift on the real start-up: a player whose tutorial has reached
// the task-board step sees no gift until the step completes; then the HUD's
// gift button appears with its day-long timer and the gift popup opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Render/Animation.h"
#include "Game/tutorial/events/TutorialEvents.h"
#include "Game/parks/events/TouchEvents.h"
#include "Game/economy/popups/GiftPopups.h"
#include "Game/screens/hud/OpenGiftHUDController.h"
#include "Game/tutorial/director/TutorialController.h"
#include "Game/ui/PopupControllers.h"
#include "Game/ui/widgets/ProgressWidgets.h"

namespace {

using namespace Bustlefield;
using Tutorial::TutorialController;
using Tutorial::TutorialStep;

class OpeningGiftChain : public TestSupport::InProcessGame {
protected:
    OpeningGiftChain() : InProcessGame("openinggift") { m_playTutorial = true; }
    bool LevelStarted() const { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }
    static Currencies::OpenGiftPopup* ShownGift() {
        auto* context = Engine::DI::SceneContext::ForScene(Engine::SceneManager::GetSceneByName(k::Scenes::BASE_PARKS).handle);
        auto* popups = context ? context->container()->TryResolve<Popups::PopupController>() : nullptr;
        auto* gift = popups && popups->m_root ? popups->m_root->GetComponentInChildren<Currencies::OpenGiftPopup>(true) : nullptr;
        return gift && gift->IsShown() ? gift : nullptr;
    }
};

TEST_F(OpeningGiftChain, TheGiftButtonAppearsWhenTheTaskStepCompletes) {
    // A first run leaves a save; every step before the task board's is then recorded in it.
    Launch();
    ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
    auto* player = Project<Progress::IPlayerService>();
    ASSERT_NE(player, nullptr);
    auto& done = player->Progress().completedTutorials;
    if (!done) done.emplace();
    for (TutorialStep step : TutorialController::TutorialSteps()) {
        if (step == TutorialStep::Task) break;
        if (!Progress::ListContains(done, step)) done->push_back(step);
    }
    // The park's welcome was seen then: the next start greets nobody.
    player->Progress().currentParkData->welcomePopupShown = true;
    player->Save("test", false);
    Stop();

    Launch();
    ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
    ASSERT_TRUE(RunUntil([] { return TutorialController::IsStepActive(TutorialStep::Task); }, 6000));
    auto* column = Engine::GameObject::Find("GiftButtons");
    ASSERT_NE(column, nullptr);
    auto* hud = column->GetComponent<Screens::OpenGiftHUDController>();
    ASSERT_NE(hud, nullptr);
    RunUntil([] { return false; }, 60);
    EXPECT_FALSE(hud->m_openGift.hud->activeSelf()) << "no gift before the step completes";
    EXPECT_EQ(ShownGift(), nullptr);

    // The task-board button's tap takes the step's mask away (popups wait while it shows), then the
    // board closes (its close button's event): the step completes and offers the gift.
    VEventManager::EventManager::Instance().Raise(GameEvents::HideTutorialMaskRequest{});
    VEventManager::EventManager::Instance().Raise(GameEvents::CompleLookTaskEvent{});
    EXPECT_TRUE(TutorialController::IsStepCompleted(TutorialStep::Task));
    EXPECT_TRUE(hud->m_openGift.hud->activeSelf());
    EXPECT_TRUE(hud->m_openGift.timer->IsTimerActive());
    EXPECT_TRUE(RunUntil([] { return ShownGift() != nullptr; }, 600)) << "the gift popup opens with it";
    // A fresh window: nothing claimed yet.
    player = Project<Progress::IPlayerService>();
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(player->Progress().openGiftClaimFree);
    EXPECT_FALSE(player->Progress().openGiftClaimAD);
}

// The level's task-board stand follows the task board's step: a spark over it
// once the first ride is built and until the step is done (the level's bridge
// asks the tutorial's step conditions), the camera brought to it and the stand
// pulsing while the step runs.
TEST_F(OpeningGiftChain, TheTaskBoardStandSparklesBeforeItsStepAndPulsesWhileItRuns) {
    Launch();
    ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
    auto* player = Project<Progress::IPlayerService>();
    ASSERT_NE(player, nullptr);
    auto& done = player->Progress().completedTutorials;
    if (!done) done.emplace();
    for (TutorialStep step : TutorialController::TutorialSteps()) {
        if (step == TutorialStep::Task) break;
        if (!Progress::ListContains(done, step)) done->push_back(step);
    }
    player->Progress().currentParkData->welcomePopupShown = true;
    player->Save("test", false);
    Stop();

    struct Moves {
        std::vector<Engine::Vector3> to;
        void On(const GameEvents::CameraMove& e) { to.push_back(e.pos); }
    } moves;

    VEventManager::Listen(&moves, &Moves::On);
    Launch();
    ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
    auto* stand = Engine::GameObject::Find("TaskBoardStand");
    ASSERT_NE(stand, nullptr);
    auto* spark = stand->transform()->Find("Spark")->gameObject();
    auto* pulse = stand->GetComponent<Engine::Animation>();
    ASSERT_NE(pulse, nullptr);
    ASSERT_TRUE(RunUntil([] { return TutorialController::IsStepActive(TutorialStep::Task); }, 6000));
    RunUntil([] { return false; }, 5);
    EXPECT_TRUE(spark->activeSelf()) << "the first ride stands and the board's step is ahead";
    EXPECT_TRUE(pulse->isPlaying()) << "the stand pulses while its step runs";
    VEventManager::Unlisten(&moves, &Moves::On);
    const auto standAt = stand->transform()->position();
    EXPECT_TRUE(std::any_of(moves.to.begin(), moves.to.end(), [&](const Engine::Vector3& p) {
        return std::abs(p.x - standAt.x) + std::abs(p.y - standAt.y) < 0.01f;
    })) << "the camera is asked to the stand";

    VEventManager::EventManager::Instance().Raise(GameEvents::HideTutorialMaskRequest{});
    VEventManager::EventManager::Instance().Raise(GameEvents::CompleLookTaskEvent{});
    ASSERT_TRUE(TutorialController::IsStepCompleted(TutorialStep::Task));
    EXPECT_TRUE(RunUntil([&] { return !spark->activeSelf(); }, 10)) << "the step is done";
    EXPECT_FALSE(pulse->isPlaying());
    EXPECT_FLOAT_EQ(stand->transform()->localScale().x, 1.f) << "back at its first frame";
}

}  // namespace
