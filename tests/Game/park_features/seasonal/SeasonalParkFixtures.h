#pragma once
// A small world for the special-park services: a registry with a main park
// and one special park whose rules and goals each test sets, a counter of
// park actions the test performs by hand, a reward catalogue that keeps what
// it granted, and the save's records held by the fake player service.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Game/config/ProgressionRows.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/economy/RewardsManager.h"
#include "Game/parks/ParkInfo.h"
#include "Game/persistence/ParkData.h"
#include "Game/core/faces/IParkActionTarget.h"
#include "Game/core/faces/IParkActionsService.h"
#include "tests/support/FakeParksManager.h"
#include "tests/support/FakePlayerService.h"

namespace Bustlefield::SpecialParkTests {

using ParksSystem::ParkGoal;
using ParksSystem::ParkInfo;
using ParksSystem::ParkToken;
using ActionRow = VModules::GameConfiguration::ConfigLoader::ParkActions;

// The registry with the main park and the special park "spooky", on offer.
class FakeParks : public TestSupport::FakeParksManager {
public:
    FakeParks() {
        AddPark("main", ParksSystem::ParkType::Main);
        AddPark("spooky", ParksSystem::ParkType::Special);
        available = "spooky";
        firstSpecialParkId = "spooky";
    }
    ParkInfo& Spooky() { return Park("spooky"); }
};

struct FakeParkActions : Progression::IParkActionsService {
    Progression::CallbackList<> processed;
    Progression::CallbackList<const ActionRow&, IParkActionTarget*> triggered;
    std::map<std::string, int32_t> counts;
    std::map<std::string, const MultipliersRow*> multipliers;
    std::map<std::string, std::vector<std::shared_ptr<Progression::ParkActionMultiplier>>> ladders;
    void SetCurrentPark(const std::string&) override {}
    Progression::CallbackList<>& OnParkActionsProcessed() override { return processed; }
    Progression::CallbackList<const ActionRow&, IParkActionTarget*>& OnParkActionTriggered() override { return triggered; }
    const std::map<std::string, int32_t>& ParkActionsTimesTriggered() const override { return counts; }
    const std::map<std::string, const MultipliersRow*>& Multipliers() const override { return multipliers; }
    const std::map<std::string, std::vector<std::shared_ptr<Progression::ParkActionMultiplier>>>& ParkActionMultipliers()
        const override {
        return ladders;
    }
    void Perform(const std::string& id, Progression::ParkAction type, IParkActionTarget* target = nullptr) {
        ActionRow row;
        row.id = id;
        row.type = type;
        triggered.Invoke(row, target);
    }
};

// Keeps every feedback it was asked to show.
struct FeedbackTarget : IParkActionTarget {
    std::vector<int> shown;
    void ShowFeedback(int value) override { shown.push_back(value); }
};

struct FakeRewards : Rewards::IRewardsManager {
    std::vector<std::string> applied;
    std::shared_ptr<Rewards::RewardInfo> GetReward(const std::string&) const override { return nullptr; }
    bool RewardExists(const std::string&) const override { return true; }
    void ApplyReward(const std::string& id, Currencies::CurrencyReason, Popups::PopupReason, const std::string&,
                     const std::string&, const Rewards::RewardConversionRate*, Gacha::GachaOpenReason,
                     Currencies::CurrencyMetadata) override {
        applied.push_back(id);
    }
};

// The save with a record for each park; the spooky park's is current unless a test enters another.
struct Save {
    TestSupport::FakePlayerService player;
    std::shared_ptr<Progress::ParkData> main = std::make_shared<Progress::ParkData>();
    std::shared_ptr<Progress::ParkData> spooky = std::make_shared<Progress::ParkData>();
    Save() {
        player.progress.parksData.emplace();
        (*player.progress.parksData)["main"] = main;
        (*player.progress.parksData)["spooky"] = spooky;
        player.progress.currentParkData = spooky;
    }
};

inline ParkGoal Goal(int32_t tokens, std::vector<std::string> rewards) { return ParkGoal(tokens, std::move(rewards)); }

}  // namespace Bustlefield::SpecialParkTests
