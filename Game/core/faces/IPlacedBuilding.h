#pragma once
// What the slots ask of the building standing in one: its catalogue id, and
// the asset reference it was created through, which it releases when it goes.
// Found on the created object with GetComponentInChildren<IPlacedBuilding>().
#include <string>

namespace Engine::Assets { class AssetReference; }

namespace Bustlefield::ParkBuildings {

class IPlacedBuilding {
public:
    virtual ~IPlacedBuilding() = default;
    virtual const std::string& PlacedBuildingId() = 0;
    // The reference must outlive the building (the loader's own list entry).
    virtual void SetAssetReference(const Engine::Assets::AssetReference* reference) = 0;
};

}  // namespace Bustlefield::ParkBuildings
