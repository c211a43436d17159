/*
 * Sells a handbook entry at a price the caller has fixed. The action keeps no record of the unlock
 * itself: once the ledger has taken the payment, the event carries the entry's id and its staff
 * flag to whoever stores it.
 */
#include "Game/actions/UnlockHandbookEntry.h"

#include "Game/events/screens/HandBookEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/log/BFTLogger.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Actions {

ActionQuery UnlockHandbookEntry::Query() const {
    // A negative price would pass the balance test below, so it is turned away here. A price of
    // zero is valid.
    if (!m_ctx.ledger || !m_ctx.ledger->IsCurrentParkAvailable() || m_entryId.empty() || m_price < 0)
        return ActionQuery::Refuse(ActionRefusal::Unavailable);
    if (m_ctx.ledger->GetCurrency(m_currency) < m_price) return ActionQuery::Refuse(ActionRefusal::NotEnoughCurrency, m_price, m_currency);
    return ActionQuery::Allow(m_price, m_currency);
}

ActionResult UnlockHandbookEntry::Execute() {
    const ActionQuery q = Query();
    if (!q.Allowed()) return ActionResult::From(q);
    // The event is raised only beyond this point, so a refused payment unlocks nothing.
    if (!m_ctx.ledger->TrySpendCurrency(q.currency, q.price, Currencies::CurrencyReason::UnlockVisitor)) {
        BFTLogger::LogError("[UnlockHandbookEntry] " + Describe() + ": the ledger refused " + std::to_string(q.price) +
                                ": nothing unlocked",
                            "Actions");
        return ActionResult::From(ActionQuery::Refuse(ActionRefusal::NotEnoughCurrency, q.price, q.currency));
    }
    VEventManager::EventManager::Instance().Raise(
        GameEvents::PriceBuyhandbookEvent{.m_id = m_entryId, .m_isStaff = m_isStaff});
    return ActionResult::Ok();
}

}  // namespace Bustlefield::Actions
