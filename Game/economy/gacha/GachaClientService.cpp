/*
 * Draws the rewards of gacha boxes and reports box contents, locks and free openings through
 * callbacks. BuildTables indexes the config's boxes and pools; a retried connection drops these
 * tables, and requests fail with ServiceUnavailable until a config load rebuilds them. OpenGacha
 * serves each pull from the box's first-pull sequence while that lasts, then from a weighted pool,
 * where a shard reward with no useful target gives way to the next entry. The sequence entries
 * used and the boxes opened are kept in the player's progress. GetGachaInformation also trims the
 * lock lists that later openings work through.
 */
#include "Game/economy/gacha/GachaClientService.h"

#include <algorithm>

#include "Game/config/Buildings.h"
#include "Game/config/Config.h"
#include "Game/config/ConfigEvents.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/events/online/RetryConnectionEvent.h"
#include "Game/core/faces/IGachaTargets.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/RewardInfo.h"
#include "Game/economy/RewardsManager.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Gacha {

using VEventManager::EventManager;
using Rewards::RewardInfo;
using Rewards::RewardType;

namespace {
constexpr const char* kTag = "Gacha";

// For the optional lists of the progress record: an absent list holds nothing.
template <class L>
bool ListHas(const L& list, const std::string& id) {
    return list && std::find(list->begin(), list->end(), id) != list->end();
}
bool Has(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}
// The reward's own rate, none when it names no currency.
std::shared_ptr<const Rewards::RewardConversionRate> OwnRate(const RewardInfo& reward) {
    if (!reward.rewardConversionRate || reward.rewardConversionRate->CurrencyConversionRate.empty()) return nullptr;
    return reward.rewardConversionRate;
}
}  // namespace

GachaClientService::GachaClientService(Config* config, Rewards::IRewardsProvider* rewards, Mascot::IMascotShardsCatalogue* mascots,
                                       ParkBuildings::IBuildingShardsCatalogue* buildings, Clock::IServerTimerManager* timer,
                                       Progress::IPlayerService* player)
    : m_config(config), m_rewards(rewards), m_mascots(mascots), m_buildings(buildings), m_timer(timer), m_player(player) {
    // Gives 0 to maxExclusive - 1. The distribution includes both its bounds, hence the - 1, and a
    // limit of 1 or less returns 0 without a draw, as the bounds would otherwise cross at 0.
    RandomRange = [this](int32_t maxExclusive) {
        return maxExclusive <= 1 ? 0 : std::uniform_int_distribution<int32_t>(0, maxExclusive - 1)(m_random);
    };
}

void GachaClientService::Initialize() {
    if (!m_subscriptions.Empty()) return;
    m_subscriptions.Listen<Configs::ConfigLoadedEvent>(this, &GachaClientService::OnConfigLoaded);
    m_subscriptions.Listen<Lifecycle::RetryConnectionEvent>(this, &GachaClientService::OnRetryConnection);
    // A holder that already has its document will not announce it again.
    if (m_config && m_config->HasData()) BuildTables();
}

void GachaClientService::Dispose() {
    m_subscriptions.Clear();
}

void GachaClientService::OnConfigLoaded(const Configs::ConfigLoadedEvent&) { BuildTables(); }

// The box and pool tables point at rows inside the config, so they are dropped as a whole here and
// filled again by the next ConfigLoadedEvent.
void GachaClientService::OnRetryConnection(const Lifecycle::RetryConnectionEvent&) {
    m_boxes.reset();
    m_pools.reset();
    m_freeInformation.reset();
    m_locks.reset();
    m_contents.reset();
}

