/*
 * Checks the scene objects that react to tutorial steps: togglers that switch objects on and off,
 * movers that bring the camera to a spot, and conditions that ask which steps are completed. Most
 * tests raise the started and finished events directly. Two toggler tests use the real director
 * instead, where the processors are built, the park is announced and a tick starts the step. The
 * fixture holds the players the director works on and the four objects of the toggler made last.
 */
#include <gtest/gtest.h>

#include "Engine/Render/Renderer.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/tutorial/scene/TutorialSceneReactions.h"
#include "tests/Game/tutorial/TutorialTestSupport.h"

namespace TutorialTests {
namespace {

namespace T = Bustlefield::Tutorial;
using VEventManager::EventManager;

// A step that may start at once and runs until told otherwise.
class Runs : public T::TutorialProcessor {
public:
    using TutorialProcessor::TutorialProcessor;
    bool CanStart() override { return true; }
};

class TutorialSceneReactionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // BuildAttraction is the one step that gets a processor, so it is the one step the
        // director can start; the others get null.
        director = std::make_unique<Director>(players, [](TutorialStep step, const T::TutorialProcessorContext&) {
            return step == TutorialStep::BuildAttraction ? std::make_shared<Runs>(step) : nullptr;
        });
    }
    // The director is built on players, so it goes first, while they still exist.
    void TearDown() override { director.reset(); }
    // The order matters: the processors must exist before the park is announced, and it is the
    // tick, not the park event, that starts the step.
    void StartTheFirstStep() {
        director->controller->BuildProcessors({});
        EventManager::Instance().Raise(
            GameEvents::ParkInitialised{.parkId = "main", .listUnlockedExpansions = {}, .parkLayout = nullptr});
        director->controller->Tick();
    }
    // A toggler of the step with one object per list, each starting in the state its list does not give.
    T::TutorialObjectsToggler* Toggler(TutorialStep step, bool active = true) {
        auto* holder = Engine::GameObject::Create("Toggler");
        // With active false the toggler stays asleep while it is filled in, and the test chooses
        // the moment it wakes.
        holder->SetActive(active);
        auto* t = holder->AddComponent<T::TutorialObjectsToggler>();
        t->m_tutorial = step;
        // Each object begins in the opposite state to the one its list asks for, so a change
        // proves that the list was applied.
        auto make = [](bool startActive) {
            auto* go = Engine::GameObject::Create("Object");
            go->SetActive(startActive);
            return Engine::Ref<Engine::GameObject>(go);
        };
        // These members are overwritten by every call, so a test with two togglers has to copy the
        // first one's objects before making the second.
        onStart = make(false);
        offOnStart = make(true);
        onFinished = make(false);
        offOnFinished = make(true);
        // The empty reference stands for a slot left unfilled; the toggler has to pass over it and
        // still handle the rest.
        t->m_objectsToActivateOnStart = {onStart, Engine::Ref<Engine::GameObject>()};
        t->m_objectsToDeactivateOnStart = {offOnStart};
        t->m_objectsToActivateOnFinished = {onFinished};
        t->m_objectsToDeactivateOnFinished = {offOnFinished};
        return t;
    }

    Players players;
    std::unique_ptr<Director> director;
    Engine::Ref<Engine::GameObject> onStart, offOnStart, onFinished, offOnFinished;
};

TEST_F(TutorialSceneReactionsTest, ATogglerFollowsItsStepsStartAndFinish) {
    Toggler(TutorialStep::BuildAttraction);
    // Lets the toggler's first frame pass, so that what follows is caused by the events alone.
    Engine::World::Instance().RunFrame();
    EventManager::Instance().Raise(GameEvents::TutorialStarted{.step = TutorialStep::OpenAttraction});
    EXPECT_FALSE(onStart->activeSelf()) << "another step's start changes nothing";
    EventManager::Instance().Raise(GameEvents::TutorialStarted{.step = TutorialStep::BuildAttraction});
    EXPECT_TRUE(onStart->activeSelf());
    EXPECT_FALSE(offOnStart->activeSelf());
    EventManager::Instance().Raise(GameEvents::TutorialFinished{.step = TutorialStep::BuildAttraction});
    EXPECT_TRUE(onFinished->activeSelf());
    EXPECT_FALSE(offOnFinished->activeSelf());
}

TEST_F(TutorialSceneReactionsTest, ATogglerEnabledWhileItsStepRunsShowsTheStartStateOnItsFirstFrame) {
    StartTheFirstStep();
    ASSERT_TRUE(T::TutorialController::IsStepActive(TutorialStep::BuildAttraction));
    // Made while the step is already running, so the started event has gone by. The toggler can
    // learn of it only by asking for the step's state on its first frame.
    auto* toggler = Toggler(TutorialStep::BuildAttraction, false);
    toggler->gameObject()->SetActive(true);  // it missed TutorialStarted
    Engine::World::Instance().RunFrame();
    EXPECT_TRUE(onStart->activeSelf());
    EXPECT_FALSE(offOnStart->activeSelf());
}

