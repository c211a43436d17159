/*
 * Drives VeltoConfigLoader through whole loads against a fake profile service and a loopback HTTP
 * server. A load asks for the profile, then fetches the document with the profile's id and
 * country; when there is no profile, it first draws an id, asks the geolocation route for the
 * country and stores a new profile. Profile answers come when the test gives them, while anything
 * that crosses the network needs frames to be run before its outcome shows. Each load should end
 * in exactly one report, loaded or an error code.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unistd.h>

#include "Engine/Core/Log.h"
#include "tests/support/FramePump.h"
#include "Engine/Core/MainThread.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/World.h"
#include "Engine/Net/LoopbackServer.h"
#include "Game/config/server/VeltoConfigLoader.h"
#include "VModules/GameConfiguration/AConfigData.h"

using namespace Bustlefield;
using Bustlefield::Configs::Server::OnlineProfileConfigLoader;
using Bustlefield::Configs::Server::VeltoConfigLoader;
using Engine::Net::ServerAnswer;
using Engine::Net::ServerRequest;

namespace {

// A profile service that answers only when the test says so.
class FakeProfileService : public Online::IOnlineProfileService {
public:
    // Only counts the request. The answer waits for AnswerFetch, which lets a test look at the
    // loader between question and answer.
    void GetOnlineProfile() override { ++fetches; }
    void SetOnlineProfile(const std::string& id, const std::string& date, const std::string& country,
                          const std::string& device, const std::string& reset, int32_t resets, bool deletion) override {
        stored = Online::OnlineProfile{id, date, country, device, reset, resets, deletion};
    }
    std::optional<Online::OnlineProfile> CurrentOnlineProfile() const override { return current; }

    void AnswerFetch(std::optional<Online::OnlineProfile> profile) {
        // Set before the event fires, so a listener that asks for the current profile sees the one
        // it is being told about.
        current = profile;
        GetOnlineProfileSucceded.Invoke(profile);
    }
    // Needs an earlier SetOnlineProfile call, since it reads the stored profile without checking
    // that there is one. The tests wait for stored to be filled before calling it.
    void AnswerStored() {
        current = stored;
        SetOnlineProfileSucceeded.Invoke(*stored);
    }

    int fetches = 0;
    std::optional<Online::OnlineProfile> current, stored;
};

// Stands still at one moment, so the install date written into a new profile can be compared as
// the fixed text 2026-03-05.
class FixedClock : public Clock::IServerTimerManager {
public:
    bool UTCTimeReliable() const override { return true; }
    bool LocalTimeReliable() const override { return true; }
    bool Enable() const override { return true; }
    void SetEnable(bool) override {}
    Clock::TimeZonePtr CurrentTimeZone() const override { return nullptr; }
    // 2026-03-05 09:30 (milliseconds since 1970).
    Engine::DateTime GetCurrentDateTime() const override { return Engine::DateTime::FromUnixMilliseconds(1772703000000); }
    Engine::DateTime GetCurrentDateTimeUtc() const override { return GetCurrentDateTime(); }
};

Online::OnlineProfile Profile(std::string country, bool deletion = false) {
    return Online::OnlineProfile{"4242", "2026-01-02", std::move(country), "", "", 0, deletion};
}

// Gives each test a fresh loader, server and profile service, and records what the loader reports.
// The loader's URLs and the current configuration are static, so they are set or cleared in SetUp
// and put back in TearDown; otherwise one test's server address or document would reach the next.
class GameConfigLoader : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        Engine::MainThread::BindToCurrentThread();
        VModules::GameConfiguration::ConfigLoader::AConfigData::ResetCurrentForTests();
        // Served on the server's thread: what it reads and records is shared under the lock.
        server.Route("GET", "/configuration-feeder/config", [this](const ServerRequest& r) {
            std::lock_guard lock(m_served);
            ++m_seen.requests;
            m_seen.clientId = r.Param("coordinate.clientId");
            m_seen.country = r.Param("coordinate.country");
            m_seen.hasCountryKey = false;
            // Notes whether the key was sent at all, apart from its value, because a profile
            // without a country must still send the key with nothing after it.
            for (auto& [k, v] : r.query) m_seen.hasCountryKey |= k == "coordinate.country";
            return m_documentAnswer;
        });
        server.Route("GET", "/feeder/geo", [](const ServerRequest&) { return ServerAnswer::Text(200, "CN"); });
        ASSERT_TRUE(server.Start());
        VeltoConfigLoader::SetBalanceUrl(server.BaseUrl() + "/configuration-feeder");
        OnlineProfileConfigLoader::SetGeoServerUrl(server.BaseUrl() + "/feeder/geo");
        loader = std::make_shared<VeltoConfigLoader>(profiles, nullptr, std::make_shared<FixedClock>());
        loader->SetConfigSaver([this](const std::string& text) { savedConfig = text; });
        loader->ConfigLoaded().Add(this, [this] { ++loaded; });
        loader->ErrorLoadingConfig().Add(this, [this](int64_t code) { errors.push_back(code); });
        loader->ConfigClientIdResolvedOnClient().Add(this, [this](bool onClient) { resolvedOnClient = onClient; });
    }
    void TearDown() override {
        loader.reset();
        // The routes run on the server's thread and use m_served and m_seen. Those members are
        // declared after the server and so destroyed before it, which is why it must be stopped
        // here and not left to its destructor.
        server.Stop();
        VeltoConfigLoader::SetBalanceUrl(std::nullopt);
        OnlineProfileConfigLoader::SetGeoServerUrl(std::nullopt);
        VModules::GameConfiguration::ConfigLoader::AConfigData::ResetCurrentForTests();
        Engine::World::Instance().Reset();
    }
    bool RunUntil(const std::function<bool()>& done) { return TestSupport::RunFramesUntil(done); }
    // An error ends the wait as well as a success, so a failed load shows up in the checks that
    // follow and not as a wait that runs out.
    bool Finished() const { return loaded > 0 || !errors.empty(); }

    // What the document's route saw of its last request, and how many it served.
    struct Seen {
        int requests = 0;
        std::string clientId, country;
        bool hasCountryKey = false;
    };
    // Hands out a copy made under the lock, so tests can read its fields while the server's thread
    // goes on recording.
    Seen Served() {
        std::lock_guard lock(m_served);
        return m_seen;
    }
    void AnswerDocumentWith(ServerAnswer answer) {
        std::lock_guard lock(m_served);
        m_documentAnswer = std::move(answer);
    }

    Engine::Net::LoopbackServer server;
    std::shared_ptr<FakeProfileService> profiles = std::make_shared<FakeProfileService>();
    std::shared_ptr<VeltoConfigLoader> loader;
    std::string savedConfig;
    int loaded = 0;
    std::vector<int64_t> errors;
    // Empty until the loader reports, which keeps "never reported" apart from false.
    std::optional<bool> resolvedOnClient;

private:
    std::mutex m_served;
    Seen m_seen;
    // The default answer. Its variant, version name and patch are what the first test looks for in
    // the log, as "[remote] version=spring (3)".
    ServerAnswer m_documentAnswer = ServerAnswer::Text(
        200, R"({"variant": "remote", "version": [{"id": "v", "patch": 3, "name": "spring"}], "parks": [{"id": "main"}]})");
};

}  // namespace

TEST_F(GameConfigLoader, ReportsLoadedOnlyAfterTheDocumentIsReadAndKept) {
    Engine::Log::Capture log;
    loader->Load();
    EXPECT_EQ(profiles->fetches, 1);
    profiles->AnswerFetch(Profile("ES"));
    // No frame has been run since the profile arrived, so an early success could only come from
    // the loader not waiting for the document.
    EXPECT_EQ(loaded, 0) << "nothing is reported before the document has arrived";
    ASSERT_TRUE(RunUntil([this] { return Finished(); }));
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(Served().clientId, "4242");
    EXPECT_EQ(Served().country, "ES");
    EXPECT_NE(savedConfig.find("\"remote\""), std::string::npos);
    EXPECT_TRUE(VModules::GameConfiguration::ConfigLoader::AConfigData::HasInstance());
    EXPECT_TRUE(log.Contains("Config saved [remote] version=spring (3)"));
    // A finished load leaves no handlers behind on the profile service.
    EXPECT_FALSE(loader->ListenersAdded());
}

TEST_F(GameConfigLoader, FailedOrUnreadableDocumentsAreErrorsNotSuccess) {
    struct Case {
        ServerAnswer answer;
        int64_t code;
    };
    // An HTTP failure passes its status on as the code, here 503. A body that can't be parsed and
    // an answer that fails altogether both report 0.
    for (const Case& c : {Case{ServerAnswer::Text(503, "busy"), 503}, Case{ServerAnswer::Text(200, "{oops"), 0},
                          Case{ServerAnswer::Failing(), 0}}) {
        AnswerDocumentWith(c.answer);
        // One loader serves all three rounds. With the last round's error still listed, Finished
        // would be true at once and the wait would end before this round's answer.
        loaded = 0;
        errors.clear();
        loader->Load();
        profiles->AnswerFetch(Profile(""));
        ASSERT_TRUE(RunUntil([this] { return Finished(); }));
        EXPECT_EQ(loaded, 0);
        EXPECT_EQ(errors, std::vector<int64_t>{c.code});
        EXPECT_TRUE(Served().hasCountryKey);
        EXPECT_EQ(Served().country, "") << "a profile without a country sends the bare key";
    }
    EXPECT_FALSE(VModules::GameConfiguration::ConfigLoader::AConfigData::HasInstance());
    EXPECT_TRUE(savedConfig.empty());
}

TEST_F(GameConfigLoader, ProfileOutcomesThatEndTheLoad) {
    loader->Load();
    // Marked for deletion, the profile ends the load on the spot with its own code, -9999, without
    // any frame being run.
    profiles->AnswerFetch(Profile("ES", /*deletion=*/true));
    EXPECT_EQ(errors, std::vector<int64_t>{-9999});

    errors.clear();
    loader->Load();
    profiles->GetOnlineProfileError.Invoke();
    EXPECT_EQ(errors, std::vector<int64_t>{0});
    // Fired after the load has ended: a listener still attached would add a second 0.
    profiles->SetOnlineProfileError.Invoke();
    EXPECT_EQ(errors, std::vector<int64_t>{0}) << "the loader stopped listening";
    EXPECT_EQ(Served().requests, 0);
}

