/*
 * Builds the per-park catalogue once the save, the configuration and the parks registry are
 * available, then keeps each record's lock state in step with areas, shards and rewards.
 * ProcessBuildings files a record under its park and, while it is locked, also in a list under the
 * park whose areas free it or in the shard-locked list, so state and list have to change together.
 * Events about areas and shard tiers lead to CheckBuildingUnlocks. Lookups that take no park id
 * work on the current park. The save points at m_parkCatalogue, which teardown must detach.
 */
#include "Game/buildings/catalogue/BuildingsManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "Game/persistence/AnalyticsSession.h"
#include "Game/config/Config.h"
#include "Game/config/ParksRows.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"
#include "Game/services/localization/Localization.h"
#include "Game/events/economy/RewardEvents.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/parks/ParkInfo.h"
#include "Game/parks/ParksParser.h"
#include "Game/persistence/AnalyticsUserData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/PlayerDataLoaded.h"
#include "Game/persistence/ProgressData.h"
#include "Game/platform_bridge/IStatisticsReports.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::ParkBuildings {

using VEventManager::EventManager;
using Shops::Purchase;

namespace {

constexpr const char* kTag = "[BuildingsService]";
constexpr const char* kMainPark = "main";
constexpr const char* kStashSaveReason = "回收设施";

// A list that was never created counts as not holding the id, so callers need no check of their
// own.
bool ListHas(const Progress::List<std::string>& list, const std::string& id) {
    return list && std::find(list->begin(), list->end(), id) != list->end();
}

template <class V>
bool MapHas(const Progress::Map<V>& map, const std::string& id) {
    return map && map->contains(id);
}

}  // namespace

// For these ids, reaching the area count is not enough: CheckBuildingUnlocks also wants the id in
// the saved list of unlocked buildings. The set is built on the first call and shared afterwards.
const std::set<std::string>& BuildingsManager::SpecialBuildingIds() {
    static const std::set<std::string> ids = {"tree_panda", "panda_cake", "panda_slide"};
    return ids;
}

BuildingsManager::BuildingsManager(Config* config, Progress::IPlayerService* playerService,
                                   Clock::IServerTimerManager* serverTimerManager,
                                   Currencies::IPlayerCurrencyManager* playerCurrencyManager,
                                   ParksSystem::IParksManager* parksManager, IOffersService* offersService,
                                   Rewards::IRewardsManager* rewardsManager)
    : m_config(config),
      m_playerService(playerService),
      m_serverTimerManager(serverTimerManager),
      m_playerCurrencyManager(playerCurrencyManager),
      m_parksManager(parksManager),
      m_offersService(offersService),
      m_rewardsManager(rewardsManager) {
    // Several store products can stand for one ride, so each maps to the building id that a
    // restored purchase gives back.
    for (Purchase p : {Purchase::RollercoasterOffer, Purchase::RollercoasterOfferB, Purchase::Rollercoaster_Cheap_iOS,
                       Purchase::RollercoasterB_Cheap_iOS, Purchase::Rollercoaster_Supercheap_iOS,
                       Purchase::RollercoasterB_Supercheap_iOS})
        m_premiumPurchasable[p] = "serpent";
    for (Purchase p : {Purchase::TowerOffer, Purchase::Tower_Cheap_iOS, Purchase::Tower_Supercheap_iOS})
        m_premiumPurchasable[p] = "tower";
    for (Purchase p : {Purchase::VolcanoOffer, Purchase::VolcanoOffer_Cheap_iOS}) m_premiumPurchasable[p] = "volcano";
    // Bundles live in a map of their own because one product yields several buildings;
    // OnItemPurchased looks here after the single rides.
    for (Purchase p : {Purchase::Rides_BundleOffer_1, Purchase::Rides_BundleOffer_1_Cheap, Purchase::Rides_BundleOffer_1_B,
                       Purchase::Rides_BundleOffer_1_B_Cheap})
        m_premiumBundles[p] = {"serpent", "tower"};
}

// The subscriptions and the callbacks capture this object, so they have to be gone before it is.
BuildingsManager::~BuildingsManager() { Dispose(); }

void BuildingsManager::Initialize() {
    // The subscription list doubles as the "already initialised" flag, which makes a second call
    // harmless: no handler is registered twice.
    if (!m_subscriptions.Empty()) return;
    m_subscriptions.Listen<Lifecycle::RetryConnectionEvent>(this, &BuildingsManager::OnRetryConnection);
    m_subscriptions.Listen<Rewards::ApplyBuildingRewardEvent>(this, &BuildingsManager::OnApplyBuildingReward);
    m_subscriptions.Listen<GameEvents::ItemPurchased>(this, &BuildingsManager::OnItemPurchased);
    m_subscriptions.Listen<GameEvents::ParkExpanded>(this, &BuildingsManager::OnParkExpanded);
    m_subscriptions.Listen<UpdateBuildingShardsLevelEvent>(this, &BuildingsManager::OnUpdateBuildingShardsLevel);
    m_subscriptions.Listen<GameEvents::PremiumBuildingInstalled>(this, &BuildingsManager::OnPremiumBuildingInstalled);
    m_subscriptions.Listen<Rewards::ApplyBuildingShardsEvent>(this, &BuildingsManager::OnApplyBuildingShards);
    m_subscriptions.Listen<GameEvents::ParkUninitialised>(this, &BuildingsManager::OnParkUninitialised);
    m_subscriptions.Listen<GameEvents::ParkInitialised>(this, &BuildingsManager::OnParkInitialised);
    if (m_parksManager) m_parksManager->CurrentParkUpdated().Add(this, [this] { OnCurrentParkUpdated(); });
    // A fresh token goes in together with the callback, and Dispose gives it up. It has to exist
    // before the chaining call below.
    m_playerDataHook = std::make_shared<int>(0);
    if (m_playerService) {
        Progress::ChainPlayerDataLoaded(*m_playerService, m_playerDataHook, [this] { OnPlayerDataLoaded(); });
        // The save may have been loaded before this manager started listening, so that case is
        // handled here at once.
        if (m_playerService->IsPlayerDataLoaded()) OnPlayerDataLoaded();
    }
}

void BuildingsManager::Dispose() {
    // Makes a second call do nothing, for example the destructor's after an explicit Dispose.
    if (m_subscriptions.Empty()) return;
    m_subscriptions.Clear();
    if (m_parksManager) m_parksManager->CurrentParkUpdated().Remove(this);
    m_playerDataHook.reset();
    // The save keeps a pointer to m_parkCatalogue, a member of this object, and would be left with
    // a dangling one. The comparison leaves the pointer alone if another catalogue has been set up
    // since.
    if (m_playerService && m_playerService->IsPlayerDataLoaded() && Progress() && Progress()->BuildingsManager() == &m_parkCatalogue)
        Progress()->SetupBuildings(nullptr);
}

