#pragma once
// What the park report's tests stand the game's services in with: a save in
// memory, a game clock the test moves, routines on the world's frame loop.
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/FakePlayerService.h"
#include "tests/support/FixedServerClock.h"
#include "tests/support/WorldRunner.h"
#include "Engine/Core/Routine.h"
#include "Engine/Time/DateTime.h"
#include "Game/core/IAsyncProcessor.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/persistence/AnalyticsUserData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"

namespace Bustlefield::ParkReport::Testing {

class FakePlayers : public TestSupport::FakePlayerService {
public:
    FakePlayers() {
        progress.parksData.emplace();
        AddPark("main");
        progress.currentParkData = Park("main");
    }
    std::shared_ptr<Progress::ParkData> AddPark(const std::string& id) {
        auto park = std::make_shared<Progress::ParkData>();
        (*progress.parksData)[id] = park;
        return park;
    }
    std::shared_ptr<Progress::ParkData> Park(const std::string& id) { return progress.parksData->at(id); }
};

// The game clock, standing where the test puts it.
struct FakeClock : TestSupport::FixedServerClock {
    FakeClock() : FixedServerClock(*Engine::DateTime::FromCalendar(2026, 5, 1, 12, 0, 0)) {}
};

using WorldRunner = TestSupport::WorldRunner;

}  // namespace Bustlefield::ParkReport::Testing
