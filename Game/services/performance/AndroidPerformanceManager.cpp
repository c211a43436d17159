/*
 * Tracks which loading stage is expected next and keeps one annotation for it. Application, retry
 * and park events arrive through the subscriptions made in Initialize, and each change of stage
 * goes through StartStage, which sets the current name and replaces the annotation. The current
 * stage is empty until the first event that starts one.
 */
#include "Game/services/performance/AndroidPerformanceManager.h"

#include <algorithm>
#include <utility>

#include "Game/core/log/BFTLogger.h"
#include "Game/core/events/ApplicationEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Performance {

using VEventManager::EventManager;

// The order matters: OnStageAppLoadingTime takes the entry after the current one as the next
// stage.
AndroidPerformanceManager::AndroidPerformanceManager()
    : m_stages{"LoginScene", "DownLoadSettings", "LoadGameConfig", "BaseParksScene", "ParkLevelScene"} {}

AndroidPerformanceManager::~AndroidPerformanceManager() { Dispose(); }

void AndroidPerformanceManager::Initialize() {
    m_subscriptions.Listen<ApplicationEvents::StartAppLoadingTime>(this, &AndroidPerformanceManager::OnStartAppLoadingTime);
    m_subscriptions.Listen<ApplicationEvents::StageAppLoadingTime>(this, &AndroidPerformanceManager::OnStageAppLoadingTime);
    m_subscriptions.Listen<Lifecycle::RetryConnectionEvent>(this, &AndroidPerformanceManager::OnRetryConnection);
    m_subscriptions.Listen<GameEvents::ParkUninitialised>(this, &AndroidPerformanceManager::OnParkUninitialised);
}

void AndroidPerformanceManager::Dispose() {
    m_subscriptions.Clear();
}

// The numbers do not follow the positions in m_stages: "LoadGameConfig" is third there but has
// number 5, and "DownLoadSettings" has no entry here, so it gets 0.
int AndroidPerformanceManager::StageNumber(const std::string& stageName) {
    static const std::pair<const char*, int> numbers[] = {
        {"LoginScene", 1},     {"VersionChecker", 2}, {"ChilliConnectLogin", 3},
        {"LoginThirdParties", 4}, {"LoadGameConfig", 5}, {"ChilliConnectResolveConflicts", 6},
        {"BaseParksScene", 7}, {"ParkLevelScene", 8},
    };
    for (const auto& [name, number] : numbers)
        if (stageName == name) return number;
    return 0;
}

void AndroidPerformanceManager::OnStartAppLoadingTime(const ApplicationEvents::StartAppLoadingTime&) { StartStage("LoginScene"); }

void AndroidPerformanceManager::OnRetryConnection(const Lifecycle::RetryConnectionEvent&) { StartStage("LoginScene"); }

void AndroidPerformanceManager::OnParkUninitialised(const GameEvents::ParkUninitialised&) {
    // The next park's level stage is then the expected one.
    StartStage("ParkLevelScene");
}

// A mismatch is logged but does not resynchronise. If "LoginScene" is expected and
// "LoadGameConfig" arrives, the next expected stage is "DownLoadSettings", not the one after the
// reported stage.
void AndroidPerformanceManager::OnStageAppLoadingTime(const ApplicationEvents::StageAppLoadingTime& e) {
    if (e.stageId != m_currentStage)
        BFTLogger::LogError("APT loading stages don't match. Actual: " + e.stageId + " expected: " + m_currentStage);
    // Out of order or not, the pointer moves past the stage that was expected.
    auto it = std::find(m_stages.begin(), m_stages.end(), m_currentStage);
    // The last stage has no successor and stays current. An empty current stage is not in the
    // list, so a stage event before any start changes nothing.
    if (it == m_stages.end() || std::next(it) == m_stages.end()) return;
    StartStage(*std::next(it));
}

void AndroidPerformanceManager::StartStage(const std::string& stage) {
    m_currentStage = stage;
    PrepareAnnotation(stage);
}

void AndroidPerformanceManager::PrepareAnnotation(const std::string& stage) {
    LoadingAnnotation annotation;
    annotation.stage = stage;
    annotation.stageNumber = StageNumber(stage);
    m_lastAnnotation = std::move(annotation);
}

}  // namespace Bustlefield::Performance
