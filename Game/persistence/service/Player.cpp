/*
 * Decides when the player data and settings are saved, and passes the writing on to
 * LocalSaveHelper. Requested saves come through SaveImmediately, which takes the lock and logs
 * exceptions; the scheduled routine calls LocalSave itself. Both paths meet in LocalSave, which
 * raises the save counter, writes the records and restarts the interval timer. Pausing or losing
 * focus saves and stops the routine but keeps m_scheduledSaveStarted set, and that flag is what
 * lets the return start it again.
 */
#include "Game/persistence/service/Player.h"

#include <limits>

#include <fmt/format.h>

#include "Engine/Core/LocalClock.h"
#include "Game/core/events/ApplicationEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/persistence/SaveReason.h"
#include "Game/persistence/service/LocalSaveHelper.h"
#include "Game/core/SessionState.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Progress {

namespace {
// Gives a padded local time such as "2024/03/05 07:08:09".
std::string LocalStamp() {
    const auto t = Engine::LocalClock::LocalNow();
    return fmt::format("{:04}/{:02}/{:02} {:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour, t.minute, t.second);
}
}  // namespace

void Player::Save(const std::string& reason, bool saveRemotely) { SaveImmediately(reason, saveRemotely); }

void Player::SaveImmediately(const std::string& reason, bool, std::function<void(bool onDisk)> onDisk) {
    if (SaveAvoided()) {
        if (onDisk) onDisk(false);
        return;
    }
    // The mutex is recursive, so a save requested from within a save on the same thread doesn't
    // block itself.
    std::lock_guard lock(syncRoot);
    try {
        LocalSave(reason, std::move(onDisk));
    } catch (const std::exception& e) {
        BFTLogger::LogError(fmt::format("Save \"{}\" failed: {}", reason, e.what()), "GameSave");
    }
}

void Player::LocalSave(const std::string& reason, std::function<void(bool onDisk)> onDisk) {
    // SaveAvoided is tested again because the scheduled routine gets here without passing through
    // SaveImmediately.
    if (SaveAvoided() || SessionState::exitPlayerSession) {
        if (onDisk) onDisk(false);
        return;
    }
    // Without player data only the counter step is skipped; the calls below still run, and the
    // settings are saved if there are any.
    if (m_playerData) {
        // A forged counter near the largest value stays there instead of
        // wrapping negative (which would lose every later comparison).
        const int64_t step = reason == SaveReason::COMPLETE_A_PURCHASE ? 1000 : 1;
        auto& counter = m_playerData->jorv_version;
        // From 41, a purchase gives 1041 and any other reason 42. The comparison subtracts from
        // the limit instead of adding to the counter, so the test itself can't overflow.
        counter = counter > std::numeric_limits<int64_t>::max() - step ? std::numeric_limits<int64_t>::max() : counter + step;
        if (reason == SaveReason::COMPLETE_A_PURCHASE) BFTLogger::Log("购买完成 保存数据:" + LocalStamp());
    }
    const bool force = reason == SaveReason::COMPLETE_A_PURCHASE;
    const bool deleteUser = reason == SaveReason::DELETE_USER;
    LocalSaveHelper::SavePlayerData(m_playerData, force, deleteUser, std::move(onDisk));
    if (m_settingsData) LocalSaveHelper::SaveSettingsData(*m_settingsData);
    // Any save that gets this far restarts the interval, so a requested save also puts off the
    // next scheduled one.
    m_secondsFromLastLocalSave = 0.0f;
    // The check for a running routine keeps repeated deletion saves from starting several retry
    // loops side by side.
    if (deleteUser && !DeletionRetryRunning()) m_deletionRetryRoutine = StartCoroutine(DeletionRetryRoutine());
}

Engine::Routine Player::DeletionRetryRoutine() {
    // The first send is under way; each later one waits for the answer of the one before.
    // (The persistence object is asked afresh each time: a reset may replace it.)
    auto unconfirmed = [] {
        auto& util = LocalSaveHelper::LocalPersistencyUtil();
        return util.DeletionUnconfirmed() && !util.UploadsBlocked();
    };
    // The wait comes before the first check, which gives the send already under way ten seconds to
    // be answered. The loop ends once the deletion is confirmed or uploads are blocked.
    do {
        co_await Engine::Wait::SecondsRealtime(kDeletionRetrySeconds);
        if (unconfirmed()) LocalSaveHelper::LocalPersistencyUtil().RetryUnconfirmedDeletion();
    } while (unconfirmed());
}

void Player::StartScheduledSave() {
    if (m_scheduledSaveStarted) return;
    BFTLogger::Log("Save: StartScheduledSave", "GameSave");
    m_scheduledSaveStarted = true;
    // The routine may still be running, and a second one would count the seconds twice.
    if (!ScheduledRoutineRunning()) StartRoutine();
}

void Player::StopScheduledSave() {
    if (!m_scheduledSaveStarted) return;
    BFTLogger::Log("Save: StopScheduledSave", "GameSave");
    m_scheduledSaveStarted = false;
    StopRoutine();
}

void Player::StartRoutine() { m_scheduledSaveRoutine = StartCoroutine(ScheduledSaveRoutine()); }

void Player::StopRoutine() {
    if (m_scheduledSaveRoutine) StopCoroutine(*m_scheduledSaveRoutine);
    m_scheduledSaveRoutine.reset();
}

Engine::Routine Player::ScheduledSaveRoutine() {
    if (SaveAvoided()) co_return;
    while (m_scheduledSaveStarted) {
        // With the default of 5 seconds and steps of 1, the timer reaches the limit after five
        // waits following a save.
        if (m_secondsFromLastLocalSave >= m_persistencySettings.maxSecondsBetweenLocalSaves) {
            // Catching inside the loop keeps the routine alive. A save that throws before the
            // timer is reset is tried again a second later.
            try {
                LocalSave(SaveReason::SCHEDULED);
            } catch (const std::exception& e) {
                BFTLogger::LogError(fmt::format("Scheduled save failed: {}", e.what()), "GameSave");
            }
        }
        co_await Engine::Wait::SecondsRealtime(1.0f);
        m_secondsFromLastLocalSave += 1.0f;
    }
}

void Player::GoToBackground() {
    if (!m_scheduledSaveStarted) return;
    // This goes through SaveImmediately, so an exception is logged there and the routine is still
    // stopped.
    SaveImmediately(SaveReason::SEND_APP_TO_BACKGROUND);
    StopRoutine();
}

void Player::ReturnFromBackground() {
    // Pause and focus can both report the return; the running check makes the second report
    // harmless.
    if (m_scheduledSaveStarted && !ScheduledRoutineRunning()) StartRoutine();
}

void Player::OnApplicationPause(bool paused) {
    if (paused) GoToBackground();
    else ReturnFromBackground();
    // Listeners hear of the change after the save has been requested and the routine stopped or
    // restarted.
    VEventManager::EventManager::Instance().Raise(ApplicationEvents::ApplicationPaused{.paused = paused});
}

void Player::OnApplicationFocus(bool focused) {
    if (!focused) GoToBackground();
    else ReturnFromBackground();
    VEventManager::EventManager::Instance().Raise(ApplicationEvents::ApplicationFocusChanged{.focusActive = focused});
}

void Player::OnApplicationQuit() {
    // The save comes first because StopScheduledSave clears the flag tested here.
    if (m_scheduledSaveStarted) SaveImmediately(SaveReason::CLOSE_APP);
    StopScheduledSave();
}

}  // namespace Bustlefield::Progress
