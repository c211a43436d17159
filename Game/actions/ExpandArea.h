#pragma once
// Buying one area of the current park: the expansion plate's confirm button
// (also the tutorial's expansion step) and the lack popup once the missing
// currency is bought. Query() prices the area in its currency (AlreadyDone
// once the save holds it open). Execute() pays with the area-expansion
// reason, raises `ParkBeforeExpanded` (the level's layout shows the area,
// opens it in the save, raises `ParkExpanded` and saves), makes sure the save
// holds the area open and, in the main park, gives the expansion's stars.
#include <cstdint>
#include <string>

#include "Game/actions/ActionContext.h"
#include "Game/core/faces/IPlayerAction.h"

namespace Bustlefield::Actions {

class ExpandArea : public IPlayerAction {
public:
    // The stars every main-park expansion gives.
    static constexpr int64_t kStarsPerMainExpansion = 500;

    ExpandArea(ActionContext ctx, std::string areaId) : m_ctx(std::move(ctx)), m_areaId(std::move(areaId)) {}

    std::string Describe() const override { return "expand " + m_areaId; }
    ActionQuery Query() const override;
    ActionResult Execute() override;

    const std::string& AreaId() const { return m_areaId; }
    // The stars the last Execute gave (0 outside the main park or before it ran).
    int64_t StarsGiven() const { return m_starsGiven; }

private:
    void Apply(const std::string& parkId);

    ActionContext m_ctx;
    std::string m_areaId;
    int64_t m_starsGiven = 0;
};

}  // namespace Bustlefield::Actions
