// The analytics module driven frame by frame by hand: sessions over the
// stored user data, the queue held back until the install-parameter wait is
// over, one event per frame to delivery, and a delivery that fails keeping
// its event for a later try.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Storage/WriteQueue.h"
#include "VModules/Analytics/AnalyticsModule.h"

using namespace VModules::Analytics;

namespace {

// Takes what it is given; answers at once unless told to hold or refuse.
class RecordingDelivery : public IDeliveryStep {
public:
    void Deliver(const DeliveredEvent& event, std::function<void(bool)> done) override {
        ++attempts;
        if (refuse) return done(false);
        delivered.push_back(event);
        done(true);
    }
    std::vector<DeliveredEvent> delivered;
    int attempts = 0;
    bool refuse = false;
};

class AnalyticsModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = std::filesystem::temp_directory_path() / ("bf-analytics-" + std::to_string(::getpid()) + "-" +
                                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        Engine::PlayerPrefs::UseFolder(m_folder.string());
        AnalyticsModule::ResetForTests();
        AnalyticsModule::SetCreateSceneObject(false);
        AnalyticsModule::SetQueueFolder(m_folder.string());
        AnalyticsModule::SetTimeProvider([this] { return m_now; });
        delivery = std::make_shared<RecordingDelivery>();
        AnalyticsModule::SetDeliveryStep(delivery);
    }
    void TearDown() override {
        AnalyticsModule::ResetForTests();
        Engine::PlayerPrefs::UseFolder({});
        std::filesystem::remove_all(m_folder);
    }
    // A new start of the application: the module's memory is gone, the stores stay.
    void Start(float wait = 2) {
        AnalyticsModule::ResetForTests();
        AnalyticsModule::SetCreateSceneObject(false);
        AnalyticsModule::SetQueueFolder(m_folder.string());
        AnalyticsModule::SetTimeProvider([this] { return m_now; });
        AnalyticsModule::SetDeliveryStep(delivery);
        AnalyticsModuleSettings settings;
        settings.maxWaitForInstallParameters = wait;
        settings.retryDelay = 5;
        moduleTracker = std::make_shared<AnalyticsModuleTracker>();
        settings.trackers = {moduleTracker};
        AnalyticsModule::SetSettings(settings);
        ready = false;
        AnalyticsModule::Initialize("USE_ID", [this] { ready = true; });
    }
    // One frame of `seconds` real time.
    void Frame(double seconds = 1.0 / 60) {
        m_realtime += seconds;
        AnalyticsModule::Update(static_cast<float>(seconds), m_realtime);
        AnalyticsModule::EndOfFrame(m_realtime);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : delivery->delivered) names.push_back(e.name);
        return names;
    }
    static std::string Text(const EventData& data, const std::string& key) {
        const auto* v = data.Find(key);
        if (!v) return "<absent>";
        auto t = ValueText(*v);
        return t ? *t : "<null>";
    }

    std::filesystem::path m_folder;
    Engine::DateTime m_now = *Engine::DateTime::FromCalendar(2026, 12, 29, 10, 0, 0);
    double m_realtime = 100;
    std::shared_ptr<RecordingDelivery> delivery;
    std::shared_ptr<AnalyticsModuleTracker> moduleTracker;
    bool ready = false;
};

}  // namespace

TEST_F(AnalyticsModuleTest, AFreshInstallReportsItsFirstTimeThenItsSessionOnlyAfterTheWait) {
    Start(2);
    EXPECT_TRUE(AnalyticsModule::isInitialized());
    EXPECT_FALSE(ready);
    EXPECT_EQ(AnalyticsModule::QueuedCount(), 2u);
    Frame(1);  // the wait counts from the module's first frame
    Frame(1);
    EXPECT_TRUE(delivery->delivered.empty()) << "nothing leaves before the wait is over";
    EXPECT_FALSE(ready);
    Frame(1);
    EXPECT_TRUE(ready);
    ASSERT_EQ(Names(), (std::vector<std::string>{"LAUNCH_FIRST_TIME"})) << "one event per frame";
    Frame();
    ASSERT_EQ(Names(), (std::vector<std::string>{"LAUNCH_FIRST_TIME", "LAUNCH_SESSION_STARTED"}));
    const auto& started = delivery->delivered[1];
    EXPECT_EQ(Text(started.eventData, "session_during_day"), "1");
    EXPECT_EQ(Text(started.userProperties, "session"), "1");
    EXPECT_EQ(Text(started.userProperties, "days_after_install"), "0");
    EXPECT_EQ(Text(started.userProperties, "active_days_after_install"), "0");
    EXPECT_EQ(Text(started.userProperties, "cohort_day"), "2026-12-29");
    EXPECT_EQ(Text(started.userProperties, "cohort_weekday"), "2");  // a Tuesday
    EXPECT_EQ(Text(started.userProperties, "analytics_module_version"), "2.7.4");
}

