/*
 * Carries advertisement and social requests to the Java layer and routes its text answers back to
 * stored callbacks. Both managers send requests through mInterface, which init must create first,
 * and HandleAnswer picks the handler by method name. Ad result, start and message callbacks wait
 * in maps keyed by placement and are removed before they run, so each registration serves one
 * answer. Social callbacks sit in single slots, where a new request replaces the old callback;
 * those for login and user information stay there after an answer.
 */
#include "Game/platform_bridge/ADManager.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "Engine/Core/Strings.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/platform_bridge/AndroidBridge.h"
#include "Game/platform_bridge/Extend/Sound.h"
#include "Game/core/utilities/JsonMembers.h"
#include "Game/platform_bridge/Split.h"
#include "VEventManager/EventManager.h"

namespace Qn {

namespace {
AndroidBridge& Bridge() { return AndroidBridge::Instance(); }

// Joins two callbacks into one that runs them in the order they were registered. Without a first
// one the second is returned unwrapped. The second must be callable, which the callers check
// beforehand.
template <class F>
F Chain(F first, F second) {
    if (!first) return second;
    return [first = std::move(first), second = std::move(second)](auto&&... args) {
        // The arguments are passed as lvalues rather than forwarded, so the first callback cannot
        // use up a value the second still needs.
        first(args...);
        second(args...);
    };
}

// An answer's ADParam; a blank or unreadable text gives the defaults (a failure).
ADParam ReadParam(const std::string& text) {
    ADParam param;
    if (!Engine::Strings::IsBlank(text) && !ADParam::FromJson(text, param)) {
        Extend::Log::Error("AD", "ADManager: an advertisement answer that is not JSON: " + text);
        // Starts again from the defaults, so that nothing FromJson may have set before failing
        // reaches the caller.
        param = ADParam{};
    }
    return param;
}
}  // namespace

// ---- Android ------------------------------------------------------------------

void ADAndroid::OpenAd(const std::string& adName) { Bridge().CallFun("openAd", JavaArgs{adName}); }
// Goes to the same Java method as OpenYsAd; only the form without a rectangle uses openAd.
void ADAndroid::OpenAd(const std::string& adName, float x, float y, float width, float height) {
    Bridge().CallFun("openYsAd", JavaArgs{adName, double(x), double(y), double(width), double(height)});
}
void ADAndroid::OpenYsAd(const std::string& adName, float x, float y, float width, float height) {
    Bridge().CallFun("openYsAd", JavaArgs{adName, double(x), double(y), double(width), double(height)});
}
void ADAndroid::CloseAd(const std::string& adName) { Bridge().CallFun("closeAd", JavaArgs{adName}); }
bool ADAndroid::IsAdReady(const std::string& adName) { return Bridge().CallFun<bool>("isAdReady", JavaArgs{adName}); }
bool ADAndroid::IsAdBeOpenInLevel(const std::string& adName, int32_t level) {
    return Bridge().CallFun<bool>("isAdBeOpenInLevel", JavaArgs{adName, level});
}
std::string ADAndroid::GetAdPositionParam(const std::string& adName, const std::string& key) {
    return Bridge().CallFun<std::string>("getAdPositionParam", JavaArgs{adName, key});
}
bool ADAndroid::IsAdTypeExist(const std::string& adType) {
    return Bridge().CallFun<bool>("isAdTypeExist", JavaArgs{adType});
}
int32_t ADAndroid::GetVideoLimitOpenNum() { return Bridge().CallFun<int32_t>("getVideoLimitOpenNum"); }
std::string ADAndroid::GetNativeData(const std::string& adName) {
    return Bridge().CallFun<std::string>("getNativeData", JavaArgs{adName});
}
void ADAndroid::ShowMsgAD(const std::string& adName, const std::string& rect) {
    Bridge().CallFun("showMsgAD", JavaArgs{adName, rect});
}
void ADAndroid::CloseMSGAD(const std::string& adName) { Bridge().CallFun("closeMSGAD", JavaArgs{adName}); }
void ADAndroid::SetHideAdFlag(bool flag) { Bridge().CallFun("setHideAdFlag", JavaArgs{flag}); }
bool ADAndroid::GetHideAdFlag() { return Bridge().CallFun<bool>("getHideAdFlag"); }
void ADAndroid::OpenAutoPos(const std::string& adName) { Bridge().CallFun("openAutoPos", JavaArgs{adName}); }
void ADAndroid::CloseAutoPos(const std::string& adName) { Bridge().CallFun("closeAutoPos", JavaArgs{adName}); }
int32_t ADAndroid::GetBannerHeight(const std::string& adName) {
    return Bridge().CallFun<int32_t>("getBannerHeight", JavaArgs{adName});
}

// ---- Manager ------------------------------------------------------------------

void ADManager::init() {
    // Only the first call creates the interface; a repeated init neither replaces it nor runs its
    // setup again.
    if (!mInterface) {
        mInterface = std::make_unique<ADAndroid>();
        mInterface->init();
    }
}

// Returns false for a method name it does not know. True means only that a handler was called,
// even if that handler then dropped the text.
bool ADManager::HandleAnswer(const std::string& method, const std::string& text) {
    if (method == "VideoCallBack") VideoCallBack(text);
    else if (method == "AdStart") AdStart(text);
    else if (method == "MsgCallBack") MsgCallBack(text);
    else if (method == "CoolSplashCallBack") CoolSplashCallBack(text);
    else if (method == "AdClicked") AdClicked(text);
    else return false;
    return true;
}

// Both callbacks are stored before the platform call, so an answer that arrives during the call
// already finds them. Sound is touched only when there is a result callback, because VideoCallBack
// turns it back on only when it finds one. If the placement is not ready, adStartFun is neither
// stored nor called.
void ADManager::OpenAd(const std::string& adName, ADCallback callBackFun, AdStartCallback adStartFun) {
    Extend::Log::Debug("ADManger OpenAd : " + adName);
    if (IsAdReady(adName) || adName == "banner") {
        if (callBackFun) {
            // Already paused: keep that as the state the ad's end restores,
            // not whatever an earlier ad found.
            if (!Extend::Sound::GlobalPause()) Extend::Sound::SoundMute();
            else Extend::Sound::SoundStatus();
            AddCallBackFun(adName, std::move(callBackFun));
        }
        if (adStartFun) AddPlayCallBackFun(adName, std::move(adStartFun));
        mInterface->OpenAd(adName);
        return;
    }
    if (callBackFun) callBackFun(ADResult::NotReady, ADParam{});
}

void ADManager::AddCallBackFun(const std::string& adName, ADCallback callBackFun) {
    if (!callBackFun) {
        Extend::Log::Error("AD", "AddCallBackFun callBackFun is null !");
        return;
    }
    // The index operator makes an empty slot for a new placement, which Chain treats as having no
    // first callback. Registering A and then B for one placement leaves a single entry that runs
    // A, then B.
    callFunDt[adName] = Chain(std::move(callFunDt[adName]), std::move(callBackFun));
}

void ADManager::AddPlayCallBackFun(const std::string& adName, AdStartCallback callBackFun) {
    if (!callBackFun) {
        Extend::Log::Error("AD", "AddCallBackFun callBackFun is null !");
        return;
    }
    // Start callbacks have their own map, so a start answer does not use up the result callback of
    // the same placement.
    callOnShowFunDt[adName] = Chain(std::move(callOnShowFunDt[adName]), std::move(callBackFun));
}

void ADManager::VideoCallBack(const std::string& text) {
    Extend::Log::Debug("ADManager VideoCallBack param = " + text);
    // Text that splits into six or more pieces at '#' is dropped before parsing, and a waiting
    // callback stays stored. Five pieces or fewer go on to be read as JSON.
    if (!Engine::Strings::IsBlank(text) && SplitAll(text, '#').size() > 5) return;
    ADParam param = ReadParam(text);
    Extend::Log::Debug("ADManager positionName = " + param.adName);
    const ADResult result = param.GetResult();
    auto it = callFunDt.find(param.adName);
    if (it == callFunDt.end() || !it->second) {
        Extend::Log::Debug("ADManager: no callback waits for " + param.adName + "; the result is dropped");
        return;
    }
    Extend::Log::Debug("ADManager ecpm = " + std::to_string(param.ecpm));
    // Comes before the callback, so whatever the callback does with sound happens after the ad's
    // mute has ended. Chained callbacks share this one call, as they are a single map entry.
    Extend::Sound::SoundOpen();
    // Taken out first: a callback that opens the same placement again gets the next result.
    ADCallback callback = std::move(it->second);
    callFunDt.erase(it);
    // Watched ads are counted by the advertisement facade, which every feature calls.
    callback(result, param);
    Extend::Log::Debug("ADManager openType = " + param.openType);
}

void ADManager::AdStart(const std::string& text) {
    Extend::Log::Debug("AdStart param = " + text);
    if (Engine::Strings::IsBlank(text)) return;
    // For example, "true#reward" gives playEnable = true and the placement "reward". Any first
    // part other than exactly "true" counts as false.
    auto parts = SplitAtMost(text, '#', 2);
    if (parts.size() < 2) {
        Extend::Log::Error("AD", "AdStart: an answer without a placement is ignored: " + text);
        return;
    }
    const bool playEnable = parts[0] == "true";
    const std::string& adName = parts[1];
    auto it = callOnShowFunDt.find(adName);
    if (it == callOnShowFunDt.end() || !it->second) return;
    // Moved out and erased before the call, because the callback may register again for this
    // placement; erasing afterwards would remove that new entry.
    AdStartCallback callback = std::move(it->second);
    callOnShowFunDt.erase(it);
    callback(playEnable, adName);
}

void ADManager::OpenYsAdWhenReady(const std::string& adName, float x, float y, float width, float height) {
    CancelYsAd(adName);
    // The routine starts before its handle is put in the map. If the placement is ready at once,
    // OpenWhenReady has already done its own erase by then, so this stores a finished handle that
    // the check below has to remove.
    ysEnumDics[adName] = StartCoroutine(OpenWhenReady(adName, x, y, width, height));
    // A placement that was ready at once has already been opened and forgotten.
    if (auto it = ysEnumDics.find(adName); it != ysEnumDics.end() && !it->second.IsRunning()) ysEnumDics.erase(it);
}

// Stops the routine before dropping its handle, so it can no longer open the placement. A name
// with no pending request is ignored.
void ADManager::CancelYsAd(const std::string& adName) {
    auto it = ysEnumDics.find(adName);
    if (it == ysEnumDics.end()) return;
    StopCoroutine(it->second);
    ysEnumDics.erase(it);
}

bool ADManager::YsAdPending(const std::string& adName) const {
    auto it = ysEnumDics.find(adName);
    return it != ysEnumDics.end() && it->second.IsRunning();
}

// Takes adName by value so the coroutine owns a copy; the caller's string may be gone by the time
// a wait ends.
Engine::Routine ADManager::OpenWhenReady(std::string adName, float x, float y, float width, float height) {
    while (!IsAdReady(adName)) co_await Engine::Wait::SecondsRealtime(0.5f);
    // The request is forgotten before the ad opens, so from here on YsAdPending reports false and
    // CancelYsAd finds nothing to stop.
    ysEnumDics.erase(adName);
    mInterface->OpenYsAd(adName, x, y, width, height);
}

void ADManager::ShowMsgAD(const std::string& adName, const std::string& rect, ADCallback callBackFun) {
    // A null callback is allowed: the ad is still shown, and callbacks already waiting for this
    // placement are kept.
    if (callBackFun) msgCallFunDt[adName] = Chain(std::move(msgCallFunDt[adName]), std::move(callBackFun));
    mInterface->ShowMsgAD(adName, rect);
}

// Follows the same take-out-then-call order as VideoCallBack, but on its own map and without
// touching the sound, since ShowMsgAD mutes nothing.
void ADManager::MsgCallBack(const std::string& text) {
    Extend::Log::Debug("ADManager MsgCallBack param = " + text);
    ADParam param = ReadParam(text);
    auto it = msgCallFunDt.find(param.adName);
    if (it == msgCallFunDt.end() || !it->second) return;
    ADCallback callback = std::move(it->second);
    msgCallFunDt.erase(it);
    callback(param.GetResult(), param);
}

void ADManager::CoolSplashCallBack(const std::string& text) {
    Extend::Log::Debug("ADManager CoolSplashCallBack param = " + text);
    int32_t state = 0;
    // The number is checked before it is cast to the enum: "5" is passed on, while "6", "-1" or
    // text that is not a number is logged and dropped.
    if (!ParseInt32(text, state) || state < 0 || state > 5) {
        Extend::Log::Error("AD", "CoolSplashCallBack: an unknown splash state is ignored: " + text);
        return;
    }
    // This callback stays set, so later splash answers reach it too.
    if (coolSplashCallBack) coolSplashCallBack(static_cast<CoolSplash>(state));
}

void ADManager::AdClicked(const std::string& text) {
    Extend::Log::Debug("ADManager AdClicked param = " + text);
    if (adClickFun) adClickFun(text);
}

// ---- Social ---------------------------------------------------------------------

bool SocialUserInfo::FromJson(const std::string& text, SocialUserInfo& out) {
    // With the last argument false, bad text gives a discarded value instead of an exception.
    // Valid JSON that is not an object, such as [1], is refused as well. In both cases out is left
    // untouched.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    Json::Reader r(j, "SocialUserInfo");
    r.Read("openid", out.openid);
    r.Read("accesstoken", out.accesstoken);
    r.Read("nickname", out.nickname);
    r.Read("headimgUrl", out.headimgUrl);
    return true;
}

void SocialAndroid::Login(int32_t type) { Bridge().CallFun("login", JavaArgs{type}); }
void SocialAndroid::GetUserInfo(int32_t type) { Bridge().CallFun("getUserInfo", JavaArgs{type}); }
void SocialAndroid::Share(const std::optional<TextMap>& attributes) {
    Bridge().CallFun("share", JavaArgs{AndroidBridge::DicToMap(attributes)});
}
void SocialAndroid::OpenWxCustomer(const std::string& companyId, const std::string& costumerUrl) {
    Bridge().CallFun("openWxCustomer", JavaArgs{companyId, costumerUrl});
}

void SocialManager::init() {
    if (!mInterface) {
        mInterface = std::make_unique<SocialAndroid>();
        mInterface->init();
    }
}

bool SocialManager::HandleAnswer(const std::string& method, const std::string& text) {
    if (method == "LoginCallBack") LoginCallBack(text);
    else if (method == "GetUserInfoCallBack") GetUserInfoCallBack(text);
    else if (method == "WxConsumerCallBack") WxConsumerCallBack(text);
    else return false;
    return true;
}

void SocialManager::Login(LoginType type, LoginCallback callback) {
    // Stored before the request goes out, so an immediate answer finds it. A null callback is
    // accepted, and the answer is then ignored.
    _loginCallFun = std::move(callback);
    // TYPE_WX and TYPE_DY are both 1, so the Java layer receives the same number for either.
    mInterface->Login(static_cast<int32_t>(type));
}

void SocialManager::GetUserInfo(LoginType type, UserInfoCallback callback) {
    _getUserInfoCallFun = std::move(callback);
    mInterface->GetUserInfo(static_cast<int32_t>(type));
}

void SocialManager::OpenWxCustomer(const std::string& companyId, const std::string& costumerUrl,
                                   WxConsumerCallback callback) {
    _wxConsumerCallFun = std::move(callback);
    mInterface->OpenWxCustomer(companyId, costumerUrl);
}

void SocialManager::LoginCallBack(const std::string& result) {
    if (!_loginCallFun) return;
    Bustlefield::BFTLogger::Log("Social LoginCallBack result = " + result);
    // Calling a copy keeps the running function alive if it starts another Login, which replaces
    // the stored one.
    LoginCallback callback = _loginCallFun;  // stays stored
    callback(result == "true");
}

void SocialManager::GetUserInfoCallBack(const std::string& result) {
    if (!_getUserInfoCallFun) return;
    Extend::Log::Debug("Social result = " + result);
    const std::string suffix = "#true";
    // The size test comes first, since the subtraction would wrap around for text shorter than the
    // suffix. For "{}#true" the size is 7 and the suffix 5, so the comparison starts at 2 and the
    // body is "{}".
    const bool ok = result.size() >= suffix.size() && result.compare(result.size() - suffix.size(), suffix.size(), suffix) == 0;
    SocialUserInfo info;
    if (ok) {
        const std::string body = result.substr(0, result.size() - suffix.size());
        if (!Engine::Strings::IsBlank(body) && !SocialUserInfo::FromJson(body, info)) {
            Extend::Log::Error("Social", "GetUserInfoCallBack: the user information is not JSON: " + body);
            // Only the information is reset; ok still reports the suffix, so a callback can
            // receive true with default fields.
            info = SocialUserInfo{};
        }
    }
    UserInfoCallback callback = _getUserInfoCallFun;
    callback(ok, info);
}

void SocialManager::WxConsumerCallBack(const std::string& result) {
    if (!_wxConsumerCallFun) return;
    Extend::Log::Debug("Social WxConsumerCallBack result = " + result);
    const size_t at = result.find('#');
    // The code must stand before the first '#'. For "1000#done" the position is 4, the code 1000
    // and the message "done"; any further '#' stays in the message. An answer dropped here or for
    // an unreadable code leaves the callback waiting.
    if (at == std::string::npos || at == 0) return;
    int32_t code = 0;
    if (!ParseInt32(result.substr(0, at), code)) {
        Extend::Log::Error("Social", "WxConsumerCallBack: an answer without a readable code is ignored: " + result);
        return;
    }
    WxConsumerCallback callback = std::move(_wxConsumerCallFun);
    // A moved-from std::function has no guaranteed state, so the slot is emptied explicitly. This
    // comes before the call so that a new OpenWxCustomer made inside the callback keeps its own
    // callback.
    _wxConsumerCallFun = nullptr;
    callback(code, result.substr(at + 1));
}

}  // namespace Qn
