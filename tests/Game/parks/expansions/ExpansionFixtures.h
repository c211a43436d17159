/*
 * Builds the state the expansion tests run on: one fake player whose progress the services read
 * through plain pointers, and one configuration parsed from the JSON sheets. A test first writes
 * its parks into the player, then calls StartProject, LoadSave and StartBaseParks in that order.
 * The catalogue exists only after the last of these, so looking up an expansion earlier would
 * dereference a null pointer. Shutdown runs the other way, from the catalogue back to the action
 * counter.
 */
#pragma once
// A loaded save with a main and a spooky park, their configuration (areas,
// one price ladder per park), the real park-action counter, parks registry,
// ledger and expansion catalogue, built in the order the game builds them.
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/World.h"
#include "Game/config/Config.h"
#include "Game/config/ConfigEvents.h"
#include "Game/economy/PlayerCurrencyManager.h"
#include "Game/parks/ParksManager.h"
#include "Game/parks/expansions/ParkExpansions.h"
#include "Game/persistence/IPlayerService.h"
#include "tests/support/FakePlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/parks/actions/ParkActionsService.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::ExpansionTests {

struct FakePlayer : TestSupport::FakePlayerService {
    FakePlayer() {
        // These sections are optional in the save. They start present but empty because Park and
        // the tests dereference them without a check.
        progress.parksData.emplace();
        progress.obscuredCurrencies.emplace();
        progress.completedTutorials.emplace();
        progress.unlockStaff.emplace();
        progress.currentParkId = std::string("main");
    }
    // As the save does it: the park's record becomes current.
    void SetCurrentPark(const std::string& id) override {
        progress.currentParkId = id;
        auto* entry = progress.parksData->TryGet(id);
        // An id without a record still becomes the current id, but the record turns null. A found
        // record is shared with the map, so an area unlocked through either is seen through both.
        progress.currentParkData = entry ? *entry : nullptr;
    }

    // The park's record, made current; its open areas.
    std::shared_ptr<Progress::ParkData> Park(const std::string& id, std::vector<std::string> open) {
        auto record = std::make_shared<Progress::ParkData>();
        record->unlockedAreas = std::move(open);
        (*progress.parksData)[id] = record;
        // The record must already be in the map, since SetCurrentPark looks it up there. With
        // several parks, the last one added ends up current.
        SetCurrentPark(id);
        return record;
    }
};

// main: Gold, Gems, Emeralds; spooky: Special, Gems, Emeralds. Each park's
// areas are priced by its own ladder, counted in that park only.
inline const char* kSheets = R"({
  "parks": [
    {"id": "main", "parkType": 1, "softCurrency": 0, "hardCurrency": 1, "specialCurrency": 2},
    {"id": "spooky", "parkType": 2, "softCurrency": 4, "hardCurrency": 1, "specialCurrency": 2}],
  "settings": [{"id": "settings", "roundRewardMultiplierInitValue": 1000, "roundRewardMultiplierPow10Digits": 2}],
  "parkActions": [
    {"id": "pa_expand", "type": 3, "parkId": "main"},
    {"id": "pa_spooky_expand", "type": 3, "parkId": "spooky"},
    {"id": "pa_third_area", "type": 3, "level": 3},
    {"id": "park_specific_main_area_2", "type": 30, "level": 2}],
  "multipliers": [
    {"id": "mult_main", "parkActionId": "pa_expand", "multipliers": [1.0, 1.25, 1.2]},
    {"id": "mult_spooky", "parkActionId": "pa_spooky_expand", "multipliers": [2.0]}],
  "expansions": [
    {"id": "main_area_1", "parkId": "main", "level": 1, "unlockCost": 0, "currencyType": 1},
    {"id": "main_area_2", "parkId": "main", "level": 2, "unlockCost": 1000, "currencyType": 1, "multiplierId": "mult_main"},
    {"id": "main_area_3", "parkId": "main", "level": 3, "unlockCost": 4000, "currencyType": 1, "multiplierId": "mult_main",
     "templatesUnlockFeature": ["Bandstand", "SharkAttack"], "templatesUnlockPreview": ["SharkAttackPreview"]},
    {"id": "main_area_4", "parkId": "main", "level": 4, "unlockCost": 123456789, "currencyType": 1, "multiplierId": "mult_main",
     "templatesUnlockFeature": ["Bandstand"], "templatesUnlockPreview": ["BandstandPreview"]},
    {"id": "main_gems", "parkId": "main", "level": 5, "unlockCost": 50, "currencyType": 3},
    {"id": "main_unknown_ladder", "parkId": "main", "level": 6, "unlockCost": 700, "currencyType": 1, "multiplierId": "mult_none"},
    {"id": "main_1999", "parkId": "main", "level": 7, "unlockCost": 1999, "currencyType": 1},
    {"id": "main_123456", "parkId": "main", "level": 8, "unlockCost": 123456, "currencyType": 1},
    {"id": "spooky_area_1", "parkId": "spooky", "level": 1, "unlockCost": 0, "currencyType": 1},
    {"id": "spooky_area_2", "parkId": "spooky", "level": 2, "unlockCost": 500, "currencyType": 1, "multiplierId": "mult_spooky"}]
})";

