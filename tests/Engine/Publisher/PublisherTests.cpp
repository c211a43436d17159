#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <vector>

#include "Engine/Android/Answers.h"
#include "Engine/Android/JavaLayer.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Engine/Publisher/Publisher.h"
#include "Engine/Storage/WriteQueue.h"

namespace A = Engine::Android;
namespace P = Engine::Publisher;
using nlohmann::json;

namespace {

class Publisher : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("bf-publisher-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Engine::Paths::SetPersistentDir(dir.string());
        A::Reset();
        A::SetDispatcher([](const A::Answer&) { return true; });
    }
    void TearDown() override {
        P::EmulatedPublisher::Uninstall();
        A::SetDispatcher({});
        A::Reset();
        std::filesystem::remove_all(dir);
    }

    P::EmulatedPublisher& Install(const std::string& settingsJson = "{}") {
        P::Settings s;
        std::string error;
        EXPECT_TRUE(P::Settings::FromJsonText(settingsJson, s, error)) << error;
        return P::EmulatedPublisher::Install(s);
    }
    A::JavaValue Call(const std::string& method, const A::JavaArgs& args = {}) {
        return A::CallStatic(A::FindClass(P::kBridgeClass), method, args);
    }
    // The text of the latest answer posted, or empty when none was.
    std::string LastAnswer() {
        auto posted = A::PostedAnswers();
        return posted.empty() ? std::string() : posted.back().text;
    }
    std::string Login(const std::string& openId = "") {
        const std::string e;
        Call("gameSystemLogin", {e, e, e, int32_t(1), int32_t(1), int32_t(0), int32_t(0), e, openId, e, e});
        return LastAnswer();
    }
    std::string Query(const std::string& loginId) {
        const std::string e;
        Call("gameSystemQuery", {loginId, e, e, e, int32_t(0), int32_t(0), int32_t(0), int32_t(0), e, e, e, e});
        return LastAnswer();
    }
    std::string Report(const std::string& loginId, const std::string& itemList) {
        const std::string e;
        Call("gameSystemReport", {loginId, int32_t(1), int32_t(201), int32_t(0), itemList, e, e});
        return LastAnswer();
    }
    static json Data(const std::string& answer) {
        auto second = answer.find('#', answer.find('#') + 1);
        return json::parse(answer.substr(second + 1), nullptr, false);
    }
    static std::string LoginIdOf(const std::string& answer) {
        return Data(answer)["body"]["player"]["loginId"].get<std::string>();
    }

    std::filesystem::path dir;
};

TEST_F(Publisher, DefaultPlatformAdmitsANewGuestAndKeepsItsSaveBetweenRuns) {
    Install();
    EXPECT_EQ(A::AsString(Call("getChannel")), "bustlefield_csj");
    const std::string login = Login();
    ASSERT_EQ(login.rfind("login#true#", 0), 0u) << login;
    const std::string id = LoginIdOf(login);

    const std::string query = Query(id);
    ASSERT_EQ(query.rfind("login#true#", 0), 0u) << query;
    EXPECT_FALSE(Data(query)["body"]["forbidden"].contains("leftTime"));

    const std::string report = Report(id, R"({"jorv_version":4,"data":"","obscuredCurrencies":"x"})");
    ASSERT_EQ(report.rfind("report#true#", 0), 0u) << report;
    EXPECT_EQ(Data(report)["body"]["player"]["itemList"]["jorv_version"], 4);

    // A new run on the same device finds the same guest and its copy of the save.
    P::EmulatedPublisher::Uninstall();
    Install();
    EXPECT_EQ(LoginIdOf(Login()), id);
    EXPECT_EQ(Data(Query(id))["body"]["player"]["itemList"]["obscuredCurrencies"], "x");
    EXPECT_FALSE(std::filesystem::exists(dir / "publisher" / "userdata.json.temp"));
}

