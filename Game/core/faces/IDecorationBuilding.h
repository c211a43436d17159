#pragma once
// What a freely placed object's draggable asks of the building it carries:
// whether the building is a mascot or a trophy (those count as saved by the
// park's decorations list rather than by a saved position) and the player's
// removal, used when a saved object no longer fits where it was saved.
// Found on the object or below it with GetComponentInChildren<IDecorationBuilding>().
namespace Bustlefield::ParkBuildings {

class IDecorationBuilding {
public:
    virtual ~IDecorationBuilding() = default;
    virtual bool IsMascotOrTrophy() const = 0;
    // False (and nothing raised) unless the building may be removed.
    virtual bool TryRemoveBuilding() = 0;
};

}  // namespace Bustlefield::ParkBuildings
