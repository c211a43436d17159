/*
 * Prices an area of the current park, charges for it and opens it. Execute() does not call Apply()
 * itself: it hands it to the ledger as a callback of the debit, so a refused payment is meant to
 * leave the area closed. Apply() passes the stars it gave back through m_starsGiven, which
 * Execute() copies into its result.
 */
#include "Game/actions/ExpandArea.h"

#include "Game/events/parks/ExpansionEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/parks/ParkConstants.h"
#include "Game/core/faces/IAreaOffers.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Actions {

using Currencies::CurrencyReason;
using Currencies::CurrencyType;

ActionQuery ExpandArea::Query() const {
    if (!m_ctx.playerService || !m_ctx.playerService->IsPlayerDataLoaded() || !m_ctx.ledger || !m_ctx.expansions ||
        !m_ctx.ledger->IsCurrentParkAvailable())
        return ActionQuery::Refuse(ActionRefusal::Unavailable);
    const auto area = m_ctx.expansions->FindAreaOffer(m_areaId);
    auto park = m_ctx.playerService->Progress().currentParkData;
    if (!area || !park) return ActionQuery::Refuse(ActionRefusal::Unavailable);
    // The offer names only a currency role; the current park turns it into the currency that is
    // charged.
    const auto currency = m_ctx.ledger->CurrentPark().GetCurrency(area->currencyType);
    // Comes before the balance check, so an open area answers AlreadyDone with price 0 even to a
    // player who could not afford it.
    if (park->IsAreaUnlocked(m_areaId)) return ActionQuery::Refuse(ActionRefusal::AlreadyDone, 0, currency);
    const int64_t price = area->price;
    if (m_ctx.ledger->GetCurrency(currency) < price) return ActionQuery::Refuse(ActionRefusal::NotEnoughCurrency, price, currency);
    return ActionQuery::Allow(price, currency);
}

ActionResult ExpandArea::Execute() {
    // Cleared before the query, so a refused attempt does not keep the stars of an earlier
    // purchase.
    m_starsGiven = 0;
    const ActionQuery q = Query();
    if (!q.Allowed()) return ActionResult::From(q);
    const auto area = m_ctx.expansions->FindAreaOffer(m_areaId);
    const bool special = area->currencyType == CurrencyType::Special;
    // Copied because the callback below captures it by value and then does not depend on the
    // offer.
    const std::string parkId = area->parkId;
    // The purchase runs inside the payment, before the ledger announces the change.
    // A special park's area is named in the payment's change for its report.
    const bool paid = m_ctx.ledger->TrySpendCurrencyWithBuilding(
        q.currency, q.price, CurrencyReason::AreaExpansion,
        special ? Currencies::PaidFor(Currencies::kPaidForArea, m_areaId) : nullptr, [this, parkId] { Apply(parkId); });
    if (!paid) {
        BFTLogger::LogError("[ExpandArea] the ledger refused " + std::to_string(q.price) + " for " + m_areaId + ": nothing bought");
        return ActionResult::From(ActionQuery::Refuse(ActionRefusal::NotEnoughCurrency, q.price, q.currency));
    }
    ActionResult done = ActionResult::Ok();
    done.starsGiven = m_starsGiven;
    return done;
}

void ExpandArea::Apply(const std::string& parkId) {
    auto& bus = VEventManager::EventManager::Instance();
    BFTLogger::Log("[ExpandArea] bought " + m_areaId);
    // The level's layout opens the area on this event, reading the save as it was before the purchase;
    // the record is written here only where no layout did (no level runs).
    bus.Raise(GameEvents::ParkBeforeExpanded{.id = m_areaId});
    // Runs after the event, so the area may already be open in the save when UnlockArea() is
    // called.
    auto& progress = m_ctx.playerService->Progress();
    if (progress.currentParkData) progress.currentParkData->UnlockArea(m_areaId);
    // The save's park id decides, and the offer's park stands in only when the save has none. No
    // saved id with a main-park offer gives 500 stars; a saved id of another park gives none,
    // whatever the offer says.
    if (progress.currentParkId.value_or(parkId) == ParksSystem::ParkConstants::MAIN_PARK_ID) {
        m_ctx.ledger->ChangeCurrencyValue(Currencies::Currency::Star, kStarsPerMainExpansion, CurrencyReason::DecorationPlaced);
        m_starsGiven = kStarsPerMainExpansion;
    }
}

}  // namespace Bustlefield::Actions
