/*
 * Sells the next season pass level by raising the saved pass points to its threshold. Query
 * decides everything and changes nothing. Execute asks it again, so a button left over from an
 * earlier level buys nothing, then spends, writes the points and raises the event, in that order,
 * so listeners find the new points.
 */
#include "Game/actions/BuyPassLevel.h"

#include "Game/events/progression/TaskBoardEvents.h"
#include "Game/core/faces/IPassClaims.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Actions {

ActionQuery BuyPassLevel::Query() const {
    const Tasks::IPassClaims* pass = m_ctx.passClaims;
    // Query itself reads nothing from the save, but Execute writes to Progress() relying on this
    // check.
    if (!pass || !pass->PassRunning() || !m_ctx.ledger || !m_ctx.ledger->IsCurrentParkAvailable() || !m_ctx.playerService ||
        !m_ctx.playerService->IsPlayerDataLoaded())
        return ActionQuery::Refuse(ActionRefusal::Unavailable);
    const auto next = pass->PassLevel(pass->NextPassLevel());
    if (!next) return ActionQuery::Refuse(ActionRefusal::AlreadyDone);  // every level is reached
    // With thresholds 10, 25 and 45 and level 2 next, 25 goes on to the price, 10 is AlreadyDone,
    // and 45 or 30 is Unavailable.
    if (m_points != next->points) {
        // A threshold below the next level's is reached already; anything else is no level on sale.
        for (int32_t level = 1; level < next->level; ++level)
            if (const auto row = pass->PassLevel(level); row && row->points == m_points) return ActionQuery::Refuse(ActionRefusal::AlreadyDone);
        return ActionQuery::Refuse(ActionRefusal::Unavailable);
    }
    const auto gems = m_ctx.ledger->GetCurrencyWithType(Currencies::CurrencyType::Hard);
    // A balance of exactly 20 is enough; 19 is refused.
    if (m_ctx.ledger->GetCurrency(gems) < kLevelPrice) return ActionQuery::Refuse(ActionRefusal::NotEnoughCurrency, kLevelPrice, gems);
    return ActionQuery::Allow(kLevelPrice, gems);
}

ActionResult BuyPassLevel::Execute() {
    const ActionQuery q = Query();
    if (!q.Allowed()) return ActionResult::From(q);
    // Paying comes first, so a refusal by the ledger leaves the points untouched.
    if (!m_ctx.ledger->TrySpendCurrency(q.currency, q.price, Currencies::CurrencyReason::PassLevelUnlock)) {
        BFTLogger::LogError("[BuyPassLevel] " + Describe() + ": the ledger refused " + std::to_string(q.price) + ": nothing bought",
                            "Actions");
        return ActionResult::From(ActionQuery::Refuse(ActionRefusal::NotEnoughCurrency, q.price, q.currency));
    }
    m_ctx.playerService->Progress().passToken = m_points;
    VEventManager::EventManager::Instance().Raise(GameEvents::PassUpdateTokenEvent{});
    return ActionResult::Ok();
}

}  // namespace Bustlefield::Actions
