#pragma once
// A placed building that an area preview can show before the area is bought.
namespace Bustlefield::ParkBuildings {

class IPreviewableBuilding {
public:
    virtual ~IPreviewableBuilding() = default;
    virtual void SetPreviewed(bool previewed) = 0;
    virtual bool Previewed() const = 0;
};

}  // namespace Bustlefield::ParkBuildings
