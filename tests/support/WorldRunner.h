#pragma once
// Runs a service's routines on the world's frame loop, as the game's runner
// does: a test moves them on by running frames. `started` counts the routines
// handed to it.
#include <optional>
#include <utility>

#include "Engine/Core/Routine.h"
#include "Game/core/IAsyncProcessor.h"

namespace TestSupport {

class WorldRunner : public Bustlefield::IAsyncProcessor {
public:
    int started = 0;

    std::optional<Engine::RoutineHandle> StartRoutine(Engine::Routine routine) override {
        ++started;
        return Engine::Routines::Start(std::move(routine));
    }
    void StopRoutine(const std::optional<Engine::RoutineHandle>& handle) override {
        if (handle) Engine::Routines::Stop(*handle);
    }
};

}  // namespace TestSupport
