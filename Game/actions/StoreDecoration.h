#pragma once
// Putting a placed freely placed building (decoration, food stand, service)
// back into the current park's storage: the remove popup (opened from the
// upgrade panel's remove button) stores through it. Rides go back to their
// slot's storage through the slots manager; mascots and trophies keep their
// own removal events.
//
// Query: Unavailable without the player's data or the catalogue, for a
// building the park does not offer as a freely placed one, or one that cannot
// be removed; AlreadyDone when the object no longer stands in the park (a
// stored copy stored again).
//
// Execute: marks the record stored, counts the stashed copy and drops the
// object's position and decoration entry (a predefined object is remembered
// as stashed), lowers the placed count, raises BuildingRemoved with the
// object's name, then saves "回收设施". The placed building follows the event:
// it tells its visitors and leaves the scene.
#include <string>

#include "Engine/Core/Ref.h"
#include "Game/actions/ActionContext.h"
#include "Game/core/faces/IPlayerAction.h"

namespace Bustlefield::ParkBuildings { class BuildingInfo; class Building; }

namespace Bustlefield::Actions {

class StoreDecoration : public IPlayerAction {
public:
    // predefined: the object belongs to an area of the level rather than to the park's decorations.
    // placed: the scene's building, when there is one, handed on in the event to the parts that hold it (a
    // trophy's boosted stands); it reads empty once gone.
    StoreDecoration(ActionContext ctx, std::string buildingId, std::string objectName, bool predefined,
                    Engine::Ref<ParkBuildings::Building> placed = {});

    std::string Describe() const override;
    ActionQuery Query() const override;
    ActionResult Execute() override;

private:
    const ParkBuildings::BuildingInfo* Info() const;
    bool StandsInPark() const;

    ActionContext m_ctx;
    std::string m_buildingId;
    std::string m_objectName;
    bool m_predefined = false;
    Engine::Ref<ParkBuildings::Building> m_placed;
};

}  // namespace Bustlefield::Actions
