/*
 * Builds the reward catalogue from the config, scales rewards by how often park actions were
 * triggered, and grants them. Two signals drive it, the loaded config and the processed park
 * actions; they may come in either order because both end in Process, which does what is possible
 * so far. The catalogue and the multiplier ladders share the same RewardInfo objects, so a factor
 * applied through a ladder shows in whatever GetReward returns. A connection retry drops all of
 * this and waits for both signals again.
 */
#include "Game/economy/RewardsManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "Game/config/Config.h"
#include "Game/config/ConfigEvents.h"
#include "Game/events/economy/RewardEffectEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/events/economy/RewardEvents.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Rewards {

using Currencies::CurrencyReason;
using VEventManager::EventManager;

// The pointers are kept but not owned, so they must stay valid while the manager is in use.
// Without a config no catalogue is built, and without a currency manager currency rewards are not
// paid, though their events still go out.
RewardsManager::RewardsManager(Config* config, Progression::IParkActionsService* parkActionsService,
                               Currencies::IPlayerCurrencyManager* playerCurrencyManager,
                               Progress::IPlayerService* playerService)
    : m_config(config),
      m_parkActionsService(parkActionsService),
      m_playerCurrencyManager(playerCurrencyManager),
      m_playerService(playerService) {}

void RewardsManager::Initialize() {
    // Existing subscriptions mean the manager is already running; going on would add the
    // park-action handlers a second time.
    if (!m_subscriptions.Empty()) return;
    m_subscriptions.Listen<Configs::ConfigLoadedEvent>(this, &RewardsManager::OnConfigLoaded);
    m_subscriptions.Listen<Lifecycle::RetryConnectionEvent>(this, &RewardsManager::OnRetryConnection);
    m_subscriptions.Listen<ApplyConversionRateEvent>(this, &RewardsManager::OnApplyConversionRate);
    if (m_parkActionsService) {
        // Both handlers are registered under `this`, the key by which Dispose removes them.
        m_parkActionsService->OnParkActionsProcessed().Add(this, [this] { OnParkActionsProcessed(); });
        // The row supplies only the id; the count is read back from the service inside
        // UpdateParkActionMultipliers.
        m_parkActionsService->OnParkActionTriggered().Add(
            this, [this](const Progression::IParkActionsService::ParkActionsRow& row, IParkActionTarget*) {
                UpdateParkActionMultipliers(row.id);
            });
    }
    // A holder that already has its document (a context rebuilt mid-run) will not announce it again.
    if (m_config && m_config->HasData()) {
        m_configLoaded = true;
        Process();
    }
}

// Stops listening but leaves the catalogue and the flags alone, so GetReward still answers
// afterwards. Emptying the subscriptions also lets Initialize run again.
void RewardsManager::Dispose() {
    if (m_subscriptions.Empty()) return;
    m_subscriptions.Clear();
    if (m_parkActionsService) {
        m_parkActionsService->OnParkActionsProcessed().Remove(this);
        m_parkActionsService->OnParkActionTriggered().Remove(this);
    }
}

void RewardsManager::OnConfigLoaded(const Configs::ConfigLoadedEvent&) {
    m_configLoaded = true;
    Process();
}

void RewardsManager::OnParkActionsProcessed() {
    m_parkActionsPlayerProcessed = true;
    Process();
}

// Common end of both signals. If the park actions come first, only their flag is kept and this
// returns early; the config's arrival then builds the catalogue and applies the counts in one
// pass.
void RewardsManager::Process() {
    if (!m_configLoaded || !m_config || !m_config->HasData()) return;
    // An existing catalogue is not rebuilt by another ConfigLoadedEvent; only OnRetryConnection
    // clears it.
    if (!m_rewards) ProcessConfig();
    // Triggers that happened before the catalogue existed found no ladder to update, so every
    // known count is replayed here.
    if (m_parkActionsPlayerProcessed && m_parkActionsService)
        for (const auto& [parkActionId, count] : m_parkActionsService->ParkActionsTimesTriggered())
            UpdateParkActionMultipliers(parkActionId);
}

