/*
 * Counts progress toward trophies, turns the counts into tiers and keeps the park-wide boosts
 * trophies give. Game events and the park report feed UpdateTrophyProgressionValue, which writes
 * the saved record, works out the tier from the configured thresholds and announces a change of
 * tier. Unless the change is silent, it also enters a saved list of owed tier-ups and asks for a
 * popup; popups are asked for one at a time, and ClaimTierUp takes the entry off the list and pays
 * it. Initialize must run before any lookup by id, since it builds the catalogue they read. Boost
 * totals and records live in memory and start afresh at each ParkInitialised.
 */
#include "Game/progression/trophies/TrophiesManager.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <limits>

#include "Game/config/Config.h"
#include "Game/config/lookups/LookupLists.h"
#include "Game/events/progression/AchievementEvents.h"
#include "Game/events/park_features/BigShowEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/buildings/TrophyPlacementEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/events/buildings/ConstructionEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/progression/TrophyEvents.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Engine/Core/KillPoints.h"
#include "Engine/Storage/WriteQueue.h"
#include "Game/persistence/SaveReason.h"
#include "Game/persistence/service/LocalSaveHelper.h"
#include "Game/parks/ParkInfo.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/progression/report/IParkReportManager.h"
#include "Game/progression/report/ParkReportConstants.h"
#include "Game/progression/report/ParkReportFieldProcessors.h"
#include "Game/progression/trophies/TrophiesConfigConstants.h"

