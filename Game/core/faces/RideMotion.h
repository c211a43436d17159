#pragma once
// What a ride's cycle asks of the parts it moves while it serves: vehicles on
// paths, spinning and swinging parts. The ride enables them when service
// starts, hands them the laps and the speed (laps per second), a new speed when
// a boost changes it, and disables them when service ends.
namespace Bustlefield::ParkBuildings {

class IRideMotion {
public:
    virtual ~IRideMotion() = default;
    // A new run of `laps` whole laps at `speed` laps per second.
    virtual void UpdateLapsAndSpeed(int laps, float speed) = 0;
    // The speed changes during a run; the run's length stays.
    virtual void UpdateSpeed(int laps, float speed) = 0;
    // The length of one run's lap in the part's own units.
    virtual float GetPathLength() const = 0;
};

// A vehicle on a path waits until the ride has landed (its placement bounce
// ended), then finds its place on the path.
class IRidePathVehicle : public IRideMotion {
public:
    virtual void Initialize() = 0;
    // It has found its place on its track.
    virtual bool IsInitialized() const = 0;
};

}  // namespace Bustlefield::ParkBuildings
