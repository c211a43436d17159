#pragma once
// A wishing well as the level's layout finds it among its objects: whether it
// is the well that starts the well's tutorial step, and the well itself.
namespace Bustlefield::ParkBuildings { class WishingWell; }

namespace Bustlefield::ParksSystem {

class IWishingWellInstance {
public:
    virtual ~IWishingWellInstance() = default;
    virtual bool TriggerTutorial() const = 0;
    virtual ParkBuildings::WishingWell* AsWishingWell() = 0;
};

}  // namespace Bustlefield::ParksSystem
