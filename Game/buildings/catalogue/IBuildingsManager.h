/*
 * Declares the abstract interface through which callers read the catalogue and request changes to
 * modules, evolutions, shards and stored buildings, without depending on the class that holds the
 * data. The first ten methods expose whole collections as pointers, and the rest answer questions
 * about one building, module or level, or act on it. Lookups by id yield rows or shared records,
 * which callers can pass on to the upgrade and evolution methods. It extends the narrower shard
 * interface, so one object can serve both kinds of caller.
 */
#pragma once
// The buildings catalogue as the rest of the game asks it: what a building
// is, what it costs and yields and whether it is available, in every park.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Time/DateTime.h"
#include "Game/buildings/catalogue/BuildingRecords.h"
#include "Game/buildings/catalogue/BuildingShardEvents.h"
#include "Game/core/faces/IGachaTargets.h"
#include "Game/types/OrderedMap.h"

namespace Bustlefield::Progress { class ModulesData; }

namespace Bustlefield::ParkBuildings {

class IBuildingsManager : public IBuildingShardsCatalogue {
public:
    // Fixes the key type to string, so only the value varies. The aliases nest: ById<ModuleMap>
    // maps a string to another map from string to a shared module record, so reaching one module
    // takes two lookups.
    template <class V>
    using ById = Progress::OrderedMap<std::string, V>;
    using RecordList = std::vector<std::shared_ptr<BuildingInfo>>;
    using ModuleMap = ById<std::shared_ptr<BuildingModuleInfo>>;
    using EvolutionMap = ById<std::shared_ptr<BuildingEvolutionInfo>>;

    // Lets an implementation be destroyed through a pointer to this interface.
    virtual ~IBuildingsManager() = default;

    // 0-9: the catalogue's collections (null before the first build and after a clear).
    virtual const ById<const BuildingsRow*>* BuildingsConfig() const = 0;
    // Absence has two levels here: the whole collection may be null, and a given park may have no
    // entry. Callers need to handle both.
    virtual const ById<RecordList>* BuildingsByPark() const = 0;
    virtual const ById<ModuleMap>* ModulesByPark() const = 0;
    virtual const ById<EvolutionMap>* EvolutionsByPark() const = 0;
    virtual const RecordList* BuildingsCurrentPark() const = 0;
    // Keyed by rarity, so the string-keyed ById does not fit. The lists hold configuration rows,
    // not park records, so prices scaled for a park have to come from the records.
    virtual const std::map<Rarity, std::vector<const BuildingsRow*>>* BuildingsPerRarity() const = 0;
    virtual const ById<const BuildingsRow*>* BuildingsByPrefabName() const = 0;
    virtual const ById<int32_t>* MaxShardsPerBuilding() const = 0;
    virtual const ById<std::vector<int32_t>>* BuildingLevelShardsProgression() const = 0;
    virtual const std::vector<std::string>* PremiumBuildings() const = 0;

