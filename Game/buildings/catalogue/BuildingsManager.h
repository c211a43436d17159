/*
 * Keeps the building catalogue in memory and answers questions about it, as the concrete class
 * behind IBuildingsManager. Most collections sit in optionals, and the accessors turn an empty
 * optional into null, so callers can tell a catalogue that is not built from one with no entries.
 * Configuration rows are passed around as raw pointers into a document the manager keeps alive,
 * while building, module and evolution records are held by shared pointers. ProcessBuildings has
 * to run before the collections can be read, and the event handlers work on the same members. A
 * small nested adapter shows the same data to the park records through a second interface.
 */
#pragma once
// The buildings catalogue of the whole run: per park, a record of every
// building the park lists with its prices scaled by the park's multiplier,
// its module and evolution records, its unlock state and condition; the
// shard tiers of every building; building rewards, storage and restored
// premium purchases. Built once the save is loaded, cleared on a reset and
// built again on the next load. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/persistence/ParkCatalogue.h"
#include "Game/types/shop/Purchase.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/economy/RewardEvents.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"

namespace Qn { class IStatisticsReports; }

// Declared at global scope on purpose of lookup: inside the namespace below, the same line would
// declare a different type.
class Config;
namespace Bustlefield {
namespace Clock { class IServerTimerManager; }
namespace Currencies { class IPlayerCurrencyManager; }
namespace ParksSystem { class IParksManager; }
namespace Progress { class IPlayerService; class ParkData; class ProgressData; class BuildingsData; }
namespace Rewards { class IRewardsManager; struct ApplyBuildingRewardEvent; struct ApplyBuildingShardsEvent; }
namespace Lifecycle { struct RetryConnectionEvent; }
}  // namespace Bustlefield
namespace GameEvents {
// The handlers take these events by const reference, so declarations are enough in this header;
// code that reads an event's fields needs the full definition.
struct ParkExpanded; struct ParkInitialised; struct ParkUninitialised; struct PremiumBuildingInstalled; struct ItemPurchased;
}

namespace Bustlefield::ParkBuildings {

// The shop's answer whether an offer is still on sale in the current park.
class IOffersService {
public:
    virtual ~IOffersService() = default;
    // The park is not an argument, so an answer holds for the park that is current at the call and
    // should not be kept across a park change.
    virtual bool IsAvailable(Shops::Purchase purchase) const = 0;
};

class BuildingsManager : public IBuildingsManager {
public:
    // The ids that area unlocks free only once they were granted some other way.
    static const std::set<std::string>& SpecialBuildingIds();

    // The last two services default to null, so code using them has to allow for their absence. To
    // pass a rewards manager without an offers service, the caller must write nullptr for the
    // latter.
    BuildingsManager(Config* config, Progress::IPlayerService* playerService, Clock::IServerTimerManager* serverTimerManager,
                     Currencies::IPlayerCurrencyManager* playerCurrencyManager, ParksSystem::IParksManager* parksManager,
                     IOffersService* offersService = nullptr, Rewards::IRewardsManager* rewardsManager = nullptr);
    ~BuildingsManager() override;
    void Initialize();
    void Dispose();

    // Static and dependent on the row alone, so it can be called with no manager and before any
    // catalogue exists.
    static int32_t CalculateMaxShards(const BuildingsRow& row);
    static bool IsBuildingServiceType(BuildingType type);

    // Whether the catalogue has been built (and not cleared since).
    bool IsBuilt() const { return m_buildingsConfig.has_value(); }
    // Builds the catalogue now when it does not exist (the load notice does this).
    void ProcessBuildings();
    // IsBuilt looks at m_buildingsConfig alone, so a clear must reset that optional to count as
    // one. Pointers that the accessors gave out earlier point into the optionals' contents and
    // must be fetched again afterwards.
    void ClearBuildings();
    void SetBuildingsInfoCurrentPark();
    void CheckBuildingUnlocks(const std::string& parkId, int32_t parkExpansions);
    // The park records' view of the catalogue (what the save model needs).
    const Progress::IParkBuildingsCatalogue& ParkCatalogue() const { return m_parkCatalogue; }
    // Gives a borrowed pointer to a record that shared pointers keep alive, so it should not be
    // stored across a clear. Inside the class, FindRecord returns the shared pointer instead.
    const BuildingInfo* GetBuildingInfo(const std::string& parkId, const std::string& buildingId) const;
    const std::vector<std::shared_ptr<BuildingInfo>>* LockedBuildings(const std::string& parkId) const;
    // One flat list, with no park to choose. It refers to a plain member, so there is no null to
    // check, unlike LockedBuildings.
    const std::vector<std::shared_ptr<BuildingInfo>>& ShardsLockedBuildingsByPark() const { return m_shardsLocked; }