TEST_F(TutorialSceneReactionsTest, AtAParkStartATogglerShowsTheFinishedStateUntilItsStepStarts) {
    // Task is completed before the park starts, while BuildAttraction is not, which gives the two
    // togglers different reasons to show the finished state.
    players.Complete({TutorialStep::Task});
    Toggler(TutorialStep::Task);
    // Copies of the first toggler's references, taken before the next call replaces the members.
    auto doneOn = onFinished, doneOff = offOnFinished;
    Toggler(TutorialStep::BuildAttraction);
    director->controller->BuildProcessors({});
    EventManager::Instance().Raise(
        GameEvents::ParkInitialised{.parkId = "main", .listUnlockedExpansions = {}, .parkLayout = nullptr});
    EXPECT_TRUE(doneOn->activeSelf());
    EXPECT_FALSE(doneOff->activeSelf());
    // The first step has not started yet (the director starts steps after the park): finished state for now.
    EXPECT_TRUE(onFinished->activeSelf());
    EXPECT_FALSE(onStart->activeSelf());
    // The tick starts BuildAttraction, and its started event moves the second toggler from the
    // finished to the start state.
    director->controller->Tick();
    EXPECT_TRUE(onStart->activeSelf());
}

TEST_F(TutorialSceneReactionsTest, ACameraMoverJumpsOnItsEventAndMasksOnlyTheOpeningStepsSpot) {
    Recorder<GameEvents::OpenAttractionTutoralMaskRequest> masks;
    Recorder<GameEvents::CameraMove> moves;
    // Here masked is the number of highlight requests the step should add: none for Task, one for
    // OpenAttraction.
    struct Case {
        TutorialStep step;
        Engine::Vector3 at;
        size_t masked;
    };
    for (const Case c : {Case{TutorialStep::Task, {3, 4, 0}, 0}, Case{TutorialStep::OpenAttraction, {7, 8, 0}, 1}}) {
        auto* spot = Engine::GameObject::Create("Spot");
        // Off until the step, the flag and the position are set, so the mover wakes fully
        // configured.
        spot->SetActive(false);
        auto* mover = spot->AddComponent<T::TutorialCameraMover>();
        mover->m_step = c.step;
        // With the flag off the mover answers the step's finish and ignores its start.
        mover->m_onTutorialStarted = false;
        spot->transform()->SetPosition(c.at);
        spot->SetActive(true);
        // Moves are cleared for each round, so a count of one means this round's finish event
        // caused it.
        moves.events.clear();
        // The masks are not cleared but compared with the count before, which gives the same
        // result per round.
        const size_t before = masks.size();
        EventManager::Instance().Raise(GameEvents::TutorialStarted{.step = c.step});
        EXPECT_TRUE(moves.events.empty()) << "it waits for the finish";
        EventManager::Instance().Raise(GameEvents::TutorialFinished{.step = c.step});
        ASSERT_EQ(moves.size(), 1u);
        EXPECT_TRUE(moves.events[0].immediately);
        EXPECT_FALSE(moves.events[0].tempUnlockBounds);
        EXPECT_EQ(moves.events[0].pos.x, c.at.x);
        EXPECT_EQ(moves.events[0].pos.y, c.at.y);
        ASSERT_EQ(masks.size() - before, c.masked);
        if (c.masked) {
            const auto& m = masks.events.back();
            EXPECT_EQ(m.m_rect, spot->transform());
            EXPECT_TRUE(m.m_worldObj);
            EXPECT_FLOAT_EQ(m.m_rectSize_x, 700);
            EXPECT_FALSE(m.m_showHand);
        }
        // Takes this spot out of play before the next round makes its own.
        spot->SetActive(false);
    }
}

TEST_F(TutorialSceneReactionsTest, WithoutAParkCameraTheMoverMovesTheMainCameraKeepingItsDepth) {
    auto* cameraObject = Engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<Engine::Camera>();
    // The camera stands at a depth of -10 and the spot at 0, so taking over the whole position
    // would pull the camera into the plane of the spot.
    cameraObject->transform()->SetPosition({0, 0, -10});
    auto* spot = Engine::GameObject::Create("Spot");
    auto* mover = spot->AddComponent<T::TutorialCameraMover>();
    mover->m_step = TutorialStep::Tooltip;
    spot->transform()->SetPosition({5, 6, 0});
    // The flag is left at its default here, and the mover answers the start of the step.
    EventManager::Instance().Raise(GameEvents::TutorialStarted{.step = TutorialStep::Tooltip});
    EXPECT_EQ(cameraObject->transform()->position().x, 5);
    EXPECT_EQ(cameraObject->transform()->position().y, 6);
    EXPECT_EQ(cameraObject->transform()->position().z, -10);
}

TEST_F(TutorialSceneReactionsTest, AConditionHoldsWhileEveryStepHasTheAskedCompletion) {
    auto* c = Engine::GameObject::Create("Condition")->AddComponent<T::TutorialCondition>();
    // With no steps listed there is nothing that could fail, so the condition holds.
    EXPECT_TRUE(c->CheckCondition()) << "an empty list";
    c->m_tutorialSteps = {TutorialStep::BuildAttraction, TutorialStep::Task};
    // Asks for steps that are not completed. Both are open at first, so it holds; once Task is
    // completed, that one step is enough to make it fail.
    c->m_isStepCompleted = false;
    EXPECT_TRUE(c->CheckCondition());
    players.Complete({TutorialStep::Task});
    EXPECT_FALSE(c->CheckCondition());
    players.Complete({TutorialStep::BuildAttraction});
    // The question is turned round after both steps are completed, so the same list holds again.
    c->m_isStepCompleted = true;
    EXPECT_TRUE(c->CheckCondition());
}

}  // namespace
}  // namespace TutorialTests
