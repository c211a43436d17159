/*
 * Logs the player in as a guest through the core bridge, remembers the login id, and may retry a
 * failed attempt before showing a popup. Login cancels a waiting retry and sends; OnLoginAnswer
 * either stores the id and runs the caller's action, or counts the failure and lets the reply's
 * code choose between a retry and a popup. wxLoginFailCount ties these steps together: it sets the
 * pause and the point where retries end, and a success clears it. Separate calls fetch the server
 * time and ranking configuration and wipe local data.
 */
#include "Game/platform_bridge/WechatLogin.h"
#include "VModules/Localization/TextKeys.h"
#include "VModules/Localization/Tr.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include <cctype>

#include "Engine/Core/Application.h"
#include "Engine/Core/LocalClock.h"
#include "Engine/Core/Paths.h"
#include "Engine/Net/Http.h"
#include "Engine/Net/WebServices.h"
#include "Engine/Storage/AtomicFile.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Time/Invariant.h"
#include "Engine/Time/TimeZone.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/platform_bridge/CoreManager.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/core/utilities/JsonMembers.h"
#include "Game/platform_bridge/TjManager.h"
#include "Engine/Core/Strings.h"
#include "Game/core/events/PopupEvents.h"

namespace Qn {

using Bustlefield::BFTLogger;
using Engine::PlayerPrefs;
namespace Popups = Bustlefield::Popups;

namespace {

using Engine::Strings::Trim;

void RaiseResetTip(const std::string& tip) {
    VEventManager::EventManager::Instance().Raise(
        Popups::OpenSystemPopupRequest{.popup = Popups::Popup::ResetGameTip,
                                       .force = true,
                                       .popupReason = Popups::PopupReason::ResetGameTip,
                                       .metadata = Popups::MakeMetadata({{"TipsText", tip}, {"ShouCloseBtn", true}}),
                                       .forcedSiblingIndex = -1,
                                       .localpopup = true});
}

}  // namespace

WechatLogin* WechatLogin::Instance() {
    // The cached object is checked for destruction as well as null, so a call after it was
    // destroyed builds a new one instead of handing out a dead component.
    if (WechatLogin* live = s_instance.Get(); live && !live->IsDestroyed()) return live;
    Engine::GameObject* go = Engine::GameObject::Create(kObjectName);
    WechatLogin* login = go->AddComponent<WechatLogin>();
    s_instance = login;
    // Scene changes must not destroy the object, since a waiting retry and the time request run as
    // its coroutines.
    Engine::GameObject::DontDestroyOnLoad(go);
    return login;
}

void WechatLogin::Awake() { version = Engine::Application::version(); }

std::string WechatLogin::LoginId() const {
    if (!loginId.empty()) return loginId;
    // Until an id is set on this object, the one stored by an earlier run answers.
    return PlayerPrefs::GetString(kLoginIdKey, "");
}

void WechatLogin::SetLoginId(const std::string& value) {
    // The core bridge is told only while the field is still empty, so this test has to come before
    // the assignment below. Later ids change just the field and the stored preference.
    if (loginId.empty())
        if (CoreManager* core = CoreManager::Instance()) core->SetLoginId(value);
    loginId = value;
    PlayerPrefs::SetString(kLoginIdKey, value);
    PlayerPrefs::Save();
}

std::string WechatLogin::OpenId() { return PlayerPrefs::GetString(kOpenIdKey, ""); }

void WechatLogin::SetOpenId(const std::string& value) {
    PlayerPrefs::SetString(kOpenIdKey, value);
    PlayerPrefs::Save();
}

void WechatLogin::Login(AfterLogin afterLogin) {
    // A login asked for by the game replaces an automatic retry still waiting,
    // so that only one login is ever outstanding.
    if (RetryPending()) StopCoroutine(*m_retry);
    m_retry.reset();
    SendLogin(std::move(afterLogin));
}

void WechatLogin::SendLogin(AfterLogin afterLogin) {
    // What the login is sent with; not a failure, so not at error level.
    BFTLogger::Log("WxLogin....: " + OpenId() + " platform openid: " + PlayerPrefs::GetString(kPlatformOpenIdKey, ""));
    CoreManager* core = CoreManager::Instance();
    if (!core) {
        BFTLogger::LogError("WxLogin: the core bridge is gone; no login sent");
        return;
    }
    // The answer can arrive after this object is gone, so the callback holds a Ref rather than a
    // raw this. If the Ref yields nothing, the answer is dropped and afterLogin does not run.
    Engine::Ref<WechatLogin> self(this);
    core->gameSystemLogin(OpenId(), "", "", AccountType::Travel, 1, 1, 0, std::string(), false,
                          [self, afterLogin](bool ok, const std::string& reply) {
                              if (WechatLogin* login = self.Get()) login->OnLoginAnswer(ok, reply, afterLogin);
                          });
}

// Parsing does not throw, and a missing level at any step ends in an empty id, which OnLoginAnswer
// treats as a failed login. For example, {"body":{"player":{"loginId":"42"}}} gives 42.
std::string WechatLogin::GetLoginId(const std::string& reply) {
    nlohmann::json j = nlohmann::json::parse(reply, nullptr, false);
    if (j.is_discarded()) return {};
    const nlohmann::json* body = Json::Member(j, "body");
    const nlohmann::json* player = body ? Json::Member(*body, "player") : nullptr;
    if (!player) return {};
    std::string id;
    Json::Reader(*player, "LoginReturnData_Body_Player").Read("loginId", id);
    return id;
}

void WechatLogin::OnLoginAnswer(bool ok, const std::string& reply, const AfterLogin& afterLogin) {
    BFTLogger::Log("GameParam OnClickSystemLogin info = " + reply);
    std::string id = ok ? GetLoginId(reply) : std::string();
    if (ok && id.empty()) {
        // A success without an id cannot admit anyone; storing it would erase the known id.
        BFTLogger::LogError("登录成功但没有登录ID，按网络错误处理：" + reply);
        // Clearing ok sends this reply through the failure path below, where the code it carries
        // decides what happens.
        ok = false;
    }
    if (ok) {
        wxLoginFailCount = 0;
        SetLoginId(id);
        BFTLogger::Log("登陆成功：");
        if (afterLogin) afterLogin();
        return;
    }

    BFTLogger::LogError("登陆失败！" + reply);
    // Counted before the switch, so the first failure is seen there and in RetryPause as 1.
    ++wxLoginFailCount;
    // If the reply cannot be parsed, these default values stay and the switch runs on the default
    // code.
    LoginReturnData data;
    if (auto parsed = LoginReturnData::FromJson(reply)) {
        data = *parsed;
    } else {
        BFTLogger::LogError("登录失败信息解析错误：" + reply);
    }
    BFTLogger::Log("code:" + std::to_string(data.code));

    std::string tip;
    switch (data.code) {
        case 0:
            BFTLogger::LogError("网络错误！");
            // The first failure is retried silently and the second in a row shows the tip. Login
            // does not reset the count, so a further code 0 before any success shows the tip at
            // once.
            if (wxLoginFailCount < 2) return ScheduleRetry(afterLogin);
            tip = VModules::Localization::Tr(TextKeys::TIP_NETWORK_ERROR_REENTER);
            break;
        case 100001:
            BFTLogger::LogError("客户端版本过低");
            tip = VModules::Localization::Tr(TextKeys::TIP_VERSION_CONFLICT_CONFIRM_REENTER);
            break;
        case 405:
            BFTLogger::LogError("封");
            VEventManager::EventManager::Instance().Raise(
                Popups::OpenSystemPopupRequest{.popup = Popups::Popup::AccountAnomaly,
                                               .force = true,
                                               .popupReason = Popups::PopupReason::AccountAnomaly,
                                               .metadata = nullptr,
                                               .forcedSiblingIndex = -1,
                                               .localpopup = true});
            // Returning here skips RaiseResetTip, which would otherwise open a second popup with
            // an empty tip.
            return;
        default:
            // With a limit of 8, failures 1 to 7 schedule a retry and the eighth shows the tip.
            if (wxLoginFailCount < kMaxLoginFailures) return ScheduleRetry(afterLogin);
            BFTLogger::LogError("登录多次失败，停止自动重试");
            tip = VModules::Localization::Tr(TextKeys::TIP_NETWORK_ERROR_REENTER);
            break;
    }
    RaiseResetTip(tip);
}

float WechatLogin::RetryPause(int32_t failures) {
    float pause = kRetryPauseSeconds;
    // Doubles once per failure after the first: 1, 2, 4, 8 and 16 seconds for failures 1 to 5. The
    // sixth reaches 32, which the min below cuts to 30. Stopping at the cap keeps the value
    // bounded for large counts; a count of 0 or less gives the base pause.
    for (int32_t n = 1; n < failures && pause < kMaxRetryPauseSeconds; ++n) pause *= 2;
    return std::min(pause, kMaxRetryPauseSeconds);
}

void WechatLogin::ScheduleRetry(AfterLogin afterLogin) {
    // A retry still waiting is stopped first; overwriting its handle alone would leave two logins
    // on their way.
    if (RetryPending()) StopCoroutine(*m_retry);
    m_retry = StartCoroutine(RetryAfterPause(std::move(afterLogin), RetryPause(wxLoginFailCount)));
}

Engine::Routine WechatLogin::RetryAfterPause(AfterLogin afterLogin, float seconds) {
    co_await Engine::Wait::SecondsRealtime(seconds);
    // Calls SendLogin and not Login, because Login would stop the pending retry, which is this
    // very routine.
    SendLogin(std::move(afterLogin));
}

void WechatLogin::GetServerTime(TimeSuccess onSuccess, TimeFailure onFailure) {
    Instance()->StartCoroutine(GetServerTimeRoutine(std::move(onSuccess), std::move(onFailure)));
}

Engine::Routine WechatLogin::GetServerTimeRoutine(TimeSuccess onSuccess, TimeFailure onFailure) {
    // With this setting the device clock answers at once, converted to the device's time zone; no
    // request is sent and onFailure cannot run.
    if (GlobalDate::getCustomConfigXmlByKey("common") == "1") {
        const auto now = Engine::DateTime::FromSystemTime(Engine::LocalClock::Now());
        if (onSuccess) onSuccess(Engine::DeviceTimeZone::Get()->ConvertFromUtc(now));
        co_return;
    }
    const std::string url = Engine::Net::CurrentWebServiceAddresses().TimeUrl();
    Engine::Net::HttpResponse response =
        co_await Engine::Net::HttpClient::Shared().GetAsync(url, GlobalDate::webRequestTimeout);
    if (!response.Succeeded()) {
        BFTLogger::LogError("Internet is not Available");
        if (onFailure) onFailure(response.status);
        co_return;
    }
    // Whitespace around the number, such as a trailing line break, is removed before parsing.
    auto ms = Engine::Invariant::ParseInt64(Trim(response.body));
    if (!ms) {
        // A body that is no time would leave the caller waiting for ever.
        BFTLogger::LogError("服务器时间无法读取: " + response.body);
        if (onFailure) onFailure(0);
        co_return;
    }
    const Engine::DateTime time = GlobalDate::ConvertLongToDateTime(*ms, false);
    if (onSuccess) onSuccess(time);
    BFTLogger::Log("获取当前服务器时间:" + Engine::Invariant::Format(time));
}

void WechatLogin::GameSystemGetRankConfig() {
    CoreManager* core = CoreManager::Instance();
    if (!core) return;
    core->gameSystemGetRankConfig(LoginId(), [](bool ok, const std::string& reply) {
        if (!ok) {
            BFTLogger::LogError("GameSystemGetRankConfig error:" + reply);
            return;
        }
        BFTLogger::Log("GameSystemGetRankConfig=========================");
        BFTLogger::Log(reply);
        auto config = RankConfig::FromJson(reply);
        // Just the first entry is used. An unreadable reply or an empty list leaves the previous
        // GlobalDate::rankConfigInfo in place, and the empty test also protects front(), which is
        // undefined on an empty container.
        if (config && !config->data.rankConfigInfo.empty()) GlobalDate::rankConfigInfo = config->data.rankConfigInfo.front();
    });
}

void WechatLogin::ClearAllCashData(bool keepProgressFiles) {
    // The open id has to be read before DeleteAll and written back after it. HasKey tells a
    // missing key from an empty value, so the wipe does not create a key that was not there.
    const bool hadOpenId = PlayerPrefs::HasKey(kPlatformOpenIdKey);
    const std::string platformOpenId = PlayerPrefs::GetString(kPlatformOpenIdKey, "");
    PlayerPrefs::DeleteAll();
    if (hadOpenId) PlayerPrefs::SetString(kPlatformOpenIdKey, platformOpenId);
    PlayerPrefs::Save();
    if (keepProgressFiles) {
        BFTLogger::Log("ClearAllCashData: the local progress files are kept");
        return;
    }
    ClearLocalProgressFiles();
}

void WechatLogin::ClearLocalProgressFiles() {
    for (const char* name : kProgressFiles) Engine::Storage::RemoveFile(Engine::Paths::Persistent(name));
}

Engine::RoutineHandle WechatLogin::StartRoutine(Engine::Routine routine) { return StartCoroutine(std::move(routine)); }

void WechatLogin::StopRoutine(const std::optional<Engine::RoutineHandle>& handle) {
    // Does nothing for an empty handle or while the object is inactive in the hierarchy.
    if (handle && gameObject() && gameObject()->activeInHierarchy()) StopCoroutine(*handle);
}

}  // namespace Qn