TEST_F(Publisher, AnswersArePostedForLaterDeliveryNotReturned) {
    Install();
    A::SetDispatcher({});
    auto result = Login();
    EXPECT_TRUE(A::IsNull(Call("gameSystemQuery", {std::string("1")})));
    EXPECT_EQ(A::PendingAnswers(), 2u);
    EXPECT_EQ(A::PostedAnswers()[0].objectName, "CoreManager");
    EXPECT_EQ(A::PostedAnswers()[0].method, "ReportUserDataCallBack");
    A::ClearPendingAnswers();
}

TEST_F(Publisher, UnknownLoginIdIsAnsweredWithNoUserData) {
    Install();
    const std::string answer = Query("424242");
    EXPECT_EQ(answer.rfind("login#false#", 0), 0u);
    EXPECT_EQ(Data(answer)["code"], 502);
    EXPECT_EQ(Data(Report("424242", "{}"))["code"], 502);
}

TEST_F(Publisher, ScriptedRepliesAreUsedInOrderThenTheLastOneStays) {
    Install(R"({"userData":{"query":[502, 100001, {"mode":"normal"}]}})");
    const std::string id = LoginIdOf(Login());
    EXPECT_EQ(Data(Query(id))["code"], 502);
    EXPECT_EQ(Data(Query(id))["code"], 100001);
    EXPECT_EQ(Query(id).rfind("login#true#", 0), 0u);
    EXPECT_EQ(Query(id).rfind("login#true#", 0), 0u);
}

TEST_F(Publisher, EveryReplyRoadIsObservable) {
    struct Case {
        const char* settings;
        const char* expectPrefix;
        int code;  // -1: not a failure object
    };
    const Case cases[] = {
        {R"({"userData":{"query":0}})", "login#false#", 0},
        {R"({"userData":{"query":405}})", "login#false#", 405},
        {R"({"userData":{"query":{"code":201,"message":"newer"}}})", "login#false#", 201},
        {R"({"userData":{"query":"malformed"}})", "login#true#not json", -1},
        {R"({"userData":{"query":{"mode":"raw","text":"login"}}})", "login", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        Install(c.settings);
        const std::string answer = Query(LoginIdOf(Login()));
        EXPECT_EQ(answer.rfind(c.expectPrefix, 0), 0u) << answer;
        if (c.code >= 0) {
            EXPECT_EQ(Data(answer)["code"], c.code);
        }
        A::ClearPostedAnswers();
    }
}

TEST_F(Publisher, SilentRequestsGetNoAnswer) {
    Install(R"({"userData":{"login":"silent"}})");
    Login();
    EXPECT_TRUE(A::PostedAnswers().empty());
}

TEST_F(Publisher, BannedAccountsGetABanRecordAndReportsAreRefused) {
    Install(R"({"userData":{"ban":{"leftTime":"3600","reason":"cheating"}}})");
    const std::string id = LoginIdOf(Login());
    json data = Data(Query(id));
    EXPECT_EQ(data["body"]["forbidden"]["leftTime"], "3600");
    EXPECT_EQ(data["body"]["forbidden"]["reason"], "cheating");
    EXPECT_EQ(Data(Report(id, "{}"))["code"], 405);
}

TEST_F(Publisher, AnOlderSaveThanTheServersIsRefusedWith201) {
    Install();
    const std::string id = LoginIdOf(Login());
    ASSERT_EQ(Report(id, R"({"jorv_version":7})").rfind("report#true#", 0), 0u);
    const std::string stale = Report(id, R"({"jorv_version":6})");
    EXPECT_EQ(Data(stale)["code"], 201);
    EXPECT_EQ(Data(Query(id))["body"]["player"]["itemList"]["jorv_version"], 7);
    EXPECT_EQ(Report(id, R"({"jorv_version":7})").rfind("report#true#", 0), 0u);
    // An item list that is not JSON is refused and nothing stored changes.
    EXPECT_EQ(Data(Report(id, "garbage"))["code"], 0);
    EXPECT_EQ(Data(Query(id))["body"]["player"]["itemList"]["jorv_version"], 7);
}

TEST_F(Publisher, ACorruptStoreIsKeptAsideAndTheServerStartsEmpty) {
    std::filesystem::create_directories(dir / "publisher");
    std::ofstream(dir / "publisher" / "userdata.json") << "{not json";
    Engine::Log::Capture capture;
    Install();
    EXPECT_TRUE(capture.Contains(Engine::Log::Level::Error, "not a readable store"));
    EXPECT_TRUE(std::filesystem::exists(dir / "publisher" / "userdata.json.corrupt"));
    EXPECT_EQ(Login().rfind("login#true#", 0), 0u);
}

TEST_F(Publisher, ExchangeCodesAnswerPayIdCodeAndMessage) {
    Install(R"({"cdKey":{"codes":{"GIFT":{"payId":"301","result":1,"message":"ok#done"},
                                  "OLD":{"result":-1,"message":"not yet"}}}})");
    EXPECT_TRUE(A::AsBool(Call("CDKeyIsSupport")));
    Call("useCDKey", {std::string("GIFT")});
    EXPECT_EQ(LastAnswer(), "301#1#ok#done");
    EXPECT_EQ(A::PostedAnswers().back().method, "CDKeyCallBack");
    Call("useCDKey", {std::string("GIFT")});
    EXPECT_EQ(LastAnswer().substr(0, 6), "301#2#");  // used up
    Call("useCDKey", {std::string("OLD")});
    EXPECT_EQ(LastAnswer(), "#-1#not yet");
    Call("useCDKey", {std::string("NOPE")});
    EXPECT_EQ(LastAnswer().substr(0, 3), "#0#");
    Call("useCDKey", {std::string("")});
    EXPECT_EQ(LastAnswer().substr(0, 3), "#3#");
}

