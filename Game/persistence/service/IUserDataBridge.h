#pragma once
// What the save layer needs of the edition's platform: the current login,
// the item list of the last login reply (the remote copy of the save), the
// user-data report, statistics events and the application exit. The live
// implementation goes through the bridge managers; tests give their own.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Bustlefield::Progress {

// The item list of the user-data server: the same shape as the local
// envelope. A member the reply did not carry is missing.
struct RemoteItemList {
    int64_t jorv_version = 0;
    std::optional<std::string> data;
    std::optional<std::string> data2;
    std::optional<std::string> obscuredCurrencies;
    // The envelope's checksum of data2 and obscuredCurrencies (older files have none).
    std::optional<std::string> checksum;
};

class IUserDataBridge {
public:
    using ReportCallback = std::function<void(bool success, const std::string& answer)>;

    virtual ~IUserDataBridge() = default;
    virtual std::string LoginId() = 0;
    virtual std::string OpenId() = 0;
    // The item list of the login reply still held, or nothing.
    virtual std::optional<RemoteItemList> LoginReplyItemList() = 0;
    // Forgets the login reply once the load is done with it.
    virtual void ClearLoginReply() = 0;
    // Whether the report leaves the JSON copy of the record out (tuning switch).
    virtual bool AbandonJsonStorage() = 0;
    virtual void Report(const std::string& loginId, int32_t lv, int32_t level, int32_t gold,
                        const std::string& itemList, ReportCallback callback) = 0;
    virtual void SendTrackingEvent(const std::string& eventId, const std::string& value) = 0;
    virtual void ApplicationExit() = 0;
};

// The bridge managers behind the interface (guest login, core, statistics,
// tools).
std::shared_ptr<IUserDataBridge> MakePlatformUserDataBridge();

}  // namespace Bustlefield::Progress
