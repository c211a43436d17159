/*
 * Drives the tutorial controller with probe processors in place of the real steps, so each test
 * decides which step may start, block or finish. A set-up asks the factory for the processors, a
 * raised park event lets them run, and a tick walks them in order. Progress, saves and analytics
 * are read back from the shared player fixture, while the probes' counters show which calls
 * reached a step. Tests that shape the probes set the configure hook before the set-up, because
 * the probes are made during it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "Game/events/parks/ParkEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/parks/ParkLevelManager.h"
#include "tests/Game/tutorial/TutorialTestSupport.h"
#include "Engine/Core/World.h"
#include "Engine/UI/UI.h"
#include "VModules/Buttons/Feedbacks.h"
#include "VModules/Buttons/VButtonUI.h"

namespace TutorialTests {
namespace {

using Bustlefield::Tutorial::TutorialController;
using Bustlefield::Tutorial::TutorialLevelObjects;
using Bustlefield::Tutorial::TutorialProcessor;
using Bustlefield::Tutorial::TutorialProcessorContext;
using VEventManager::EventManager;

// A processor whose answers the test sets and whose calls it counts.
class Probe : public TutorialProcessor {
public:
    explicit Probe(TutorialStep s) : TutorialProcessor(s) {}
    // Counting the question separates a step that was asked and refused from one the walk never
    // reached, which stays at 0.
    bool CanStart() override {
        ++asked;
        return canStart;
    }
    bool IsBlocking() override { return blocking; }
    void Process() override {
        // Counted before finishing, so a step that completes inside its own call still shows that
        // it ran.
        ++processed;
        // Completes while the controller is still inside its tick, the re-entrant case that a
        // finish from outside does not cover.
        if (finishInProcess) Complete();
    }
    void Setup() override { ++setups; }
    void Terminate() override { ++terminated; }
    void OnPopupNotShown() override { ++notShown; }

    // By default a probe is willing to start and blocks, so without a configure hook just the
    // first step in the list runs.
    bool canStart = true;
    bool blocking = true;
    bool finishInProcess = false;
    int asked = 0, processed = 0, setups = 0, terminated = 0, notShown = 0;
};

// Makes a probe for every step and keeps the newest of each, so the test can steer it.
struct Probes {
    // Shared ownership keeps a probe's counters readable after the controller has dropped the
    // processor.
    std::map<TutorialStep, std::shared_ptr<Probe>> made;
    // Runs on a new probe before the controller receives it. Left empty, the probe keeps its
    // defaults.
    std::function<void(Probe&)> configure;
    Bustlefield::Tutorial::TutorialProcessorFactory Factory() {
        // The lambda holds a pointer to this struct, so the struct must stay in place for as long
        // as the controller can call the factory.
        return [this](TutorialStep step, const TutorialProcessorContext&) {
            auto p = std::make_shared<Probe>(step);
            if (configure) configure(*p);
            // A rebuild overwrites the entry. A test that still needs the earlier probe must copy
            // its pointer first.
            made[step] = p;
            return std::static_pointer_cast<TutorialProcessor>(p);
        };
    }
    // A step that got no probe, for example one already completed at set-up, throws here instead
    // of adding a null entry.
    Probe& operator[](TutorialStep s) { return *made.at(s); }
};

// Keeps the list's order, so comparing the result checks the sequence as well as the members.
std::vector<TutorialStep> StepsOf(const std::vector<std::shared_ptr<TutorialProcessor>>& list) {
    std::vector<TutorialStep> out;
    for (const auto& p : list) out.push_back(p->step);
    return out;
}

class TutorialControllerTest : public ::testing::Test {
protected:
    // The new director is constructed before the old one is released, so a test that calls this
    // twice resets the pointer in between to keep the two from overlapping.
    void Start() {
        director = std::make_unique<Director>(players, probes.Factory());
        director->controller->BuildProcessors(TutorialLevelObjects{});
        // Building the processors is not enough to run them: ticks do nothing until this event
        // arrives.
        EventManager::Instance().Raise(
            GameEvents::ParkInitialised{.parkId = "main", .listUnlockedExpansions = {}, .parkLayout = nullptr});
    }
    void TearDown() override { director.reset(); }

    // Order matters: the director is built from the two members above it, and members are
    // destroyed in reverse, so they outlive it.
    Players players;
    Probes probes;
    std::unique_ptr<Director> director;
};

TEST_F(TutorialControllerTest, FreshPlayerGetsEveryStepAndTheBlockingFirstHoldsTheRestBack) {
    Recorder<GameEvents::TutorialStarted> started;
    Start();
    EXPECT_EQ(StepsOf((*director)->Processors()), TutorialController::TutorialSteps());
    // Pins the length of the list. Other tests rely on it, such as the 32 processors left after
    // one of them finishes.
    EXPECT_EQ(TutorialController::TutorialSteps().size(), 33u);
    // Set-up reaches all the processors when they are built, before any tick and whether or not
    // they ever start.
    for (auto& [step, probe] : probes.made) EXPECT_EQ(probe->setups, 1) << ToString(step);

    (*director)->Tick();
    (*director)->Tick();
    EXPECT_EQ(StepsOf((*director)->ActiveTutorials()), std::vector<TutorialStep>{TutorialStep::BuildAttraction});
    // Two ticks give one start event: the second tick carries on with the running step and does
    // not start it again.
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started.events[0].step, TutorialStep::BuildAttraction);
    // The blocking first step stops the walk: later ones are not even asked.
    EXPECT_EQ(probes[TutorialStep::OpenAttraction].asked, 0);
    // A step is processed in the same tick that starts it, so two ticks make two calls.
    EXPECT_EQ(probes[TutorialStep::BuildAttraction].processed, 2);
    EXPECT_TRUE(TutorialController::IsStepActive(TutorialStep::BuildAttraction));
    EXPECT_FALSE(TutorialController::IsStepActive(TutorialStep::OpenAttraction));
}

// The popup layer refused or dropped a step's popup: the running step hears it and asks again;
// a step that has not begun asks when it begins.
TEST_F(TutorialControllerTest, APopupThatDidNotShowIsToldToTheRunningStepThatAskedForIt) {
    Start();
    (*director)->Tick();
    ASSERT_TRUE(TutorialController::IsStepActive(TutorialStep::BuildAttraction));
    EventManager::Instance().Raise(GameEvents::TutorialPopupNotShown{.step = TutorialStep::BuildAttraction});
    // This step has a processor but is not active, so the event must not reach it.
    EventManager::Instance().Raise(GameEvents::TutorialPopupNotShown{.step = TutorialStep::OpenAttraction});
    EXPECT_EQ(probes[TutorialStep::BuildAttraction].notShown, 1);
    EXPECT_EQ(probes[TutorialStep::OpenAttraction].notShown, 0);
}

TEST_F(TutorialControllerTest, APlayerWhoLeftBetweenTheUpgradeStepsReplaysTheEarlierOnes) {
    // The steps recorded beforehand, the processors expected at the head of the list, and the
    // steps whose record the set-up must take back.
    struct Case {
        std::vector<TutorialStep> done;
        std::vector<TutorialStep> front;
        std::vector<TutorialStep> unrecorded;
    };
    using S = TutorialStep;
    // In the first case UpgradeAttraction is recorded but UpgradeModule is not, so
    // UpgradeAttraction loses its record and leads the list again. In the second, UpgradeModule is
    // recorded too but Upgrade is missing, so both earlier steps come back ahead of it.
    const std::vector<Case> cases{
        {{S::BuildAttraction, S::OpenAttraction, S::UpgradeAttraction}, {S::UpgradeAttraction, S::UpgradeModule},
         {S::UpgradeAttraction}},
        {{S::BuildAttraction, S::OpenAttraction, S::UpgradeAttraction, S::UpgradeModule},
         {S::UpgradeAttraction, S::UpgradeModule, S::Upgrade}, {S::UpgradeAttraction, S::UpgradeModule}},
        // Not between them: nothing is replayed.
        {{S::BuildAttraction}, {S::OpenAttraction, S::UpgradeAttraction}, {}},
    };
    for (const auto& c : cases) {
        // Replaces the whole list, because the round before may have removed records from it.
        players.progress.completedTutorials = c.done;
        Start();
        auto steps = StepsOf((*director)->Processors());
        // Guards the iterator range below, which would run past the end of a shorter list.
        ASSERT_GE(steps.size(), c.front.size());
        EXPECT_EQ(std::vector<S>(steps.begin(), steps.begin() + static_cast<long>(c.front.size())), c.front);
        for (S s : c.unrecorded) EXPECT_FALSE(TutorialController::IsStepCompleted(s)) << ToString(s);
        // The records are taken back in memory alone, and no save is requested for it.
        EXPECT_TRUE(players.saves.empty()) << "a replay is not saved";
        director.reset();
    }
}

TEST_F(TutorialControllerTest, APlayerWithEveryStepDoneGetsNoProcessorAndTheQueriesStillAnswer) {
    players.progress.completedTutorials = TutorialController::TutorialSteps();
    Start();
    EXPECT_TRUE((*director)->Processors().empty());
    // With no step left to run, the director's object is switched off during set-up.
    EXPECT_FALSE(director->object->activeSelf());
    EXPECT_TRUE(TutorialController::IsStepCompleted(TutorialStep::Task));
    // Decorations is not part of the step list, so completing the whole list leaves it open.
    EXPECT_FALSE(TutorialController::IsStepCompleted(TutorialStep::Decorations));
}

TEST_F(TutorialControllerTest, StepQueriesAndDirectRecording) {
    Start();
    // None counts as completed even when nothing is recorded.
    EXPECT_TRUE(TutorialController::IsStepCompleted(TutorialStep::None));
    EXPECT_FALSE(TutorialController::IsStepCompleted(TutorialStep::BuildAttraction));

    TutorialController::StepCompleted(TutorialStep::Decorations);
    TutorialController::StepCompleted(TutorialStep::Decorations);
    // The repeated call neither adds a second record nor asks for a second save.
    EXPECT_EQ(Count(players, TutorialStep::Decorations), 1);
    EXPECT_EQ(players.saves, std::vector<std::string>{TutorialController::kSaveReason});
    // Recording does not touch the processors.
    EXPECT_EQ((*director)->Processors().size(), 33u);

    players.Complete({TutorialStep::MadEmotion, TutorialStep::SickEmotion, TutorialStep::Task});
    // Takes back the two emotion steps and leaves Task alone. The save count stays at 1, so the
    // reset does not save by itself.
    TutorialController::ResetEmotionsTutorial();
    EXPECT_FALSE(TutorialController::IsStepCompleted(TutorialStep::MadEmotion));
    EXPECT_FALSE(TutorialController::IsStepCompleted(TutorialStep::SickEmotion));
    EXPECT_TRUE(TutorialController::IsStepCompleted(TutorialStep::Task));
    EXPECT_EQ(players.saves.size(), 1u);
}

TEST_F(TutorialControllerTest, FinishingRecordsSavesAndTerminatesOnlyARunningStep) {
    // No tick follows yet, so all the processors exist but none is active.
    Start();
    // Not running: nothing is recorded.
    EventManager::Instance().Raise(GameEvents::TutorialFinished{.step = TutorialStep::OpenAttraction});
    EXPECT_FALSE(TutorialController::IsStepCompleted(TutorialStep::OpenAttraction));
    EXPECT_TRUE(players.saves.empty());

    (*director)->Tick();
    auto first = probes.made.at(TutorialStep::BuildAttraction);
    // The record, the save, the termination and the removal from both lists all happen inside this
    // call, since no tick comes before the checks.
    first->Complete();
    EXPECT_TRUE(TutorialController::IsStepCompleted(TutorialStep::BuildAttraction));
    EXPECT_EQ(players.saves, std::vector<std::string>{TutorialController::kSaveReason});
    EXPECT_EQ(first->terminated, 1);
    EXPECT_FALSE(first->IsActive());
    EXPECT_TRUE((*director)->ActiveTutorials().empty());
    EXPECT_EQ((*director)->Processors().front()->step, TutorialStep::OpenAttraction);
    // The next frame starts the next step.
    (*director)->Tick();
    EXPECT_TRUE(TutorialController::IsStepActive(TutorialStep::OpenAttraction));
}

TEST_F(TutorialControllerTest, FinishingTheLastStepMarksTheTutorialFinishedAndPutsTheDirectorAway) {
    auto steps = TutorialController::TutorialSteps();
    // Leaves out the last step, so exactly one processor is built.
    players.progress.completedTutorials = std::vector<TutorialStep>(steps.begin(), steps.end() - 1);
    Start();
    ASSERT_EQ((*director)->Processors().size(), 1u);
    (*director)->Tick();
    EXPECT_FALSE(players.analytics.tutorial_finished);
    probes[steps.back()].Complete();
    EXPECT_TRUE(players.analytics.tutorial_finished);
    EXPECT_FALSE(director->object->activeSelf());
    EXPECT_TRUE((*director)->Processors().empty());
}

TEST_F(TutorialControllerTest, CompleteAllRecordsEveryValueOnceAndFinishesTheRunningStep) {
    Start();
    (*director)->Tick();
    // Recorded in advance to show that completing everything does not add it twice.
    players.Complete({TutorialStep::Decorations});
    EventManager::Instance().Raise(GameEvents::CompleteAllTutorials());
    const auto done = players.Completed();
    // The range takes in both ends, so None at 0 and TutorialsCount itself are recorded as well as
    // the real steps.
    for (int v = 0; v <= static_cast<int>(TutorialStep::TutorialsCount); ++v)
        EXPECT_EQ(std::count(done.begin(), done.end(), static_cast<TutorialStep>(v)), 1) << v;
    EXPECT_EQ(players.saves.size(), 1u);
    EXPECT_EQ(probes[TutorialStep::BuildAttraction].terminated, 1);
    EXPECT_TRUE((*director)->ActiveTutorials().empty());
    // The ones that never started stay until the next set-up, which creates none.
    EXPECT_EQ((*director)->Processors().size(), 32u);
    (*director)->BuildProcessors(TutorialLevelObjects{});
    EXPECT_TRUE((*director)->Processors().empty());
    // The rebuild terminates a step that never started. The probe read here is still the first
    // one, as the rebuild made no new probes.
    EXPECT_EQ(probes[TutorialStep::OpenAttraction].terminated, 1);
}

TEST_F(TutorialControllerTest, NonBlockingStepsLetLaterOnesStartInTheSameFrame) {
    // Only the first three steps may start; the first is not blocking, the second is.
    probes.configure = [](Probe& p) {
        // The third step is willing to start, so if it is not asked, that can only come from the
        // blocking step before it.
        p.canStart = p.step == TutorialStep::BuildAttraction || p.step == TutorialStep::OpenAttraction ||
                     p.step == TutorialStep::UpgradeAttraction;
        p.blocking = p.step != TutorialStep::BuildAttraction;
    };
    Start();
    (*director)->Tick();
    EXPECT_EQ(StepsOf((*director)->ActiveTutorials()),
              (std::vector<TutorialStep>{TutorialStep::BuildAttraction, TutorialStep::OpenAttraction}));
    // The walk stopped at the blocking one: the third was never asked.
    EXPECT_EQ(probes[TutorialStep::UpgradeAttraction].asked, 0);
    // Both started steps are processed within the single tick.
    EXPECT_EQ(probes[TutorialStep::BuildAttraction].processed, 1);
    EXPECT_EQ(probes[TutorialStep::OpenAttraction].processed, 1);
}

TEST_F(TutorialControllerTest, AStepThatFinishesInItsProcessLetsTheNextWaitAFrame) {
    probes.configure = [](Probe& p) {
        p.canStart = p.step == TutorialStep::BuildAttraction || p.step == TutorialStep::OpenAttraction;
        // Nothing blocks here, so the wait of the second step comes from the first one finishing
        // during the tick.
        p.blocking = false;
    };
    Start();
    // Set after the start because the probe does not exist earlier, and before the tick that reads
    // it.
    probes[TutorialStep::BuildAttraction].finishInProcess = true;
    (*director)->Tick();
    EXPECT_TRUE(TutorialController::IsStepCompleted(TutorialStep::BuildAttraction));
    EXPECT_EQ(probes[TutorialStep::OpenAttraction].processed, 0);
    (*director)->Tick();
    EXPECT_EQ(probes[TutorialStep::OpenAttraction].processed, 1);
}

TEST_F(TutorialControllerTest, NothingStartsOrRunsWhileNoParkIsInitialised) {
    // Built by hand because the fixture's start would also raise the park event this test holds
    // back.
    director = std::make_unique<Director>(players, probes.Factory());
    (*director)->BuildProcessors(TutorialLevelObjects{});
    (*director)->Tick();
    EXPECT_TRUE((*director)->ActiveTutorials().empty());

    EventManager::Instance().Raise(
        GameEvents::ParkInitialised{.parkId = "main", .listUnlockedExpansions = {}, .parkLayout = nullptr});
    (*director)->Tick();
    EXPECT_EQ(probes[TutorialStep::BuildAttraction].processed, 1);
    // Stopping the park halts the step that is already running: its count stays at 1 over the next
    // tick.
    EventManager::Instance().Raise(GameEvents::ParkStoppedEvent{
        .parkId = "main", .popupToWaitClosing = Bustlefield::Popups::Popup::Unknown, .exitPlayerSession = false});
    (*director)->Tick();
    EXPECT_EQ(probes[TutorialStep::BuildAttraction].processed, 1);
    EventManager::Instance().Raise(
        GameEvents::ParkInitialised{.parkId = "main", .listUnlockedExpansions = {}, .parkLayout = nullptr});
    // No tick runs between the two events, so the count of 1 shows that this one closes what the
    // line before opened.
    EventManager::Instance().Raise(GameEvents::ParkUninitialised{.parkId = "main", .goingToWorldMap = false});
    (*director)->Tick();
    EXPECT_EQ(probes[TutorialStep::BuildAttraction].processed, 1);
}

TEST_F(TutorialControllerTest, ALevelSetUpRebuildsTheProcessorsAfterTerminatingTheOldOnesOnce) {
    Start();
    (*director)->Tick();
    // Both old probes are held here because the rebuild replaces their entries in the map.
    auto oldFirst = probes.made.at(TutorialStep::BuildAttraction);
    auto oldSecond = probes.made.at(TutorialStep::OpenAttraction);
    // The event alone triggers the rebuild, and it does so even when all the level's objects are
    // null.
    EventManager::Instance().Raise(Bustlefield::ParksSystem::SetupLevelParkEvent{.entrance = nullptr,
                                                                                 .wishingWell = nullptr,
                                                                                 .piggyBank = nullptr,
                                                                                 .bigShow = nullptr,
                                                                                 .fireworksFestival = nullptr,
                                                                                 .pedestalBuildingGachaBox = nullptr,
                                                                                 .countVisitors = nullptr});
    EXPECT_EQ(oldFirst->terminated, 1);
    // This step was never started, yet it is terminated once like the running one.
    EXPECT_EQ(oldSecond->terminated, 1);
    EXPECT_NE(probes.made.at(TutorialStep::BuildAttraction), oldFirst);
    EXPECT_TRUE((*director)->ActiveTutorials().empty());
    // Terminating a running step for a rebuild does not record it as done.
    EXPECT_FALSE(TutorialController::IsStepCompleted(TutorialStep::BuildAttraction));
}

}  // namespace
}  // namespace TutorialTests

namespace TutorialTests {
namespace {

// A label's enable/disable feedback can point the guide at its button: the director
// answers whether modules were taught and raises the mask, and stops once disposed.
TEST_F(TutorialControllerTest, AButtonLabelsFeedbackMasksItsButtonOnlyOnceTheModuleStepIsDone) {
    using VModules::Buttons::VButtonTextColorFeedback;
    // Clears objects left by earlier tests. It has to come before the button and the director are
    // created.
    Engine::World::Instance().Reset();
    auto* canvas = Engine::UI::CreateCanvas("UI", 0);
    auto* go = Engine::UI::CreateUIObject("Button", canvas->transform());
    go->AddComponent<Engine::UI::HitOnlyGraphic>();
    auto* feedback = go->AddComponent<VButtonTextColorFeedback>();
    go->AddComponent<VModules::Buttons::VButtonUI>();
    Start();
    Recorder<GameEvents::ShowTutorialMaskRequest> masks;
    feedback->ShowTutorialMask();
    EXPECT_TRUE(masks.events.empty()) << "the module step is not done yet";
    // Writes the record straight into the player's progress. The module step's processor never
    // runs, so the answer comes from the record.
    players.Complete({TutorialStep::UpgradeModule});
    feedback->ShowTutorialMask();
    ASSERT_EQ(masks.events.size(), 1u);
    const auto& mask = masks.events[0];
    // The mask points at the button that carries the feedback, with the hand shown and no text.
    EXPECT_EQ(mask.m_rect, go->transform());
    EXPECT_TRUE(mask.m_showHand);
    EXPECT_FALSE(mask.m_worldObj);
    EXPECT_FALSE(mask.m_handtop);
    // The size is held as a callable, so it is called to get the value.
    EXPECT_EQ(mask.m_rectSize(), (Engine::Vector2{0, 0}));
    EXPECT_TRUE(mask.m_tutorailText.empty());
    // Hiding raises no further show request: the count is still 1 at the end.
    feedback->HideTutorialMask();
    // Disposed, not destroyed: putting the director away resets the world,
    // which would take the button (and its feedback) with it.
    (*director)->Dispose();
    feedback->ShowTutorialMask();
    EXPECT_EQ(masks.events.size(), 1u) << "no director, no mask";
    director.reset();
}

}  // namespace
}  // namespace TutorialTests
