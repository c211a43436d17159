/*
 * Wraps a configuration row in a record that holds a pointer to the row and the few values that
 * differ per park. Most getters forward to the row, while prices come from members computed once
 * in the constructor. BuildingInfo is the one record with state that changes in play: its lock
 * state, the unlock condition and the handles to stat blocks. ModuleLevelPrice then works out a
 * single upgrade price from a scaled cost list and the current evolution.
 */
#pragma once
// The catalogue's records of one park: a building, a module (one upgrade line)
// and an evolution level, each wrapping its configuration row with the prices
// scaled by the park's multiplier. The same row is wrapped once per park that
// lists it, so costs and unlock states are per park. Main thread only.
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Game/types/BuildingState.h"
#include "Game/buildings/PriceScaling.h"
#include "Game/config/BuildingContentRows.h"
#include "Game/config/Buildings.h"

namespace Bustlefield::ParkBuildings {

using BuildingsRow = VModules::GameConfiguration::ConfigLoader::Buildings;
using ModulesRow = VModules::GameConfiguration::ConfigLoader::Modules;
using EvolutionsRow = VModules::GameConfiguration::ConfigLoader::Evolutions;
using Rarity = Gacha::Rarity;

// The stat block of one placed copy (Game/buildings/modules). The placed
// buildings own them and fill the map; the catalogue only keeps weak handles
// (a destroyed building's entry reads empty) and clears the map.
class ModulesInfo;

// What unlocks a Locked building: a number of unlocked areas of a park.
class BuildingUnlockCondition {
public:
    // The strings are taken by value and moved into place, so a caller that passes temporaries
    // pays for no extra copy.
    BuildingUnlockCondition(std::string parkId, int32_t parkExpansionsUnlocked, std::string parkNameLocalizationKey)
        : ParkId(std::move(parkId)),
          ParkExpansionsUnlocked(parkExpansionsUnlocked),
          ParkNameLocalizationKey(std::move(parkNameLocalizationKey)) {}
    std::string ParkId;
    // The smallest number of unlocked areas that satisfies the condition. With 3 here, two areas
    // leave the building locked and the third frees it, because CheckBuildingUnlocks compares with
    // >=.
    int32_t ParkExpansionsUnlocked = 0;
    std::string ParkNameLocalizationKey;
    void SetParkId(std::string v) { ParkId = std::move(v); }
    void SetParkExpansionsUnlocked(int32_t v) { ParkExpansionsUnlocked = v; }
    void SetParkNameLocalizationKey(std::string v) { ParkNameLocalizationKey = std::move(v); }
};

class BuildingInfo {
public:
    // Stores the address of the row, so the row must outlive the record and must not be a
    // temporary. The price is scaled here once; a later change of the park's multiplier does not
    // reach an existing record.
    BuildingInfo(const BuildingsRow& row, float parkMultiplier)
        : m_buildings(&row), m_unlockCost(ScalePrice64(row.unlockCost, parkMultiplier)) {}

    // Starts as Locked, so a record whose state has not been worked out yet is not offered as
    // available.
    BuildingState State = BuildingState::Locked;
    // Goes together with State: the catalogue clears it whenever a record leaves Locked. A Locked
    // record may still have none, when the configuration gives no unlock for the building, so test
    // it before reading.
    std::optional<BuildingUnlockCondition> UnlockCondition;

