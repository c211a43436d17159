/*
 * Checks the tool and statistics helpers from pure text functions up to calls that leave the game.
 * The text tests need no setup. The platform tests create a publisher, call the manager and then
 * compare the recorded Java calls by name, argument text and type. The HTTP test runs a loopback
 * server and pumps world frames until a callback arrives.
 */
#include "BridgeFixture.h"

#include <set>

#include "Engine/Core/Log.h"
#include "Engine/Net/LoopbackServer.h"
#include "Game/platform_bridge/Records.h"

namespace A = Engine::Android;
using Qn::TextMap;
using Qn::ToolManager;

namespace {

TEST(Tools, Md5IsThirtyTwoUpperCaseHexDigits) {
    EXPECT_EQ(ToolManager::Md5(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(ToolManager::Md5("abc"), "900150983CD24FB0D6963F7D28E17F72");
    // For text outside ASCII only the shape is checked: 32 digits, none of them lower case.
    // GenSign builds on the same form.
    const std::string zh = ToolManager::Md5("游乐园");
    EXPECT_EQ(zh.size(), 32u);
    EXPECT_EQ(zh.find_first_not_of("0123456789ABCDEF"), std::string::npos);
}

TEST(Tools, GenSignOrdersKeysSkipsEmptyValuesAndAppendsTheKey) {
    // The keys are given out of order and c is empty. The signed text becomes a=1&b=2&key=APPKEY:
    // sorted, without c, and with the key last instead of in sorted position.
    const TextMap map{{"b", "2"}, {"a", "1"}, {"c", ""}};
    EXPECT_EQ(ToolManager::GenSign("APPKEY", map), ToolManager::Md5("a=1&b=2&key=APPKEY"));
    // With no values the text starts directly with key=, without a leading separator.
    EXPECT_EQ(ToolManager::GenSign("K", {}), ToolManager::Md5("key=K"));
}

TEST(Tools, DictionaryToJsonKeepsOrderAndEscapesValues) {
    EXPECT_EQ(ToolManager::DictionaryToJson({}), "{}");
    EXPECT_EQ(ToolManager::DictionaryToJson({{"a", "1"}, {"b", "x"}}), R"({"a":"1","b":"x"})");
    // Unlike GenSign, this keeps the caller's order, so b stays in front of a.
    EXPECT_EQ(ToolManager::DictionaryToJson({{"b", "1"}, {"a", "2"}}), R"({"b":"1","a":"2"})");
    // A quote, a backslash or a line break in a value no longer breaks the object.
    const std::string tricky = ToolManager::DictionaryToJson({{"name", "say \"hi\"\\\n"}, {"中", "园"}});
    EXPECT_EQ(tricky, R"({"name":"say \"hi\"\\\n","中":"园"})");
    EXPECT_TRUE(ToolManager::IsJson(tricky));
}

TEST(Tools, RandomStringsUseTheSixtyTwoCharacterAlphabet) {
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    EXPECT_EQ(ToolManager::GetRandomString(0), "");
    EXPECT_EQ(ToolManager::GetRandomString(-3), "");
    std::set<char> seen;
    // 200 strings of 25 make 5000 characters. With an even choice, a given character is missing
    // with a chance of (61/62)^5000, about e^-81, so expecting all 62 does not make the test
    // flaky.
    for (int i = 0; i < 200; ++i) {
        const std::string s = ToolManager::GetRandomString(25);
        ASSERT_EQ(s.size(), 25u);
        ASSERT_EQ(s.find_first_not_of(alphabet), std::string::npos);
        seen.insert(s.begin(), s.end());
    }
    EXPECT_EQ(seen.size(), 62u);
}

TEST(Tools, SmallTextForms) {
    // The character is three bytes in UTF-8, which gives exactly four Base64 characters and no
    // padding.
    EXPECT_EQ(ToolManager::Base64Encode("游"), "5ri4");
    EXPECT_TRUE(ToolManager::IsJson(R"({"a":1})"));
    // Valid JSON is not enough: the check accepts an object and refuses an array.
    EXPECT_FALSE(ToolManager::IsJson("[1]"));
    EXPECT_FALSE(ToolManager::IsJson("{broken"));
    // Each pair is closed by a backslash, including the last one. Reading back, a piece without a
    // | such as the final c is dropped.
    EXPECT_EQ(ToolManager::DicToString({{"a", "1"}, {"b", "2"}}), "a|1\\b|2\\");
    EXPECT_EQ(ToolManager::StringToDic("a|1\\b|2\\c"), (TextMap{{"a", "1"}, {"b", "2"}}));
    EXPECT_EQ(ToolManager::StringToDic(ToolManager::DicToString({{"k", "v"}})), (TextMap{{"k", "v"}}));
}

using ToolCalls = BridgeTest;

TEST_F(ToolCalls, PlatformToolsReachTheJavaLayer) {
    auto& publisher = Publisher();
    bool exited = false;
    // The handler lets the test see the exit request as a flag.
    publisher.SetExitHandler([&] { exited = true; });
    auto* tool = ToolManager::Instance();
    tool->ShowToast("已保存");
    tool->ShockPhoneTime(250);
    tool->ApplicationExit();
    EXPECT_EQ(A::Describe(OnlyCall("showToast").args), R"(("已保存"))");
    // The duration has to reach Java as a long, shown by the L; a call with an int would not match
    // a Java method that takes a long.
    EXPECT_EQ(A::Describe(OnlyCall("shockPhoneTime").args), "(250L)");
    EXPECT_TRUE(exited);
    EXPECT_EQ(publisher.Toasts(), std::vector<std::string>{"已保存"});
    EXPECT_EQ(tool->HexUnicodeToStr("\\u6e38"), "");
}

TEST_F(ToolCalls, PostRoutineSortsAnswersIntoSuccessAndError) {
    Engine::Net::LoopbackServer server;
    std::string lastType;
    server.Route("POST", "/ok", [&](const Engine::Net::ServerRequest& r) {
        lastType = r.Header("Content-Type");
        return Engine::Net::ServerAnswer::Text(200, "done:" + r.body);
    });
    server.Route("POST", "/empty", [](const auto&) { return Engine::Net::ServerAnswer::Text(200, ""); });
    // This path is expected to be posted as application/octet-stream, while /ok gets the form
    // type, so the content type depends on the address.
    server.Route("POST", "/postLittleGameData", [&](const Engine::Net::ServerRequest& r) {
        lastType = r.Header("Content-Type");
        return Engine::Net::ServerAnswer::Text(204, "");
    });
    server.Route("POST", "/missing", [](const auto&) { return Engine::Net::ServerAnswer::Text(404, "gone"); });
    ASSERT_TRUE(server.Start());
    auto* tool = ToolManager::Instance();

    // The done flag tells a callback with an empty text apart from no callback at all; the two
    // strings alone would look the same.
    struct Outcome {
        std::string success, error;
        bool done = false;
    };
    auto run = [&](const std::string& path) {
        Outcome o;
        tool->HttpRequest(server.BaseUrl() + path, "a=1",
                          [&](const std::string& s) { o.success = s; o.done = true; },
                          [&](const std::string& e) { o.error = e; o.done = true; });
        // The callbacks arrive while frames run, so the loop has to keep pumping. The short sleep
        // gives the server time, and 2000 passes bound the wait at a little over two seconds or
        // more.
        for (int i = 0; i < 2000 && !o.done; ++i) {
            Engine::World::Instance().RunFrame();
            if (!o.done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(o.done) << path;
        return o;
    };
    Outcome ok = run("/ok");
    EXPECT_EQ(ok.success, "done:a=1");
    EXPECT_EQ(lastType, "application/x-www-form-urlencoded");
    Outcome empty = run("/empty");
    EXPECT_EQ(empty.success, "");
    EXPECT_EQ(empty.error, "");
    EXPECT_TRUE(empty.done);
    Outcome game = run("/postLittleGameData");
    EXPECT_EQ(lastType, "application/octet-stream");
    EXPECT_TRUE(game.success.empty());
    Outcome missing = run("/missing");
    EXPECT_TRUE(missing.success.empty());
    // Status 404 goes to the error callback even though the server sent a body, and that body must
    // not appear as a success.
    EXPECT_FALSE(missing.error.empty());
}

using Statistics = BridgeTest;

TEST_F(Statistics, ParameterTextsAreBuiltAsTheGameSendsThem) {
    Publisher();
    auto* tj = Qn::TjManager::Instance();
    // The progress is already JSON and is inserted as an array, while a level id is plain text and
    // has to be quoted and escaped, as the id with a quote shows.
    tj->SetTjActivityProgress("[1,2]");
    tj->SetTjLevelId("L3");
    tj->SetTjLevelId("L\"4");
    tj->SetCommonParameter({});
    tj->SetCommonParameter({{"a", "1"}, {"b", "x"}});
    tj->SetTjArtifact({{"quote", "a\"b"}});
    auto params = A::CallsTo("setTjParameter");
    ASSERT_EQ(params.size(), 3u);
    EXPECT_EQ(A::AsString(params[0].args[0]), R"({"activities":[1,2]})");
    EXPECT_EQ(A::AsString(params[1].args[0]), R"({"level_id":"L3"})");
    EXPECT_EQ(A::AsString(params[2].args[0]), R"({"level_id":"L\"4"})");
    auto common = A::CallsTo("setCommonParameter");
    // An empty map is still sent, as an empty object, so the call is not skipped.
    EXPECT_EQ(A::AsString(common[0].args[0]), "{}");
    EXPECT_EQ(A::AsString(common[1].args[0]), R"({"a":"1","b":"x"})");
    EXPECT_EQ(A::AsString(OnlyCall("setTrackArtifact").args[0]), R"({"quote":"a\"b"})");
}

TEST_F(Statistics, OnAccountReportsAChargeResultAndTrackingSendsNothing) {
    auto& publisher = Publisher();
    auto* tj = Qn::TjManager::Instance();
    Engine::Log::Capture capture;
    tj->TjPayOnAccount("ORDER-1");
    EXPECT_TRUE(capture.Contains(Engine::Log::Level::Info, "Pay On Account 上报"));
    // Counts the calls of every method, so an extra report sent along with the charge result would
    // fail here.
    ASSERT_EQ(A::Calls().size(), 1u);
    EXPECT_EQ(A::Calls()[0].method, "TJChargeResult");
    EXPECT_EQ(A::Describe(A::Calls()[0].args), R"(("ORDER-1"))");

    A::ClearCalls();
    // The first two reports must send nothing, which leaves ORDER-2 as the only call of the three.
    tj->TjSendTrackingEvent("active", "");
    tj->TjPayPurchase("o", "1", "600", "g", "1", "0", "", "", "1");
    tj->TjPayOnAccount("ORDER-2");
    EXPECT_EQ(A::Calls().size(), 1u);  // only the charge result

    tj->TJCustomEvent("pay_token_change", TextMap{{"token", "gem"}, {"num", "5"}});
    auto event = OnlyCall("TJCustomEvent");
    // The parameters travel as a Java map, not as JSON text; std::get throws if the argument has
    // another type.
    auto map = std::get<A::JavaMap>(event.args[1]);
    EXPECT_EQ(map.entries, (TextMap{{"token", "gem"}, {"num", "5"}}));
    EXPECT_EQ(publisher.EventsOf("statistics").back().method, "TJCustomEvent");

    // The boolean crosses the bridge as the integer 1.
    tj->TjPayCharge("o", 1, true);
    EXPECT_EQ(A::Describe(OnlyCall("TJPayCharge").args), R"(("o", 1, 1))");
}

}  // namespace
