#pragma once
// A loaded save with its offer, ads, purchase and analytics records, a game
// clock the test moves, a park-action counter and a configuration read from
// JSON, for the offer conditions and the offer engine.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Time/DateTime.h"
#include "Game/config/Config.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/economy/PlayerCurrencyManager.h"
#include "Game/persistence/AdsData.h"
#include "Game/persistence/AnalyticsUserData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/OffersData.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/persistence/PurchaseData.h"
#include "Game/core/faces/IParkActionsService.h"
#include "tests/support/FakePlayerService.h"
#include "tests/support/LoadedConfig.h"

namespace Bustlefield::OffersTests {

struct FakeClock : Clock::IServerTimerManager {
    // Moves when a test assigns it. Local time and UTC return this same value, so no zone offset
    // enters the expected times.
    Engine::DateTime now = *Engine::DateTime::FromCalendar(2026, 3, 10, 12, 0, 0);
    bool UTCTimeReliable() const override { return true; }
    bool LocalTimeReliable() const override { return true; }
    bool Enable() const override { return true; }
    void SetEnable(bool) override {}
    Clock::TimeZonePtr CurrentTimeZone() const override { return nullptr; }
    Engine::DateTime GetCurrentDateTime() const override { return now; }
    Engine::DateTime GetCurrentDateTimeUtc() const override { return now; }
};

struct FakePlayer : TestSupport::FakePlayerService {
    // The clock must already be constructed, since analytics is initialised with it here. The park
    // data starts with one unlocked area, so a test that adds area_2 has two.
    explicit FakePlayer(const Clock::IServerTimerManager& clock) {
        progress.currentParkData = std::make_shared<Progress::ParkData>();
        progress.currentParkData->unlockedAreas.emplace(std::vector<std::string>{"area_1"});
        analytics.OnInit(clock);
    }
};

struct FakeParks : ParksSystem::ICurrentParkProvider {
    std::optional<std::string> park = std::string("main");
    std::optional<std::string> CurrentParkId() const override { return park; }
};

// Counts how often the leaves read the counts, so a skipped operand shows.
struct FakeParkActions : Progression::IParkActionsService {
    std::map<std::string, int32_t> counts;
    // Mutable because the counting happens in a const getter. One read is one fetch of the whole
    // map, whatever the caller looks up in it.
    mutable int reads = 0;
    Progression::CallbackList<> processed;
    Progression::CallbackList<const ParkActionsRow&, IParkActionTarget*> triggered;
    std::map<std::string, const MultipliersRow*> multipliers;
    std::map<std::string, std::vector<std::shared_ptr<Progression::ParkActionMultiplier>>> ladders;
    Progression::CallbackList<>& OnParkActionsProcessed() override { return processed; }
    Progression::CallbackList<const ParkActionsRow&, IParkActionTarget*>& OnParkActionTriggered() override { return triggered; }
    const std::map<std::string, int32_t>& ParkActionsTimesTriggered() const override {
        ++reads;
        return counts;
    }
    const std::map<std::string, const MultipliersRow*>& Multipliers() const override { return multipliers; }
    const std::map<std::string, std::vector<std::shared_ptr<Progression::ParkActionMultiplier>>>& ParkActionMultipliers() const override {
        return ladders;
    }
    void SetCurrentPark(const std::string&) override {}
};

// A fragment without outer braces, to be joined with further sheets. The two parks differ in soft
// currency, 0 against 4, which lets a test tell a fixed currency from the current park's.
inline constexpr const char* kParks = R"("parks": [
    {"id": "main", "parkType": 1, "softCurrency": 0, "hardCurrency": 1, "specialCurrency": 2},
    {"id": "spooky", "parkType": 2, "softCurrency": 4, "hardCurrency": 1, "specialCurrency": 1}])";

// The sheets must be at least one complete key with its value and no leading comma; an empty
// string would leave a comma at the end of the JSON.
inline std::shared_ptr<Config> ConfigOf(const std::string& sheets) {
    return TestSupport::LoadedConfig(std::string(kParks) + "," + sheets);
}

}  // namespace Bustlefield::OffersTests
