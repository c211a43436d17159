/*
 * Runs the advertisement and social managers against an emulated publisher whose behaviour each
 * test sets as JSON. Answers reach a manager in two ways: Deliver runs frames until the platform's
 * queued answers are handed over, or the test passes an answer text straight to the manager's
 * callback method. The checks look at both ends, the calls recorded on the Java side and the
 * results collected by the callbacks, and many of them turn on whether a callback is dropped after
 * its first answer or stays stored.
 */
#include <gtest/gtest.h>

#include "Game/platform_bridge/ADManager.h"
#include "Game/platform_bridge/Extend/Sound.h"
#include "tests/Game/platform_bridge/BridgeFixture.h"

using Qn::ADManager;
using Qn::ADParam;
using Qn::ADResult;

namespace {

// The audio pause the bridge mutes around an advertisement, unpaused at each test's start.
bool g_audioPaused = false;

class AdsTest : public BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        g_audioPaused = false;
        // The two functions capture nothing and work on the file-wide flag, so Sound may keep them
        // after the fixture is gone.
        Qn::Extend::Sound::SetPauseAccess({[] { return g_audioPaused; }, [](bool p) { g_audioPaused = p; }});
    }
    ADManager& Ads() { return *ADManager::Instance(); }
    // The name given here ends up in each result, which shows whose callback ran when several wait
    // on one placement.
    ADManager::ADCallback Record(const std::string& who) {
        return [this, who](ADResult r, const ADParam& p) { results.push_back({who, r, p.adName}); };
    }
    struct Got {
        std::string who;
        ADResult result;
        std::string adName;
        // Lets a whole vector of results be compared at once, order included.
        bool operator==(const Got&) const = default;
    };
    std::vector<Got> results;
};

}  // namespace

TEST_F(AdsTest, APlacementThatIsNotReadyAnswersAtOnceAndSendsNothing) {
    Publisher(R"({"ads": {"placements": {"box_mfzs": {"ready": false}}}})");
    // No frame runs between this call and the check, so the refusal has to arrive inside OpenAd
    // itself.
    Ads().OpenAd("box_mfzs", Record("shop"));
    EXPECT_EQ(results, (std::vector<Got>{{"shop", ADResult::NotReady, ""}}));
    EXPECT_TRUE(Engine::Android::CallsTo("openAd").empty());

    // The banner is opened even when not ready.
    Publisher(R"({"ads": {"ready": false}})");
    Ads().OpenAd("banner", nullptr);
    EXPECT_EQ(Engine::Android::CallsTo("openAd").size(), 1u);
}

TEST_F(AdsTest, OneResultReachesEveryCallbackOfItsPlacementOnce) {
    // In silent mode the platform gives no answer, so the texts passed to VideoCallBack are the
    // only ones.
    Publisher(R"({"ads": {"placements": {"P": {"mode": "silent"}}}})");
    Ads().OpenAd("P", Record("first"));
    Ads().OpenAd("P", Record("second"));
    Ads().VideoCallBack(R"({"adName":"P","adResult":0})");
    EXPECT_EQ(results, (std::vector<Got>{{"first", ADResult::Success, "P"}, {"second", ADResult::Success, "P"}}));
    // The first answer used up both callbacks; a repeated one finds nobody waiting and the count
    // stays at 2.
    Ads().VideoCallBack(R"({"adName":"P","adResult":0})");
    EXPECT_EQ(results.size(), 2u);
}

TEST_F(AdsTest, ResultCodesAndUnreadableAnswers) {
    Publisher(R"({"ads": {"mode": "silent"}})");
    struct Case {
        const char* text;
        std::optional<ADResult> result;  // nothing: the waiting callback is not called
    } cases[] = {
        {R"({"adName":"P","adResult":0})", ADResult::Success},
        {R"({"adName":"P","adResult":1})", ADResult::Failed},
        {R"({"adName":"P","adResult":2})", ADResult::NotReady},
        {R"({"adName":"P"})", ADResult::Failed},  // the default adResult is a failure
        {"a#b#c#d#e#f", std::nullopt},             // more than five fields
        {"", std::nullopt},                        // no placement named
        {"not json", std::nullopt},
    };
    for (const auto& c : cases) {
        results.clear();
        // An unreadable answer leaves its callback waiting. Without this clearing, a later
        // readable answer for P would reach the old callback too and give two results.
        Ads().callFunDt.clear();
        Ads().OpenAd("P", Record("shop"));
        Ads().VideoCallBack(c.text);
        if (c.result) {
            ASSERT_EQ(results.size(), 1u) << c.text;
            EXPECT_EQ(results[0].result, *c.result) << c.text;
        } else {
            EXPECT_TRUE(results.empty()) << c.text;
        }
    }
}

TEST_F(AdsTest, TheEmulatedPlatformPlaysTheAdvertisementWithTheSoundPaused) {
    // Only fast_mfzs is given a result, 1, which arrives as Failed; item_mfzs has no entry and
    // plays through to Success.
    Publisher(R"({"ads": {"placements": {"fast_mfzs": {"result": 1}}}})");
    std::vector<std::string> starts;
    Ads().OpenAd("item_mfzs", Record("item"), [&](bool play, const std::string& name) {
        starts.push_back((play ? "play:" : "no:") + name);
    });
    // The sound is already paused when OpenAd returns, before any answer is delivered, and the
    // delivered answer lifts the pause again.
    EXPECT_TRUE(Qn::Extend::Sound::GlobalPause());
    Deliver();
    EXPECT_FALSE(Qn::Extend::Sound::GlobalPause());
    EXPECT_EQ(starts, std::vector<std::string>{"play:item_mfzs"});
    Ads().OpenAd("fast_mfzs", Record("fast"));
    Deliver();
    EXPECT_EQ(results, (std::vector<Got>{{"item", ADResult::Success, "item_mfzs"}, {"fast", ADResult::Failed, "fast_mfzs"}}));
}

