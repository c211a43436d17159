/*
 * Turns the configuration's mascot rows into lookup tables by id, rarity and park, and adds
 * awarded shards to the player's saved mascot records. Initialize subscribes to the bus and builds
 * the tables if a configuration is already loaded; later loads rebuild them, and a connection
 * retry drops them until the next load. An award is checked against the tables, capped, written to
 * the record and then announced, and a mascot that reaches level 1 loses its unlock conditions.
 * The queries read the same tables and give an empty or neutral answer while these are absent. The
 * tables hold pointers to the configuration's rows, so they must not outlive those rows.
 */
#include "Game/economy/gacha/mascots/MascotsManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "Game/config/Config.h"
#include "Game/config/ConfigEvents.h"
#include "Game/config/FeatureRows.h"
#include "Game/config/ParksRows.h"
#include "Game/events/progression/AchievementEvents.h"
#include "Game/events/buildings/MascotPlacementEvents.h"
#include "Game/events/economy/MascotEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/formatting/StringExtension.h"
#include "Game/services/localization/Localization.h"
#include "Game/events/economy/RewardEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/core/formatting/SaturatingCast.h"
#include "Game/parks/ParkInfo.h"
#include "Game/parks/ParksParser.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/PlayerDataLoaded.h"
#include "Game/persistence/ProgressData.h"
#include "Game/platform_bridge/IStatisticsReports.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Mascot {

using VEventManager::EventManager;

