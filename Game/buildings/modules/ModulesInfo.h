#pragma once
// The stat block of one placed building: its module levels and evolution
// level turned into the numbers the game runs on (ticket price, queue, seats,
// service time, stock, nausea, fear ...), plus the temporary boosts put on it
// and their combined multiplier per kind. Created by its building, disposed
// with it. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Game/buildings/Boosts.h"
#include "Game/types/ModuleStat.h"

namespace Bustlefield::Progress {
class IPlayerService;
class ParkData;
class BuildingsData;
}  // namespace Bustlefield::Progress

namespace Bustlefield::ParkBuildings {

class IBuildingsManager;
class BuildingModuleInfo;

class ModulesInfo : public IBoostable {
public:
    // The sums of the last recomputation.
    struct ModuleStats {
        int32_t baseTicketPrice = 0;
        float entryTicketBoost = 1.0f;
        int32_t queueLength = 0;
        int32_t seats = 0;
        int32_t maxSeats = 0;
        float serviceTime = 0.0f;
        int64_t minUpgradeCost = 0;
        float madTimeCoefficient = 1.0f;
        int32_t stockCapacity = 0;
        int32_t maxStockCapacity = 0;
        float restockSpeed = 0.0f;
        float boostSpeed = 1.0f;
        int32_t comfortSeats = 0;
        float nausea = 0.0f;
        int32_t incomeBoost = 0;
        float reloadTime = 0.0f;
        int32_t VRHelmetChance = 0;
        int32_t photoBoothPrice = 0;
        float fear = 0.0f;

        bool operator==(const ModuleStats&) const = default;
    };

    // Reads the building's record in the current park of the player service
    // and its modules in the catalogue; recomputes at once.
    ModulesInfo(std::string buildingId, IBuildingsManager& buildingsManager, Progress::IPlayerService& playerService);
    ~ModulesInfo() override;

    ModulesInfo(const ModulesInfo&) = delete;
    ModulesInfo& operator=(const ModulesInfo&) = delete;

    // Recomputes the sums from the save and the configuration; boosts survive.
    void UpdateValues();

    const std::string& BuildingId() const { return m_buildingId; }
    const ModuleStats& Stats() const;

    // Stat properties; the ticket price, seats and service time carry the boosts.
    int64_t TicketPrice() const;
    int32_t QueueLength() const { return Stats().queueLength; }
    int32_t Seats() const;
    int32_t MaxSeats() const { return Stats().maxSeats; }
    float ServiceTime() const;
    // The pace a stand serves at: its modules' service time, or, where no module
    // sets one, the row's time, sped up by a service-time boost all the same.
    float ServiceTimeOr(float configuredSeconds) const;
    int64_t MinUpgradeCost() const { return Stats().minUpgradeCost; }
    float MadTimeCoefficient() const { return Stats().madTimeCoefficient; }
    int32_t StockCapacity() const { return Stats().stockCapacity; }
    int32_t MaxStockCapacity() const { return Stats().maxStockCapacity; }
    float RestockSpeed() const { return Stats().restockSpeed; }
    float BoostSpeed() const { return Stats().boostSpeed; }
    int32_t ComfortSeats() const { return Stats().comfortSeats; }
    int32_t IncomeBoost() const { return Stats().incomeBoost; }
    float ReloadTime() const { return Stats().reloadTime; }
    int32_t VRHelmetChance() const { return Stats().VRHelmetChance; }
    int32_t PhotoBoothPrice() const { return Stats().photoBoothPrice; }
    float FearIncrease() const { return Stats().fear; }
    float NauseaIncrease() const;

    // Combined multipliers: a kind whose boosts combine to 1 has no entry.
    bool HasBoost(BoostType boostType) const;
    // The combined multiplier of a kind; 1 when the kind has no entry.
    float GetBoostValue(BoostType boostType) const;

    void AddBoost(const std::string& boostApplierId, BoostType boostType, InfluenceType influenceType,
                  float value) override;
    // Sets the value of the applier's first boost; false when it has none.
    bool TryUpdateBoost(const std::string& boostApplierId, float value);
    void RemoveBoost(const std::string& boostApplierId, BoostType boostType) override;
    const std::vector<BoostInfo>& GetBoostsInfo() const override;

    // Drops the boosts and the sums; later reads give the defaults.
    void Dispose();
    bool IsDisposed() const { return m_disposed; }

    // The building's record in the current park, or null.
    std::shared_ptr<Progress::BuildingsData> BuildingRecord() const;

private:
    void ApplyStat(ModuleStats& stats, int32_t level, int32_t maxLevel, ModuleStat stat,
                   const std::vector<int32_t>& values) const;
    void UpdateBoostValues(BoostType boostType);
    Progress::ParkData* CurrentPark() const;

    std::string m_buildingId;
    IBuildingsManager* m_buildingsManager = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    std::optional<ModuleStats> m_stats;
    std::optional<std::vector<BoostInfo>> m_boostsInfo;
    std::optional<std::map<BoostType, float>> m_boostValues;
    bool m_disposed = false;
};

}  // namespace Bustlefield::ParkBuildings