// Starts from fresh tables each time, so a repeated config load replaces the old entries instead
// of mixing with them.
void GachaClientService::BuildTables() {
    if (!m_config || !m_config->HasData()) return;
    m_boxes = std::make_unique<ById<const GachaBoxesRow*>>();
    m_pools = std::make_unique<ById<const GachaPoolsRow*>>();
    m_freeInformation = std::make_unique<ById<std::shared_ptr<GachaFreeInformation>>>();
    m_locks = std::make_unique<ById<std::vector<std::string>>>();
    m_contents = std::make_unique<ById<std::shared_ptr<GachaBoxContentInfo>>>();
    for (const auto& box : m_config->GachaBoxes()) {
        if (m_boxes->contains(box.id)) {
            BFTLogger::LogError("[GachaClientService] the gacha boxes name " + box.id + " twice; the first row is kept", kTag);
            continue;
        }
        m_boxes->insert_or_assign(box.id, &box);
        // Starts with the row's full lock list; GetGachaInformation later narrows it to the boxes
        // this player has yet to open.
        m_locks->insert_or_assign(box.id, box.lockedByOtherBoxes);
        // Only boxes that can be free get a record: a free timer above zero or a cost of 0. A box
        // costing 50 with no timer has none and is left out of the free information.
        if (box.freeTimer.secondsValue > 0 || box.cost == 0) {
            auto info = std::make_shared<GachaFreeInformation>();
            info->gachaBoxId = box.id;
            m_freeInformation->insert_or_assign(box.id, info);
        }
    }
    // The first row of a repeated pool id is kept here too, without a log line.
    for (const auto& pool : m_config->GachaPools())
        if (!m_pools->contains(pool.id)) m_pools->insert_or_assign(pool.id, &pool);
    // Runs last because the contents are worked out through m_pools, which must be complete by
    // then.
    for (const auto& [id, box] : *m_boxes) SetupGachaBoxContentInfo(*box);
}

// Sorts what a box can give into guaranteed and possible rewards. Pull i draws from gachaPools[i],
// so a pool with a single entry is certain to be drawn from that entry, while the entries of a
// larger pool are only possible. The first-pull sequence plays no part in this list.
void GachaClientService::SetupGachaBoxContentInfo(const GachaBoxesRow& box) {
    auto content = std::make_shared<GachaBoxContentInfo>();
    GachaBoxContentInfo::Rewards guaranteedHighlighted, guaranteedOther, possibleHighlighted, possibleOther;
    auto highlighted = [&](const std::string& id) { return Has(box.rewardsHighlighted, id); };
    int32_t guaranteed = 0;
    for (int32_t i = 0; i < box.gachaPulls; ++i) {
        if (i >= static_cast<int32_t>(box.gachaPools.size())) {
            BFTLogger::LogError("[GachaClientService] box " + box.id + " names fewer pools than its pulls", kTag);
            break;
        }
        const auto* const* pool = m_pools->TryGet(box.gachaPools[static_cast<size_t>(i)]);
        if (!pool) {
            BFTLogger::LogError("[GachaClientService] box " + box.id + " names the unknown pool " + box.gachaPools[static_cast<size_t>(i)], kTag);
            continue;
        }
        const auto& entries = (*pool)->rewards;
        if (entries.size() == 1) {
            if (auto reward = m_rewards ? m_rewards->GetReward(entries[0]) : nullptr) {
                (highlighted(entries[0]) ? guaranteedHighlighted : guaranteedOther).push_back(reward);
                ++guaranteed;
            }
        } else {
            for (const auto& id : entries)
                if (auto reward = m_rewards ? m_rewards->GetReward(id) : nullptr)
                    (highlighted(id) ? possibleHighlighted : possibleOther).push_back(reward);
        }
    }
    // Highlighted rewards go ahead of the others in both lists; within each group the order of
    // pulls and pool entries stays.
    content->rewardsGuaranteed->insert(content->rewardsGuaranteed->end(), guaranteedHighlighted.begin(), guaranteedHighlighted.end());
    content->rewardsGuaranteed->insert(content->rewardsGuaranteed->end(), guaranteedOther.begin(), guaranteedOther.end());
    content->rewardsNotGuaranteed->insert(content->rewardsNotGuaranteed->end(), possibleHighlighted.begin(), possibleHighlighted.end());
    content->rewardsNotGuaranteed->insert(content->rewardsNotGuaranteed->end(), possibleOther.begin(), possibleOther.end());
    // With 5 pulls of which 2 have single-entry pools, 3 rewards are left to be picked from the
    // possible ones.
    content->countRewardsNotGuaranteedToPick = box.gachaPulls - guaranteed;
    *content->listHighlightedRewardIds = box.rewardsHighlighted;
    m_contents->insert_or_assign(box.id, content);
}

// ---- queries ------------------------------------------------------------------------------------
std::vector<std::string> GachaClientService::GetLockedByOtherBoxes(const GachaBoxesRow& box) const {
    std::vector<std::string> locked;
    // A box is locked until all the boxes it names have been opened at least once, so an empty
    // result means unlocked.
    const auto& opened = m_player->Progress().openedGachaBoxes;
    for (const auto& id : box.lockedByOtherBoxes)
        if (!ListHas(opened, id)) locked.push_back(id);
    return locked;
}

