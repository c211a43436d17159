#pragma once
// The save files and the remote copy: the local envelope in "progress.dat",
// the packed JSON settings files, the choice between the local copy and the
// copy of the login reply at load, and the upload of every save to the
// user-data server with its answer codes.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Game/persistence/LocalSaveEvents.h"
#include "Game/persistence/PlayerData.h"
#include "Game/persistence/service/IUserDataBridge.h"

namespace Bustlefield::Progress {

using PersistenceCallback = std::function<void(const PersistenceError& error, const std::string& path)>;

class ILocalPersistencyUtil {
public:
    virtual ~ILocalPersistencyUtil() = default;
    virtual PersistenceCallback& SaveException() = 0;
    virtual PersistenceCallback& LoadException() = 0;
    // Settings-type files: the packed text of the record's indented JSON.
    virtual void SaveData(const nlohmann::ordered_json& record, const std::string& path) = 0;
    virtual std::optional<nlohmann::json> LoadData(const std::string& path) = 0;
    // `onDisk` hears on the main thread whether the write landed (false too
    // when nothing was written).
    virtual void SaveUserData(const std::shared_ptr<Data::PlayerData>& record, const std::string& path, bool force,
                              bool deleteUser, std::function<void(bool onDisk)> onDisk = {}) = 0;
    virtual std::shared_ptr<Data::PlayerData> LoadUserData(const std::string& path) = 0;
};

class TextLocalPersistencyUtil : public ILocalPersistencyUtil {
public:
    explicit TextLocalPersistencyUtil(std::shared_ptr<IUserDataBridge> bridge);

    PersistenceCallback& SaveException() override { return m_saveException; }
    PersistenceCallback& LoadException() override { return m_loadException; }
    void SaveData(const nlohmann::ordered_json& record, const std::string& path) override;
    std::optional<nlohmann::json> LoadData(const std::string& path) override;
    void SaveUserData(const std::shared_ptr<Data::PlayerData>& record, const std::string& path, bool force,
                      bool deleteUser, std::function<void(bool onDisk)> onDisk = {}) override;
    std::shared_ptr<Data::PlayerData> LoadUserData(const std::string& path) override;

    // The local half of the load: the record of "progress.dat", or nothing
    // (missing, unreadable, foreign login). An unreadable file is moved aside.
    std::shared_ptr<Data::PlayerData> LoadLocalUserData(const std::string& path);
    // The remote half: the record of the login reply, or nothing.
    std::shared_ptr<Data::PlayerData> LoadRemoteUserData();
    // The local write of the envelope through the write queue. `then` hears
    // the outcome on the main thread (false: the previous file was kept). The
    // return is that outcome when writes run in place; queued, it is false
    // only when no envelope could be made.
    bool WriteProgress(const Data::PlayerData& record, const std::string& path, std::function<void(bool)> then = {});

    // ---- Upload state ------------------------------------------------------
    // The largest counter the server confirmed during this run.
    int64_t forceSaveVersion = 0;
    // The record that waits for the uploads in flight (the live record, so it
    // is sent as it is when it finally goes).
    std::shared_ptr<Data::PlayerData> savedate;
    bool PendingDelete() const { return m_pendingDelete; }
    bool DeletionUnconfirmed() const { return m_unconfirmedDeletion != nullptr; }
    int UploadsInFlight() const { return m_inFlight; }
    // An answer ended the session (201 with newer data, 405, 100001): no
    // upload goes out until the game restarts.
    bool UploadsBlocked() const { return m_blocked; }

    // Sends an account deletion the server has not confirmed again, unless an
    // upload is in flight or uploads are blocked; true when it went.
    bool RetryUnconfirmedDeletion();
    // What a deleted account keeps: the first-login time and the counter.
    static Data::PlayerData DeletionStub(const Data::PlayerData& record);

    // Sends the record as the item list of a user-data report.
    void SendRequetPlayData(const std::shared_ptr<Data::PlayerData>& record, bool deleteUser);

private:
    struct SentUpload {
        int64_t sentCounter = 0;
        bool deleteUser = false;
    };
    // An upload made from the record as it was saved, waiting to go.
    struct PreparedUpload {
        SentUpload upload;
        std::string itemList;
    };
    std::optional<PreparedUpload> DecideUpload(const std::shared_ptr<Data::PlayerData>& record, bool force, bool deleteUser);
    PreparedUpload PrepareUpload(const std::shared_ptr<Data::PlayerData>& record, bool deleteUser);
    void SendUpload(const PreparedUpload& prepared);
    void OnReportAnswer(const SentUpload& upload, bool success, const std::string& answer);
    void ReleaseGate();
    void FailRead(const std::string& path, const std::string& type, const std::string& message,
                  const std::string& stack, bool keepAside);

    std::shared_ptr<IUserDataBridge> m_bridge;
    PersistenceCallback m_saveException;
    PersistenceCallback m_loadException;
    bool m_pendingDelete = false;
    // A deletion the server has not confirmed: sent again at each later save
    // (which it replaces) and by the player's retry, until an answer succeeds.
    std::shared_ptr<Data::PlayerData> m_unconfirmedDeletion;
    int m_inFlight = 0;
    bool m_blocked = false;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace Bustlefield::Progress
