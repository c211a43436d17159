/*
 * Builds a working TaskBoardManager for a test from one object, BoardServices, which owns the
 * configuration, the fakes and the real services and wires them by pointer. Start raises
 * ParkInitialised on the shared event manager; after that a test drives progress through
 * actions.Perform and looks at the result through Slot and TaskIn. Perform raises a count and then
 * calls the listeners, the same two channels the board is given to follow actions. The ledger, the
 * rewards, the board and the player intents all work on one save and one configuration, so a
 * change made through one is there for the others.
 */
#pragma once
// The task board's services in a test: a save in memory with the main park,
// a park-action counter the test performs actions on, the real ledger and
// reward catalogue over a small configuration, and a clock the test moves.
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Game/actions/PlayerActions.h"
#include "tests/support/FakePlayerService.h"
#include "tests/support/FixedServerClock.h"
#include "Game/config/Config.h"
#include "Game/config/ProgressionRows.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/economy/PlayerCurrencyManager.h"
#include "Game/economy/RewardsManager.h"
#include "Game/persistence/AdsData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/core/faces/IParkActionsService.h"
#include "Game/progression/taskboard/TaskBoardManager.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Tasks::Testing {

// The main park is one object reached two ways, through parksData and currentParkData, so a change
// by either route shows in both.
struct FakePlayer : TestSupport::FakePlayerService {
    FakePlayer() {
        progress.parksData.emplace();
        auto park = std::make_shared<Progress::ParkData>();
        // One area is open at the start. In the default sheets j_expand and r_fireworks name
        // main_area_2, which is not open yet.
        park->unlockedAreas = std::vector<std::string>{"main_area_1"};
        (*progress.parksData)["main"] = park;
        progress.currentParkId = std::string("main");
        progress.currentParkData = park;
    }
    Progress::ParkData& Main() { return *progress.parksData->at("main"); }
};

// Must match the park id in the sheets and in FakePlayer.
struct FakeParks : ParksSystem::ICurrentParkProvider {
    std::optional<std::string> CurrentParkId() const override { return std::string("main"); }
};

// The counter: every configured action has a count; Perform advances one as a live trigger does.
struct FakeParkActions : Progression::IParkActionsService {
    // Nothing in this struct invokes this list; a test that needs it invokes it itself. Perform
    // uses only the triggered list.
    Progression::CallbackList<> processed;
    Progression::CallbackList<const ParkActionsRow&, IParkActionTarget*> triggered;
    std::map<std::string, int32_t> counts;
    // Multipliers and ladders start empty, so no action has a multiplier unless a test adds one.
    std::map<std::string, const MultipliersRow*> multipliers;
    std::map<std::string, std::vector<std::shared_ptr<Progression::ParkActionMultiplier>>> ladders;
    // Not owned: the configuration must outlive this object, since Perform reads its rows on each
    // call.
    const Config* config;
    // Counts start at 0 for the rows present now, so the configuration must be filled before this
    // object is built.
    explicit FakeParkActions(const Config& c) : config(&c) {
        for (const auto& row : c.ParkActions()) counts[row.id] = 0;
    }
    // Ignored: there is one set of counts, not one per park.
    void SetCurrentPark(const std::string&) override {}
    Progression::CallbackList<>& OnParkActionsProcessed() override { return processed; }
    Progression::CallbackList<const ParkActionsRow&, IParkActionTarget*>& OnParkActionTriggered() override { return triggered; }
    const std::map<std::string, int32_t>& ParkActionsTimesTriggered() const override { return counts; }
    const std::map<std::string, const MultipliersRow*>& Multipliers() const override { return multipliers; }
    const std::map<std::string, std::vector<std::shared_ptr<Progression::ParkActionMultiplier>>>& ParkActionMultipliers()
        const override {
        return ladders;
    }
    // Each repetition is a trigger of its own: three times calls the listeners three times, with
    // the count at 1, 2 and 3 if it began at 0.
    void Perform(const std::string& action, int times = 1) {
        for (int i = 0; i < times; ++i) {
            // Raised before the listeners run, so one that reads the counts already sees this
            // action included. An id without a row still gets a count, but no listener is called
            // for it.
            ++counts[action];
            for (const auto& row : config->ParkActions())
                if (row.id == action) triggered.Invoke(row, nullptr);
        }
    }
};

