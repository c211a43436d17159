/*
 * Routes loads and saves of the progress, settings and config files through one shared persistence
 * object, and copies or deletes those files directly. Saves may still wait in the write queue, so
 * the loads, copies and deletions here flush it before they touch a file. The object, its bridge
 * and the cached paths live in one static state that is filled on demand and emptied by Reset.
 * Failures come back through the two exception handlers, which turn them into events.
 */
#include "Game/persistence/service/LocalSaveHelper.h"

#include <nlohmann/json.hpp>

#include "Engine/Core/Paths.h"
#include "Engine/Storage/AtomicFile.h"
#include "Engine/Storage/WriteQueue.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Progress {

namespace {
namespace Storage = Engine::Storage;

// bridgeChosen is kept apart from the pointer so that a null bridge given to UseBridge still
// counts as chosen and isn't replaced by the platform's.
struct HelperState {
    std::optional<std::string> progressPath, settingsPath, configPath, saveSystemPath;
    std::shared_ptr<IUserDataBridge> bridge;
    bool bridgeChosen = false;
    std::unique_ptr<TextLocalPersistencyUtil> util;
};

HelperState& State() {
    static HelperState state;
    return state;
}

// The path is worked out once and kept until Reset empties the slot. The returned reference points
// into that slot, so it must not be held across a Reset.
const std::string& Cached(std::optional<std::string>& slot, const char* file) {
    if (!slot) slot = Engine::Paths::Persistent(file);
    return *slot;
}

// A missing source is no error and leaves the target as it was. A source that can't be read is
// logged, and the return before the write keeps the target from being replaced with incomplete
// contents.
void CopyFile(const std::string& from, const std::string& to) {
    auto read = Storage::ReadFile(from);
    if (read.Missing()) return;
    if (!read.Ok()) {
        BFTLogger::LogError("could not read " + from + " to copy it: " + read.error, "LocalSave");
        return;
    }
    Storage::WriteFileAtomic(to, read.contents);
}
}  // namespace

const std::string& LocalSaveHelper::ProgressFilePath() { return Cached(State().progressPath, kProgressFile); }
const std::string& LocalSaveHelper::SettingsFilePath() { return Cached(State().settingsPath, kSettingsFile); }
const std::string& LocalSaveHelper::ConfigFilePath() { return Cached(State().configPath, kConfigFile); }
const std::string& LocalSaveHelper::SaveSystemFilePath() { return Cached(State().saveSystemPath, kSaveSystemFile); }

TextLocalPersistencyUtil& LocalSaveHelper::LocalPersistencyUtil() {
    auto& s = State();
    if (!s.util) {
        if (!s.bridgeChosen) {
            s.bridge = MakePlatformUserDataBridge();
            s.bridgeChosen = true;
        }
        s.util = std::make_unique<TextLocalPersistencyUtil>(s.bridge);
        // Both handlers are attached before the object is handed out, so its first load or save
        // can already report a failure.
        s.util->SaveException() = &LocalSaveHelper::OnSaveException;
        s.util->LoadException() = &LocalSaveHelper::OnLoadException;
    }
    return *s.util;
}

std::shared_ptr<Data::PlayerData> LocalSaveHelper::LoadPlayerData() {
    Storage::WriteQueue::Flush();  // reads what the queued saves wrote
    return LocalPersistencyUtil().LoadUserData(ProgressFilePath());
}

void LocalSaveHelper::SavePlayerData(const std::shared_ptr<Data::PlayerData>& data, bool force, bool deleteUser,
                                     std::function<void(bool onDisk)> onDisk) {
    LocalPersistencyUtil().SaveUserData(data, ProgressFilePath(), force, deleteUser, std::move(onDisk));
}

std::optional<Data::SettingsData> LocalSaveHelper::LoadSettingsData() {
    Storage::WriteQueue::Flush();
    auto json = LocalPersistencyUtil().LoadData(SettingsFilePath());
    if (!json) return std::nullopt;
    // FromJson would answer a non-object with plain defaults. Stopping here lets the caller tell
    // unusable settings from stored ones.
    if (!json->is_object()) {
        BFTLogger::LogError("ZipHelper Load data exception: the settings are not a JSON object\n  at LocalSaveHelper.LoadSettingsData",
                            "LocalSave");
        return std::nullopt;
    }
    return Data::SettingsData::FromJson(*json);
}

