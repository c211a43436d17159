#pragma once
// What the scene components on or below a placed building ask of it, and the
// components below a ride's hub that are handed the building id when it starts.
#include <string>

namespace Bustlefield::ParkBuildings {

// The placed building on a scene object: its catalogue id.
class IBuildingIdentity {
public:
    virtual ~IBuildingIdentity() = default;
    virtual std::string CatalogueBuildingId() const = 0;
};

// A component that takes the id of the building it belongs to.
class IBuildingIdReceiver {
public:
    virtual ~IBuildingIdReceiver() = default;
    virtual const std::string& BuildingId() const = 0;
    virtual void SetBuildingId(const std::string& buildingId) = 0;
};

}  // namespace Bustlefield::ParkBuildings
