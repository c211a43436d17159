#include "VModules/GameConfiguration/WebRequestHelper.h"

#include "Engine/Core/World.h"

namespace VModules::GameConfiguration {

bool WebRequestHelper::HasRunner() {
    RoutineRunner* runner = s_runner.Get();
    return runner && !runner->gameObject()->IsDestroyed() && !runner->gameObject()->IsPendingDestroy();
}

RoutineRunner* WebRequestHelper::Runner() {
    if (!HasRunner()) {
        // A fresh world forgets the counter together with the runner.
        m_runnerCounter = 0;
        Engine::GameObject* go = Engine::GameObject::Create(kRunnerName);
        Engine::GameObject::DontDestroyOnLoad(go);
        s_runner = go->AddComponent<RoutineRunner>();
    }
    return s_runner.Get();
}

void WebRequestHelper::StartWebRequest(Engine::Net::HttpRequest request, OnComplete onComplete, bool autoDispose) {
    Runner()->StartCoroutine(SendRequest(std::move(request), std::move(onComplete), autoDispose));
}

Engine::Routine WebRequestHelper::SendRequest(Engine::Net::HttpRequest request, OnComplete onComplete,
                                              bool /*autoDispose*/) {
    ++m_runnerCounter;
    Engine::Net::HttpClient& client = s_client ? *s_client : Engine::Net::HttpClient::Shared();
    Engine::Net::HttpResponse response = co_await client.SendAsync(std::move(request));
    --m_runnerCounter;
    if (onComplete) onComplete(response);
    TryDestroyRoutineRunner();
}

void WebRequestHelper::TryDestroyRoutineRunner() {
    if (m_runnerCounter > 0 || !HasRunner()) return;
    Engine::GameObject::Destroy(s_runner.Get()->gameObject());
    s_runner.Reset();
}

}  // namespace VModules::GameConfiguration
