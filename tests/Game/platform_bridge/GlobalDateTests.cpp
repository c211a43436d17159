/*
 * Exercises edition configuration, channel detection, tuning download, time conversion and invite
 * lookups through their static entry points. Fixture tests publish a settings document first, then
 * point the game at a loopback server, then run the CheckNet routine to its end and read
 * checkNetData. Channel, tuning values, service addresses and device time zone are process-wide
 * state, so tests set the values they depend on, and the channel and zone tests put theirs back.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Engine/Core/Log.h"
#include "Engine/Net/WebServices.h"
#include "Engine/Time/TimeZone.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/platform_bridge/InviteShareRecords.h"
#include "tests/Game/platform_bridge/BridgeFixture.h"

using Qn::GlobalDate;
using Channel = Qn::GlobalDate::Channel;

namespace {

// Building the document through the JSON library escapes quotes in the XML, and an empty argument
// stays an empty string instead of becoming null.
std::string WithCustomConfig(const std::string& xml) {
    nlohmann::json j;
    j["files"]["CustomConfig.xml"] = xml;
    return j.dump();
}

class GlobalDateTest : public BridgeTest {
protected:
    // The loopback stand-in of the edition's web services, with the game pointed at it.
    void ServeTuning(const std::string& sectionJson) {
        // Assigning a new server destroys the one from an earlier call, so a test may call this
        // repeatedly with different answers. The addresses are taken only after Start has
        // succeeded.
        m_services = std::make_unique<Engine::Net::LoopbackWebServices>(
            Engine::Net::WebServicesSettings::FromJson(nlohmann::json::parse(sectionJson)));
        ASSERT_TRUE(m_services->Start());
        Engine::Net::SetCurrentWebServiceAddresses(m_services->Addresses());
    }
    void RunCheckNet() {
        // Start only launches the routine. Waiting until the handle stops running keeps the
        // expectations from reading checkNetData halfway through a fetch.
        auto handle = Engine::Routines::Start(GlobalDate::CheckNet());
        ASSERT_TRUE(RunUntil([&] { return !handle.IsRunning(); }));
    }
    std::unique_ptr<Engine::Net::LoopbackWebServices> m_services;
};

}  // namespace

TEST(EditionChannel, MapsTheReportedChannelTextAndLogsWhichRuleHit) {
    struct Case {
        const char* text;
        Channel expected;
        const char* logged;
    } cases[] = {
        {"bustlefield_vivo", Channel::VIVO, "渠道标识 包含vivo"},
        {"oppo_and_vivo", Channel::VIVO, "渠道标识 包含vivo"},  // vivo is tested first
        {"oppo", Channel::OPPO, "渠道标识 包含oppo"},
        {"OPPO", Channel::CSJ, "渠道标识 为vavovo"},  // case-sensitive
        {"store_xiaomi", Channel::XiaoMi, "渠道标识 包含xiaomi"},
        {"huawei", Channel::HuaWei, "渠道标识 包含huawei"},
        {"", Channel::CSJ, "渠道标识 为vavovo"},
    };
    for (const auto& c : cases) {
        // A fresh capture per case keeps a line logged for one channel from satisfying the
        // expectation of the next. Containing the name is enough, so "store_xiaomi" gives XiaoMi,
        // while text matching no rule, including the empty string, falls to CSJ.
        Engine::Log::Capture log;
        GlobalDate::SetGameChannel(c.text);
        EXPECT_EQ(GlobalDate::gameChannel, c.expected) << c.text;
        EXPECT_TRUE(log.Contains(Engine::Log::Level::Info, c.logged)) << c.text;  // a note, not an error
    }
    // The channel is static and outlives this test, so it goes back to the fallback value.
    GlobalDate::gameChannel = Channel::CSJ;
}

TEST_F(GlobalDateTest, CustomConfigurationIsReadExactlyFromTheFirstMatchingChild) {
    struct Case {
        std::string xml;
        bool isCom;
        std::string debug;
    } cases[] = {
        {"<root><common>1</common></root>", true, ""},
        {"<root><common> 1</common><debug>1</debug></root>", false, "1"},
        {"<root><common>1</common><common>0</common></root>", true, ""},
        {"<root><common>0</common><common>1</common></root>", false, ""},
        {"<root><common>1</common>", false, ""},  // not well-formed: reads as empty
        {"<other><common>1</common></other>", false, ""},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        // Each case replaces the whole published configuration. The value must equal "1" exactly:
        // " 1" with a leading space gives false. With two common elements the first decides, so 1
        // then 0 is true and 0 then 1 is false.
        Publisher(WithCustomConfig(c.xml));
        EXPECT_EQ(GlobalDate::isCom(), c.isCom) << c.xml;
        EXPECT_EQ(GlobalDate::IosPurchaseState(), !c.isCom) << c.xml;
        EXPECT_EQ(GlobalDate::getCustomConfigXmlByKey("debug"), c.debug) << c.xml;
    }
    // A JSON null in place of the text answers like an empty document: not common, and an empty
    // string for a key.
    Publisher(R"({"files": {"CustomConfig.xml": null}})");
    EXPECT_FALSE(GlobalDate::isCom());
    EXPECT_EQ(GlobalDate::getCustomConfigXmlByKey("root/common"), "");
}

TEST_F(GlobalDateTest, TuningRecordReplacesOnlyTheMembersItCarries) {
    Publisher();
    // One record covers three rules: a plain override (60 becomes 90), a key in another letter
    // case, and a value of the wrong type.
    ServeTuning(R"({"tuning": {"record": {"RocketTime": 90, "usecdk": true, "specialVisitor": "many"}}})");
    Engine::Log::Capture log;
    RunCheckNet();
    const auto& d = GlobalDate::checkNetData;
    EXPECT_EQ(d.RocketTime, 90);
    EXPECT_TRUE(d.useCDK);  // a member name in another letter case still matches
    EXPECT_FLOAT_EQ(d.specialVisitor, 20);  // a value of the wrong type keeps its default, logged
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "specialVisitor"));
    // None of these four members appears in the record, so they must still hold their defaults
    // after the merge.
    EXPECT_EQ(d.watchAdOpenGachaCount, 6);
    EXPECT_FLOAT_EQ(d.gachaFreeTime_2, 10800);
    EXPECT_EQ(d.InvesorIncomeMinute, 3);
    EXPECT_TRUE(d.openingGiftAD);
    EXPECT_EQ(m_services->RequestCount(Engine::Net::LoopbackWebServices::Service::Tuning), 1);
}

TEST_F(GlobalDateTest, AFailedOrUnreadableFetchLeavesTheDefaults) {
    Publisher();
    for (const char* section : {R"({"tuning": {"status": 503, "body": "down"}})", R"({"tuning": {"mode": "fail"}})",
                                R"({"tuning": {"body": "not json"}})"}) {
        // The value 1 differs from the default 60, so afterwards 60 proves a reset and 1 proves
        // that nothing was written.
        GlobalDate::checkNetData.RocketTime = 1;  // anything the fetch must replace
        ServeTuning(section);
        Engine::Log::Capture log;
        RunCheckNet();
        // The section text itself tells the cases apart. The 503 answer and the failed transport
        // log the error and restore the defaults; a body that arrives but does not parse logs no
        // such message and leaves RocketTime at 1.
        const bool transportOrHttp = std::string(section).find("not json") == std::string::npos;
        if (transportOrHttp) {
            EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "Internet is not Available")) << section;
            EXPECT_EQ(GlobalDate::checkNetData.RocketTime, 60) << section;
        } else {
            EXPECT_FALSE(log.Contains("Internet is not Available"));
            EXPECT_EQ(GlobalDate::checkNetData.RocketTime, 1);  // left as it was
        }
        EXPECT_EQ(GlobalDate::checkNetData.watchAdOpenGachaCount, 6) << section;
        EXPECT_FLOAT_EQ(GlobalDate::checkNetData.gachaFreeTime_2, 10800) << section;
    }
}

TEST_F(GlobalDateTest, TheCommonEditionSendsNoTuningRequest) {
    // With isCom true, CheckNet goes straight to the defaults. The server would have answered 90,
    // so 60 together with a request count of zero shows it was not asked.
    Publisher(WithCustomConfig("<root><common>1</common></root>"));
    ServeTuning(R"({"tuning": {"record": {"RocketTime": 90}}})");
    GlobalDate::checkNetData.RocketTime = 1;
    RunCheckNet();
    EXPECT_EQ(GlobalDate::checkNetData.RocketTime, 60);
    EXPECT_EQ(m_services->RequestCount(Engine::Net::LoopbackWebServices::Service::Tuning), 0);
}

TEST_F(GlobalDateTest, AnUnreachableTuningHostEndsInTheDefaultsRatherThanAHang) {
    Publisher();
    // The URL is overridden after publishing, and no loopback server is started. RunCheckNet
    // itself asserts that the routine ends.
    GlobalDate::wx_CheckNet_URL = "http://127.0.0.1:1/Bustlefield/APP/0.1.0.2/CheckNet_Android.json";
    Engine::Log::Capture log;
    RunCheckNet();
    EXPECT_TRUE(log.Contains("Internet is not Available"));
    EXPECT_EQ(GlobalDate::checkNetData.RocketTime, 60);
}

TEST(EditionDates, TimeStampsBecomeDeviceLocalTimes) {
    // A fixed UTC+8 zone makes the results independent of the machine: the epoch reads as 08:00
    // local time. The second argument picks the unit, true for seconds and false for milliseconds,
    // so 1500 with false is one and a half seconds.
    Engine::DeviceTimeZone::Set(Engine::TimeZone::CreateCustom("UTC+8", Engine::TimeSpan::FromHours(8)));
    const auto epochLocal = *Engine::DateTime::FromCalendar(1970, 1, 1, 8, 0, 0);
    EXPECT_EQ(GlobalDate::ConvertLongToDateTime(0, true), epochLocal);
    EXPECT_EQ(GlobalDate::ConvertLongToDateTime(1500, false), epochLocal + Engine::TimeSpan::FromMilliseconds(1500));
    EXPECT_EQ(GlobalDate::ConvertLongToDateTime(90, true), epochLocal + Engine::TimeSpan::FromSeconds(90));
    // Far beyond the calendar: clamped, never wrapped into the past.
    EXPECT_EQ(GlobalDate::ConvertLongToDateTime(INT64_MAX, true), Engine::DateTime::MaxValue());

    // A summer time takes the offset in force then, not the one of 1970.
    if (auto madrid = Engine::TimeZone::FindById("Europe/Madrid")) {
        Engine::DeviceTimeZone::Set(madrid);
        const int64_t julyNoonUtcMs = 1751371200000;  // 2025-07-01 12:00 UTC
        EXPECT_EQ(GlobalDate::ConvertLongToDateTime(julyNoonUtcMs, false), *Engine::DateTime::FromCalendar(2025, 7, 1, 14));
    }
    // Drops the zone override so that later tests do not inherit Madrid or UTC+8.
    Engine::DeviceTimeZone::Set(nullptr);
}

TEST(InviteShareRecords, PositionLookupsTakeTheFirstExactMatch) {
    // Two configuration entries share posId "1", so the title shows which one a lookup returns.
    // The key inviteInfo appears twice in the nesting: the outer list holds positions, the inner
    // one the people invited for that position.
    auto info = Qn::GameSystemInviteShareInfo::FromJson(R"({"code":"200","data":{
        "configInfo":[{"posId":"1","title":"first","award":{"prizeA":"gems"}},{"posId":"1","title":"second"}],
        "inviteInfo":[{"posId":"2","inviteInfo":[{"nickName":"游客"}]}]}})");
    ASSERT_TRUE(info);
    ASSERT_NE(info->data.GetConfigTOPosID("1"), nullptr);
    EXPECT_EQ(info->data.GetConfigTOPosID("1")->title, "first");
    EXPECT_EQ(info->data.GetConfigTOPosID("1")->award.prizeA, "gems");
    // Ids are compared as text without trimming. A miss, here or in empty data, gives a null
    // pointer, whereas unparsable input gives no record at all.
    EXPECT_EQ(info->data.GetConfigTOPosID(" 1"), nullptr);
    ASSERT_NE(info->data.GetInviteTOPosID("2"), nullptr);
    EXPECT_EQ(info->data.GetInviteTOPosID("2")->inviteInfo.at(0).nickName, "游客");
    EXPECT_EQ(Qn::GameSystemInviteShareData{}.GetConfigTOPosID("1"), nullptr);
    EXPECT_FALSE(Qn::GameSystemInviteShareInfo::FromJson("not json"));
}