// The order matters: the rounding values are set before any reward is created or scaled, and the
// ladders exist before the rewards that attach to them. Ladders are read from the service at this
// moment; one it gains later is not picked up until the next rebuild.
void RewardsManager::ProcessConfig() {
    if (const auto* settings = m_config->SettingsConfig())
        RewardInfo::SetupRoundValues(settings->roundRewardMultiplierInitValue, settings->roundRewardMultiplierPow10Digits);

    m_parkActionsRewardsMultiplier =
        std::make_unique<std::map<std::string, std::vector<std::shared_ptr<ParkActionRewardsMultiplier>>>>();
    if (m_parkActionsService)
        for (const auto& [parkActionId, ladders] : m_parkActionsService->ParkActionMultipliers()) {
            auto& list = (*m_parkActionsRewardsMultiplier)[parkActionId];
            // Each ladder is wrapped in an object of our own because it has to carry the list of
            // rewards it scales.
            for (const auto& ladder : ladders)
                if (ladder) list.push_back(std::make_shared<ParkActionRewardsMultiplier>(*ladder));
        }

    m_rewards = std::make_unique<std::map<std::string, std::shared_ptr<RewardInfo>>>();
    int unscaled = 0;
    for (const auto& row : m_config->Rewards()) {
        if (m_rewards->count(row.id)) {
            BFTLogger::LogError("[RewardsManager] The rewards sheet repeats the id " + row.id + "; its first row is kept");
            continue;
        }
        // The same object goes into the catalogue and, below, into its ladder; a copy in either
        // place would miss the scaling.
        auto reward = std::make_shared<RewardInfo>(row);
        (*m_rewards)[row.id] = reward;
        if (row.multiplierId.empty()) continue;
        if (!m_parkActionsService) {
            // Counted and logged as one total at the end instead of one line per reward.
            ++unscaled;
            continue;
        }
        // A reward on an unknown ladder stays at its configured amounts rather than stop the catalogue.
        const auto& multipliers = m_parkActionsService->Multipliers();
        // Attaching takes two steps: the multiplier id leads to its park action, and among that
        // action's ladders the one with the same multiplier id takes the reward.
        auto multiplier = multipliers.find(row.multiplierId);
        if (multiplier == multipliers.end() || !multiplier->second) {
            BFTLogger::LogError("[RewardsManager] Reward " + row.id + " names the unknown multiplier " + row.multiplierId);
            continue;
        }
        auto ladders = m_parkActionsRewardsMultiplier->find(multiplier->second->parkActionId);
        bool attached = false;
        if (ladders != m_parkActionsRewardsMultiplier->end())
            for (auto& ladder : ladders->second)
                if (ladder->multiplierId == row.multiplierId) {
                    ladder->listRewardInfo.push_back(reward);
                    attached = true;
                    // A reward joins one ladder only; a second entry with the same id would apply
                    // its factor to it again.
                    break;
                }
        if (!attached)
            BFTLogger::LogError("[RewardsManager] Reward " + row.id + ": park action " + multiplier->second->parkActionId +
                                " has no multiplier " + row.multiplierId);
    }
    BFTLogger::Log(fmt::format("[RewardsManager] {} rewards in the catalogue", m_rewards->size()));
    if (unscaled > 0)
        BFTLogger::Log(fmt::format("[RewardsManager] no park-action counter: {} rewards keep their configured amounts",
                                   unscaled));
}

// Chooses the factor by the action's count, the first trigger taking the first entry. With factors
// 1, 1.5 and 2, a count of 2 gives 1.5, and a count of 7 is held to index min(7, 3) - 1 = 2, which
// gives 2.
void RewardsManager::UpdateParkActionMultipliers(const std::string& parkActionId) {
    if (!m_parkActionsRewardsMultiplier || !m_parkActionsService) return;
    auto entry = m_parkActionsRewardsMultiplier->find(parkActionId);
    if (entry == m_parkActionsRewardsMultiplier->end()) return;
    const auto& counts = m_parkActionsService->ParkActionsTimesTriggered();
    auto count = counts.find(parkActionId);
    // An action not triggered yet leaves its rewards as they are. This also keeps the index below
    // from going under zero.
    if (count == counts.end() || count->second < 1) return;
    const size_t n = static_cast<size_t>(count->second);
    for (auto& ladder : entry->second) {
        // With no factors, size minus one would wrap round to a huge index, so the ladder is
        // skipped and the others go on.
        if (!ladder->listMultipliers || ladder->listMultipliers->empty()) {
            BFTLogger::LogError("[RewardsManager] Multiplier " + ladder->multiplierId + " lists no factor");
            continue;
        }
        // Past the end of the ladder its last factor holds.
        const float factor = (*ladder->listMultipliers)[std::min(n, ladder->listMultipliers->size()) - 1];
        for (auto& reward : ladder->listRewardInfo) reward->ApplyMultiplier(factor);
    }
}