void LocalSaveHelper::SaveSettingsData(const Data::SettingsData& data) {
    LocalPersistencyUtil().SaveData(data.ToJson(), SettingsFilePath());
}

std::optional<std::string> LocalSaveHelper::LoadConfigData() {
    Storage::WriteQueue::Flush();
    auto json = LocalPersistencyUtil().LoadData(ConfigFilePath());
    // The config is stored as a single JSON string; a file holding any other JSON type counts as
    // no config.
    if (!json || !json->is_string()) return std::nullopt;
    return json->get<std::string>();
}

void LocalSaveHelper::SaveConfigData(const std::string& text) {
    // The text is wrapped as a JSON string value and not parsed, so even a text that is itself
    // JSON comes back from LoadConfigData character for character.
    LocalPersistencyUtil().SaveData(nlohmann::ordered_json(text), ConfigFilePath());
}

// The config file and the backup copies are left in place, so RestoreFromBackup still works
// afterwards.
void LocalSaveHelper::ClearProgressData() {
    Storage::WriteQueue::Flush();  // a queued save must not bring the files back
    Storage::RemoveFile(ProgressFilePath());
    Storage::RemoveFile(SettingsFilePath());
    Storage::RemoveFile(SaveSystemFilePath());
}

void LocalSaveHelper::ClearConfigData() {
    Storage::WriteQueue::Flush();
    Storage::RemoveFile(ConfigFilePath());
}

// Flushing first puts the latest queued saves into the copies. Each copy sits beside its source:
// progress.dat goes to progress.dat.bck.
void LocalSaveHelper::BackupProgress() {
    Storage::WriteQueue::Flush();
    for (const auto* path : {&ProgressFilePath(), &SettingsFilePath(), &SaveSystemFilePath()})
        CopyFile(*path, *path + kBackupSuffix);
}

// The flush comes first so that an older queued save can't land on top of a restored file. A file
// without a backup keeps its present contents. Player data already in memory isn't reloaded here.
void LocalSaveHelper::RestoreFromBackup() {
    Storage::WriteQueue::Flush();
    for (const auto* path : {&ProgressFilePath(), &SettingsFilePath(), &SaveSystemFilePath()})
        CopyFile(*path + kBackupSuffix, *path);
}

void LocalSaveHelper::OnLoadException(const PersistenceError& error, const std::string& path) {
    // The save system file is dropped only when the progress file failed to load; a failure of the
    // settings or the config leaves it alone.
    if (path == ProgressFilePath() && Storage::FileExists(SaveSystemFilePath())) Storage::RemoveFile(SaveSystemFilePath());
    VEventManager::EventManager::Instance().Raise(
        LocalLoadExceptionEvent{.exception = std::make_shared<PersistenceError>(error)});
}

void LocalSaveHelper::OnSaveException(const PersistenceError& error, const std::string&) {
    VEventManager::EventManager::Instance().Raise(
        LocalSaveExceptionEvent{.exception = std::make_shared<PersistenceError>(error)});
    // A full disk is recognised by the flag or, failing that, by the words in the message. The
    // player then sees a floating message in addition to the exception event.
    if (error.diskFull || (!error.message.empty() && error.message.find("Disk full") != std::string::npos))
        VEventManager::EventManager::Instance().Raise(GameEvents::ShowFloatingMessage{
            .key = "DISK_FULL_MESSAGE", .identifier = "", .secondsToShow = 0.0f, .customString = ""});
}

void LocalSaveHelper::UseBridge(std::shared_ptr<IUserDataBridge> bridge) {
    // Reset has to run before the assignments, because it clears both the bridge and bridgeChosen.
    Reset();
    State().bridge = std::move(bridge);
    State().bridgeChosen = true;
}

void LocalSaveHelper::Reset() {
    Storage::WriteQueue::Flush();  // the saves in flight report to the object that made them
    auto& s = State();
    s.util.reset();
    s.bridge.reset();
    s.bridgeChosen = false;
    s.progressPath.reset();
    s.settingsPath.reset();
    s.configPath.reset();
    s.saveSystemPath.reset();
}

}  // namespace Bustlefield::Progress
