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

namespace Bustlefield::EconomyTests {

struct FakePlayer : Progress::IPlayerService {
    Progress::ProgressData progress;
    std::vector<std::string> saves;
    std::function<void()> a, b;
    std::function<void(const std::string&)> c;
    std::function<void()>& SettingsLoaded() override { return a; }
    std::function<void()>& PlayerDataLoaded() override { return b; }
    std::function<void(const std::string&)>& PlayerCurrentParkDataLoaded() override { return c; }
    bool IsPlayerDataLoaded() const override { return true; }
    bool IsFirstSession() const override { return false; }
    Progress::Data::SettingsData& Settings() override { throw std::logic_error("unused"); }
    Progress::ProgressData& Progress() override { return progress; }
    Progress::AnalyticsUserData& AnalyticsUserData() override { throw std::logic_error("unused"); }
    Progress::AdsData& Ads() override { throw std::logic_error("unused"); }
    Progress::PurchaseData& Purchases() override { throw std::logic_error("unused"); }
    Progress::OffersData& Offers() override { throw std::logic_error("unused"); }
    void StartScheduledSave() override {}
    void StopScheduledSave() override {}
    void Save(const std::string& reason, bool) override { saves.push_back(reason); }
    void SetCurrentPark(const std::string&) override {}
};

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

inline std::shared_ptr<Config> ConfigOf(const std::string& sheets) {
    auto config = std::make_shared<Config>();
    config->UpdateConfig(Config::ConfigDataNew::FromJson("{" + sheets + "}"));
    return config;
}

}  // namespace Bustlefield::EconomyTests