TEST_F(GameConfigLoader, FirstRunStoresAProfileWithADrawnIdThenLoads) {
    // Passed through a double, this id would come back as 9007199254740992, and the checks on the
    // stored id and on the document request would both fail.
    loader->SetIdDraw([] { return int64_t(9007199254740993); });  // 2^53 + 1: not representable as a float
    loader->Load();
    profiles->AnswerFetch(std::nullopt);
    ASSERT_TRUE(RunUntil([this] { return profiles->stored.has_value(); }));
    // Compared as an optional, so this fails on no report as well as on false.
    EXPECT_EQ(resolvedOnClient, true);
    EXPECT_EQ(profiles->stored->configClientId, "9007199254740993");
    EXPECT_EQ(profiles->stored->configInstallDate, "2026-03-05");
    EXPECT_EQ(profiles->stored->configInstallCountry, "CN");
    EXPECT_FALSE(profiles->stored->accountMarkedForDeletion);
    profiles->AnswerStored();
    ASSERT_TRUE(RunUntil([this] { return Finished(); }));
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(Served().clientId, "9007199254740993");
}

TEST_F(GameConfigLoader, AnUnreachableGeolocationStoresTheProfileWithoutACountry) {
    // Takes the place of the "CN" answer registered in SetUp. The failure is logged, but the
    // profile is still stored, with an empty country.
    server.Route("GET", "/feeder/geo", [](const ServerRequest&) { return ServerAnswer::Failing(); });
    Engine::Log::Capture log;
    loader->Load();
    profiles->AnswerFetch(std::nullopt);
    ASSERT_TRUE(RunUntil([this] { return profiles->stored.has_value(); }));
    EXPECT_EQ(profiles->stored->configInstallCountry, "");
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "Couldn't reach " + server.BaseUrl() + "/feeder/geo"));
}

