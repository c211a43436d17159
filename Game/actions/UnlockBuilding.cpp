/*
 * Opens a locked building in exchange for its catalogue price. Query() reads the record, the
 * catalogue and the ledger without changing them, and Execute() takes the price and currency from
 * that same answer, so what was checked is what is paid. The record is opened only after the
 * payment has succeeded, and the event follows it.
 */
#include "Game/actions/UnlockBuilding.h"

#include "Game/buildings/catalogue/BuildingRecords.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/persistence/BuildingsData.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Actions {

ActionQuery UnlockBuilding::Query() const {
    auto record = m_ctx.RecordOf(m_buildingId);
    const auto* info = m_ctx.InfoOf(m_buildingId);
    if (!record || !info || !m_ctx.ledger || !m_ctx.ledger->IsCurrentParkAvailable())
        return ActionQuery::Refuse(ActionRefusal::Unavailable);
    // Price and currency are worked out before the lock is looked at, so an AlreadyDone answer
    // carries them too.
    const auto currency = m_ctx.ledger->GetCurrencyWithType(info->currencyType());
    const int64_t price = info->unlockCost();
    if (!record->locked) return ActionQuery::Refuse(ActionRefusal::AlreadyDone, price, currency);
    // A balance equal to the price is enough: with a price of 500, 500 is allowed and 499 is
    // refused.
    if (m_ctx.ledger->GetCurrency(currency) < price) return ActionQuery::Refuse(ActionRefusal::NotEnoughCurrency, price, currency);
    return ActionQuery::Allow(price, currency);
}

ActionResult UnlockBuilding::Execute() {
    const ActionQuery q = Query();
    if (!q.Allowed()) return ActionResult::From(q);
    // The payment's change names the building for its report.
    if (!m_ctx.ledger->TrySpendCurrencyWithBuilding(q.currency, q.price, Currencies::CurrencyReason::AttractionUnlock,
                                                    Currencies::PaidFor(Currencies::kPaidForRide, m_buildingId))) {
        // The ledger has the last word even after an allowed Query(). Its refusal is returned as
        // NotEnoughCurrency with the same price, and the record stays locked.
        BFTLogger::LogError("[UnlockBuilding] the ledger refused " + std::to_string(q.price) + " for " + m_buildingId +
                                ": nothing unlocked",
                            "Actions");
        return ActionResult::From(ActionQuery::Refuse(ActionRefusal::NotEnoughCurrency, q.price, q.currency));
    }
    // The lock is cleared before the event is raised, so a listener that looks at the record finds
    // it open.
    if (auto record = m_ctx.RecordOf(m_buildingId)) record->locked = false;
    const auto* row = m_ctx.buildings ? m_ctx.buildings->GetBuilding(m_buildingId) : nullptr;
    VEventManager::EventManager::Instance().Raise(GameEvents::BuildingUnlocked{.building = row, .name = ""});
    return ActionResult::Ok();
}

}  // namespace Bustlefield::Actions
