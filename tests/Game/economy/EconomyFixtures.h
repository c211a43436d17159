#pragma once
// A loaded save, a current park, a configuration and a statistics recorder
// for the ledger and the reward services.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/World.h"
#include "Game/config/Config.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "Game/platform_bridge/TjManager.h"
#include "tests/support/FakePlayerService.h"
#include "tests/support/LoadedConfig.h"

namespace Bustlefield::EconomyTests {

using FakePlayer = TestSupport::FakePlayerService;

struct FakeParks : ParksSystem::ICurrentParkProvider {
    std::optional<std::string> park = std::string("main");
    std::optional<std::string> CurrentParkId() const override { return park; }
};

// Every custom statistics event with its attributes.
struct StatisticsRecorder : Qn::TjBase {
    std::vector<std::pair<std::string, Qn::TextMap>>* sent;
    explicit StatisticsRecorder(std::vector<std::pair<std::string, Qn::TextMap>>* s) : sent(s) {}
    void TJCustomEvent(const std::string& id, const std::optional<Qn::TextMap>& attributes) override {
        sent->push_back({id, attributes.value_or(Qn::TextMap{})});
    }
};

// The main park uses Gold, Gems and Emeralds; the spooky park Special, Gems, Emeralds.
constexpr const char* kParksSheet = R"("parks": [
    {"id": "main", "parkType": 1, "softCurrency": 0, "hardCurrency": 1, "specialCurrency": 2},
    {"id": "spooky", "parkType": 2, "softCurrency": 4, "hardCurrency": 1, "specialCurrency": 1}])";

inline std::shared_ptr<Config> ConfigOf(const std::string& sheets) { return TestSupport::LoadedConfig(sheets); }

}  // namespace Bustlefield::EconomyTests
