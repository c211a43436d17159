#pragma once
// The entrance spawner's group schedule as the entrance bus reads and sets
// it: the pause running after a group, how much of the next group has come,
// and the group size and pause the entrance's modules give.
namespace Bustlefield::Visitors {

class IVisitorGroupSchedule {
public:
    virtual ~IVisitorGroupSchedule() = default;
    // Seconds left of the pause after a group; 0 or less while a group spawns.
    virtual float GroupCooldown() const = 0;
    // Visitors of the current group spawned so far.
    virtual int SpawnedOfGroup() const = 0;
    virtual void SetGroup(int size, float delaySeconds) = 0;
};

}  // namespace Bustlefield::Visitors
