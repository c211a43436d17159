#pragma once
// The rewarded-advertisement bridge on the persistent object "ADManager":
// readiness by placement, opening, and the platform's answers routed to the
// callbacks waiting for that placement.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "Engine/Core/Routine.h"
#include "Engine/DI/Hooks.h"
#include "Game/platform_bridge/Records.h"
#include "Game/platform_bridge/SceneSingleton.h"

namespace Qn {

class ADBase {
public:
    virtual ~ADBase() = default;
    virtual void init() {}
    virtual void SetIsShowPcAd(bool /*show*/) {}
    virtual void OpenAd(const std::string& /*adName*/) {}
    virtual void OpenAd(const std::string& /*adName*/, float /*x*/, float /*y*/, float /*width*/, float /*height*/) {}
    virtual void OpenYsAd(const std::string& /*adName*/, float /*x*/, float /*y*/, float /*width*/, float /*height*/) {}
    virtual void CloseAd(const std::string& /*adName*/) {}
    virtual bool IsAdReady(const std::string& /*adName*/) { return false; }
    virtual void InitAd() {}
    virtual bool IsAdBeOpenInLevel(const std::string& /*adName*/, int32_t /*level*/) { return false; }
    virtual std::string GetAdPositionParam(const std::string& /*adName*/, const std::string& /*key*/) { return {}; }
    virtual bool IsAdTypeExist(const std::string& /*adType*/) { return false; }
    virtual int32_t GetVideoLimitOpenNum() { return 0; }
    virtual std::string GetNativeData(const std::string& /*adName*/) { return {}; }
    virtual void ShowMsgAD(const std::string& /*adName*/, const std::string& /*rect*/) {}
    virtual void CloseMSGAD(const std::string& /*adName*/) {}
    virtual void SetHideAdFlag(bool /*flag*/) {}
    virtual bool GetHideAdFlag() { return false; }
    virtual void OpenAutoPos(const std::string& /*adName*/) {}
    virtual void CloseAutoPos(const std::string& /*adName*/) {}
    virtual int32_t GetBannerHeight(const std::string& /*adName*/) { return 0; }
};

class ADAndroid : public ADBase {
public:
    void OpenAd(const std::string& adName) override;
    void OpenAd(const std::string& adName, float x, float y, float width, float height) override;
    void OpenYsAd(const std::string& adName, float x, float y, float width, float height) override;
    void CloseAd(const std::string& adName) override;
    bool IsAdReady(const std::string& adName) override;
    bool IsAdBeOpenInLevel(const std::string& adName, int32_t level) override;
    std::string GetAdPositionParam(const std::string& adName, const std::string& key) override;
    bool IsAdTypeExist(const std::string& adType) override;
    int32_t GetVideoLimitOpenNum() override;
    std::string GetNativeData(const std::string& adName) override;
    void ShowMsgAD(const std::string& adName, const std::string& rect) override;
    void CloseMSGAD(const std::string& adName) override;
    void SetHideAdFlag(bool flag) override;
    bool GetHideAdFlag() override;
    void OpenAutoPos(const std::string& adName) override;
    void CloseAutoPos(const std::string& adName) override;
    int32_t GetBannerHeight(const std::string& adName) override;
};

// The platform's rewarded videos as the game's ads facade asks for them:
// whether a placement has one ready, and playing one. The project context
// binds the bridge manager to it; its users take it by injection.
class IAdPlayer {
public:
    using ADCallback = std::function<void(ADResult result, const ADParam& param)>;
    using AdStartCallback = std::function<void(bool playEnable, const std::string& adName)>;
    virtual ~IAdPlayer() = default;
    virtual bool IsAdReady(const std::string& adName) = 0;
    virtual void OpenAd(const std::string& adName, ADCallback callBackFun, AdStartCallback adStartFun = nullptr) = 0;
};

class ADManager : public SceneSingleton<ADManager, ADBase>, public IAdPlayer {
public:
    static constexpr const char* kClassName = "ADManager";
    using Interfaces = Engine::DI::Interfaces<IAdPlayer>;
    using IAdPlayer::ADCallback;
    using IAdPlayer::AdStartCallback;
    using CoolSplashDelegate = std::function<void(CoolSplash state)>;

