/*
 * Checks the performance services: the stage chosen from the frame rate, the frame rate average,
 * the low memory trigger and the tracking of loading stages. The analytics record links the first
 * two, since FPSManager writes its rounded average there and PerformanceStageService reads it; the
 * stage tests fill it in directly. Park and loading events travel over the one shared
 * EventManager, so listeners have to be disposed of between tests. Time passes only when a test
 * runs world frames or hands in a frame time itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "tests/support/FakePlayerService.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Sprite.h"
#include "Game/core/events/ApplicationEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"
#include "Game/config/ConfigEvents.h"
#include "Game/services/performance/AndroidPerformanceManager.h"
#include "Game/services/performance/EmbraceManager.h"
#include "Game/services/performance/FPSManager.h"
#include "Game/services/performance/LowMemoryTrigger.h"
#include "Game/services/performance/PerformanceStageService.h"
#include "Game/persistence/AnalyticsUserData.h"
#include "Game/persistence/IPlayerService.h"
#include "VEventManager/EventManager.h"

using namespace Bustlefield::Performance;
namespace P = Bustlefield::Progress;
using VEventManager::EventManager;

namespace {

// Only the analytics record is read here.
class FakePlayers : public TestSupport::FakePlayerService {
public:
    // Throwing makes an early read visible: code that touches the record while loaded is false
    // fails the test instead of quietly getting an empty record.
    P::AnalyticsUserData& AnalyticsUserData() override {
        if (!loaded) throw std::logic_error("record read before the save was loaded");
        return analytics;
    }
};

std::shared_ptr<PerformanceSettings> Settings(std::vector<PerformanceStage> stages, float interval = 2) {
    auto s = std::make_shared<PerformanceSettings>();
    s->listPerformanceStages = std::move(stages);
    s->secondsCheckPerformanceStage = interval;
    return s;
}

void RaiseParkInitialised() {
    EventManager::Instance().Raise(
        GameEvents::ParkInitialised{.parkId = "main", .listUnlockedExpansions = {}, .parkLayout = nullptr});
}
void RaiseAllPlaced() { EventManager::Instance().Raise(GameEvents::AllParkBuildingsPlaced{.parkId = "main"}); }
void RaiseParkUninitialised() {
    EventManager::Instance().Raise(GameEvents::ParkUninitialised{.parkId = "main", .goingToWorldMap = false});
}

// Owns one service per test and counts its stage announcements. The world is reset on both sides,
// because its objects and time are shared by the whole process.
class Stages : public ::testing::Test {
protected:
    void SetUp() override { Engine::World::Instance().Reset(); }
    void TearDown() override {
        // Dispose has to tolerate a second call: DisposeStopsListening has already made one by the
        // time this runs.
        if (service) service->Dispose();
        Engine::World::Instance().Reset();
    }
    // The callback is attached after Initialize, so updates counts only what is announced from
    // then on.
    void Make(std::shared_ptr<PerformanceSettings> settings) {
        service = std::make_unique<PerformanceStageService>(players, std::move(settings));
        service->Initialize();
        service->SetStageUpdated([this] { ++updates; });
    }
    // A frame of the loop with the service's tick, as the container runs it.
    void Frame() {
        // The world's frame comes first, so the tick sees the time that this frame has added.
        Engine::World::Instance().RunFrame();
        service->Tick();
    }

    std::shared_ptr<FakePlayers> players = std::make_shared<FakePlayers>();
    std::unique_ptr<PerformanceStageService> service;
    int updates = 0;
};

}  // namespace

// Limits are tried as 40, 25, 0. At 30 the limit 40 fails and 25 holds, giving Normal. At exactly
// 25 the strict comparison fails, so the search goes on to 0 and gives Bad. At 0 or below no limit
// is under the rate.
TEST_F(Stages, TheFirstStageWhoseLimitIsStrictlyBelowTheRateApplies) {
    // Listed out of order on purpose: the service sorts them, highest first.
    struct Case {
        PerformanceStageId before;
        int fps;
        PerformanceStageId after;
        bool announced;
    } cases[] = {
        {PerformanceStageId::Good, 30, PerformanceStageId::Normal, true},
        {PerformanceStageId::Good, 25, PerformanceStageId::Bad, true},
        {PerformanceStageId::Bad, 41, PerformanceStageId::Good, true},
        {PerformanceStageId::Normal, 0, PerformanceStageId::Normal, false},  // none applies: it stays
        {PerformanceStageId::Bad, -3, PerformanceStageId::Bad, false},
        {PerformanceStageId::Normal, 26, PerformanceStageId::Normal, false},  // no change: not announced
    };
    Make(Settings({{PerformanceStageId::Bad, 0}, {PerformanceStageId::Good, 40}, {PerformanceStageId::Normal, 25}}));
    for (const auto& c : cases) {
        service->SetCurrentStageId(c.before);
        players->analytics.fps = c.fps;
        // Cleared after the stage is set by hand, so that only the check itself can add to the
        // count.
        updates = 0;
        Engine::Log::Capture log;
        service->CheckPerformanceStage();
        EXPECT_EQ(service->CurrentFPS(), c.fps);
        EXPECT_EQ(service->CurrentStageId(), c.after) << c.fps;
        EXPECT_EQ(updates, c.announced ? 1 : 0) << c.fps;
        EXPECT_EQ(log.Contains("[Performance]: Update performance stage: CurrentStageId=" + PerformanceStageName(c.after)),
                  c.announced)
            << c.fps;
    }
}

// Good is the starting stage, and with no limits to compare even a rate of 12 cannot move it.
TEST_F(Stages, AnEmptyListKeepsTheDeviceGood) {
    Make(Settings({}));
    players->analytics.fps = 12;
    service->CheckPerformanceStage();
    EXPECT_EQ(service->CurrentStageId(), PerformanceStageId::Good);
    EXPECT_EQ(updates, 0);
}

// CurrentFPS holds the rate seen by the last check, so changing the record and watching whether
// the value follows shows when a check has run.
TEST_F(Stages, ChecksStartOnTheFirstFrameAfterAllBuildingsArePlacedThenFollowTheInterval) {
    Make(Settings({{PerformanceStageId::Good, 40}, {PerformanceStageId::Normal, 25}, {PerformanceStageId::Bad, 0}}, 1.0f));
    players->analytics.fps = 30;
    RaiseParkInitialised();
    // Well over one interval of frames, so a timer that had started with the park would have
    // fired.
    for (int i = 0; i < 100; ++i) Frame();
    EXPECT_EQ(service->CurrentFPS(), 0) << "no check before every building stands";

    RaiseAllPlaced();
    Frame();
    EXPECT_EQ(service->CurrentFPS(), 30);
    EXPECT_EQ(service->CurrentStageId(), PerformanceStageId::Normal);

    players->analytics.fps = 50;
    for (int i = 0; i < 55; ++i) Frame();  // under a second of game time at 60 frames a second
    EXPECT_EQ(service->CurrentFPS(), 30);
    // That makes 65 frames since the first check, past the 60 of a one-second interval. The margin
    // of five on each side absorbs rounding in the summed time.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(service->CurrentFPS(), 50);
    EXPECT_EQ(service->CurrentStageId(), PerformanceStageId::Good);

    RaiseParkUninitialised();
    players->analytics.fps = 10;
    // More than three intervals. A check here would have read 10 and set Bad.
    for (int i = 0; i < 200; ++i) Frame();
    EXPECT_EQ(service->CurrentFPS(), 50) << "idle once the park is gone";
    EXPECT_EQ(service->CurrentStageId(), PerformanceStageId::Good) << "the stage survives the park switch";
}

// The order of the two events matters: an all-placed event that arrives before the park is
// initialised is not remembered. The 120 frames cover about four intervals of half a second.
TEST_F(Stages, BuildingsPlacedWithoutAnInitialisedParkStartNoChecks) {
    Make(Settings({{PerformanceStageId::Normal, 25}}, 0.5f));
    players->analytics.fps = 30;
    RaiseAllPlaced();
    RaiseParkInitialised();
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_FALSE(service->IsChecking());
    EXPECT_EQ(service->CurrentFPS(), 0);
}

TEST_F(Stages, DisposeStopsListening) {
    Make(Settings({{PerformanceStageId::Normal, 25}}));
    service->Dispose();
    // Raised in the order that would normally start the checks, so a listener left behind would be
    // noticed.
    RaiseParkInitialised();
    RaiseAllPlaced();
    EXPECT_FALSE(service->IsChecking());
}

TEST(PerformanceSettingsText, MalformedRowsAreSkippedAndBadTextFallsBackToDefaults) {
    Engine::Log::Capture log;
    // A bad row costs only itself. "Awful" is no known stage and the third row has no limit, so
    // two are skipped, and the others keep their order. A stage may be given by name or by number:
    // 0 reads as Good.
    auto s = PerformanceSettings::FromJson(R"({"secondsCheckPerformanceStage": 4,
        "listPerformanceStages": [{"stageId": "Normal", "lowLimitFPS": 22},
                                  {"stageId": "Awful", "lowLimitFPS": 1},
                                  {"stageId": 2},
                                  {"stageId": 0, "lowLimitFPS": 45.5}]})");
    EXPECT_FLOAT_EQ(s->secondsCheckPerformanceStage, 4);
    ASSERT_EQ(s->listPerformanceStages.size(), 2u);
    EXPECT_EQ(s->listPerformanceStages[0].stageId, PerformanceStageId::Normal);
    EXPECT_EQ(s->listPerformanceStages[1].stageId, PerformanceStageId::Good);
    EXPECT_FLOAT_EQ(s->listPerformanceStages[1].lowLimitFPS, 45.5f);
    EXPECT_EQ(log.Count("is malformed and skipped"), 2u);

    // Each part starts with an empty log, so a message from the step before cannot satisfy its
    // check.
    log.Clear();
    auto fallback = PerformanceSettings::FromJson("{not json");
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "not a JSON object"));
    EXPECT_EQ(fallback->listPerformanceStages.size(), 3u);

    log.Clear();
    // A zero interval is replaced by a positive one and logged; the text as a whole is still
    // accepted.
    auto badInterval = PerformanceSettings::FromJson(R"({"secondsCheckPerformanceStage": 0})");
    EXPECT_GT(badInterval->secondsCheckPerformanceStage, 0);
    EXPECT_TRUE(log.Contains("must be a positive number"));
}

// No world frame runs here, so AddFrame is the only source and the numbers are exact. One frame at
// 60 gives 30 + 0.03 * (60 - 30) = 30.9, which the record stores as 31.
TEST(FrameRate, TheAverageMovesThreePercentTowardsEachFrame) {
    Engine::World::Instance().Reset();
    auto players = std::make_shared<FakePlayers>();
    auto* go = Engine::GameObject::Create("FPS");
    auto* fps = go->AddComponent<FPSManager>();
    fps->Construct(players);
    EXPECT_FLOAT_EQ(fps->GetAverageFPS(), 30.f);  // the engine's target rate
    fps->AddFrame(1.f / 60.f);
    EXPECT_NEAR(fps->GetAverageFPS(), 30.9f, 1e-4);
    // GetFPS is the rate of the latest frame alone, without averaging.
    EXPECT_NEAR(fps->GetFPS(), 60.f, 1e-3);
    EXPECT_EQ(players->analytics.fps, 31);  // the record carries the rounded average

    fps->AddFrame(0);  // no measurable time: ignored, no division by zero
    EXPECT_NEAR(fps->GetAverageFPS(), 30.9f, 1e-4);
    EXPECT_TRUE(std::isfinite(fps->GetFPS()));

    players->loaded = false;  // before the save is loaded the record is left alone
    // The average falls to 30.9 + 0.03 * (10 - 30.9), about 30.27. A write would have stored 30,
    // so the 31 below proves there was none.
    fps->AddFrame(1.f / 10.f);
    EXPECT_EQ(players->analytics.fps, 31);
    Engine::World::Instance().Reset();
}

// At a time scale of 0.25 the scaled frame time would read as 240 frames a second, so a result of
// 60 shows that the unscaled time is used. Construct is not called: the component also has to run
// without a player service.
TEST(FrameRate, TheFrameLoopFeedsTheUnscaledFrameTime) {
    Engine::World::Instance().Reset();
    Engine::World::Instance().SetManualFrameStep(1.0 / 60.0);
    Engine::Time::SetTimeScale(0.25f);
    auto* fps = Engine::GameObject::Create("FPS")->AddComponent<FPSManager>();
    // Each frame leaves 97% of the gap to 60. After 200 frames the initial gap of 30 is down to
    // about 0.07, which is why the average passes 59.
    Engine::World::Instance().RunFrames(200);
    EXPECT_NEAR(fps->GetFPS(), 60.f, 0.01f);
    EXPECT_GT(fps->GetAverageFPS(), 59.f);
    // The time scale is global and no fixture restores it, so it is put back by hand for the tests
    // that follow.
    Engine::Time::SetTimeScale(1);
    Engine::World::Instance().Reset();
}

TEST(LowMemory, ANoticeForgetsCachedAssetsWhileTheTriggerLives) {
    Engine::World::Instance().Reset();
    auto* go = Engine::GameObject::Create("Memory");
    go->AddComponent<LowMemoryTrigger>();
    Engine::World::Instance().RunFrame();  // Start registers

    // Holding on to this sprite keeps its address taken, so the reloaded one cannot land there and
    // compare equal by chance.
    auto first = Engine::Sprite::Load("low-memory-probe");
    EXPECT_EQ(Engine::Sprite::Load("low-memory-probe"), first);
    Engine::Application::NotifyLowMemory();
    auto second = Engine::Sprite::Load("low-memory-probe");
    EXPECT_NE(second, first);  // the cache forgot it; the holder still has its own

    // Destroyed at once, not at the end of a frame, so the trigger is gone before the next notice.
    // The second sprite then stays cached.
    Engine::GameObject::DestroyImmediate(go);
    Engine::Application::NotifyLowMemory();
    EXPECT_EQ(Engine::Sprite::Load("low-memory-probe"), second);
    Engine::World::Instance().Reset();
}

namespace {
// The manager listens on the shared bus from Initialize to Dispose, so tests drive it by raising
// events and do not call it directly.
class LoadingStages : public ::testing::Test {
protected:
    void SetUp() override { manager.Initialize(); }
    void TearDown() override { manager.Dispose(); }
    void Stage(const std::string& id) {
        EventManager::Instance().Raise(ApplicationEvents::StageAppLoadingTime{.stageId = id});
    }
    AndroidPerformanceManager manager;
};
}  // namespace

// The manager points at the stage it expects next. The start event sets it to LoginScene, and each
// reported stage moves it one entry on, so four reports reach the fifth and last entry.
TEST_F(LoadingStages, TheFiveStagesInOrderLogNothing) {
    Engine::Log::Capture log;
    EventManager::Instance().Raise(ApplicationEvents::StartAppLoadingTime());
    EXPECT_EQ(manager.CurrentStage(), "LoginScene");
    ASSERT_TRUE(manager.LastAnnotation());
    EXPECT_EQ(manager.LastAnnotation()->stageNumber, 1);
    for (const char* s : {"LoginScene", "DownLoadSettings", "LoadGameConfig", "BaseParksScene"}) Stage(s);
    EXPECT_EQ(manager.CurrentStage(), "ParkLevelScene");
    // The stage number is not the position in the list: ParkLevelScene is fifth here but carries
    // number 8.
    EXPECT_EQ(manager.LastAnnotation()->stageNumber, 8);
    EXPECT_EQ(manager.LastAnnotation()->metadata.state, 5);
    EXPECT_EQ(manager.LastAnnotation()->metadata.source, 3);
    Stage("ParkLevelScene");  // the last entry: the pointer stays
    EXPECT_EQ(manager.CurrentStage(), "ParkLevelScene");
    EXPECT_FALSE(log.Contains("don't match"));
}

TEST_F(LoadingStages, AStageOutOfOrderIsLoggedAndThePointerStillMoves) {
    EventManager::Instance().Raise(ApplicationEvents::StartAppLoadingTime());
    Engine::Log::Capture log;
    // The pointer moves one entry on from the expected stage, not from the reported one:
    // LoginScene was expected, so DownLoadSettings is next.
    Stage("LoadGameConfig");
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error,
                             "APT loading stages don't match. Actual: LoadGameConfig expected: LoginScene"));
    EXPECT_EQ(manager.CurrentStage(), "DownLoadSettings");
    EXPECT_EQ(manager.LastAnnotation()->stageNumber, 0);  // a name the plug-in does not number
}

// Both events set the pointer outright, wherever it stood. Leaving a park skips the login stages,
// because only the next level has to load.
TEST_F(LoadingStages, ARetryRestartsAtLoginAndLeavingAParkExpectsTheNextLevel) {
    EventManager::Instance().Raise(ApplicationEvents::StartAppLoadingTime());
    Stage("LoginScene");
    Stage("DownLoadSettings");
    EventManager::Instance().Raise(Bustlefield::Lifecycle::RetryConnectionEvent());
    EXPECT_EQ(manager.CurrentStage(), "LoginScene");

    EventManager::Instance().Raise(GameEvents::ParkUninitialised{.parkId = "main", .goingToWorldMap = true});
    EXPECT_EQ(manager.CurrentStage(), "ParkLevelScene");
    // The capture starts only now, so it judges the last report alone.
    Engine::Log::Capture log;
    Stage("ParkLevelScene");
    EXPECT_FALSE(log.Contains("don't match"));
}

TEST(LoadingStageNumbers, ThePluginsTable) {
    struct Case { const char* name; int number; } cases[] = {
        {"LoginScene", 1}, {"VersionChecker", 2}, {"ChilliConnectLogin", 3}, {"LoginThirdParties", 4},
        {"LoadGameConfig", 5}, {"ChilliConnectResolveConflicts", 6}, {"BaseParksScene", 7},
        {"ParkLevelScene", 8}, {"DownLoadSettings", 0}, {"", 0}};
    // Names outside the table give 0 and not an error, which includes DownLoadSettings although it
    // is one of the loading stages.
    for (const auto& c : cases) EXPECT_EQ(AndroidPerformanceManager::StageNumber(c.name), c.number) << c.name;
}

// This tracker shares the stage names with AndroidPerformanceManager but not its moving pointer.
// Reporting LoadGameConfig would be a mismatch there; here it leaves LoginScene in place.
TEST(EmbraceManager, KnowsTheFiveStagesAndStaysAtTheFirstWhateverStageIsReached) {
    Bustlefield::Performance::EmbraceManager embrace;
    EXPECT_EQ(embrace.Stages(), (std::vector<std::string>{"LoginScene", "DownLoadSettings", "LoadGameConfig",
                                                          "BaseParksScene", "ParkLevelScene"}));
    embrace.Initialize();
    EXPECT_EQ(embrace.CurrentStage(), "LoginScene");
    auto& bus = VEventManager::EventManager::Instance();
    bus.Raise(ApplicationEvents::StageAppLoadingTime{.stageId = "LoadGameConfig"});
    bus.Raise(Bustlefield::Configs::ConfigLoadedEvent{});
    EXPECT_EQ(embrace.CurrentStage(), "LoginScene") << "a stage and the configuration change nothing";
    bus.Raise(ApplicationEvents::StartAppLoadingTime{});
    EXPECT_EQ(embrace.CurrentStage(), "LoginScene");
    embrace.Dispose();
}