TEST_F(AnalyticsModuleTest, StartsOnTheSameDayCountUpAndALaterDayStartsTheCountAgain) {
    // The stores keep the user data between starts; a killed session is ended at its last sight first.
    struct Case {
        double hoursLater;
        const char* sessionDuringDay;
        const char* activeDays;
        const char* daysAfterInstall;
    };
    Start(0);
    for (int i = 0; i < 3; ++i) Frame();
    const Case cases[] = {{2, "2", "0", "0"}, {24, "1", "1", "1"}, {1, "2", "1", "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hoursLater);
        Engine::PlayerPrefs::Save();
        m_now = m_now.AddHours(c.hoursLater);
        delivery->delivered.clear();
        Start(0);
        for (int i = 0; i < 4; ++i) Frame();
        ASSERT_EQ(Names(), (std::vector<std::string>{"LAUNCH_SESSION_COMPLETED", "LAUNCH_SESSION_STARTED"}));
        EXPECT_EQ(Text(delivery->delivered[1].eventData, "session_during_day"), c.sessionDuringDay);
        EXPECT_EQ(Text(delivery->delivered[1].userProperties, "active_days_after_install"), c.activeDays);
        EXPECT_EQ(Text(delivery->delivered[1].userProperties, "days_after_install"), c.daysAfterInstall);
    }
}

TEST_F(AnalyticsModuleTest, APauseLongerThanTheLimitEndsTheSessionAtThePauseAndAShorterOneKeepsIt) {
    Start(0);
    for (int i = 0; i < 3; ++i) Frame();
    delivery->delivered.clear();
    // Exactly the limit: the same session goes on.
    AnalyticsModule::OnApplicationPause(true);
    const auto pausedAt = m_now;
    m_now = m_now.AddSeconds(300);
    AnalyticsModule::OnApplicationPause(false);
    Frame();
    EXPECT_TRUE(delivery->delivered.empty());
    // One second more: the old session ends at its pause, a new one starts.
    AnalyticsModule::OnApplicationPause(true);
    const auto secondPause = m_now;
    m_now = m_now.AddSeconds(301);
    AnalyticsModule::OnApplicationPause(false);
    for (int i = 0; i < 3; ++i) Frame();
    ASSERT_EQ(Names(), (std::vector<std::string>{"LAUNCH_SESSION_COMPLETED", "LAUNCH_SESSION_STARTED"}));
    // From the session's start at 10:00 to its last pause at 10:05.
    EXPECT_EQ(Text(delivery->delivered[0].eventData, "session_time"), "300");
    EXPECT_EQ(secondPause, pausedAt.AddSeconds(300));
    // While a tracker's interruption token is active, pausing and resuming touches no session.
    delivery->delivered.clear();
    moduleTracker->interruptionToken.isActive = true;
    AnalyticsModule::OnApplicationPause(true);
    m_now = m_now.AddSeconds(3600);
    AnalyticsModule::OnApplicationPause(false);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_TRUE(delivery->delivered.empty());
}

TEST_F(AnalyticsModuleTest, AFailedDeliveryKeepsTheEventAtTheHeadAndTriesAgainAfterItsPause) {
    Start(0);
    delivery->refuse = true;
    Frame();
    EXPECT_EQ(delivery->attempts, 1);
    EXPECT_EQ(AnalyticsModule::QueuedCount(), 2u);
    for (int i = 0; i < 60; ++i) Frame();  // one second: still within the pause
    EXPECT_EQ(delivery->attempts, 1) << "no frame retries before the pause is over";
    delivery->refuse = false;
    for (int i = 0; i < 60 * 5; ++i) Frame();
    EXPECT_EQ(Names(), (std::vector<std::string>{"LAUNCH_FIRST_TIME", "LAUNCH_SESSION_STARTED"})) << "nothing lost, nothing twice";
    EXPECT_EQ(AnalyticsModule::QueuedCount(), 0u);
}

TEST_F(AnalyticsModuleTest, TheQueueOutlivesTheRunNullsComeBackAsNullAndAnUnreadableQueueIsKeptAside) {
    Start(60);
    EventData data{{"ride_id", std::string("carousel")}, {"nothing", Value{}}, {"paid", int64_t{250}}, {"free", true}};
    AScriptableTracker::TrackEvent("PARK_RIDE_PLACED", &data, ETrackingEndpoint::FIREBASE);
    Frame();
    Engine::Storage::WriteQueue::Flush();
    // The application is killed before the wait ends; the next start sends the old events first.
    Start(0);
    for (int i = 0; i < 8; ++i) Frame();
    auto names = Names();
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ((std::vector<std::string>(names.begin(), names.begin() + 3)),
              (std::vector<std::string>{"LAUNCH_FIRST_TIME", "LAUNCH_SESSION_STARTED", "PARK_RIDE_PLACED"}));
    const auto& placed = delivery->delivered[2];
    EXPECT_EQ(placed.endpoint, ETrackingEndpoint::FIREBASE);
    EXPECT_EQ(Text(placed.eventData, "ride_id"), "carousel");
    EXPECT_EQ(Text(placed.eventData, "nothing"), "<null>");
    EXPECT_EQ(Text(placed.eventData, "paid"), "250");
    EXPECT_EQ(Text(placed.eventData, "free"), "True");

    Engine::Storage::WriteQueue::Flush();
    {
        std::ofstream broken(AnalyticsModule::QueueFilePath(), std::ios::trunc);
        broken << "{\"m_data\": [trunc";
    }
    Start(0);
    EXPECT_TRUE(std::filesystem::exists(AnalyticsModule::QueueFilePath() + ".corrupt-1"));
}