    // Premium purchases carrying buildings.
    const std::map<Shops::Purchase, std::string>& PremiumPurchasableBuildings() const { return m_premiumPurchasable; }
    // One purchase maps to several ids here, but to a single id in PremiumPurchasableBuildings.
    // Both are plain maps, so having nothing to offer shows as an empty map, not as null.
    const std::map<Shops::Purchase, std::vector<std::string>>& PremiumPurchasableBundles() const { return m_premiumBundles; }

    // ---- IBuildingsManager ----
    const ById<const BuildingsRow*>* BuildingsConfig() const override { return Opt(m_buildingsConfig); }
    const ById<RecordList>* BuildingsByPark() const override { return Opt(m_buildingsByPark); }
    const ById<ModuleMap>* ModulesByPark() const override { return Opt(m_modulesByPark); }
    const ById<EvolutionMap>* EvolutionsByPark() const override { return Opt(m_evolutionsByPark); }
    const RecordList* BuildingsCurrentPark() const override { return Opt(m_buildingsCurrentPark); }
    const std::map<Rarity, std::vector<const BuildingsRow*>>* BuildingsPerRarity() const override { return Opt(m_buildingsPerRarity); }
    const ById<const BuildingsRow*>* BuildingsByPrefabName() const override { return Opt(m_buildingsByPrefabName); }
    const ById<int32_t>* MaxShardsPerBuilding() const override { return Opt(m_maxShards); }
    const ById<std::vector<int32_t>>* BuildingLevelShardsProgression() const override { return Opt(m_shardSums); }
    const std::vector<std::string>* PremiumBuildings() const override { return Opt(m_premiumBuildings); }
    // Not part of IBuildingsManager, so it needs the concrete type. It finds records by string key
    // where BuildingsCurrentPark gives a list; the two are separate optionals and must be kept in
    // step.
    const ById<std::shared_ptr<BuildingInfo>>* BuildingsInfoCurrentPark() const { return Opt(m_buildingsInfoCurrentPark); }

    // A default argument comes from the static type used in the call, so this default must match
    // the one in IBuildingsManager. If they differed, the same call through the base and through
    // this class would pass different values of recheck.
    const BuildingsRow* GetBuilding(const std::string& id, bool recheck = false) override;
    std::shared_ptr<BuildingModuleInfo> GetModule(const std::string& id) const override;
    std::shared_ptr<BuildingEvolutionInfo> GetEvolution(const std::string& id) const override;
    bool AreBuildersBusy() const override;
    std::optional<std::string> GetConstructingBuilding() const override;
    int64_t GetSkipPrice(const Engine::DateTime& date) const override;
    void ApplyEvolution(const std::string& buildingId, const BuildingEvolutionInfo& evolution) override;
    bool ModuleCanUpgrade(const BuildingModuleInfo* module, const Progress::ModulesData* progress) const override;
    bool ModuleCanUpgradeMoreThanOnce(const BuildingModuleInfo* module, const Progress::ModulesData* progress,
                                      int32_t upgradeTimes) const override;
    bool ModuleHasUpgrades(const BuildingModuleInfo* module, int32_t currentLevel) const override;
    bool AreAllModulesMaximized(const std::string& buildingId) const override;
    void MaximizeModule(const std::string& buildingId, const std::string& moduleId) override;
    int64_t ModuleGetUpgradeCostByLevel(const BuildingModuleInfo* module, int32_t currentLevel) const override;
    std::vector<std::shared_ptr<BuildingEvolutionInfo>> GetEvolutions(const std::string& buildingId, int32_t evoLevel) const override;
    std::shared_ptr<BuildingEvolutionInfo> GetEvolutionByLevel(const std::string& buildingId, int32_t evoLevel) const override;
    int32_t GetMaxEvolutionLevel(const std::string& buildingId) const override;
    bool CanEvolveWithShards(const std::string& buildingId) const override;
    ShardsProgressionInLevelData GetShardsProgressionInLevel(const std::string& buildingId, int32_t totalShards,
                                                             const std::optional<std::string>& parkId) override;
    int32_t GetShardsLevel(const std::string& buildingId, int32_t shards) const override;
    int32_t GetShardsForLevel(const std::string& buildingId, int32_t level) const override;
    int32_t GetShards(const std::string& buildingId) const override;
    void SetShards(const std::string& buildingId, int32_t shards, bool force) override;
    bool IsShardsUnlocked(const std::string& buildingId) const override;
    int32_t GetExpansionsToUnlockBuilding(const std::string& id) const override;
    const std::map<std::string, int32_t>* GetBuildingExpansionUnlocks() const override;
    std::string GetBuildingDescription(const std::string& buildingId, int32_t level) const override;
    bool HasFoodStand() const override;
    void StashBuilding(const std::string& id, const std::string& objectName, const std::string& menuTabId,
                       bool predefinedBuilding) override;
    std::optional<std::string> GetBuildingPrefabId(const std::string& buildingId) const override;
    std::string GetBuildingId(const std::string& hardcodedBuildingId) const override;
    std::vector<const BuildingsRow*> GetBuildingsPerRarityAndPark(Rarity rarity, const std::vector<std::string>& parks) const override;

