#pragma once
// The persistent guest login on the scene object "WechatLogin": the player's
// login id (also kept in the preference store), the open id, the last reply
// of the user-data query, the server-time fetch, the ranking configuration
// and the wipe of device-local data when the server has no record.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Engine/DI/Hooks.h"
#include "Engine/Time/DateTime.h"
#include "Game/platform_bridge/IPlayerLogin.h"
#include "Game/platform_bridge/LoginReturnData.h"

namespace Qn {

class WechatLogin : public Engine::Behaviour, public IPlayerLogin {
public:
    using Interfaces = Engine::DI::Interfaces<IPlayerLogin>;
    static constexpr const char* kObjectName = "WechatLogin";
    static constexpr const char* kLoginIdKey = "LoginId";
    static constexpr const char* kOpenIdKey = "OpenId";
    static constexpr const char* kPlatformOpenIdKey = "jvsdkOpenid";
    static constexpr const char* kFirstLaunchKey = "First_firstInit_Time_";
    static constexpr const char* kNextDayKey = "Next_Day_Open_time_";
    // The local save files the save layer writes in the persistent folder.
    static constexpr const char* kProgressFiles[] = {"progress.dat", "settings.dat", "savesystem.dat"};
    // Automatic login attempts never follow each other closer than this.
    static constexpr float kRetryPauseSeconds = 1.0f;
    // A login refused with a code the game has no answer for is tried again
    // with pauses doubling up to this, and after this many failures in a row
    // the player gets the network tip instead of a loading screen for ever.
    static constexpr float kMaxRetryPauseSeconds = 30.0f;
    static constexpr int32_t kMaxLoginFailures = 8;
    // The pause before the next automatic attempt after `failures` in a row.
    static float RetryPause(int32_t failures);

    using AfterLogin = std::function<void()>;
    using TimeSuccess = std::function<void(Engine::DateTime)>;
    // The answer's HTTP status; 0 when none arrived or its body is no time.
    using TimeFailure = std::function<void(int64_t status)>;

    static WechatLogin* Instance();

    void Awake() override;

    std::string LoginId() const override;
    std::string Version() const override { return version; }
    LoginReturnData& LastQueryReply() override { return loginReturnData; }
    void SetLoginId(const std::string& value);
    static std::string OpenId();
    static void SetOpenId(const std::string& value);

    // Starts the guest login; the action runs after a successful login.
    void Login(AfterLogin afterLogin) override;
    // body/player/loginId of a JSON reply as text; empty when absent.
    static std::string GetLoginId(const std::string& reply);

    // Fetches the edition's server time on the persistent object.
    static void GetServerTime(TimeSuccess onSuccess, TimeFailure onFailure);
    void GameSystemGetRankConfig();

    // Wipes device-local data after the server reported no record of the
    // player: every preference but the publisher's open id. The local
    // progress files are kept unless asked, so that no progress is lost.
    static void ClearAllCashData(bool keepProgressFiles = true);
    // Deletes the local progress, settings and save-system files (a missing
    // file is no error).
    static void ClearLocalProgressFiles();

    Engine::RoutineHandle StartRoutine(Engine::Routine routine);
    void StopRoutine(const std::optional<Engine::RoutineHandle>& handle);

    std::string loginId;
    std::string version;
    LoginReturnData loginReturnData;
    LoginReturnData loginReturnData2;
    int32_t wxLoginFailCount = 0;

    bool RetryPending() const { return m_retry.has_value() && m_retry->IsRunning(); }

private:
    void SendLogin(AfterLogin afterLogin);
    void OnLoginAnswer(bool ok, const std::string& reply, const AfterLogin& afterLogin);
    void ScheduleRetry(AfterLogin afterLogin);
    Engine::Routine RetryAfterPause(AfterLogin afterLogin, float seconds);
    static Engine::Routine GetServerTimeRoutine(TimeSuccess onSuccess, TimeFailure onFailure);

    std::optional<Engine::RoutineHandle> m_retry;
    static inline Engine::Ref<WechatLogin> s_instance;
};

}  // namespace Qn
