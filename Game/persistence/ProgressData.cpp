/*
 * Holds the player's progress across parks: it completes a loaded record, switches the current
 * park, resets daily counters and adds up the stars. OnInit creates absent containers and brings
 * old mascot ids up to date, but only settles the current park's id; SetCurrentPark then attaches
 * the park record itself and listens to its BuildingUnlocked callback. That callback points back
 * at this object, so it is removed before another park is attached and on destruction.
 */
#include "Game/persistence/ProgressData.h"

#include <algorithm>

#include <fmt/format.h>

#include "Game/events/buildings/BuildingEvents.h"
#include "Game/core/events/ApplicationEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/types/MascotIds.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Progress {

namespace {

// Creates the list only when absent; loaded contents stay untouched.
template <class T>
void EnsureList(List<T>& list) {
    if (!list) list.emplace();
}

template <class V>
void EnsureMap(Map<V>& map) {
    if (!map) map.emplace();
}

// Serves maps whose key is not a string.
template <class K, class V>
void EnsureMap(std::optional<OrderedMap<K, V>>& map) {
    if (!map) map.emplace();
}

// The daily rule of one counter: back to 0 once a whole day lies between its
// date and now (a date in the future keeps it).
void ResetWhenADayPassed(const Clock::IServerTimerManager& timer, int32_t& counter, const Time& date) {
    // Elapsed time counts, not the calendar date: from 23:00 to 01:00 the next morning the counter
    // stays. The date is not moved here, so later calls reset the counter again until a new date
    // is written.
    const auto elapsed = timer.GetCurrentDateTime() - date;
    if (elapsed.Days() >= 1) counter = 0;
}

// Stars for one evolution level of a building; GetAllStar multiplies them by the level. Rarities
// not listed give 0.
int32_t BuildingStars(Gacha::Rarity rarity) {
    switch (rarity) {
        case Gacha::Rarity::Common: return 100;
        case Gacha::Rarity::Rare: return 250;
        case Gacha::Rarity::Epic: return 500;
        case Gacha::Rarity::Events: return 1000;
        default: return 0;
    }
}

// Stars for one mascot level, on a different scale from buildings: a Rare mascot gives 300 where a
// Rare building gives 250.
int32_t MascotStars(Gacha::Rarity rarity) {
    switch (rarity) {
        case Gacha::Rarity::Common: return 200;
        case Gacha::Rarity::Rare: return 300;
        case Gacha::Rarity::Epic: return 600;
        case Gacha::Rarity::Events: return 1500;
        default: return 0;
    }
}

}  // namespace

// The park record is shared and can outlive this object, while its callback holds a plain this
// pointer.
ProgressData::~ProgressData() { Unsubscribe(); }

void ProgressData::Unsubscribe() {
    // Works on currentParkData, so it has to run while that still points at the park that was
    // subscribed to.
    if (m_subscription.active && currentParkData) currentParkData->BuildingUnlocked = nullptr;
    m_subscription.active = false;
}

void ProgressData::OnInit(const Clock::IServerTimerManager& timer) {
    EnsureMap(parksData);
    EnsureMap(currencies);
    EnsureMap(obscuredCurrencies);
    EnsureList(completedTutorials);
    EnsureMap(gachaMandatoryPulls);
    EnsureMap(gachaNextFreeDate);
    EnsureList(gachaFreeThroughAds);
    EnsureList(openedGachaBoxes);
    EnsureList(unlockedEmotions);

    // Only an absent id falls back to the main park; a saved one is kept.
    if (!currentParkId) currentParkId = std::string(kMainParkId);

    EnsureList(parksFinished);
    EnsureList(notifiedBuildingsButtons);
    EnsureList(firstFreeBuildings);
    EnsureList(rewardedBuildings);
    EnsureList(unlockedBuildings);
    EnsureList(notifiedMascots);
    EnsureMap(mascotProgression);
    RenameLegacyMascotIds();
    EnsureMap(buildingShards);
    EnsureList(collectedBuildingBoxes);
    EnsureMap(trophiesProgression);
    EnsureList(notifiedTrophies);
    EnsureList(nonLoopRoadsAlreadySelected);
    EnsureMap(currentTasksInSlots);
    EnsureMap(currentTasksProgress);
    EnsureMap(currentTasksClaimed);
    EnsureList(journeyTasksAlreadyCompleted);
    EnsureList(currentTaskBoardRoadRewardsClaimed);
    EnsureList(currentPassNormalRewardsClaimed);
    EnsureList(currentPassSuperRewardsClaimed);
    EnsureList(currentMacotsAchievementRoadRewardsClaimed);
    EnsureList(currentBuildingsAchievementRoadRewardsClaimed);
    EnsureList(currentTrophiesAchievementRoadRewardsClaimed);

    UpdateDailyData(timer);

    EnsureList(sendResourcesReceivedIds);
    EnsureList(tournamentCompetitors);
    EnsureList(tournamentRewardsToCollect);
    EnsureList(unlockVisitor);
    EnsureList(unlockStaff);
}

