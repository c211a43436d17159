#pragma once
// What the slots ask of the building standing in one: its catalogue id, and
// the asset reference it was created through, which it releases when it goes.
// Found on the created object with GetComponentInChildren<IPlacedBuilding>().
// A previewed ride also shows the control that confirms its build (the first
// build's tutorial step frames it); other buildings have none.
#include <memory>
#include <string>

namespace Engine { class Transform; }
namespace Engine::Assets { class AssetReference; }

namespace Bustlefield::ParkBuildings {

class IPlacedBuilding {
public:
    virtual ~IPlacedBuilding() = default;
    virtual const std::string& PlacedBuildingId() = 0;
    // The loader's own reference (the catalogue keys handles by its identity);
    // `owner` keeps what holds it alive for as long as the building needs it.
    virtual void SetAssetReference(const Engine::Assets::AssetReference* reference, std::shared_ptr<const void> owner) = 0;
    // The confirm control of the building's placement panel while it is shown, else none.
    virtual Engine::Transform* PlacementConfirmControl() { return nullptr; }
};

}  // namespace Bustlefield::ParkBuildings
