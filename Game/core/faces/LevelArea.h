#pragma once
// One area of a park level as the flow field's markers see it: its id (the
// expansion that opens it), its neighbours and whether it is only shown as an
// expansion preview. The level's areas (LevelChunk) are such areas.
#include <string>

namespace Bustlefield::Navigation {

class ILevelArea {
public:
    virtual ~ILevelArea() = default;
    virtual const std::string& AreaId() const = 0;
    virtual ILevelArea* LeftArea() const = 0;
    virtual ILevelArea* RightArea() const = 0;
    virtual bool IsAreaPreview() const = 0;
    // The area's component is active and enabled.
    virtual bool IsAreaActive() const = 0;
};

}  // namespace Bustlefield::Navigation
