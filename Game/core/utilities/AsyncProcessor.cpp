/*
 * Puts the runner on an object that outlives scene changes, and starts or stops coroutines on it
 * until it is destroyed.
 */
#include "Game/core/utilities/AsyncProcessor.h"

namespace Bustlefield::Utilities {

std::shared_ptr<AsyncProcessor> AsyncProcessor::CreatePersistent() {
    auto* object = Engine::GameObject::Create("AsyncProcessor");
    Engine::GameObject::DontDestroyOnLoad(object);
    auto* runner = object->AddComponent<AsyncProcessor>();
    // The cast pointer shares ownership with the component itself, so a service's copy keeps the
    // memory valid after the scene object is gone.
    return std::static_pointer_cast<AsyncProcessor>(runner->shared_from_this());
}

std::optional<Engine::RoutineHandle> AsyncProcessor::StartRoutine(Engine::Routine routine) {
    if (!m_isActive || IsDestroyed()) return std::nullopt;
    return StartCoroutine(std::move(routine));
}

void AsyncProcessor::StopRoutine(const std::optional<Engine::RoutineHandle>& handle) {
    if (!m_isActive || IsDestroyed() || !handle) return;
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    StopCoroutine(*handle);
}

}  // namespace Bustlefield::Utilities