int32_t BuildingsManager::CalculateMaxShards(const BuildingsRow& row) {
    // Summed in 64 bits and clamped afterwards, so large tiers cannot overflow. Tiers {10, 20, 30}
    // give 60, and a row without tiers gives 0.
    int64_t sum = 0;
    for (int32_t t : row.shardTiers) sum += t;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

bool BuildingsManager::IsBuildingServiceType(BuildingType type) {
    return type == BuildingType::Picnic || type == BuildingType::Bench || type == BuildingType::RestArea;
}

// ---- save access ---------------------------------------------------------------------------
Progress::ProgressData* BuildingsManager::Progress() const {
    // Null until the save is loaded, so test the result before use. The methods below take null to
    // mean "nothing saved" and mostly answer 0, false or null.
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return nullptr;
    return &m_playerService->Progress();
}

std::optional<std::string> BuildingsManager::CurrentParkId() const {
    return m_parksManager ? m_parksManager->CurrentParkId() : std::nullopt;
}

// Null covers three cases alike: no save loaded, no entry for the park, and an entry that is
// itself empty.
Progress::ParkData* BuildingsManager::SavedPark(const std::string& parkId) const {
    auto* progress = Progress();
    if (!progress || !progress->parksData) return nullptr;
    const auto* entry = progress->parksData->TryGet(parkId);
    return entry && *entry ? entry->get() : nullptr;
}

Progress::ParkData* BuildingsManager::CurrentParkData() const {
    auto id = CurrentParkId();
    return id ? SavedPark(*id) : nullptr;
}

std::shared_ptr<Progress::BuildingsData> BuildingsManager::CurrentRecord(const std::string& buildingId) const {
    auto* park = CurrentParkData();
    return park ? park->GetBuildingData(buildingId) : nullptr;
}

int32_t BuildingsManager::UnlockedAreas(const std::string& parkId) const {
    auto* park = SavedPark(parkId);
    // 0 for a park without a save, which CheckBuildingUnlocks takes as "do nothing".
    return park && park->unlockedAreas ? static_cast<int32_t>(park->unlockedAreas->size()) : 0;
}

bool BuildingsManager::IsUnlockedBuilding(const std::string& id) const {
    auto* progress = Progress();
    return progress && ListHas(progress->unlockedBuildings, id);
}

// True only when the id was added by this call. Callers use that to raise the achievement notice
// once for a building and not on each check.
bool BuildingsManager::AddUnlockedBuilding(const std::string& id) {
    auto* progress = Progress();
    if (!progress || ListHas(progress->unlockedBuildings, id)) return false;
    if (!progress->unlockedBuildings) progress->unlockedBuildings.emplace();
    progress->unlockedBuildings->push_back(id);
    return true;
}

// Null means the catalogue does not know the building or is not built; an empty list means a known
// building without shard tiers. Callers treat the two differently.
const std::vector<int32_t>* BuildingsManager::ShardSums(const std::string& id) const {
    if (!m_shardSums) return nullptr;
    return m_shardSums->TryGet(id);
}

BuildingState BuildingsManager::StateByShards(const std::string& id) const {
    // With a first tier of 10, 4 shards give ShardsLocked and 10 give Unlocked. A building without
    // tiers has a threshold of 0 and so is Unlocked with no shards at all.
    return GetShards(id) >= GetShardsForLevel(id, 0) ? BuildingState::Unlocked : BuildingState::ShardsLocked;
}

// ---- building the catalogue ------------------------------------------------------------------
void BuildingsManager::OnPlayerDataLoaded() {
    // The catalogue is built at most once here, but the save is linked on each call, since newly
    // loaded progress has no link yet. If the build failed, the link is set to null.
    if (!IsBuilt()) ProcessBuildings();
    if (auto* progress = Progress()) progress->SetupBuildings(IsBuilt() ? &m_parkCatalogue : nullptr);
}

void BuildingsManager::ProcessBuildings() {
    if (IsBuilt()) return;
    if (!m_config || !m_config->HasData()) {
        BFTLogger::LogError(fmt::format("{} the configuration is not loaded; the buildings catalogue is not built", kTag));
        return;
    }
    const auto* parks = m_parksManager ? m_parksManager->Parks() : nullptr;
    const auto* contents = m_parksManager ? m_parksManager->ParksContent() : nullptr;
    if (!parks || !contents) {
        BFTLogger::LogError(fmt::format("{} the parks registry is not ready; the buildings catalogue is not built", kTag));
        return;
    }
    // Parse every park's unlock and reuse texts first, so that a malformed one stops the build before anything is filed.
    ById<std::map<std::string, int32_t>> expansionUnlocks;
    ById<std::map<std::string, std::string>> reusing;
    {
        // Parks that share a content row share its parsed texts: the first one parses them, the
        // others copy from here.
        std::map<std::string, std::pair<std::map<std::string, int32_t>, std::map<std::string, std::string>>> byContentRow;
        for (const auto& [parkId, info] : *parks) {
            const auto* content = contents->TryGet(parkId);
            std::map<std::string, int32_t> unlocks;
            std::map<std::string, std::string> reuse;
            if (content) {
                auto it = byContentRow.find(content->id);
                if (it == byContentRow.end()) {
                    std::string error;
                    unlocks = ParksSystem::ParksParser::ParseUnlockableBuildings(content->unlockableBuildingIds, &error);
                    if (error.empty())
                        reuse = ParksSystem::ParksParser::ParseBuildingsReusingTemplates(content->buildingReusingTemplates, &error);
                    // Returning here leaves the members as they were, since the results so far sit
                    // in local variables. A later call can then try the build again.
                    if (!error.empty()) {
                        BFTLogger::LogError(fmt::format("{} park {}: {}; the buildings catalogue is not built", kTag, parkId, error));
                        return;
                    }
                    it = byContentRow.emplace(content->id, std::make_pair(unlocks, reuse)).first;
                }
                unlocks = it->second.first;
                reuse = it->second.second;
            }
            // Filed even when the park has no content or no entries, because MakeBuildingInfo
            // reads this map with at(), which would throw for a missing park.
            expansionUnlocks.insert_or_assign(parkId, std::move(unlocks));
            reusing.insert_or_assign(parkId, std::move(reuse));
        }
    }

    // The shared handle is taken before any row pointer is stored, and ClearBuildings gives it up
    // after dropping the maps that hold them. Keep that order, as the records do not copy their
    // rows.
    m_document = m_config->DataShared();
    m_buildingsConfig.emplace();
    m_buildingsByPark.emplace();
    m_modulesByPark.emplace();
    m_evolutionsByPark.emplace();
    m_buildingsCurrentPark.emplace();
    // Left empty and not emplaced: SetBuildingsInfoCurrentPark takes an existing index as finished
    // and would return without filling it.
    m_buildingsInfoCurrentPark.reset();
    m_buildingsPerRarity.emplace();
    m_buildingsByPrefabName.emplace();
    m_maxShards.emplace();
    m_shardSums.emplace();
    m_premiumBuildings.emplace();
    m_expansionUnlocksByPark = std::move(expansionUnlocks);
    m_reusingPrefabsByPark = std::move(reusing);
    m_lockedByPark.emplace();
    m_shardsLocked.clear();

    // Each park gets its empty lists before any building is filed. A record can be filed as locked
    // under a park other than its own, possibly one that the loop has not come to yet.
    for (const auto& [parkId, info] : *parks) {
        m_buildingsByPark->insert_or_assign(parkId, RecordList{});
        m_modulesByPark->insert_or_assign(parkId, ModuleMap{});
        m_evolutionsByPark->insert_or_assign(parkId, EvolutionMap{});
        m_lockedByPark->insert_or_assign(parkId, RecordList{});
    }
    // Indexing creates the entry, so a rarity that no building has still gives an empty list.
    for (Rarity r : {Rarity::None, Rarity::Common, Rarity::Rare, Rarity::Epic, Rarity::Events}) (*m_buildingsPerRarity)[r];

    const auto& modules = m_config->Modules();
    const auto& evolutions = m_config->Evolutions();
    for (const auto& row : m_config->Buildings()) {
        // A repeated id is skipped as a whole. Going on would put a second record for it in each
        // park's list and push another row into the rarity list.
        if (!m_buildingsConfig->try_add(row.id, &row)) {
            BFTLogger::LogError(fmt::format("{} the buildings sheet names building {} twice; the first row is kept", kTag, row.id));
            continue;
        }
        (*m_buildingsPerRarity)[row.rarity].push_back(&row);
        // Several buildings may use one prefab; the first row in sheet order answers for it in
        // lookups by name.
        if (!row.template_.empty() && !m_buildingsByPrefabName->contains(row.template_))
            m_buildingsByPrefabName->insert_or_assign(row.template_, &row);
        m_maxShards->insert_or_assign(row.id, CalculateMaxShards(row));
        // Cumulative thresholds: tiers {10, 20, 30} become {10, 30, 60}, so entry n is the total
        // needed to complete tier n + 1. The sum runs in 64 bits and each entry is clamped by
        // itself.
        std::vector<int32_t> sums;
        int64_t running = 0;
        for (int32_t t : row.shardTiers) {
            running += t;
            sums.push_back(static_cast<int32_t>(std::clamp<int64_t>(running, INT32_MIN, INT32_MAX)));
        }
        m_shardSums->insert_or_assign(row.id, std::move(sums));
        if (row.isPremium) m_premiumBuildings->push_back(row.id);

        for (const auto& [parkId, info] : *parks) {
            const auto* content = contents->TryGet(parkId);
            if (!content || std::find(content->buildingIds.begin(), content->buildingIds.end(), row.id) == content->buildingIds.end())
                continue;
            // Needs this row's shard sums to be stored already, because the record's state may
            // depend on them through StateByShards.
            auto record = MakeBuildingInfo(row, parkId);
            // Filed under the park whose areas free it, which may not be the park that lists the
            // building. A Locked record without a condition goes into neither list, so new areas
            // do not free it.
            if (record->State == BuildingState::Locked && record->UnlockCondition) {
                if (auto* locked = m_lockedByPark->TryGet(record->UnlockCondition->ParkId)) locked->push_back(record);
            } else if (record->State == BuildingState::ShardsLocked) {
                m_shardsLocked.push_back(record);
            }
            m_buildingsByPark->at(parkId).push_back(record);
            auto& moduleMap = m_modulesByPark->at(parkId);
            for (const auto& moduleId : row.modules) {
                // Buildings in one park that name the same module share one record, so the price
                // list is scaled once per park.
                if (moduleMap.contains(moduleId)) continue;
                auto it = std::find_if(modules.begin(), modules.end(), [&](const auto& m) { return m.id == moduleId; });
                if (it == modules.end()) continue;  // a module no row has is skipped
                moduleMap.insert_or_assign(moduleId, std::make_shared<BuildingModuleInfo>(*it, info.ParkMultiplier));
            }
            auto& evolutionMap = m_evolutionsByPark->at(parkId);
            for (const auto& evolutionId : row.evolutions) {
                if (evolutionMap.contains(evolutionId)) continue;
                auto it = std::find_if(evolutions.begin(), evolutions.end(), [&](const auto& e) { return e.id == evolutionId; });
                // As with modules, an evolution id that no row has is passed over without a log
                // line.
                if (it == evolutions.end()) continue;
                evolutionMap.insert_or_assign(evolutionId, std::make_shared<BuildingEvolutionInfo>(*it, info.ParkMultiplier));
            }
        }
    }
    // Records start Locked even where the player has long reached the area count, so the saved
    // parks are checked now. The ids are copied first because the check writes to the save and
    // raises events, and the map should not be walked meanwhile.
    if (auto* progress = Progress(); progress && progress->parksData) {
        std::vector<std::string> saved;
        for (const auto& [parkId, park] : *progress->parksData) saved.push_back(parkId);
        for (const auto& parkId : saved) CheckBuildingUnlocks(parkId, UnlockedAreas(parkId));
    }
    size_t records = 0;
    for (const auto& [parkId, list] : *m_buildingsByPark) records += list.size();
    BFTLogger::Log(fmt::format("{} catalogue built: {} buildings, {} records in {} parks", kTag, m_buildingsConfig->size(), records,
                                  m_buildingsByPark->size()));
}

// Decides the starting state in a fixed order: owned or rewarded, then this park's own area
// unlock, then unlocked elsewhere, then another park's area unlock. The first match wins, and what
// is left is Locked with or without a condition.
std::shared_ptr<BuildingInfo> BuildingsManager::MakeBuildingInfo(const BuildingsRow& row, const std::string& parkId) {
    const auto* parks = m_parksManager->Parks();
    const auto* info = parks->TryGet(parkId);
    auto record = std::make_shared<BuildingInfo>(row, info ? info->ParkMultiplier : 1.0f);
    auto* progress = Progress();
    auto* park = SavedPark(parkId);
    auto data = park ? park->GetBuildingData(row.id) : nullptr;
    // A saved record that is still marked locked does not count as owned.
    const bool owned = data && !data->locked;
    const bool rewarded = progress && ListHas(progress->rewardedBuildings, row.id);
    if (owned || rewarded) {
        record->SetState(StateByShards(row.id));
        record->SetUnlockCondition(std::nullopt);
        return record;
    }
    std::optional<std::string> unlockPark;
    int32_t count = 0;
    const auto& own = m_expansionUnlocksByPark->at(parkId);
    // Comes before the test for unlocked ids, so a building that is already unlocked can start as
    // Locked here. The check at the end of ProcessBuildings frees it if the park has enough areas.
    if (auto it = own.find(row.id); it != own.end()) {
        unlockPark = parkId;
        count = it->second;
    } else if (IsUnlockedBuilding(row.id)) {
        record->SetState(StateByShards(row.id));
        record->SetUnlockCondition(std::nullopt);
        return record;
    } else {
        // The first other park that names the building supplies the condition, in the order of the
        // map.
        for (const auto& [otherId, unlocks] : *m_expansionUnlocksByPark) {
            if (otherId == parkId) continue;
            if (auto it = unlocks.find(row.id); it != unlocks.end()) {
                unlockPark = otherId;
                count = it->second;
                break;
            }
        }
    }
    std::string conditionPark;
    // A special building waits on its own park whatever was found above. If no park lists it, the
    // count stays 0, and this branch also keeps it from being reported as a configuration error
    // below.
    if (SpecialBuildingIds().count(row.id) && !IsUnlockedBuilding(row.id)) {
        conditionPark = parkId;
    } else if (!unlockPark) {
        BFTLogger::LogError(fmt::format(
            "[BuildingsService] Design config error: trying to get building info for building={}, it was set as available for "
            "parkId={} but with any unlock condition in any park",
            row.id, parkId));
        // Locked without a condition: there is no area count that could free it, but shards or a
        // reward still can.
        record->SetState(BuildingState::Locked);
        return record;
    } else {
        conditionPark = *unlockPark;
    }
    const auto* conditionInfo = parks->TryGet(conditionPark);
    record->SetState(BuildingState::Locked);
    record->SetUnlockCondition(
        BuildingUnlockCondition(conditionPark, count, conditionInfo ? conditionInfo->ParkNameLocalizationKey : std::string{}));
    return record;
}

void BuildingsManager::ClearBuildings() {
    if (!IsBuilt()) return;
    // Records are disposed before the lists go, because others may still hold shared pointers to
    // them and would otherwise keep their handles and prices.
    auto disposeList = [](RecordList& list) {
        for (auto& r : list)
            if (r) r->Dispose();
        list.clear();
    };
    if (m_buildingsByPark) {
        for (auto& [id, list] : *m_buildingsByPark) disposeList(list);
    }
    if (m_modulesByPark) {
        for (auto& [id, map] : *m_modulesByPark)
            for (auto& [mid, m] : map)
                if (m) m->Dispose();
    }
    if (m_evolutionsByPark) {
        for (auto& [id, map] : *m_evolutionsByPark)
            for (auto& [eid, e] : map)
                if (e) e->Dispose();
    }
    // Emptied without disposing: the same records were disposed through the lists by park above.
    if (m_lockedByPark)
        for (auto& [id, list] : *m_lockedByPark) list.clear();
    m_shardsLocked.clear();
    m_buildingsConfig.reset();
    m_buildingsByPark.reset();
    m_modulesByPark.reset();
    m_evolutionsByPark.reset();
    m_buildingsPerRarity.reset();
    m_buildingsByPrefabName.reset();
    m_maxShards.reset();
    m_shardSums.reset();
    m_premiumBuildings.reset();
    m_expansionUnlocksByPark.reset();
    m_reusingPrefabsByPark.reset();
    m_lockedByPark.reset();
    // The current park's list and index go too: kept, they would point at the
    // disposed records and stop the rebuilt catalogue from being indexed.
    m_buildingsCurrentPark.reset();
    m_buildingsInfoCurrentPark.reset();
    m_document.reset();
    // The save must not go on asking a catalogue that is empty. OnPlayerDataLoaded sets the link
    // again after a rebuild.
    if (auto* progress = Progress(); progress && progress->BuildingsManager() == &m_parkCatalogue) progress->SetupBuildings(nullptr);
}

void BuildingsManager::SetBuildingsInfoCurrentPark() {
    // An existing index is taken as current, so whoever changes the park or the catalogue has to
    // reset it first. When the park is unknown the index stays empty and a later call tries again.
    if (m_buildingsInfoCurrentPark) return;
    auto parkId = CurrentParkId();
    if (!parkId || !m_buildingsByPark) return;
    const auto* list = m_buildingsByPark->TryGet(*parkId);
    if (!list) return;
    // Copies the list but not the records: they are shared, so a state changed through either list
    // shows in both.
    m_buildingsCurrentPark = *list;
    m_buildingsInfoCurrentPark.emplace();
    for (const auto& r : *m_buildingsCurrentPark) m_buildingsInfoCurrentPark->insert_or_assign(r->id(), r);
    BFTLogger::Log(fmt::format("{} current park {}: {} buildings in the catalogue", kTag, *parkId, m_buildingsCurrentPark->size()));
}

// ---- events --------------------------------------------------------------------------------
void BuildingsManager::OnRetryConnection(const Lifecycle::RetryConnectionEvent&) { ClearBuildings(); }

void BuildingsManager::OnParkUninitialised(const GameEvents::ParkUninitialised&) {
    // The placed copies go away with the park, so their handles are dropped. The list of records
    // is kept; only the index is reset, which lets the next park build its own.
    if (m_buildingsCurrentPark)
        for (auto& r : *m_buildingsCurrentPark) r->ClearModulesInfoDictionary();
    m_buildingsInfoCurrentPark.reset();
}

void BuildingsManager::OnParkInitialised(const GameEvents::ParkInitialised&) {
    // After a lost connection has cleared the catalogue, this is one of the places that builds it
    // again. The save must be loaded, and the index can be filled only after the build.
    if (!IsBuilt() && Progress()) OnPlayerDataLoaded();
    SetBuildingsInfoCurrentPark();
}

void BuildingsManager::OnCurrentParkUpdated() {
    if (!IsBuilt() && Progress()) OnPlayerDataLoaded();
    // A new current park needs its own index.
    if (m_buildingsCurrentPark && CurrentParkId() && m_buildingsByPark && m_buildingsByPark->TryGet(*CurrentParkId()) &&
        *m_buildingsByPark->TryGet(*CurrentParkId()) != *m_buildingsCurrentPark)
        m_buildingsInfoCurrentPark.reset();
    SetBuildingsInfoCurrentPark();
}

void BuildingsManager::OnParkExpanded(const GameEvents::ParkExpanded&) {
    if (auto id = CurrentParkId()) CheckBuildingUnlocks(*id, UnlockedAreas(*id));
}

void BuildingsManager::OnPremiumBuildingInstalled(const GameEvents::PremiumBuildingInstalled&) {
    if (auto id = CurrentParkId()) CheckBuildingUnlocks(*id, UnlockedAreas(*id));
}

void BuildingsManager::OnUpdateBuildingShardsLevel(const UpdateBuildingShardsLevelEvent& e) {
    // An event without a park is about the current one. If there is none either, nothing is
    // checked.
    auto parkId = e.parkId ? e.parkId : CurrentParkId();
    if (parkId) CheckBuildingUnlocks(*parkId, UnlockedAreas(*parkId));
}

// ---- unlocks and shards --------------------------------------------------------------------
void BuildingsManager::RemoveFromLocked(const std::string& conditionParkId, const BuildingInfo* record) {
    if (!m_lockedByPark) return;
    auto* list = m_lockedByPark->TryGet(conditionParkId);
    if (!list) return;
    // Compares addresses and not ids, because the same building has a separate record in each park
    // that lists it and the others must stay.
    list->erase(std::remove_if(list->begin(), list->end(), [&](const auto& r) { return r.get() == record; }), list->end());
}

void BuildingsManager::RemoveFromShardsLocked(const BuildingInfo* record) {
    m_shardsLocked.erase(std::remove_if(m_shardsLocked.begin(), m_shardsLocked.end(), [&](const auto& r) { return r.get() == record; }),
                         m_shardsLocked.end());
}

void BuildingsManager::CheckBuildingUnlocks(const std::string& parkId, int32_t parkExpansions) {
    // With no unlocked area nothing happens at all, and that includes the pass over shard-locked
    // records below.
    if (parkExpansions < 1 || !m_lockedByPark) return;
    auto* locked = m_lockedByPark->TryGet(parkId);
    if (locked) {
        // Collected first and changed afterwards, because RemoveFromLocked erases from the very
        // list this loop is reading.
        RecordList eligible;
        for (const auto& r : *locked) {
            const bool special = SpecialBuildingIds().count(r->id()) > 0;
            if ((!special || IsUnlockedBuilding(r->id())) && r->UnlockCondition &&
                parkExpansions >= r->UnlockCondition->ParkExpansionsUnlocked)
                eligible.push_back(r);
        }
        for (const auto& r : eligible) {
            // Enough areas do not yet mean usable: a building short of its first shard tier moves
            // on to ShardsLocked and waits there for the second pass.
            r->SetState(StateByShards(r->id()));
            r->SetUnlockCondition(std::nullopt);
            // The park id given here is the condition's park, the key under which the record was
            // filed, and not necessarily the park that lists the building.
            RemoveFromLocked(parkId, r.get());
            if (r->State == BuildingState::ShardsLocked &&
                std::find(m_shardsLocked.begin(), m_shardsLocked.end(), r) == m_shardsLocked.end())
                m_shardsLocked.push_back(r);
            // When several parks' records of one building are freed, the first adds the id and
            // raises the notice; the rest find it present and stay quiet.
            if (AddUnlockedBuilding(r->id()))
                EventManager::Instance().Raise(AchievementBoardEvent::AchievementUpdateNotificationEvent{});
        }
    }
    // This pass looks at the shard-locked records of all parks, whichever park was passed in.
    // Those to free are gathered first so that the list is not changed while it is read.
    RecordList freed;
    for (const auto& r : m_shardsLocked) {
        if (GetShards(r->id()) < GetShardsForLevel(r->id(), 0)) {
            // Called for its side effect, so the result is dropped: for an opened building it can
            // raise a saved count that is too low. That is why the count is read again on the next
            // line.
            GetShardsProgressionInLevel(r->id(), GetShards(r->id()), parkId);  // may repair the saved count
            if (GetShards(r->id()) < GetShardsForLevel(r->id(), 0)) continue;
        }
        freed.push_back(r);
    }
    for (const auto& r : freed) {
        r->SetState(BuildingState::Unlocked);
        RemoveFromShardsLocked(r.get());
    }
}

void BuildingsManager::OnApplyBuildingShards(const Rewards::ApplyBuildingShardsEvent& e) {
    // This test also covers the two dereferences further down: each id in m_buildingsConfig got
    // its maximum in the same pass of the build.
    if (!IsBuilt() || !m_buildingsConfig->contains(e.buildingId)) {
        BFTLogger::LogError(fmt::format("{} shards for building {} that the catalogue does not hold are ignored", kTag, e.buildingId));
        return;
    }
    auto* progress = Progress();
    if (!progress) return;
    const int32_t held = GetShards(e.buildingId);
    const int32_t max = *m_maxShards->TryGet(e.buildingId);
    const int64_t sum = static_cast<int64_t>(held) + e.shardAmount;
    // Cuts the gift off at the maximum. Holding 50 of 60 and receiving 25 gives a delta of 10;
    // holding 60 gives 0, which leads to the conversion branch. The sum is 64-bit so that it
    // cannot overflow.
    const int32_t delta = sum > max ? max - held : e.shardAmount;
    const std::optional<std::string> eventPark = e.parkId.empty() ? std::nullopt : std::optional<std::string>(e.parkId);
    auto& bus = EventManager::Instance();
    if (delta > 0) {
        const int32_t previousTier = GetShardsLevel(e.buildingId, held);
        const int32_t total = held + delta;
        const int32_t newTier = GetShardsLevel(e.buildingId, total);
        const Rarity rarity = (*m_buildingsConfig->TryGet(e.buildingId))->rarity;
        // Completing the first tier frees the building in the saved parks without regard to their
        // area condition.
        if (newTier > 0 && !IsUnlockedBuilding(e.buildingId) && progress->parksData) {
            for (const auto& [parkId, park] : *progress->parksData) {
                auto record = FindRecord(parkId, e.buildingId);
                if (!record || record->State != BuildingState::Locked) continue;
                // Read before the condition is cleared two lines below, since it names the list
                // that the record has to leave.
                const std::string conditionPark = record->UnlockCondition ? record->UnlockCondition->ParkId : parkId;
                // Set directly and not through StateByShards, which would read the saved count.
                // The new total is not saved until after this loop, so it could still answer
                // ShardsLocked.
                record->SetState(BuildingState::Unlocked);
                record->SetUnlockCondition(std::nullopt);
                RemoveFromLocked(conditionPark, record.get());
                RemoveFromLocked(parkId, record.get());
                if (!progress->unlockedBuildings) progress->unlockedBuildings.emplace();
                progress->unlockedBuildings->push_back(e.buildingId);
                bus.Raise(AchievementBoardEvent::AchievementUpdateNotificationEvent{});
            }
        }
        if (!progress->buildingShards) progress->buildingShards.emplace();
        // Saved before the events go out, so that listeners who ask for the shard count get the
        // new one.
        progress->buildingShards->insert_or_assign(e.buildingId, total);
        bus.Raise(UpdateBuildingShardsProgressionEvent{.buildingId = e.buildingId,
                                                       .deltaShards = delta,
                                                       .totalShards = total,
                                                       .buildingRarity = rarity,
                                                       .currencyReason = e.currencyReason});
        bus.Raise(UpdateBuildingProgressInTierData{
            .buildingId = e.buildingId,
            .progressionData = GetShardsProgressionInLevel(e.buildingId, total, eventPark)});
        // This manager listens to the level event itself: it runs CheckBuildingUnlocks, which
        // frees shard-locked records. That works because the total has been saved by now.
        if (newTier > previousTier) {
            if (newTier == 1) bus.Raise(GameEvents::UnlockNewAttractionEvent{.buildId = e.buildingId});
            bus.Raise(UpdateBuildingShardsLevelEvent{.buildingId = e.buildingId,
                                                     .previousLevel = previousTier,
                                                     .newLevel = newTier,
                                                     .rarity = rarity,
                                                     .parkId = eventPark});
        }
    } else if (e.shardsRewardInfo) {
        // Nothing could be added, so the reward is turned over for conversion, provided that the
        // event says what the reward was.
        bus.Raise(
            Rewards::ApplyConversionRateEvent{.rewardInfo = e.shardsRewardInfo, .currencyReason = e.currencyReason});
    }
    // Reported whether or not shards were added, with the amount offered and not the amount kept.
    // The level is that of the building in the current park, or 0 without a record there.
    if (auto* tj = m_reports) {
        auto record = CurrentRecord(e.buildingId);
        tj->TJCustomEvent("self_item", {{"item_id", e.buildingId},
                                        {"level_id", std::to_string(record ? record->evolutionLevel : 0)},
                                        {"item_num", std::to_string(e.shardAmount)},
                                        {"item_from", std::string(Currencies::ToString(e.currencyReason))}});
    }
}

std::shared_ptr<BuildingInfo> BuildingsManager::FindRecord(const std::string& parkId, const std::string& buildingId) const {
    if (!m_buildingsByPark) return nullptr;
    const auto* list = m_buildingsByPark->TryGet(parkId);
    if (!list) return nullptr;
    for (const auto& r : *list)
        if (r->id() == buildingId) return r;
    return nullptr;
}

// The pointer is borrowed from the catalogue's shared record, so it must not be kept across
// ClearBuildings.
const BuildingInfo* BuildingsManager::GetBuildingInfo(const std::string& parkId, const std::string& buildingId) const {
    return FindRecord(parkId, buildingId).get();
}

const std::vector<std::shared_ptr<BuildingInfo>>* BuildingsManager::LockedBuildings(const std::string& parkId) const {
    return m_lockedByPark ? m_lockedByPark->TryGet(parkId) : nullptr;
}

// Splits a total into a place within the tier. With tiers {10, 20, 30}, evolution level 2 and 45
// shards, the shown level is 2, with 45 - 30 = 15 shards out of 30 for the next. Not a pure query:
// it can write the saved count.
ShardsProgressionInLevelData BuildingsManager::GetShardsProgressionInLevel(const std::string& buildingId, int32_t totalShards,
                                                                           const std::optional<std::string>& parkId) {
    const auto* sums = ShardSums(buildingId);
    const BuildingsRow* const* row = m_buildingsConfig ? m_buildingsConfig->TryGet(buildingId) : nullptr;
    if (!sums || !row) {
        BFTLogger::LogError(fmt::format("{} shard progress asked for building {} that the catalogue does not hold", kTag, buildingId));
        return {};
    }
    const auto& tiers = (*row)->shardTiers;
    auto* park = parkId ? SavedPark(*parkId) : CurrentParkData();
    auto data = park ? park->GetBuildingData(buildingId) : nullptr;
    const int32_t level = data ? data->evolutionLevel : 0;
    const int32_t top = static_cast<int32_t>(tiers.size());
    auto clampIndex = [&](int32_t i) { return std::clamp(i, 0, std::max(0, static_cast<int32_t>(sums->size()) - 1)); };
    // The level shown is the saved evolution level, but 0 while the total is short of the first
    // tier.
    auto shownFor = [&](int32_t total) { return !tiers.empty() && total >= tiers.front() ? level : 0; };
    int32_t shown = shownFor(totalShards);
    // An opened building that lacks even the first tier contradicts itself, so the count is raised
    // to what its level needs: level 2 of {10, 30, 60} gives 30. The write is forced, and the
    // shown level is worked out again from the new total.
    if (shown < level && data && data->opened && !sums->empty()) {
        totalShards = (*sums)[clampIndex(level == top ? level : level - 1)];
        SetShards(buildingId, totalShards, true);
        shown = shownFor(totalShards);
    }
    ShardsProgressionInLevelData result;
    result.level = shown;
    result.currentShardsInLevel = shown == 0 || sums->empty() ? totalShards : totalShards - (*sums)[clampIndex(shown - 1)];
    // At the top there is no next tier, and 0 stands for that.
    result.shardsNextLevel = shown >= 0 && shown < top ? tiers[shown] : 0;
    // Uses the saved level and not the shown one. A building without tiers at level 0 counts as
    // being at its maximum.
    result.isMaxLevel = level == top;
    return result;
}

int32_t BuildingsManager::GetShardsLevel(const std::string& buildingId, int32_t shards) const {
    const auto* sums = ShardSums(buildingId);
    if (!sums) {
        BFTLogger::LogError(fmt::format("{} shard level asked for building {} that the catalogue does not hold", kTag, buildingId));
        return 0;
    }
    // Returns the number of completed tiers. With sums {10, 30, 60}, 9 shards give 0, 10 give 1,
    // 59 give 2 and 60 give 3.
    for (size_t i = 0; i < sums->size(); ++i)
        if (shards < (*sums)[i]) return static_cast<int32_t>(i);
    return static_cast<int32_t>(sums->size());
}

int32_t BuildingsManager::GetShardsForLevel(const std::string& buildingId, int32_t level) const {
    const auto* sums = ShardSums(buildingId);
    // The level is a zero-based index into the sums, so 0 asks for the first tier. Levels out of
    // range are pulled to the nearest end: with {10, 30, 60}, level 5 gives 60. Unknown buildings
    // and those without tiers give 0.
    if (!sums || sums->empty()) return 0;
    return (*sums)[std::clamp<int32_t>(level, 0, static_cast<int32_t>(sums->size()) - 1)];
}

int32_t BuildingsManager::GetShards(const std::string& buildingId) const {
    auto* progress = Progress();
    if (!progress || !progress->buildingShards) return 0;
    const auto* v = progress->buildingShards->TryGet(buildingId);
    return v ? *v : 0;
}

void BuildingsManager::SetShards(const std::string& buildingId, int32_t shards, bool force) {
    auto* progress = Progress();
    if (!progress) return;
    // Without force the count can only rise, so a stale lower value does not take shards away.
    if (!force && shards <= GetShards(buildingId)) return;
    if (!progress->buildingShards) progress->buildingShards.emplace();
    progress->buildingShards->insert_or_assign(buildingId, shards);
}

bool BuildingsManager::IsShardsUnlocked(const std::string& buildingId) const {
    return GetShards(buildingId) >= GetShardsForLevel(buildingId, 0);
}

bool BuildingsManager::CanEvolveWithShards(const std::string& buildingId) const {
    const auto* sums = ShardSums(buildingId);
    if (!sums) {
        BFTLogger::LogError(fmt::format("{} shard evolution asked for building {} that the catalogue does not hold", kTag, buildingId));
        return false;
    }
    // Without tiers, or with a single tier of 0, shards play no part in the building, so there is
    // nothing to evolve with.
    if (sums->empty() || (sums->size() == 1 && (*sums)[0] == 0)) return false;
    auto record = CurrentRecord(buildingId);
    const int32_t level = record ? record->evolutionLevel : 0;
    if (level < 0 || level >= static_cast<int32_t>(sums->size())) return false;
    // The next level needs the sum at the present level's index: at level 1 with {10, 30, 60} that
    // is 30. At level 3 the check above has already said no.
    return GetShards(buildingId) >= (*sums)[level];
}

// ---- lookups -------------------------------------------------------------------------------
const BuildingsRow* BuildingsManager::GetBuilding(const std::string& id, bool recheck) {
    // Answers for the current park alone, so a building known only elsewhere gives null. If there
    // is no index yet, it is built and the lookup is repeated once; the recheck flag ends the
    // recursion when the build was not possible.
    if (m_buildingsInfoCurrentPark) {
        const auto* r = m_buildingsInfoCurrentPark->TryGet(id);
        return r ? &(*r)->RawBuildingConfig() : nullptr;
    }
    if (recheck) return nullptr;
    SetBuildingsInfoCurrentPark();
    return GetBuilding(id, true);
}

// The record carries the current park's prices, so the same id can give different costs after a
// change of park.
std::shared_ptr<BuildingModuleInfo> BuildingsManager::GetModule(const std::string& id) const {
    auto parkId = CurrentParkId();
    if (!parkId || !m_modulesByPark) return nullptr;
    const auto* map = m_modulesByPark->TryGet(*parkId);
    const auto* m = map ? map->TryGet(id) : nullptr;
    return m ? *m : nullptr;
}

std::shared_ptr<BuildingEvolutionInfo> BuildingsManager::GetEvolution(const std::string& id) const {
    auto parkId = CurrentParkId();
    if (!parkId || !m_evolutionsByPark) return nullptr;
    const auto* map = m_evolutionsByPark->TryGet(*parkId);
    const auto* e = map ? map->TryGet(id) : nullptr;
    return e ? *e : nullptr;
}

bool BuildingsManager::AreBuildersBusy() const {
    auto* park = CurrentParkData();
    auto* progress = Progress();
    if (!park || !progress || !park->buildingsData) return false;
    int32_t count = 0;
    for (const auto& [id, record] : *park->buildingsData) {
        // The counter rises only for records under construction or evolving. With 2 huts bought,
        // two jobs are still fine and the third makes the crews busy; with none bought, the first
        // job does.
        if (record && (record->building || record->evolving) && ++count > progress->buildersBuildingsBought) return true;
    }
    return false;
}

std::optional<std::string> BuildingsManager::GetConstructingBuilding() const {
    auto* park = CurrentParkData();
    if (!park || !park->buildingsData) return std::nullopt;
    // With several jobs running, the first one in the order of the map is returned.
    for (const auto& [id, record] : *park->buildingsData)
        if (record && (record->building || record->evolving)) return id;
    return std::nullopt;
}

int64_t BuildingsManager::GetSkipPrice(const Engine::DateTime& date) const {
    const Engine::DateTime now =
        m_serverTimerManager ? m_serverTimerManager->GetCurrentDateTimeUtc() : Clock::ServerTimerManager::PublishedDateTime();
    const double remaining = (date - now).TotalSeconds();
    // Written as a negation so that a NaN is caught along with finished and past dates.
    if (!(remaining > 0.0)) return 0;
    const auto* settings = m_config && m_config->HasData() ? m_config->SettingsConfig() : nullptr;
    const double minSkip = settings ? static_cast<double>(static_cast<float>(settings->minTimeSkip)) : 0.0;
    const double perMinute = settings ? static_cast<double>(settings->minuteGemConversion) : 0.0;
    // Short waits are charged as the minimum, and fractions are cut off. With a minimum of 60
    // seconds and 2 gems a minute, 100 seconds cost 3 and 20 seconds cost 2. Without settings the
    // rate is 0, and so is the price.
    const double price = std::trunc(std::max(remaining, minSkip) * perMinute / 60.0);
    if (std::isnan(price) || price <= 0.0) return 0;
    // Converting a double beyond the range of int64_t is undefined behaviour, so the value is
    // capped before the cast.
    if (price >= 9.2e18) return INT64_MAX;
    return static_cast<int64_t>(price);
}

void BuildingsManager::ApplyEvolution(const std::string& buildingId, const BuildingEvolutionInfo& evolution) {
    auto record = CurrentRecord(buildingId);
    if (!record || !record->modules) return;
    for (auto& [moduleId, saved] : *record->modules) {
        auto module = GetModule(moduleId);
        if (!module || !saved) continue;
        // The new limit goes to the modules whose main stat the evolution names. Limits are level
        // indexes, so a maxLevel of 10 is stored as 9.
        if (module->statModified() == evolution.moduleModified()) {
            // Has to come before the next line, which overwrites the old limit it reads. A module
            // that resets starts over and remembers 0.
            saved->previousLimit = module->shouldReset() ? 0 : saved->levelLimit;
            saved->levelLimit = evolution.maxLevel() - 1;
        }
        // Outside the test above: a module that resets goes back to level 0 even if this evolution
        // leaves its stat alone.
        if (module->shouldReset()) saved->level = 0;
    }
}

bool BuildingsManager::ModuleHasUpgrades(const BuildingModuleInfo* module, int32_t currentLevel) const {
    if (!module) return false;
    // Made signed before the subtraction, so an empty list gives -1 and not a huge unsigned
    // number. The shorter list decides: with 5 stat values and 4 prices, levels 0 to 2 have an
    // upgrade and level 3 has none.
    const int64_t stats = static_cast<int64_t>(module->statValues().size()) - 1;
    const int64_t prices = static_cast<int64_t>(module->levelupCost().size()) - 1;
    return currentLevel < stats && currentLevel < prices;
}

bool BuildingsManager::ModuleCanUpgrade(const BuildingModuleInfo* module, const Progress::ModulesData* progress) const {
    if (!module || !progress || !ModuleHasUpgrades(module, progress->level)) return false;
    // A limit below 1 means that no evolution limit is set, and then the lists alone bound the
    // level.
    return progress->levelLimit < 1 || progress->level < progress->levelLimit;
}

bool BuildingsManager::ModuleCanUpgradeMoreThanOnce(const BuildingModuleInfo* module, const Progress::ModulesData* progress,
                                                    int32_t upgradeTimes) const {
    // Tests the last step of the series: from level 2 with 3 upgrades, it asks whether level 4
    // still has a next one.
    if (!module || !progress || !ModuleHasUpgrades(module, progress->level + upgradeTimes - 1)) return false;
    return progress->levelLimit < 1 || progress->level < progress->levelLimit;
}

int32_t BuildingsManager::ModuleCap(const BuildingModuleInfo& module, const Progress::ModulesData& progress) const {
    int32_t cap = progress.levelLimit;
    // With no limit set (0), the cap is the last index of the stat values: 6 values give 5. A
    // limit of 4 is returned as it is.
    if (progress.levelLimit < 1) cap += static_cast<int32_t>(module.statValues().size()) - 1;
    return cap;
}

bool BuildingsManager::AreAllModulesMaximized(const std::string& buildingId) const {
    const BuildingsRow* const* row = m_buildingsConfig ? m_buildingsConfig->TryGet(buildingId) : nullptr;
    auto record = CurrentRecord(buildingId);
    // With an unknown building, or one without a record in the current park, there is nothing left
    // to upgrade, and that counts as maximised.
    if (!row || !record) return true;
    int64_t levels = 0, caps = 0;
    for (const auto& moduleId : (*row)->modules) {
        auto module = GetModule(moduleId);
        auto saved = record->GetModuleById(moduleId);
        if (!module || !saved) continue;
        // For attractions only the modules marked evoCheck count; for other categories all of them
        // do.
        if (!(module->evoCheck() || (*row)->category != BuildingCategory::Attraction)) continue;
        // A module that a later evolution unlocks must not hold this one back.
        if (module->unlockEvolution() > record->evolutionLevel) continue;
        levels += saved->level;
        caps += ModuleCap(*module, *saved);
    }
    // Compares the two totals and not module by module. If no module passed the filters, both are
    // 0 and the answer is true.
    return levels == caps;
}

void BuildingsManager::MaximizeModule(const std::string& buildingId, const std::string& moduleId) {
    auto record = CurrentRecord(buildingId);
    auto module = GetModule(moduleId);
    auto saved = record ? record->GetModuleById(moduleId) : nullptr;
    if (!module || !saved) return;
    // A module that the building's evolution has not unlocked yet is set to 0. Reading record is
    // fine here, since saved could not have been found without it.
    saved->level = module->unlockEvolution() > record->evolutionLevel ? 0 : ModuleCap(*module, *saved);
}

int64_t BuildingsManager::ModuleGetUpgradeCostByLevel(const BuildingModuleInfo* module, int32_t currentLevel) const {
    // The price comes from the park's scaled list without the evolution coefficient that
    // ModuleLevelPrice applies. The test for a negative level protects the index below.
    if (!ModuleHasUpgrades(module, currentLevel) || currentLevel < 0) return 0;
    return module->levelupCost()[currentLevel];
}

// Walks the building's evolution ids in row order and keeps those at the given step. Ids unknown
// to the current park are dropped, so the list can be empty.
std::vector<std::shared_ptr<BuildingEvolutionInfo>> BuildingsManager::GetEvolutions(const std::string& buildingId,
                                                                                    int32_t evoLevel) const {
    std::vector<std::shared_ptr<BuildingEvolutionInfo>> result;
    const BuildingsRow* const* row = m_buildingsConfig ? m_buildingsConfig->TryGet(buildingId) : nullptr;
    if (!row) return result;
    for (const auto& id : (*row)->evolutions)
        if (auto e = GetEvolution(id); e && e->evolutionStep() == evoLevel) result.push_back(e);
    return result;
}

std::shared_ptr<BuildingEvolutionInfo> BuildingsManager::GetEvolutionByLevel(const std::string& buildingId, int32_t evoLevel) const {
    // If several evolutions share a step, the first in the row's order is taken.
    auto list = GetEvolutions(buildingId, evoLevel);
    return list.empty() ? nullptr : list.front();
}

int32_t BuildingsManager::GetMaxEvolutionLevel(const std::string& buildingId) const {
    const BuildingsRow* const* row = m_buildingsConfig ? m_buildingsConfig->TryGet(buildingId) : nullptr;
    if (!row) return 0;
    int32_t best = 0;
    for (const auto& id : (*row)->evolutions)
        if (auto e = GetEvolution(id)) best = std::max(best, e->evolutionStep());
    return best;
}

int32_t BuildingsManager::GetExpansionsToUnlockBuilding(const std::string& id) const {
    const auto* map = GetBuildingExpansionUnlocks();
    if (!map) return 0;
    auto it = map->find(id);
    // 0 also covers a building that the current park does not list, so it does not prove that the
    // building is free of conditions.
    return it == map->end() ? 0 : it->second;
}

const std::map<std::string, int32_t>* BuildingsManager::GetBuildingExpansionUnlocks() const {
    auto parkId = CurrentParkId();
    if (!parkId || !m_expansionUnlocksByPark) return nullptr;
    return m_expansionUnlocksByPark->TryGet(*parkId);
}

// The level parameter is ignored: a building has the same description at all evolution levels.
std::string BuildingsManager::GetBuildingDescription(const std::string& buildingId, int32_t) const {
    const BuildingsRow* const* row = m_buildingsConfig ? m_buildingsConfig->TryGet(buildingId) : nullptr;
    if (!row || (*row)->description.empty()) return {};
    return Localization::GetText((*row)->description);
}

bool BuildingsManager::HasFoodStand() const {
    auto* park = CurrentParkData();
    if (!park || !park->decorationBuildings) return false;
    const auto* placed = park->GetPlacedDecorationIDs();
    if (!placed) return false;
    // A stand in storage does not count: its id must also be among the placed decorations.
    for (const auto& row : *park->decorationBuildings)
        if (row && row->type == BuildingType::Food && placed->count(row->id)) return true;
    return false;
}

std::optional<std::string> BuildingsManager::GetBuildingPrefabId(const std::string& buildingId) const {
    auto parkId = CurrentParkId();
    if (!parkId) return std::nullopt;
    auto record = FindRecord(*parkId, buildingId);
    if (!record) return std::nullopt;
    return record->prefab();
}

std::string BuildingsManager::GetBuildingId(const std::string& hardcodedBuildingId) const {
    auto parkId = CurrentParkId();
    if (!parkId || !m_reusingPrefabsByPark) return hardcodedBuildingId;
    const auto* map = m_reusingPrefabsByPark->TryGet(*parkId);
    if (!map) return hardcodedBuildingId;
    auto it = map->find(hardcodedBuildingId);
    // A park can use another building's id in place of the given one. Without such an entry, or
    // without a current park, the id comes back unchanged.
    return it == map->end() ? hardcodedBuildingId : it->second;
}

std::vector<const BuildingsRow*> BuildingsManager::GetBuildingsPerRarityAndPark(Rarity rarity,
                                                                                const std::vector<std::string>& parks) const {
    std::vector<const BuildingsRow*> result;
    if (!m_buildingsPerRarity || !m_parksManager || !m_parksManager->ParksContent()) return result;
    auto it = m_buildingsPerRarity->find(rarity);
    if (it == m_buildingsPerRarity->end()) return result;
    for (const auto& parkId : parks) {
        const auto* content = m_parksManager->ParksContent()->TryGet(parkId);
        if (!content) continue;
        for (const auto* row : it->second) {
            // Parks may list the same building, and the result should name it once. The order
            // follows the parks given, then the rows of the sheet.
            if (std::find(result.begin(), result.end(), row) != result.end()) continue;
            if (std::find(content->buildingIds.begin(), content->buildingIds.end(), row->id) != content->buildingIds.end())
                result.push_back(row);
        }
    }
    return result;
}

// ---- rewards and storage -------------------------------------------------------------------
void BuildingsManager::StashBuilding(const std::string& id, const std::string& objectName, const std::string& menuTabId,
                                     bool predefinedBuilding) {
    auto* park = CurrentParkData();
    if (!park) {
        BFTLogger::LogError(fmt::format("{} StashBuilding({}): no current park", kTag, id));
        return;
    }
    // Building records are kept one per id, so copies are counted in storedAmount. Without a
    // record the decoration is still filed as stored below.
    if (auto record = park->GetBuildingData(id)) {
        record->stored = true;
        ++record->storedAmount;
    }
    park->SetDecorationStored(id, objectName, predefinedBuilding);
    // Saved after the record and the stored list have both changed, so that the two go out
    // together.
    m_playerService->Save(kStashSaveReason, false);
    auto& analytics = m_playerService->AnalyticsUserData();
    if (!analytics.session) analytics.session = std::make_shared<Analytics::AnalyticsSession>();
    auto& session = *analytics.session;
    // Counts by menu tab; a building from a tab not named here is stored without being counted.
    if (menuTabId == "MENU_ATTRACTIONS") ++session.park_ride_stashed;
    else if (menuTabId == "MENU_SHOPS") ++session.shops_stashed;
    else if (menuTabId == "MENU_SERVICES") ++session.services_stashed;
    else if (menuTabId == "MENU_DECORATIONS") ++session.decorations_stashed;
}

void BuildingsManager::OnApplyBuildingReward(const Rewards::ApplyBuildingRewardEvent& e) {
    auto* progress = Progress();
    if (!progress) return;
    auto& bus = EventManager::Instance();
    // The saved list of rewarded ids makes MakeBuildingInfo skip the area condition when the
    // catalogue is built again, so the reward outlasts a restart.
    if (!ListHas(progress->rewardedBuildings, e.buildingId)) {
        if (!progress->rewardedBuildings) progress->rewardedBuildings.emplace();
        progress->rewardedBuildings->push_back(e.buildingId);
    }
    if (AddUnlockedBuilding(e.buildingId)) bus.Raise(AchievementBoardEvent::AchievementUpdateNotificationEvent{});
    const BuildingsRow* const* rowEntry = m_buildingsConfig ? m_buildingsConfig->TryGet(e.buildingId) : nullptr;
    if (!rowEntry) {
        BFTLogger::LogError(fmt::format("{} reward of building {} that the catalogue does not hold", kTag, e.buildingId));
        // The completion event is raised on this path as well, so that whoever waits for the
        // reward to finish does not hang on an unknown building.
        bus.Raise(GameEvents::BuildingRewardCompletedEvent{});
        return;
    }
    const BuildingsRow& row = **rowEntry;
    bool changed = false, stash = false;
    bool lockedInCurrent = false;
    const auto currentId = CurrentParkId();
    if (row.category != BuildingCategory::None && progress->parksData) {
        for (const auto& [parkId, park] : *progress->parksData) {
            if (!park) continue;
            auto data = park->GetBuildingData(e.buildingId);
            // Noted before the code below clears the flag, because the unlock event after the loop
            // needs to know how things stood.
            if (currentId && parkId == *currentId && data) lockedInCurrent = data->locked;
            if (auto record = FindRecord(parkId, e.buildingId)) {
                if (record->State == BuildingState::Locked) {
                    const std::string conditionPark = record->UnlockCondition ? record->UnlockCondition->ParkId : parkId;
                    record->SetState(StateByShards(e.buildingId));
                    record->SetUnlockCondition(std::nullopt);
                    RemoveFromLocked(parkId, record.get());
                    RemoveFromLocked(conditionPark, record.get());
                    changed = true;
                }
                if (record->State == BuildingState::ShardsLocked) {
                    record->SetState(StateByShards(e.buildingId));
                    RemoveFromShardsLocked(record.get());
                    changed = true;
                }
            }
            if (!data) continue;
            if (row.category == BuildingCategory::Attraction) {
                // An attraction that the player owns or is building already is left as it is. If
                // no park changes anything, the reward counts as a duplicate and is converted
                // after the loop.
                if (!data->locked && data->IsBoughtOrBuilding()) continue;
                data->reopened = true;
                data->opened = true;
                // The ride goes to storage unlocked and without a slot or position, so the player
                // can place it later. An entry already in storage is not overwritten.
                data->stored = true;
                data->locked = false;
                data->slotIndex = 0;
                data->x = 0.0f;
                data->y = 0.0f;
                if (!park->storedBuildings) park->storedBuildings.emplace();
                if (!park->storedBuildings->contains(e.buildingId)) park->storedBuildings->insert_or_assign(e.buildingId, "reward");
                changed = true;
            } else if (row.category == BuildingCategory::Services || row.category == BuildingCategory::Decoration) {
                stash = true;
                if (data->locked) {
                    data->locked = false;
                    changed = true;
                }
            }
        }
    }
    // Raised for the current park alone: unlocking a building in a park that is not on screen
    // stays quiet.
    if (changed && lockedInCurrent) bus.Raise(GameEvents::BuildingUnlocked{.building = &row, .name = ""});
    // A stashed reward is the player's copy, not a duplicate: it is never paid as a conversion as well.
    if (!changed && !stash && e.buildingRewardInfo)
        bus.Raise(
            Rewards::ApplyConversionRateEvent{.rewardInfo = e.buildingRewardInfo, .currencyReason = e.currencyReason});
    if (stash && e.buildingRewardInfo) {
        // Each copy is stashed by its own call, so an amount of 3 raises storedAmount by 3 and
        // asks for three saves.
        for (int32_t i = 0; i < e.rewardAmount; ++i) StashBuilding(e.buildingId, "", row.menuTabId, false);
    }
    bus.Raise(GameEvents::BuildingRewardCompletedEvent{});
}

void BuildingsManager::RestorePremiumBuilding(const std::string& id) {
    // Restored rides go to the main park, whichever park is current. Without a save for it nothing
    // is restored.
    auto* main = SavedPark(kMainPark);
    if (!main) return;
    // A ride that stands in its slot or waits in storage is the player's already.
    const bool bought = MapHas(main->placedBuildings, id) || MapHas(main->storedBuildings, id);
    if (bought) return;
    // Grants the sum of the first three tiers, since levels count from 0: tiers {10, 20, 30} give
    // 60. With no reward info, a ride whose shards are already full triggers no conversion.
    EventManager::Instance().Raise(
        Rewards::ApplyBuildingShardsEvent{.buildingId = id,
                                          .shardAmount = GetShardsForLevel(id, 2),
                                          .shardsRewardInfo = nullptr,
                                          .currencyReason = Currencies::CurrencyReason::AttractionUnlock,
                                          .parkId = kMainPark});
    if (auto record = main->GetBuildingData(id)) record->stored = true;
    main->SetAttractionStored(id, "");
    // The slots need a refresh only when the main park is the one on screen.
    if (CurrentParkId() == std::optional<std::string>(kMainPark)) EventManager::Instance().Raise(GameEvents::ForceUpdateSlotsEvent{});
}

void BuildingsManager::OnItemPurchased(const GameEvents::ItemPurchased& e) {
    // Ordinary purchases are ignored here; this handler gives back rides from restored ones.
    if (!e.restoredPurchase || !Progress()) return;
    const bool onSale = m_offersService && m_offersService->IsAvailable(e.purchaseId);
    if (onSale) return;
    if (auto it = m_premiumPurchasable.find(e.purchaseId); it != m_premiumPurchasable.end()) {
        RestorePremiumBuilding(it->second);
    } else if (auto b = m_premiumBundles.find(e.purchaseId); b != m_premiumBundles.end()) {
        // The same test as a single ride: re-storing a placed ride would take it out of its slot.
        for (const auto& id : b->second) RestorePremiumBuilding(id);
    }
}

// ---- the park records' view ----------------------------------------------------------------
bool BuildingsManager::CatalogueForParks::ParkHasBuilding(const std::string& parkId, const std::string& buildingId) const {
    if (!m_owner.m_parksManager || !m_owner.m_parksManager->ParksContent())
        throw std::out_of_range("The given key '" + parkId + "' was not present in the map");
    // An unknown park throws, unlike the other lookups, which return null. False therefore means
    // that the park exists and does not list the building.
    const auto* content = m_owner.m_parksManager->ParksContent()->TryGet(parkId);
    if (!content) throw std::out_of_range("The given key '" + parkId + "' was not present in the map");
    return std::find(content->buildingIds.begin(), content->buildingIds.end(), buildingId) != content->buildingIds.end();
}

std::shared_ptr<const Progress::CatalogueModule> BuildingsManager::CatalogueForParks::GetModule(const std::string& moduleId) const {
    auto module = m_owner.GetModule(moduleId);
    if (!module) return nullptr;
    // Fills a separate object with copies, so the receiver can keep it after the catalogue is
    // cleared, though it will not follow later changes.
    auto out = std::make_shared<Progress::CatalogueModule>();
    out->id = module->id();
    out->initialLevel = module->initialLevel();
    out->statValueCount = static_cast<int32_t>(module->statValues().size());
    out->statModified = module->statModified();
    return out;
}

std::optional<std::string> BuildingsManager::CatalogueForParks::GetDecorationBuildingId(const std::string& templateName) const {
    if (!m_owner.m_buildingsByPrefabName) return std::nullopt;
    const auto* row = m_owner.m_buildingsByPrefabName->TryGet(templateName);
    // The name index holds the first row for each prefab, so if that row is no decoration the
    // answer is none, even if a later row with the same prefab is one.
    if (!row || (*row)->category != BuildingCategory::Decoration) return std::nullopt;
    return (*row)->id;
}

}  // namespace Bustlefield::ParkBuildings