namespace Bustlefield::ParkTrophies {

using Gacha::InfluenceType;
using Gacha::MascotEffect;
using Progression::TrophyProgressionInTierData;
using Progression::TrophyTier;
using VEventManager::EventManager;
namespace C = TrophiesConfigConstants;
namespace R = ParkReport::ParkReportConstants;

namespace {
constexpr const char* kTag = "Trophies";

// Reads a list with the index clamped to its ends, so a sheet row with fewer entries than there
// are tiers still yields a value. With {5, 10, 15}, index 7 gives 15 and index -1 gives 5; an
// empty list gives T{}, which is zero for numbers.
template <class T>
T ItemAt(const std::vector<T>& list, int32_t index) {
    if (list.empty()) return T{};
    if (index < 0) index = 0;
    if (index >= static_cast<int32_t>(list.size())) index = static_cast<int32_t>(list.size()) - 1;
    return list[static_cast<size_t>(index)];
}
}  // namespace

TrophiesManager::TrophiesManager(Config* config, Progress::IPlayerService* playerService,
                                 ParksSystem::IParksManager* parksManager, ParkReport::IParkReportManager* parkReportManager,
                                 std::shared_ptr<const TrophyTierSettings> tierSettings)
    : m_config(config), m_playerService(playerService), m_parksManager(parksManager),
      m_parkReportManager(parkReportManager), m_trophyTierSettings(std::move(tierSettings)) {}

// Dispose does nothing when it already ran, so an explicit Dispose followed by destruction is
// fine. It has to happen by now at the latest, because the report callback captures this.
TrophiesManager::~TrophiesManager() { Dispose(); }

// ---- lifecycle ------------------------------------------------------------------------------

void TrophiesManager::Initialize() {
    // A second call would subscribe every handler twice, and each event would then count double.
    if (m_initialized) return;
    m_initialized = true;
    ManageListeners(true);
    // The records and the catalogue must stand before the migration below: it looks each old id up
    // in the catalogue and drops those it does not find, so with an empty catalogue it would drop
    // them all.
    CreateMissingRecords();
    BuildCatalogue();
    if (m_playerService && m_playerService->IsPlayerDataLoaded()) {
        const auto& old = m_playerService->Progress().trophiesProgressionValue;
        if (old && old->size() > 0) MigrateOldData();
    }
    BFTLogger::Log(std::to_string(m_trophiesConfig.size()) + " trophies configured", kTag);
}

void TrophiesManager::Dispose() {
    if (!m_initialized) return;
    m_initialized = false;
    // Listeners go first, so no handler can run against the cleared catalogue below.
    ManageListeners(false);
    m_trophiesConfig.clear();
    m_influenceTypeComponent.clear();
    m_trophiesByPark.clear();
    m_parkBoostEffectsInfo.clear();
}

void TrophiesManager::ManageListeners(bool add) {
    if (add) {
        m_subscriptions.Listen<GameEvents::ParkInitialised>(this, &TrophiesManager::OnParkInitialised);
        m_subscriptions.Listen<GameEvents::BuildingReadyEvent>(this, &TrophiesManager::OnBuildingReady);
        m_subscriptions.Listen<GameEvents::CancelPreviewTrophyEvent>(this, &TrophiesManager::OnCancelPreviewTrophy);
        m_subscriptions.Listen<GameEvents::PhotoBoothPhotoDoneEvent>(this, &TrophiesManager::OnPhotoBoothPhotoDone);
        m_subscriptions.Listen<GameEvents::LikeCollectedEvent>(this, &TrophiesManager::OnLikeCollected);
        m_subscriptions.Listen<GameEvents::BigShowBuildingUpgradedEvent>(this, &TrophiesManager::OnBigShowBuildingUpgraded);
        m_subscriptions.Listen<GameEvents::ProvideTournamentTrophy>(this, &TrophiesManager::OnProvideTournamentTrophy);
        // Hidden, not shown and refused are the three ways a requested popup can end. All three
        // must be heard, because each frees the single popup slot; a missed one would leave later
        // tier-ups queued until the next park is initialised.
        m_subscriptions.Listen<Popups::PopupStatusHidden>(this, &TrophiesManager::OnPopupHidden);
        m_subscriptions.Listen<Popups::PopupNotShown>(this, &TrophiesManager::OnPopupNotShown);
        m_subscriptions.Listen<Popups::PopupRequestRefused>(this, &TrophiesManager::OnPopupRefused);
        // The lambda captures this, so the report manager must let go of it before this object is
        // destroyed; the other branch does that by setting null.
        if (m_parkReportManager) m_parkReportManager->SetParkReportUpdated([this] { OnParkReportUpdated(); });
    } else {
        m_subscriptions.Clear();
        if (m_parkReportManager) m_parkReportManager->SetParkReportUpdated(nullptr);
    }
}

// Gives every configured trophy a record in the save and leaves existing ones as they are. It does
// nothing until both the config and the player data are loaded, and it does not save by itself.
void TrophiesManager::CreateMissingRecords() {
    if (!m_config || !m_config->HasData() || !m_playerService || !m_playerService->IsPlayerDataLoaded()) return;
    auto& map = m_playerService->Progress().trophiesProgression;
    if (!map) map.emplace();
    for (const auto& row : m_config->Trophies()) {
        auto* entry = map->TryGet(row.id);
        // Two kinds of gap are filled: an id missing from the map, and an id that is present with
        // a null record.
        if (!entry) map->insert_or_assign(row.id, std::make_shared<Mascot::TrophyProgressionData>());
        else if (!*entry) *entry = std::make_shared<Mascot::TrophyProgressionData>();
    }
}

// Rebuilds the lookups from the config. They hold pointers to the config's own rows, not copies,
// so those rows must stay in place for as long as the catalogue is used.
void TrophiesManager::BuildCatalogue() {
    m_trophiesConfig.clear();
    m_influenceTypeComponent.clear();
    m_trophiesByPark.clear();
    // Park ids in the order of the park map, each with the content row it lists trophies from.
    std::vector<std::pair<std::string, const VModules::GameConfiguration::ConfigLoader::ParksContent*>> parks;
    if (m_parksManager && m_parksManager->Parks()) {
        for (const auto& [id, info] : *m_parksManager->Parks()) {
            // A park without a content row is kept with null; it ends up with an empty trophy list
            // rather than being absent.
            const auto* content = m_parksManager->ParksContent() ? m_parksManager->ParksContent()->TryGet(id) : nullptr;
            parks.emplace_back(id, content);
        }
    } else if (m_config && m_config->HasData()) {
        // Before the parks registry processed the sheets: the same pairs from the rows.
        for (const auto& park : m_config->Parks()) {
            const VModules::GameConfiguration::ConfigLoader::ParksContent* content = nullptr;
            for (const auto& c : m_config->ParksContent())
                if (c.id == park.parkContent) content = &c;
            parks.emplace_back(park.id, content);
        }
    }
    // One entry per park, in the same order as parks, so that index i below means the same park in
    // both lists. Adding or skipping an entry in only one of them would hand trophies to the wrong
    // park.
    for (const auto& [id, content] : parks) m_trophiesByPark.emplace_back(id, std::vector<const TrophiesRow*>{});
    if (m_config && m_config->HasData()) {
        for (const auto& row : m_config->Trophies()) {
            // emplace leaves an existing entry alone, so the first row of an id wins. The continue
            // also keeps the repeated row out of the park lists.
            if (!m_trophiesConfig.emplace(row.id, &row).second) {
                BFTLogger::LogError("the trophy " + row.id + " is configured twice: the first row holds", kTag);
                continue;
            }
            // Only reported: the row stays in the catalogue. With the single threshold {10},
            // Compute clamps the next threshold to 10 and treats a trophy that reaches it as being
            // at its highest tier.
            if (row.tierLevelUp.size() < 2)
                BFTLogger::LogError("the trophy " + row.id + " needs at least two tier thresholds", kTag);
            for (size_t i = 0; i < parks.size(); ++i) {
                const auto* content = parks[i].second;
                if (!content) continue;
                for (const auto& trophyId : content->trophiesIds)
                    if (trophyId == row.id) {
                        // Leaving the loop after the first match keeps a park from listing the
                        // trophy twice when its content row names it twice.
                        m_trophiesByPark[i].second.push_back(&row);
                        break;
                    }
            }
        }
    }
    // InfluenceType::Park has no receiver here; park-wide effects go through the totals and
    // records further down.
    m_influenceTypeComponent = {{InfluenceType::FoodStand, TrophyBoostReceiver::FoodStand},
                                {InfluenceType::Visitor, TrophyBoostReceiver::Visitor},
                                {InfluenceType::Attraction, TrophyBoostReceiver::Ride}};
}

// Moves counts from the older map into the records, and the larger of the two wins: a record of 40
// with an old value of 55 becomes 55, with an old value of 30 it stays 40. That makes the move
// harmless to progress gained since.
void TrophiesManager::MigrateOldData() {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return;
    auto& old = m_playerService->Progress().trophiesProgressionValue;
    if (!old) return;
    // A copy: the value-change steps may not touch the old map, but listeners might.
    const auto entries = *old;
    for (const auto& [trophyId, value] : entries) {
        if (!GetTrophyWithId(trophyId)) {
            BFTLogger::LogError("the old value of " + trophyId + " has no trophy row: it is dropped", kTag);
            continue;
        }
        const auto* record = Record(trophyId);
        // Silent: listeners still hear of the tier, but no tier-up becomes owed and no popup is
        // asked for. The old value goes in as the replacement, not as an addition, so nothing is
        // counted twice.
        if (!record || record->progressionValue < value) UpdateTrophyProgressionValue(trophyId, 0, value, true);
    }
    // Emptied, so the size check in Initialize skips the migration from now on.
    old->clear();
}

// ---- tiers ----------------------------------------------------------------------------------

Mascot::TrophyProgressionData* TrophiesManager::Record(const std::string& trophyId) {
    // Returns a pointer into the save, or null when no data is loaded or the trophy has no record.
    // The save keeps ownership, so the pointer should not be held on to once the entry may have
    // been replaced.
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return nullptr;
    auto& map = m_playerService->Progress().trophiesProgression;
    if (!map) return nullptr;
    auto* entry = map->TryGet(trophyId);
    return entry && *entry ? entry->get() : nullptr;
}

int64_t TrophiesManager::SavedValue(const std::string& trophyId) const {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return 0;
    return m_playerService->Progress().GetTrophyProgressionValue(trophyId);
}

// Places a count among the thresholds without touching the save. With thresholds {10, 50, 200}, 60
// fails 200 and passes 50: this tier starts at 50, the next at 200, and the effect is entry 1 of
// the list. A count of 5 passes none and keeps the defaults set first, and 250 is at the highest
// tier.
TrophyProgressionInTierData TrophiesManager::Compute(const TrophiesRow& row, int64_t v) const {
    const auto& L = row.tierLevelUp;
    TrophyProgressionInTierData data;
    // What a count below the first threshold gets: Bronze with the first two thresholds. The tier
    // alone therefore does not say that a trophy is earned; unlocked does.
    data.tier = TrophyTier::Bronze;
    data.valueToThisTier = ItemAt(L, 0);
    data.valueToNextTier = ItemAt(L, 1);
    data.influenceEffectValue = ItemAt(row.influenceEffectEfficiency, 0);
    data.isMaxTier = false;
    const int32_t n = static_cast<int32_t>(L.size());
    // Searching from the top, the first threshold passed is the highest one reached. This relies
    // on the thresholds rising along the list.
    for (int32_t i = n - 1; i >= 0; --i) {
        if (v < L[static_cast<size_t>(i)]) continue;
        data.valueToThisTier = L[static_cast<size_t>(i)];
        data.isMaxTier = i == n - 1;
        // At the top there is no next threshold, so the tier's own is repeated instead of reading
        // past the end of the list.
        data.valueToNextTier = data.isMaxTier ? L[static_cast<size_t>(i)] : L[static_cast<size_t>(i + 1)];
        data.influenceEffectValue = ItemAt(row.influenceEffectEfficiency, i);
        data.tier = GetTrophyTierWithTierNum(i);
        break;
    }
    data.currentValue = v;
    // The same comparison in float as IsTrophyUnlocked, so both give the same answer for the same
    // count. A trophy without thresholds is never unlocked.
    data.unlocked = !L.empty() && static_cast<float>(v) >= static_cast<float>(L[0]);
    return data;
}

// Computed afresh from the saved count at each call, so it needs no refresh after a change. An id
// that is not configured is logged and gives default data.
TrophyProgressionInTierData TrophiesManager::GetTrophyProgressionData(const std::string& trophyId) const {
    const auto* row = GetTrophyWithId(trophyId);
    if (!row) {
        BFTLogger::LogError("GetTrophyProgressionData: " + trophyId + " is not configured", kTag);
        return {};
    }
    return Compute(*row, SavedValue(trophyId));
}

// Null for an unknown id, or for any id before the catalogue is built. The row belongs to the
// config.
const TrophiesRow* TrophiesManager::GetTrophyWithId(const std::string& trophyId) const {
    auto it = m_trophiesConfig.find(trophyId);
    return it == m_trophiesConfig.end() ? nullptr : it->second;
}

TrophyTier TrophiesManager::GetTrophyTierWithTierNum(int32_t tierNum) const {
    return m_trophyTierSettings ? m_trophyTierSettings->GetTierWithOrderNumber(tierNum) : TrophyTier::Unknown;
}

int32_t TrophiesManager::GetOrderWithTier(TrophyTier tier) const {
    // Without tier settings the order falls back to 0, which selects the first threshold and the
    // first effect value.
    return m_trophyTierSettings ? m_trophyTierSettings->GetOrderWithTier(tier) : 0;
}

int32_t TrophiesManager::GetOrderWithTrophyId(const std::string& trophyId) const {
    return GetOrderWithTier(GetTrophyProgressionData(trophyId).tier);
}

// Returns 0 when the tier has no next one, where GetTrophyTierLevelUpValue clamps instead. With
// {10, 50, 200}, a tier of order 1 gives 200 and one of order 2 gives 0.
int64_t TrophiesManager::GetTrophyNextTierLevelUpValue(const std::string& trophyId, TrophyTier tier) const {
    const auto* row = GetTrophyWithId(trophyId);
    if (!row) return 0;
    const int32_t next = GetOrderWithTier(tier) + 1;
    return next >= 0 && next < static_cast<int32_t>(row->tierLevelUp.size()) ? row->tierLevelUp[static_cast<size_t>(next)] : 0;
}

// The threshold at which the tier itself begins. An order past the end of the list gives the last
// threshold; an unknown trophy gives 0.
int64_t TrophiesManager::GetTrophyTierLevelUpValue(const std::string& trophyId, TrophyTier tier) const {
    const auto* row = GetTrophyWithId(trophyId);
    return row ? ItemAt(row->tierLevelUp, GetOrderWithTier(tier)) : 0;
}

int32_t TrophiesManager::GetTrophyTierInfluenceEffectValue(const std::string& trophyId, TrophyTier tier) const {
    const auto* row = GetTrophyWithId(trophyId);
    return row ? ItemAt(row->influenceEffectEfficiency, GetOrderWithTier(tier)) : 0;
}

// The value is held against the first threshold, so callers must pass the whole count and not just
// the part gained within a tier.
bool TrophiesManager::IsTrophyUnlocked(const std::string& trophyId, float currentValueInTier) const {
    const auto* row = GetTrophyWithId(trophyId);
    return row && !row->tierLevelUp.empty() && currentValueInTier >= static_cast<float>(row->tierLevelUp[0]);
}

// Steps back by the enum's numeric value, so the tiers from Bronze to God must stay consecutive
// and in rising order. Bronze itself and any value outside that range give Locked.
TrophyTier TrophiesManager::GetPreviousTier(TrophyTier currentTier) const {
    const auto t = static_cast<int32_t>(currentTier);
    if (t > static_cast<int32_t>(TrophyTier::Bronze) && t <= static_cast<int32_t>(TrophyTier::God))
        return static_cast<TrophyTier>(t - 1);
    return TrophyTier::Locked;
}

// Null means the park is unknown; a known park without trophies gives an empty list. The pointer
// is good until the catalogue is rebuilt or cleared.
const std::vector<const TrophiesRow*>* TrophiesManager::TrophiesOfPark(const std::string& parkId) const {
    for (const auto& [id, list] : m_trophiesByPark)
        if (id == parkId) return &list;
    return nullptr;
}

// TrophyCategory::None acts as no filter and returns all trophies of the park. With no current
// park the result is empty.
std::vector<const TrophiesRow*> TrophiesManager::GetTrophiesCurrentPark(Progression::TrophyCategory category) const {
    std::vector<const TrophiesRow*> result;
    const auto parkId = m_parksManager ? m_parksManager->CurrentParkId() : std::nullopt;
    const auto* list = parkId ? TrophiesOfPark(*parkId) : nullptr;
    if (!list) return result;
    for (const auto* row : *list)
        if (category == Progression::TrophyCategory::None || row->category == category) result.push_back(row);
    return result;
}

// ---- changing a value -----------------------------------------------------------------------

void TrophiesManager::UpdateTrophyProgressionValue(const std::string& trophyId, int64_t valueToAdd, int64_t valueToReplace,
                                                   bool silent) {
    // Each change of a count passes through this method. A replacement other than zero wins over
    // the addition: (id, 1, 0) adds one and (id, 0, 55) sets 55. Zero stands for no replacement,
    // so a count cannot be reset to zero this way.
    const auto* row = GetTrophyWithId(trophyId);
    if (!row) {
        BFTLogger::LogError(trophyId + " is not configured: its progress is not counted", kTag);
        return;
    }
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return;
    auto& map = m_playerService->Progress().trophiesProgression;
    if (!map) map.emplace();
    auto* entry = map->TryGet(trophyId);
    if (!entry || !*entry) {
        // Every configured trophy has a record after initialise; one added since starts locked.
        map->insert_or_assign(trophyId, std::make_shared<Mascot::TrophyProgressionData>());
        // Looked up again, because the earlier pointer was null or pointed at an entry that has
        // just been replaced.
        entry = map->TryGet(trophyId);
    }
    auto& record = **entry;
    record.progressionValue = valueToReplace != 0 ? valueToReplace : record.progressionValue + valueToAdd;
    const int64_t v = record.progressionValue;

    const auto data = Compute(*row, v);
    // The test against the first threshold is needed because Compute reports Bronze even below it.
    // With {10, 50}, a count of 9 leaves here although its tier reads Bronze, while 10 goes on and
    // unlocks the trophy. Without it, the first point gained would award the trophy.
    if (record.tier == data.tier || row->tierLevelUp.empty() || v < row->tierLevelUp[0]) return;
    // Stored before anything is announced: a listener that reads the record sees the new tier, and
    // a further change within the same tier stops at the check above.
    record.tier = data.tier;
    const bool unlocked = data.tier == TrophyTier::Bronze;
    BFTLogger::Log(trophyId + " reached tier " + Progression::TrophyTierName(data.tier) +
                       " with " + std::to_string(v),
                   kTag);
    auto& bus = EventManager::Instance();
    if (unlocked) bus.Raise(AchievementBoardEvent::AchievementUpdateNotificationEvent());
    bus.Raise(GameEvents::TrophyTierUpdateEvent{.trophy = row, .tierData = data, .trophyUnlocked = unlocked});
    if (!silent) {
        // Owed with the tier: any save that holds the tier holds the tier-up waiting or paid.
        auto& waiting = m_playerService->Progress().trophyTierUpsToClaim;
        if (!waiting) waiting.emplace();
        // On the list before the popup is asked for: a popup that shows at once claims at once,
        // and ClaimTierUp refuses an id that is not waiting.
        waiting->push_back(trophyId);
        RequestTierPopup(trophyId, TierPopupMetadata(*row, data));
    }
}

std::shared_ptr<Popups::PopupMetadata> TrophiesManager::TierPopupMetadata(const TrophiesRow& row,
                                                                          const TrophyProgressionInTierData& data) const {
    // The row travels as a pointer to the config, the tier data as a copy. A popup that waits in
    // the queue therefore shows the figures of the moment it was asked for.
    auto metadata = std::make_shared<Popups::PopupMetadata>();
    (*metadata)[C::POPUP_TROPHY_KEY] = &row;
    (*metadata)[C::POPUP_TIER_DATA_KEY] = data;
    return metadata;
}

// Pays one owed tier-up. It removes a single entry, so a trophy that rose twice can be claimed
// twice. When nothing is owed it returns false without calling pay, which keeps a repeated claim
// from paying again.
bool TrophiesManager::ClaimTierUp(const std::string& trophyId, const std::function<void()>& pay) {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return false;
    auto& waiting = m_playerService->Progress().trophyTierUpsToClaim;
    if (!waiting) return false;
    const auto it = std::find(waiting->begin(), waiting->end(), trophyId);
    if (it == waiting->end()) return false;
    // Taken off and paid in one step, then saved at once: no save holds the one without the other.
    waiting->erase(it);
    if (pay) pay();
    BFTLogger::Log("the tier-up of " + trophyId + " is claimed", kTag);
    namespace KillPoints = Engine::KillPoints;
    // Both kill points serve to stop the game on either side of this save. The result is kept
    // because it decides further down whether to wait for the write queue.
    const bool armed = KillPoints::IsArmed(kKillStarsUnsaved) || KillPoints::IsArmed(kKillStarsSaved);
    if (KillPoints::IsArmed(kKillStarsUnsaved)) KillPoints::StopBeforeRenameOf(Progress::LocalSaveHelper::kProgressFile);
    // The callback reaches the second kill point only when the save reports that it is on disk; a
    // failed write does not count as saved.
    m_playerService->SaveThen(Progress::SaveReason::GOT_A_REWARD, false, [](bool onDisk) {
        if (onDisk) Engine::KillPoints::Reach(kKillStarsSaved);
    });
    // Waits only while a kill point is armed; an ordinary claim does not call this.
    if (armed) Engine::Storage::WriteQueue::Await();
    return true;
}

// Asks for popups for those owed tier-ups that have none yet. Entries are matched by number, not
// just by id: with {a, a, b} waiting and one popup for a already asked, the first a uses up that
// popup, and the second a and b are asked for.
void TrophiesManager::AskForWaitingTierUps() {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return;
    auto& waiting = m_playerService->Progress().trophyTierUpsToClaim;
    if (!waiting || waiting->empty()) return;
    // How many popups each trophy already has asked for or waiting their turn.
    std::map<std::string, int> asked;
    for (const auto& [id, metadata] : m_waitingTierPopups) ++asked[id];
    if (m_tierPopupAsked) ++asked[m_askedTierPopup];
    // Chosen first, asked after: a popup that shows at once claims, and so changes the list.
    std::vector<std::pair<std::string, const TrophiesRow*>> toAsk;
    for (auto it = waiting->begin(); it != waiting->end();) {
        // A copy, because the erase below would leave a reference to the element dangling while
        // the id is still in use.
        const std::string id = *it;
        if (asked[id] > 0) {
            --asked[id];
            ++it;
            continue;
        }
        const auto* row = GetTrophyWithId(id);
        if (!row) {
            // Nothing can show or pay it: dropped, with its trophy named.
            BFTLogger::LogError("a tier-up of " + id + " waits, but the trophy is not configured; it is dropped", kTag);
            it = waiting->erase(it);
            continue;
        }
        toAsk.emplace_back(id, row);
        ++it;
    }
    for (const auto& [id, row] : toAsk) {
        BFTLogger::Log("the tier-up of " + id + " waits from before; its popup is asked again", kTag);
        // The saved list holds only ids, so the popup's tier data is worked out anew from the
        // present count.
        RequestTierPopup(id, TierPopupMetadata(*row, Compute(*row, SavedValue(id))));
    }
}

// Lets one tier popup through at a time and queues the rest in order of arrival. OnTierPopupGone
// sends the next one.
void TrophiesManager::RequestTierPopup(const std::string& trophyId, std::shared_ptr<Popups::PopupMetadata> metadata) {
    if (m_tierPopupAsked) {
        m_waitingTierPopups.emplace_back(trophyId, std::move(metadata));
        return;
    }
    // Set before the event is raised: a listener may refuse the popup or hide it within the call,
    // and that answer has to find the slot taken in order to free it. Set afterwards, the flag
    // would stay on with no popup left to clear it.
    m_tierPopupAsked = true;
    m_askedTierPopup = trophyId;
    EventManager::Instance().Raise(Popups::OpenPopupRequest{.popup = Popups::Popup::TrophiesUpdatePopup,
                                                            .force = false,
                                                            .reason = Popups::PopupReason::Screen,
                                                            .metadata = std::move(metadata),
                                                            .forcedSiblingIndex = -1});
}

void TrophiesManager::OnPopupHidden(const Popups::PopupStatusHidden& e) {
    if (e.type == Popups::Popup::TrophiesUpdatePopup) OnTierPopupGone();
}
void TrophiesManager::OnPopupNotShown(const Popups::PopupNotShown& e) {
    if (e.type == Popups::Popup::TrophiesUpdatePopup) OnTierPopupGone();
}
void TrophiesManager::OnPopupRefused(const Popups::PopupRequestRefused& e) {
    if (e.type == Popups::Popup::TrophiesUpdatePopup) OnTierPopupGone();
}

void TrophiesManager::OnTierPopupGone() {
    // The slot is freed before the next request, which would otherwise put its popup back in the
    // queue. The saved list is left alone, so a tier-up whose popup was refused is still owed and
    // is asked for again at the next ParkInitialised.
    m_tierPopupAsked = false;
    m_askedTierPopup.clear();
    if (m_waitingTierPopups.empty()) return;
    // Taken out of the queue before it is requested, because the request may be refused at once
    // and lead back into this method, which must then find the following entry.
    auto next = std::move(m_waitingTierPopups.front());
    m_waitingTierPopups.pop_front();
    RequestTierPopup(next.first, std::move(next.second));
}

// ---- sources of progress --------------------------------------------------------------------

void TrophiesManager::OnParkInitialised(const GameEvents::ParkInitialised& e) {
    m_mainParkActive = e.parkId == kMainParkId;
    // The popup layer of the park left is gone with whatever it held: the next tier-up asks again.
    if (m_tierPopupAsked) OnTierPopupGone();
    // Totals and records describe the same boosts and belong to one visit to a park, so they are
    // reset together. Clearing only one would leave boosts that are counted but not replayed, or
    // the reverse.
    m_parkTotals.fill(0.0f);
    m_parkBoostEffectsInfo.clear();
    // Comes after the popup slot has been dealt with, so the count of popups already asked for is
    // right and none is requested twice. This is also where tier-ups still owed from an earlier
    // run of the game get their popup.
    AskForWaitingTierUps();
}

void TrophiesManager::OnPhotoBoothPhotoDone(const GameEvents::PhotoBoothPhotoDoneEvent&) {
    // Photos count only while the main park is being played, and so do collected likes.
    if (m_mainParkActive) UpdateTrophyProgressionValue(C::ONRIDE_PHOTOS, 1, 0, false);
}

void TrophiesManager::OnLikeCollected(const GameEvents::LikeCollectedEvent& e) {
    if (!m_mainParkActive) return;
    switch (e.likeType) {
        case Visitors::LikeType::Funny: UpdateTrophyProgressionValue(C::VISITORS_SUPER_FUN, 1, 0, false); break;
        case Visitors::LikeType::Thrill: UpdateTrophyProgressionValue(C::VISITORS_SUPER_THRILL, 1, 0, false); break;
        case Visitors::LikeType::Cute: UpdateTrophyProgressionValue(C::VISITORS_SUPER_CUTE, 1, 0, false); break;
        default: break;
    }
}

void TrophiesManager::OnBigShowBuildingUpgraded(const GameEvents::BigShowBuildingUpgradedEvent& e) {
    // An upgrade that does not leave the building renovated counts for nothing, and neither does a
    // building other than the two big shows.
    if (!e.isRenovated) return;
    if (e.buildingId == C::BIG_SHOW_PYRAMID) UpdateTrophyProgressionValue(C::PYRAMID_RESTORED, 1, 0, false);
    else if (e.buildingId == C::BIG_SHOW_CASTLE) UpdateTrophyProgressionValue(C::CASTLE_RESTORED, 1, 0, false);
}

void TrophiesManager::OnProvideTournamentTrophy(const GameEvents::ProvideTournamentTrophy& e) {
    // Not tied to the main park, unlike photos and likes. An id that is not configured is logged
    // by the called method and nothing is counted.
    UpdateTrophyProgressionValue(e.trophyId, 1, 0, false);
}

Progress::ParkData* TrophiesManager::CurrentParkData() const {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return nullptr;
    // The registry's current park; before it has one, the park the save names.
    auto parkId = m_parksManager ? m_parksManager->CurrentParkId() : std::nullopt;
    if (!parkId) parkId = m_playerService->Progress().currentParkId;
    const auto& parks = m_playerService->Progress().parksData;
    // Null covers three cases: no park id, no park map in the save, and a park without an entry
    // there. Callers must treat it as a park with nothing in it.
    if (!parkId || !parks) return nullptr;
    const auto* park = parks->TryGet(*parkId);
    return park && *park ? park->get() : nullptr;
}

// Adds up the stashed pieces of the current park whose building row has this category and type.
// Stashes of 2 and 3 for two matching rows give 5; entries of zero or less are ignored, and
// without a park, stash or config the result is 0.
int64_t TrophiesManager::StashCount(int32_t category, int32_t type) const {
    const auto* park = CurrentParkData();
    if (!park || !park->stashedDecorations || !m_config || !m_config->HasData()) return 0;
    int64_t count = 0;
    for (const auto& row : m_config->Buildings()) {
        if (static_cast<int32_t>(row.category) != category || static_cast<int32_t>(row.type) != type) continue;
        const auto* stashed = park->stashedDecorations->TryGet(row.id);
        if (stashed && *stashed > 0) count += *stashed;
    }
    return count;
}

void TrophiesManager::UpdateFromReport(const char* trophyId, const char* fieldId) {
    // Each source is optional: with no report manager, no processors or no processor for the
    // field, the trophy simply keeps its count.
    const auto* processors = m_parkReportManager ? m_parkReportManager->FieldProcessorDictionary() : nullptr;
    if (!processors) return;
    auto it = processors->find(fieldId);
    if (it == processors->end() || !it->second) return;
    ParkReport::ParkReportFieldProcessor* p = it->second.get();
    using namespace ParkReport;
    const auto decoration = static_cast<int32_t>(ParkBuildings::BuildingCategory::Decoration);
    // The processor's own class decides which figure is read. An optional is used so that a
    // processor of an unexpected kind, which leaves it empty and is logged, can be told from a
    // figure of zero.
    std::optional<int64_t> value;
    if (auto* built = dynamic_cast<ParkReportFieldAttractionsBuilt*>(p)) value = built->TotalAttractionsBuilt;
    else if (auto* shops = dynamic_cast<ParkReportFieldShopsBuilt*>(p))
        value = shops->ShopsBuilt + StashCount(decoration, static_cast<int32_t>(ParkBuildings::BuildingType::Food));
    else if (auto* trees = dynamic_cast<ParkReportFieldDecorationsTrees*>(p))
        value = trees->Trees + StashCount(decoration, static_cast<int32_t>(ParkBuildings::BuildingType::Tree));
    else if (auto* evolutions = dynamic_cast<ParkReportFieldAttractionsEvolutions*>(p))
        value = evolutions->TotalAttractionsEvolutions;
    else if (auto* days = dynamic_cast<ParkReportFieldParkDaysOpened*>(p)) value = days->DaysOpened;
    else if (auto* income = dynamic_cast<ParkReportFieldParkIncome*>(p)) {
        // Truncated toward zero; a figure past the 64-bit range counts as its largest value.
        const double perMinute = std::trunc(static_cast<double>(income->TotalParkIncomePerMinute));
        // Converting a double that does not fit is undefined in C++, so the limit lies just under
        // 2^63, which is about 9.223e18. Infinity takes the largest value as well.
        value = std::isfinite(perMinute) && perMinute < 9.2e18 ? static_cast<int64_t>(perMinute)
                                                               : std::numeric_limits<int64_t>::max();
    } else if (auto* visitors = dynamic_cast<ParkReportFieldParkVisitors*>(p)) value = visitors->TotalVisitors;
    if (!value) {
        BFTLogger::LogError(std::string("the report field ") + fieldId + " is not of the kind " + trophyId +
                                " reads",
                            kTag);
        return;
    }
    // Report figures can fall, but the count only rises through this path: with 12 saved, a report
    // of 9 changes nothing and 15 is stored. The check also stops a figure of zero, which the next
    // call would read as no replacement.
    if (*value <= SavedValue(trophyId)) return;
    UpdateTrophyProgressionValue(trophyId, 0, *value, false);
    const auto data = GetTrophyProgressionData(trophyId);
    // The target shown is the threshold still ahead. With {10, 50}, a locked trophy at 4 logs
    // 4/10, because the data below the first threshold holds that threshold as this tier's; at 12
    // it logs 12/50.
    m_reportChanges += (m_reportChanges.empty() ? "" : ", ") + std::string(trophyId) + " " + std::to_string(*value) + "/" +
                       std::to_string(data.unlocked ? data.valueToNextTier : data.valueToThisTier);
}

void TrophiesManager::OnParkReportUpdated() {
    // UpdateFromReport appends to this text, so it has to start empty for each pass.
    m_reportChanges.clear();
    UpdateFromReport(C::RIDES_BUILT, R::ATTRACTIONS_FIELD_BUILT);
    UpdateFromReport(C::SHOPS_BUILT, R::SHOPS_FIELD_BUILT);
    UpdateFromReport(C::DECORATIONS_BUILT, R::DECORATIONS_FIELD_TREES);
    UpdateFromReport(C::EVOLUTIONS_DONE, R::ATTRACTIONS_FIELD_EVOLUTIONS);
    UpdateFromReport(C::DAYS_OPEN, R::PARK_FIELD_DAYS_OPENED);
    UpdateFromReport(C::PARK_INCOME, R::PARK_FIELD_INCOME);
    UpdateFromReport(C::VISITORS, R::PARK_FIELD_VISITORS);
    // One line per pass that moved something: the value against its next target.
    if (!m_reportChanges.empty()) BFTLogger::Log("report progress: " + m_reportChanges, kTag);
}

// ---- park-wide boosts -----------------------------------------------------------------------

std::optional<int> TrophiesManager::ParkEffectIndex(MascotEffect effect) {
    // Maps the block of park effects, which starts at BoostIncomeSuperThrill, to the indexes 0 up
    // to kParkEffectCount - 1 of the totals. The enum values in that block must stay consecutive
    // and the count must match them. Effects outside it give no index.
    const auto e = static_cast<int32_t>(effect);
    const auto first = static_cast<int32_t>(MascotEffect::BoostIncomeSuperThrill);
    if (e < first || e >= first + kParkEffectCount) return std::nullopt;
    return e - first;
}

// The bare sum of the shares, 0.25 for 25 percent, without the 1 that ChangeTotal adds to its
// result.
float TrophiesManager::ParkTotal(MascotEffect effect) const {
    const auto index = ParkEffectIndex(effect);
    return index ? m_parkTotals[static_cast<size_t>(*index)] : 0.0f;
}

// Shifts the sum and returns it as a factor: from 0 a change of 0.25 gives 1.25. An effect outside
// the park block changes nothing and returns 0.
float TrophiesManager::ChangeTotal(MascotEffect effect, float delta) {
    const auto index = ParkEffectIndex(effect);
    if (!index) return 0.0f;
    auto& total = m_parkTotals[static_cast<size_t>(*index)];
    total += delta;
    return total + 1.0f;
}

void TrophiesManager::RecordAndAnnounce(const std::string& trophyId, MascotEffect effect, float reported,
                                        InfluenceType influenceType) {
    auto it = std::find_if(m_parkBoostEffectsInfo.begin(), m_parkBoostEffectsInfo.end(),
                           [&](const BoostEffectInfo& info) { return info.boostApplierId == trophyId; });
    if (it != m_parkBoostEffectsInfo.end() && it->effectType == effect) {
        if (reported == 0.0f) m_parkBoostEffectsInfo.erase(it);
        else it->value = reported;
    } else {
        m_parkBoostEffectsInfo.push_back({trophyId, effect, reported, influenceType});
    }
    // Announced after the records are updated, so a listener that asks for a boost gets the new
    // state. The empty receiver id means that no single building is addressed; OnBuildingReady
    // fills it in for one.
    EventManager::Instance().Raise(GameEvents::BoostEffectUpdatedEvent{.effectApplierId = trophyId,
                                                                       .effect = effect,
                                                                       .value = reported,
                                                                       .effectReceiverId = "",
                                                                       .influenceType = influenceType});
}

// Adds or takes off the trophy's percentage at its present tier; 20 percent on an empty total
// reports 1.2. Both directions read the tier anew, so they cancel out only while it is unchanged.
// For a rise in tier, UpdateBoost swaps the shares.
void TrophiesManager::ModifyBoost(const std::string& trophyId, MascotEffect boost, InfluenceType influenceType, bool add) {
    const auto data = GetTrophyProgressionData(trophyId);
    const float percent = static_cast<float>(data.influenceEffectValue);
    const float reported = ChangeTotal(boost, (add ? percent : -percent) / 100.0f);
    RecordAndAnnounce(trophyId, boost, reported, influenceType);
}

// Swaps the share of the tier below for that of the present one. It reads the tier from the saved
// count, so it must be called after the count has been raised. With effects {10, 20, 30} and a
// rise to order 1, a total of 0.10 loses 0.10, gains 0.20 and is reported as 1.20.
void TrophiesManager::UpdateBoost(const std::string& trophyId, MascotEffect boost, InfluenceType influenceType) {
    const auto* row = GetTrophyWithId(trophyId);
    if (!row) {
        BFTLogger::LogError("UpdateBoost: " + trophyId + " is not configured", kTag);
        return;
    }
    const auto data = Compute(*row, SavedValue(trophyId));
    // The tier one order below is the one whose boost was in effect (a rise of one tier).
    const int32_t previous = std::max(0, GetOrderWithTier(data.tier) - 1);
    ChangeTotal(boost, -static_cast<float>(ItemAt(row->influenceEffectEfficiency, previous)) / 100.0f);
    // Only this second result is announced; listeners never see the total between the two steps.
    const float reported = ChangeTotal(boost, static_cast<float>(data.influenceEffectValue) / 100.0f);
    RecordAndAnnounce(trophyId, boost, reported, influenceType);
}

// A building that becomes ready missed the earlier announcements, so the recorded boosts are
// raised again with its id as the receiver. Nothing is added to the totals.
void TrophiesManager::OnBuildingReady(const GameEvents::BuildingReadyEvent& e) {
    // A copy: a listener may change the records while they are announced.
    const auto records = m_parkBoostEffectsInfo;
    for (const auto& info : records)
        EventManager::Instance().Raise(GameEvents::BoostEffectUpdatedEvent{.effectApplierId = info.boostApplierId,
                                                                           .effect = info.effectType,
                                                                           .value = info.value,
                                                                           .effectReceiverId = e.buildingId,
                                                                           .influenceType = info.influenceType});
}

void TrophiesManager::OnCancelPreviewTrophy(const GameEvents::CancelPreviewTrophyEvent& e) {
    const auto* row = GetTrophyWithId(e.trophyId);
    // Only park-wide trophies have a share in the totals to take back; for the others a cancelled
    // preview needs nothing here.
    if (row && row->influenceType == InfluenceType::Park) ModifyBoost(e.trophyId, row->effect, InfluenceType::Park, false);
}

float TrophiesManager::FactorOf(MascotEffect effect) const {
    float sum = 0.0f;
    for (const auto& info : m_parkBoostEffectsInfo)
        if (info.effectType == effect) sum += info.value;
    // Without a record for the effect the factor is 1, the neutral value, so callers need no test
    // of their own.
    return sum == 0.0f ? 1.0f : sum;
}

float TrophiesManager::GetDecorationsEmotionBoost() const { return FactorOf(MascotEffect::BoostDecoEffect); }

float TrophiesManager::GetLikeBoost(Visitors::LikeType likeType) const {
    switch (likeType) {
        case Visitors::LikeType::Funny: return FactorOf(MascotEffect::BoostIncomeSuperFun);
        case Visitors::LikeType::Thrill: return FactorOf(MascotEffect::BoostIncomeSuperThrill);
        case Visitors::LikeType::Cute: return FactorOf(MascotEffect::BoostIncomeSuperCute);
        // Like types without a boost of their own get the neutral factor.
        default: return 1.0f;
    }
}

float TrophiesManager::GetBigShowBoost(const std::string& bigShowId) const {
    if (bigShowId == C::BIG_SHOW_PYRAMID) return FactorOf(MascotEffect::BoostIncomePyramid);
    if (bigShowId == C::BIG_SHOW_CASTLE) return FactorOf(MascotEffect::BoostIncomeCastle);
    // Any other show id is not an error; it just has no trophy that boosts it.
    return 1.0f;
}

}  // namespace Bustlefield::ParkTrophies
