#pragma once
// The one runner of frame-resumed routines for services that are not scene
// components (the game clock, expiry timers, offers, ...).
#include <optional>

#include "Engine/Core/Routine.h"

namespace Bustlefield {

class IAsyncProcessor {
public:
    virtual ~IAsyncProcessor() = default;
    // The handle of the started routine, or none when the runner can no longer run it.
    virtual std::optional<Engine::RoutineHandle> StartRoutine(Engine::Routine routine) = 0;
    virtual void StopRoutine(const std::optional<Engine::RoutineHandle>& handle) = 0;
};

}  // namespace Bustlefield
