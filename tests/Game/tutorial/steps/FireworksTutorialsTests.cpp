// The fireworks festival's two steps on a bare world: the introduction's
// start, pause, popup and camera, finished by its popup closing; the first
// launch, which waits beside other steps for the festival to be ready and
// ends with the launch.
#include <gtest/gtest.h>

#include "tests/support/WorldRunner.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/World.h"
#include "Game/config/Config.h"
#include "Game/core/IAsyncProcessor.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/events/park_features/FireworksEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/park_features/fireworks/FireworksFestival.h"
#include "Game/parks/draggables/Draggable.h"
#include "Game/tutorial/steps/FireworksTutorials.h"
#include "Game/tutorial/steps/TutorialProcessors.h"
#include "tests/Game/tutorial/TutorialTestSupport.h"

namespace TutorialTests {
namespace {

namespace T = Bustlefield::Tutorial;
using Bustlefield::ParkFeatures::FireworksFestival;
using Bustlefield::ParkFeatures::FireworksState;
using Bustlefield::Popups::Popup;
using Bustlefield::Popups::PopupReason;
using Bustlefield::Popups::PopupStatusChanged;
using VEventManager::EventManager;

using Runner = TestSupport::WorldRunner;

// Each test builds one step through the real factory and drives it with frames and raised events.
// The step borrows the fixture's config and runner by pointer, so both have to outlive it. They
// are declared before it, and members are destroyed in reverse order.
class FireworksTutorialTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().SetClock(std::make_shared<Engine::ManualClock>());
        director = std::make_unique<Director>(players, &T::CreateTutorialProcessor);
        // The zoom of 7 comes back as the camera size the introduction asks for, so the test and
        // this JSON have to change together.
        config.UpdateConfig(Config::ConfigDataNew::FromJson(R"({"settings": [{"id": "s", "tutorialZoom": 7}]})"));
        auto* object = Engine::GameObject::Create("FireworksFestival");
        object->transform()->SetPosition({14, 12.5f, 0});
        draggable = object->AddComponent<Bustlefield::ParksSystem::Draggable>();
        festival = object->AddComponent<FireworksFestival>();
        // The link is set by hand, so the festival and the test share one draggable and the test
        // can read its tappable state directly.
        festival->m_draggable = draggable;
    }
    // The step is terminated while the director and the world still stand, and the world is
    // emptied last. The null check covers a test that ended before it made a step.
    void TearDown() override {
        if (processor) processor->Terminate();
        processor.reset();
        director.reset();
        Engine::World::Instance().Reset();
    }
    // Replaces the current step and sets the new one up without starting it; a test that calls
    // this twice terminates the first one itself. The ASSERT leaves only this helper, not the
    // calling test, and needs the void return type.
    void Make(TutorialStep step, FireworksFestival* level) {
        T::TutorialProcessorContext context;
        context.config = &config;
        context.asyncProcessor = &runner;
        context.delaySeconds = 1.0f;
        context.level.fireworksFestival = level;
        processor = T::CreateTutorialProcessor(step, context);
        ASSERT_NE(processor, nullptr);
        processor->Setup();
    }
    static void Frames(int n) { Engine::World::Instance().RunFrames(n); }

    Players players;
    std::unique_ptr<Director> director;
    Config config;
    Runner runner;
    FireworksFestival* festival = nullptr;
    Bustlefield::ParksSystem::Draggable* draggable = nullptr;
    std::shared_ptr<T::TutorialProcessor> processor;
};

TEST_F(FireworksTutorialTest, TheIntroductionFramesTheFestivalAfterItsPauseAndEndsWithItsPopup) {
    Make(TutorialStep::Fireworks, nullptr);
    EXPECT_FALSE(processor->CanStart()) << "a park without the festival";
    processor->Terminate();
    Make(TutorialStep::Fireworks, festival);
    festival->gameObject()->SetActive(false);
    EXPECT_FALSE(processor->CanStart()) << "a festival in a closed part of the park";
    festival->gameObject()->SetActive(true);
    ASSERT_TRUE(processor->CanStart());

    Recorder<GameEvents::RequestTutorialPopup> popups;
    Recorder<GameEvents::CameraMove> moves;
    Recorder<GameEvents::CameraZoom> zooms;
    Recorder<GameEvents::TutorialFinished> finished;
    processor->Start();
    processor->Process();
    EXPECT_FALSE(draggable->IsTappable()) << "no taps on the festival during the pause";
    // Brackets the one-second delay given in Make: after 30 frames nothing has been asked for, and
    // after 70 in total the popup, the camera move and the zoom have each come once.
    Frames(30);
    EXPECT_EQ(popups.size(), 0u);
    Frames(40);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups.events[0].step, TutorialStep::Fireworks);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_FLOAT_EQ(moves.events[0].pos.x, 14);
    ASSERT_EQ(zooms.size(), 1u);
    EXPECT_FLOAT_EQ(zooms.events[0].cameraSize, 7);
    EXPECT_TRUE(draggable->IsTappable());

    // Differs from the next event only in the popup's type, so it shows that the step ends on its
    // own popup closing and not on another one's.
    EventManager::Instance().Raise(PopupStatusChanged{
        .type = Popup::TextTutorial, .active = false, .reason = PopupReason::ForcedPopup, .metadata = nullptr});
    EXPECT_EQ(finished.size(), 0u);
    EventManager::Instance().Raise(PopupStatusChanged{
        .type = Popup::EmotionsTutorial, .active = false, .reason = PopupReason::ForcedPopup, .metadata = nullptr});
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished.events[0].step, TutorialStep::Fireworks);
    // Size 0 is the last zoom raised, after the 7 of the introduction: ending the step lets go of
    // its camera framing.
    EXPECT_FLOAT_EQ(zooms.events.back().cameraSize, 0);
}

TEST_F(FireworksTutorialTest, TheFirstLaunchWaitsBesideOtherStepsForAReadyFestivalAndEndsWithTheLaunch) {
    Make(TutorialStep::LaunchFireworks, festival);
    // Unlike the opening steps, this one doesn't block, so it can wait while others run.
    EXPECT_FALSE(processor->IsBlocking());
    festival->UpdateState();  // no reload pending: ready
    ASSERT_EQ(festival->State(), FireworksState::ReadyToLaunch);
    EXPECT_FALSE(processor->CanStart()) << "the introduction comes first";
    // The festival was already ready above, so the completed introduction is the one thing that
    // changes the answer from no to yes.
    players.Complete({TutorialStep::Fireworks});
    EXPECT_TRUE(processor->CanStart());

    Recorder<GameEvents::TutorialFinished> finished;
    Recorder<GameEvents::CameraZoom> zooms;
    GameEvents::FireworksLaunch launch{.booster = 2, .cooldown = nullptr, .serviceTime = 60, .multiplied = false};
    // The same launch is raised before and after Start, so only the step's active state can
    // explain the different outcome.
    EventManager::Instance().Raise(launch);
    EXPECT_EQ(finished.size(), 0u) << "a launch before the step is active changes nothing";
    processor->Start();
    EventManager::Instance().Raise(launch);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished.events[0].step, TutorialStep::LaunchFireworks);
    // The recorder has listened since before the first launch, so a count of one also shows that
    // the ignored launch moved no camera.
    ASSERT_EQ(zooms.size(), 1u);
    EXPECT_FLOAT_EQ(zooms.events[0].cameraSize, 0);
}

}  // namespace
}  // namespace TutorialTests