    const std::string& id() const { return m_buildings->id; }
    const std::string& analyticsId() const { return m_buildings->analyticsId; }
    float zoom() const { return m_buildings->zoom; }
    bool removable() const { return m_buildings->removable; }
    BuildingShowInMenu showInMenu() const { return m_buildings->showInMenu; }
    const std::string& menuTabId() const { return m_buildings->menuTabId; }
    bool shouldNotify() const { return m_buildings->shouldNotify; }
    BuildingCategory category() const { return m_buildings->category; }
    BuildingType type() const { return m_buildings->type; }
    Rarity rarity() const { return m_buildings->rarity; }
    const std::string& icon() const { return m_buildings->icon; }
    const std::string& prefab() const { return m_buildings->template_; }
    int32_t laps() const { return m_buildings->laps; }
    const std::vector<std::string>& modules() const { return m_buildings->modules; }
    const std::vector<std::string>& evolutions() const { return m_buildings->evolutions; }
    const std::string& underConstructionPrefab() const { return m_buildings->underConstructionTemplate; }
    // The park's price, not the row's.
    int64_t unlockCost() const { return m_unlockCost; }
    Currencies::CurrencyType currencyType() const { return m_buildings->currencyType; }
    bool firstFree() const { return m_buildings->firstFree; }
    const BuildingsRow::Duration& buildTime() const { return m_buildings->buildTime; }
    const std::string& title() const { return m_buildings->title; }
    int32_t limit() const { return m_buildings->limit; }
    float priceMultiplier() const { return m_buildings->priceMultiplier; }
    bool isPremium() const { return m_buildings->isPremium; }
    const BuildingsRow::Duration& lapsTime() const { return m_buildings->lapsTime; }
    const BuildingsRow::Duration& videoDurationDecrease() const { return m_buildings->videoDurationDecrease; }
    int32_t videoMaxAmount() const { return m_buildings->videoMaxAmount; }
    const std::vector<std::string>& photoFrames() const { return m_buildings->photoFrames; }
    float auraRadius() const { return m_buildings->auraRadius; }
    const BuildingsRow::Duration& queueWaitingTime() const { return m_buildings->queueWaitingTime; }
    const BuildingsRow::Duration& serviceTime() const { return m_buildings->serviceTime; }
    const auto& criticalEmotionsFilter() const { return m_buildings->criticalEmotionsFilter; }
    bool allowNoncritical() const { return m_buildings->allowNoncritical; }
    const std::string& minEmotionToEnter() const { return m_buildings->minEmotionToEnter; }
    const std::string& onEnter() const { return m_buildings->onEnter; }
    const std::string& whileQueueing() const { return m_buildings->whileQueueing; }
    const std::string& onService() const { return m_buildings->onService; }
    const std::string& whileService() const { return m_buildings->whileService; }
    const std::string& onStopService() const { return m_buildings->onStopService; }
    const std::string& onRejected() const { return m_buildings->onRejected; }
    const std::vector<std::string>& displayEmotions() const { return m_buildings->displayEmotions; }
    bool showEmotionChangeEffect() const { return m_buildings->showEmotionChangeEffect; }
    // The row is shared by all parks that list the building, and its unlockCost is the unscaled
    // one; use unlockCost() for what this park charges.
    const BuildingsRow& RawBuildingConfig() const { return *m_buildings; }
    // Hands out the map itself, so callers can add entries. An entry can outlive its building, so
    // lock the weak handle and test the result before use.
    std::map<std::string, std::weak_ptr<ModulesInfo>>& ModulesInfoDictionary() { return m_modulesInfoDictionary; }

    // Changes this field alone. The lists of locked records in BuildingsManager do not follow, so
    // a caller that unlocks a record must also clear its condition and take it out of its list.
    void SetState(BuildingState state) { State = state; }
    void SetUnlockCondition(std::optional<BuildingUnlockCondition> condition) { UnlockCondition = std::move(condition); }
    void ClearModulesInfoDictionary() { m_modulesInfoDictionary.clear(); }
    // Drops the handles but keeps the row pointer and the state, so a record someone still holds
    // goes on answering from the row for as long as that row lives.
    void Dispose() { m_modulesInfoDictionary.clear(); }

private:
    const BuildingsRow* m_buildings;
    std::map<std::string, std::weak_ptr<ModulesInfo>> m_modulesInfoDictionary;
    int64_t m_unlockCost = 0;
};

class BuildingModuleInfo {
public:
    // Each price is scaled on its own and kept in the row's order, so index n of the scaled list
    // is the same step as index n of the row's list.
    BuildingModuleInfo(const ModulesRow& row, float parkMultiplier) : m_modules(&row) {
        m_levelUpCost.reserve(row.levelupCost.size());
        for (int32_t price : row.levelupCost) m_levelUpCost.push_back(ScaleLevelUpPrice(price, parkMultiplier));
    }

