#pragma once
// Claiming a reward of the task board: a slot's completed task or a reached
// entry of the current road (named by its first reward). The board's slots
// and road items, the self-playing players and the tests call it. Query()
// asks the board (Unavailable for an unknown slot or entry and for one not
// reached yet, AlreadyDone once claimed); claims are free. Execute() claims
// through the board, which pays the reward, adds the points and raises
// `TaskBoardPressedEvent` once.
//
//   auto claim = Actions::ClaimReward::Task(ctx, "slot_routine_1");
//   if (claim.Query().Allowed()) claim.Execute();
#include <string>

#include "Game/actions/ActionContext.h"
#include "Game/core/faces/IPlayerAction.h"
#include "Game/types/AchievementType.h"

namespace Bustlefield::Actions {

class ClaimReward : public IPlayerAction {
public:
    enum class Kind { Task, RoadReward, Achievement };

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

    std::string Describe() const override {
        switch (m_kind) {
            case Kind::Task: return "claim task " + m_id;
            case Kind::RoadReward: return "claim road reward " + m_id;
            case Kind::Achievement: return "claim achievement " + std::string(Progression::ToString(m_road)) + "/" + m_id;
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
};

}  // namespace Bustlefield::Actions
