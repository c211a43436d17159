/*
 * Sells a shop row by following its id to the row, then to the reward that states the price and
 * the reward that is given. Query refuses when a link is missing, so Execute can use the row
 * without checking it again. Execute spends first, grants between a start and a finish event, and
 * announces the purchase last.
 */
#include "Game/actions/BuyWithCurrency.h"

#include "Game/config/Config.h"
#include "Game/events/economy/ShopEvents.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/config/EconomyRows.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/RewardsManager.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Actions {

using Currencies::CurrencyReason;

namespace {
constexpr const char* kTag = "Actions";

// The result points into the config's own list, so each method looks the row up afresh instead of
// keeping it. With duplicate ids the first row wins.
const VModules::GameConfiguration::ConfigLoader::Shop* FindRow(Config* config, const std::string& id) {
    if (!config || !config->HasData()) return nullptr;
    for (const auto& row : config->Shop())
        if (row.id == id) return &row;
    return nullptr;
}
}  // namespace

// False whenever the row, the reward or a service is missing. The answer depends on the current
// park: the same item can be a soft pack in one park and an ordinary item in another.
bool BuyWithCurrency::SoftPack() const {
    const auto* row = FindRow(m_ctx.config, m_shopItemId);
    auto reward = row && m_ctx.rewards ? m_ctx.rewards->GetReward(row->reward) : nullptr;
    return reward && m_ctx.ledger && reward->rewardType == Rewards::RewardType::Currency && reward->Currency &&
           *reward->Currency == m_ctx.ledger->CurrentPark().SoftCurrency();
}

ActionQuery BuyWithCurrency::Query() const {
    if (!m_ctx.ledger || !m_ctx.rewards || !m_ctx.ledger->IsCurrentParkAvailable()) return ActionQuery::Refuse(ActionRefusal::Unavailable);
    const auto* row = FindRow(m_ctx.config, m_shopItemId);
    if (!row) return ActionQuery::Refuse(ActionRefusal::Unavailable);
    auto price = m_ctx.rewards->GetReward(row->priceReward);
    // The given reward is looked up here as well, though only the price is needed, so that nobody
    // pays for an item that gives nothing.
    if (!price || price->rewardType != Rewards::RewardType::Currency || !price->Currency || !m_ctx.rewards->GetReward(row->reward))
        return ActionQuery::Refuse(ActionRefusal::Unavailable);
    const auto currency = *price->Currency;
    const int64_t amount = price->GetCurrency(currency);
    // For a price of 50, a balance of 50 is allowed and 49 is refused, with the 50 passed along
    // for the caller to show.
    if (m_ctx.ledger->GetCurrency(currency) < amount) return ActionQuery::Refuse(ActionRefusal::NotEnoughCurrency, amount, currency);
    return ActionQuery::Allow(amount, currency);
}

ActionResult BuyWithCurrency::Execute() {
    const ActionQuery q = Query();
    if (!q.Allowed()) return ActionResult::From(q);
    const auto* row = FindRow(m_ctx.config, m_shopItemId);
    // Evaluated once, so that both reasons and the popup reason below agree.
    const bool softPack = SoftPack();
    // A confirmed soft pack and a plain shop item have always been reported apart.
    const CurrencyReason spendReason = softPack ? CurrencyReason::SoftPurchase : CurrencyReason::EventIncomeBooster;
    const CurrencyReason grantReason = softPack ? CurrencyReason::SoftPurchase : CurrencyReason::Purchase;
    if (!m_ctx.ledger->TrySpendCurrency(q.currency, q.price, spendReason)) {
        BFTLogger::LogError("[BuyWithCurrency] " + Describe() + ": the ledger refused " + std::to_string(q.price) + " " +
                                std::string(Currencies::ToString(q.currency)) + ": nothing bought",
                            kTag);
        return ActionResult::From(ActionQuery::Refuse(ActionRefusal::NotEnoughCurrency, q.price, q.currency));
    }
    auto& bus = VEventManager::EventManager::Instance();
    // Raised only after the payment went through. Start and finish belong together: a return added
    // between them would leave the sequence open.
    bus.Raise(Rewards::RewardOpenSequenceStartProcessEvent{.currencyReason = grantReason});
    m_ctx.rewards->ApplyReward(row->reward, grantReason, softPack ? Popups::PopupReason::None : Popups::PopupReason::Shop);
    bus.Raise(Rewards::RewardOpenSequenceFinishProcessEvent{.rewardOpenSequenceFinish = true});
    // Currency and price come from the query made before paying, so they state what was actually
    // spent.
    bus.Raise(GameEvents::ShopItemBought{.shopItemId = m_shopItemId, .currency = q.currency, .price = q.price});
    return ActionResult::Ok();
}

}  // namespace Bustlefield::Actions
