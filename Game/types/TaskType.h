#pragma once
// The kinds of task-board slot and task.
#include <cstdint>

namespace Bustlefield::Progression {

enum class TaskType : int32_t {
    Unknown = 0,
    Journey = 1,
    Routine = 2,
};

}  // namespace Bustlefield::Progression