    // Event handlers (public so the event bus and tests reach them).
    void OnRetryConnection(const Lifecycle::RetryConnectionEvent&);
    // Handlers return nothing, so a sender learns of no result through the call; the effects show
    // in the manager's state and the services it uses.
    void OnApplyBuildingReward(const Rewards::ApplyBuildingRewardEvent& e);
    void OnItemPurchased(const GameEvents::ItemPurchased& e);
    void OnParkExpanded(const GameEvents::ParkExpanded&);
    void OnUpdateBuildingShardsLevel(const UpdateBuildingShardsLevelEvent& e);
    void OnPremiumBuildingInstalled(const GameEvents::PremiumBuildingInstalled&);
    void OnApplyBuildingShards(const Rewards::ApplyBuildingShardsEvent& e);
    void OnParkUninitialised(const GameEvents::ParkUninitialised&);
    void OnParkInitialised(const GameEvents::ParkInitialised&);
    void OnPlayerDataLoaded();
    // Carries no event, so whatever it needs to know about the park has to be read from the
    // members and services.
    void OnCurrentParkUpdated();

    // The publisher's statistics (none: nothing is reported).
    void SetStatistics(Qn::IStatisticsReports* reports) { m_reports = reports; }

private:
    // Null until SetStatistics is called, so each use needs a check. The pointer owns nothing, and
    // the object behind it must live as long as it is set here.
    Qn::IStatisticsReports* m_reports = nullptr;
    // Returns the address of the value inside the optional, so nothing is copied and the pointer
    // lasts only as long as that value. An optional holding an empty collection gives a non-null
    // pointer: null means not set, empty means set without entries.
    template <class T>
    static const T* Opt(const std::optional<T>& o) { return o ? &*o : nullptr; }

    // A separate class is needed because both interfaces have a const GetModule taking one string
    // but returning unrelated shared_ptr types, which a single class could not override together.
    // Being nested, it may read the manager's private members.
    class CatalogueForParks : public Progress::IParkBuildingsCatalogue {
    public:
        explicit CatalogueForParks(const BuildingsManager& owner) : m_owner(owner) {}
        bool ParkHasBuilding(const std::string& parkId, const std::string& buildingId) const override;
        std::shared_ptr<const Progress::CatalogueModule> GetModule(const std::string& moduleId) const override;
        std::optional<std::string> GetDecorationBuildingId(const std::string& templateName) const override;

    private:
        // A reference, not a snapshot: answers follow each build and clear, and the adapter must
        // not outlive the manager.
        const BuildingsManager& m_owner;
    };

