// The online guard: the heartbeat's count of failures in a row and the
// controller that turns a declared loss into one system popup.
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Core/World.h"
#include "Game/config/ConfigEvents.h"
#include "Game/core/clock/TimeProviders.h"
#include "Game/core/events/ApplicationEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"
#include "Game/core/faces/GuideManager.h"
#include "Game/online/OnlineHeartbeatService.h"
#include "Game/online/OnlineOnlyController.h"
#include "Game/online/OnlineProfileService.h"
#include "tests/Game/economy/EconomyFixtures.h"

using namespace Bustlefield;
using namespace Bustlefield::Online;
using Popups::Popup;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {

// The server-time source as the heartbeat sees it: fetches are counted and
// answered when the test says.
class FakeTimeProvider : public Clock::ITimeProviderService {
public:
    Clock::CallbackChain<Engine::DateTime>& TimeUTCFetched() override { return m_fetched; }
    void SetTimeUTCFetched(Clock::CallbackChain<Engine::DateTime> chain) override { m_fetched = std::move(chain); }
    const std::function<void(int64_t)>& ErrorFetchingUTCTime() const override { return m_error; }
    void SetErrorFetchingUTCTime(std::function<void(int64_t)> fn) override { m_error = std::move(fn); }
    void FetchUTCTime() override { ++fetches; }
    void Succeed() { m_fetched.Invoke(Engine::DateTime()); }
    void Fail(int64_t status) {
        if (m_error) m_error(status);
    }
    int fetches = 0;

private:
    Clock::CallbackChain<Engine::DateTime> m_fetched;
    std::function<void(int64_t)> m_error;
};

std::vector<Popups::OpenSystemPopupRequest> g_requests;
void OnRequest(const Popups::OpenSystemPopupRequest& e) { g_requests.push_back(e); }

class OnlineGuard : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        g_requests.clear();
        OnlineOnlyController::AllowPlayingOffline = false;
        config = EconomyTests::ConfigOf(std::string(EconomyTests::kParksSheet) + R"(, "settings": [{"id": "s",
            "onlineSettingsHeartbeatIntervalSeconds": 60.0, "onlineSettingsHeartbeatDeviceProfileIntervalSeconds": 300.0,
            "onlineSettingsMaxConsecutiveErrorsToDisconnect": 3}])");
        heartbeat = std::make_unique<OnlineHeartbeatService>(&time, &profiles, config.get());
        controller = std::make_unique<OnlineOnlyController>(heartbeat.get());
        heartbeat->Initialize();
        controller->Initialize();
        heartbeat->OnlineUnavailable.Add(this, [this](bool maintenance) { notices.push_back(maintenance); });
        EventManager::Instance().AddListener(EventDelegate<Popups::OpenSystemPopupRequest>(&OnRequest));
        EventManager::Instance().Raise(Configs::ConfigLoadedEvent{});
    }
    void TearDown() override {
        EventManager::Instance().RemoveListener(EventDelegate<Popups::OpenSystemPopupRequest>(&OnRequest));
        controller->Dispose();
        heartbeat->Dispose();
        OnlineOnlyController::AllowPlayingOffline = false;
    }
    // A park finishes initialising after "BaseParks" loaded: the controller starts the heartbeat.
    void EnterPark() {
        controller->OnSceneLoaded("BaseParks");
        EventManager::Instance().Raise(
            GameEvents::ParkInitialised{.parkId = "main", .listUnlockedExpansions = {}, .parkLayout = nullptr});
    }
    // One heartbeat period: the fetch it starts is then answered by the test.
    void Beat() {
        const int before = time.fetches;
        heartbeat->Advance(60.0f);
        ASSERT_EQ(time.fetches, before + 1);
    }
    void Frame() { controller->Tick(); }

    std::shared_ptr<Config> config;
    FakeTimeProvider time;
    OnlineProfileService profiles;
    std::unique_ptr<OnlineHeartbeatService> heartbeat;
    std::unique_ptr<OnlineOnlyController> controller;
    std::vector<bool> notices;
};

