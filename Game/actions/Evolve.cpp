/*
 * Decides whether a ride can evolve and, when it can, takes the payment and leaves the rest to
 * whoever answers `EvolutionStarted`. One lookup, OfferedEvolution(), supplies both the price in
 * Query() and the step that Execute() announces. The debit comes before the event, and this code
 * writes nothing into the ride's save record itself.
 */
#include "Game/actions/Evolve.h"

#include "Game/buildings/catalogue/BuildingRecords.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/persistence/BuildingsData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Actions {

// Asks for the step one above the record's level: a ride at level 1 gets the list for step 2 and
// takes its first entry. Null stands for several cases at once, so Query() has to tell them apart.
std::shared_ptr<ParkBuildings::BuildingEvolutionInfo> Evolve::OfferedEvolution() const {
    auto record = m_ctx.RecordOf(m_buildingId);
    if (!record || !m_ctx.buildings || !m_ctx.buildings->AreAllModulesMaximized(m_buildingId)) return nullptr;
    auto evolutions = m_ctx.buildings->GetEvolutions(m_buildingId, record->evolutionLevel + 1);
    return evolutions.empty() ? nullptr : evolutions.front();
}

ActionQuery Evolve::Query() const {
    auto record = m_ctx.RecordOf(m_buildingId);
    if (!record || !m_ctx.ledger || !m_ctx.buildings) return ActionQuery::Refuse(ActionRefusal::Unavailable);
    auto evolution = OfferedEvolution();
    if (!evolution) {
        // Past the ride's last evolution there is nothing left; otherwise its modules come first.
        const auto* row = m_ctx.buildings->GetBuilding(m_buildingId);
        // The last listed evolution counts as the highest step, so the list's order matters. With
        // a last step of 3, a ride at level 3 is AlreadyDone and one at level 2 is Unavailable.
        auto last = row && !row->evolutions.empty() ? m_ctx.buildings->GetEvolution(row->evolutions.back()) : nullptr;
        const bool finished = last && record->evolutionLevel >= last->evolutionStep();
        return ActionQuery::Refuse(finished ? ActionRefusal::AlreadyDone : ActionRefusal::Unavailable);
    }
    const auto currency = m_ctx.ledger->GetCurrencyWithType(evolution->currencyType());
    const int64_t price = evolution->evolutionCost();
    // Tested before the balance: a busy ride is refused as Unavailable even when the currency is
    // short too.
    if (record->building || record->evolving || m_ctx.buildings->AreBuildersBusy())
        return ActionQuery::Refuse(ActionRefusal::Unavailable, price, currency);
    if (m_ctx.ledger->GetCurrency(currency) < price) return ActionQuery::Refuse(ActionRefusal::NotEnoughCurrency, price, currency);
    return ActionQuery::Allow(price, currency);
}

ActionResult Evolve::Execute() {
    const ActionQuery q = Query();
    if (!q.Allowed()) return ActionResult::From(q);
    auto evolution = OfferedEvolution();
    const std::string id = m_buildingId;
    // The payment's change names the ride for its report.
    if (!m_ctx.ledger->TrySpendCurrencyWithBuilding(q.currency, q.price, Currencies::CurrencyReason::Evolution,
                                                    Currencies::PaidFor(Currencies::kPaidForRide, id))) {
        BFTLogger::LogError("[Evolve] the ledger refused " + std::to_string(q.price) + " for " + id + ": no evolution");
        return ActionResult::From(ActionQuery::Refuse(ActionRefusal::NotEnoughCurrency, q.price, q.currency));
    }
    // The event carries a bare pointer. The local shared pointer holds the evolution only until
    // Execute() returns, so a handler must not keep it.
    VEventManager::EventManager::Instance().Raise(
        GameEvents::EvolutionStarted{.buildingId = id,
                                     .evolution = evolution.get(),
                                     .actionTarget = m_feedback,
                                     .evolutionStep = evolution ? evolution->evolutionStep() : 0});
    return ActionResult::Ok();
}

}  // namespace Bustlefield::Actions