    const std::string& id() const { return m_modules->id; }
    const std::string& analyticsReason() const { return m_modules->analyticsReason; }
    int32_t unlockEvolution() const { return m_modules->unlockEvolution; }
    bool shouldReset() const { return m_modules->shouldReset; }
    bool evoCheck() const { return m_modules->evoCheck; }
    // The scaled list. The row's own list, reached through RawModuleConfig(), has the same length
    // but the base prices.
    const std::vector<int32_t>& levelupCost() const { return m_levelUpCost; }
    Currencies::CurrencyType currencyType() const { return m_modules->currencyType; }
    ModuleStat statModified() const { return m_modules->statModified; }
    const std::vector<int32_t>& statValues() const { return m_modules->statValues; }
    int32_t initialLevel() const { return m_modules->initialLevel; }
    bool isFloat() const { return m_modules->isFloat; }
    const std::string& statPostfix() const { return m_modules->statPostfix; }
    ModuleStat statModified2() const { return m_modules->statModified2; }
    const std::vector<int32_t>& statValues2() const { return m_modules->statValues2; }
    const std::string& statPostfix2() const { return m_modules->statPostfix2; }
    bool showInSummary() const { return m_modules->showInSummary; }
    const std::string& title() const { return m_modules->title; }
    const std::string& description() const { return m_modules->description; }
    const ModulesRow& RawModuleConfig() const { return *m_modules; }
    // After this the module counts as having no upgrades: ModuleHasUpgrades compares the level
    // with the list's size minus one, which is then -1.
    void Dispose() { m_levelUpCost.clear(); }

private:
    const ModulesRow* m_modules;
    std::vector<int32_t> m_levelUpCost;
};

class BuildingEvolutionInfo {
public:
    // Only the cost is scaled by the park. The reward amount is passed on from the row unchanged.
    BuildingEvolutionInfo(const EvolutionsRow& row, float parkMultiplier)
        : m_evolutions(&row), m_evolutionCost(ScalePrice32(row.evolutionCost, parkMultiplier)) {}

    const std::string& id() const { return m_evolutions->id; }
    const std::string& analyticsReason() const { return m_evolutions->analyticsReason; }
    int32_t evolutionStep() const { return m_evolutions->evolutionStep; }
    const VModules::GameConfiguration::SpecialTypes::Duration& videoDurationDecrease() const {
        return m_evolutions->videoDurationDecrease;
    }
    int32_t evolutionCost() const { return m_evolutionCost; }
    Currencies::CurrencyType currencyType() const { return m_evolutions->currencyType; }
    const VModules::GameConfiguration::SpecialTypes::Duration& evolutionTime() const { return m_evolutions->evolutionTime; }
    int32_t videoMaxAmount() const { return m_evolutions->videoMaxAmount; }
    ModuleStat moduleModified() const { return m_evolutions->moduleModified; }
    int32_t maxLevel() const { return m_evolutions->maxLevel; }
    const std::string& moduleUnlock() const { return m_evolutions->moduleUnlock; }
    int64_t rewardCurrencyAmount() const { return m_evolutions->rewardCurrencyAmount; }
    Currencies::CurrencyType rewardCurrencyType() const { return m_evolutions->rewardCurrencyType; }
    float costCoef() const { return m_evolutions->costCoef; }
    const std::string& description() const { return m_evolutions->description; }
    const EvolutionsRow& RawEvolutionConfig() const { return *m_evolutions; }
    // Nothing to release; it exists so that ClearBuildings can treat all three kinds of record
    // alike.
    void Dispose() {}

private:
    const EvolutionsRow* m_evolutions;
    int32_t m_evolutionCost = 0;
};

// The price of a module's level after `level`, which the upgrade action
// charges and the upgrade panel shows: 0 past the cost list; a soft-currency
// module that resets on evolution costs the current evolution's `costCoef`
// times more (nearest integer, halves to even).
inline int64_t ModuleLevelPrice(const std::vector<int32_t>& levelUpCost, int32_t level, bool softCurrency, bool shouldReset,
                                const BuildingEvolutionInfo* currentEvolution) {
    // With costs {10, 20, 30}, level 2 costs 30 and level 3 costs 0. A negative level is also
    // answered with 0, which keeps the index below in range.
    if (level < 0 || level >= static_cast<int32_t>(levelUpCost.size())) return 0;
    const int32_t cost = levelUpCost[static_cast<size_t>(level)];
    // All three conditions must hold for the coefficient to apply; a building with no current
    // evolution pays the plain price.
    if (!currentEvolution || !softCurrency || !shouldReset) return cost;
    const float product = currentEvolution->costCoef() * static_cast<float>(cost);
    // In the default rounding mode a coefficient of 1.5 turns a cost of 5 (7.5) into 8 and a cost
    // of 3 (4.5) into 4.
    return static_cast<int32_t>(std::nearbyintf(product));
}

}  // namespace Bustlefield::ParkBuildings
