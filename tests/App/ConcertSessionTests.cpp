// The long-session player meets the star concert: the game started in-process
// with a window on the manual clock, the tuning record offering a short
// concert (the time service following the game's clock) and the main park's
// second area bought and its entrance open; the player taps the idle
// stage, calls a star in its popup, starts the concert and watches it end,
// with its gate clean.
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
#include "Game/actions/ActionContext.h"
#include "Game/actions/ExpandArea.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"

using namespace Bustlefield;

namespace {

class ConcertSession : public TestSupport::InProcessGame {
protected:
    ConcertSession() : InProcessGame("concert-session") {}
    void BeforeStartGame() override {
        auto web = m_services->Settings();
        web.tuningRecord = R"({"starConcert": true, "starConcertTime": 60})";
        // The time service follows the game's own clock, as a server's time goes on: a fixed answer
        // would take the clock back at every park load and the concert would never end.
        web.fixedTimeMs.reset();
        m_services->SetSettings(web);
        m_services->SetClock([] { return kServerTimeMs + static_cast<int64_t>(Engine::Time::realtimeSinceStartupAsDouble() * 1000); });
    }
};

TEST_F(ConcertSession, TheLongSessionPlayerCallsAStarOnTheIdleStageAndWatchesItsConcertEnd) {
    Engine::Log::Capture log;
    Launch(/*window=*/true);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 6000));
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    ledger->ChangeCurrencyValue(Currencies::Currency::Gold, 5000, Currencies::CurrencyReason::Cheat);
    ledger->ChangeCurrencyValue(ledger->CurrentPark().HardCurrency(), 100, Currencies::CurrencyReason::Cheat);
    ASSERT_TRUE(Actions::ExpandArea(Actions::ActionContext::From(*BaseParks()), "main_area_2").Execute().Done());
    Project<Progress::IPlayerService>()->Progress().parkAvailableToBuySignShowed = true;
    // The held opening steps keep the entrance shut: opened, a crowd comes for the gate to watch.
    auto* layout = Level()->Resolve<ParksSystem::ParkLayout>();
    ASSERT_NE(layout, nullptr);
    ASSERT_TRUE(OpenTheEntrance(layout));

    auto& world = Engine::World::Instance();
    App::PlayGate gate(App::PlayGate::ReadIdentifiers(Engine::Paths::Data("Localization/IDENTIFIERS.txt")), App::CurrentBalances);
    App::PopupsToGate popups(&gate);  // the popup layers as the run tells them
    {
        App::LongSessionPlayer playing(world.ManualFrameStep(), 1, &gate);
        long watched = 0;
        for (long frame = 0; frame < 60000 && !log.Contains("[Concert] the concert of"); ++frame) {
            playing.BeforeFrame();
            world.RunFrame();
            if (!log.Contains("the tutorial asks nothing more")) continue;
            popups.AfterFrame();
            gate.AfterFrame(watched, (watched + 1) * world.ManualFrameStep(), Engine::Time::timeAsDouble(), App::CrowdMotion);
            ++watched;
        }
        playing.Finish();
    }
    const bool opened = log.Contains(": opens Concert");
    const bool started = log.Contains(" starts a concert");
    const bool ended = log.Contains("[Concert] the concert of");
    EXPECT_TRUE(opened) << "the player never opened the stage's popup";
    EXPECT_TRUE(started) << "the player never started a concert";
    EXPECT_TRUE(ended) << "the concert never ended";
    EXPECT_TRUE(log.Contains(": closes Concert"));
    const bool clean = gate.Report();
    if (!opened || !started || !ended || !clean)
        for (auto& l : log.Lines())
            if (l.text.find("[Gate]") != std::string::npos || l.text.find("[Player]") != std::string::npos ||
                l.text.find("[Concert]") != std::string::npos)
                std::cerr << "  " << l.text << "\n";
    EXPECT_TRUE(clean);
}

}  // namespace
