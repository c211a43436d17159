/*
 * Opens the ranking popup through the real popup queue and checks its pages, share reports, rows,
 * scrolling and server answers. Open raises a popup request, runs frames until the controller has
 * built the view, then hands it its login and core bridge. Rows come either straight from
 * ShowWorldRank with a made-up list, or by way of GameSystemGetRankList, the core, the Android
 * bridge and the emulated publisher, whose answer arrives in later frames. That second path needs
 * a publisher with ranking data, the ranking core and a stored ranking configuration before the
 * request. Much of this state is process-wide, so the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "Engine/Android/JavaLayer.h"
#include "tests/support/FramePump.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/MainThread.h"
#include "Engine/Core/Paths.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Net/LoopbackServer.h"
#include "Engine/Publisher/Publisher.h"
#include "Engine/Serialization/Base64.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Game/platform_bridge/AndroidBridge.h"
#include "Game/platform_bridge/CoreAndroid.h"
#include "Game/platform_bridge/CoreManager.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/platform_bridge/TjManager.h"
#include "Game/platform_bridge/WechatLogin.h"
#include "Game/screens/ranking/RankListView.h"
#include "Game/screens/ranking/RankPopUp.h"
#include "Game/ui/PopupControllers.h"
#include "Game/ui/PopupLayout.h"

using namespace Bustlefield::Popups;
using Engine::GameObject;
using Engine::Net::ServerAnswer;
using Qn::RankPopUp;

namespace {

// A 1x1 PNG.
const std::string kPng = *Engine::Serialization::Base64::DecodeToString(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==");

// The Android build sends nothing for the ranking calls; this platform sends
// them to the Java layer so the emulated publisher can answer.
class RankingCore : public Qn::CoreAndroid {
public:
    // CallFun also leaves a record in the Java layer, which is how the tests count the calls and
    // read their arguments.
    void gameSystemGetRankConfig(const std::string& loginId) override {
        Qn::AndroidBridge::Instance().CallFun("gameSystemGetRankConfig", {loginId});
    }
    // The argument order matters: the publisher test reads login, ranking id and page number back
    // as arguments 0, 1 and 2.
    void gameSystemGetRankList(const std::string& loginId, const std::string& rankId, int32_t pageNum) override {
        Qn::AndroidBridge::Instance().CallFun("gameSystemGetRankList", {loginId, rankId, pageNum});
    }
};

// Counts fixed steps.
class FixedCounter : public Engine::Behaviour {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

class Rankings : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests running side by side from sharing saved
        // preferences.
        m_dir = std::filesystem::temp_directory_path() /
                ("bf-rank-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
        Engine::Paths::SetPersistentDir(m_dir.string());
        Engine::PlayerPrefs::UseFolder(m_dir.string());
        // The world, bridge, managers and ranking configuration outlive a test, so a leftover from
        // the previous one would change what this one sees. A stale configuration, for example,
        // would let a list request through too early.
        Engine::World::Instance().Reset();
        Engine::MainThread::BindToCurrentThread();
        Engine::Android::Reset();
        Qn::AndroidBridge::Reset();
        Qn::CoreManager::ResetSingleton();
        Qn::TjManager::ResetSingleton();
        Qn::GlobalDate::rankConfigInfo.reset();
        // Only picture 1 has a route. The avatar test relies on this: the second row asks for a
        // picture the server does not have.
        server.Route("GET", "/avatar/1.png", [](const Engine::Net::ServerRequest&) {
            ServerAnswer a = ServerAnswer::Text(200, kPng);
            a.contentType = "image/png";
            return a;
        });
        ASSERT_TRUE(server.Start());
        // Plain settings for the tests that need no ranking data; the others install their own
        // publisher over this one.
        InstallPublisher("{}");

        auto* layer = GameObject::Create("SystemLayer");
        queue = layer->AddComponent<SystemModalManager>();
        queue->Initialize();
        // The layer is switched off while the controller is added, so the controller has its root
        // and popup table before it becomes active.
        layer->SetActive(false);
        controller = layer->AddComponent<SystemPopupsController>();
        controller->m_root = BuildLayerRoot("SystemPopupsRoot", 100);
        // The ranking popup is registered as a local popup, which matches the localpopup flag in
        // the request that Open raises.
        controller->m_popupInfoSettings.localPopups = {
            {Popup::Ranking, [](Engine::Transform* parent) -> BasePopup* { return RankPopUp::Build(parent); }}};
        layer->SetActive(true);
    }
    void TearDown() override {
        // The queue is a component of an object in the world, so it is disposed while that object
        // still exists; the pointer must not be used after the reset.
        queue->Dispose();
        Engine::World::Instance().Reset();
        Engine::Publisher::EmulatedPublisher::Uninstall();
        Qn::GlobalDate::rankConfigInfo.reset();
        server.Stop();
        // Preferences are pointed away from the test folder before it is deleted.
        Engine::PlayerPrefs::UseFolder("");
        std::filesystem::remove_all(m_dir);
    }

    // May be called again inside a test to replace the publisher installed by SetUp. Bad JSON
    // fails the test with the parser's message.
    void InstallPublisher(const std::string& json) {
        Engine::Publisher::Settings s;
        std::string error;
        ASSERT_TRUE(Engine::Publisher::Settings::FromJsonText(json, s, error)) << error;
        // Set after parsing, so the JSON cannot turn persistence on and carry purchases or other
        // store state between tests.
        s.persistStore = false;
        Engine::Publisher::EmulatedPublisher::Install(s);
        Qn::AndroidBridge::Reset();
    }
    // The manager takes ownership of the core. Without this call the ranking requests never reach
    // the Java layer.
    void UseRankingCore() { Qn::CoreManager::Instance()->mInterface = std::make_unique<RankingCore>(); }

    // Returns null when no popup was built, so callers check the result first. It can be called
    // again after a close, and each call counts as a new opening.
    RankPopUp* Open() {
        VEventManager::EventManager::Instance().Raise(OpenSystemPopupRequest{.popup = Popup::Ranking,
                                                                             .force = true,
                                                                             .popupReason = PopupReason::None,
                                                                             .metadata = nullptr,
                                                                             .forcedSiblingIndex = -1,
                                                                             .localpopup = true});
        // Raising the event only asks for the popup; the queue and controller need frames to act
        // on it.
        Engine::World::Instance().RunFrames(20);
        auto* popup = controller->m_root->GetComponentInChildren<RankPopUp>(true);
        // What the project context hands it: the login and the core bridge.
        if (popup) popup->Construct(nullptr, Qn::WechatLogin::Instance(), Qn::CoreManager::Instance());
        return popup;
    }
    // Counts over the whole test, not per opening, since the call record is cleared only in SetUp.
    // Other custom events share the same call name, so the first argument tells them apart.
    size_t ShareReports() const {
        size_t n = 0;
        for (auto& call : Engine::Android::CallsTo("TJCustomEvent"))
            if (!call.args.empty() && Engine::Android::AsString(call.args[0]) == "help_share") ++n;
        return n;
    }
    bool RunUntil(const std::function<bool()>& done) { return TestSupport::RunFramesUntil(done); }
    // The index is zero-based while ranks start at 1: row 0 holds the entry ranked 1. The row must
    // already have been copied.
    static std::string RowName(RankPopUp* popup, int index) {
        auto* row = popup->otherRankParent->GetChild(index)->gameObject()->GetComponent<Qn::WorldRankItem>();
        return row->nameText->text();
    }

    Engine::Net::LoopbackServer server;
    // Neither pointer owns its component; both belong to the system layer object and die with the
    // world.
    SystemModalManager* queue = nullptr;
    SystemPopupsController* controller = nullptr;
    std::filesystem::path m_dir;
};

// Entries are ranked from 1 with falling scores, so entry 1 has 999 and entry 20 has 980. The
// player's own entry is filled in even when count is 0.
Qn::RankList ListOf(int count) {
    Qn::RankList list;
    list.data.rankInfo.rank = "8";
    list.data.rankInfo.wxname = "我";
    list.data.rankInfo.score = "77";
    for (int i = 1; i <= count; ++i) {
        Qn::RankListInfo e;
        e.rank = std::to_string(i);
        e.wxname = "玩家" + std::to_string(i);
        e.score = std::to_string(1000 - i);
        list.data.rankListInfo.push_back(e);
    }
    return list;
}

}  // namespace

TEST_F(Rankings, PagesSwitchTheTitleAndTheFriendFlag) {
    RankPopUp* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->openFriendRank) << "opening selects the friend page";
    EXPECT_EQ(popup->text_rank_title->text(), "好友排行");

    // The click goes through the event system, so this one click must both turn the world page on
    // and turn the friend page off.
    Engine::UI::EventSystem::Current().ClickObject(popup->toggle_world->gameObject());
    EXPECT_TRUE(popup->toggle_world->isOn());
    EXPECT_FALSE(popup->toggle_friend->isOn());
    EXPECT_EQ(popup->text_rank_title->text(), "世界排行");
    EXPECT_FALSE(popup->openFriendRank);

    Engine::UI::EventSystem::Current().ClickObject(popup->toggle_friend->gameObject());
    EXPECT_EQ(popup->text_rank_title->text(), "好友排行");
    EXPECT_TRUE(popup->openFriendRank);
    // Switching pages also turns the other toggle off. If that half acted too, it could overwrite
    // the title of the page just chosen.
    popup->OnToggleWorld(false);
    EXPECT_EQ(popup->text_rank_title->text(), "好友排行") << "a toggle turning off does nothing";
}

TEST_F(Rankings, ShareIsReportedOncePerOpeningAndCloseHides) {
    RankPopUp* popup = Open();
    ASSERT_NE(popup, nullptr);
    popup->btnShare->onClick.Invoke();
    popup->btnShare->onClick.Invoke();
    EXPECT_EQ(ShareReports(), 1u);

    popup->btnClose->onClick.Invoke();
    // The flag is cleared by the click itself, while hiding the popup takes the frames run below.
    EXPECT_FALSE(popup->openFriendRank);
    Engine::World::Instance().RunFrames(30);
    EXPECT_FALSE(controller->IsPopupActive(Popup::Ranking));

    RankPopUp* again = Open();
    ASSERT_NE(again, nullptr);
    // Counted directly because the one-report limit would mask a doubled listener: the second
    // handler would find the share already reported.
    EXPECT_EQ(again->btnShare->onClick.Count(), 1u) << "listeners are bound once per showing";
    again->btnShare->onClick.Invoke();
    again->btnShare->onClick.Invoke();
    EXPECT_EQ(ShareReports(), 2u) << "a new opening allows one more report";
}

TEST_F(Rankings, TwentyEntriesMakeTwentyRowsOnePerFixedStepInOrder) {
    RankPopUp* popup = Open();
    ASSERT_NE(popup, nullptr);
    auto* counter = GameObject::Create("Counter")->AddComponent<FixedCounter>();
    Engine::World::Instance().RunFrame();
    // The baseline is taken before the list is shown, so the steps counted afterwards are those
    // available for copying rows.
    const int start = counter->steps;

    popup->ShowWorldRank(ListOf(20));
    EXPECT_EQ(popup->selfRankInfo->nameText->text(), "我");
    EXPECT_EQ(popup->selfRankInfo->ranktext->text(), "8");
    EXPECT_EQ(popup->CopiedRows(), 1) << "the first row at once";
    while (popup->CopiedRows() < 20) {
        Engine::World::Instance().RunFrame();
        // The extra 1 is the row made at once: after 3 fixed steps at most 4 rows may exist.
        ASSERT_LE(popup->CopiedRows(), counter->steps - start + 1) << "never more than one row per fixed step";
        // Twenty rows need at least 19 further steps, so 40 leaves slack and still ends the loop
        // if copying stalls.
        ASSERT_LT(counter->steps - start, 40);
    }
    // Further frames would reveal a copy routine that runs past the end of the list.
    Engine::World::Instance().RunFrames(10);
    ASSERT_EQ(popup->CopiedRows(), 20);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(RowName(popup, i), "玩家" + std::to_string(i + 1));
        EXPECT_TRUE(popup->otherRankParent->GetChild(i)->gameObject()->activeSelf());
    }
    EXPECT_FALSE(popup->otherRankInfo->gameObject()->activeSelf()) << "the template stays hidden";

    popup->ShowWorldRank(ListOf(0));
    Engine::World::Instance().RunFrames(5);
    EXPECT_EQ(popup->CopiedRows(), 20) << "an empty list adds nothing and removes nothing";
}

TEST_F(Rankings, RowsStackDownwardsAndScrollWithinTheBody) {
    RankPopUp* popup = Open();
    ASSERT_NE(popup, nullptr);
    popup->ShowWorldRank(ListOf(20));
    ASSERT_TRUE(RunUntil([&] { return popup->CopiedRows() == 20; }));
    Engine::World::Instance().RunFrame();
    auto* view = popup->RankBody->gameObject()->GetComponent<Qn::RankListView>();
    ASSERT_NE(view, nullptr);
    auto row = [&](int i) { return popup->otherRankParent->GetChild(i)->gameObject(); };
    auto y = [&](int i) { return row(i)->GetComponent<Engine::UI::RectTransform>()->anchoredPosition.y; };
    // Rows outside the body stay active and are hidden through their alpha, so activeSelf would
    // not tell them apart.
    auto shown = [&](int i) { return row(i)->GetComponent<Engine::UI::CanvasGroup>()->alpha == 1.0f; };
    EXPECT_EQ(y(0), 0);
    EXPECT_EQ(y(1), -view->rowStep);
    EXPECT_TRUE(shown(0));
    EXPECT_FALSE(shown(12)) << "below the body";

    Engine::UI::PointerEventData wheel;
    // A negative wheel delta moves down the list, one row per unit: -5 scrolls by five row steps.
    // Row 4 then ends exactly at the top edge and row 5 starts there.
    wheel.scrollDelta = -5;
    view->OnScroll(wheel);
    EXPECT_EQ(view->scroll(), 5 * view->rowStep);
    EXPECT_FALSE(shown(4)) << "scrolled above the body";
    EXPECT_TRUE(shown(5));

    // Far too large an offset is cut to the content height less the body height, and a negative
    // one to 0.
    view->ScrollTo(1e6f);
    EXPECT_EQ(view->scroll(), 20 * view->rowStep - view->viewportHeight) << "the last row ends at the bottom";
    EXPECT_TRUE(shown(19));
    view->ScrollTo(-50);
    EXPECT_EQ(view->scroll(), 0);
}

TEST_F(Rankings, TheListComesFromThePublisherWithAvatars) {
    InstallPublisher(R"({"rankings": {"configs": [{"rankId": "w1", "pageSize": "3"}],
                         "self": {"rank": "12", "wxname": "我", "score": "5"},
                         "generate": 4, "avatarUrl": ")" +
                     server.BaseUrl() + R"(/avatar/{n}.png"}})");
    UseRankingCore();
    Engine::PlayerPrefs::SetString("LoginId", "10000077");
    RankPopUp* popup = Open();
    ASSERT_NE(popup, nullptr);

    // Without a configuration there is no ranking id to ask for, so the request must stop before
    // the bridge.
    popup->GameSystemGetRankList();
    EXPECT_TRUE(Engine::Android::CallsTo("gameSystemGetRankList").empty()) << "no ranking configuration yet";

    // A failed or empty reply stores nothing, so the wait below then fails instead of going on
    // with a bad id.
    Qn::CoreManager::Instance()->gameSystemGetRankConfig("10000077", [](bool ok, const std::string& reply) {
        auto config = Qn::RankConfig::FromJson(reply);
        if (ok && config && !config->data.rankConfigInfo.empty())
            Qn::GlobalDate::rankConfigInfo = config->data.rankConfigInfo.front();
    });
    ASSERT_TRUE(RunUntil([] { return Qn::GlobalDate::rankConfigInfo.has_value(); }));
    EXPECT_EQ(Qn::GlobalDate::rankConfigInfo->rankId, "w1");

    popup->GameSystemGetRankList();
    auto calls = Engine::Android::CallsTo("gameSystemGetRankList");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(Engine::Android::AsString(calls[0].args[0]), "10000077");
    EXPECT_EQ(Engine::Android::AsString(calls[0].args[1]), "w1");
    EXPECT_EQ(Engine::Android::AsInt(calls[0].args[2]), 1);

    // Four entries are generated but the page size is 3, so the fourth stays on page 2.
    ASSERT_TRUE(RunUntil([&] { return popup->CopiedRows() == 3; })) << "page 1 of pages of three";
    EXPECT_EQ(popup->selfRankInfo->ranktext->text(), "12");
    auto* first = popup->otherRankParent->GetChild(0)->gameObject()->GetComponent<Qn::WorldRankItem>();
    auto* second = popup->otherRankParent->GetChild(1)->gameObject()->GetComponent<Qn::WorldRankItem>();
    EXPECT_EQ(first->nameText->text(), "玩家1");
    EXPECT_TRUE(RunUntil([&] { return first->headImage->HasImageBytes(); })) << "avatar downloaded and shown";
    // Gives the second download time to finish as well; checking at once would pass merely because
    // it was still under way.
    Engine::World::Instance().RunFrames(20);
    EXPECT_FALSE(second->headImage->HasImageBytes()) << "a missing avatar keeps the default picture";
    EXPECT_EQ(second->headImage->sprite, "ui_rank_head_default");
}

TEST_F(Rankings, AFailedListAnswerIsLoggedAndShowsNothing) {
    // Entries are generated all the same, so an empty list can only come from the error code.
    InstallPublisher(R"({"userData": {"rankList": {"code": 500}}, "rankings": {"generate": 5}})");
    UseRankingCore();
    Qn::GlobalDate::rankConfigInfo = Qn::RankConfigInfo{"1", "世界排行", "100", "20"};
    RankPopUp* popup = Open();
    ASSERT_NE(popup, nullptr);
    // Capturing starts before the request so that the error line cannot be missed.
    Engine::Log::Capture log;
    popup->GameSystemGetRankList();
    ASSERT_TRUE(RunUntil([&] { return log.Contains("GameSystemGetRankList error:"); }));
    Engine::World::Instance().RunFrames(5);
    EXPECT_EQ(popup->CopiedRows(), 0);
}

TEST_F(Rankings, AnAnswerAfterThePopupClosedIsDropped) {
    InstallPublisher(R"({"rankings": {"generate": 2}})");
    UseRankingCore();
    Qn::GlobalDate::rankConfigInfo = Qn::RankConfigInfo{"1", "世界排行", "100", "20"};
    RankPopUp* popup = Open();
    ASSERT_NE(popup, nullptr);
    popup->GameSystemGetRankList();
    // Closed before any frame runs, so the answer is still outstanding when the popup goes away.
    popup->btnClose->onClick.Invoke();
    Engine::World::Instance().RunFrames(40);
    EXPECT_FALSE(controller->IsPopupActive(Popup::Ranking));
    // Nothing is left waiting, so the answer was consumed during these frames and not merely
    // postponed beyond the test.
    EXPECT_EQ(Engine::Android::PendingAnswers(), 0u);
}
