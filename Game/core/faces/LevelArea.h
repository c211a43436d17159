#pragma once
// One area of a park level as the flow field's markers see it: its id (the
// expansion that opens it), its neighbours and whether it is only shown as an
// expansion preview. The level's areas (LevelChunk) are such areas; the
// parts an area's preview shows come after it.
#include <string>

namespace Bustlefield::ParksSystem { class LevelChunk; }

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

// What an area's preview shows with its ground: a building or a chest the
// level author placed in the area. The area binds each part to itself when it
// starts (and again when it becomes the park's first open area): the part then
// shows exactly while its area is open.
class IAreaPreviewPart {
public:
    virtual ~IAreaPreviewPart() = default;
    virtual void ShowFromPreview(bool show) = 0;
    virtual void BindToArea(ParksSystem::LevelChunk* area) = 0;
};

// The gate at an area's edge as its area sees it: while the area is
// previewed the gate shows itself without its expand buttons.
class IAreaGate {
public:
    virtual ~IAreaGate() = default;
    virtual void ShowPreview(bool show) = 0;
};

}  // namespace Bustlefield::Navigation