// Each call parses the text into a new Config, so two fixtures do not share one.
inline std::shared_ptr<Config> ConfigOf(const std::string& json) {
    auto config = std::make_shared<Config>();
    config->UpdateConfig(Config::ConfigDataNew::FromJson(json));
    return config;
}

// The id is read from the player on each call, so a park switch reaches the ledger without any
// notice.
struct CurrentPark : ParksSystem::ICurrentParkProvider {
    FakePlayer* player;
    explicit CurrentPark(FakePlayer* p) : player(p) {}
    std::optional<std::string> CurrentParkId() const override { return player->progress.currentParkId; }
};

// The services in the game's order; the catalogue comes up last, as the base-parks context does.
struct Services {
    // Members are constructed in the order written and destroyed in reverse: the player and the
    // configuration must stay above the services that take pointers to them.
    FakePlayer player;
    std::shared_ptr<Config> config = ConfigOf(kSheets);
    Progression::ParkActionsService actions{config.get(), &player};
    ParksSystem::ParksManager parks{&player, config.get()};
    CurrentPark current{&player};
    Currencies::PlayerCurrencyManager ledger{&player, &current, config.get()};
    std::unique_ptr<ParksSystem::ParkExpansionsManager> catalogue;

    void StartProject() {
        // The services start as they would before a save has arrived; LoadSave raises the flag
        // later.
        player.loaded = false;
        actions.Initialize();
        // The registry is handed the counter before it is initialised, and the configuration event
        // comes last, when both are ready to hear it.
        parks.SetParkActionsService(&actions);
        parks.Initialize();
        VEventManager::EventManager::Instance().Raise(Configs::ConfigLoadedEvent{});
    }
    void LoadSave() {
        // The flag goes up before the callback, so a service that checks it while being called
        // finds the save loaded. What is open by now is counted: three open main areas make
        // pa_expand 3.
        player.loaded = true;
        if (player.playerDataLoaded) player.playerDataLoaded();
    }
    void StartBaseParks() {
        catalogue = std::make_unique<ParksSystem::ParkExpansionsManager>(config.get(), &actions, &parks);
        catalogue->Initialize();
    }
    // The lookup result is dereferenced unchecked, so the id must be one from the sheets.
    ParksSystem::ParkExpansionInfo& Expansion(const std::string& id) { return *catalogue->Find(id); }
    ~Services() {
        // The catalogue is null if StartBaseParks did not run. A test may already have disposed
        // it, so its Dispose has to bear a second call.
        if (catalogue) catalogue->Dispose();
        parks.Dispose();
        actions.Dispose();
    }
};

}  // namespace Bustlefield::ExpansionTests
