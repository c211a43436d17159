/*
 * Plays logins, their retries and the server time request against scripted answers. Login() sends
 * a request, Deliver() brings the answer, and running the world lets the retry pause pass, so the
 * tests alternate these steps. A listener collects the popups the login raises, and afterLogins
 * counts how often the caller was let through. The login object, its failure count and the stored
 * preferences are shared state that some tests reset by hand between cases.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <any>
#include <fstream>

#include "Engine/Core/Log.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Time/Invariant.h"
#include "Engine/Time/TimeZone.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/platform_bridge/WechatLogin.h"
#include "Game/core/events/PopupEvents.h"
#include "tests/Game/platform_bridge/BridgeFixture.h"

using Engine::PlayerPrefs;
using Qn::WechatLogin;
namespace Popups = Bustlefield::Popups;

namespace {

// A copy of what the tests compare, so nothing refers to the event after its listener has
// returned.
struct RaisedPopup {
    Popups::Popup popup;
    Popups::PopupReason reason;
    bool force;
    bool local;
    std::string tip;
    // Empty when the event did not mention the button, which is different from an explicit false.
    std::optional<bool> closeButton;
};

class WechatLoginTest : public BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        m_listener = VEventManager::EventDelegate<Popups::OpenSystemPopupRequest>::Bind(this, "popups", [this](auto& e) {
                RaisedPopup p{e.popup, e.popupReason, e.force, e.localpopup, "", std::nullopt};
                if (e.metadata) {
                    // A popup without the text keeps an empty tip. The cast throws
                    // std::bad_any_cast unless the sender stored exactly a std::string; a string
                    // literal would not do.
                    if (auto it = e.metadata->find("TipsText"); it != e.metadata->end())
                        p.tip = std::any_cast<std::string>(it->second);
                    if (auto it = e.metadata->find("ShouCloseBtn"); it != e.metadata->end())
                        p.closeButton = std::any_cast<bool>(it->second);
                }
                popups.push_back(p);
            });
        VEventManager::EventManager::Instance().AddListener(m_listener);
    }
    void TearDown() override {
        // The listener captures this fixture, so it has to leave the shared event manager before
        // the fixture is destroyed.
        VEventManager::EventManager::Instance().RemoveListener(m_listener);
        BridgeTest::TearDown();
    }

    size_t LoginsSent() { return Engine::Android::CallsTo("gameSystemLogin").size(); }

    // Starts the login and lets every answer (and retry pause) play out for `seconds` of frames.
    void LoginAndRun(double seconds = 0.1) {
        WechatLogin::Instance()->Login([this] { ++afterLogins; });
        Deliver();
        // The order matters: the first Deliver() brings the answer that may start a pause, the
        // frames let the pause run out, and the second Deliver() answers the retry. The default
        // 0.1 seconds is shorter than the first pause of one second, so no retry happens.
        Engine::World::Instance().RunSeconds(seconds);
        Deliver();
    }

    VEventManager::EventDelegate<Popups::OpenSystemPopupRequest> m_listener;
    std::vector<RaisedPopup> popups;
    int afterLogins = 0;
};

}  // namespace

TEST_F(WechatLoginTest, ASuccessfulLoginStoresTheIdAndLeavesTheLaunchCountToTheFirstScene) {
    Publisher();
    Bustlefield::Clock::ServerTimerManager::SetPublishedDateTime(*Engine::DateTime::FromCalendar(2026, 3, 1, 10));
    Engine::Log::Capture log;
    LoginAndRun();
    WechatLogin* login = WechatLogin::Instance();
    EXPECT_EQ(afterLogins, 1);
    EXPECT_EQ(login->loginId, "10000001");
    EXPECT_EQ(PlayerPrefs::GetString("LoginId"), "10000001");
    EXPECT_EQ(login->LoginId(), "10000001");
    EXPECT_EQ(OnlyCall("setAccountId").args, (Engine::Android::JavaArgs{std::string("10000001")}));
    // The launch is counted by the first scene alone, under its own key.
    EXPECT_FALSE(PlayerPrefs::HasKey("First_firstInit_Time_10000001"));
    EXPECT_TRUE(log.Contains("登陆成功："));
    EXPECT_TRUE(popups.empty());
    EXPECT_EQ(login->gameObject()->name(), "WechatLogin");

    // A second login in the same run does not tell the bridge again.
    LoginAndRun();
    EXPECT_EQ(afterLogins, 2);
    // Both logins ran their callback, but the account id went to the bridge only once.
    EXPECT_EQ(Engine::Android::CallsTo("setAccountId").size(), 1u);
}

TEST_F(WechatLoginTest, TwoNetworkFailuresOpenTheResetTipAfterOnePausedRetry) {
    // A 0 stands for a network failure. The third answer would succeed, so two logins sent and no
    // callback prove that no third attempt was made.
    Publisher(R"({"userData": {"login": [0, 0, "normal"]}})");
    WechatLogin::Instance()->Login([this] { ++afterLogins; });
    Deliver();
    Engine::World::Instance().RunSeconds(0.9);
    EXPECT_EQ(LoginsSent(), 1u) << "the automatic retry waits at least a second";
    // Brings the total to 1.1 seconds, just past the first pause.
    Engine::World::Instance().RunSeconds(0.2);
    Deliver();
    EXPECT_EQ(LoginsSent(), 2u);
    Engine::World::Instance().RunSeconds(2);
    EXPECT_EQ(LoginsSent(), 2u) << "no retry after the second network failure";
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].popup, Popups::Popup::ResetGameTip);
    EXPECT_EQ(static_cast<int>(popups[0].popup), 100);
    EXPECT_EQ(popups[0].reason, Popups::PopupReason::ResetGameTip);
    EXPECT_TRUE(popups[0].force);
    EXPECT_TRUE(popups[0].local);
    EXPECT_EQ(popups[0].tip, "网络错误，请检查网络后,重新进入游戏");
    EXPECT_EQ(popups[0].closeButton, true);
    EXPECT_EQ(afterLogins, 0);
    EXPECT_EQ(WechatLogin::Instance()->wxLoginFailCount, 2);
}

TEST_F(WechatLoginTest, OneNetworkFailureThenSuccessResetsTheCount) {
    Publisher(R"({"userData": {"login": [0, "normal"]}})");
    LoginAndRun(1.2);
    EXPECT_EQ(LoginsSent(), 2u);
    EXPECT_EQ(afterLogins, 1);
    EXPECT_TRUE(popups.empty());
    // Success sets the count back to zero; otherwise a single later failure would already count as
    // the second one.
    EXPECT_EQ(WechatLogin::Instance()->wxLoginFailCount, 0);
}

TEST_F(WechatLoginTest, ServerCodesChooseTheirReaction) {
    // The scripts that stop at a popup still hold a "normal" answer, so a retry that should not
    // happen would show up as an extra login and a callback.
    struct Case {
        const char* script;
        size_t logins;
        std::optional<Popups::Popup> popup;
        const char* tip;
    } cases[] = {
        {R"([100001, "normal"])", 1, Popups::Popup::ResetGameTip, "版本数据冲突，版本过低，请点确认,重新进入游戏"},
        {R"([405, "normal"])", 1, Popups::Popup::AccountAnomaly, ""},
        // Any other code retries (after the pause); a network failure next is already the second failure.
        {R"([500, 0, "normal"])", 2, Popups::Popup::ResetGameTip, "网络错误，请检查网络后,重新进入游戏"},
        {R"([500, "normal"])", 2, std::nullopt, ""},
        // An answer that does not parse counts as a network failure.
        {R"([{"mode": "raw", "text": "login#false#<html>"}, "normal"])", 2, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        popups.clear();
        afterLogins = 0;
        Publisher(std::string(R"({"userData": {"login": )") + c.script + "}}");
        Engine::Android::ClearCalls();
        // The same login object serves every case, so its failure count is cleared here, just as
        // the recorded calls and popups are.
        WechatLogin::Instance()->wxLoginFailCount = 0;
        // Three seconds cover the first pause and leave time in which an unwanted further attempt
        // would show.
        LoginAndRun(3);
        EXPECT_EQ(LoginsSent(), c.logins) << c.script;
        if (c.popup) {
            ASSERT_EQ(popups.size(), 1u) << c.script;
            EXPECT_EQ(popups[0].popup, *c.popup) << c.script;
            EXPECT_EQ(popups[0].tip, c.tip) << c.script;
            EXPECT_EQ(afterLogins, 0) << c.script;
        } else {
            EXPECT_TRUE(popups.empty()) << c.script;
            EXPECT_EQ(afterLogins, 1) << c.script;
        }
    }
    // The account anomaly carries the popup's own reason.
    Publisher(R"({"userData": {"login": 405}})");
    popups.clear();
    LoginAndRun();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(static_cast<int>(popups[0].popup), 83);
    EXPECT_EQ(popups[0].reason, Popups::PopupReason::AccountAnomaly);
}

TEST_F(WechatLoginTest, AnUnknownRefusalBacksOffAndEndsOnTheNetworkTip) {
    // The pause doubles with each failure, 1, 2, 4 seconds, up to a maximum. The 40th would be
    // 2^39 seconds without that limit.
    EXPECT_EQ(WechatLogin::RetryPause(1), 1.0f);
    EXPECT_EQ(WechatLogin::RetryPause(3), 4.0f);
    EXPECT_EQ(WechatLogin::RetryPause(40), WechatLogin::kMaxRetryPauseSeconds);

    Publisher(R"({"userData": {"login": 500}})");
    WechatLogin::Instance()->Login([this] { ++afterLogins; });
    Deliver();
    // The first pause ends after one second and the retry is refused at about 1.5. One more second
    // is only half of the second pause, so the count stays at two.
    Engine::World::Instance().RunSeconds(1.5);
    Deliver();
    Engine::World::Instance().RunSeconds(1.0);
    Deliver();
    EXPECT_EQ(LoginsSent(), 2u) << "the second pause is two seconds";
    // Each pause starts only after the previous refusal has arrived, so the answers are delivered
    // after every second instead of once at the end.
    for (int i = 0; i < 150; ++i) {
        Engine::World::Instance().RunSeconds(1);
        Deliver();
    }
    // The refusals would go on for ever; the failure limit ends the retries, and the player sees
    // one popup instead of one per attempt.
    EXPECT_EQ(LoginsSent(), static_cast<size_t>(WechatLogin::kMaxLoginFailures));
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].popup, Popups::Popup::ResetGameTip);
    EXPECT_EQ(popups[0].tip, "网络错误，请检查网络后,重新进入游戏");
    EXPECT_EQ(afterLogins, 0);
}

TEST_F(WechatLoginTest, ASuccessWithoutALoginIdKeepsTheStoredId) {
    Publisher(R"({"userData": {"login": [{"mode": "raw", "text": "login#true#{\"code\":200,\"body\":{}}"}, "normal"]}})");
    PlayerPrefs::SetString("LoginId", "777");
    LoginAndRun(0.1);
    // The answer says true with code 200 but its body holds no id. It is treated as a failure, so
    // the callback does not run and 777 is not overwritten.
    EXPECT_EQ(afterLogins, 0);
    EXPECT_EQ(PlayerPrefs::GetString("LoginId"), "777");
    // Together with the first 0.1 seconds this passes the pause of one second, and the retry then
    // succeeds.
    Engine::World::Instance().RunSeconds(1.1);
    Deliver();
    EXPECT_EQ(afterLogins, 1);
}

TEST_F(WechatLoginTest, ClearingCachedDataKeepsThePlatformOpenIdAndTheProgress) {
    PlayerPrefs::SetString("jvsdkOpenid", "platform-id");
    PlayerPrefs::SetString("LoginId", "10000001");
    PlayerPrefs::SetString("First_firstInit_Time_10000001", "x");
    PlayerPrefs::Save();
    // The files only need to exist; each temporary stream closes at once, so they are on disk
    // before the clearing starts.
    for (const char* name : WechatLogin::kProgressFiles) std::ofstream(Dir() / name) << "saved";

    // Without an argument the progress files stay and only the preferences are cleared, with
    // jvsdkOpenid carried over.
    WechatLogin::ClearAllCashData();
    EXPECT_EQ(PlayerPrefs::GetString("jvsdkOpenid"), "platform-id");
    EXPECT_FALSE(PlayerPrefs::HasKey("LoginId"));
    EXPECT_FALSE(PlayerPrefs::HasKey("First_firstInit_Time_10000001"));
    for (const char* name : WechatLogin::kProgressFiles) EXPECT_TRUE(std::filesystem::exists(Dir() / name)) << name;
    PlayerPrefs::ResetForTests();  // what was saved is what counts
    EXPECT_EQ(PlayerPrefs::GetString("jvsdkOpenid"), "platform-id");
    EXPECT_FALSE(PlayerPrefs::HasKey("LoginId"));

    // Passing false removes the progress files as well.
    WechatLogin::ClearAllCashData(false);
    for (const char* name : WechatLogin::kProgressFiles) EXPECT_FALSE(std::filesystem::exists(Dir() / name)) << name;
    WechatLogin::ClearLocalProgressFiles();  // missing files are no error
}

// ---- Server time ------------------------------------------------------------------

namespace {
class ServerTimeTest : public WechatLoginTest {
protected:
    void Serve(const std::string& sectionJson) {
        // The new services are created before the old ones are released, so Serve() may be called
        // again within a test. It has to run before Fetch(), which uses the addresses set here.
        m_services = std::make_unique<Engine::Net::LoopbackWebServices>(
            Engine::Net::WebServicesSettings::FromJson(nlohmann::json::parse(sectionJson)));
        ASSERT_TRUE(m_services->Start());
        Engine::Net::SetCurrentWebServiceAddresses(m_services->Addresses());
    }
    // Waits for whichever callback comes first. An earlier result has to be cleared before a
    // second call, or the wait would end at once with the old one.
    void Fetch() {
        WechatLogin::GetServerTime([this](Engine::DateTime t) { got = t; }, [this](int64_t) { ++failures; });
        ASSERT_TRUE(RunUntil([this] { return got.has_value() || failures > 0; }));
    }
    std::unique_ptr<Engine::Net::LoopbackWebServices> m_services;
    std::optional<Engine::DateTime> got;
    int failures = 0;
};
}  // namespace

TEST_F(ServerTimeTest, ATimeBodyOfZeroIsTheEpochInLocalTime) {
    Publisher();
    Engine::DeviceTimeZone::Set(Engine::TimeZone::CreateCustom("UTC+8", Engine::TimeSpan::FromHours(8)));
    Serve(R"({"time": {"body": "0"}})");
    Engine::Log::Capture log;
    Fetch();
    // The device zone is restored before the ASSERT below, since a failing ASSERT leaves the test
    // and would pass UTC+8 on to the tests after it.
    Engine::DeviceTimeZone::Set(nullptr);
    ASSERT_TRUE(got);
    // Zero milliseconds is midnight UTC on 1 January 1970, which is 08:00 in a zone eight hours
    // ahead.
    EXPECT_EQ(*got, *Engine::DateTime::FromCalendar(1970, 1, 1, 8, 0));
    EXPECT_TRUE(log.Contains("获取当前服务器时间:"));
    EXPECT_EQ(failures, 0);
}

TEST_F(ServerTimeTest, EveryFailureReachesTheFailureCallback) {
    Publisher();
    struct Case {
        const char* section;
        const char* logged;
    } cases[] = {
        {R"({"time": {"status": 500, "body": "oops"}})", "Internet is not Available"},
        {R"({"time": {"mode": "fail"}})", "Internet is not Available"},
        {R"({"time": {"body": "12:00"}})", "服务器时间无法读取"},
        {R"({"time": {"body": ""}})", "服务器时间无法读取"},
    };
    for (const auto& c : cases) {
        got.reset();
        failures = 0;
        Serve(c.section);
        Engine::Log::Capture log;
        Fetch();
        // Exactly one callback per request: a failure must not be reported twice or be followed by
        // a time.
        EXPECT_EQ(failures, 1) << c.section;
        EXPECT_FALSE(got) << c.section;
        EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, c.logged)) << c.section;
    }
}

TEST_F(ServerTimeTest, TheCommonEditionUsesTheDeviceClockWithoutARequest) {
    Publisher(R"({"files": {"CustomConfig.xml": "<root><common>1</common></root>"}})");
    // The service would answer with 1970 if it were asked, so a year after 2000 shows that the
    // device clock was used, and the request count confirms it.
    Serve(R"({"time": {"body": "0"}})");
    Fetch();
    ASSERT_TRUE(got);
    EXPECT_GT(got->Year(), 2000);
    EXPECT_EQ(m_services->RequestCount(Engine::Net::LoopbackWebServices::Service::Time), 0);
}

TEST_F(WechatLoginTest, TheRankingConfigurationKeepsItsFirstEntry) {
    Publisher();
    auto* core = Qn::CoreManager::Instance();
    WechatLogin::Instance()->GameSystemGetRankConfig();
    // The answer is passed in by hand as name#true#JSON. It lists r1 and r2, and only r1 is kept
    // in the global rankConfigInfo.
    core->ReportUserDataCallBack(R"(rankConfig#true#{"code":"200","data":{"rankConfigInfo":[{"rankId":"r1"},{"rankId":"r2"}]}})");
    ASSERT_TRUE(Qn::GlobalDate::rankConfigInfo);
    EXPECT_EQ(Qn::GlobalDate::rankConfigInfo->rankId, "r1");
}