    // Not const, so it cannot be called through a const manager, unlike GetModule and
    // GetEvolution. The numbers at the line ends count declarations from BuildingsConfig as 0, so
    // a method inserted in between shifts those after it.
    virtual const BuildingsRow* GetBuilding(const std::string& id, bool recheck = false) = 0;                    // 10
    // The caller receives shared ownership, so the record outlives a clear for as long as the
    // pointer is held.
    virtual std::shared_ptr<BuildingModuleInfo> GetModule(const std::string& id) const = 0;                     // 11
    virtual std::shared_ptr<BuildingEvolutionInfo> GetEvolution(const std::string& id) const = 0;               // 12
    virtual bool AreBuildersBusy() const = 0;                                                                   // 13
    virtual std::optional<std::string> GetConstructingBuilding() const = 0;                                    // 14
    virtual int64_t GetSkipPrice(const Engine::DateTime& date) const = 0;                                      // 15
    // Takes a reference, while GetEvolution and GetEvolutionByLevel return pointers that can be
    // null, so a looked-up evolution must be checked before it is dereferenced and passed here.
    virtual void ApplyEvolution(const std::string& buildingId, const BuildingEvolutionInfo& evolution) = 0;    // 16
    virtual bool ModuleCanUpgrade(const BuildingModuleInfo* module, const Progress::ModulesData* progress) const = 0;  // 17
    virtual bool ModuleCanUpgradeMoreThanOnce(const BuildingModuleInfo* module, const Progress::ModulesData* progress,
                                              int32_t upgradeTimes) const = 0;                                  // 18
    // The level is an argument and no progress is passed, so a caller can also ask about a level
    // the player has not reached. ModuleGetUpgradeCostByLevel works the same way.
    virtual bool ModuleHasUpgrades(const BuildingModuleInfo* module, int32_t currentLevel) const = 0;          // 19
    virtual bool AreAllModulesMaximized(const std::string& buildingId) const = 0;                              // 20
    virtual void MaximizeModule(const std::string& buildingId, const std::string& moduleId) = 0;               // 21
    virtual int64_t ModuleGetUpgradeCostByLevel(const BuildingModuleInfo* module, int32_t currentLevel) const = 0;  // 22
    // The vector is the caller's own and can be changed freely, but its elements are shared
    // records, so editing one affects everyone who holds it.
    virtual std::vector<std::shared_ptr<BuildingEvolutionInfo>> GetEvolutions(const std::string& buildingId,
                                                                              int32_t evoLevel) const = 0;     // 23
    virtual std::shared_ptr<BuildingEvolutionInfo> GetEvolutionByLevel(const std::string& buildingId,
                                                                       int32_t evoLevel) const = 0;            // 24
    virtual int32_t GetMaxEvolutionLevel(const std::string& buildingId) const = 0;                             // 25
    virtual bool CanEvolveWithShards(const std::string& buildingId) const = 0;                                 // 26
    // The only shard query in this class that is not const. The park id has no default, so a
    // caller without a particular park has to pass an empty optional.
    virtual ShardsProgressionInLevelData GetShardsProgressionInLevel(const std::string& buildingId, int32_t totalShards,
                                                                     const std::optional<std::string>& parkId) = 0;  // 27
    virtual int32_t GetShardsLevel(const std::string& buildingId, int32_t shards) const = 0;                   // 28
    // The second argument is a level here but a shard count in GetShardsLevel. Both are int32_t,
    // so the compiler does not notice a mix-up.
    virtual int32_t GetShardsForLevel(const std::string& buildingId, int32_t level) const = 0;                 // 29
    virtual int32_t GetShards(const std::string& buildingId) const = 0;                                        // 30
    // force has no default, so each caller has to decide on it.
    virtual void SetShards(const std::string& buildingId, int32_t shards, bool force) = 0;                     // 31
    virtual bool IsShardsUnlocked(const std::string& buildingId) const = 0;                                    // 32
    virtual int32_t GetExpansionsToUnlockBuilding(const std::string& id) const = 0;                            // 33
    virtual const std::map<std::string, int32_t>* GetBuildingExpansionUnlocks() const = 0;                     // 34
    virtual std::string GetBuildingDescription(const std::string& buildingId, int32_t level) const = 0;        // 35
    virtual bool HasFoodStand() const = 0;                                                                     // 36
    virtual void StashBuilding(const std::string& id, const std::string& objectName, const std::string& menuTabId,
                               bool predefinedBuilding) = 0;                                                   // 37
    virtual std::optional<std::string> GetBuildingPrefabId(const std::string& buildingId) const = 0;           // 38
    // Returns a plain string, so it has no separate way to say that nothing was found, while
    // GetBuildingPrefabId can return an empty optional.
    virtual std::string GetBuildingId(const std::string& hardcodedBuildingId) const = 0;                       // 39
    // The result is a new list, but its pointers still lead to the configuration rows, which the
    // caller does not own and should not keep beyond the catalogue's life.
    virtual std::vector<const BuildingsRow*> GetBuildingsPerRarityAndPark(Rarity rarity,
                                                                          const std::vector<std::string>& parks) const = 0;  // 40
};

}  // namespace Bustlefield::ParkBuildings