TEST_F(Publisher, BadSettingsFileFallsBackToTheHealthyPlatform) {
    const auto file = dir / "settings.json";
    std::ofstream(file) << R"({"userData":{"query":{"mode":"sideways"}}})";
    Engine::Log::Capture capture;
    EXPECT_FALSE(P::EmulatedPublisher::InstallFromFile(file.string()));
    EXPECT_TRUE(capture.Contains(Engine::Log::Level::Error, "userData.query.mode"));
    ASSERT_NE(P::EmulatedPublisher::Current(), nullptr);
    EXPECT_EQ(Query(LoginIdOf(Login())).rfind("login#true#", 0), 0u);

    EXPECT_FALSE(P::EmulatedPublisher::InstallFromFile((dir / "missing.json").string()));
    EXPECT_NE(P::EmulatedPublisher::Current(), nullptr);

    // A folder opens and reads as nothing: it is named as a folder, not as a parse error.
    P::Settings s;
    std::string error;
    EXPECT_FALSE(P::Settings::FromFile(dir.string(), s, error));
    EXPECT_EQ(error, dir.string() + " is a folder, not a settings file");
}

TEST_F(Publisher, SettingsMistakesAreAllReported) {
    struct Case { const char* name; const char* text; bool reads; std::vector<std::string> said; };
    const Case cases[] = {
        {"misspelled section", R"({"userDta":{"login":502}})", true, {"unknown section userDta ignored"}},
        {"parse error with its place", "{\n  \"device\": {\"channel\": }\n}", false, {"not valid JSON", "line 2, column"}},
        {"every wrong member", R"({"device":{"netState":"x","auditSwitch":3},"tools":{"exitEndsRun":1}})", false,
         {"device.netState: expected an integer", "device.auditSwitch: expected true or false",
          "tools.exitEndsRun: expected true or false"}},
        {"mistakes of the services' sections beside them", R"({"device":{"netState":"x"},"pay":{"ready":"no"},"ads":{"sendStart":1}})",
         false, {"device.netState: expected an integer", "pay.ready: expected true or false", "ads.sendStart: expected true or false"}},
        {"an exchange-code reply that is a failure code", R"({"cdKey":{"reply":7}})", false, {"cdKey.reply: expected \"normal\""}},
        {"an integer beyond 32 bits", R"({"device":{"netState":4294967297},"cdKey":{"codes":{"A":{"uses":-3000000000}}}})", false,
         {"device.netState: expected an integer from -2147483648 to 2147483647", "cdKey.codes.A.uses: expected an integer from"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Log::Capture capture;
        P::Settings s;
        std::string error;
        EXPECT_EQ(P::Settings::FromJsonText(c.text, s, error), c.reads);
        for (const auto& text : c.said) {
            EXPECT_TRUE(error.find(text) != std::string::npos || capture.Contains(Engine::Log::Level::Warning, text))
                << text << " in: " << error;
        }
    }
}

TEST_F(Publisher, DeviceFilesAndLaterSectionsComeFromSettings) {
    auto& p = Install(R"({"device":{"channel":"vivo_store","netState":0,"configValues":{"Email":"a@b"}},
                          "files":{"CustomConfig.xml":"<root><common>1</common></root>"},
                          "pay":{"status":"Paysuccess"}})");
    EXPECT_EQ(A::AsString(Call("getChannel")), "vivo_store");
    EXPECT_EQ(A::AsInt(Call("getNetState")), 0);
    EXPECT_EQ(A::AsString(Call("getConfigTamberlyValue", {std::string("Email")})), "a@b");
    EXPECT_EQ(A::AsString(Call("getAssetsFileData", {std::string("CustomConfig.xml")})),
              "<root><common>1</common></root>");
    EXPECT_EQ(A::AsString(Call("getAssetsFileData", {std::string("Nothing.xml")})), "");
    EXPECT_EQ(p.settings().extraSections.count("pay"), 1u);
    // Unless set, the platform names the application's own version.
    EXPECT_EQ(A::AsString(Call("getVerName")), Engine::Application::version());
}

TEST_F(Publisher, ExitToastsStatisticsAndNotificationsAreRecorded) {
    auto& p = Install();
    bool exited = false;
    p.SetExitHandler([&] { exited = true; });
    Call("showToast", {std::string("hello")});
    Call("TJCustomEvent", {std::string("app_home_show")});
    A::JavaMap info;
    info.Put("k", "v");
    Call("notifyNotification", {int32_t(7), std::string("come back"), int64_t(1000), int32_t(0), info});
    Call("applicationExit");
    EXPECT_EQ(p.Toasts(), std::vector<std::string>{"hello"});
    ASSERT_EQ(p.EventsOf("statistics").size(), 1u);
    EXPECT_EQ(p.EventsOf("statistics")[0].method, "TJCustomEvent");
    ASSERT_EQ(p.Notifications().count(7), 1u);
    EXPECT_EQ(p.Notifications().at(7).body, "come back");
    Call("cancleNotification", {int32_t(7)});
    EXPECT_TRUE(p.Notifications().empty());
    EXPECT_TRUE(exited);
    EXPECT_TRUE(p.ExitRequested());
}

}  // namespace

