/*
 * Carries out the game-wide steps that touch several services at once: stopping or resetting a
 * park, wiping local data or the whole account, and tracking whether the session is paused.
 * GameManager works largely by raising events on the shared bus, so the order of its calls
 * matters. Leaving the session goes through SessionManager, which sends the stay-time report while
 * the park's balances can still be read and then announces the change. Both deletion paths deal
 * with saving before they clear anything, since a later save could write the old data back.
 */
#include "Game/boot/lifecycle/GameLifecycle.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Application.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Time/Invariant.h"
#include "Game/config/Config.h"
#include "Game/core/SessionState.h"
#include "Game/persistence/service/LocalSaveHelper.h"
#include "Engine/Tween/Tween.h"
#include "Game/analytics/ReportedTJManager.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/core/events/ApplicationEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/core/events/LoadingEvents.h"
#include "Game/core/formatting/NumbersFormatter.h"
#include "Game/events/online/RetryConnectionEvent.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/types/shop/PurchaseManager.h"
#include "Game/core/events/PopupEvents.h"

namespace Bustlefield::Lifecycle {

using VEventManager::EventManager;

// ---- GameManager ---------------------------------------------------------------------
void GameManager::Initialize() {
    m_subscriptions.Listen<GameEvents::OnDailyRefreshEvent>(this, &GameManager::OnDailyRefresh);
}

// From here on a daily refresh no longer reaches this object; Initialize has to run again to bring
// it back.
void GameManager::Dispose() {
    m_subscriptions.Clear();
}

// Without a current park nothing happens at all, so exitPlayerSession has no effect then: the
// scheduled save goes on and the session keeps its state.
void GameManager::StopParkLogic(Popups::Popup popupToWaitClosing, bool exitPlayerSession) {
    auto park = m_currentParkProvider ? m_currentParkProvider->CurrentParkId() : std::nullopt;
    if (!park) return;
    if (exitPlayerSession) {
        // The scheduled save ends first, then the session pauses. The pause sends the stay-time
        // report, which needs the park to be current still, so both come before the stop event.
        if (m_playerService) m_playerService->StopScheduledSave();
        if (m_sessionManager) m_sessionManager->SetSessionState(true);
    }
    std::string parkId = *park;
    // A loaded save decides which park the event names; the provider's id is used when no save is
    // loaded or the save names no park.
    if (m_playerService && m_playerService->IsPlayerDataLoaded() && m_playerService->Progress().currentParkId)
        parkId = *m_playerService->Progress().currentParkId;
    auto& bus = EventManager::Instance();
    // The popup to wait for travels with the stop event, which goes out before the requests that
    // close the interface and the popups.
    bus.Raise(GameEvents::ParkStoppedEvent{
        .parkId = parkId, .popupToWaitClosing = popupToWaitClosing, .exitPlayerSession = exitPlayerSession});
    bus.Raise(GameEvents::CloseUI{});
    bus.Raise(Popups::CloseAllPopupsRequest{});
}

// The unload is announced before the retry, and only when there is a park. The retry goes out
// without a park too, if it is asked for.
void GameManager::ResetGame(bool retryConnection) {
    auto park = m_currentParkProvider ? m_currentParkProvider->CurrentParkId() : std::nullopt;
    auto& bus = EventManager::Instance();
    if (park) bus.Raise(GameEvents::ParkUninitialised{.parkId = *park, .goingToWorldMap = false});
    if (retryConnection) bus.Raise(RetryConnectionEvent{});
}

void GameManager::DeleteLocalData(bool avoidSaving) {
    // The switch is set before the files go, because a save made afterwards from the record in
    // memory would create them again. A false value is passed on as well rather than skipped.
    if (m_savingSwitch)
        m_savingSwitch->AvoidSaving(avoidSaving);
    else if (avoidSaving)
        BFTLogger::LogError("[Account Deletion] no save switch: later saves may write the deleted data back");
    Progress::LocalSaveHelper::ClearProgressData();
    Progress::LocalSaveHelper::ClearConfigData();
    Engine::PlayerPrefs::DeleteAll();
    Engine::PlayerPrefs::Save();
    const auto* settings = m_config && m_config->HasData() ? m_config->SettingsConfig() : nullptr;
    // The server's clock is preferred; the device's own time is used only when no timer manager
    // was given.
    Engine::DateTime now = m_serverTimerManager ? m_serverTimerManager->GetCurrentDateTime() : Engine::DateTime::FromSystemTime(std::chrono::system_clock::now());
    Engine::DateTime due;
    // A configured time is used as it stands, 0 seconds included; only a missing configuration falls back to 48 hours.
    if (settings) {
        float seconds = settings->accountDeletedNotificatonTime.secondsValue;
        BFTLogger::Log("[Account Deletion] Notification duration in seconds: " + std::to_string(static_cast<int64_t>(seconds)));
        // The fraction of a second is dropped before scaling: 90.7 configured seconds add 90
        // seconds' worth of ticks.
        due = Engine::DateTime(now.Ticks() + static_cast<int64_t>(seconds) * Engine::TimeSpan::TicksPerSecond);
    } else {
        BFTLogger::Log("[Account Deletion] Notification duration : 48h, if you see this means that config could not be loaded so we hardcode the time");
        due = Engine::DateTime(now.Ticks() + 48 * Engine::TimeSpan::TicksPerHour);
    }
    BFTLogger::Log("[Account Deletion] Notification will show on: " + Engine::Invariant::Format(due));
}

// Unlike DeleteLocalData, this leaves the configuration file and the save switch alone, because
// the final Save below has to get through.
void GameManager::DeleteUserAccount() {
    // No matching hide request follows here, so the overlay's count stays raised until some other
    // sender lowers it.
    EventManager::Instance().Raise(GameEvents::LoadingAnimationRequest{.show = true, .message = ""});
    BFTLogger::Log("[Account Deletion] the player's account is deleted");
    // From here only the deletion's save is written: the preferences and the
    // local files go, and the emptied record goes to the server (sent again
    // until it is taken; the publisher's exit follows).
    SessionState::deletlUserData = true;
    Engine::PlayerPrefs::DeleteAll();
    Engine::PlayerPrefs::Save();
    Progress::LocalSaveHelper::ClearProgressData();
    if (m_playerService && m_playerService->IsPlayerDataLoaded())
        m_playerService->Save("删除账户", false);
    else
        BFTLogger::LogError("[Account Deletion] no loaded save: the server's copy is not emptied");
}

void GameManager::OnDailyRefresh(const GameEvents::OnDailyRefreshEvent&) {
    // A refresh that arrives before the save is loaded is dropped, not kept for later.
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return;
    m_playerService->Progress().RefreshDailyCount();
    // Saved at once, so that a restart does not bring back the counts from before the refresh.
    m_playerService->Save("每日次数刷新", false);
}

// ---- SessionManager -----------------------------------------------------------------------
bool SessionManager::ShouldIgnoreSessionEvent() const { return m_purchaseManager && m_purchaseManager->m_purchaseInProgress; }

// The stay is handled before the check for a change, so repeated calls matter: a second resume
// restarts the measured stay, and a second pause, such as losing focus and then quitting, sends
// another report measured from the same resume.
void SessionManager::SetSessionState(bool paused) {
    if (!paused) {
        if (m_serverTimerManager) lastSessionState = m_serverTimerManager->GetCurrentDateTimeUtc();
    } else if (m_playerCurrencyManager && m_playerCurrencyManager->IsCurrentParkAvailable()) {
        SendStayTime();
    }
    // Listeners hear only of real changes. The session starts out paused, so the first resume is
    // one.
    if (paused == m_sessionPaused) return;
    // A running purchase holds back neither the new state nor the event; it only sets shouldIgnore
    // and leaves the reaction to the listeners.
    bool ignore = ShouldIgnoreSessionEvent();
    BFTLogger::Log(std::string("SessionStateChanged: shouldIgnoreSessionEvent=") + (ignore ? "True" : "False") +
                       ", paused=" + (paused ? "True" : "False"),
                   "Session");
    // Stored before the event is raised, so a listener that asks sessionPaused gets the new value.
    m_sessionPaused = paused;
    EventManager::Instance().Raise(ApplicationEvents::SessionStateChanged{.paused = paused, .shouldIgnore = ignore});
}

// Call this only after checking the currency manager and its current park, as SetSessionState
// does: the first line uses both unchecked.
void SessionManager::SendStayTime() {
    const auto& park = m_playerCurrencyManager->CurrentPark();
    // Without a timer manager this is 0, the difference below turns negative and the clamp makes
    // it 0. A resume at 10:00:00 and a pause at 10:01:30 give 90000.
    int64_t nowMs = m_serverTimerManager ? m_serverTimerManager->GetCurrentDateTimeUtc().ToUnixMilliseconds() : 0;
    // Before the first resume there is no stay to measure (it would count from year 1).
    int64_t ms = lastSessionState.Ticks() == 0 ? 0 : std::max<int64_t>(0, nowMs - lastSessionState.ToUnixMilliseconds());
    int64_t extension = 0, buildings = 0;
    float income = 0;
    if (m_playerService && m_playerService->IsPlayerDataLoaded()) {
        auto& progress = m_playerService->Progress();
        if (progress.parksData) {
            // Areas and buildings are counted in the park "main" even when another one is open,
            // whereas the income below belongs to the current park.
            if (auto main = progress.parksData->find("main"); main != progress.parksData->end() && main->second) {
                const auto& p = *main->second;
                // One area is left out of the count: four unlocked areas report 3, while a single
                // one, an empty list or a missing list reports 0.
                extension = std::max<int64_t>(0, static_cast<int64_t>(p.unlockedAreas ? p.unlockedAreas->size() : 0) - 1);
                // Stored buildings count too: 12 placed and 3 in storage report 15.
                buildings = static_cast<int64_t>((p.placedBuildings ? p.placedBuildings->size() : 0) +
                                                 (p.storedBuildings ? p.storedBuildings->size() : 0));
            }
        }
        if (auto& current = progress.currentParkData) income = current->parkIncomePerMinute;
    }
    Analytics::ReportedTJManager::TJ_Stay_Time(m_reports, {
        {"time", std::to_string(ms)},
        {"token_coin", std::to_string(park.SoftCurrencyAmount())},
        {"token_diamond", std::to_string(park.HardCurrencyAmount())},
        {"token_candy", std::to_string(park.HardCurrencyAmount())},
        {"star", std::to_string(park.StarAmount())},
        {"Extension", std::to_string(extension)},
        {"paly_num", std::to_string(buildings)},
        {"income", NumbersFormatter::ToKMBBold(static_cast<int64_t>(std::trunc(income)))},
    });
}

// ---- ApplicationManager --------------------------------------------------------------------
void ApplicationManager::OnApplicationLoaded() { Engine::Tweening::SetCapacity(400, 125); }

void ApplicationManager::QuitApp() {
    BFTLogger::Log("Quitting app.");
    Engine::Application::Quit();
}

}  // namespace Bustlefield::Lifecycle