TEST_F(OnlineGuard, TheThirdFailureInARowDeclaresTheLossAndOpensOnePopup) {
    EnterPark();
    ASSERT_TRUE(heartbeat->IsChecking());
    heartbeat->Advance(59.5f);
    EXPECT_EQ(time.fetches, 0);  // the first fetch is one full interval after the start

    Beat();
    time.Fail(0);
    Beat();
    time.Fail(0);
    Beat();
    time.Succeed();  // a success in between starts the count again
    EXPECT_EQ(heartbeat->LastStatus(), OnlineStatus::Connected);
    Beat();
    time.Fail(0);
    Beat();
    time.Fail(0);
    EXPECT_EQ(heartbeat->LastStatus(), OnlineStatus::Unkown);
    EXPECT_TRUE(notices.empty());

    Beat();
    time.Fail(0);
    EXPECT_EQ(heartbeat->LastStatus(), OnlineStatus::Disconnected);
    EXPECT_EQ(notices, std::vector<bool>{false});
    EXPECT_FALSE(heartbeat->IsChecking());
    EXPECT_TRUE(g_requests.empty());  // raised from the tick, not from inside the notice
    Frame();
    Frame();
    ASSERT_EQ(g_requests.size(), 1u);
    EXPECT_EQ(g_requests[0].popup, Popup::LoseConnection);
    EXPECT_TRUE(g_requests[0].force);
    EXPECT_EQ(g_requests[0].popupReason, Popups::PopupReason::Connection);
    EXPECT_FALSE(g_requests[0].metadata);
    EXPECT_EQ(g_requests[0].forcedSiblingIndex, -1);
    EXPECT_FALSE(g_requests[0].localpopup);

    // Given up until the next "BaseParks": later failures change nothing.
    heartbeat->Advance(600.0f);
    time.Fail(0);
    Frame();
    EXPECT_EQ(g_requests.size(), 1u);
}

TEST_F(OnlineGuard, OnlyAServerErrorIsMaintenance) {
    const struct {
        int64_t status;
        Popup popup;
    } cases[] = {{503, Popup::Maintenance}, {500, Popup::Maintenance}, {599, Popup::Maintenance},
                 {404, Popup::LoseConnection}, {0, Popup::LoseConnection}, {600, Popup::LoseConnection}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        g_requests.clear();
        EnterPark();
        for (int i = 0; i < 3; ++i) {
            Beat();
            time.Fail(i == 2 ? c.status : 0);  // the last failure decides
        }
        Frame();
        ASSERT_EQ(g_requests.size(), 1u);
        EXPECT_EQ(g_requests[0].popup, c.popup);
    }
}

TEST_F(OnlineGuard, AnswersAfterAStopOrAcrossAPauseDoNotCount) {
    EnterPark();
    Beat();
    time.Fail(0);
    Beat();
    heartbeat->StopOnlineHeartbeat();
    time.Fail(0);   // the answer of a fetch sent before the stop
    time.Succeed();
    EXPECT_EQ(heartbeat->ConsecutiveTimeOuts(), 1);
    EXPECT_EQ(heartbeat->LastStatus(), OnlineStatus::Unkown);
    heartbeat->Advance(120.0f);
    EXPECT_EQ(time.fetches, 2);  // no fetch while stopped

    // A pause stops the heartbeat, a resume starts it with a fresh count.
    heartbeat->StartOnlineHeartbeat();
    Beat();
    time.Fail(0);
    auto& bus = EventManager::Instance();
    bus.Raise(ApplicationEvents::SessionStateChanged{.paused = true, .shouldIgnore = false});
    EXPECT_FALSE(heartbeat->IsChecking());
    bus.Raise(ApplicationEvents::SessionStateChanged{.paused = false, .shouldIgnore = false});
    EXPECT_TRUE(heartbeat->IsChecking());
    EXPECT_EQ(heartbeat->ConsecutiveTimeOuts(), 0);
    Beat();
    time.Fail(0);
    Beat();
    time.Fail(0);
    EXPECT_TRUE(notices.empty());  // the failure before the pause is forgotten
}

