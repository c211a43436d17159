// The long-session player meets an open special park: the game started
// in-process with a window on the manual clock, the spooky park announced
// and opened on the server's clock, then the player plays on its own.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <string>

#include "App/LongSessionPlayer.h"
#include "App/ParkState.h"
#include "App/PlayGate.h"
#include "App/PopupsToGate.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/persistence/ProgressData.h"
#include "Game/types/TutorialStep.h"
#include "Game/events/parks/ExpansionEvents.h"

using namespace Bustlefield;

namespace {

constexpr long long kT0 = 1773144000000LL;  // 2026-03-10 12:00 UTC
constexpr long long kDayMs = 86400 * 1000LL;

class SpecialParkVisit : public TestSupport::InProcessGame {
protected:
    SpecialParkVisit() : InProcessGame("special-visit") {}
};

TEST_F(SpecialParkVisit, TheLongSessionPlayerEntersTheOpenSpecialParkPlaysThereAndComesBackWithACleanGate) {
    Engine::Log::Capture log;
    Launch(/*window=*/true, kT0);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL); }));
    auto* player = Project<Progress::IPlayerService>();
    player->Progress().currentParkData->UnlockArea("main_area_3");
    // The tournament's own tutorial was seen in an earlier run: the park's tournament shows its leaderboard.
    auto& done = player->Progress().completedTutorials;
    if (!done) done.emplace();
    done->push_back(Tutorial::TutorialStep::Tournament);
    // The main park's opening built and opened its first ride: rides serve and visitors come.
    done->push_back(Tutorial::TutorialStep::BuildAttraction);
    done->push_back(Tutorial::TutorialStep::OpenAttraction);
    VEventManager::EventManager::Instance().Raise(GameEvents::ParkExpanded{
        .level = 3, .id = "main_area_3", .isDefaultExpansion = false, .actionTarget = nullptr});
    MoveGameClockTo(kT0 + 2 * kDayMs + 120 * 1000);
    ASSERT_TRUE(RunUntil([&] { return log.Contains("Park announcement finished: parkId=spooky"); }));

    auto& world = Engine::World::Instance();
    App::PlayGate gate(App::PlayGate::ReadIdentifiers(Engine::Paths::Data("Localization/IDENTIFIERS.txt")), App::CurrentBalances);
    App::PopupsToGate popups(&gate);  // the popup layers as the run tells them
    {
        App::LongSessionPlayer playing(world.ManualFrameStep(), 1, &gate);
        // The tutorial is held: the player waits out its quiet minute, then acts once a second.
        // The main park's crowd stands still under the held opening tutorial, as
        // it should: the gate watches from the player's entry into the special park.
        long watched = 0;
        for (long frame = 0; frame < 40000 && !log.Contains("leaves the special park for the main park"); ++frame) {
            playing.BeforeFrame();
            world.RunFrame();
            if (watched == 0 && !log.Contains("enters the special park")) continue;
            popups.AfterFrame();
            gate.AfterFrame(watched, (watched + 1) * world.ManualFrameStep(), Engine::Time::timeAsDouble(), App::CrowdMotion);
            ++watched;
        }
        playing.Finish();
    }
    EXPECT_TRUE(log.Contains("taps Button/Button") || log.Contains("to visit the open special park") ||
                log.Contains("to enter the special park"));
    EXPECT_TRUE(log.Contains("enters the special park spooky"));
    EXPECT_TRUE(log.Contains("opens Leaderboard")) << "the park's tournament button leads to its leaderboard";
    EXPECT_TRUE(log.Contains("leaves the special park for the main park"));
    // It builds the park's first ride through the build menu: the ride bought wins the park's tokens,
    // which burst over the ride.
    EXPECT_TRUE(log.Contains("places spooky_ghost_train in Slot"));
    EXPECT_TRUE(log.Contains("earns 25 tokens in spooky for the ride it bought"));
    EXPECT_TRUE(log.Contains("sees the 25 tokens spooky_ghost_train won burst over it in spooky"));
    // It opens the ride and stays until a visitor has paid its ticket and boarded.
    const bool paid = log.Contains("first ride paid on spooky_ghost_train in spooky");
    EXPECT_TRUE(paid) << "no paying visitor boarded the spooky ride while the player was in the park";
    if (!paid)
        for (auto& l : log.Lines())
            if (l.text.find("spooky_ghost_train") != std::string::npos) std::cerr << "  " << l.text << "\n";
    // Inside, the HUD's buttons of a special park lead where they should.
    const bool boosters = log.Contains("SideLeftButtons/RevenueBoosterButton opened Shop as it should");
    const bool goals = log.Contains("ParkInfoButtons/SpecialParkInfoButton opened SpecialParkGoals as it should");
    EXPECT_TRUE(boosters);
    EXPECT_TRUE(goals);
    if (!boosters || !goals)
        for (auto& l : log.Lines())
            if (l.text.find("[Player]") != std::string::npos) std::cerr << "  " << l.text << "\n";
    EXPECT_EQ(Project<ParksSystem::IParksManager>()->CurrentParkId().value_or(""), "main");
    const bool clean = gate.Report();
    if (!clean)
        for (auto& l : log.Lines())
            if (l.text.find("[Gate]") != std::string::npos || l.text.find("[Player]") != std::string::npos) std::cerr << "  " << l.text << "\n";
    EXPECT_TRUE(clean);
}

}  // namespace
