/*
 * Checks the loading feedback: the splash bar, the tips shown during loading and the overlay that
 * counts its requests. Splash tests raise show, stage and popup events on the bus and then run
 * world frames, whose hook ticks the controller, so progress depends on frame counts rather than
 * real time. A stage's weight serves twice, as its share of the bar and as the seconds the bar
 * takes to creep through it.
 */
#include <gtest/gtest.h>

#include <set>

#include "Engine/Core/Application.h"
#include "Engine/Core/World.h"
#include "Game/core/events/ApplicationEvents.h"
#include "Game/core/events/LoadingEvents.h"
#include "Game/boot/loading/SplashScreen.h"
#include "Game/core/events/PopupEvents.h"

using namespace Bustlefield::Loading;
using VEventManager::EventManager;

namespace {
// Builds a controller with small known stage tables and gives the tests short ways to report a
// stage and read the shown percentage.
class SplashTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        controller = SplashScreenController::Build(nullptr);
        // The weights add up to 10, so the stages end at 20%, 50% and 100% of the bar.
        controller->m_initialSplashStages.listSplashStages = {{"LoginScene", 2}, {"DownLoadSettings", 3}, {"LoadGameConfig", 5}};
        controller->m_parkSplashStages.listSplashStages = {{"BaseParksScene", 1}, {"ParkLevelScene", 1}};
        controller->loginId = [] { return std::string("42"); };
        controller->Initialize();
        // The hook captures this and uses the controller, so TearDown must reset the world before
        // the fixture goes away.
        tick = Engine::World::Instance().AddHook("lateUpdate", [this] { controller->Tick(); });
    }
    void TearDown() override {
        controller->Dispose();
        Engine::World::Instance().Reset();
    }
    // Needs a visible splash screen, as currentBar is null once it is hidden.
    std::string Percent() const { return controller->currentBar()->m_percentText->text(); }
    void Stage(const char* id) {
        EventManager::Instance().Raise(ApplicationEvents::StageAppLoadingTime{.stageId = id});
    }
    SplashScreenController* controller = nullptr;
    int tick = 0;
};
}  // namespace

// Each entry is the running sum over the total of 10: 2/10, then 5/10, then 10/10. A stage thus
// maps to where it ends, not where it begins.
TEST(SplashStages, TableIsCumulativeFraction) {
    SplashStageSettings s{{{"a", 2}, {"b", 3}, {"c", 5}}};
    auto t = BuildStageTable(s);
    EXPECT_FLOAT_EQ(t["a"], 0.2f);
    EXPECT_FLOAT_EQ(t["b"], 0.5f);
    EXPECT_FLOAT_EQ(t["c"], 1.0f);
}

TEST_F(SplashTest, BarFollowsStages) {
    EventManager::Instance().Raise(ShowSplashScreenEvent{.show = true, .showParkId = "", .initialLogo = true});
    ASSERT_NE(controller->currentBar(), nullptr);
    EXPECT_EQ(Percent(), "10%");
    EXPECT_EQ(controller->m_initialSplashLoadingBar->m_versionsText->text(), "ID:42\nversion:" + Engine::Application::version());
    // Reporting a stage means it is finished: the bar jumps to its end at 20% and starts creeping
    // through the next one.
    Stage("LoginScene");
    EXPECT_EQ(Percent(), "20%");
    // Half of the 3 s stage covers half of the way from 0.2 to 0.5, which gives 0.35.
    Engine::World::Instance().RunFrames(90);  // 1.5 s of the 3 s stage
    EXPECT_NEAR(controller->currentProgress(), 0.35f, 0.01f);
    // Another 90 frames would reach 50%; the 90 beyond that show that the bar waits there for the
    // stage event.
    Engine::World::Instance().RunFrames(180);
    EXPECT_EQ(Percent(), "50%");  // creeps to the stage's end and stops
    Stage("BaseParksScene");      // a stage of the park screens: ignored here
    EXPECT_EQ(Percent(), "50%");
    // The creep had already arrived at this stage's end, so the report changes nothing visible.
    Stage("DownLoadSettings");
    EXPECT_EQ(Percent(), "50%");
    // The percentage is cut down, not rounded, so 99.9% does not read as 100% before loading is
    // done.
    controller->currentBar()->SetPercent(0.999f);
    EXPECT_EQ(Percent(), "99%");
}

