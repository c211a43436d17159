#pragma once
// Runs web requests as frame-resumed routines on a hidden runner object that
// exists only while requests are in flight. Time-outs are the request's own.
#include <functional>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Routine.h"
#include "Engine/Net/Http.h"

namespace VModules::GameConfiguration {

class RoutineRunner : public Engine::Behaviour {};

class WebRequestHelper {
public:
    using OnComplete = std::function<void(const Engine::Net::HttpResponse&)>;
    static constexpr const char* kRunnerName = "WebRequestHelper_RoutineRunner";

    // The response is handed to onComplete (when given) on the main thread.
    // autoDispose is kept for callers that want the request forgotten at once;
    // a response is always released after onComplete.
    static void StartWebRequest(Engine::Net::HttpRequest request, OnComplete onComplete = {}, bool autoDispose = true);
    static Engine::Routine SendRequest(Engine::Net::HttpRequest request, OnComplete onComplete, bool autoDispose);
    static void TryDestroyRoutineRunner();

    static int RunnerCounter() { return m_runnerCounter; }
    static bool HasRunner();
    // Requests go through this client (tests may use one of their own).
    static void SetClient(Engine::Net::HttpClient* client) { s_client = client; }

private:
    static RoutineRunner* Runner();
    static inline Engine::Ref<RoutineRunner> s_runner;
    static inline int m_runnerCounter = 0;
    static inline Engine::Net::HttpClient* s_client = nullptr;
};

}  // namespace VModules::GameConfiguration
