/*
 * Keeps one park's saved progress consistent as buildings, modules, decorations, areas and cinema
 * rewards change. Setup has to come first: it hands over the configuration and the catalogue,
 * creates or drops building records to match them, then rebuilds the run-time counts from the
 * saved maps. Later calls move building ids between the placed and stored maps and adjust the
 * counts on the way. GetBuildingData shares the record itself, so a change made through its result
 * changes the park. Containers are optional: reads treat an absent one as empty, and additions
 * create it first.
 */
#include "Game/persistence/ParkData.h"

#include <fmt/format.h>

#include <algorithm>

#include "Game/config/FeatureRows.h"
#include "Game/config/ProgressionRows.h"
#include "Game/core/log/BFTLogger.h"

namespace Bustlefield::Progress {

namespace {

// Additions go through here because dereferencing an absent optional is undefined. A map that is
// already present keeps its contents.
template <class V>
OrderedMap<std::string, V>& Ensure(Map<V>& map) {
    if (!map) map.emplace();
    return *map;
}

template <class T>
std::vector<T>& Ensure(List<T>& list) {
    if (!list) list.emplace();
    return *list;
}

// Null entries are skipped, so a list with gaps can still be searched.
bool RowListHas(const List<std::shared_ptr<const BuildingsRow>>& rows, const std::string& id) {
    if (!rows) return false;
    return std::any_of(rows->begin(), rows->end(), [&](const auto& r) { return r && r->id == id; });
}

// Erases the first match only, which is enough because FillBuildingsByPark checks RowListHas
// before it adds a row.
void RemoveRow(List<std::shared_ptr<const BuildingsRow>>& rows, const std::string& id) {
    if (!rows) return;
    auto it = std::find_if(rows->begin(), rows->end(), [&](const auto& r) { return r && r->id == id; });
    if (it != rows->end()) rows->erase(it);
}

}  // namespace

// std::in_place makes each listed container present but empty, which differs from absent. Fields
// not listed here, such as parkName, keep their header defaults.
ParkData::ParkData()
    : buildingsData(std::in_place),
      placedBuildings(std::in_place),
      storedBuildings(std::in_place),
      objectPositions(std::in_place),
      decorations(std::in_place),
      stashedDecorations(std::in_place),
      predefinedStashedBuildings(std::in_place),
      decorationBuildings(std::in_place),
      attractionBuildings(std::in_place),
      gainedCinemaRewards(std::in_place),
      unlockedAreas(std::in_place),
      fansRotations(std::in_place),
      tokenBoostersBought(std::in_place),
      tokensWonByParkAction(std::in_place),
      listGoalsToClaim(std::in_place),
      parkRevenueBoosters(std::in_place),
      goldenVaultsPurchasesIdsAlreadyBought(std::in_place),
      bigShowProgress(std::in_place),
      enabledShow(std::in_place),
      bigShowDate(std::in_place),
      bigShowMultiplier(std::in_place),
      bigShowsStarted(std::in_place),
      giveFoodData(std::in_place),
      giveHatData(std::in_place),
      addStarBuilds(std::in_place) {
    // Stars for a single copy, keyed by building id. An id that is not in the table is worth 0 to
    // GetDecorationStar and GetAllDecorationStar.
    m_buildsStar = {
        {"bush", 2},          {"flower_red", 4},   {"tree", 6},          {"treeflower", 8},     {"cactus", 10},
        {"tree_pine", 12},    {"tree_orange", 14}, {"tree_pink", 16},    {"tree_dead", 18},     {"tree_crow", 20},
        {"scarecrow", 22},    {"cute_space", 24},  {"fun_space", 26},    {"thrill_space", 28},  {"fan", 6},
        {"barrier", 12},      {"bench", 18},       {"toilet", 24},       {"picnic", 30},        {"musical_toilet", 36},
        {"chill_area", 42},   {"popcorn", 50},     {"burger", 100},      {"icecream", 100},     {"coconut", 150},
        {"sushi", 150},       {"cauldron", 300},   {"cupcake", 500},     {"pizza", 1000},
    };
}

void ParkData::Setup(const IProgressConfig* config, const IParkBuildingsCatalogue* buildingsManager, const std::string& parkId) {
    m_config = config;
    m_buildingsManager = buildingsManager;
    // Needs both pointers set above. The count that follows also asks the catalogue which building
    // each decoration object belongs to.
    FillBuildingsByPark(parkId);
    UpdateBuildingsCount();
}

// Walks every configured row and makes the park's records agree with the catalogue. Running it
// again is harmless to progress: records, modules and row copies already present are kept as they
// are, and only gaps are filled.
void ParkData::FillBuildingsByPark(const std::string& parkId) {
    if (!m_config || !m_buildingsManager) {
        BFTLogger::LogError("[ParkData] FillBuildingsByPark: the configuration or the buildings catalogue is not set");
        return;
    }
    auto& records = Ensure(buildingsData);
    for (const auto& row : m_config->BuildingsRows()) {
        const bool isDecoration = row.category == ParkBuildings::BuildingCategory::Decoration;
        const bool isAttraction = row.category == ParkBuildings::BuildingCategory::Attraction;
        if (m_buildingsManager->ParkHasBuilding(parkId, row.id)) {
            if (isDecoration && !RowListHas(decorationBuildings, row.id)) {
                Ensure(decorationBuildings).push_back(std::make_shared<BuildingsRow>(row));
            } else if (isAttraction && !RowListHas(attractionBuildings, row.id)) {
                Ensure(attractionBuildings).push_back(std::make_shared<BuildingsRow>(row));
            }
            auto* existing = records.TryGet(row.id);
            // A key holding a null pointer counts as missing too, so the code below can
            // dereference the record.
            if (!existing || !*existing) {
                auto record = std::make_shared<BuildingsData>(row);
                // Decided only when the record is made, so a building unlocked earlier is not
                // locked again by the next set-up. A cost of 0 starts open, a cost of 50 starts
                // locked.
                record->locked = row.unlockCost > 0;
                records.insert_or_assign(row.id, record);
                // Looked up again because the earlier result was null or pointed at an empty
                // entry.
                existing = records.TryGet(row.id);
            }
            auto& record = **existing;
            for (const auto& moduleId : row.modules) {
                auto module = m_buildingsManager->GetModule(moduleId);
                // A module id the catalogue does not know is left out of the record.
                if (!module) continue;
                auto& modules = Ensure(record.modules);
                auto* m = modules.TryGet(module->id);
                // Only missing modules are added; one already in the record keeps its level.
                if (!m || !*m) modules.insert_or_assign(module->id, std::make_shared<ModulesData>(*module));
            }
        } else {
            // The catalogue does not give this park the building, so its record goes, along with
            // the module levels in it, and so does its row copy.
            records.erase(row.id);
            if (isDecoration) RemoveRow(decorationBuildings, row.id);
            else if (isAttraction) RemoveRow(attractionBuildings, row.id);
        }
    }
}

// Counts from scratch, so earlier increases and decreases do not add up twice. A building in a
// slot counts 1; decoration objects add 1 each to their building id, so two objects whose
// templates both belong to "bush" give 2. Stashed copies are not counted.
void ParkData::UpdateBuildingsCount() {
    m_buildingsCount.emplace();
    m_placedDecorationIDs.emplace();
    if (placedBuildings) {
        for (const auto& [id, slot] : *placedBuildings) m_buildingsCount->insert_or_assign(id, 1);
    }
    // Slot buildings are already counted at this point; without a catalogue only the decorations
    // are left out.
    if (!decorations || !m_buildingsManager) return;
    for (const auto& [name, templateName] : *decorations) {
        auto buildingId = m_buildingsManager->GetDecorationBuildingId(templateName);
        // A template with no building id has nothing to be counted under.
        if (!buildingId) continue;
        ++(*m_buildingsCount)[*buildingId];
        m_placedDecorationIDs->insert(*buildingId);
    }
}

// Null means either no record map, no such id or an empty entry; callers have to check before use.
std::shared_ptr<BuildingsData> ParkData::GetBuildingData(const std::string& id) const {
    if (!buildingsData) return nullptr;
    const auto* r = buildingsData->TryGet(id);
    return r ? *r : nullptr;
}

void ParkData::UnlockBuilding(const std::string& id) {
    if (auto r = GetBuildingData(id)) {
        r->locked = false;
        r->building = false;
    }
}

// Ownership is not stored as a flag: a building is bought while its id is in the placed or the
// stored map.
bool ParkData::IsBuildingBought(const std::string& buildingId) const {
    return IsAttractionPlaced(buildingId) || IsAttractionStored(buildingId);
}

void ParkData::SetAttractionPlaced(const std::string& buildingId, bool placed, const std::string& slot) {
    if (placed) {
        Ensure(placedBuildings).insert_or_assign(buildingId, slot);
        // Runs after the id is in the placed map but before the count rises and the stored entry
        // goes, so a listener already sees the building as placed, with the old count.
        if (BuildingUnlocked) BuildingUnlocked(buildingId);
        IncreaseBuildingCount(buildingId);
        if (storedBuildings) storedBuildings->erase(buildingId);
    } else if (placedBuildings) {
        // Only the placed entry goes; moving a building to storage is the work of
        // SetAttractionStored.
        placedBuildings->erase(buildingId);
    }
}

// The slot is kept with the stored id, which lets GetBuildingForSlot find the building again by
// slot.
void ParkData::SetAttractionStored(const std::string& buildingId, const std::string& slot) {
    Ensure(storedBuildings).insert_or_assign(buildingId, slot);
    DecreaseBuildingCount(buildingId);
    if (placedBuildings) placedBuildings->erase(buildingId);
}

bool ParkData::IsAttractionPlaced(const std::string& buildingId) const {
    return placedBuildings && placedBuildings->contains(buildingId);
}

bool ParkData::IsAttractionStored(const std::string& buildingId) const {
    return storedBuildings && storedBuildings->contains(buildingId);
}

int32_t ParkData::GetPlacedBuildingsCount() const {
    return placedBuildings ? static_cast<int32_t>(placedBuildings->size()) : 0;
}

std::vector<std::string> ParkData::GetPlacedAttractionIDs() const {
    std::vector<std::string> ids;
    if (placedBuildings)
        for (const auto& [id, slot] : *placedBuildings) ids.push_back(id);
    return ids;
}

std::optional<std::string> ParkData::GetBuildingForSlot(const std::string& slot) {
    // Ids are gathered first because the loop below erases from the same map, which must not
    // happen while it is being walked.
    std::vector<std::string> inSlot;
    if (placedBuildings)
        for (const auto& [id, s] : *placedBuildings)
            if (s == slot) inSlot.push_back(id);

    if (!inSlot.empty()) {
        // The first id in map order keeps the slot and the others go to storage under the same
        // slot name. With A, B and C all in "Slot 3", A is returned while B and C are stored.
        for (size_t i = 1; i < inSlot.size(); ++i) {
            placedBuildings->erase(inSlot[i]);
            Ensure(storedBuildings).insert_or_assign(inSlot[i], slot);
            if (auto record = GetBuildingData(inSlot[i])) {
                record->stored = true;
            } else {
                // Every placed building should have a record; one without is
                // still moved, and the gap is reported.
                BFTLogger::LogError(fmt::format("[ParkData] GetBuildingForSlot: no building record for {}", inSlot[i]));
            }
        }
        return inSlot.front();
    }
    // For these two slots only, an empty slot is refilled from storage: the first stored building
    // that carries the slot name is placed again and returned. The maps are written directly, so
    // BuildingUnlocked is not invoked.
    if ((slot == "Slot 20" || slot == "Slot 25") && storedBuildings) {
        for (const auto& [id, s] : *storedBuildings) {
            if (s != slot) continue;
            // A copy, because id refers to the key inside the entry that is erased two lines
            // below.
            const std::string found = id;
            Ensure(placedBuildings).insert_or_assign(found, slot);
            storedBuildings->erase(found);
            return found;
        }
    }
    return std::nullopt;
}

void ParkData::IncreaseBuildingCount(const std::string& buildingId) {
    if (!m_buildingsCount) m_buildingsCount.emplace();
    ++(*m_buildingsCount)[buildingId];
}

void ParkData::DecreaseBuildingCount(const std::string& buildingId) {
    if (!m_buildingsCount) return;
    // Stops at 0 and adds no entry for an unknown id.
    if (auto* c = m_buildingsCount->TryGet(buildingId); c && *c > 0) --*c;
}

int32_t ParkData::GetBuildingsCount(const std::string& buildingId) const {
    if (!m_buildingsCount) return 0;
    const auto* c = m_buildingsCount->TryGet(buildingId);
    return c ? *c : 0;
}

// 0 also stands for an unknown building or module, so the result alone cannot tell a missing
// module from one at level 0.
int32_t ParkData::GetModuleLevel(const std::string& attractionId, const std::string& moduleId) const {
    auto record = GetBuildingData(attractionId);
    auto module = record ? record->GetModuleById(moduleId) : nullptr;
    return module ? module->level : 0;
}

int32_t ParkData::GetModuleMaxLevelByStats(const std::string& attractionId, const std::string& moduleId) const {
    auto record = GetBuildingData(attractionId);
    auto module = record ? record->GetModuleById(moduleId) : nullptr;
    return module ? module->maxLevelByStats : 0;
}

int32_t ParkData::GetBuildingLevel(const std::string& attractionId) const {
    auto record = GetBuildingData(attractionId);
    if (!record || !record->modules) return 0;
    int32_t level = 0;
    // Each module counts its level plus one, so modules at levels 0 and 2 give 1 + 3 = 4. A
    // building without modules is level 0.
    for (const auto& [id, module] : *record->modules)
        if (module) level += module->level + 1;
    return level;
}

std::shared_ptr<const CatalogueModule> ParkData::GetModuleByStat(const std::string& buildingId,
                                                                  ParkBuildings::ModuleStat stat) const {
    auto record = GetBuildingData(buildingId);
    if (!record || !record->modules || !m_buildingsManager) return nullptr;
    // Goes through the modules in the record, not the whole catalogue, and returns the catalogue's
    // entry for the first one that changes the given stat. Later matches are ignored.
    for (const auto& [id, module] : *record->modules) {
        auto info = m_buildingsManager->GetModule(id);
        if (info && info->statModified == stat) return info;
    }
    return nullptr;
}

// Compares the amount instead of looking for the key, because DecreaseDecorationStored leaves an
// entry at 0 when the last copy is taken out.
bool ParkData::IsDecorationStored(const std::string& buildingId) const { return GetDecorationStoredAmount(buildingId) > 0; }

int32_t ParkData::GetDecorationStoredAmount(const std::string& buildingId) const {
    if (!stashedDecorations) return 0;
    const auto* c = stashedDecorations->TryGet(buildingId);
    return c ? *c : 0;
}

// The two names play different parts: buildingId is the key for the number of stashed copies,
// buildingName is the one placed object that leaves the park.
void ParkData::SetDecorationStored(const std::string& buildingId, const std::string& buildingName, bool predefined) {
    ++Ensure(stashedDecorations)[buildingId];
    if (predefined) Ensure(predefinedStashedBuildings).push_back(buildingName);
    RemoveBuilding(buildingName);
}

// Erases the object and its position together, so no position is left behind for an object that is
// gone. Unknown names are ignored.
void ParkData::RemoveBuilding(const std::string& buildingName) {
    if (decorations) decorations->erase(buildingName);
    if (objectPositions) objectPositions->erase(buildingName);
}

void ParkData::DecreaseDecorationStored(const std::string& buildingId) {
    auto* count = stashedDecorations ? stashedDecorations->TryGet(buildingId) : nullptr;
    // Refuses before anything changes, so the stash count cannot go below 0.
    if (!count || *count < 1) {
        BFTLogger::LogError("Trying to unstash a decoration that is not stashed");
        return;
    }
    --*count;
    if (auto record = GetBuildingData(buildingId)) {
        --record->storedAmount;
    } else {
        BFTLogger::LogError(fmt::format("[ParkData] DecreaseDecorationStored: no building record for {}", buildingId));
    }
}

bool ParkData::IsDecorationObjectPlaced(const std::string& decorationObjectName) const {
    return decorations && decorations->contains(decorationObjectName);
}

bool ParkData::IsMascotPlaced(const VModules::GameConfiguration::ConfigLoader::Mascots& mascot) const {
    return IsDecorationObjectPlaced(mascot.decoration);
}

bool ParkData::IsTrophyPlaced(const VModules::GameConfiguration::ConfigLoader::Trophies& trophy) const {
    return IsDecorationObjectPlaced(trophy.decorationTemplate);
}

int32_t ParkData::GetDecorationStar(const std::string& key) const {
    const auto* stars = m_buildsStar.TryGet(key);
    if (!stars) return 0;
    BFTLogger::Log(fmt::format("{} star :{}", key, *stars));
    return *stars;
}

// Adds stars for placed and stashed copies alike: three placed "bush" and one stashed "bench" give
// 3 * 2 + 18 = 24. Placed objects are counted afresh from the decorations map and need the
// catalogue from Setup; without it only stashed copies add to the sum.
int32_t ParkData::GetAllDecorationStar() const {
    OrderedMap<std::string, int32_t> placed;
    if (decorations && m_buildingsManager) {
        for (const auto& [name, templateName] : *decorations) {
            if (auto id = m_buildingsManager->GetDecorationBuildingId(templateName)) ++placed[*id];
        }
    }
    // 32-bit arithmetic that wraps like the stored counters do.
    uint32_t sum = 0;
    // Computed unsigned because signed overflow is undefined; the sum is turned back to signed on
    // return.
    auto add = [&](const std::string& id, int32_t count) {
        if (count <= 0) return;
        if (const auto* stars = m_buildsStar.TryGet(id)) sum += static_cast<uint32_t>(count) * static_cast<uint32_t>(*stars);
    };
    for (const auto& [id, count] : placed) add(id, count);
    if (stashedDecorations)
        for (const auto& [id, count] : *stashedDecorations) add(id, count);
    return static_cast<int32_t>(sum);
}

bool ParkData::IsAreaUnlocked(const std::string& expansionId) const { return ListContains(unlockedAreas, expansionId); }

void ParkData::UnlockArea(const std::string& areaId) {
    // Each area is listed once. ProgressData::GetAllStar pays stars by the length of this list, so
    // a duplicate would add 500.
    if (!ListContains(unlockedAreas, areaId)) Ensure(unlockedAreas).push_back(areaId);
}

void ParkData::ClaimCinemaReward(const std::string& id, int32_t rewardIndex) {
    if (rewardIndex < 0) {
        // A negative board index has no place in the list; refuse it rather
        // than write outside it.
        BFTLogger::LogError(fmt::format("[ParkData] ClaimCinemaReward: invalid index {} for {}", rewardIndex, id));
        return;
    }
    auto& rewards = Ensure(gainedCinemaRewards);
    const auto index = static_cast<size_t>(rewardIndex);
    // An index inside the list replaces what was there; one past the end first pads with empty
    // entries. Claiming index 2 on an empty list gives "", "", id.
    if (index < rewards.size()) {
        rewards[index] = id;
        return;
    }
    while (rewards.size() < index) rewards.emplace_back();
    rewards.push_back(id);
}

bool ParkData::IsCinemaRewardClaimed(const std::string& id, int32_t rewardIndex) const {
    if (!gainedCinemaRewards || rewardIndex < 0) return false;
    const auto index = static_cast<size_t>(rewardIndex);
    // The id has to match at that very index; the same reward claimed at another index does not
    // count.
    return index < gainedCinemaRewards->size() && (*gainedCinemaRewards)[index] == id;
}

}  // namespace Bustlefield::Progress
