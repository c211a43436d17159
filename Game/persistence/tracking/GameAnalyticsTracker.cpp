/*
 * Turns the first usable ParkInitialised event into one analytics session and keeps the latest
 * tracked event in memory. Initialize subscribes, OnParkInitialised has CheckStartNewSession
 * update the player's record, and Track then takes a snapshot of the user properties. The flag
 * m_startNewSession links these steps: it is cleared only once the player data is loaded, so a
 * park event that comes too early leaves the start to a later one.
 */
#include "Game/persistence/tracking/GameAnalyticsTracker.h"

#include "Game/core/faces/ISessionState.h"

#include <memory>

#include "Game/config/Config.h"
#include "Game/core/events/ParkEvents.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Analytics {

using VEventManager::EventManager;

void AnalyticsDataWrapper::Populate(Progress::UserProperties& map) const {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return;
    // A config given to SetupInstances wins; with null, Config::Instance() is asked on each call.
    m_playerService->AnalyticsUserData().Populate(map, m_config ? m_config : Config::Instance(), m_playerService->Progress());
}

GameAnalyticsTracker::GameAnalyticsTracker(const Config* config, Progress::IPlayerService* playerService,
                                           ParksSystem::IParksManager* parksManager, Lifecycle::ISessionState* sessionState)
    : m_playerService(playerService), m_parksManager(parksManager), m_sessionState(sessionState) {
    m_userData.SetupInstances(config, playerService);
}

GameAnalyticsTracker::~GameAnalyticsTracker() { Dispose(); }

void GameAnalyticsTracker::Initialize() {
    // A live subscription means this already ran; a second one would call the handler twice per
    // event.
    if (!m_subscriptions.Empty()) return;
    // The session starts paused; the tracker coming up starts it (a focus gain would too), which
    // sets the game clock running.
    if (m_sessionState) m_sessionState->SetSessionState(false);
    m_subscriptions.Listen<GameEvents::ParkInitialised>(this, &GameAnalyticsTracker::OnParkInitialised);
}

void GameAnalyticsTracker::Dispose() {
    m_subscriptions.Clear();
}

void GameAnalyticsTracker::OnParkInitialised(const GameEvents::ParkInitialised&) {
    if (!m_startNewSession) return;
    CheckStartNewSession();
    // Still set means the player data was not loaded: nothing is tracked and the next park event
    // tries again. Once cleared, m_playerService is known to be non-null below.
    if (m_startNewSession) return;
    Progress::UserProperties data;
    data.Add("number_day", m_playerService->AnalyticsUserData().sessions_during_24h);
    Track(kSessionStarted, std::move(data));
}

void GameAnalyticsTracker::CheckStartNewSession() {
    if (!m_startNewSession || !m_playerService || !m_playerService->IsPlayerDataLoaded()) return;
    m_startNewSession = false;
    auto& record = m_playerService->AnalyticsUserData();
    ++record.ingame_sessions;
    record.session = std::make_shared<AnalyticsSession>();
    record.UpdateSessionPerDay(true);
    const std::string special = m_parksManager ? m_parksManager->SpecialParkAvailable() : std::string();
    const auto& parks = m_playerService->Progress().parksData;
    const auto* park = !special.empty() && parks ? parks->TryGet(special) : nullptr;
    // The lookup can give no entry or an entry holding a null pointer, so both are tested before
    // parkFinishDate is read.
    if (park && *park) record.UpdateEventParkDaysLeft(true, (*park)->parkFinishDate);
    else record.UpdateEventParkDaysLeft(false, {});
}

void GameAnalyticsTracker::Track(const std::string& eventName, Progress::UserProperties eventData) {
    TrackedEvent tracked;
    tracked.name = eventName;
    tracked.eventData = std::move(eventData);
    // Before the player data is loaded this adds nothing, yet the event is still stored and
    // counted.
    m_userData.Populate(tracked.userProperties);
    m_last = std::move(tracked);
    ++m_tracked;
    BFTLogger::Log("[Analytics] " + eventName + " with " + std::to_string(m_last.userProperties.size()) + " user properties",
                   "Analytics");
}

}  // namespace Bustlefield::Analytics
