// The save layer's view of the edition platform, through the bridge managers.
#include "Game/persistence/service/IUserDataBridge.h"

#include "Game/config/server/CheckNetData.h"
#include "Game/platform_bridge/CoreManager.h"
#include "Game/platform_bridge/TjManager.h"
#include "Game/platform_bridge/ToolManager.h"
#include "Game/platform_bridge/WechatLogin.h"

namespace Bustlefield::Progress {

namespace {

// Holds no manager pointer of its own but asks for the instance on each use, so a manager may
// appear or go away between calls. Without one, queries give an empty result and commands do
// nothing, except Report, which answers its callback with failure.
class PlatformUserDataBridge : public IUserDataBridge {
public:
    std::string LoginId() override {
        auto* login = Qn::WechatLogin::Instance();
        return login ? login->LoginId() : std::string();
    }
    std::string OpenId() override { return Qn::WechatLogin::OpenId(); }

    // An empty optional means there is no login object. With one, a list is returned even when all
    // its texts are absent, so callers must check the members as well.
    std::optional<RemoteItemList> LoginReplyItemList() override {
        auto* login = Qn::WechatLogin::Instance();
        if (!login) return std::nullopt;
        const auto& items = login->loginReturnData.body.player.itemList;
        RemoteItemList out;
        out.jorv_version = items.jorv_version;
        // The reply record keeps absent members as empty texts.
        if (!items.data.empty()) out.data = items.data;
        // The members are judged one by one: a reply with data2 but no data gives a list where
        // only data is missing.
        if (!items.data2.empty()) out.data2 = items.data2;
        if (!items.obscuredCurrencies.empty()) out.obscuredCurrencies = items.obscuredCurrencies;
        if (!items.checksum.empty()) out.checksum = items.checksum;
        return out;
    }

    // Overwrites the held reply with a fresh one. Lists returned earlier hold copies of the texts
    // and stay valid.
    void ClearLoginReply() override {
        if (auto* login = Qn::WechatLogin::Instance()) login->loginReturnData = Qn::LoginReturnData();
    }

    bool AbandonJsonStorage() override { return Qn::liveTuning.abandonJsonStoragePlayerData; }

    void Report(const std::string& loginId, int32_t lv, int32_t level, int32_t gold, const std::string& itemList,
                ReportCallback callback) override {
        auto* core = Qn::CoreManager::Instance();
        if (!core) {
            // No bridge at the end of the run: an unanswered upload would
            // keep the gate closed for good.
            if (callback) callback(false, std::string());
            return;
        }
        // The callback is handed over here, so from now on the answer comes from the core manager.
        core->gameSystemReport(loginId, lv, level, gold, itemList, std::move(callback));
    }

    void SendTrackingEvent(const std::string& eventId, const std::string& value) override {
        if (auto* tj = Qn::TjManager::Instance()) tj->TjSendTrackingEvent(eventId, value);
    }

    void ApplicationExit() override {
        if (auto* tools = Qn::ToolManager::Instance()) tools->ApplicationExit();
    }
};

}  // namespace

// Each call makes a new object, but all of them read the same login reply and managers.
std::shared_ptr<IUserDataBridge> MakePlatformUserDataBridge() { return std::make_shared<PlatformUserDataBridge>(); }

}  // namespace Bustlefield::Progress