// Also null before the config has loaded and after a connection retry. A caller that keeps the
// pointer keeps the object alive past a retry, but by then it has been disposed.
std::shared_ptr<RewardInfo> RewardsManager::GetReward(const std::string& id) const {
    if (id.empty() || !m_rewards) return nullptr;
    auto it = m_rewards->find(id);
    return it == m_rewards->end() ? nullptr : it->second;
}

bool RewardsManager::RewardExists(const std::string& id) const { return GetReward(id) != nullptr; }

// Both ends can be rolled: 3 to 5 gives 3, 4 or 5. When the minimum is not below the maximum, the
// minimum is returned without drawing, so m_random does not advance and later rolls in a seeded
// run are unaffected.
int32_t RewardsManager::RollShards(const RewardInfo& reward) {
    if (reward.shardMinAmount >= reward.shardMaxAmount) return reward.shardMinAmount;
    return std::uniform_int_distribution<int32_t>(reward.shardMinAmount, reward.shardMaxAmount)(m_random);
}

// Takes one of three routes: a conversion rate, which pays its currencies without looking the id
// up; a catalogue reward, handled by its type; or any other non-empty id, passed on as a gacha
// box. Since an id missing from the catalogue counts as a box, rewards should be applied only once
// the catalogue is built.
void RewardsManager::ApplyReward(const std::string& id, CurrencyReason reason, Popups::PopupReason popupReason,
                                 const std::string& mascotId, const std::string& buildingId,
                                 const RewardConversionRate* rewardConversionRate, Gacha::GachaOpenReason gachaOpenReason,
                                 Currencies::CurrencyMetadata metadata) {
    auto& bus = EventManager::Instance();
    // Every payment in this call carries the same reason and metadata to the ledger.
    auto credit = [&](Currencies::Currency currency, int64_t value) {
        if (m_playerCurrencyManager) m_playerCurrencyManager->ChangeCurrencyValue(currency, value, reason, {}, {}, metadata);
    };

    if (rewardConversionRate) {
        for (const auto& [currency, value] : rewardConversionRate->CurrencyConversionRate) credit(currency, value);
    } else if (auto reward = GetReward(id)) {
        // An id passed by the caller wins over the one configured on the reward, so one reward row
        // can serve different mascots or buildings.
        auto chosen = [](const std::string& argument, const std::string& own) { return argument.empty() ? own : argument; };
        switch (reward->rewardType) {
            case RewardType::Currency:
                // Only the first currency is paid; the rows list the others for show.
                if (reward->Currency) credit(*reward->Currency, reward->GetCurrency(*reward->Currency));
                break;
            case RewardType::MascotShards: {
                const std::string mascot = chosen(mascotId, reward->mascotId);
                // With no mascot from either side nothing is rolled or raised, but the break still
                // leads to the log line and RewardAppliedEvent.
                if (mascot.empty()) break;
                const int32_t shards = RollShards(*reward);
                // The event borrows a raw pointer to the reward. The local `reward` keeps the
                // object alive for the length of this call, so a listener that needs it longer
                // should fetch its own through GetReward.
                ApplyMascotShardsEvent e{.mascotId = mascot,
                                         .shardAmount = shards,
                                         .rarity = reward->rarity,
                                         .shardsRewardInfo = reward.get(),
                                         .currencyReason = reason};
                bus.Raise(e);
                BFTLogger::Log(fmt::format("奖励的吉祥物：{}  碎片数量：{}", mascot, shards));
                break;
            }
            case RewardType::BuildingShards: {
                const std::string building = chosen(buildingId, reward->buildingId);
                if (building.empty()) break;
                const int32_t shards = RollShards(*reward);
                ApplyBuildingShardsEvent e{.buildingId = building,
                                           .shardAmount = shards,
                                           .shardsRewardInfo = reward.get(),
                                           .currencyReason = reason};
                bus.Raise(e);
                BFTLogger::Log(fmt::format("奖励的设备：{} 碎片数量：{}", building, shards));
                break;
            }
            // Unlike shards, a whole building comes in the configured amount, with no roll.
            case RewardType::Building: {
                const std::string building = chosen(buildingId, reward->buildingId);
                if (building.empty()) break;
                ApplyBuildingRewardEvent e{.buildingId = building,
                                           .buildingRewardInfo = reward.get(),
                                           .currencyReason = reason,
                                           .rewardAmount = reward->amount};
                bus.Raise(e);
                BFTLogger::Log("奖励的完整设备：" + building);
                break;
            }
            case RewardType::Gacha:
                if (!reward->gachaId.empty()) {
                    GameEvents::OpenGachaRequestEvent e{
                        .gachaBoxId = reward->gachaId, .gachaSource = popupReason, .gachaOpenReason = gachaOpenReason};
                    bus.Raise(e);
                }
                break;
            case RewardType::Builders: {
                GameEvents::BuildersHutBoughtEvent e;
                bus.Raise(e);
                break;
            }
            case RewardType::GoldenVault: {
                GoldenVaultBought e;
                bus.Raise(e);
                break;
            }
            case RewardType::BigShowSection: {
                GameEvents::BigShowSectionReward e{.id = reward->Id};
                bus.Raise(e);
                break;
            }
            case RewardType::BigShowMultiplier: {
                GameEvents::BigShowMultiplierReward e{.id = reward->Id,
                                                      .multiplierValue = reward->showMultiplierApplied};
                bus.Raise(e);
                break;
            }
            case RewardType::FriendReferral: {
                GameEvents::AddFriendReferralEvent e{.newReferrals = reward->amount};
                bus.Raise(e);
                break;
            }
            case RewardType::IAP: {
                GameEvents::PurchaseWithoutPaymentEvent e{.purchaseType = reward->purchase};
                bus.Raise(e);
                break;
            }
            // Both booster types go out as the same event, and only if the reward has booster
            // data.
            case RewardType::TokenBooster:
            case RewardType::RevenueBooster:
                if (reward->booster) {
                    ApplyBoosterRewardEvent e{.boosterRewardInfo = reward.get(), .currencyReason = reason};
                    bus.Raise(e);
                }
                break;
            // Unknown and any value without a case grant nothing, yet are still logged and
            // announced below.
            default: break;
        }
        BFTLogger::Log(fmt::format("领取奖励：{}  奖励类型：{}  奖励原因：{}  ", id, Rewards::ToString(reward->rewardType),
                                   Currencies::ToString(reason)));
    } else if (!id.empty()) {
        // Not a reward: the id names a gacha box.
        GameEvents::OpenGachaRequestEvent e{
            .gachaBoxId = id, .gachaSource = popupReason, .gachaOpenReason = gachaOpenReason};
        bus.Raise(e);
    }

    // Raised last on every route, even for an empty id or a reward that granted nothing, so it
    // tells that the call was handled, not that something was paid.
    RewardAppliedEvent applied{.rewardId = id, .currencyReason = reason};
    bus.Raise(applied);
}

