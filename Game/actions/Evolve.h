#pragma once
// Starting a placed ride's next evolution: the evolution plate of the upgrade
// panel and the lack popup once the missing currency is bought. Query() gives
// the offered evolution's price (the first of the next level's list, offered
// once every module is at its limit); it refuses while the ride is built or
// evolving, or every builder is busy (Unavailable), and past the ride's last
// evolution (AlreadyDone). Execute() pays with the evolution reason and
// raises `EvolutionStarted` once; the placed ride answers it by writing the
// evolution into its save record (level, running, end date), saving and
// taking itself out of service behind its evolution site.
#include <memory>
#include <string>

#include "Game/actions/ActionContext.h"
#include "Game/core/faces/IPlayerAction.h"

class IParkActionTarget;
namespace Bustlefield::ParkBuildings { class BuildingEvolutionInfo; }

namespace Bustlefield::Actions {

class Evolve : public IPlayerAction {
public:
    // `feedback`: where the evolution's park-action tokens show (the plate; may be null).
    Evolve(ActionContext ctx, std::string buildingId, IParkActionTarget* feedback = nullptr)
        : m_ctx(std::move(ctx)), m_buildingId(std::move(buildingId)), m_feedback(feedback) {}

    std::string Describe() const override { return "evolve " + m_buildingId; }
    ActionQuery Query() const override;
    ActionResult Execute() override;

    const std::string& BuildingId() const { return m_buildingId; }
    // The evolution the ride would start now (null when none is offered).
    std::shared_ptr<ParkBuildings::BuildingEvolutionInfo> OfferedEvolution() const;

private:
    ActionContext m_ctx;
    std::string m_buildingId;
    IParkActionTarget* m_feedback = nullptr;
};

}  // namespace Bustlefield::Actions