TEST_F(GameConfigLoader, AnEmptyClientIdStoresNoProfile) {
    // A drawn 0 counts as no id. The load then ends with error 0 and nothing is stored, which is
    // why DrawClientId must never give less than 1.
    loader->SetIdDraw([] { return int64_t(0); });
    loader->Load();
    profiles->AnswerFetch(std::nullopt);
    ASSERT_TRUE(RunUntil([this] { return Finished(); }));
    EXPECT_EQ(errors, std::vector<int64_t>{0});
    EXPECT_FALSE(profiles->stored.has_value());
}

TEST(GameConfigClientId, DrawnIdsAreWholeNumbersInRange) {
    // A fixed seed makes every run draw the same ids, so the two flags below can't fail by chance
    // on one run and pass on another.
    Engine::Random::InitState(12345);
    bool sawOdd = false, sawSmall = false;
    for (int i = 0; i < 2000; ++i) {
        const int64_t id = VeltoConfigLoader::DrawClientId();
        ASSERT_GE(id, 1);
        sawOdd |= (id & 1) != 0;  // a float conversion would give multiples of 2^39 up there
        // If ids spread evenly up to 2^63 - 1, about half lie below 2^62, so 2000 draws without
        // one would mean the range is skewed towards the top.
        sawSmall |= id < (int64_t(1) << 62);
    }
    EXPECT_TRUE(sawOdd);
    EXPECT_TRUE(sawSmall);
}