// Two roads (top threshold first), three slots (one opening at two areas), Journey and Routine tasks.
inline const char* kBoardSheets = R"({
  "parks": [{"id": "main", "parkType": 1, "softCurrency": 0, "hardCurrency": 1, "specialCurrency": 2}],
  "settings": [{"id": "settings", "taskBoardDuration": "1 d", "taskBoardRefreshCurrency": 1, "taskBoardRefreshPrice": 10,
                "taskBoardSpecialAttractionUnlockExpansionId": "main_area_4",
                "roundRewardMultiplierInitValue": 1000, "roundRewardMultiplierPow10Digits": 2}],
  "parkActions": [
    {"id": "pa_bought", "type": 1}, {"id": "pa_expand", "type": 3, "parkId": "main"}, {"id": "pa_ads", "type": 4},
    {"id": "pa_like", "type": 22}, {"id": "pa_ticket", "type": 16}, {"id": "pa_fireworks", "type": 7}],
  "rewards": [
    {"id": "gold_100", "rewardType": 1, "currencyValue": "{Gold:100}"},
    {"id": "gems_5", "rewardType": 1, "currencyValue": "{Gems:5}"}],
  "tasks": [
    {"id": "j_build", "parkActionId": "pa_bought", "type": 1, "set": 1, "unlockAreaId": "main_area_1", "value": 2, "reward": "gold_100", "roadPoints": 10, "description": "D_BUILD"},
    {"id": "j_expand", "parkActionId": "pa_expand", "type": 1, "set": 1, "unlockAreaId": "main_area_2", "value": 3, "reward": "gems_5", "roadPoints": 15, "description": "D_EXPAND"},
    {"id": "r_ticket", "parkActionId": "pa_ticket", "type": 2, "set": 1, "unlockAreaId": "main_area_1", "value": 1, "reward": "gold_100", "roadPoints": 5, "description": "D_TICKET"},
    {"id": "task_watch_ads", "parkActionId": "pa_ads", "type": 2, "set": 1, "unlockAreaId": "main_area_1", "value": 2, "reward": "gold_100", "roadPoints": 5, "description": "D_ADS"},
    {"id": "r_like", "parkActionId": "pa_like", "type": 2, "set": 1, "unlockAreaId": "main_area_1", "value": 3, "reward": "gold_100", "roadPoints": 7, "description": "D_LIKE"},
    {"id": "r_fireworks", "parkActionId": "pa_fireworks", "type": 2, "set": 2, "unlockAreaId": "main_area_2", "value": 1, "reward": "gems_5", "roadPoints": 9, "description": "D_FIREWORKS"}],
  "taskBoardSlots": [
    {"id": "s_journey", "type": 1, "expansionsNeeded": 0, "set": 1},
    {"id": "s_routine", "type": 2, "expansionsNeeded": 0, "set": 1},
    {"id": "s_later", "type": 2, "expansionsNeeded": 2, "set": 2}],
  "taskRewardRoad": [
    {"id": "road_a", "roadRewards": "50:[gems_5],30:[gold_100],10:[gems_5]", "expansionsNeeded": 0, "loopRoad": false},
    {"id": "road_b", "roadRewards": "40:[gems_5],20:[gold_100]", "expansionsNeeded": 0, "loopRoad": true}]
})";

// Returns a new configuration on each call, so a test can change its own without touching
// another's. Pass other sheets to replace the default ones whole.
inline std::shared_ptr<Config> BoardConfig(const std::string& json = kBoardSheets) {
    auto config = std::make_shared<Config>();
    config->UpdateConfig(Config::ConfigDataNew::FromJson(json));
    return config;
}

// The board over the fakes, initialised; Start() plays the main park's ParkInitialised.
struct BoardServices {
    // Rewards are initialised before the board that is given them; the destructor disposes in the
    // reverse order, while all members are still alive.
    explicit BoardServices(std::shared_ptr<Config> c = BoardConfig()) : config(std::move(c)) {
        rewards.Initialize();
        board.Initialize();
    }
    ~BoardServices() {
        board.Dispose();
        rewards.Dispose();
    }
    // The event carries no unlocked expansions and no layout; the open areas are those in the
    // player's save.
    void Start(const std::string& park = "main") {
        VEventManager::EventManager::Instance().Raise(
            GameEvents::ParkInitialised{.parkId = park, .listUnlockedExpansions = {}, .parkLayout = nullptr});
    }
    // The id must be that of a slot the board holds, such as s_journey from the default sheets.
    TaskBoardSlotsInfo& Slot(const std::string& id) { return *board.GetTaskBoardSlotsInfo()->at(id); }
    // An empty string means that the slot has no task assigned.
    std::string TaskIn(const std::string& slot) {
        auto* task = Slot(slot).taskAssigned;
        return task ? task->id : std::string();
    }

    // Keep this order: members are built from the top down and each takes pointers to those above
    // it, and the board, last, is destroyed first.
    std::shared_ptr<Config> config;
    FakePlayer player;
    FakeParks parks;
    TestSupport::FixedServerClock clock;
    FakeParkActions actions{*config};
    Currencies::PlayerCurrencyManager ledger{&player, &parks, config.get()};
    Rewards::RewardsManager rewards{config.get(), &actions, &ledger, &player};
    // The function runs once, right here, to fill the context; it holds pointers to the player,
    // ledger and configuration above.
    Actions::PlayerActions intents{[this] {
        Actions::ActionContext ctx;
        ctx.playerService = &player;
        ctx.ledger = &ledger;
        ctx.config = config.get();
        return ctx;
    }()};
    // The same rewards object fills two parameters of the board.
    TaskBoardManager board{config.get(), &player, &actions, &rewards, &rewards, &clock, &ledger, nullptr, nullptr, &intents};
};

}  // namespace Bustlefield::Tasks::Testing