// Each counter is judged by its own date, and the investor and rocket counters are handled in
// every park, not only the current one.
void ProgressData::UpdateDailyData(const Clock::IServerTimerManager& timer) {
    ResetWhenADayPassed(timer, evolvedShareCount, evolvedShareDateTime);
    ResetWhenADayPassed(timer, offlineShareCount, offlineShareDateTime);
    ResetWhenADayPassed(timer, gachaShareCount, gachaShareDateTime);
    if (parksData) {
        for (auto& [id, park] : *parksData) {
            if (!park) continue;
            ResetWhenADayPassed(timer, park->investorCount, park->investorDateTime);
            ResetWhenADayPassed(timer, park->rocketCount, park->rocketDateTime);
        }
    }
    ResetWhenADayPassed(timer, watchAdOpenGachaCount, watchAdOpenGachaDateTime);
    ResetWhenADayPassed(timer, watchAdOpenWinterGachaCount, watchAdOpenWinterGachaDateTime);
    ResetWhenADayPassed(timer, watchAdShootFireworksCount, watchAdShootFireworksDateTime);
    ResetWhenADayPassed(timer, watchAdBigShowCount, watchAdBigShowDateTime);
}

// Sets the counters to 0 whatever their dates say, unlike UpdateDailyData, and leaves the dates
// alone.
void ProgressData::RefreshDailyCount() {
    evolvedShareCount = 0;
    offlineShareCount = 0;
    gachaShareCount = 0;
    watchAdShootFireworksCount = 0;
    watchAdBigShowCount = 0;
    watchAdOpenGachaCount = 0;
    watchAdOpenWinterGachaCount = 0;
    if (parksData) {
        for (auto& [id, park] : *parksData) {
            if (!park) continue;
            park->investorCount = 0;
            park->rocketCount = 0;
        }
    }
    // Raised after the counters are cleared, so listeners read zeros.
    VEventManager::EventManager::Instance().Raise(GameEvents::RefreshDailyCountEvent{});
    BFTLogger::Log("每日刷新次数");
}

void ProgressData::SetCurrentPark(const std::string& parkId) {
    // First, while currentParkData is still the old park; otherwise the old park would keep
    // calling into this object.
    Unsubscribe();
    if (!parksData) throw std::out_of_range("The given key '" + parkId + "' was not present in the map");
    auto& entry = parksData->at(parkId);
    if (!entry) {
        // A park record stored as nil holds nothing to keep: the park starts
        // from a new record instead of failing the switch.
        BFTLogger::LogError(fmt::format("[ProgressData] SetCurrentPark: the record of park {} was empty; a new one is used", parkId));
        entry = std::make_shared<ParkData>();
    }
    auto park = entry;
    currentParkData = park;
    // The park is brought up to date before the callback is attached below.
    park->Setup(m_config, m_buildingsManager, parkId);
    currentParkId = parkId;
    park->BuildingUnlocked = [this](const std::string& id) { OnBuildingUnlocked(id); };
    m_subscription.active = true;
}

