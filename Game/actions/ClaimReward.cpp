/*
 * Claims one reward, with m_kind choosing between a task, a road reward, an achievement and the
 * season pass. Query turns the state kept by each source into allowed, already done or
 * unavailable, and Execute repeats it before acting. Tasks, road rewards and achievements are
 * claimed by a direct call to their service, while pass claims are only announced as events.
 */
#include "Game/actions/ClaimReward.h"

#include "Game/events/progression/PassEvents.h"
#include "Game/core/faces/IAchievementBoardManager.h"
#include "Game/core/faces/IPassClaims.h"
#include "Game/core/faces/ITaskBoardClaims.h"
#include "Game/core/log/BFTLogger.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Actions {

using Tasks::ClaimState;

ActionQuery ClaimReward::Query() const {
    if (m_kind == Kind::PassReward || m_kind == Kind::PassTrack) return QueryPass();
    if (m_kind == Kind::Achievement) {
        if (!m_ctx.achievements) return ActionQuery::Refuse(ActionRefusal::Unavailable);
        // Asked before CanClaim, whose plain no could not tell a claimed reward from one not yet
        // earned.
        if (m_ctx.achievements->IsClaimed(m_road, m_id)) return ActionQuery::Refuse(ActionRefusal::AlreadyDone);
        // Claims are free: the price is 0, and Gold merely fills the currency field.
        return m_ctx.achievements->CanClaim(m_road, m_id) ? ActionQuery::Allow(0, Currencies::Currency::Gold)
                                                           : ActionQuery::Refuse(ActionRefusal::Unavailable);
    }
    if (!m_ctx.taskClaims) return ActionQuery::Refuse(ActionRefusal::Unavailable);
    // Kinds handled above never get here, so whatever is not a task counts as a road reward.
    const ClaimState state =
        m_kind == Kind::Task ? m_ctx.taskClaims->TaskClaimState(m_id) : m_ctx.taskClaims->RoadRewardClaimState(m_id);
    switch (state) {
        case ClaimState::Claimable: return ActionQuery::Allow(0, Currencies::Currency::Gold);
        case ClaimState::Claimed: return ActionQuery::Refuse(ActionRefusal::AlreadyDone);
        // Listed without a default, so the compiler can warn when a new state is added; until
        // handled, such a state ends as Unavailable.
        case ClaimState::NotReady:
        case ClaimState::Unknown: break;
    }
    return ActionQuery::Refuse(ActionRefusal::Unavailable);
}

ActionResult ClaimReward::Execute() {
    const ActionQuery q = Query();
    if (!q.Allowed()) return ActionResult::From(q);
    if (m_kind == Kind::PassReward || m_kind == Kind::PassTrack) return ExecutePass();
    if (m_kind == Kind::Achievement) {
        // Query has just found the service present and the claim open, so neither is checked
        // again.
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

ActionQuery ClaimReward::QueryPass() const {
    const Tasks::IPassClaims* pass = m_ctx.passClaims;
    if (!pass || !pass->PassRunning()) return ActionQuery::Refuse(ActionRefusal::Unavailable);
    if (m_kind == Kind::PassTrack) {
        // One claimable reward is enough to allow the whole track, and it is tested before the
        // reasons for refusing.
        if (pass->HasPassRewardToClaim(m_super)) return ActionQuery::Allow(0, Currencies::Currency::Gold);
        // A closed super track offers nothing, nor does a track whose next level is not reached yet;
        // with every level reached and claimed the track is done.
        const bool closed = m_super && !pass->SuperTrackOpen();
        // With three levels, all reached and claimed, the next level has no row and an open track
        // is AlreadyDone. While level 3 is still ahead its row exists, and the track is
        // Unavailable.
        const bool levelAhead = pass->PassLevel(pass->NextPassLevel()).has_value();
        return ActionQuery::Refuse(closed || levelAhead ? ActionRefusal::Unavailable : ActionRefusal::AlreadyDone);
    }
    switch (pass->PassRewardClaimState(m_level, m_super)) {
        case ClaimState::Claimable: return ActionQuery::Allow(0, Currencies::Currency::Gold);
        case ClaimState::Claimed: return ActionQuery::Refuse(ActionRefusal::AlreadyDone);
        case ClaimState::NotReady:
        case ClaimState::Unknown: break;
    }
    return ActionQuery::Refuse(ActionRefusal::Unavailable);
}

// Relies on Execute having run Query first, which established that the pass service exists. Ok
// here means that the event was raised; no outcome is read back from its listeners.
ActionResult ClaimReward::ExecutePass() {
    auto& bus = VEventManager::EventManager::Instance();
    if (m_kind == Kind::PassTrack) {
        // A track is claimed with a single event that names no level, so m_level plays no part.
        bus.Raise(GameEvents::PassClaimAllRewardEvent{.isSuper = m_super});
        return ActionResult::Ok();
    }
    const auto row = m_ctx.passClaims->PassLevel(m_level);
    // The level's row holds separate rewards for the two tracks, and m_super picks the one sent.
    bus.Raise(GameEvents::PassRewardButtonTappedEvent{
        .rewardId = m_super ? row->superRewards : row->normalRewards, .level = row->level, .isSuper = m_super});
    return ActionResult::Ok();
}

}  // namespace Bustlefield::Actions
