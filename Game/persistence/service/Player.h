#pragma once
// The save object: the lock around every requested save, the save counter,
// scheduled saving once per real-time second while a park runs, and the
// saves on going to the background and on quitting. Lives on a persistent
// scene object for the whole run; the player service makes it the instance.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Routine.h"
#include "Game/config/lookups/ApplicationSettings.h"
#include "Game/persistence/PlayerData.h"
#include "Game/persistence/SettingsData.h"
#include "Game/persistence/service/PersistencySettings.h"

namespace Bustlefield::Progress {

class Player : public Engine::Behaviour {
public:
    // Set by the local-data deletion: no save runs in any build while it is set.
    void AvoidSaving(bool avoid) { m_savingAvoided = avoid; }
    // A production build saves whatever the flag says: only test builds may stop saving.
    bool SaveAvoided() const { return m_savingAvoided && ApplicationSettings::configuration != Configuration::Production; }

    void SetPersistencySettings(PersistencySettings settings) { m_persistencySettings = settings; }
    const PersistencySettings& Settings() const { return m_persistencySettings; }
    void SetPlayerData(std::shared_ptr<Data::PlayerData> data) { m_playerData = std::move(data); }
    void SetSettingsData(std::shared_ptr<Data::SettingsData> data) { m_settingsData = std::move(data); }
    const std::shared_ptr<Data::PlayerData>& PlayerData() const { return m_playerData; }

    // `saveRemotely` has no effect: every save uploads when it may.
    void Save(const std::string& reason, bool saveRemotely = false);
    // `onDisk` hears, on the main thread, whether the write of this save
    // landed (false too when no save was written).
    void SaveImmediately(const std::string& reason, bool saveRemotely = false, std::function<void(bool onDisk)> onDisk = {});
    void StartScheduledSave();
    void StopScheduledSave();

    bool ScheduledSaveStarted() const { return m_scheduledSaveStarted; }
    // Real seconds between two sends of an account deletion the server has not taken.
    static constexpr float kDeletionRetrySeconds = 10.0f;
    bool DeletionRetryRunning() const { return m_deletionRetryRoutine && m_deletionRetryRoutine->IsRunning(); }
    bool ScheduledRoutineRunning() const { return m_scheduledSaveRoutine && m_scheduledSaveRoutine->IsRunning(); }
    float SecondsFromLastLocalSave() const { return m_secondsFromLastLocalSave; }

    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    void LocalSave(const std::string& reason, std::function<void(bool onDisk)> onDisk = {});
    Engine::Routine ScheduledSaveRoutine();
    // Sends an unconfirmed deletion again until the server takes it; it runs
    // on its own, as nothing else saves once the park has stopped for it.
    Engine::Routine DeletionRetryRoutine();
    void StartRoutine();
    void StopRoutine();
    void GoToBackground();
    void ReturnFromBackground();

    PersistencySettings m_persistencySettings;
    std::recursive_mutex syncRoot;
    std::shared_ptr<Data::PlayerData> m_playerData;
    std::shared_ptr<Data::SettingsData> m_settingsData;
    bool m_scheduledSaveStarted = false;
    bool m_savingAvoided = false;
    float m_secondsFromLastLocalSave = 0.0f;
    std::optional<Engine::RoutineHandle> m_scheduledSaveRoutine;
    std::optional<Engine::RoutineHandle> m_deletionRetryRoutine;
};

}  // namespace Bustlefield::Progress
