/*
 * Checks that the current park's balance covers a box's cost and, if it does, raises the opening
 * request without touching the balance.
 */
#include "Game/actions/OpenGachaBox.h"

#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/events/economy/RewardEffectEvents.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Actions {

ActionQuery OpenGachaBox::Query() const {
    // A negative cost is refused as Unavailable, while a cost of 0 passes with an empty balance.
    if (!m_ctx.ledger || !m_ctx.ledger->IsCurrentParkAvailable() || m_cost < 0) return ActionQuery::Refuse(ActionRefusal::Unavailable);
    const auto& park = m_ctx.ledger->CurrentPark();
    const Currencies::Currency currency = park.GetCurrency(m_type);
    if (park.GetCurrencyAmount(m_type) < m_cost) return ActionQuery::Refuse(ActionRefusal::NotEnoughCurrency, m_cost, currency);
    return ActionQuery::Allow(m_cost, currency);
}

ActionResult OpenGachaBox::Execute() {
    // Asked again here, since the balance may have changed since the caller's own query.
    const ActionQuery q = Query();
    if (!q.Allowed()) return ActionResult::From(q);
    VEventManager::EventManager::Instance().Raise(
        GameEvents::OpenGachaRequestEvent{.gachaBoxId = m_boxId, .gachaSource = m_source, .gachaOpenReason = m_reason});
    return ActionResult::Ok();
}

}  // namespace Bustlefield::Actions