TEST_F(OnlineGuard, OverlappingFetchesAreEachCounted) {
    EnterPark();
    Beat();
    Beat();          // the first is still unanswered: it does not hold the second back
    time.Succeed();  // the second answers first
    time.Fail(0);    // the first fails late
    EXPECT_EQ(heartbeat->ConsecutiveTimeOuts(), 1);
}

TEST_F(OnlineGuard, TheHeartbeatStartsOncePerBaseParksLoad) {
    EnterPark();
    heartbeat->StopOnlineHeartbeat();
    // Another park of the same "BaseParks" scene does not start it again.
    EventManager::Instance().Raise(
        GameEvents::ParkInitialised{.parkId = "spooky", .listUnlockedExpansions = {}, .parkLayout = nullptr});
    EXPECT_FALSE(heartbeat->IsChecking());
    // Nor does a second "BaseParks" load without a connection issue in between.
    EnterPark();
    EXPECT_FALSE(heartbeat->IsChecking());

    // After an issue the next "BaseParks" load starts it again.
    heartbeat->StartOnlineHeartbeat();
    for (int i = 0; i < 3; ++i) {
        Beat();
        time.Fail(0);
    }
    Frame();
    EnterPark();
    EXPECT_TRUE(heartbeat->IsChecking());
}

TEST_F(OnlineGuard, TwoIssuesInOneFrameOpenOnlyTheFirst) {
    EnterPark();
    heartbeat->OnlineDeviceConflict.Invoke();
    heartbeat->OnlineAccountMarkedForDeletion.Invoke();
    Frame();
    ASSERT_EQ(g_requests.size(), 1u);
    EXPECT_EQ(g_requests[0].popup, Popup::SessionNoLongerValid);
}

TEST_F(OnlineGuard, TheIssueWaitsForTheTutorialGuide) {
    EnterPark();
    for (int i = 0; i < 3; ++i) {
        Beat();
        time.Fail(0);
    }
    auto& guide = Tutorial::GuideManager::inst();
    guide.isTextShowing = true;
    Frame();
    EXPECT_TRUE(g_requests.empty());
    guide.isTextShowing = false;
    Frame();
    ASSERT_EQ(g_requests.size(), 1u);
    EXPECT_EQ(g_requests[0].popup, Popup::LoseConnection);
}

TEST_F(OnlineGuard, PlayingOfflineNeverStartsTheHeartbeatNorOpensAPopup) {
    OnlineOnlyController::AllowPlayingOffline = true;
    EnterPark();
    EXPECT_FALSE(heartbeat->IsChecking());
    heartbeat->StartOnlineHeartbeat();
    heartbeat->OnlineUnavailable.Invoke(false);
    Frame();
    EXPECT_TRUE(g_requests.empty());
}

TEST_F(OnlineGuard, TheTimersGoWithTheSessionAndComeBackWithTheConfiguration) {
    EnterPark();
    auto& bus = EventManager::Instance();
    bus.Raise(GameEvents::ParkStoppedEvent{
        .parkId = "main", .popupToWaitClosing = Popup::LoseConnection, .exitPlayerSession = false});
    EXPECT_TRUE(heartbeat->HasTimers());  // a stop that keeps the session keeps them
    bus.Raise(GameEvents::ParkStoppedEvent{
        .parkId = "main", .popupToWaitClosing = Popup::LoseConnection, .exitPlayerSession = true});
    EXPECT_FALSE(heartbeat->HasTimers());
    heartbeat->Advance(120.0f);
    EXPECT_EQ(time.fetches, 0);
    // The login's configuration brings them back; a heartbeat still running beats with them.
    bus.Raise(Configs::ConfigLoadedEvent{});
    Beat();
    bus.Raise(Lifecycle::RetryConnectionEvent{});
    EXPECT_FALSE(heartbeat->HasTimers());
}

}  // namespace
