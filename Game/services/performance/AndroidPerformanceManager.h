#pragma once
// Follows the five loading stages of start-up and prepares a loading-time
// annotation for each stage for the performance-telemetry plug-in. The
// annotations are prepared only: nothing records or sends them.
#include <optional>
#include <string>
#include <vector>

#include "VEventManager/Subscriptions.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"
#include "Game/core/events/ApplicationEvents.h"

namespace ApplicationEvents {
struct StartAppLoadingTime;
struct StageAppLoadingTime;
}  // namespace ApplicationEvents
namespace GameEvents {
struct ParkUninitialised;
}
namespace Bustlefield::Lifecycle {
struct RetryConnectionEvent;
}

namespace Bustlefield::Performance {

// The plug-in's loading-time metadata, with the values this game gives it.
struct LoadingTimeMetadata {
    int state = 5;
    int source = 3;
    int compressionLevel = 0;
    int networkTransferSpeed = 0;
    int networkLatency = 0;
    std::string networkConnectivity = "Unknown";
};

struct LoadingAnnotation {
    std::string stage;
    int stageNumber = 0;
    LoadingTimeMetadata metadata;
};

class AndroidPerformanceManager {
public:
    AndroidPerformanceManager();
    ~AndroidPerformanceManager();

    void Initialize();
    void Dispose();

    // The plug-in's number of a stage name; 0 for a name it does not know.
    static int StageNumber(const std::string& stageName);

    const std::string& CurrentStage() const { return m_currentStage; }
    const std::vector<std::string>& Stages() const { return m_stages; }
    // The annotation prepared last, if any.
    const std::optional<LoadingAnnotation>& LastAnnotation() const { return m_lastAnnotation; }

private:
    void OnStartAppLoadingTime(const ApplicationEvents::StartAppLoadingTime& e);
    void OnStageAppLoadingTime(const ApplicationEvents::StageAppLoadingTime& e);
    void OnRetryConnection(const Lifecycle::RetryConnectionEvent& e);
    void OnParkUninitialised(const GameEvents::ParkUninitialised& e);
    void StartStage(const std::string& stage);
    void PrepareAnnotation(const std::string& stage);

    std::vector<std::string> m_stages;
    std::string m_currentStage;
    std::optional<LoadingAnnotation> m_lastAnnotation;
    // The plug-in's recording handle: no recording is started, so it stays empty.
    void* m_loadingHandle = nullptr;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Performance