    // Sets up the platform interface once, after creation (SceneSingleton::Instance calls it).
    void init();
    bool HandleAnswer(const std::string& method, const std::string& text);

    // Opens a placement when it is ready ("banner" always); otherwise the
    // result callback gets NotReady at once and nothing is sent.
    void OpenAd(const std::string& adName, ADCallback callBackFun, AdStartCallback adStartFun = nullptr) override;
    // The game never runs inside an editor (the desktop program plays through the
    // emulated phone), so readiness is always the platform's answer.
    bool IsAdReady(const std::string& adName) override { return mInterface->IsAdReady(adName); }
    // A second callback for the same placement is chained: both get the one result.
    void AddCallBackFun(const std::string& adName, ADCallback callBackFun);
    void AddPlayCallBackFun(const std::string& adName, AdStartCallback callBackFun);

    // ---- Answers of the Java layer -------------------------------------
    void VideoCallBack(const std::string& text);
    void AdStart(const std::string& text);
    void MsgCallBack(const std::string& text);
    void CoolSplashCallBack(const std::string& text);
    void AdClicked(const std::string& text);

    // ---- Other placements and queries, not used by the game --------------
    void CloseAd(const std::string& adName) { mInterface->CloseAd(adName); }
    void OpenYsAd(const std::string& adName, float x, float y, float width, float height) {
        mInterface->OpenYsAd(adName, x, y, width, height);
    }
    // Opens a placement as soon as the platform has it ready (checked twice a
    // second); a newer request for the same placement replaces the older.
    void OpenYsAdWhenReady(const std::string& adName, float x, float y, float width, float height);
    void CancelYsAd(const std::string& adName);
    bool YsAdPending(const std::string& adName) const;
    std::string GetNativeData(const std::string& adName) { return mInterface->GetNativeData(adName); }
    void ShowMsgAD(const std::string& adName, const std::string& rect, ADCallback callBackFun);
    void CloseMSGAD(const std::string& adName) { mInterface->CloseMSGAD(adName); }
    bool IsAdBeOpenInLevel(const std::string& adName, int32_t level) { return mInterface->IsAdBeOpenInLevel(adName, level); }
    std::string GetAdPositionParam(const std::string& adName, const std::string& key) {
        return mInterface->GetAdPositionParam(adName, key);
    }
    bool IsAdTypeExist(const std::string& adType) { return mInterface->IsAdTypeExist(adType); }
    int32_t GetVideoLimitOpenNum() { return mInterface->GetVideoLimitOpenNum(); }
    void SetHideAdFlag(bool flag) { mInterface->SetHideAdFlag(flag); }
    bool GetHideAdFlag() { return mInterface->GetHideAdFlag(); }
    void OpenAutoPos(const std::string& adName) { mInterface->OpenAutoPos(adName); }
    void CloseAutoPos(const std::string& adName) { mInterface->CloseAutoPos(adName); }
    int32_t GetBannerHeight(const std::string& adName) { return mInterface->GetBannerHeight(adName); }
    void SetCoolSplashCallBack(CoolSplashDelegate callBack) { coolSplashCallBack = std::move(callBack); }
    void SetAdClickCallBack(std::function<void(const std::string&)> callBack) { adClickFun = std::move(callBack); }

