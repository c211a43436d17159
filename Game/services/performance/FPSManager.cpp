#include "Game/services/performance/FPSManager.h"

#include <cmath>

#include "Engine/Core/Time.h"
#include "Game/persistence/AnalyticsUserData.h"
#include "Game/persistence/IPlayerService.h"

namespace Bustlefield::Performance {

void FPSManager::Update() { AddFrame(Engine::Time::unscaledDeltaTime()); }

void FPSManager::AddFrame(float unscaledDeltaTime) {
    // A frame of no measurable length (the first one, a paused clock) says nothing about the rate.
    if (!(unscaledDeltaTime > 0)) return;
    m_fps = 1.f / unscaledDeltaTime;
    m_avgFps = m_avgFps + (m_fps - m_avgFps) * SmoothingFactor;
    // The record exists only once the save is loaded.
    if (m_playerService && m_playerService->IsPlayerDataLoaded())
        m_playerService->AnalyticsUserData().fps = static_cast<int32_t>(std::lround(m_avgFps));
}

}  // namespace Bustlefield::Performance