namespace {
constexpr const char* kTag = "[Mascots]";

bool Lists(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// A per-level value: index level − 1 (at least 0), the last entry past the end, 0 for none.
template <class T>
T ValueAtLevel(const std::vector<T>& values, int32_t level) {
    if (values.empty()) return T{};
    // The clamp to 0 comes before the cast, because a negative number turned into size_t would
    // become huge and pick the last entry. With values 5, 8, 12, levels 0 and 1 give 5, and levels
    // 3 and 9 both give 12.
    const auto index = static_cast<size_t>(std::max(0, level - 1));
    return values[std::min(index, values.size() - 1)];
}

std::string TwoDecimals(float value) {
    // "0.##": at most two decimals, no trailing zeros.
    std::string text = fmt::format("{:.2f}", value);
    while (!text.empty() && text.back() == '0') text.pop_back();
    // The zero stripping stops at the decimal point, so whole tens survive: 10.00 becomes "10."
    // and then "10", while 1.50 ends as "1.5".
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}
}  // namespace

// The three services are borrowed, not owned. Each may be null: the methods check before use and
// then work with less data or return empty results.
MascotsManager::MascotsManager(::Config* config, Progress::IPlayerService* playerService, ParksSystem::IParksManager* parksManager)
    : m_config(config), m_playerService(playerService), m_parksManager(parksManager) {}

MascotsManager::~MascotsManager() { Dispose(); }

// A non-empty subscription set marks the service as set up, so a second call does nothing and no
// handler is registered twice.
void MascotsManager::Initialize() {
    if (!m_subscriptions.Empty()) return;
    m_subscriptions.Listen<Configs::ConfigLoadedEvent>(this, &MascotsManager::OnConfigLoaded);
    m_subscriptions.Listen<Lifecycle::RetryConnectionEvent>(this, &MascotsManager::OnRetryConnection);
    m_subscriptions.Listen<Rewards::ApplyMascotShardsEvent>(this, &MascotsManager::OnApplyMascotShards);
    // The token must exist before it is passed to the chain below. The chained callback captures
    // this object, so Dispose gives the token up together with the subscriptions.
    m_parkDataHook = std::make_shared<int>(0);
    if (m_playerService)
        Progress::ChainPlayerCurrentParkDataLoaded(*m_playerService, m_parkDataHook,
                                                   [this](const std::string& parkId) { OnPlayerCurrentParkDataLoaded(parkId); });
    // A configuration already loaded before the catalogue was made is not announced again.
    if (::Config::ConfigLoaded) BuildCatalogue();
}

// Runs from the container's hook and again from the destructor; the empty check makes the second
// run harmless.
void MascotsManager::Dispose() {
    if (m_subscriptions.Empty()) return;
    m_subscriptions.Clear();
    m_parkDataHook.reset();
}

void MascotsManager::OnConfigLoaded(const Configs::ConfigLoadedEvent&) { BuildCatalogue(); }

// Resetting the tables makes them absent rather than empty, which the public getters report as
// null. Clearing the flag lets the next park-loaded notice go through the saved mascots again.
void MascotsManager::OnRetryConnection(const Lifecycle::RetryConnectionEvent&) {
    m_mascotsConfig.reset();
    m_mascotsPerRarity.reset();
    m_maxShardsPerMascot.reset();
    m_levelShardsProgression.reset();
    m_mascotsAura.reset();
    m_mascotsByPark.reset();
    m_unlockConditionsByPark.reset();
    m_mascotsReusingTemplatesByPark.reset();
    m_playerCurrentParkDataLoaded = false;
}

// Each emplace replaces the former content, so a rebuild starts from nothing. The parks must be
// entered before the mascots: the mascot loop writes into the per-park lists without checking that
// they exist. With no configuration the tables end up present but without mascots.
void MascotsManager::BuildCatalogue() {
    m_mascotsConfig.emplace();
    m_mascotsPerRarity.emplace();
    m_maxShardsPerMascot.emplace();
    m_levelShardsProgression.emplace();
    m_mascotsAura.emplace();
    m_mascotsByPark.emplace();
    m_unlockConditionsByPark.emplace();
    m_mascotsReusingTemplatesByPark.emplace();
    // Indexing creates the entry, so a rarity without mascots has an empty list instead of being
    // missing.
    for (int r = static_cast<int>(Gacha::Rarity::None); r <= static_cast<int>(Gacha::Rarity::Events); ++r)
        (*m_mascotsPerRarity)[static_cast<Gacha::Rarity>(r)];
    if (!m_config) return;

    const auto* parks = m_parksManager ? m_parksManager->Parks() : nullptr;
    const auto* contents = m_parksManager ? m_parksManager->ParksContent() : nullptr;
    std::vector<std::string> parkIds;
    if (parks)
        for (const auto& [parkId, park] : *parks) {
            parkIds.push_back(parkId);
            m_mascotsByPark->insert_or_assign(parkId, std::vector<const MascotsRow*>{});
            m_unlockConditionsByPark->insert_or_assign(parkId, std::vector<MascotUnlockCondition>{});
            const auto* content = contents ? contents->TryGet(parkId) : nullptr;
            std::string error;
            // A park without content gets an empty map. After a parse error the problem is logged
            // and whatever the parser returned is still stored, so one bad park does not stop the
            // build.
            auto reusing = content ? ParksSystem::ParksParser::ParseBuildingsReusingTemplates(content->mascotsReusingTemplates, &error)
                                   : std::map<std::string, std::string>{};
            if (!error.empty())
                BFTLogger::LogError(fmt::format("{} park {}: its mascots reusing templates are unreadable ({})", kTag, parkId, error));
            m_mascotsReusingTemplatesByPark->insert_or_assign(parkId, std::move(reusing));
        }

    const auto* progress = m_playerService && m_playerService->IsPlayerDataLoaded() ? &m_playerService->Progress() : nullptr;
    // Only the presence of the key counts here, whatever the number of shards or the level in the
    // record.
    auto hasRecord = [&](const std::string& id) {
        return progress && progress->mascotProgression && progress->mascotProgression->contains(id);
    };
    auto condition = [&](const std::string& mascotId, const std::string& parkId) {
        const auto* park = parks ? parks->TryGet(parkId) : nullptr;
        return MascotUnlockCondition{mascotId, parkId, park ? park->ParkNameLocalizationKey : std::string{},
                                     park ? park->parkType : ParksSystem::ParkType::Unknown};
    };

    // The loop must bind by reference, since the tables store the address of each row and a copy
    // would be gone after its turn.
    for (const auto& row : m_config->Mascots()) {
        if (row.id.empty()) continue;
        if (m_mascotsConfig->contains(row.id)) {
            // The first row of an id holds; a second one is a configuration fault.
            BFTLogger::LogError(fmt::format("{} mascot {} is listed twice; the second row is skipped", kTag, row.id));
            continue;
        }
        // The mascot still enters the catalogue, with a maximum of 0 and no level to reach, so an
        // award for it ends in the conversion branch of OnApplyMascotShards.
        if (row.shardsLevelUp.empty())
            BFTLogger::LogError(fmt::format("{} mascot {} has no level steps: it can never be collected", kTag, row.id));
        m_mascotsConfig->insert_or_assign(row.id, &row);
        m_mascotsAura->insert_or_assign(row.id, row.visitorsWait.secondsValue > 0 ? "VisitorAttractionAura" : "Area");
        (*m_mascotsPerRarity)[row.rarity].push_back(&row);
        // The sum of all steps is the cap for saved shards: steps 5, 10, 20 give 35, which equals
        // the last threshold computed below.
        m_maxShardsPerMascot->insert_or_assign(row.id, std::accumulate(row.shardsLevelUp.begin(), row.shardsLevelUp.end(), 0));

        // The parks that show the mascot, and where each of them can have it unlocked.
        for (const auto& parkId : parkIds) {
            const auto* content = contents ? contents->TryGet(parkId) : nullptr;
            if (!content || !Lists(content->mascotIds, row.id)) continue;
            m_mascotsByPark->TryGet(parkId)->push_back(&row);
            // A mascot that can be unlocked in this very park needs no condition here.
            if (Lists(content->unlockableMascotIds, row.id)) continue;
            // The condition names the park itself, not another one. It keeps the mascot out of
            // GetMascotsPerRarityAndPark for this park until UpdateUnlockConditions removes it.
            if (row.id == kPandaMascotId && !hasRecord(row.id)) {
                m_unlockConditionsByPark->TryGet(parkId)->push_back(condition(row.id, parkId));
                break;
            }
            // Only the first other park that can unlock the mascot is recorded. If park A merely
            // shows it while B and C can unlock it, A gets one condition, naming B when B comes
            // first. If no park can unlock it, no condition is stored and it counts as available.
            for (const auto& other : parkIds) {
                const auto* otherContent = other == parkId || !contents ? nullptr : contents->TryGet(other);
                if (otherContent && Lists(otherContent->unlockableMascotIds, row.id)) {
                    m_unlockConditionsByPark->TryGet(parkId)->push_back(condition(row.id, other));
                    break;
                }
            }
        }

        // The list is one longer than the steps, and its index is the level: steps 5, 10, 20 give
        // 0, 5, 15, 35, so level 2 starts at 15 shards.
        std::vector<int32_t> thresholds{0};
        for (int32_t step : row.shardsLevelUp) thresholds.push_back(thresholds.back() + step);
        m_levelShardsProgression->insert_or_assign(row.id, std::move(thresholds));
    }
}

// The table stores pointers, so the lookup yields a pointer to a pointer. Null means an unknown id
// or tables that are not built.
const MascotsRow* MascotsManager::Row(const std::string& mascotId) const {
    const auto* row = m_mascotsConfig ? m_mascotsConfig->TryGet(mascotId) : nullptr;
    return row ? *row : nullptr;
}

// Finds the first threshold above the total; the level is the index before it. With steps 5, 10,
// 20, a total of 12 lies below threshold 15 at index 2, giving level 1 with 7 of 10. A total of 15
// gives level 2 with 0 of 20.
Gacha::ShardsProgressionInLevelData MascotsManager::GetMascotProgressionInLevel(const std::string& mascotId, int32_t total) const {
    const MascotsRow* row = Row(mascotId);
    const auto* thresholds = m_levelShardsProgression ? m_levelShardsProgression->TryGet(mascotId) : nullptr;
    if (!row || !thresholds || row->shardsLevelUp.empty()) return {};
    const auto& steps = row->shardsLevelUp;
    const int32_t n = static_cast<int32_t>(steps.size());
    // A full mascot is handled first, as no threshold lies above its total. It reports the last
    // step as filled: at 35 or more, level 3 with 20 of 20.
    if (total >= thresholds->back()) return {n, steps.back(), steps.back(), true};
    for (size_t i = 0; i < thresholds->size(); ++i) {
        if (total >= (*thresholds)[i]) continue;
        if (i == 0) return {0, total, steps.front(), false};  // a negative total
        return {static_cast<int32_t>(i) - 1, total - (*thresholds)[i - 1], steps[i - 1], false};
    }
    // The total is below the last threshold at this point, so the loop has already returned by
    // then.
    return {};
}

// The level is worked out from the saved shards and the current thresholds, not read from the
// record's own level. It is 0 without a loaded save or a record.
int32_t MascotsManager::GetMascotLevelForShards(const std::string& mascotId) const {
    const auto* progress = m_playerService && m_playerService->IsPlayerDataLoaded() ? &m_playerService->Progress() : nullptr;
    const auto* record = progress && progress->mascotProgression ? progress->mascotProgression->TryGet(mascotId) : nullptr;
    if (!record || !*record) return 0;
    return GetMascotProgressionInLevel(mascotId, (*record)->totalShards).level;
}

void MascotsManager::OnApplyMascotShards(const Rewards::ApplyMascotShardsEvent& e) {
    const MascotsRow* row = Row(e.mascotId);
    auto* progress = m_playerService && m_playerService->IsPlayerDataLoaded() ? &m_playerService->Progress() : nullptr;
    if (!row || !progress) {
        // Shards of a mascot the catalogue does not know would be lost silently: say so.
        BFTLogger::LogError(fmt::format("{} {} shards for mascot {} dropped: {}", kTag, e.shardAmount, e.mascotId,
                                       row ? "no save loaded" : "not in the catalogue"));
        return;
    }
    auto& bus = EventManager::Instance();
    if (!progress->mascotProgression) progress->mascotProgression.emplace();
    auto* slot = progress->mascotProgression->TryGet(e.mascotId);
    // The first award creates the record, so the statistics event and the achievement notice go
    // out once per new record, before its shards are added. The slot is looked up again because
    // the earlier result was null or held an empty pointer.
    if (!slot || !*slot) {
        auto record = std::make_shared<MascotProgressionData>();
        record->rarity = e.rarity;
        progress->mascotProgression->insert_or_assign(e.mascotId, record);
        slot = progress->mascotProgression->TryGet(e.mascotId);
        if (auto* tj = m_reports) tj->TJCustomEvent("self_mascot", Qn::TextMap{{"mascot_id", e.mascotId}});
        bus.Raise(AchievementBoardEvent::AchievementUpdateNotificationEvent{});
    }
    auto& record = **slot;
    // The lookup needs no null check: BuildCatalogue enters the maximum for each row it enters,
    // and the row was found above. With a maximum of 35 and 30 saved, an award of 10 adds 5.
    const int32_t maximum = m_maxShardsPerMascot ? *m_maxShardsPerMascot->TryGet(e.mascotId) : 0;
    // Compared saturating: a shard count from the configuration near the top must not wrap below the maximum.
    const int32_t added = SaturatingAdd(record.totalShards, e.shardAmount) > maximum ? maximum - record.totalShards : e.shardAmount;
    // Reached when the mascot is full or the award itself is zero or negative, so the saved total
    // does not fall here. The record stays unchanged and the conversion event is raised instead.
    if (added < 1) {
        bus.Raise(
            Rewards::ApplyConversionRateEvent{.rewardInfo = e.shardsRewardInfo, .currencyReason = e.currencyReason});
        return;
    }
    const int32_t savedLevel = record.level;
    const auto progressInLevel = GetMascotProgressionInLevel(e.mascotId, record.totalShards + added);
    // The total is written before the events, so a listener that reads the save sees the new
    // number. The saved level is still the old one during the next two events.
    record.totalShards += added;
    bus.Raise(UpdateMascotShardsProgressionEvent{
        .mascotId = e.mascotId, .deltaShards = added, .totalShards = record.totalShards, .mascotRarity = row->rarity});
    bus.Raise(UpdateMascotProgressInLevelEvent{.mascotId = e.mascotId, .mascotProgressInLevelData = progressInLevel});
    // The saved level only rises, even if a changed configuration now gives a lower one for the
    // same shards. One award may cross several thresholds and is announced once: with steps 5, 10,
    // 20, going from 12 to 35 shards reports level 1 to 3.
    if (progressInLevel.level > savedLevel) {
        record.level = progressInLevel.level;
        bus.Raise(UpdateMascotLevelEvent{.mascotId = e.mascotId,
                                         .previousLevel = savedLevel,
                                         .newLevel = progressInLevel.level,
                                         .mascotRarity = row->rarity});
        if (progressInLevel.level == 1) bus.Raise(GameEvents::UnlockNewMascotEvent{.mascotId = e.mascotId});
    }
    // Must follow the level change, because the call reads the level from the saved record.
    UpdateUnlockConditions(e.mascotId);
}

// Having shards is not enough: the conditions stay until the saved level is at least 1, then go in
// all parks at once.
void MascotsManager::UpdateUnlockConditions(const std::string& mascotId) {
    const auto* progress = m_playerService && m_playerService->IsPlayerDataLoaded() ? &m_playerService->Progress() : nullptr;
    const auto* record = progress && progress->mascotProgression ? progress->mascotProgression->TryGet(mascotId) : nullptr;
    if (!record || !*record || (*record)->level < 1 || !m_unlockConditionsByPark) return;
    for (auto& [parkId, conditions] : *m_unlockConditionsByPark) {
        // Removing the first match is enough, as the build stores at most one condition per mascot
        // in a park. Only the inner list shrinks, so the walk over the parks stays valid.
        auto it = std::find_if(conditions.begin(), conditions.end(), [&](const auto& c) { return c.MascotId == mascotId; });
        if (it != conditions.end()) conditions.erase(it);
    }
}

void MascotsManager::OnPlayerCurrentParkDataLoaded(const std::string&) {
    // One pass covers the conditions of all parks, so later park changes are ignored until a retry
    // clears the flag.
    if (m_playerCurrentParkDataLoaded) return;
    m_playerCurrentParkDataLoaded = true;
    const auto* progress = m_playerService && m_playerService->IsPlayerDataLoaded() ? &m_playerService->Progress() : nullptr;
    if (!progress || !progress->mascotProgression) return;
    for (const auto& [mascotId, record] : *progress->mascotProgression) UpdateUnlockConditions(mascotId);
}

// The row's parameter picks which per-level column fills the placeholder. Level 0 shows the level
// 1 value, and a level past the end shows the last. With another parameter the localized text is
// returned as it is.
std::string MascotsManager::GetMascotDescription(const std::string& mascotId, int32_t level) const {
    const MascotsRow* row = Row(mascotId);
    if (!row) return {};
    const std::string text = Localization::GetText(row->description);
    std::string value;
    switch (row->descriptionParam) {
        case Gacha::MascotUpgradeParam::InfluenceArea: value = std::to_string(ValueAtLevel(row->influenceArea, level)); break;
        case Gacha::MascotUpgradeParam::InfluenceRate: value = TwoDecimals(ValueAtLevel(row->influenceRate, level).secondsValue); break;
        case Gacha::MascotUpgradeParam::InfluenceEfficiency:
            value = std::to_string(ValueAtLevel(row->influenceEfficiency, level));
            break;
        default: return text;
    }
    return StringExtension::FormatPlaceholders(text, {value});
}

std::optional<std::string> MascotsManager::CurrentParkId() const {
    return m_parksManager ? m_parksManager->CurrentParkId() : std::nullopt;
}

// Returns a copy of the list, but the entries still point to the configuration's rows. Mascots
// with a pending unlock condition are included.
std::vector<const MascotsRow*> MascotsManager::GetMascotsCurrentPark() const {
    const auto park = CurrentParkId();
    const auto* list = park && m_mascotsByPark ? m_mascotsByPark->TryGet(*park) : nullptr;
    return list ? *list : std::vector<const MascotsRow*>{};
}

std::vector<MascotUnlockCondition> MascotsManager::GetMascotsUnlockConditionCurrentPark() const {
    const auto park = CurrentParkId();
    const auto* list = park && m_unlockConditionsByPark ? m_unlockConditionsByPark->TryGet(*park) : nullptr;
    return list ? *list : std::vector<MascotUnlockCondition>{};
}

// Translates an id through the current park's map; an id without an entry, or a call with no
// current park, returns the id unchanged.
std::string MascotsManager::GetMascotId(const std::string& hardcodedMascotId) const {
    const auto park = CurrentParkId();
    const auto* map = park && m_mascotsReusingTemplatesByPark ? m_mascotsReusingTemplatesByPark->TryGet(*park) : nullptr;
    if (!map) return hardcodedMascotId;
    auto it = map->find(hardcodedMascotId);
    return it == map->end() ? hardcodedMascotId : it->second;
}

// Collects the mascots of one rarity that at least one given park both shows and has without a
// condition. A mascot locked in one park still enters through another where it is free.
std::vector<const MascotsRow*> MascotsManager::GetMascotsPerRarityAndPark(Gacha::Rarity rarity, const std::vector<std::string>& parks) const {
    std::vector<const MascotsRow*> pool;
    if (!m_mascotsPerRarity || !m_mascotsByPark || !m_unlockConditionsByPark) return pool;
    auto byRarity = m_mascotsPerRarity->find(rarity);
    if (byRarity == m_mascotsPerRarity->end()) return pool;
    for (const auto& parkId : parks) {
        const auto* shown = m_mascotsByPark->TryGet(parkId);
        const auto* conditions = m_unlockConditionsByPark->TryGet(parkId);
        if (!shown) continue;
        for (const MascotsRow* row : byRarity->second) {
            if (std::find(shown->begin(), shown->end(), row) == shown->end()) continue;
            if (conditions && std::any_of(conditions->begin(), conditions->end(), [&](const auto& c) { return c.MascotId == row->id; }))
                continue;
            // A mascot available in several of the parks is listed once, at its first place.
            if (std::find(pool.begin(), pool.end(), row) == pool.end()) pool.push_back(row);
        }
    }
    return pool;
}

// Lists what the park shows, including mascots still to be unlocked; an unknown park gives an
// empty list.
std::vector<std::string> MascotsManager::MascotIdsOfPark(const std::string& parkId) const {
    std::vector<std::string> ids;
    const auto* rows = m_mascotsByPark ? m_mascotsByPark->TryGet(parkId) : nullptr;
    if (rows)
        for (const auto* row : *rows)
            if (row) ids.push_back(row->id);
    return ids;
}

}  // namespace Bustlefield::Mascot
