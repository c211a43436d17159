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
#include "tests/support/FakePlayerService.h"

namespace Bustlefield::SpecialParkTests {

using ParksSystem::ParkGoal;
using ParksSystem::ParkInfo;
using ParksSystem::ParkToken;
using ActionRow = VModules::GameConfiguration::ConfigLoader::ParkActions;

class FakeParks : public ParksSystem::IParksManager {
public:
    FakeParks() {
        ParkInfo main;
        main.id = "main";
        main.parkType = ParksSystem::ParkType::Main;
        parks.insert_or_assign("main", main);
        ParkInfo spooky;
        spooky.id = "spooky";
        spooky.parkType = ParksSystem::ParkType::Special;
        parks.insert_or_assign("spooky", spooky);
    }
    ParkInfo& Spooky() { return *parks.TryGet("spooky"); }
    // Makes the park current and tells the listeners, as the registry does.
    void Enter(const std::string& id) {
        current = id;
        m_currentParkUpdated.Invoke();
    }

    std::optional<std::string> CurrentParkId() const override { return current; }
    Notice& CurrentParkUpdated() override { return m_currentParkUpdated; }
    ParkNotice& ErrorUpdatingPark() override { return m_unused; }
    ParkNotice& ParkAvailable() override { return m_unused; }
    Notice& ParkPortalPreview() override { return m_unusedNotice; }
    ParkNotice& ParkAnnouncementCountdownFinished() override { return m_unused; }
    ParkNotice& ParkCountdownFinished() override { return m_unused; }
    ParkNotice& ParkCleared() override { return m_unused; }
    const ById<ParkInfo>* Parks() const override { return &parks; }
    const ById<VModules::GameConfiguration::ConfigLoader::ParksContent>* ParksContent() const override { return nullptr; }
    const ParkInfo* CurrentPark() const override { return current ? parks.TryGet(*current) : nullptr; }
    const std::string& SpecialParkAvailable() const override { return available; }
    bool InWorldMap() const override { return false; }
    void SetInWorldMap(bool) override {}
    bool IsParkCloseConditionAccomplished(const std::string&) const override { return false; }
    bool IsParkOpened(const std::string&) const override { return true; }
    void UpdateCurrentPark(const std::string& id) override { Enter(id); }
    void ClearPark(const std::string& id) override { cleared.push_back(id); }
    bool FirstSpecialParkExpansionReached() const override { return false; }
    std::string GetFirstSpecialParkExpansion() const override { return ""; }
    std::string GetFirstSpecialParkId() const override { return "spooky"; }
    void DebugReschedulePark(double) override {}
    std::string GetParkByTournamentId(const std::string&) const override { return ""; }
    void AddNewPersistentPark(const std::string&) override {}
    bool IsWorldMapPendingToPopUp() const override { return false; }

    ById<ParkInfo> parks;
    std::optional<std::string> current;
    std::string available = "spooky";
    std::vector<std::string> cleared;

private:
    Notice m_currentParkUpdated;
    Notice m_unusedNotice;
    ParkNotice m_unused;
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
