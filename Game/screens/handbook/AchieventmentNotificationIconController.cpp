/*
 * Recomputes one icon's state from the manager each time an event that could change it arrives. No
 * event's content is kept, so repeated events are harmless and their order does not matter.
 */
#include "Game/screens/handbook/AchieventmentNotificationIconController.h"

#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/screens/HandBookEvents.h"
#include "Game/screens/handbook/VisitorAndStaffManager.h"

namespace Bustlefield::Visitors {

void AchieventmentNotificationIconController::OnEnable() {
    m_subscriptions.Listen<GameEvents::CurrencyChanged>(this, &AchieventmentNotificationIconController::OnCurrencyChanged);
    m_subscriptions.Listen<GameEvents::ParkInitialised>(this, &AchieventmentNotificationIconController::OnParkInitialised);
    m_subscriptions.Listen<GameEvents::RecruitmentNewStaffEvent>(this, &AchieventmentNotificationIconController::OnStaffRecruited);
    m_subscriptions.Listen<GameEvents::RecruitmentNewVisitorEvent>(this, &AchieventmentNotificationIconController::OnVisitorRecruited);
    // A page shown again may have missed balance changes while it was hidden.
    Refresh();
}

void AchieventmentNotificationIconController::OnParkInitialised(const GameEvents::ParkInitialised& e) {
    // The event comes with a park id; an initialisation under an id other than "main" leaves the
    // icon as it is.
    if (e.parkId == "main") Refresh();
}

void AchieventmentNotificationIconController::Refresh() {
    if (!m_notificationIcon) return;
    // Without a manager the test is false, so the icon is switched off rather than left in its
    // earlier state.
    m_notificationIcon->SetActive(m_visitorAndStaffManager && m_visitorAndStaffManager->CheckCanUseVisitorAndStaff());
}

}  // namespace Bustlefield::Visitors