TEST_F(Publisher, PaymentOrdersEndAsTheSettingsSayAndPaidOrdersStayListedUntilCleared) {
    auto& p = Install(R"({"pay": {"results": ["Paysuccess", "lost", "silent"], "byPayId": {"7": "PayNetError"},
                                  "result": "Paycancel"}})");
    auto order = [&](int32_t payId, const std::string& userData) {
        json j = {{"id", payId}, {"price", 600}, {"userdata", userData}};
        const size_t before = A::PostedAnswers().size();
        Call("orderPay", {j.dump()});
        return A::PostedAnswers().size() > before ? LastAnswer() : std::string("(none)");
    };
    const std::string paid = order(101, "abc");
    ASSERT_EQ(paid.rfind("101#Paysuccess#abc#", 0), 0u) << paid;
    const std::string tradeId = paid.substr(std::string("101#Paysuccess#abc#").size());
    EXPECT_GT(tradeId.size(), 10u);  // long enough to be taken for a platform trade id
    EXPECT_EQ(order(102, "lost one"), "(none)");
    EXPECT_EQ(order(103, "x"), "(none)");
    EXPECT_EQ(order(7, "x"), "7#PayNetError#x");
    EXPECT_EQ(order(8, ""), "8#Paycancel#");
    // The other order forms carry the pay id first and the user data last.
    Call("orderPay", {int32_t(9), int32_t(100), std::string("ud")});
    EXPECT_EQ(LastAnswer(), "9#Paycancel#ud");
    EXPECT_EQ(p.Orders().size(), 6u);

    auto list = A::AsStringList(A::CallMethod(A::CurrentActivity(), "GetLostTradeInfoList"));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], tradeId + "#101#abc");
    EXPECT_NE(list[1].find("#102#lost one"), std::string::npos);

    A::ClearPostedAnswers();
    Call("replenishmentPayOrder");
    ASSERT_EQ(A::PostedAnswers().size(), 2u);
    EXPECT_EQ(A::PostedAnswers()[0].objectName, "PayManager");
    EXPECT_EQ(A::PostedAnswers()[0].text, "101#Paysuccess#abc#" + tradeId);

    A::CallMethod(A::CurrentActivity(), "ClearTradeInfoList", {tradeId});
    EXPECT_EQ(p.UndeliveredOrders().size(), 1u);
    EXPECT_EQ(p.UndeliveredOrders()[0].payId, 102);
}

