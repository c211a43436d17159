#pragma once
// A slot of the task board as the interface relays ask it: show the task
// newly assigned to it (at the end of its refresh animation).
namespace Bustlefield::Progression {

class ITaskSlot {
public:
    virtual ~ITaskSlot() = default;
    virtual void SetNewTaskInfo() = 0;
};

}  // namespace Bustlefield::Progression
