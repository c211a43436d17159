#pragma once
// The one runner of frame-resumed routines for services that are not scene
// components (the game clock, expiry timers, offers, the tutorial, ...). The
// project context binds one instance for the whole run, under IAsyncProcessor.
#include <memory>
#include <optional>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Routine.h"
#include "Game/core/IAsyncProcessor.h"

namespace Bustlefield::Utilities {

class AsyncProcessor : public Engine::Behaviour, public IAsyncProcessor {
public:
    // A persistent object named "AsyncProcessor" that carries the runner. The
    // services share the component: once it is destroyed they still hold a
    // valid object that simply starts nothing.
    static std::shared_ptr<AsyncProcessor> CreatePersistent();

    // Runs the routine on this component (at once up to its first wait). Once
    // the component is destroyed nothing starts: the answer is none.
    std::optional<Engine::RoutineHandle> StartRoutine(Engine::Routine routine) override;
    // Stops the routine while the component lives on an active object; no
    // handle, or a destroyed or inactive runner, does nothing.
    void StopRoutine(const std::optional<Engine::RoutineHandle>& handle) override;

    bool IsActive() const { return m_isActive; }

    void OnDestroy() override { m_isActive = false; }

private:
    bool m_isActive = true;  // from creation until destruction
};

}  // namespace Bustlefield::Utilities
