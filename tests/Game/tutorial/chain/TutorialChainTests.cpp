// The tutorial on the real start-up: a new player's first park, its opening
// step recorded through the starting attraction, the entrance opened to
// visitors, and the step list rebuilt from the save on the next run.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/core/faces/GuideManager.h"
#include "Game/park_features/bigshow/BigShow.h"
#include "Game/buildings/entrance/Entrance.h"
#include "Game/tutorial/director/TutorialController.h"
#include "Game/visitors/body/VisitorGeneric.h"

namespace {

using namespace Bustlefield;
using Tutorial::TutorialController;
using Tutorial::TutorialStep;

class TutorialChain : public TestSupport::InProcessGame {
protected:
    TutorialChain() : InProcessGame("tutorial") { m_playTutorial = true; }

    bool LevelStarted() const { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }
    size_t VisitorsIn(ParksSystem::ParkLayout* layout) const {
        auto* crowd = layout->transform()->Find("Visitors");
        size_t n = 0;
        if (crowd)
            for (auto* child : crowd->children())
                n += child->gameObject()->GetComponent<Visitors::VisitorGeneric>() && child->gameObject()->activeSelf();
        return n;
    }
    static bool Logged(const Engine::Log::Capture& log, const std::string& text) {
        const auto& lines = log.Lines();
        return std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return l.text.find(text) != std::string::npos; });
    }
};

TEST_F(TutorialChain, ANewPlayersStartingRideCompletesTheFirstBuildAndVisitorsCome) {
    Engine::Log::Capture log;
    Launch();
    ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
    auto* director = TutorialController::Instance();
    ASSERT_NE(director, nullptr);
    auto* player = Project<Progress::IPlayerService>();
    ASSERT_NE(player, nullptr);

    ASSERT_TRUE(RunUntil([] { return TutorialController::IsStepCompleted(TutorialStep::BuildAttraction); }, 6000));
    EXPECT_TRUE(Progress::ListContains(player->Progress().completedTutorials, TutorialStep::BuildAttraction));
    EXPECT_TRUE(Logged(log, "[TutorialController] step BuildAttraction is done"));
    EXPECT_TRUE(Logged(log, "user_tutorial"));
    // The next step runs and holds the later ones back.
    ASSERT_TRUE(RunUntil([] { return TutorialController::IsStepActive(TutorialStep::OpenAttraction); }, 6000));
    EXPECT_EQ(director->ActiveTutorials().size(), 1u);
    // Nothing of the guide stays on screen: visitors walk and popups open.
    EXPECT_FALSE(Tutorial::GuideManager::inst().isTextShowing);

    auto* layout = Level()->Resolve<ParksSystem::ParkLayout>();
    ASSERT_NE(layout, nullptr);
    auto* spawner = layout->transform()->Find("Spawner");
    ASSERT_NE(spawner, nullptr);
    EXPECT_TRUE(spawner->gameObject()->activeSelf());
    EXPECT_TRUE(RunUntil([&] { return VisitorsIn(layout) >= 5; }, 60 * 60));
}

TEST_F(TutorialChain, TheNextRunRebuildsTheStepsFromTheSave) {
    Launch();
    ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
    ASSERT_TRUE(RunUntil([] { return TutorialController::IsStepActive(TutorialStep::OpenAttraction); }, 6000));
    Stop();

    Engine::Log::Capture log;
    Launch();
    ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
    ASSERT_TRUE(RunUntil([] { return TutorialController::IsStepActive(TutorialStep::OpenAttraction); }, 6000));
    auto* director = TutorialController::Instance();
    ASSERT_NE(director, nullptr);
    EXPECT_EQ(director->Processors().front()->step, TutorialStep::OpenAttraction);
    EXPECT_TRUE(TutorialController::IsStepCompleted(TutorialStep::BuildAttraction));
    EXPECT_FALSE(Logged(log, "step BuildAttraction starts"));
    // The park holds its ride already: the entrance is open from the start.
    auto* layout = Level()->Resolve<ParksSystem::ParkLayout>();
    ASSERT_NE(layout, nullptr);
    EXPECT_TRUE(layout->transform()->Find("Spawner")->gameObject()->activeSelf());
}

TEST_F(TutorialChain, OpeningTheRideRecordsTheOpeningStep) {
    Launch();
    ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
    ASSERT_TRUE(RunUntil([] { return TutorialController::IsStepActive(TutorialStep::OpenAttraction); }, 6000));
    VEventManager::EventManager::Instance().Raise(
        GameEvents::BuildingOpened{.building = nullptr, .actionTarget = nullptr});
    EXPECT_TRUE(TutorialController::IsStepCompleted(TutorialStep::OpenAttraction));
    // The ride's upgrade step comes next, once the buildings are placed (the opening step says so itself).
    ASSERT_TRUE(RunUntil([] { return TutorialController::IsStepActive(TutorialStep::UpgradeAttraction); }, 600));
}

}  // namespace

namespace {

// The level hands the tutorial its own objects: the main park's castle show
// (its step frames it) and the entrance.
TEST_F(TutorialChain, TheMainParksLevelHandsTheTutorialItsShowAndEntrance) {
    Launch();
    ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
    auto* director = TutorialController::Instance();
    ASSERT_NE(director, nullptr);
    auto* show = director->LevelObjects().bigShow;
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->gameObject()->name(), "Castle");
    EXPECT_NE(director->LevelObjects().entrance, nullptr);
}

}  // namespace
