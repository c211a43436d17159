#pragma once
// A part that must hold still while its building is dragged about.
namespace Bustlefield::ParksSystem {

class IDraggable {
public:
    virtual ~IDraggable() = default;
    virtual void OnDragStarted() = 0;
    virtual void OnDragStopped() = 0;
};

}  // namespace Bustlefield::ParksSystem
