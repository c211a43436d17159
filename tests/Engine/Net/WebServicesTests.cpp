/*
 * Runs the local web services over real HTTP on loopback and checks their answers, their JSON
 * settings, how addresses are joined and the process-wide start and stop. The fixture's client
 * finishes a request by posting its callback to an inbox, and the waiting test thread runs it
 * there. Settings are swapped while the services run, so one test can move from good answers to
 * broken ones without a restart.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <optional>

#include <nlohmann/json.hpp>

#include "Engine/Core/Log.h"
#include "Engine/Net/Http.h"
#include "Engine/Net/WebServices.h"
#include "tests/Engine/Net/Inbox.h"

using namespace Engine::Net;
using Engine::Testing::Inbox;
using namespace std::chrono_literals;
using Service = LoopbackWebServices::Service;

namespace {

// Member order matters: the clock value is built before the services whose callback reads it, and
// the inbox before the client whose poster points into it. Destruction runs the other way, so the
// client goes before its inbox and the services before their clock.
class WebServicesTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no test fetches from services that
    // did not start.
    void SetUp() override { ASSERT_TRUE(services.Start()); }

    // Makes the asynchronous Get blocking: RunUntil runs the posted callback on this thread, so
    // `got` needs no lock.
    HttpResponse Fetch(const std::string& url, std::chrono::milliseconds timeout = 3000ms) {
        std::optional<HttpResponse> got;
        client.Get(url, [&](const HttpResponse& r) { got = r; }, timeout);
        EXPECT_TRUE(inbox.RunUntil([&] { return got.has_value(); }));
        // If the wait ran out, the expectation above has already failed; the empty response lets
        // the test go on without reading an empty optional.
        return got.value_or(HttpResponse{});
    }

    // Read on the services' thread: the socket between them orders nothing the
    // thread sanitizer can see.
    std::atomic<int64_t> nowMs = 1735689600123;  // 2025-01-01 00:00:00.123 UTC
    LoopbackWebServices services{{}, [this] { return nowMs.load(); }};
    Inbox inbox;
    HttpClient client{inbox.Poster()};
};

TEST_F(WebServicesTest, ServesTheThreeServicesWithTheirOwnAnswers) {
    auto where = services.Addresses();
    // Starts from the settings in force, so the members not set below keep their values.
    WebServicesSettings s = services.Settings();
    s.tuningRecord = R"({"RocketTime":30})";
    s.countryCode = "DE";
    services.SetSettings(s);

    auto time = Fetch(where.TimeUrl());
    EXPECT_TRUE(time.Succeeded());
    EXPECT_EQ(time.body, "1735689600123");
    nowMs += 1500;  // the clock is read per request
    // 1735689600123 + 1500 = 1735689601623.
    EXPECT_EQ(Fetch(where.TimeUrl()).body, "1735689601623");

    auto tuning = Fetch(where.TuningUrl());
    EXPECT_TRUE(tuning.Succeeded());
    EXPECT_EQ(tuning.body, R"({"RocketTime":30})");
    EXPECT_NE(tuning.Header("Content-Type").find("application/json"), std::string::npos);

    auto geo = Fetch(where.geolocationUrl);
    EXPECT_EQ(geo.body, "DE");

    EXPECT_EQ(services.RequestCount(Service::Time), 2);
    EXPECT_EQ(services.RequestCount(Service::Tuning), 1);
    EXPECT_EQ(services.RequestCount(Service::Geolocation), 1);
    EXPECT_EQ(where.TuningUrl(), services.BaseUrl() + "/Bustlefield/APP/0.1.0.2/CheckNet_Android.json");
}

TEST_F(WebServicesTest, EachAnswerCanBeMadeToGoWrong) {
    const auto json = nlohmann::json::parse(R"({
        "time":        {"mode": "silent"},
        "tuning":      {"status": 503, "body": "maintenance"},
        "geolocation": {"mode": "fail"}
    })");
    services.SetSettings(WebServicesSettings::FromJson(json));
    auto where = services.Addresses();

    // A silent service sends no answer, so the client's own limit ends the request; 200 ms keeps
    // the test short of the 3 s default.
    auto time = Fetch(where.TimeUrl(), 200ms);
    EXPECT_TRUE(time.IsTransportError());
    EXPECT_TRUE(time.timedOut);

    auto tuning = Fetch(where.TuningUrl());
    EXPECT_TRUE(tuning.IsHttpError());
    // An HTTP error is still a full answer: status and body arrive, unlike with the transport
    // errors around it.
    EXPECT_EQ(tuning.status, 503);
    EXPECT_EQ(tuning.body, "maintenance");

    auto geo = Fetch(where.geolocationUrl);
    EXPECT_TRUE(geo.IsTransportError());
    // This tells "fail" from "silent": both are transport errors, but only the silent one runs
    // into the time limit.
    EXPECT_FALSE(geo.timedOut);

    // A fixed server time and a body given as JSON.
    services.SetSettings(WebServicesSettings::FromJson(nlohmann::json::parse(
        R"({"time": {"fixedMs": 0}, "tuning": {"body": {"useCDK": true}}})")));
    // Zero counts as a fixed time that was set, not as "none", which would have given the running
    // clock.
    EXPECT_EQ(Fetch(where.TimeUrl()).body, "0");
    // A body given as a JSON object is sent as compact text, without the space after the colon.
    EXPECT_EQ(Fetch(where.TuningUrl()).body, R"({"useCDK":true})");
}

TEST(WebServicesSettingsJson, ReadsEveryMember) {
    std::vector<std::string> problems;
    auto s = WebServicesSettings::FromJson(nlohmann::json::parse(R"({
        "enabled": false,
        "port": 18080,
        "time": {"mode": "answer", "status": 200, "delayMs": 250, "offsetMs": -3600000},
        "tuning": {"record": {"RocketTime": 45, "company": "乐园"}},
        "geolocation": {"country": "", "mode": "fail", "delayMs": 10}
    })"), &problems);
    // gtest evaluates the streamed message only on failure, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_FALSE(s.enabled);
    EXPECT_EQ(s.port, 18080);
    EXPECT_EQ(s.time.delayMs, 250);
    // One hour behind, in milliseconds: the offset may be negative.
    EXPECT_EQ(s.timeOffsetMs, -3600000);
    EXPECT_FALSE(s.fixedTimeMs.has_value());
    EXPECT_FALSE(s.time.body.has_value());
    // The record is held as text, so it is parsed again here and the check does not hang on
    // spacing.
    EXPECT_EQ(nlohmann::json::parse(s.tuningRecord)["company"], "乐园");
    // An empty country is accepted as a value and reported as no problem.
    EXPECT_EQ(s.countryCode, "");
    EXPECT_EQ(s.geolocation.mode, ServerAnswer::Mode::Fail);
    EXPECT_EQ(s.geolocation.delayMs, 10);
}

TEST(WebServicesSettingsJson, BadMembersAreReportedAndKeepTheirDefaults) {
    struct Case {
        const char* json;
        const char* problem;  // fragment of the one problem expected
    };
    // Each case has a single fault: a wrong type, a value out of range (70000 is above the highest
    // port, 65535), an unknown name, or a root that is no object.
    const Case cases[] = {
        {R"({"port": 70000})", "webServices.port"},
        {R"({"enabled": "yes"})", "webServices.enabled"},
        {R"({"time": {"mode": "sometimes"}})", "webServices.time.mode"},
        {R"({"time": {"status": 42}})", "webServices.time.status"},
        {R"({"time": {"fixedMs": "noon"}})", "webServices.time.fixedMs"},
        {R"({"tuning": {"record": 5}})", "webServices.tuning.record"},
        {R"({"tuning": "off"})", "webServices.tuning"},
        {R"({"geolocation": {"country": 86}})", "webServices.geolocation.country"},
        {R"({"geolocation": {"delayMs": -1}})", "webServices.geolocation.delayMs"},
        {R"({"tmie": {}})", "webServices.tmie"},
        {R"([1, 2])", "webServices"},
    };
    const WebServicesSettings defaults;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // Must exist before FromJson runs, since the warning is logged during parsing.
        Engine::Log::Capture log;
        std::vector<std::string> problems;
        auto s = WebServicesSettings::FromJson(nlohmann::json::parse(c.json), &problems);
        // Fatal, because the next check reads problems[0].
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
        EXPECT_TRUE(log.Contains(Engine::Log::Level::Warning, c.problem));
        EXPECT_EQ(s.enabled, defaults.enabled);
        EXPECT_EQ(s.port, defaults.port);
        EXPECT_EQ(s.time.mode, defaults.time.mode);
        EXPECT_EQ(s.time.status, defaults.time.status);
        EXPECT_EQ(s.tuningRecord, defaults.tuningRecord);
        EXPECT_EQ(s.countryCode, defaults.countryCode);
        EXPECT_EQ(s.geolocation.delayMs, defaults.geolocation.delayMs);
    }
    // No section at all is no problem.
    std::vector<std::string> none;
    // A null value stands for a missing section, unlike the array above, which is reported.
    WebServicesSettings::FromJson(nlohmann::json(), &none);
    EXPECT_TRUE(none.empty());
}

// One host ends in a slash and the other does not; both must give exactly one slash before the
// path.
TEST(WebServiceAddressesTest, JoinsHostsAndPaths) {
    WebServiceAddresses a;
    a.gameSystemHost = "https://game.example/";
    a.tuningHost = "http://tuning.example:8080";
    EXPECT_EQ(a.TimeUrl(), "https://game.example/getTime");
    EXPECT_EQ(a.TuningUrl(), "http://tuning.example:8080/Bustlefield/APP/0.1.0.2/CheckNet_Android.json");
    EXPECT_EQ(WebServiceAddresses::AllAt("http://127.0.0.1:1").geolocationUrl, "http://127.0.0.1:1/feeder/geo");
}

TEST(DesktopWebServicesTest, PointsTheGameAtTheStandInUnlessDisabled) {
    // Set first, so that the disabled start below can be seen to leave the current addresses
    // alone.
    WebServiceAddresses elsewhere;
    elsewhere.gameSystemHost = "https://game.example";
    SetCurrentWebServiceAddresses(elsewhere);

    WebServicesSettings off;
    off.enabled = false;
    EXPECT_EQ(StartDesktopWebServices(off), nullptr);
    EXPECT_EQ(CurrentWebServiceAddresses().TimeUrl(), "https://game.example/getTime");

    WebServicesSettings on;
    on.fixedTimeMs = 42;
    auto* services = StartDesktopWebServices(on);
    ASSERT_NE(services, nullptr);
    EXPECT_EQ(DesktopWebServices(), services);
    EXPECT_EQ(CurrentWebServiceAddresses().TimeUrl(), services->BaseUrl() + "/getTime");
    HttpRequest rq;
    rq.url = CurrentWebServiceAddresses().TimeUrl();
    // Perform returns the response directly, so no client or inbox is needed here.
    EXPECT_EQ(Perform(rq).body, "42");

    StopDesktopWebServices();
    EXPECT_EQ(DesktopWebServices(), nullptr);
    // The addresses are shared by the whole process; this clears what the test put there and
    // leaves the hosts empty for the last check.
    SetCurrentWebServiceAddresses({});
    rq.url = CurrentWebServiceAddresses().TimeUrl();  // "/getTime": no host
    auto r = Perform(rq);
    EXPECT_TRUE(r.IsTransportError());
    EXPECT_NE(r.error.find("bad address"), std::string::npos);
}

}  // namespace