// Returns 0 when the box is free now, which includes a box with no stored date. A date 60 seconds
// ahead returns 60 and stays stored.
double GachaClientService::CheckSecondsFreeGachaAvailable(const std::string& boxId) {
    auto& dates = m_player->Progress().gachaNextFreeDate;
    const auto* stored = dates ? dates->TryGet(boxId) : nullptr;
    if (!stored) return 0;
    const double seconds = (*stored - m_timer->GetCurrentDateTimeUtc()).TotalSeconds();
    if (seconds > 0) return seconds;
    // Erasing the passed date makes the callback below fire once per date, as the next check finds
    // nothing stored. The stored pointer must not be used after this.
    dates->erase(boxId);
    if (GachaBecomeFreeOnBackground) GachaBecomeFreeOnBackground(boxId);
    return 0;
}

void GachaClientService::GetGachaInformation() {
    if (!HasTables() || !m_player || !m_timer) {
        if (FailObtainingGachaInformation) FailObtainingGachaInformation(GachaResultError::ServiceUnavailable);
        return;
    }
    GachaBoxesInformation info;
    for (const auto& [id, box] : *m_boxes) {
        auto locked = GetLockedByOtherBoxes(*box);
        if (!locked.empty()) info.listLockedGachaBoxes.push_back(id);
        // Stores the trimmed list, from which CheckUnlocksOnBoxOpened strikes each box as it is
        // opened.
        m_locks->insert_or_assign(id, std::move(locked));
    }
    auto& progress = m_player->Progress();
    for (const auto& [id, record] : *m_freeInformation) {
        // Must come before the date is looked up below, since this call erases a date that has
        // passed. A box that is free then shows MinValue as its next free date.
        const double seconds = CheckSecondsFreeGachaAvailable(id);
        const auto* stored = progress.gachaNextFreeDate ? progress.gachaNextFreeDate->TryGet(id) : nullptr;
        record->nextFreeDate = stored ? *stored : Engine::DateTime::MinValue();
        record->freeAvailable = seconds == 0;
        record->secondsForFree = seconds;
        // The ads mark counts only while the box is free; during the wait it reads false even if
        // the progress record lists the box.
        record->freeThroughAds = record->freeAvailable && ListHas(progress.gachaFreeThroughAds, id);
        info.listGachaFreeInformation.push_back(record);
    }
    if (GachaInformationGot) GachaInformationGot(info);
}

void GachaClientService::GetGachaContentInfo(const std::string& gachaBoxId) {
    if (!HasTables()) {
        if (FailObtainingGachaContentInfo) FailObtainingGachaContentInfo(gachaBoxId, GachaResultError::ServiceUnavailable);
        return;
    }
    // Contents are prepared by BuildTables, so a miss here means the config has no box with this
    // id.
    const auto* content = m_contents->TryGet(gachaBoxId);
    if (!content) {
        if (FailObtainingGachaContentInfo) FailObtainingGachaContentInfo(gachaBoxId, GachaResultError::InvalidBoxId);
        return;
    }
    if (GachaContentInfoGot) GachaContentInfoGot(gachaBoxId, *content);
}

