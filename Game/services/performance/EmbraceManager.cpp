/*
 * Holds the name of the current loading stage, which Initialize and each start-of-loading event
 * set to the first entry of the stage list. Stage and config events are subscribed to, but their
 * handlers leave the state alone.
 */
#include "Game/services/performance/EmbraceManager.h"

#include "Game/config/ConfigEvents.h"
#include "Game/core/events/ApplicationEvents.h"

namespace Bustlefield::Performance {

EmbraceManager::EmbraceManager()
    : m_stages{"LoginScene", "DownLoadSettings", "LoadGameConfig", "BaseParksScene", "ParkLevelScene"} {}

void EmbraceManager::Initialize() {
    // Set before subscribing, so CurrentStage is already a valid name when the first event
    // arrives. The constructor fills the list, so front() has an element to return.
    m_currentStage = m_stages.front();
    m_subscriptions.Listen<Configs::ConfigLoadedEvent>(this, &EmbraceManager::OnConfigLoaded);
    m_subscriptions.Listen<ApplicationEvents::StartAppLoadingTime>(this, &EmbraceManager::OnStartAppLoadingTime);
    m_subscriptions.Listen<ApplicationEvents::StageAppLoadingTime>(this, &EmbraceManager::OnStageAppLoadingTime);
}

void EmbraceManager::Dispose() { m_subscriptions.Clear(); }

void EmbraceManager::OnStartAppLoadingTime(const ApplicationEvents::StartAppLoadingTime&) { m_currentStage = m_stages.front(); }

// The monitor would annotate here; there is none, so a stage leaves the current one as it is.
void EmbraceManager::OnStageAppLoadingTime(const ApplicationEvents::StageAppLoadingTime&) {}

void EmbraceManager::OnConfigLoaded(const Configs::ConfigLoadedEvent&) {}

}  // namespace Bustlefield::Performance