    // Shares its name with the Progress namespace. Progress:: still finds the namespace here,
    // because lookup of a name before the double colon ignores functions.
    Progress::ProgressData* Progress() const;
    std::optional<std::string> CurrentParkId() const;
    // The const on this method covers the manager only. The returned park data is mutable, so
    // writing through it changes the data itself.
    Progress::ParkData* SavedPark(const std::string& parkId) const;
    Progress::ParkData* CurrentParkData() const;
    std::shared_ptr<Progress::BuildingsData> CurrentRecord(const std::string& buildingId) const;
    int32_t UnlockedAreas(const std::string& parkId) const;
    bool IsUnlockedBuilding(const std::string& id) const;
    // Adding one new id twice in a row gives true, then false, so a caller can tie one-time work
    // to the first result.
    bool AddUnlockedBuilding(const std::string& id);  // true when it was not there yet
    BuildingState StateByShards(const std::string& id) const;
    const std::vector<int32_t>* ShardSums(const std::string& id) const;
    // A row is shared by the parks while a record belongs to one, so the park id is needed besides
    // the row.
    std::shared_ptr<BuildingInfo> MakeBuildingInfo(const BuildingsRow& row, const std::string& parkId);
    std::shared_ptr<BuildingInfo> FindRecord(const std::string& parkId, const std::string& buildingId) const;
    // Takes the record's address, not its id. Dropping a list's shared pointer destroys the record
    // if that was the last owner, so a caller that goes on using it must hold another.
    void RemoveFromLocked(const std::string& conditionParkId, const BuildingInfo* record);
    void RemoveFromShardsLocked(const BuildingInfo* record);
    // Takes references where the public module checks take pointers, so null has to be ruled out
    // before the call.
    int32_t ModuleCap(const BuildingModuleInfo& module, const Progress::ModulesData& progress) const;
    void RestorePremiumBuilding(const std::string& id);

    Config* m_config;
    Progress::IPlayerService* m_playerService;
    Clock::IServerTimerManager* m_serverTimerManager;
    Currencies::IPlayerCurrencyManager* m_playerCurrencyManager;
    ParksSystem::IParksManager* m_parksManager;
    IOffersService* m_offersService;
    Rewards::IRewardsManager* m_rewardsManager;

    // Doubles as the built flag, since IsBuilt tests nothing else. Setting it while the others are
    // empty would report a built catalogue whose accessors still return null.
    std::optional<ById<const BuildingsRow*>> m_buildingsConfig;
    std::optional<ById<RecordList>> m_buildingsByPark;
    std::optional<ById<ModuleMap>> m_modulesByPark;
    std::optional<ById<EvolutionMap>> m_evolutionsByPark;
    std::optional<RecordList> m_buildingsCurrentPark;
    std::optional<ById<std::shared_ptr<BuildingInfo>>> m_buildingsInfoCurrentPark;
    std::optional<std::map<Rarity, std::vector<const BuildingsRow*>>> m_buildingsPerRarity;
    std::optional<ById<const BuildingsRow*>> m_buildingsByPrefabName;
    std::optional<ById<int32_t>> m_maxShards;
    std::optional<ById<std::vector<int32_t>>> m_shardSums;
    std::optional<std::vector<std::string>> m_premiumBuildings;
    std::optional<ById<std::map<std::string, int32_t>>> m_expansionUnlocksByPark;
    std::optional<ById<std::map<std::string, std::string>>> m_reusingPrefabsByPark;
    std::optional<ById<RecordList>> m_lockedByPark;
    // Not an optional, because its accessor returns a reference and needs a vector to exist at all
    // times. It therefore cannot show whether a build has happened, and resetting the optionals
    // does not empty it.
    RecordList m_shardsLocked;
    // Keeps the configuration document the rows live in alive while the catalogue points at them.
    std::shared_ptr<const void> m_document;

    std::map<Shops::Purchase, std::string> m_premiumPurchasable;
    std::map<Shops::Purchase, std::vector<std::string>> m_premiumBundles;

    // Only the reference is stored at this point, so the manager need not be fully constructed
    // yet. The manager must stay at one address, as a copied adapter would still refer to the
    // first object.
    CatalogueForParks m_parkCatalogue{*this};
    // Members are destroyed in reverse order of declaration, so this goes before the collections
    // above it, which the handlers rely on. Keep it below them.
    VEventManager::Subscriptions m_subscriptions;
    // Keeps this catalogue's place in the save's loaded notice while it is set up.
    std::shared_ptr<int> m_playerDataHook;
    // Starts at -1, before any handle is stored. A plain int releases nothing when destroyed, so
    // the registration behind it has to be undone explicitly.
    int m_currentParkUpdatedHandle = -1;
};

}  // namespace Bustlefield::ParkBuildings
