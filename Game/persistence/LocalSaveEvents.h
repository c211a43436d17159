#pragma once
// Failures of the local save files, announced on the event bus (analytics
// reports them).
#include <memory>
#include <string>

#include "VEventManager/EventManager.h"

namespace Bustlefield::Progress {

// What went wrong in a read or write of a save file.
struct PersistenceError {
    std::string type;     // "IOException", "FormatException", ...
    std::string message;
    std::string stack;    // where in the save road it happened
    bool diskFull = false;
};

struct LocalLoadExceptionEvent {
    std::shared_ptr<const PersistenceError> exception{};  // may be null
};

struct LocalSaveExceptionEvent {
    std::shared_ptr<const PersistenceError> exception{};  // may be null
};

}  // namespace Bustlefield::Progress
