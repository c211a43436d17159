/*
 * Turns the recorded frame rate into a performance stage at intervals. Park events switch the
 * checking on and off, Tick counts game time while it is on, and CheckPerformanceStage compares
 * the rate with the sorted limits and reports a change. Initialize must run first, since it fills
 * the stage list and subscribes to the events.
 */
#include "Game/services/performance/PerformanceStageService.h"

#include <algorithm>

#include "Engine/Core/Time.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/persistence/AnalyticsUserData.h"
#include "Game/persistence/IPlayerService.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Performance {

using VEventManager::EventManager;

PerformanceStageService::PerformanceStageService(std::shared_ptr<Progress::IPlayerService> playerService,
                                                 std::shared_ptr<PerformanceSettings> performanceSettings)
    : m_playerService(std::move(playerService)), m_performanceSettings(std::move(performanceSettings)) {}

PerformanceStageService::~PerformanceStageService() { Dispose(); }

void PerformanceStageService::Initialize() {
    // This is a copy, so later edits to the settings' list have no effect until the next
    // Initialize, whereas Tick reads the interval from the settings each time.
    m_listPerformanceStages = m_performanceSettings ? m_performanceSettings->listPerformanceStages
                                                    : std::vector<PerformanceStage>{};
    // Highest limit first, because CheckPerformanceStage takes the first match. Stages with equal
    // limits keep their order from the settings.
    std::stable_sort(m_listPerformanceStages.begin(), m_listPerformanceStages.end(),
                     [](const PerformanceStage& a, const PerformanceStage& b) { return a.lowLimitFPS > b.lowLimitFPS; });
    m_subscriptions.Listen<GameEvents::ParkInitialised>(this, &PerformanceStageService::OnParkInitialised);
    m_subscriptions.Listen<GameEvents::ParkUninitialised>(this, &PerformanceStageService::OnParkUninitialised);
    m_subscriptions.Listen<GameEvents::AllParkBuildingsPlaced>(this, &PerformanceStageService::OnAllParkBuildingsPlaced);
}

void PerformanceStageService::Dispose() {
    m_subscriptions.Clear();
}

void PerformanceStageService::OnParkInitialised(const GameEvents::ParkInitialised&) {
    m_parkInitialized = true;
    // Full, so that the first check comes on the first frame once every building stands.
    m_accumSecondsCheckPerformanceStage = m_performanceSettings ? m_performanceSettings->secondsCheckPerformanceStage : 0;
}

void PerformanceStageService::OnAllParkBuildingsPlaced(const GameEvents::AllParkBuildingsPlaced&) {
    // Counts only after ParkInitialised; a notice that comes earlier is dropped and checking stays
    // off.
    if (m_parkInitialized) m_allBuildingsPlaced = true;
}

void PerformanceStageService::OnParkUninitialised(const GameEvents::ParkUninitialised&) {
    m_parkInitialized = false;
    m_allBuildingsPlaced = false;
}

void PerformanceStageService::Tick() {
    if (!IsChecking() || !m_performanceSettings) return;
    m_accumSecondsCheckPerformanceStage += Engine::Time::deltaTime();
    if (m_accumSecondsCheckPerformanceStage < m_performanceSettings->secondsCheckPerformanceStage) return;
    // Time beyond the interval is dropped, not carried over: with an interval of 10, reaching
    // 10.02 starts again from 0.
    m_accumSecondsCheckPerformanceStage = 0;
    CheckPerformanceStage();
}

void PerformanceStageService::CheckPerformanceStage() {
    // The record exists only once the save is loaded; before that the value stays.
    if (m_playerService && m_playerService->IsPlayerDataLoaded()) m_currentFps = m_playerService->AnalyticsUserData().fps;

    const PerformanceStageId before = m_currentStageId;
    for (const auto& stage : m_listPerformanceStages) {
        // The limit itself is excluded. With limits 40, 25 and 0, a rate of 41 is Good, 40 is
        // Normal and 25 is Bad, while 0 matches nothing and leaves the current stage as it was.
        if (stage.lowLimitFPS < static_cast<float>(m_currentFps)) {
            m_currentStageId = stage.stageId;
            break;
        }
    }
    if (m_currentStageId == before) return;
    BFTLogger::Log("Update performance stage: CurrentStageId=" + PerformanceStageName(m_currentStageId), "Performance");
    // Called after the new stage is stored, so the callback can read it from CurrentStageId.
    if (m_stageUpdated) m_stageUpdated();
}

}  // namespace Bustlefield::Performance
