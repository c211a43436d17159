#pragma once
// Claiming a reward of the task board: a slot's completed task or a reached
// entry of the current road (named by its first reward). The board's slots
// and road items, the self-playing players and the tests call it. Query()
// asks the board (Unavailable for an unknown slot or entry and for one not
// reached yet, AlreadyDone once claimed); claims are free. Execute() claims
// through the board, which pays the reward, adds the points and raises
// `TaskBoardPressedEvent` once.
//
// The season pass's claims go the same way: one level's reward on a track
// (the tile's claim button) or every reached reward of a track (its claim-all
// button). Query() asks the pass (Unavailable while it does not run, for no
// such level, below the level's points or on a closed super track;
// AlreadyDone once claimed or with nothing left on the track); Execute()
// raises `PassRewardButtonTappedEvent` or `PassClaimAllRewardEvent`, which the
// pass answers by granting and recording the rewards.
//
//   auto claim = Actions::ClaimReward::Task(ctx, "slot_routine_1");
//   if (claim.Query().Allowed()) claim.Execute();
//   Actions::ClaimReward::PassTrack(ctx, /*isSuper=*/false).Execute();
#include <cstdint>
#include <string>

#include "Game/actions/ActionContext.h"
#include "Game/core/faces/IPlayerAction.h"
#include "Game/types/AchievementType.h"

namespace Bustlefield::Actions {

class ClaimReward : public IPlayerAction {
public:
    enum class Kind { Task, RoadReward, Achievement, PassReward, PassTrack };

    static ClaimReward Task(ActionContext ctx, std::string slotId) { return {std::move(ctx), Kind::Task, std::move(slotId)}; }
    static ClaimReward RoadReward(ActionContext ctx, std::string rewardId) {
        return {std::move(ctx), Kind::RoadReward, std::move(rewardId)};
    }
    // A milestone of one of the achievement board's roads.
    static ClaimReward Achievement(ActionContext ctx, Progression::AchievementType road, std::string rewardId) {
        ClaimReward claim{std::move(ctx), Kind::Achievement, std::move(rewardId)};
        claim.m_road = road;
        return claim;
    }

    // One level's reward of the season pass on the free or the super track.
    static ClaimReward PassReward(ActionContext ctx, int32_t level, bool isSuper) {
        ClaimReward claim{std::move(ctx), Kind::PassReward, std::to_string(level)};
        claim.m_level = level;
        claim.m_super = isSuper;
        return claim;
    }
    // Every reached and unclaimed reward of one track of the season pass.
    static ClaimReward PassTrack(ActionContext ctx, bool isSuper) {
        ClaimReward claim{std::move(ctx), Kind::PassTrack, isSuper ? "super" : "normal"};
        claim.m_super = isSuper;
        return claim;
    }

    std::string Describe() const override {
        switch (m_kind) {
            case Kind::Task: return "claim task " + m_id;
            case Kind::RoadReward: return "claim road reward " + m_id;
            case Kind::Achievement: return "claim achievement " + std::string(Progression::ToString(m_road)) + "/" + m_id;
            case Kind::PassReward: return std::string("claim pass level ") + m_id + (m_super ? " (super)" : " (normal)");
            case Kind::PassTrack: return "claim the pass's " + m_id + " track";
        }
        return "claim " + m_id;
    }
    ActionQuery Query() const override;
    ActionResult Execute() override;

    Kind ClaimKind() const { return m_kind; }
    const std::string& Id() const { return m_id; }

private:
    ClaimReward(ActionContext ctx, Kind kind, std::string id) : m_ctx(std::move(ctx)), m_kind(kind), m_id(std::move(id)) {}

    ActionContext m_ctx;
    Kind m_kind;
    std::string m_id;
    Progression::AchievementType m_road = Progression::AchievementType::None;
    int32_t m_level = 0;
    bool m_super = false;

    ActionQuery QueryPass() const;
    ActionResult ExecutePass();
};

}  // namespace Bustlefield::Actions