// ---- opening ------------------------------------------------------------------------------------
void GachaClientService::OpenGacha(const std::string& gachaBoxId, GachaOpenReason reason) {
    if (!HasTables() || !m_player || !m_rewards) {
        if (FailOpeningGacha) FailOpeningGacha(gachaBoxId, GachaResultError::ServiceUnavailable);
        return;
    }
    const auto* const* found = m_boxes->TryGet(gachaBoxId);
    if (!found) {
        if (FailOpeningGacha) FailOpeningGacha(gachaBoxId, GachaResultError::InvalidBoxId);
        return;
    }
    const GachaBoxesRow& box = **found;
    // These two lists keep one opening from choosing the same mascot or building twice as a useful
    // shard target. They are emptied before and after, so nothing carries over to the next box.
    m_pickedMascots.clear();
    m_pickedBuildings.clear();
    auto result = std::make_shared<GachaResult>();
    result->reason = reason;
    result->gachaBoxId = gachaBoxId;
    BFTLogger::Log("打开宝箱:" + gachaBoxId + "   宝箱打开原因：" + ToString(reason));

    auto& progress = m_player->Progress();
    // The map and the box's entry in it must both exist before the loop, which dereferences them
    // without a check.
    if (!progress.gachaMandatoryPulls) progress.gachaMandatoryPulls.emplace();
    if (!progress.gachaMandatoryPulls->contains(gachaBoxId)) progress.gachaMandatoryPulls->insert_or_assign(gachaBoxId, std::vector<std::string>{});
    // A stored entry read as null starts empty.
    if (auto* own = progress.gachaMandatoryPulls->TryGet(gachaBoxId); !*own) own->emplace();

    for (int32_t i = 0; i < box.gachaPulls; ++i) {
        std::optional<GachaRewardInfo> drawn;
        auto& sequence = **progress.gachaMandatoryPulls->TryGet(gachaBoxId);
        // The stored list's length is the position in the sequence, and it lasts across openings.
        // With a sequence of 3 and 2 pulls per box, the first opening uses entries 0 and 1; the
        // second uses entry 2 for pull 0 and then gachaPools[1] for pull 1.
        if (sequence.size() < box.firstPullSequence.size()) {
            const std::string entry = box.firstPullSequence[sequence.size()];
            if (auto reward = m_rewards->GetReward(entry)) {
                GachaRewardInfo item;
                item.rewardInfo = reward;
                if (reward->rewardType == RewardType::MascotShards || reward->rewardType == RewardType::BuildingShards ||
                    reward->rewardType == RewardType::Building) {
                    // No useful target means the reward is paid through its own rate. Unlike a
                    // pool draw, a sequence entry never gives way to another one. A whole building
                    // always takes this path, because FindTarget refuses it.
                    if (!FindTarget(*reward, item)) item.rewardConversionRate = OwnRate(*reward);
                } else {
                    item.rewardConversionRate = OwnRate(*reward);
                }
                item.poolId = GachaRewardInfo::kFirstPullSequencePool;
                drawn = std::move(item);
            } else {
                BFTLogger::LogError("[GachaClientService] first pull " + entry + " of box " + gachaBoxId + " names no reward", kTag);
            }
            // The entry counts as drawn whether or not it names a reward.
            (*progress.gachaMandatoryPulls->TryGet(gachaBoxId))->push_back(entry);
        } else if (static_cast<size_t>(i) < box.gachaPools.size()) {
            // The pool follows the pull's number in this opening, not the number of pool draws
            // made so far.
            const std::string& poolId = box.gachaPools[static_cast<size_t>(i)];
            if (const auto* const* pool = m_pools->TryGet(poolId)) {
                drawn = ExecuteGachaPull(**pool);
                if (drawn) drawn->poolId = poolId;
            } else {
                BFTLogger::LogError("[GachaClientService] box " + gachaBoxId + " names the unknown pool " + poolId, kTag);
            }
        } else {
            BFTLogger::LogError("[GachaClientService] box " + gachaBoxId + " has no pool for pull " + std::to_string(i), kTag);
        }
        if (!drawn) continue;
        // FindTarget can leave an id even when the target isn't useful, so an item paid through
        // its rate may be noted here too.
        if (!drawn->mascotId.empty()) m_pickedMascots.push_back(drawn->mascotId);
        if (!drawn->buildingId.empty()) m_pickedBuildings.push_back(drawn->buildingId);
        result->listRewardItems.push_back(std::move(*drawn));
    }
    m_pickedMascots.clear();
    m_pickedBuildings.clear();
    if (!progress.openedGachaBoxes) progress.openedGachaBoxes.emplace();
    // Recorded before the callbacks, so a listener that asks for the locks already sees this box
    // as opened.
    progress.openedGachaBoxes->push_back(gachaBoxId);
    if (GachaOpened) GachaOpened(gachaBoxId, result);
    CheckUnlocksOnBoxOpened(gachaBoxId);
}