TEST_F(SplashTest, LostConnectionPausesTheBar) {
    EventManager::Instance().Raise(ShowSplashScreenEvent{.show = true, .showParkId = "", .initialLogo = true});
    using namespace Bustlefield::Popups;
    // While this popup is active the ticks add nothing: after 60 frames the bar still stands at
    // its opening 0.1.
    EventManager::Instance().Raise(PopupStatusChanged{
        .type = Popup::LoseConnection, .active = true, .reason = PopupReason::Connection, .metadata = nullptr});
    Engine::World::Instance().RunFrames(60);
    EXPECT_FLOAT_EQ(controller->currentProgress(), 0.1f);
    EventManager::Instance().Raise(PopupStatusChanged{
        .type = Popup::LoseConnection, .active = false, .reason = PopupReason::Connection, .metadata = nullptr});
    // The first stage creeps from the opening 0.1, not from 0, to its end at 0.2.
    Engine::World::Instance().RunFrames(120);  // the whole 2 s first stage
    EXPECT_NEAR(controller->currentProgress(), 0.2f, 0.01f);
    EventManager::Instance().Raise(ShowSplashScreenEvent{.show = false, .showParkId = "", .initialLogo = false});
    EXPECT_FALSE(controller->m_root->activeSelf());
    EXPECT_EQ(controller->currentBar(), nullptr);
}

TEST_F(SplashTest, ParkScreenFallsBackToInitialWithoutCurrentPark) {
    // A park id in the event is not enough to get the park screen; without a current park the
    // initial bar and screen are used.
    EventManager::Instance().Raise(ShowSplashScreenEvent{.show = true, .showParkId = "main", .initialLogo = false});
    EXPECT_EQ(controller->currentBar(), controller->m_initialSplashLoadingBar);
    EXPECT_TRUE(controller->m_initialLoadingScreen->activeSelf());
}

TEST(TipsGetterTest, EachTipOncePerPass) {
    TipsGetter tips;
    // Covers the line formats: quotes and the carriage return are stripped, while free text and an
    // identifier without a number at its end are dropped.
    tips.t = "\"GAME_TIP_1\"\r\nGAME_TIP_2\nnot a tip\nGAME_TIP_x\n\"GAME_TIP_33\"";
    tips.BuildTipsIdentifiers();
    ASSERT_EQ(tips.tipsIdentifiers, (std::vector<std::string>{"GAME_TIP_1", "GAME_TIP_2", "GAME_TIP_33"}));
    // Three draws giving three different tips prove there is no repeat within a pass; the further
    // passes show that the list starts over once used up.
    for (int pass = 0; pass < 3; ++pass) {
        std::set<std::string> seen;
        for (int i = 0; i < 3; ++i) seen.insert(tips.LoadTip());
        EXPECT_EQ(seen.size(), 3u);
    }
}

TEST(LoadingOverlay, CountsNestedRequests) {
    Engine::World::Instance().Reset();
    auto* go = Engine::GameObject::Create("Loading");
    // The overlay is a child object, so hiding it leaves the manager's own object active and able
    // to hear the next request.
    auto* overlay = Engine::GameObject::Create("overlay", go->transform());
    auto* manager = go->AddComponent<LoadingManager>();
    manager->m_loading = overlay;
    auto raise = [](bool show) {
        EventManager::Instance().Raise(GameEvents::LoadingAnimationRequest{.show = show, .message = ""});
    };
    // The count goes 1, 2, 1, so the overlay stays up until the second hide.
    raise(true);
    raise(true);
    raise(false);
    EXPECT_TRUE(overlay->activeSelf());
    raise(false);
    raise(false);  // a hide without a show stays at 0
    EXPECT_EQ(manager->counter(), 0);
    EXPECT_FALSE(overlay->activeSelf());
    // Had the extra hide taken the count to -1, this show would bring it just to 0 and the overlay
    // would stay hidden.
    raise(true);
    EXPECT_TRUE(overlay->activeSelf());
    Engine::World::Instance().Reset();
}
