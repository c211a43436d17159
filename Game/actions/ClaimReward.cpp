#include "Game/actions/ClaimReward.h"

#include "Game/core/faces/IAchievementBoardManager.h"
#include "Game/core/faces/ITaskBoardClaims.h"
#include "Game/core/log/BFTLogger.h"

namespace Bustlefield::Actions {

using Tasks::ClaimState;

ActionQuery ClaimReward::Query() const {
    if (m_kind == Kind::Achievement) {
        if (!m_ctx.achievements) return ActionQuery::Refuse(ActionRefusal::Unavailable);
        if (m_ctx.achievements->IsClaimed(m_road, m_id)) return ActionQuery::Refuse(ActionRefusal::AlreadyDone);
        return m_ctx.achievements->CanClaim(m_road, m_id) ? ActionQuery::Allow(0, Currencies::Currency::Gold)
                                                           : ActionQuery::Refuse(ActionRefusal::Unavailable);
    }
    if (!m_ctx.taskClaims) return ActionQuery::Refuse(ActionRefusal::Unavailable);
    const ClaimState state =
        m_kind == Kind::Task ? m_ctx.taskClaims->TaskClaimState(m_id) : m_ctx.taskClaims->RoadRewardClaimState(m_id);
    switch (state) {
        case ClaimState::Claimable: return ActionQuery::Allow(0, Currencies::Currency::Gold);
        case ClaimState::Claimed: return ActionQuery::Refuse(ActionRefusal::AlreadyDone);
        case ClaimState::NotReady:
        case ClaimState::Unknown: break;
    }
    return ActionQuery::Refuse(ActionRefusal::Unavailable);
}

ActionResult ClaimReward::Execute() {
    const ActionQuery q = Query();
    if (!q.Allowed()) return ActionResult::From(q);
    if (m_kind == Kind::Achievement) {
        m_ctx.achievements->Claim(m_road, m_id);
        return ActionResult::Ok();
    }
    const bool claimed = m_kind == Kind::Task ? m_ctx.taskClaims->ClaimTask(m_id) : m_ctx.taskClaims->ClaimRoadReward(m_id);
    if (!claimed) {
        BFTLogger::LogError("[ClaimReward] " + Describe() + ": the board refused a claim it offered: nothing claimed", "Actions");
        return ActionResult::From(ActionQuery::Refuse(ActionRefusal::Unavailable));
    }
    return ActionResult::Ok();
}

}  // namespace Bustlefield::Actions
