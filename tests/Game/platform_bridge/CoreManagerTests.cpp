/*
 * Checks the core manager's requests to the Java layer and the way replies find their callbacks. A
 * user-data reply names a key, and callbacks wait in one queue per key; login and query share the
 * key login, so a second request on it is held back until the first is answered or given up, while
 * other keys run independently. The first group of tests uses a bare method table that answers
 * nothing, so the test plays the platform by sending texts itself. The last group goes through the
 * emulated publisher, whose answers arrive with Deliver.
 */
#include "BridgeFixture.h"

#include <nlohmann/json.hpp>

#include "Engine/Core/Log.h"

namespace A = Engine::Android;
using Qn::CDKeyState;
using Qn::CoreManager;

namespace {

// A bridge class that records calls and answers nothing by itself.
class CoreCalls : public BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        // The table is kept as a member so that a test can redefine a method later, as the check
        // of GetIsHarmonyOs does.
        bridge = std::make_shared<A::JavaMethodTable>(Qn::AndroidBridge::kBridgeClassName);
        for (const char* m : {"gameSystemLogin", "gameSystemQuery", "gameSystemReport", "setGameSystemUrl",
                              "openFeedback", "requestPermissions", "useCDKey", "getDhmInfo", "reportUserData"})
            bridge->Define(m, [](const A::JavaArgs&) -> A::JavaValue { return A::JavaNull{}; });
        // The class has to be registered before the manager is first used, because the bridge
        // looks it up when it is created.
        A::RegisterClass(Qn::AndroidBridge::kBridgeClassName, bridge);
        core = CoreManager::Instance();
    }
    void Answer(const std::string& method, const std::string& text) {
        A::SendMessage("CoreManager", method, text);
        Deliver();
    }
    std::shared_ptr<A::JavaMethodTable> bridge;
    CoreManager* core = nullptr;
};

struct Reply {
    bool ret;
    std::string data;
    bool operator==(const Reply&) const = default;
};

TEST_F(CoreCalls, LoginAndQueryReachJavaWithTheirArgumentsInOrder) {
    core->gameSystemLogin("open-1", "", "", Qn::AccountType::Travel, 1, 1, 0, "", false, nullptr);
    // The position of an argument changes on the way: open-1 is passed first and arrives ninth of
    // eleven.
    EXPECT_EQ(A::Describe(OnlyCall("gameSystemLogin").args),
              R"(("", "", "", 1, 1, 0, 0, "", "open-1", "", ""))");
    // Ends the login's turn. Without this reply the query below would be held back behind it and
    // OnlyCall would find no call.
    Answer("ReportUserDataCallBack", "login#true#{}");

    core->gameSystemQuery("L7", Qn::AccountType::Travel, "", nullptr);
    EXPECT_EQ(A::Describe(OnlyCall("gameSystemQuery").args),
              R"(("L7", "", "", "", 0, 0, 0, 0, "", "", "", ""))");

    // The query is still unanswered here, but a report waits under its own key and goes out at
    // once.
    core->gameSystemReport("L7", 1, 201, 0, R"({"jorv_version":3})", nullptr);
    EXPECT_EQ(A::Describe(OnlyCall("gameSystemReport").args), R"(("L7", 1, 201, 0, "{"jorv_version":3}", "", ""))");
}

