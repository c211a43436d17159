#include "Game/persistence/service/TextLocalPersistencyUtil.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "Engine/Core/LocalClock.h"
#include "Engine/Serialization/Json.h"
#include "Engine/Storage/AtomicFile.h"
#include "Engine/Storage/WriteQueue.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/core/utilities/ZipHelper.h"
#include "Game/persistence/SaveFormatters.h"
#include "Game/persistence/service/SaveEnvelope.h"
#include "Game/core/SessionState.h"
#include "Game/core/events/PopupEvents.h"
#include "VEventManager/EventManager.h"
#include "VModules/Localization/TextKeys.h"
#include "VModules/Localization/Tr.h"

namespace Bustlefield::Progress {

namespace {

using nlohmann::ordered_json;
using Utilities::ZipHelper;
namespace Storage = Engine::Storage;

constexpr const char* kTag = "LocalSave";
constexpr int32_t kReportLv = 1;
constexpr int32_t kReportLevel = 201;
constexpr int32_t kReportGold = 0;

constexpr int kCodeNetwork = 0;
constexpr int kCodeNewerOnServer = 201;
constexpr int kCodeBanned = 405;
constexpr int kCodeClientTooOld = 100001;

std::string LocalStamp() {
    const auto t = Engine::LocalClock::LocalNow();
    return fmt::format("{:04}/{:02}/{:02} {:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour, t.minute, t.second);
}

PersistenceError WriteError(const Storage::WriteResult& r) {
    PersistenceError e;
    e.type = "IOException";
    e.message = r.error;
    e.stack = std::string("  at TextLocalPersistencyUtil (") + Storage::ToString(r.failedStep) + ")";
    e.diskFull = r.diskFull;
    return e;
}

// The JSON copy of the whole record for the report's `data` member.
ordered_json RecordJson(const Data::PlayerData& record) {
    ordered_json j;
    j["versionCode"] = record.versionCode;
    j["firestLoginTime"] = record.firestLoginTime.Ticks();
    j["secondLoginTime"] = record.secondLoginTime.Ticks();
    if (record.progress) {
        ordered_json p;
        record.progress->GetObjectData(p);
        j["progress"] = std::move(p);
    } else {
        j["progress"] = nullptr;
    }
    if (record.ads) {
        const auto& a = *record.ads;
        j["ads"] = {{"ads_rewarded", a.ads_rewarded},
                    {"ads_forced", a.ads_forced},
                    {"remove_ads_purchased", a.remove_ads_purchased},
                    {"ads_seen_to_show_ads_popup", a.ads_seen_to_show_ads_popup},
                    {"total_ads_seen_to_show_ads_popup", a.total_ads_seen_to_show_ads_popup},
                    {"remove_ads_offer_active", a.remove_ads_offer_active}};
    } else {
        j["ads"] = nullptr;
    }
    if (record.purchases) {
        ordered_json p;
        record.purchases->GetObjectData(p);
        j["purchases"] = std::move(p);
    } else {
        j["purchases"] = nullptr;
    }
    if (record.offers) {
        ordered_json o;
        record.offers->GetObjectData(o);
        j["offers"] = std::move(o);
    } else {
        j["offers"] = nullptr;
    }
    j["jorv_version"] = record.jorv_version;
    return j;
}

int AnswerCode(const std::string& answer, int64_t* serverCounter) {
    *serverCounter = 0;
    if (answer.empty()) {
        BFTLogger::Log("解析信息为Null");
        return kCodeNetwork;
    }
    auto json = Engine::Serialization::Json::Parse(answer);
    if (!json || !json->is_object()) {
        BFTLogger::Log("数据上报失败 解析信息错误");
        BFTLogger::Log("解析信息为Null");
        return kCodeNetwork;
    }
    int code = kCodeNetwork;
    if (auto it = json->find("code"); it != json->end() && it->is_number_integer()) code = it->get<int>();
    const auto body = json->find("body");
    if (body != json->end() && body->is_object()) {
        const auto player = body->find("player");
        if (player != body->end() && player->is_object()) {
            const auto items = player->find("itemList");
            if (items != player->end() && items->is_object()) {
                const auto counter = items->find("jorv_version");
                if (counter != items->end() && counter->is_number_integer()) *serverCounter = counter->get<int64_t>();
            }
        }
    }
    return code;
}

void RequestSystemPopup(Popups::Popup popup, Popups::PopupReason reason, Popups::PopupMetadataPtr metadata) {
    VEventManager::EventManager::Instance().Raise(Popups::OpenSystemPopupRequest{.popup = popup,
                                                                                 .force = true,
                                                                                 .popupReason = reason,
                                                                                 .metadata = std::move(metadata),
                                                                                 .forcedSiblingIndex = -1,
                                                                                 .localpopup = true});
}

}  // namespace

TextLocalPersistencyUtil::TextLocalPersistencyUtil(std::shared_ptr<IUserDataBridge> bridge) : m_bridge(std::move(bridge)) {}

// ---- Settings-type files ------------------------------------------------------

void TextLocalPersistencyUtil::SaveData(const ordered_json& record, const std::string& path) {
    if (record.is_null()) return;
    std::string text = ZipHelper::GetStringByDataset(record.dump(2, ' ', false, ordered_json::error_handler_t::replace));
    // The disk work runs on the writer thread; a failure is reported here, on
    // the main thread, once it is known.
    Storage::WriteQueue::Write(path, std::move(text), [this, alive = std::weak_ptr<int>(m_alive), path](const Storage::WriteResult& result) {
        Storage::WriteQueue::LogResult(result);
        if (result || alive.expired()) return;
        const bool copyStep = result.failedStep == Storage::WriteStep::Rename;
        BFTLogger::LogError(fmt::format("{}\nException:\n{}", copyStep ? "Save file copy exception" : "Save file exception",
                                        result.error),
                            kTag);
        if (m_saveException) m_saveException(WriteError(result), path);
    });
}

std::optional<nlohmann::json> TextLocalPersistencyUtil::LoadData(const std::string& path) {
    auto read = Storage::ReadFile(path);
    if (read.Missing()) return std::nullopt;
    if (!read.Ok()) {
        BFTLogger::LogError("Load data exception: " + read.error + "\n  at TextLocalPersistencyUtil.LoadData", kTag);
        if (m_loadException) m_loadException(PersistenceError{"IOException", read.error, "  at TextLocalPersistencyUtil.LoadData"}, path);
        return std::nullopt;
    }
    if (read.contents.empty()) return std::nullopt;
    std::string why;
    auto plain = ZipHelper::Decompress(read.contents, &why);
    std::optional<nlohmann::json> json;
    if (plain) {
        json = Engine::Serialization::Json::Parse(*plain, &why);
        if (json && json->is_null()) return std::nullopt;
    }
    if (!json) {
        // An unreadable settings file counts as a first session; the file is
        // kept aside so that the next save does not write over it.
        BFTLogger::LogError("ZipHelper Load data exception: " + why + "\n  at ZipHelper.GetDatasetByString", kTag);
        const std::string aside = Storage::KeepAside(path);
        if (!aside.empty()) BFTLogger::LogError("the unreadable file was kept aside as " + aside, kTag);
        return std::nullopt;
    }
    return json;
}

// ---- The progress envelope ----------------------------------------------------

bool TextLocalPersistencyUtil::WriteProgress(const Data::PlayerData& record, const std::string& path,
                                             std::function<void(bool)> then) {
    std::string text;
    try {
        text = MakeEnvelope(record).ToJsonText();
    } catch (const std::exception& e) {
        BFTLogger::LogError(fmt::format("Save file exception\nException:\n{}", e.what()), kTag);
        if (m_saveException) m_saveException(PersistenceError{"SerializationException", e.what(), "  at TextLocalPersistencyUtil.WriteProgress"}, path);
        if (then) then(false);
        return false;
    }
    // Written whole to ".temp", synced, renamed over the file and the folder
    // synced: a crash at any moment leaves the old save or the new one. The
    // writer thread does it; the outcome is reported on the main thread.
    auto outcome = std::make_shared<bool>(false);
    const int64_t counter = record.jorv_version;
    Storage::WriteQueue::Write(
        path, std::move(text),
        [this, alive = std::weak_ptr<int>(m_alive), path, counter, outcome, then = std::move(then)](const Storage::WriteResult& result) {
            Storage::WriteQueue::LogResult(result);
            if (alive.expired()) return;
            if (!result) {
                const bool copyStep = result.failedStep == Storage::WriteStep::Rename;
                BFTLogger::LogError(fmt::format("{}\nException:\n{}", copyStep ? "Save file copy exception" : "Save file exception",
                                                result.error),
                                    kTag);
                if (m_saveException) m_saveException(WriteError(result), path);
            } else {
                BFTLogger::Log(fmt::format("{}本地数据同步成功：", counter) + LocalStamp());
                *outcome = true;
            }
            if (then) then(*outcome);
        });
    // Known at once only when writes run in place; queued, the write counts as made.
    return Storage::WriteQueue::Background() || *outcome;
}

void TextLocalPersistencyUtil::FailRead(const std::string& path, const std::string& type, const std::string& message,
                                        const std::string& stack, bool keepAside) {
    BFTLogger::LogError("Local Load data exception: " + message + "\n" + stack, kTag);
    if (keepAside) {
        // The broken file is kept for inspection and so that no later save
        // writes over what could not be read.
        std::string why;
        const std::string aside = Storage::KeepAside(path, &why);
        if (!aside.empty())
            BFTLogger::LogError("the unreadable save was kept aside as " + aside, kTag);
        else
            BFTLogger::LogError("the unreadable save could not be kept aside: " + why, kTag);
    }
    if (m_loadException) m_loadException(PersistenceError{type, message, stack}, path);
}

std::shared_ptr<Data::PlayerData> TextLocalPersistencyUtil::LoadLocalUserData(const std::string& path) {
    auto read = Storage::ReadFile(path);
    if (read.Missing()) return nullptr;
    if (!read.Ok()) {
        FailRead(path, "IOException", read.error, "  at TextLocalPersistencyUtil.LoadLocalUserData (reading)", false);
        return nullptr;
    }
    std::string error;
    bool isNull = false;
    auto items = SaveEnvelope::Parse(read.contents, &error, &isNull);
    if (isNull) {
        // The game never writes null: such a file is damage, and the first save
        // would write over whatever it was, so it is kept aside like any other.
        BFTLogger::Log("Editor Local LoadUseDate itemList is null ----------------");
        FailRead(path, "JsonReaderException", error, "  at TextLocalPersistencyUtil.LoadLocalUserData (envelope)", true);
        return nullptr;
    }
    if (!items) {
        FailRead(path, "JsonReaderException", error, "  at TextLocalPersistencyUtil.LoadLocalUserData (envelope)", true);
        return nullptr;
    }
    if (!SaveEnvelope::ChecksumMatches(*items, &error)) {
        FailRead(path, "InvalidDataException", error, "  at TextLocalPersistencyUtil.LoadLocalUserData (checksum)", true);
        return nullptr;
    }
    if (!items->data2) {
        FailRead(path, "ArgumentNullException", "the envelope has no data2",
                 "  at TextLocalPersistencyUtil.LoadLocalUserData (data2)", true);
        return nullptr;
    }
    auto record = DecodePlayerData(*items->data2, &error);
    if (!record) {
        FailRead(path, "MessagePackSerializationException", error,
                 "  at TextLocalPersistencyUtil.LoadLocalUserData (data2)", true);
        return nullptr;
    }
    const std::string deviceLogin = m_bridge ? m_bridge->LoginId() : std::string();
    const std::string recordLogin = record->progress && record->progress->loginId ? *record->progress->loginId : std::string();
    // An emptied record (an account deleted here) holds nobody's progress: it is no other account's save.
    if (!deviceLogin.empty() && deviceLogin != recordLogin && record->progress) {
        BFTLogger::Log("LoginID 不一致 不使用本地数据");
        // Another account's progress: the new player's first save would write
        // over it, so it is kept aside under a name of its own first.
        std::string why;
        const std::string aside = Storage::KeepAsideAs(path, "otherlogin", &why);
        if (!aside.empty()) BFTLogger::LogWarning("the save of login id " + recordLogin + " was kept aside as " + aside, kTag);
        else BFTLogger::LogError("the save of login id " + recordLogin + " could not be kept aside: " + why, kTag);
        return nullptr;
    }
    if (!ApplyCurrencyBlock(items->obscuredCurrencies, *record, &error)) {
        // Reading on without the balances would zero every one of them.
        FailRead(path, "InvalidDataException", error,
                 "  at TextLocalPersistencyUtil.LoadLocalUserData (obscuredCurrencies)", true);
        return nullptr;
    }
    if (record->jorv_version < items->jorv_version) {
        record->jorv_version = items->jorv_version;
        BFTLogger::Log(fmt::format("Editor 同步版本号：{}", record->jorv_version));
    }
    BFTLogger::Log(fmt::format("Editor 本地版本号：{}", record->jorv_version));
    return record;
}

std::shared_ptr<Data::PlayerData> TextLocalPersistencyUtil::LoadRemoteUserData() {
    BFTLogger::Log("WEBGL 解析远程数据1");
    std::optional<RemoteItemList> items = m_bridge ? m_bridge->LoginReplyItemList() : std::nullopt;
    if (!items || !items->data2 || items->data2->empty()) {
        BFTLogger::Log("WEBGL Remote LoadUseDate remote_itemList is null ----------------");
        return nullptr;
    }
    std::string error;
    if (!SaveEnvelope::ChecksumMatches(*items, &error)) {
        BFTLogger::LogError("the remote copy cannot be read and is not used: " + error, kTag);
        return nullptr;
    }
    auto record = DecodePlayerData(*items->data2, &error);
    if (!record) {
        BFTLogger::LogError("the remote copy cannot be read and is not used: " + error, kTag);
        return nullptr;
    }
    // The remote copy is held to the same login as the local one.
    const std::string deviceLogin = m_bridge->LoginId();
    const std::string recordLogin = record->progress && record->progress->loginId ? *record->progress->loginId : std::string();
    if (!recordLogin.empty() && !deviceLogin.empty() && recordLogin != deviceLogin) {
        BFTLogger::LogError("LoginID 不一致 不使用远程数据", kTag);
        return nullptr;
    }
    if (!ApplyCurrencyBlock(items->obscuredCurrencies, *record, &error)) {
        BFTLogger::LogError("the remote copy's balances cannot be read; the copy is not used: " + error, kTag);
        return nullptr;
    }
    if (record->jorv_version < items->jorv_version) {
        record->jorv_version = items->jorv_version;
        BFTLogger::Log(fmt::format("WEBGL 同步版本号：{}", record->jorv_version));
    } else {
        BFTLogger::Log(fmt::format("WEBGL 解析远程数据成功：{}", record->jorv_version));
    }
    return record;
}

std::shared_ptr<Data::PlayerData> TextLocalPersistencyUtil::LoadUserData(const std::string& path) {
    auto local = LoadLocalUserData(path);
    auto remote = LoadRemoteUserData();
    if (local && remote) {
        if (remote->jorv_version > local->jorv_version) {
            BFTLogger::Log(" 远程数据为最新 使用远程数据");
            return remote;
        }
        BFTLogger::Log(" 本地数据为最新 使用本地数据");
        return local;
    }
    if (remote) {
        BFTLogger::Log(" 本地数据为空 使用远程数据");
        return remote;
    }
    BFTLogger::Log(" 远程数据为空 使用本地数据");
    return local;
}

// ---- Saving and the upload ----------------------------------------------------

void TextLocalPersistencyUtil::SaveUserData(const std::shared_ptr<Data::PlayerData>& record, const std::string& path,
                                            bool force, bool deleteUser, std::function<void(bool onDisk)> onDisk) {
    auto notWritten = [&onDisk] {
        if (onDisk) onDisk(false);
    };
    if (m_unconfirmedDeletion && !deleteUser) {
        // The account is being deleted: nothing else is saved, and a deletion
        // that failed goes out again once nothing is in flight.
        BFTLogger::Log("删除数据中......");
        RetryUnconfirmedDeletion();
        return notWritten();
    }
    if (SessionState::deletlUserData && !deleteUser) {
        BFTLogger::Log("删除数据中......");
        return notWritten();
    }
    if (!record) return notWritten();
    // A deletion keeps the emptied record on the device until the server has
    // taken it: a run that ends first starts again from the empty record (its
    // counter is the newest), never from the server's full copy.
    // A deletion stub holds no delivery: only a whole record counts as on the disk.
    if (deleteUser) {
        WriteProgress(DeletionStub(*record), path, {});
        notWritten();
    } else {
        WriteProgress(*record, path, std::move(onDisk));
    }
    // Whether this save uploads is decided now, as the save is made; the
    // upload goes once the local write has ended, so the save's lines and
    // events come in the same order whether the write ran in place or on the
    // writer thread.
    auto upload = DecideUpload(record, force, deleteUser);
    if (!upload) return;
    Storage::WriteQueue::After([this, alive = std::weak_ptr<int>(m_alive), upload = std::move(*upload)] {
        if (!alive.expired()) SendUpload(upload);
    });
}

std::optional<TextLocalPersistencyUtil::PreparedUpload> TextLocalPersistencyUtil::DecideUpload(
    const std::shared_ptr<Data::PlayerData>& record, bool force, bool deleteUser) {
    if (m_blocked) return std::nullopt;
    if (force || (SessionState::canReportPlayDate && m_inFlight == 0)) {
        SessionState::canReportPlayDate = false;
        return PrepareUpload(record, deleteUser);
    }
    // The newest record waits for the uploads in flight; a deletion that
    // waits stays a deletion whatever is saved after it.
    savedate = record;
    m_pendingDelete = m_pendingDelete || deleteUser;
    return std::nullopt;
}

Data::PlayerData TextLocalPersistencyUtil::DeletionStub(const Data::PlayerData& record) {
    // The server keeps only the first-login time and the counter.
    Data::PlayerData stub;
    stub.firestLoginTime = record.firestLoginTime;
    stub.jorv_version = record.jorv_version;
    return stub;
}

bool TextLocalPersistencyUtil::RetryUnconfirmedDeletion() {
    if (!m_unconfirmedDeletion || m_inFlight > 0 || m_blocked) return false;
    BFTLogger::Log("重新上报删除账号数据");
    // In its turn after the writes queued before it, like every upload.
    auto upload = PrepareUpload(m_unconfirmedDeletion, true);
    Storage::WriteQueue::After([this, alive = std::weak_ptr<int>(m_alive), upload = std::move(upload)] {
        if (!alive.expired()) SendUpload(upload);
    });
    return true;
}

void TextLocalPersistencyUtil::SendRequetPlayData(const std::shared_ptr<Data::PlayerData>& record, bool deleteUser) {
    SendUpload(PrepareUpload(record, deleteUser));
}

TextLocalPersistencyUtil::PreparedUpload TextLocalPersistencyUtil::PrepareUpload(const std::shared_ptr<Data::PlayerData>& record,
                                                                                 bool deleteUser) {
    SaveEnvelope items;
    std::string data;
    if (!(m_bridge && m_bridge->AbandonJsonStorage()))
        data = ZipHelper::GetStringByDataset(RecordJson(*record).dump(2, ' ', false, ordered_json::error_handler_t::replace));
    if (deleteUser) {
        items = MakeEnvelope(DeletionStub(*record));
        items.obscuredCurrencies.clear();
    } else {
        items = MakeEnvelope(*record);
    }
    items.data = data;
    if (deleteUser) m_unconfirmedDeletion = record;
    // Counted from here: later saves see it in flight even before it goes.
    ++m_inFlight;
    return PreparedUpload{SentUpload{items.jorv_version, deleteUser}, items.ToJsonText()};
}

void TextLocalPersistencyUtil::SendUpload(const PreparedUpload& prepared) {
    const SentUpload upload = prepared.upload;
    BFTLogger::Log(fmt::format("{}数据开始上报========到用户系统：", upload.sentCounter) + LocalStamp());
    if (!m_bridge) {
        OnReportAnswer(upload, false, std::string());
        return;
    }
    // Each answer is credited to the upload that carries its counter.
    m_bridge->Report(m_bridge->LoginId(), kReportLv, kReportLevel, kReportGold, prepared.itemList,
                     [this, alive = std::weak_ptr<int>(m_alive), upload](bool success, const std::string& answer) {
                         // A persistence object replaced meanwhile hears nothing.
                         if (alive.expired()) return;
                         OnReportAnswer(upload, success, answer);
                     });
}

void TextLocalPersistencyUtil::OnReportAnswer(const SentUpload& upload, bool success, const std::string& answer) {
    if (m_inFlight > 0) --m_inFlight;
    int64_t serverCounter = 0;
    const int code = AnswerCode(answer, &serverCounter);
    BFTLogger::Log(fmt::format("send_jorv_version:{}", upload.sentCounter));
    if (success) {
        forceSaveVersion = std::max({forceSaveVersion, upload.sentCounter, serverCounter});
        BFTLogger::Log(fmt::format("{} 上报：", forceSaveVersion) + LocalStamp());
        if (upload.deleteUser) {
            m_unconfirmedDeletion.reset();
            if (m_bridge) m_bridge->ApplicationExit();
        }
        ReleaseGate();
        return;
    }
    BFTLogger::Log(fmt::format("数据上报 到用户系统 失败：{}", code));
    if (upload.deleteUser) {
        BFTLogger::LogError("账号删除上报失败，稍后重试", kTag);
        VEventManager::EventManager::Instance().Raise(GameEvents::ShowFloatingMessage{
            .key = "STR_ACCOUNT_DELETION_FAILED", .identifier = "", .secondsToShow = 0.0f, .customString = ""});
    }
    switch (code) {
        case kCodeNetwork:
            BFTLogger::Log("网络异常，数据上传失败！");
            break;
        case kCodeNewerOnServer:
            if (forceSaveVersion < upload.sentCounter) {
                m_blocked = true;
                RequestSystemPopup(Popups::Popup::SessionNoLongerValid, Popups::PopupReason::AccountAnomaly,
                                   Popups::MakeMetadata({{"TipsText", VModules::Localization::Tr(TextKeys::TIP_DATA_UPDATED_CONFIRM_REENTER)}}));
                BFTLogger::Log(fmt::format("本地数据版本号:{} 小于或者等于 服务器端版本号：{}", upload.sentCounter, serverCounter));
            }
            break;
        case kCodeBanned:
            m_blocked = true;
            BFTLogger::Log("该玩家被封号");
            RequestSystemPopup(Popups::Popup::AccountAnomaly, Popups::PopupReason::AccountAnomaly, nullptr);
            break;
        case kCodeClientTooOld:
            m_blocked = true;
            BFTLogger::Log("客户端版本过低");
            RequestSystemPopup(Popups::Popup::ResetGameTip, Popups::PopupReason::ResetGameTip,
                               Popups::MakeMetadata({{"TipsText", VModules::Localization::Tr(TextKeys::TIP_VERSION_CONFLICT_REENTER)},
                                                     {"ShouCloseBtn", true}}));
            break;
        default:
            break;
    }
    ReleaseGate();
}

void TextLocalPersistencyUtil::ReleaseGate() {
    if (m_blocked) {
        SessionState::canReportPlayDate = false;
        return;
    }
    // The gate opens only once every upload in flight has answered.
    if (m_inFlight > 0) return;
    SessionState::canReportPlayDate = true;
    if (!savedate) return;
    auto next = std::move(savedate);
    savedate.reset();
    const bool deleteUser = m_pendingDelete;
    m_pendingDelete = false;
    SessionState::canReportPlayDate = false;
    SendRequetPlayData(next, deleteUser);
}

}  // namespace Bustlefield::Progress
