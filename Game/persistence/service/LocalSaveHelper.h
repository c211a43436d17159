#pragma once
// Names the save files of the persistent folder and hands out the one
// persistence object.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Game/persistence/LocalSaveEvents.h"
#include "Game/persistence/PlayerData.h"
#include "Game/persistence/SettingsData.h"
#include "Game/persistence/service/TextLocalPersistencyUtil.h"

namespace Bustlefield::Progress {

class LocalSaveHelper {
public:
    static constexpr const char* kProgressFile = "progress.dat";
    static constexpr const char* kSettingsFile = "settings.dat";
    static constexpr const char* kConfigFile = "config.dat";
    static constexpr const char* kSaveSystemFile = "savesystem.dat";
    static constexpr const char* kBackupSuffix = ".bck";

    static const std::string& ProgressFilePath();
    static const std::string& SettingsFilePath();
    static const std::string& ConfigFilePath();
    static const std::string& SaveSystemFilePath();

    // Created on first use with the platform's bridge (or the one set below)
    // and wired to the two failure handlers.
    static TextLocalPersistencyUtil& LocalPersistencyUtil();

    static std::shared_ptr<Data::PlayerData> LoadPlayerData();
    // `onDisk` hears whether the write landed (false too when nothing was written).
    static void SavePlayerData(const std::shared_ptr<Data::PlayerData>& data, bool force, bool deleteUser,
                               std::function<void(bool onDisk)> onDisk = {});
    static std::optional<Data::SettingsData> LoadSettingsData();
    static void SaveSettingsData(const Data::SettingsData& data);
    static std::optional<std::string> LoadConfigData();
    static void SaveConfigData(const std::string& text);
    static void ClearProgressData();
    static void ClearConfigData();
    static void BackupProgress();
    static void RestoreFromBackup();

    static void OnLoadException(const PersistenceError& error, const std::string& path);
    static void OnSaveException(const PersistenceError& error, const std::string& path);

    // The bridge of the next persistence object (tests, start-up); forgets the
    // current object and the cached paths.
    static void UseBridge(std::shared_ptr<IUserDataBridge> bridge);
    // Forgets the object, the bridge and the paths (the persistent folder may
    // have changed).
    static void Reset();
};

}  // namespace Bustlefield::Progress