TEST_F(CoreCalls, SetGameSystemUrlAddsTheSlashAndSendsTheVersionOnlyAfterTwo) {
    struct Case {
        const char* url;
        const char* version;
        const char* sent;
    };
    // The version is compared with 2 as text: 3 is greater and is sent, 2 and 1 are not. A slash
    // is added only where the address lacks one.
    const Case cases[] = {
        {"http://h", "3", R"(("http://h/", "3"))"},
        {"http://h/", "3", R"(("http://h/", "3"))"},
        {"http://h", "2", R"(("http://h/"))"},
        {"http://h", "1", R"(("http://h/"))"},
        {"http://h", "10", R"(("http://h/"))"},  // ordinal: "10" sorts before "2"
    };
    for (const auto& c : cases) {
        // Forgets the previous case's call, since OnlyCall expects exactly one.
        A::ClearCalls();
        core->setGameSystemUrl(c.url, c.version);
        EXPECT_EQ(A::Describe(OnlyCall("setGameSystemUrl").args), c.sent) << c.url << " " << c.version;
    }
}

TEST_F(CoreCalls, RepliesPairWithRequestsPerKeyInOrderOfSending) {
    std::vector<std::string> order;
    core->gameSystemLogin("", "", "", Qn::AccountType::Travel, 1, 1, 0, "", false,
                          [&](bool, const std::string& d) { order.push_back("login:" + d); });
    core->gameSystemQuery("L", [&](bool, const std::string& d) { order.push_back("query:" + d); });
    core->gameSystemReport("L", 1, 201, 0, "{}", [&](bool, const std::string& d) { order.push_back("report:" + d); });
    // The query waits behind the outstanding login; the report has a key of its own.
    EXPECT_EQ(A::CallsTo("gameSystemQuery").size(), 0u);
    EXPECT_EQ(A::CallsTo("gameSystemReport").size(), 1u);
    EXPECT_EQ(core->DeferredRequests("login"), 1u);

    // The report's reply comes before the login's although it was asked for later; the key picks
    // the callback, so the login keeps waiting.
    Answer("ReportUserDataCallBack", R"(report#true#{"r":1})");
    Answer("ReportUserDataCallBack", R"(login#true#{"n":1})");
    EXPECT_EQ(A::CallsTo("gameSystemQuery").size(), 1u);  // sent once the login was answered
    // The query's reply also carries the key login. It belongs to the query because the login's
    // callback has already been taken from the queue.
    Answer("ReportUserDataCallBack", R"(login#true#{"n":2})");
    EXPECT_EQ(order, (std::vector<std::string>{R"(report:{"r":1})", R"(login:{"n":1})", R"(query:{"n":2})"}));
}

TEST_F(CoreCalls, AReplyToACallbackRegisteredOnItsOwnLeavesTheGateClosed) {
    std::vector<std::string> order;
    // Puts a callback in the queue without sending a request. It therefore does not hold back the
    // first query, but it stands ahead of it for replies.
    core->SetReportUserDataCallback("login", [&](bool, const std::string& d) { order.push_back("registered:" + d); });
    core->gameSystemQuery("L", [&](bool, const std::string& d) { order.push_back("first:" + d); });
    core->gameSystemQuery("L", [&](bool, const std::string& d) { order.push_back("second:" + d); });
    EXPECT_EQ(A::CallsTo("gameSystemQuery").size(), 1u);
    // This reply goes to the registered callback at the head of the queue, so it must not count as
    // the end of the first query.
    Answer("ReportUserDataCallBack", R"(login#true#{"n":1})");
    // The first query is still unanswered: the second must keep waiting.
    EXPECT_EQ(A::CallsTo("gameSystemQuery").size(), 1u);
    EXPECT_EQ(core->DeferredRequests("login"), 1u);
    // Now the first query itself is answered, which lets the second one go out.
    Answer("ReportUserDataCallBack", R"(login#true#{"n":2})");
    EXPECT_EQ(A::CallsTo("gameSystemQuery").size(), 2u);
    Answer("ReportUserDataCallBack", R"(login#true#{"n":3})");
    EXPECT_EQ(order, (std::vector<std::string>{R"(registered:{"n":1})", R"(first:{"n":2})", R"(second:{"n":3})"}));
}

TEST_F(CoreCalls, ARequestWithoutReplyIsGivenUpAndTheKeysNextRequestGoes) {
    // The limit is static and would stay at 2 seconds for later tests, so it is put back near the
    // end. The checks in between are EXPECTs, which do not return early and skip that.
    const double saved = CoreManager::requestTimeoutSeconds;
    CoreManager::requestTimeoutSeconds = 2;
    std::vector<std::string> order;
    core->SetReportUserDataCallback("login", [&](bool ok, const std::string& d) {
        order.push_back(std::string("registered:") + (ok ? "ok:" : "failed:") + d);
    });
    core->gameSystemQuery("L", [&](bool ok, const std::string& d) {
        order.push_back(std::string("silent:") + (ok ? "ok:" : "failed:") + d);
    });
    core->gameSystemQuery("L", [&](bool ok, const std::string& d) {
        order.push_back(std::string("next:") + (ok ? "ok:" : "failed:") + d);
    });
    Engine::Log::Capture log;
    Engine::World::Instance().RunSeconds(1);
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(A::CallsTo("gameSystemQuery").size(), 1u);
    // Brings the total to 2.1 seconds, just past the limit of 2; after the first second nothing
    // had been given up yet.
    Engine::World::Instance().RunSeconds(1.1);
    // The silent query is answered as failed, the waiting one is sent; a callback
    // registered on its own keeps its place and is not given up.
    EXPECT_EQ(order, (std::vector<std::string>{"silent:failed:"}));
    EXPECT_EQ(A::CallsTo("gameSystemQuery").size(), 2u);
    EXPECT_EQ(core->DeferredRequests("login"), 0u);
    EXPECT_TRUE(log.Contains("user-data request \"login\" had no reply within 2 s"));
    // The given-up query has left the queue, so the first reply goes to the registered callback
    // and the second to the next query. A leftover entry between them would shift the replies by
    // one.
    Answer("ReportUserDataCallBack", R"(login#true#{"n":1})");
    Answer("ReportUserDataCallBack", R"(login#true#{"n":2})");
    CoreManager::requestTimeoutSeconds = saved;
    EXPECT_EQ(order, (std::vector<std::string>{"silent:failed:", R"(registered:ok:{"n":1})", R"(next:ok:{"n":2})"}));
}

TEST_F(CoreCalls, ReplyTextsAreReadAsTheServerMeantThem) {
    struct Case {
        const char* reply;
        Reply expected;
    };
    // A reply reads key#flag#data, and only the first two '#' separate, so a note holding a#b#c
    // arrives whole. Data that is not a JSON object does not change the flag: login#true#not json
    // still counts as a success.
    const Case cases[] = {
        {"login#true#not json", {true, ""}},
        {"login#false#{\"code\":502}", {false, "{\"code\":502}"}},
        {"login#False#{}", {true, "{}"}},  // only the exact "false" fails
        {"login#yes#{}", {true, "{}"}},
        {"login#true#{\"note\":\"a#b#c\"}", {true, "{\"note\":\"a#b#c\"}"}},
        {"login#true#[1,2]", {true, ""}},  // an array is not a JSON object
        {"login#true#", {true, ""}},
        {"login", {false, ""}},  // no flag at all: not an answer the server gave
    };
    for (const auto& c : cases) {
        std::optional<Reply> got;
        // The callback refers to this round's got, so even a malformed reply has to use it up.
        // Otherwise the next query would be held back and its reply would go to a callback whose
        // variable is gone.
        core->gameSystemQuery("L", [&](bool ret, const std::string& d) { got = Reply{ret, d}; });
        Answer("ReportUserDataCallBack", c.reply);
        ASSERT_TRUE(got.has_value()) << c.reply;
        EXPECT_EQ(*got, c.expected) << c.reply;
    }
}

TEST_F(CoreCalls, ARepliesForAKeyNobodyWaitsOnChangesNothing) {
    int called = 0;
    core->gameSystemReport("L", 1, 201, 0, "{}", [&](bool, const std::string&) { ++called; });
    // Neither bind nor login has anyone waiting in this test. Both replies are dropped, and the
    // report's callback stays in its own queue.
    Answer("ReportUserDataCallBack", "bind#true#{}");
    Answer("ReportUserDataCallBack", "login#true#{}");
    EXPECT_EQ(called, 0);
    EXPECT_EQ(core->reportUserDataCallback.at("report").size(), 1u);
    // The queue of a key outlives its last callback.
    Answer("ReportUserDataCallBack", "report#true#{}");
    EXPECT_EQ(called, 1);
    // The key's entry stays in the map after its callback has been used, so a present key does not
    // mean that a request is waiting; the size of the queue tells that.
    EXPECT_TRUE(core->reportUserDataCallback.count("report"));
}

TEST_F(CoreCalls, RequestsWithoutAJavaCallOnThisPhoneWaitForever) {
    bool called = false;
    core->gameSystemGetRankConfig("L", [&](bool, const std::string&) { called = true; });
    EXPECT_TRUE(A::Calls().empty());
    // The callback is queued under rankConfig although no Java call was made, so nothing on this
    // phone will produce a reply for it.
    EXPECT_EQ(core->reportUserDataCallback.at("rankConfig").size(), 1u);
    EXPECT_FALSE(called);
}

TEST_F(CoreCalls, TheReferralRequestsGoToTheJavaLayerAndHearTheirKeys) {
    std::vector<std::string> got;
    core->gameSystemInviteShare("L", [&](bool ok, const std::string& data) { got.push_back(std::string(ok ? "share:" : "share failed:") + data); });
    core->gameSystemUseInviteCode("L", "BF1", [&](bool ok, const std::string& data) { got.push_back(std::string(ok ? "code:" : "code failed:") + data); });
    // SetUp does not define these two methods in the table; calls to them are recorded all the
    // same.
    ASSERT_EQ(A::Calls().size(), 2u);
    EXPECT_EQ(A::Calls()[0].method, "gameSystemInviteShare");
    EXPECT_EQ(A::Calls()[1].method, "gameSystemUseInviteCode");
    // The replies come in the reverse order of the requests, and each still finds its callback by
    // key.
    Answer("ReportUserDataCallBack", R"(inviteCode#true#{"code":0,"reward":"r"})");
    // The flag decides the outcome: with false the share counts as failed even though its code is
    // 0.
    Answer("ReportUserDataCallBack", R"(inviteShare#false#{"code":0})");
    EXPECT_EQ(got, (std::vector<std::string>{R"(code:{"code":0,"reward":"r"})", R"(share failed:{"code":0})"}));
}

TEST_F(CoreCalls, ExchangeCodeAnswersTranslateToTheirStates) {
    struct Case {
        const char* answer;
        CDKeyState state;
        const char* price;
        const char* msg;
    };
    // An answer reads price#code#message, and the message keeps any further '#', as in
    // bad#input#here. A code that is missing or not a number becomes NetError, while the price in
    // front of it is still passed on: 301 alone gives NetError with price 301.
    const Case cases[] = {
        {"301#1#兑换成功", CDKeyState::Success, "301", "兑换成功"},
        {"#-1#m", CDKeyState::UnUse, "", "m"},
        {"#0#m", CDKeyState::UnExist, "", "m"},
        {"#2#m", CDKeyState::Repeat, "", "m"},
        {"#3#bad#input#here", CDKeyState::ParamError, "", "bad#input#here"},
        {"#4#m", CDKeyState::NetError, "", "m"},
        {"#402#m", CDKeyState::UnOperate, "", "m"},
        {"#403#m", CDKeyState::Invalid, "", "m"},
        {"#405#m", CDKeyState::Used, "", "m"},
        {"#505#m", CDKeyState::Busy, "", "m"},
        {"#x#m", CDKeyState::NetError, "", "m"},  // unreadable code
        {"301", CDKeyState::NetError, "301", ""},
    };
    for (const auto& c : cases) {
        std::optional<std::tuple<CDKeyState, std::string, std::string>> got;
        core->UseCDKey("CODE", [&](CDKeyState s, const std::string& p, const std::string& m) { got = {s, p, m}; });
        Answer("CDKeyCallBack", c.answer);
        ASSERT_TRUE(got.has_value()) << c.answer;
        EXPECT_EQ(std::get<0>(*got), c.state) << c.answer;
        EXPECT_EQ(std::get<1>(*got), c.price) << c.answer;
        EXPECT_EQ(std::get<2>(*got), c.msg) << c.answer;
        // Each answer empties the slot, including those that report an error, so a finished
        // exchange leaves nothing for a later answer to call.
        EXPECT_FALSE(core->cdKeyCallFun) << c.answer;
    }
    EXPECT_EQ(A::Describe(A::CallsTo("useCDKey").back().args), R"(("CODE"))");
}

TEST_F(CoreCalls, OnlyTheLatestExchangeCodeCallerIsAnsweredOnce) {
    int first = 0, second = 0;
    core->UseCDKey("A", [&](CDKeyState, const std::string&, const std::string&) { ++first; });
    // Both requests share a single slot, so this callback replaces the first one, which is then
    // never called.
    core->GetCDKeyInfo("B", [&](CDKeyState, const std::string&, const std::string&) { ++second; });
    EXPECT_EQ(A::Describe(OnlyCall("getDhmInfo").args), R"(("B"))");
    Answer("CDKeyCallBack", "1#1#ok");
    // A repeated answer finds the slot empty, and second stays at 1.
    Answer("CDKeyCallBack", "1#1#ok");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(CoreCalls, SmallOperationsSendWhatTheirTableSays) {
    core->OpenFeedback("L", "");
    core->OpenFeedback("L", "Title");
    auto feedback = A::CallsTo("openFeedback");
    ASSERT_EQ(feedback.size(), 2u);
    // The title decides the number of arguments: the first call sends one, the second sends two.
    EXPECT_EQ(feedback[0].args.size(), 1u);
    EXPECT_EQ(feedback[1].args.size(), 2u);

    core->RequestPermission({"a", "b", "c"}, nullptr);
    core->RequestPermission({}, nullptr);
    auto perms = A::CallsTo("requestPermissions");
    // The permission names travel as one text joined by '#'.
    EXPECT_EQ(A::AsString(perms[0].args[0]), "a#b#c");
    EXPECT_EQ(A::AsString(perms[1].args[0]), "");

    EXPECT_EQ(core->GetDataCdn(), "");
    // The table has no method that could supply the item, so the second argument comes back as the
    // default.
    EXPECT_EQ(core->GetItem("k", "v"), "v");

    for (int answer : {0, 1, 2}) {
        // Redefines the method on the table already in use; each call looks it up again. Only 1
        // means yes, so 2 gives false just like 0.
        bridge->Define("getIsHarmonyOs", [answer](const A::JavaArgs&) -> A::JavaValue { return int32_t(answer); });
        EXPECT_EQ(core->GetIsHarmonyOs(), answer == 1) << answer;
    }

    core->ReportUserData("user", "{}", nullptr);
    EXPECT_EQ(A::Describe(OnlyCall("reportUserData").args), R"(("{}"))");  // the user id is not sent
}

// The mini-game editions' services (game-club and feedback buttons, privacy and
// login tips, subscriptions, media) are offered by the manager but answered by
// the phone's defaults: not one reaches the Java layer.
TEST_F(CoreCalls, MiniGameServicesKeepTheirDefaultsAndCallNoJavaMethod) {
    Qn::GameClubImage club;
    Qn::GameClubText feedback;
    core->GameClubButtonCreate(club);
    core->GameClubButtonShow();
    core->GameClubButtonHide();
    core->GameClubButtonOffTap();
    core->GameClubButtonDestroy();
    core->FeedbackButtonCreate(feedback);
    core->FeedbackButtonShow();
    core->FeedbackButtonHide();
    core->FeedbackButtonOffTap();
    core->FeedbackButtonDestroy();
    core->OpenPrivacy(Qn::PrivacyConfig{});
    core->HidePrivacy();
    core->ShowLoginTip();
    core->HideLoginTip();
    core->MsgSecCheck("text");
    core->miniGameInit();
    core->navigateToMiniProgram("app");
    core->GetMiniPushConfig();
    core->GetOpenCode();
    core->GetUserCode();
    core->setSubscribe("t");
    core->ReportSubscribe("t");
    core->ChooseMedia();
    core->UpLoadFile("f");
    core->AddQuery("q");
    core->InitMockConfig("{}");
    core->JvCallFuncReturn("f", "r");
    core->gameSystemShareAppMessage("L");
    EXPECT_FALSE(core->IsNewUser());
    EXPECT_FALSE(core->IsSupportExit());
    EXPECT_FALSE(core->IsSupportRestart());
    // Stands after the three questions above, so it covers them as well as the button and login
    // calls.
    EXPECT_TRUE(A::Calls().empty());
}

// The whole road through the emulated publisher.
using CoreWithPublisher = BridgeTest;

TEST_F(CoreWithPublisher, GuestLoginThenQueryAdmitsTheNewPlayer) {
    Publisher();
    auto* core = CoreManager::Instance();
    EXPECT_EQ(core->GetChannel(), "bustlefield_csj");
    core->setGameSystemUrl("http://users.example", "3");
    EXPECT_EQ(Engine::Publisher::EmulatedPublisher::Current()->GameSystemUrl(), "http://users.example/");

    std::string loginReply;
    core->gameSystemLogin("", "", "", Qn::AccountType::Travel, 1, 1, 0, "", false,
                          [&](bool ok, const std::string& r) { loginReply = ok ? r : "failed"; });
    EXPECT_TRUE(loginReply.empty());  // never inside the call
    Deliver();
    // Both checks are ASSERTs because the reply is parsed next, and parsing an empty text or the
    // word failed would throw.
    ASSERT_NE(loginReply, "");
    ASSERT_NE(loginReply, "failed");

    // The emulated platform hands out the login id, so the query has to use the one from the
    // reply.
    const std::string id = nlohmann::json::parse(loginReply)["body"]["player"]["loginId"].get<std::string>();

    bool admitted = false;
    // Stays unset if the query callback never runs, which keeps a missing reply apart from a free
    // or a banned player.
    std::string banned = "unset";
    core->gameSystemQuery(id, Qn::AccountType::Travel, "", [&](bool ok, const std::string& r) {
        admitted = ok;
        auto j = nlohmann::json::parse(r);
        // A player counts as banned when the forbidden object has a leftTime field; its value does
        // not matter here.
        banned = j["body"]["forbidden"].contains("leftTime") ? "banned" : "free";
    });
    Deliver();
    EXPECT_TRUE(admitted);
    EXPECT_EQ(banned, "free");
}

TEST_F(CoreWithPublisher, NoUserDataAndBannedRecordsReachTheQueryCallback) {
    // The query list is used up in order: the first query gets the 502, the second a normal reply,
    // which carries the ban.
    Publisher(R"({"userData":{"query":[502,{"mode":"normal"}],"ban":true}})");
    auto* core = CoreManager::Instance();
    std::vector<std::pair<bool, std::string>> replies;
    auto keep = [&](bool ok, const std::string& r) { replies.emplace_back(ok, r); };
    core->gameSystemLogin("", "", "", Qn::AccountType::Travel, 1, 1, 0, "", false, keep);
    Deliver();
    const std::string id = nlohmann::json::parse(replies[0].second)["body"]["player"]["loginId"].get<std::string>();
    core->gameSystemQuery(id, Qn::AccountType::Travel, "", keep);
    // Held back until the first query is answered. One Deliver is enough for both, because it goes
    // on running frames, up to five, while answers are pending.
    core->gameSystemQuery(id, Qn::AccountType::Travel, "", keep);
    Deliver();
    // Stops the test before the replies are read by index if one of them is missing.
    ASSERT_EQ(replies.size(), 3u);
    EXPECT_FALSE(replies[1].first);
    EXPECT_EQ(nlohmann::json::parse(replies[1].second)["code"], 502);
    EXPECT_TRUE(replies[2].first);
    EXPECT_TRUE(nlohmann::json::parse(replies[2].second)["body"]["forbidden"].contains("leftTime"));
}

TEST_F(CoreWithPublisher, ExchangeCodesAndSilenceThroughThePlatform) {
    Publisher(R"({"cdKey":{"codes":{"PARK2024":{"payId":"501","result":1,"message":"ok"}}}})");
    auto* core = CoreManager::Instance();
    ASSERT_TRUE(core->CDKeyIsSupport());
    std::vector<CDKeyState> states;
    std::string price;
    auto keep = [&](CDKeyState s, const std::string& p, const std::string&) {
        states.push_back(s);
        price = p;
    };
    core->UseCDKey("PARK2024", keep);
    Deliver();
    // The platform remembers that the code was used, so the same code now gives Repeat instead of
    // Success.
    core->UseCDKey("PARK2024", keep);
    Deliver();
    core->UseCDKey("WRONG", keep);
    Deliver();
    EXPECT_EQ(states, (std::vector<CDKeyState>{CDKeyState::Success, CDKeyState::Repeat, CDKeyState::UnExist}));

    Engine::Publisher::Reply silent;
    silent.mode = Engine::Publisher::Reply::Mode::Silent;
    // Changes the settings of the running publisher, so silence applies from the next exchange on
    // while the used codes stay as they are.
    Engine::Publisher::EmulatedPublisher::Current()->settings().cdKeyReply = silent;
    core->UseCDKey("PARK2024", keep);
    Deliver();
    // No fourth state was added, and the filled slot checked next shows that the request is still
    // open and was not answered with an error.
    EXPECT_EQ(states.size(), 3u);
    EXPECT_TRUE(core->cdKeyCallFun);  // still waiting
}

}  // namespace
