/*
 * Scene, park and session events start and stop the heartbeat here, and its notices become one
 * pending popup that Tick requests. m_onlineHeartbeatActive says that the guard is on duty and
 * stays true through a pause; m_connectionIssuePopupToShow holds the issue until it can be shown,
 * with Popup::Unknown for none. OnConnectionIssue clears the first as it sets the second, so one
 * spell of duty leads to at most one popup.
 */
#include "Game/online/OnlineOnlyController.h"

#include "Engine/Scenes/SceneManager.h"
#include "Game/core/events/ApplicationEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/GuideManager.h"
#include "Game/online/OnlineHeartbeatService.h"

namespace Bustlefield::Online {

using Popups::Popup;

void OnlineOnlyController::Initialize() {
    if (m_onlineHeartbeatService) {
        m_onlineHeartbeatService->OnlineUnavailable.Add(this, [this](bool maintenance) {
            // Popup::Unknown leaves nothing for Tick to show, so with offline play allowed a lost
            // connection only gives up the heartbeat.
            OnConnectionIssue(AllowPlayingOffline ? Popup::Unknown : maintenance ? Popup::Maintenance : Popup::LoseConnection);
        });
        m_onlineHeartbeatService->OnlineDeviceConflict.Add(this, [this] { OnConnectionIssue(Popup::SessionNoLongerValid); });
        m_onlineHeartbeatService->OnlineAccountMarkedForDeletion.Add(
            this, [this] { OnConnectionIssue(Popup::AccountMarkedForDeletion); });
    }
    m_sceneLoadedListener = Engine::SceneManager::AddSceneLoadedListener(
        [this](const Engine::Scene& scene, Engine::LoadSceneMode) { OnSceneLoaded(scene.name); });
    m_subscriptions.Listen<ApplicationEvents::SessionStateChanged>(this, &OnlineOnlyController::OnSessionStateChanged);
}

void OnlineOnlyController::Dispose() {
    if (m_onlineHeartbeatService) {
        m_onlineHeartbeatService->OnlineUnavailable.Remove(this);
        m_onlineHeartbeatService->OnlineDeviceConflict.Remove(this);
        m_onlineHeartbeatService->OnlineAccountMarkedForDeletion.Remove(this);
    }
    if (m_sceneLoadedListener) Engine::SceneManager::RemoveSceneLoadedListener(m_sceneLoadedListener);
    // Zero stands for no listener, so a repeated Dispose does not remove the same handle twice.
    m_sceneLoadedListener = 0;
    m_subscriptions.Clear();
    m_parkInitializedListeners.Clear();
}

void OnlineOnlyController::OnSceneLoaded(const std::string& sceneName) {
    if (sceneName != "BaseParks" || AllowPlayingOffline) return;
    // Cleared before listening, so two scene loads without a park between them leave one listener,
    // not two.
    m_parkInitializedListeners.Clear();
    m_parkInitializedListeners.Listen<GameEvents::ParkInitialised>(this, &OnlineOnlyController::OnParkInitialised);
}

void OnlineOnlyController::OnParkInitialised(const GameEvents::ParkInitialised&) {
    m_parkInitializedListeners.Clear();
    if (m_onlineHeartbeatActive || AllowPlayingOffline || !m_onlineHeartbeatService) return;
    m_onlineHeartbeatActive = true;
    m_onlineHeartbeatService->StartOnlineHeartbeat();
}

// The active flag is not touched by a pause, and that is what lets the resume start the heartbeat
// again; one given up after an issue stays off. Each start after a pause counts failures from zero
// and waits a full interval.
void OnlineOnlyController::OnSessionStateChanged(const ApplicationEvents::SessionStateChanged& e) {
    if (AllowPlayingOffline || !m_onlineHeartbeatActive || !m_onlineHeartbeatService) return;
    if (e.paused)
        m_onlineHeartbeatService->StopOnlineHeartbeat();
    else
        m_onlineHeartbeatService->StartOnlineHeartbeat();
}

void OnlineOnlyController::OnConnectionIssue(Popup popup) {
    // Only the first issue of an active heartbeat counts; later ones find it given up.
    if (!m_onlineHeartbeatActive) return;
    // A stopped heartbeat ignores answers still on their way, so they raise no further notice.
    if (m_onlineHeartbeatService) m_onlineHeartbeatService->StopOnlineHeartbeat();
    m_onlineHeartbeatActive = false;
    m_connectionIssuePopupToShow = popup;
}

void OnlineOnlyController::Tick() {
    if (m_connectionIssuePopupToShow == Popup::Unknown) return;
    // The popup layers refuse popups under the tutorial's guide: the issue
    // waits for it, or the player would play on with the guard given up.
    auto& guide = Tutorial::GuideManager::inst();
    if (guide.OnScreen()) return;
    const Popup popup = m_connectionIssuePopupToShow;
    // Cleared before the raise, so the popup is requested once, and an issue noted by a listener
    // during the raise is not wiped out.
    m_connectionIssuePopupToShow = Popup::Unknown;
    VEventManager::EventManager::Instance().Raise(
        Popups::OpenSystemPopupRequest{.popup = popup,
                                       .force = true,
                                       .popupReason = Popups::PopupReason::Connection,
                                       .metadata = nullptr,
                                       .forcedSiblingIndex = -1,
                                       .localpopup = false});
}

}  // namespace Bustlefield::Online