TEST_F(AdsTest, AdStartNeedsAPlacementName) {
    Publisher();
    int calls = 0;
    Ads().AddPlayCallBackFun("P", [&](bool, const std::string&) { ++calls; });
    // The text has the form flag#placement, so a bare flag names no placement and leaves the
    // callback for P stored.
    Ads().AdStart("true");
    Ads().AdStart("");
    EXPECT_EQ(calls, 0);
    // A false flag uses up the callback just as a true one does, so the next text for P finds
    // none.
    Ads().AdStart("false#P");
    Ads().AdStart("true#P");  // cleared after the first
    EXPECT_EQ(calls, 1);
}

TEST_F(AdsTest, APlacementAskedForEarlyOpensOnceItIsReady) {
    auto& p = Publisher(R"({"ads": {"placements": {"ys_native": {"ready": false}}}})");
    Ads().OpenYsAdWhenReady("ys_native", 1, 2, 300, 200);
    // A whole second passes with the placement still not ready: the request stays pending and
    // nothing is sent to Java.
    Engine::World::Instance().RunSeconds(1);
    EXPECT_TRUE(Ads().YsAdPending("ys_native"));
    EXPECT_TRUE(Engine::Android::CallsTo("openYsAd").empty());
    // p refers to the installed publisher, so the change takes effect without installing it again.
    // The 0.6 seconds that follow are enough for the waiting request to notice.
    p.commerce().ads.placements["ys_native"].ready = true;
    Engine::World::Instance().RunSeconds(0.6);
    EXPECT_FALSE(Ads().YsAdPending("ys_native"));
    auto call = OnlyCall("openYsAd");
    EXPECT_EQ(call.args.size(), 5u);
    // The arguments keep the order of the call, with the placement at index 0, so index 3 holds
    // the 300.
    EXPECT_EQ(Engine::Android::AsDouble(call.args.at(3)), 300.0);

    // Ready at once: opened at once; cancelled: never opened.
    Ads().OpenYsAdWhenReady("ys_native", 0, 0, 1, 1);
    EXPECT_EQ(Engine::Android::CallsTo("openYsAd").size(), 2u);
    p.commerce().ads.placements["ys_native"].ready = false;
    Ads().OpenYsAdWhenReady("ys_native", 0, 0, 1, 1);
    // Cancelling drops the waiting request, so the placement turning ready afterwards must leave
    // the count at 2.
    Ads().CancelYsAd("ys_native");
    p.commerce().ads.placements["ys_native"].ready = true;
    Engine::World::Instance().RunSeconds(1);
    EXPECT_EQ(Engine::Android::CallsTo("openYsAd").size(), 2u);
}

// ---- Social ------------------------------------------------------------------

TEST_F(AdsTest, SocialAnswersReachTheirCallbacks) {
    Publisher(R"({"social": {"login": false, "customerCode": 1001, "customerMessage": "微信未安装"}})");
    auto& social = *Qn::SocialManager::Instance();
    std::vector<bool> logins;
    social.Login(Qn::LoginType::TYPE_WX, [&](bool ok) { logins.push_back(ok); });
    Deliver();
    social.LoginCallBack("true");  // the login callback stays stored
    // The comparison is exact: TRUE in capitals counts as a failure, which gives the last false in
    // the list.
    social.LoginCallBack("TRUE");
    EXPECT_EQ(logins, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Engine::Android::AsInt(OnlyCall("login").args.at(0)), 1);

    std::vector<std::pair<int32_t, std::string>> customer;
    social.OpenWxCustomer("corp", "https://kefu.example/1", [&](int32_t c, const std::string& m) { customer.push_back({c, m}); });
    Deliver();
    social.WxConsumerCallBack("1000#ok");  // cleared after the first answer
    EXPECT_EQ(customer, (std::vector<std::pair<int32_t, std::string>>{{1001, "微信未安装"}}));

    social.OpenWxCustomer("corp", "url", [&](int32_t c, const std::string& m) { customer.push_back({c, m}); });
    // None of these three texts has a readable number before the first '#', so the callback is
    // neither called nor cleared, and the well-formed text further down still reaches it.
    social.WxConsumerCallBack("#1000");
    social.WxConsumerCallBack("nocode");
    social.WxConsumerCallBack("abc#x");
    EXPECT_EQ(customer.size(), 1u);
    // Only the first '#' separates, so the code is 1000 and the message is a#b.
    social.WxConsumerCallBack("1000#a#b");
    EXPECT_EQ(customer.back(), (std::pair<int32_t, std::string>{1000, "a#b"}));

    std::vector<std::pair<bool, std::string>> infos;
    social.GetUserInfo(Qn::LoginType::TYPE_WX, [&](bool ok, const Qn::SocialUserInfo& i) { infos.push_back({ok, i.nickname}); });
    // The flag follows the JSON text here. The callback stays stored, so three answers give three
    // entries.
    social.GetUserInfoCallBack(R"({"nickname":"游客"}#false)");
    social.GetUserInfoCallBack(R"({"nickname":"游客"}#true)");
    social.GetUserInfoCallBack("#true");
    EXPECT_EQ(infos, (std::vector<std::pair<bool, std::string>>{{false, ""}, {true, "游客"}, {true, ""}}));
}