    std::map<std::string, ADCallback> callFunDt;
    std::function<void(const std::string&)> adClickFun;
    std::map<std::string, AdStartCallback> callOnShowFunDt;
    std::map<std::string, ADCallback> msgCallFunDt;
    CoolSplashDelegate coolSplashCallBack;
    std::map<std::string, Engine::RoutineHandle> ysEnumDics;

private:
    Engine::Routine OpenWhenReady(std::string adName, float x, float y, float width, float height);
};

// ---- Social account ---------------------------------------------------------

enum class LoginType : int32_t {
    TYPE_NULL = 0, TYPE_WX = 1, TYPE_DY = 1, TYPE_QQ = 2, TYPE_FACEBOOK = 3, TYPE_MSDK = 4, TYPE_AliGame = 5,
    TYPE_Downjoy = 6, TYPE_Vivo = 7, TYPE_AliPay = 8, TYPE_Common = 9, TYPE_Huawei = 10, TYPE_Xiaomi = 11,
    TYPE_Oppo = 12, CopyRight = 13,
};

enum class WxCustomerStatus : int32_t { WxOk = 1000, WxNotInstall = 1001, WxLow = 1002 };

struct SocialUserInfo {
    std::string openid;
    std::string accesstoken;
    std::string nickname;
    std::string headimgUrl;
    static bool FromJson(const std::string& text, SocialUserInfo& out);
};

class SocialBase {
public:
    virtual ~SocialBase() = default;
    virtual void init() {}
    virtual void Login(int32_t /*type*/) {}
    virtual void GetUserInfo(int32_t /*type*/) {}
    virtual void Share(const std::optional<TextMap>& /*attributes*/) {}
    virtual void OpenWxCustomer(const std::string& /*companyId*/, const std::string& /*costumerUrl*/) {}
    virtual void ShareAppMessage(const std::string& /*shareName*/, const std::string& /*userData*/) {}
    virtual void ShareAppMessage(const std::string& /*shareName*/, const std::string& /*userData*/,
                                 int32_t /*shareType*/) {}
    virtual void OnShareAppMessage(const std::string& /*shareName*/, const std::string& /*userData*/) {}
    virtual void GetUserInteractiveStorage(const std::vector<std::string>& /*keys*/) {}
    virtual void SetUserInteractiveStorage(const TextMap& /*kvList*/) {}
};

class SocialAndroid : public SocialBase {
public:
    void Login(int32_t type) override;
    void GetUserInfo(int32_t type) override;
    void Share(const std::optional<TextMap>& attributes) override;
    void OpenWxCustomer(const std::string& companyId, const std::string& costumerUrl) override;
};

// The social login and the customer-service conversation, as the screens
// ask for them. The project context binds the bridge manager to it.
class ISocialService {
public:
    using LoginCallback = std::function<void(bool ok)>;
    using WxConsumerCallback = std::function<void(int32_t code, const std::string& msg)>;
    virtual ~ISocialService() = default;
    virtual void Login(LoginType type, LoginCallback callback) = 0;
    virtual void OpenWxCustomer(const std::string& companyId, const std::string& costumerUrl, WxConsumerCallback callback) = 0;
};

class SocialManager : public SceneSingleton<SocialManager, SocialBase>, public ISocialService {
public:
    static constexpr const char* kClassName = "SocialManager";
    using Interfaces = Engine::DI::Interfaces<ISocialService>;
    using ISocialService::LoginCallback;
    using ISocialService::WxConsumerCallback;
    using UserInfoCallback = std::function<void(bool ok, const SocialUserInfo& info)>;

    // Sets up the platform interface once, after creation (SceneSingleton::Instance calls it).
    void init();
    bool HandleAnswer(const std::string& method, const std::string& text);

    void Login(LoginType type, LoginCallback callback) override;
    void GetUserInfo(LoginType type, UserInfoCallback callback);
    void Share(const std::optional<TextMap>& attributes) { mInterface->Share(attributes); }
    void OpenWxCustomer(const std::string& companyId, const std::string& costumerUrl, WxConsumerCallback callback) override;

    void LoginCallBack(const std::string& result);
    void GetUserInfoCallBack(const std::string& result);
    void WxConsumerCallBack(const std::string& result);

    LoginCallback _loginCallFun;
    UserInfoCallback _getUserInfoCallFun;
    WxConsumerCallback _wxConsumerCallFun;
};

}  // namespace Qn
