// The opening gift on the real start-up: a player whose tutorial has reached
// the task-board step sees no gift until the step completes; then the HUD's
// gift button appears with its day-long timer and the gift popup opens.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include "Engine/Core/GameObject.h"
#include "Game/core/events/EconomyEvents.h"
#include "Game/core/events/TutorialEvents.h"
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

}  // namespace