TEST_F(Publisher, AdvertisementAndSocialAnswers) {
    Install(R"({"ads": {"placements": {"box_mfzs": {"ready": false}, "fast_mfzs": {"result": 1, "ecpm": 7}}},
                "social": {"login": false}})");
    EXPECT_FALSE(A::AsBool(Call("isAdReady", {std::string("box_mfzs")})));
    EXPECT_TRUE(A::AsBool(Call("isAdReady", {std::string("item_mfzs")})));
    A::ClearPostedAnswers();
    Call("openAd", {std::string("fast_mfzs")});
    auto posted = A::PostedAnswers();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].method, "AdStart");
    EXPECT_EQ(posted[0].text, "true#fast_mfzs");
    json result = json::parse(posted[1].text);
    EXPECT_EQ(posted[1].objectName, "ADManager");
    EXPECT_EQ(result["adName"], "fast_mfzs");
    EXPECT_EQ(result["adResult"], 1);
    EXPECT_EQ(result["ecpm"], 7);
    Call("login", {int32_t(1)});
    EXPECT_EQ(LastAnswer(), "false");
}

TEST_F(Publisher, CommerceSettingsOfTheWrongTypeAreReportedAndKeepTheirDefaults) {
    std::vector<std::string> problems;
    auto s = P::CommerceSettings::FromSections(
        {{"pay", R"({"ready": "yes", "result": "paid", "results": ["Payfail"], "byPayId": {"x": "Payfail"}})"},
         {"ads", R"({"result": 2, "placements": {"P": {"mode": "loud"}}})"},
         {"social", "[]"}},
        &problems);
    EXPECT_TRUE(s.pay.ready);
    EXPECT_EQ(s.pay.outcome, P::PayOutcome::Success);
    EXPECT_EQ(s.pay.script, (std::deque<P::PayOutcome>{P::PayOutcome::Fail}));
    EXPECT_EQ(s.ads.For("P").result, 2);  // placements start from the section's values
    EXPECT_FALSE(s.ads.For("P").silent);
    EXPECT_TRUE(s.social.login);
    EXPECT_EQ(problems.size(), 5u);
}