// Rolls an entry by weight and passes it on as the starting point. Weights 1 and 3 give a sum of 4
// and rolls of 0 to 4: entry 0 takes 0 and 1, entry 1 takes 2 to 4.
std::optional<GachaRewardInfo> GachaClientService::ExecuteGachaPull(const GachaPoolsRow& pool) {
    if (pool.rewards.empty()) return std::nullopt;
    // With fewer than two weights there is nothing to roll for, and the search starts at entry 0.
    if (pool.weight.size() < 2) return ObtainBestProfitableReward(pool, 0);
    // Summed in 64 bits so that large weights can't overflow; the roll's limit is then clamped to
    // what RandomRange accepts.
    int64_t sum = 0;
    for (int32_t w : pool.weight) sum += w;
    // sum + 1 values (0 to sum): entry 0 also wins a roll of 0, even at weight 0.
    const int64_t r = RandomRange(static_cast<int32_t>(std::clamp<int64_t>(sum + 1, 1, INT32_MAX)));
    const size_t n = std::min(pool.weight.size(), pool.rewards.size());
    // Stands when no entry reaches the roll, which happens if there are more weights than rewards.
    // Weights 1, 1 and 5 with two rewards sum to 7, and a roll of 4 lands on entry 1.
    size_t index = n - 1;
    int64_t running = 0;
    for (size_t i = 0; i < n; ++i) {
        running += pool.weight[i];
        if (running >= r) {
            index = i;
            break;
        }
    }
    return ObtainBestProfitableReward(pool, index);
}

// Walks the pool from the rolled entry, wrapping at the end, until an entry is worth giving.
// Currency always is; shards need a useful target. An entry that names no reward, or has a type
// not handled here, ends the pull with nothing. The index must lie within the pool.
std::optional<GachaRewardInfo> GachaClientService::ObtainBestProfitableReward(const GachaPoolsRow& pool, size_t index) {
    const size_t n = pool.rewards.size();
    size_t current = index;
    for (size_t visited = 0; visited < n; ++visited) {
        auto reward = m_rewards->GetReward(pool.rewards[current]);
        if (!reward) return std::nullopt;
        GachaRewardInfo item;
        item.rewardInfo = reward;
        switch (reward->rewardType) {
            case RewardType::Currency: return item;
            case RewardType::MascotShards:
            case RewardType::BuildingShards:
            case RewardType::Building: {
                if (FindTarget(*reward, item)) return item;
                const size_t next = (current + 1) % n;
                // Back at the start means each entry has been tried. From index 2 in a pool of 3
                // the walk goes 2, 0, 1, and entry 1 is the one paid through its rate.
                if (next == index) {
                    // No entry has a target: the last one met is paid through its rate.
                    item.rewardConversionRate = OwnRate(*reward);
                    return item;
                }
                current = next;
                break;
            }
            default: return std::nullopt;
        }
    }
    return std::nullopt;
}

// True when the shards would be of use to the player. The id is written to out in both cases, so
// after false it may name a target that is already full, or be empty.
bool GachaClientService::FindTarget(const RewardInfo& reward, GachaRewardInfo& out) {
    if (reward.rewardType == RewardType::MascotShards) {
        auto t = GetMascotProfitableShards(reward);
        out.mascotId = t.id;
        return t.profitable;
    }
    if (reward.rewardType == RewardType::BuildingShards) {
        auto t = GetBuildingProfitableShards(reward);
        out.buildingId = t.id;
        return t.profitable;
    }
    return false;  // a whole building is never a shard target
}

// The list must not be empty; the callers check that first. The reference points into ids and
// lasts no longer than that vector.
const std::string& GachaClientService::Pick(const std::vector<std::string>& ids) {
    // One id needs no draw.
    return ids.size() == 1 ? ids[0] : ids[static_cast<size_t>(RandomRange(static_cast<int32_t>(ids.size())))];
}

bool GachaClientService::PassRunning() const { return m_player->Progress().setupPass && !m_player->Progress().passFinish; }

// Chooses the mascot for a shard reward: the one it names, or a random one that fits its rarity
// and parks. A useful choice is preferred; failing that, the result still carries a fitting id
// marked as not profitable, or no id if nothing fits.
GachaClientService::Target GachaClientService::GetMascotProfitableShards(const RewardInfo& reward) {
    std::vector<std::string> fitting;
    if (!reward.mascotId.empty()) fitting.push_back(reward.mascotId);
    else if (m_mascots) fitting = m_mascots->MascotsPerRarityAndPark(reward.rarity, reward.parksIds);
    const auto* caps = m_mascots ? m_mascots->MaxShardsPerMascot() : nullptr;
    std::vector<std::string> candidates;
    for (const auto& id : fitting) {
        const int32_t* cap = caps ? caps->TryGet(id) : nullptr;
        // A mascot without a known cap is never a candidate.
        if (!cap || Has(m_pickedMascots, id)) continue;
        // Only a full mascot is passed over. At 49 shards of a cap of 50 it still counts, however
        // many shards the reward brings.
        if (m_player->Progress().GetTotalMascotShards(id) >= *cap) continue;
        if (id == kPassMascot && PassRunning()) continue;
        candidates.push_back(id);
    }
    if (!candidates.empty()) return {Pick(candidates), true};
    if (!reward.mascotId.empty()) return {reward.mascotId, false};
    if (fitting.empty()) return {};
    return {Pick(fitting), false};
}

