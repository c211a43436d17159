#pragma once
// The edition's web services as the game reaches them: the time service, the
// remote tuning record and the geolocation service, with their fixed paths,
// and a loopback stand-in that serves all three for the desktop build and the
// tests. What each service answers is set by WebServicesSettings, which reads
// from the "webServices" section of the emulated publisher's settings file.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Engine/Net/LoopbackServer.h"

namespace Engine::Net {

namespace WebServicePaths {
inline constexpr const char* kTime = "/getTime";  // on the game-system host
inline constexpr const char* kTuning = "/Bustlefield/APP/0.1.0.2/CheckNet_Android.json";  // on the tuning host
inline constexpr const char* kGeolocation = "/feeder/geo";
inline constexpr const char* kCollector = "/analytics/collect";  // POST, one analytics event as JSON
}  // namespace WebServicePaths

// Where the services are. Hosts are "scheme://host[:port]" (a trailing "/" is
// allowed); the geolocation service is one full address.
struct WebServiceAddresses {
    std::string gameSystemHost;
    std::string tuningHost;
    std::string geolocationUrl;
    std::string collectorUrl;  // the analytics collector (loopback only)

    std::string TimeUrl() const;
    std::string TuningUrl() const;
    // All three at one server (the loopback stand-in).
    static WebServiceAddresses AllAt(const std::string& baseUrl);
};

// What one service answers. An absent body means the service's own answer
// (the clock for the time service, the configured record or country).
struct ServiceBehaviour {
    ServerAnswer::Mode mode = ServerAnswer::Mode::Answer;
    int status = 200;
    std::optional<std::string> body;
    int delayMs = 0;
};

// The "webServices" section, every member optional:
//   {
//     "enabled": true,            // start the stand-in (desktop build)
//     "port": 0,                  // 0: any free port
//     "time":        {"mode": "answer", "status": 200, "delayMs": 0,
//                     "fixedMs": 1735689600000, "offsetMs": 0},
//     "tuning":      {"record": {"RocketTime": 60}},
//     "geolocation": {"country": "CN"},
//     "collector":   {"mode": "answer", "status": 200},  // the analytics collector
//     "outages": [{"from": 60, "to": 300, "mode": "fail"}, {"from": 600, "status": 503}]
//   }
// Every service also takes "body" (a text, or JSON written as its text) to
// answer instead of its own; "mode" is "answer", "fail" (the connection drops
// mid-answer) or "silent" (no answer at all). An outage is a stretch of the
// run, in seconds since it started ("to" absent: until the end), in which
// every service answers as the outage says instead (its "mode", "status",
// "delayMs" and "body"), as when the phone's connection drops or the servers
// go down for maintenance.
// An outage may name the services it covers ("services": ["collector"]); none named: all of them.
struct ServiceOutage {
    double fromSeconds = 0;
    std::optional<double> toSeconds;
    ServiceBehaviour behaviour;
    std::vector<std::string> services;  // "time", "tuning", "geolocation", "collector"; empty: every service
    bool Covers(double runSeconds) const { return runSeconds >= fromSeconds && (!toSeconds || runSeconds < *toSeconds); }
};

struct WebServicesSettings {
    bool enabled = true;  // the desktop build starts the stand-in unless this is false
    int port = 0;         // 0: an ephemeral port
    ServiceBehaviour time;
    ServiceBehaviour tuning;
    ServiceBehaviour geolocation;
    ServiceBehaviour collector;
    // The time service answers fixedTimeMs when set, else the clock plus the offset.
    std::optional<int64_t> fixedTimeMs;
    int64_t timeOffsetMs = 0;
    std::string tuningRecord = "{}";  // the record's JSON text
    std::string countryCode = "CN";
    std::vector<ServiceOutage> outages;

    // Reads a "webServices" object. Members that are absent keep their
    // defaults; members of the wrong type or value are listed in `problems`
    // (and logged) and keep their defaults too.
    static WebServicesSettings FromJson(const nlohmann::json& section, std::vector<std::string>* problems = nullptr);
};

class LoopbackWebServices {
public:
    enum class Service { Time, Tuning, Geolocation, Collector };
    // Milliseconds since 1970-01-01 UTC.
    using ClockMs = std::function<int64_t()>;

    // An empty clock means the engine's wall clock (Engine::LocalClock).
    explicit LoopbackWebServices(WebServicesSettings settings = {}, ClockMs clock = {});
    ~LoopbackWebServices();

    bool Start();
    void Stop();
    bool Running() const;
    std::string BaseUrl() const;
    WebServiceAddresses Addresses() const;

    // Takes effect for the next request.
    void SetSettings(WebServicesSettings settings);
    WebServicesSettings Settings() const;
    void SetClock(ClockMs clock);
    // How long the run has lasted, in seconds: what the outages are timed by
    // (the executable tells it every frame; headless, the time played).
    void SetRunSeconds(double seconds);
    // Requests received by a service since start (tests check what was asked).
    int RequestCount(Service service) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The addresses the game sends its web-service requests to. Empty until set:
// requests to an empty address end at once in a transport error.
WebServiceAddresses CurrentWebServiceAddresses();
void SetCurrentWebServiceAddresses(WebServiceAddresses addresses);

// The desktop build's stand-in: starts one process-wide loopback server with
// these settings and points the current addresses at it. Nothing is started
// when the settings disable it (the addresses stay as they are); null then,
// or when the server cannot start (logged). Starting again replaces it.
LoopbackWebServices* StartDesktopWebServices(const WebServicesSettings& settings);
LoopbackWebServices* DesktopWebServices();
void StopDesktopWebServices();

}  // namespace Engine::Net