// Members whose type was once skipped without a word: each is named, once, and keeps its default.
TEST_F(Publisher, ServiceSectionMembersOfTheWrongShapeAreEachNamed) {
    struct Case {
        const char* section;
        const char* text;
        std::vector<std::string> problems;
    };
    const Case cases[] = {
        {"pay", R"({"byPayId": 5})", {"pay.byPayId: expected an object of pay ids and outcomes"}},
        {"pay", R"({"byPayId": [1]})", {"pay.byPayId: expected an object of pay ids and outcomes"}},
        {"pay", R"({"feeItems": "none"})", {"pay.feeItems: expected an object of pay ids and their items"}},
        {"pay", R"({"defaultPayType": 3000000000})", {"pay.defaultPayType: expected a whole number from -2147483648 to 2147483647"}},
        {"ads", R"({"placements": "fail"})", {"ads.placements: expected an object of placements by ad name"}},
        {"ads", R"({"placements": {"box": 3}})", {"ads.placements.box: expected an object"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> problems;
        auto s = P::CommerceSettings::FromSections({{c.section, c.text}}, &problems);
        EXPECT_EQ(problems, c.problems);
        EXPECT_TRUE(s.pay.byPayId.empty());
        EXPECT_EQ(s.pay.defaultPayType, P::CommerceSettings().pay.defaultPayType);
    }
    // In a run: one error per member, naming it; the platform plays on with the defaults.
    Engine::Log::Capture capture;
    Install(R"({"pay": {"byPayId": 5, "tip": 1}, "ads": {"placements": "fail"}})");
    EXPECT_EQ(capture.Count("pay.byPayId"), 1u);
    EXPECT_TRUE(capture.Contains(Engine::Log::Level::Error, "Publisher settings: pay.byPayId: expected an object of pay ids and outcomes"));
    EXPECT_TRUE(capture.Contains(Engine::Log::Level::Error, "Publisher settings: ads.placements: expected an object"));
    EXPECT_TRUE(capture.Contains(Engine::Log::Level::Warning, "Publisher settings: unknown member pay.tip ignored"));
}

TEST_F(Publisher, UndeliveredOrdersOutliveTheRun) {
    Install(R"({"pay": {"results": ["lost"], "lostOrders": [{"tradeId": "T20260101000009", "payId": 9, "userData": "nine"}]}})");
    Call("orderPay", {json({{"id", 102}, {"userdata", "two"}}).dump()});
    A::CallMethod(A::CurrentActivity(), "ClearTradeInfoList", {std::string("T20260101000009")});

    // The next run keeps the paid order and does not bring the cleared seed back.
    auto& next = Install(R"({"pay": {"lostOrders": [{"tradeId": "T20260101000009", "payId": 9, "userData": "nine"}]}})");
    ASSERT_EQ(next.UndeliveredOrders().size(), 1u);
    EXPECT_EQ(next.UndeliveredOrders()[0].payId, 102);
    EXPECT_EQ(next.UndeliveredOrders()[0].userData, "two");

    // A broken file is kept aside and the run starts from the settings.
    std::ofstream(dir / "publisher" / "orders.json") << "{broken";
    auto& third = Install(R"({"pay": {"lostOrders": [{"tradeId": "T20260101000009", "payId": 9}]}})");
    EXPECT_EQ(third.UndeliveredOrders().size(), 1u);
    EXPECT_EQ(third.UndeliveredOrders()[0].payId, 9);
    EXPECT_TRUE(std::filesystem::exists(dir / "publisher" / "orders.json.corrupt"));
}

TEST_F(Publisher, AReportIsAnsweredOnceTheStoreIsWrittenOffTheMainThread) {
    namespace WQ = Engine::Storage::WriteQueue;
    Install();
    const std::string id = LoginIdOf(Login());
    WQ::SetBackground(true);
    A::ClearPostedAnswers();
    const std::string e;
    Call("gameSystemReport", {id, int32_t(1), int32_t(201), int32_t(0), std::string(R"({"jorv_version":7})"), e, e});
    // The main thread goes on at once; the answer waits for the write's completion.
    EXPECT_TRUE(A::PostedAnswers().empty());
    WQ::Flush();  // the write has ended and its completion has run on this thread
    WQ::SetBackground(false);
    ASSERT_EQ(LastAnswer().rfind("report#true#", 0), 0u) << LastAnswer();
    std::ifstream in(dir / "publisher" / "userdata.json");
    const json stored = json::parse(in, nullptr, false);
    ASSERT_FALSE(stored.is_discarded());
    EXPECT_EQ(stored["players"][id]["itemList"]["jorv_version"], 7);
}

TEST_F(Publisher, AStoreThatCannotBeWrittenAnswersTheReportWithAFailure) {
    Install();
    const std::string id = LoginIdOf(Login());
    // The store's folder becomes a file: no write can land in it.
    std::filesystem::remove_all(dir / "publisher");
    std::ofstream(dir / "publisher") << "in the way";
    Engine::Log::Capture capture;
    const std::string report = Report(id, R"({"jorv_version":8})");
    EXPECT_EQ(report.rfind("report#false#", 0), 0u) << report;
    EXPECT_NE(report.find("store unavailable"), std::string::npos) << report;
    EXPECT_GE(capture.Count("Publisher store: cannot write"), 1u);
}