// Shards can go only to an unlocked building, and a premium one must also be bought in the current
// park. Needs m_buildings, which the caller has checked.
bool GachaClientService::IsBuildingUnlockedForShards(const std::string& buildingId) const {
    auto& progress = m_player->Progress();
    if (!ListHas(progress.unlockedBuildings, buildingId)) return false;
    const auto* premium = m_buildings->PremiumBuildings();
    if (premium && Has(*premium, buildingId)) {
        auto data = progress.currentParkData ? progress.currentParkData->GetBuildingData(buildingId) : nullptr;
        return data && data->IsBought();
    }
    return true;
}

// The same choice as for mascots, but limited to attractions when the reward names no building,
// and with a stricter fallback.
GachaClientService::Target GachaClientService::GetBuildingProfitableShards(const RewardInfo& reward) {
    if (!m_buildings) return {reward.buildingId, false};
    using Row = ParkBuildings::IBuildingShardsCatalogue::Row;
    std::vector<const Row*> ofRarity;
    if (reward.buildingId.empty()) {
        if (!reward.parksIds.empty()) ofRarity = m_buildings->GetBuildingsPerRarityAndPark(reward.rarity, reward.parksIds);
        else if (const auto* all = m_buildings->BuildingsPerRarity()) {
            if (auto it = all->find(reward.rarity); it != all->end()) ofRarity = it->second;
        }
        // Dropping null rows here lets the loops below read each row without a check.
        std::erase_if(ofRarity, [](const Row* r) { return !r || r->category != ParkBuildings::BuildingCategory::Attraction; });
    }
    std::vector<std::string> fitting;
    if (!reward.buildingId.empty()) fitting.push_back(reward.buildingId);
    else
        for (const auto* r : ofRarity) fitting.push_back(r->id);
    const auto* caps = m_buildings->MaxShardsPerBuilding();
    std::vector<std::string> candidates;
    for (const auto& id : fitting) {
        const int32_t* cap = caps ? caps->TryGet(id) : nullptr;
        // The unlock test and the cap both apply to a building named by the reward as well, so a
        // named one can also turn out not profitable.
        if (!cap || !IsBuildingUnlockedForShards(id) || m_buildings->GetShards(id) >= *cap) continue;
        if (id == kPassAttraction && PassRunning()) continue;
        if (Has(m_pickedBuildings, id)) continue;
        candidates.push_back(id);
    }
    if (!candidates.empty()) return {Pick(candidates), true};
    if (!reward.buildingId.empty()) return {reward.buildingId, false};
    // Nothing can use the shards, so this picks a building to show beside the payout. Caps and
    // earlier picks no longer matter, and a premium building passes on IsBoughtOrBuilding instead
    // of the IsBought asked of candidates.
    auto& progress = m_player->Progress();
    std::vector<std::string> fallback;
    for (const auto* r : ofRarity) {
        if (!ListHas(progress.unlockedBuildings, r->id) || (r->id == kPassAttraction && PassRunning())) continue;
        if (r->isPremium) {
            auto data = progress.currentParkData ? progress.currentParkData->GetBuildingData(r->id) : nullptr;
            if (!data || !data->IsBoughtOrBuilding()) continue;
        }
        fallback.push_back(r->id);
    }
    if (fallback.empty()) return {};
    return {Pick(fallback), false};
}

// Strikes the opened box from the lock lists and reports those that become empty. A box locked by
// A and B keeps B after A is opened and is reported once B is. Later openings don't report it
// again, as its list no longer holds a match.
void GachaClientService::CheckUnlocksOnBoxOpened(const std::string& boxId) {
    if (!m_locks) return;
    std::vector<std::string> unlocked;
    for (auto& [id, list] : *m_locks) {
        auto it = std::find(list.begin(), list.end(), boxId);
        if (it == list.end()) continue;
        list.erase(it);
        if (list.empty()) unlocked.push_back(id);
    }
    // Reported after the loop over m_locks has ended, because a listener may call
    // GetGachaInformation, which writes to that table.
    for (const auto& id : unlocked)
        if (GachaBoxUnlocked) GachaBoxUnlocked(id);
}

}  // namespace Bustlefield::Gacha
