#include "Game/analytics/tracking/AnalyticsLocalNotificationsSetter.h"

#include "Game/persistence/AnalyticsUserData.h"
#include "Game/persistence/IPlayerService.h"

namespace Bustlefield::Analytics {

void AnalyticsLocalNotificationsSetter::Dispose() {
    // The record belongs to the loaded save: without one there is nothing to switch off.
    if (m_playerService && m_playerService->IsPlayerDataLoaded()) m_playerService->AnalyticsUserData().NotificationsEnabled = false;
}

}  // namespace Bustlefield::Analytics
