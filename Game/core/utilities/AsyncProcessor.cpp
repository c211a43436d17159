#include "Game/core/utilities/AsyncProcessor.h"

namespace Bustlefield::Utilities {

AsyncProcessor* AsyncProcessor::CreatePersistent() {
    auto* object = Engine::GameObject::Create("AsyncProcessor");
    Engine::GameObject::DontDestroyOnLoad(object);
    return object->AddComponent<AsyncProcessor>();
}

Engine::RoutineHandle AsyncProcessor::StartRoutine(Engine::Routine routine) {
    if (!m_isActive || IsDestroyed()) return {};
    return StartCoroutine(std::move(routine));
}

void AsyncProcessor::StopRoutine(const Engine::RoutineHandle& handle) {
    if (!m_isActive || IsDestroyed()) return;
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    if (handle.state.expired()) return;
    StopCoroutine(handle);
}

}  // namespace Bustlefield::Utilities