void ProgressData::RenameLegacyMascotIds() {
    for (const auto& [legacy, current] : ::Bustlefield::Mascot::kLegacyMascotIds) {
        const std::string oldId(legacy), newId(current);
        if (mascotProgression) {
            if (auto* old = mascotProgression->TryGet(oldId)) {
                // Holds the record through the erase below, which destroys the map's own pointer.
                auto record = *old;
                auto* kept = mascotProgression->TryGet(newId);
                // Both ids present: the record with more shards is the one the player earned last.
                const bool keepOld = !kept || !*kept || (record && record->totalShards > (*kept)->totalShards);
                if (kept) BFTLogger::LogWarning(fmt::format("[ProgressData] mascot {} saved under {} and {}", newId, oldId, newId));
                mascotProgression->erase(oldId);
                if (keepOld) mascotProgression->insert_or_assign(newId, record);
            }
        }
        if (notifiedMascots) {
            auto& list = *notifiedMascots;
            const bool hasNew = std::find(list.begin(), list.end(), newId) != list.end();
            for (auto it = list.begin(); it != list.end();) {
                if (*it != oldId) { ++it; continue; }
                // The new id is already listed, so the old one is dropped; otherwise it is renamed
                // in place and the order of the list stays.
                if (hasNew) it = list.erase(it);
                else { *it = newId; ++it; }
            }
        }
    }
}

// A missing map, an unknown id and an empty record all read as 0, as in the two getters below.
int32_t ProgressData::GetMascotLevel(const std::string& mascotId) const {
    if (!mascotProgression) return 0;
    const auto* entry = mascotProgression->TryGet(mascotId);
    return entry && *entry ? (*entry)->level : 0;
}

int32_t ProgressData::GetTotalMascotShards(const std::string& mascotId) const {
    if (!mascotProgression) return 0;
    const auto* entry = mascotProgression->TryGet(mascotId);
    return entry && *entry ? (*entry)->totalShards : 0;
}

int64_t ProgressData::GetTrophyProgressionValue(const std::string& trophyId) const {
    if (!trophiesProgression) return 0;
    const auto* entry = trophiesProgression->TryGet(trophyId);
    return entry && *entry ? (*entry)->progressionValue : 0;
}

// Takes buildings, areas and decorations from the main park, whichever park is current; mascots
// and trophies belong to the whole player.
int32_t ProgressData::GetAllStar() const {
    const std::shared_ptr<ParkData>* mainEntry = parksData ? parksData->TryGet(kMainParkId) : nullptr;
    // Without a main park or its area list the whole result is 0, mascots and trophies included.
    // An area list that is present but empty does not stop the sum.
    if (!mainEntry || !*mainEntry || !(*mainEntry)->unlockedAreas) return 0;
    const ParkData& main = **mainEntry;

    // 32-bit arithmetic that wraps rather than overflowing.
    uint32_t sum = 0;
    // The first area earns nothing: four open areas give 3 * 500 = 1500. The size is made signed
    // before subtracting, so an empty list gives -1, which counts as 0, and not a huge unsigned
    // number.
    const auto areas = static_cast<int64_t>(main.unlockedAreas->size()) - 1;
    sum += 500u * static_cast<uint32_t>(areas > 0 ? areas : 0);

    auto addBuilding = [&](const std::string& id) {
        auto record = main.GetBuildingData(id);
        if (!record) {
            // A placed or stored building without a record adds nothing.
            BFTLogger::LogError(fmt::format("[ProgressData] GetAllStar: no building record for {}", id));
            return;
        }
        // A Rare building at evolution level 3 adds 250 * 3 = 750; at level 0 it adds nothing.
        sum += static_cast<uint32_t>(BuildingStars(record->rarity)) * static_cast<uint32_t>(record->evolutionLevel);
    };
    if (main.placedBuildings)
        for (const auto& [id, slot] : *main.placedBuildings) addBuilding(id);
    // Stored buildings are worth as much as placed ones, so putting one away does not lower the
    // total.
    if (main.storedBuildings)
        for (const auto& [id, slot] : *main.storedBuildings) addBuilding(id);

    if (mascotProgression)
        for (const auto& [id, m] : *mascotProgression)
            if (m) sum += static_cast<uint32_t>(MascotStars(m->rarity)) * static_cast<uint32_t>(m->level);

    if (trophiesProgression) {
        for (const auto& [id, t] : *trophiesProgression) {
            if (!t) continue;
            const auto tier = static_cast<int32_t>(t->tier);
            // Tiers below 2 add nothing; tier 2 adds 200 and tier 4 adds 600.
            if (tier >= 2) sum += 200u * static_cast<uint32_t>(tier - 1);
        }
    }

    sum += static_cast<uint32_t>(main.GetAllDecorationStar());
    return static_cast<int32_t>(sum);
}

}  // namespace Bustlefield::Progress
