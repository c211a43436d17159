#pragma once
// The one runner of frame-resumed routines for services that are not scene
// components (the game clock, expiry timers, offers, the tutorial, ...). The
// project context binds one instance for the whole run.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Routine.h"

namespace Bustlefield::Utilities {

class IAsyncProcessor {
public:
    virtual ~IAsyncProcessor() = default;
    // Starts the routine; an empty handle when it could not start.
    virtual Engine::RoutineHandle StartRoutine(Engine::Routine routine) = 0;
    virtual void StopRoutine(const Engine::RoutineHandle& handle) = 0;
};

class AsyncProcessor : public Engine::Behaviour, public IAsyncProcessor {
public:
    // A persistent object named "AsyncProcessor" that carries the runner.
    static AsyncProcessor* CreatePersistent();

    // Runs the routine on this component (at once up to its first wait). Once
    // the component is destroyed nothing starts: the handle is empty.
    Engine::RoutineHandle StartRoutine(Engine::Routine routine) override;
    // Stops the routine while the component lives on an active object; an
    // empty handle, or a destroyed or inactive runner, does nothing.
    void StopRoutine(const Engine::RoutineHandle& handle) override;

    bool IsActive() const { return m_isActive; }

    void OnDestroy() override { m_isActive = false; }

private:
    bool m_isActive = true;  // from creation until destruction
};

}  // namespace Bustlefield::Utilities
