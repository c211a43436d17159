/*
 * Buys the park whose island the islands service holds as the current one, at the price that
 * service quotes. Query matches m_parkId against that island and its state; Execute asks again and
 * passes the purchase to the ledger as a callback, tying it to the payment.
 */
#include "Game/actions/BuyPersistentPark.h"

#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/faces/IWorldMapIslandsManager.h"
#include "Game/core/log/BFTLogger.h"

namespace Bustlefield::Actions {

using ParksSystem::WorldMapIslandState;

ActionQuery BuyPersistentPark::Query() const {
    if (!m_ctx.islands || !m_ctx.ledger || m_parkId.empty()) return ActionQuery::Refuse(ActionRefusal::Unavailable);
    // This describes the service's current island, which may belong to another park until the ids
    // are compared below.
    const auto& info = m_ctx.islands->CurrentParkIslandCostInfo();
    const WorldMapIslandState state = m_ctx.islands->GetIslandState(m_parkId);
    // Tested before the ids, so a park already available reports AlreadyDone even while another
    // island is the current one.
    if (state == WorldMapIslandState::Available) return ActionQuery::Refuse(ActionRefusal::AlreadyDone, 0, info.currency);
    // The service sells the island the player tapped last, nothing else.
    if (info.parkId != m_parkId || state == WorldMapIslandState::Locked) return ActionQuery::Refuse(ActionRefusal::Unavailable);
    if (m_ctx.ledger->GetCurrency(info.currency) < info.cost)
        return ActionQuery::Refuse(ActionRefusal::NotEnoughCurrency, info.cost, info.currency);
    return ActionQuery::Allow(info.cost, info.currency);
}

ActionResult BuyPersistentPark::Execute() {
    const ActionQuery q = Query();
    if (!q.Allowed()) return ActionResult::From(q);
    // PersistentParkBought takes no park id: it is Query's id check that ties the purchase to
    // m_parkId.
    auto* islands = m_ctx.islands;
    // The park is bought inside the payment, before the ledger announces the change.
    if (!m_ctx.ledger->TrySpendCurrency(q.currency, q.price, Currencies::CurrencyReason::PersistentParkBought,
                                        [islands] { islands->PersistentParkBought(); })) {
        BFTLogger::LogError("[BuyPersistentPark] the ledger refused " + std::to_string(q.price) + " for " + m_parkId);
        return ActionResult::From(ActionQuery::Refuse(ActionRefusal::NotEnoughCurrency, q.price, q.currency));
    }
    return ActionResult::Ok();
}

}  // namespace Bustlefield::Actions