// Pays the rate attached to the reward straight into the ledger. Unlike ApplyReward with a rate,
// it raises no RewardAppliedEvent and passes no metadata.
void RewardsManager::OnApplyConversionRate(const ApplyConversionRateEvent& e) {
    if (!e.rewardInfo || !e.rewardInfo->rewardConversionRate) {
        BFTLogger::LogWarning(
            "[RewardsManager] Trying to apply conversion for a product that it isn't a reward or don't have a conversion rate");
        return;
    }
    for (const auto& [currency, value] : e.rewardInfo->rewardConversionRate->CurrencyConversionRate)
        if (m_playerCurrencyManager) m_playerCurrencyManager->ChangeCurrencyValue(currency, value, e.currencyReason);
}

// Returns the manager to its state before loading. Rewards are disposed before the map is dropped
// because others may still hold pointers to them. With both flags cleared, GetReward finds nothing
// until the config is announced again, and the counts are replayed only after the park actions
// have been processed again.
void RewardsManager::OnRetryConnection(const Lifecycle::RetryConnectionEvent&) {
    if (m_rewards)
        for (auto& [id, reward] : *m_rewards) reward->Dispose();
    m_rewards.reset();
    // The ladders only let go of their rewards here; these were already disposed through the
    // catalogue above.
    if (m_parkActionsRewardsMultiplier)
        for (auto& [parkAction, ladders] : *m_parkActionsRewardsMultiplier)
            for (auto& ladder : ladders) ladder->listRewardInfo.clear();
    m_parkActionsRewardsMultiplier.reset();
    m_configLoaded = false;
    m_parkActionsPlayerProcessed = false;
}

}  // namespace Bustlefield::Rewards
