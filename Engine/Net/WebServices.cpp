/*
 * Answers the game's web requests (time, tuning, geolocation, collector) from a local server whose
 * behaviour comes from JSON settings. FromJson turns a settings section into values, keeping the
 * default and noting a problem where a member cannot be used. LoopbackWebServices routes the four
 * paths to Impl::Answer, which takes a snapshot of the settings, lets a scheduled outage override
 * the service's own behaviour and composes the body. At the end, a process-wide instance and the
 * current addresses share one mutex; starting that instance publishes its addresses.
 */
#include "Engine/Net/WebServices.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Engine/Core/LocalClock.h"
#include "Engine/Core/Log.h"

namespace Engine::Net {
namespace {

using json = nlohmann::json;

std::string JoinHost(std::string host, const char* path) {
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host + path;
}

// Reads one settings object, reporting what it cannot take.
class Reader {
public:
    // Keeps references to the object and the problem list, so both must outlive the reader.
    Reader(const json& object, std::string where, std::vector<std::string>& problems)
        : m_object(object), m_where(std::move(where)), m_problems(problems) {}

    const json* Find(const char* name) {
        // Asking for a name marks it as known even when it is absent; ReportUnknown relies on
        // this. The pointer returned leads into the settings object itself, and a member that is
        // JSON null counts as present.
        m_known.insert(name);
        auto it = m_object.find(name);
        return it == m_object.end() ? nullptr : &*it;
    }
    void Problem(const std::string& member, const std::string& what) {
        m_problems.push_back(fmt::format("{}.{}: {}", m_where, member, what));
    }
    void Bool(const char* name, bool& out) {
        if (const json* v = Find(name)) {
            if (v->is_boolean()) out = v->get<bool>();
            else Problem(name, "expected true or false");
        }
    }
    // Refuses rather than clamps: with a range of 0 to 65535, 70000 leaves the target at its
    // default and adds a problem, as do 1.5 and "80". The range given must fit the target type,
    // since the value is cast to it.
    template <class Int>
    void Integer(const char* name, Int& out, int64_t min, int64_t max) {
        if (const json* v = Find(name)) {
            if (!v->is_number_integer()) return Problem(name, "expected a whole number");
            auto n = v->get<int64_t>();
            if (n < min || n > max) return Problem(name, fmt::format("must lie between {} and {}", min, max));
            out = static_cast<Int>(n);
        }
    }
    // A text, or any other JSON value taken as its compact JSON text.
    void Text(const char* name, std::string& out) {
        // A string is taken without its quotes, while an object such as {"a": 1} becomes the text
        // {"a":1}.
        if (const json* v = Find(name)) out = v->is_string() ? v->get<std::string>() : v->dump();
    }
    void StringOnly(const char* name, std::string& out) {
        if (const json* v = Find(name)) {
            if (v->is_string()) out = v->get<std::string>();
            else Problem(name, "expected a text");
        }
    }
    // Must come after the last Find on this reader; a member not yet asked for would be reported
    // as unknown.
    void ReportUnknown() {
        for (const auto& [key, value] : m_object.items())
            if (!m_known.count(key)) Problem(key, "unknown member, ignored");
    }

private:
    const json& m_object;
    std::string m_where;
    std::vector<std::string>& m_problems;
    std::set<std::string> m_known;
};

// Writes just the members that are present and valid, so whatever the caller has put into the
// behaviour beforehand acts as its default. Outages use this to start from a different mode than
// services.
void ReadBehaviour(Reader& r, ServiceBehaviour& b) {
    if (const json* mode = r.Find("mode")) {
        std::string m = mode->is_string() ? mode->get<std::string>() : "";
        if (m == "answer") b.mode = ServerAnswer::Mode::Answer;
        else if (m == "fail") b.mode = ServerAnswer::Mode::Fail;
        else if (m == "silent") b.mode = ServerAnswer::Mode::Silent;
        else r.Problem("mode", "expected \"answer\", \"fail\" or \"silent\"");
    }
    r.Integer("status", b.status, 100, 599);
    r.Integer("delayMs", b.delayMs, 0, 600000);
    // The body stays unset unless the member exists. Answer tells the two apart: an explicit empty
    // text is sent as an empty body, an absent one gives way to the service's own content.
    if (r.Find("body")) {
        std::string body;
        r.Text("body", body);
        b.body = std::move(body);
    }
}

// Reads the service object `name` of the section, if present.
template <class Extra>
void ReadService(const json& section, const char* name, ServiceBehaviour& b, std::vector<std::string>& problems,
                 Extra extra) {
    auto it = section.find(name);
    if (it == section.end()) return;
    if (!it->is_object()) {
        problems.push_back(fmt::format("webServices.{}: expected an object", name));
        return;
    }
    Reader r(*it, std::string("webServices.") + name, problems);
    ReadBehaviour(r, b);
    // The service's own members have to be read before the unknown ones are reported, or they
    // would be listed among them.
    extra(r);
    r.ReportUnknown();
}

int64_t WallClockMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(LocalClock::Now().time_since_epoch()).count();
}

}  // namespace

std::string WebServiceAddresses::TimeUrl() const { return JoinHost(gameSystemHost, WebServicePaths::kTime); }
std::string WebServiceAddresses::TuningUrl() const { return JoinHost(tuningHost, WebServicePaths::kTuning); }

// The two hosts stay bare, because TimeUrl and TuningUrl append their paths on each call; the
// other two addresses are stored as full URLs.
WebServiceAddresses WebServiceAddresses::AllAt(const std::string& baseUrl) {
    WebServiceAddresses a;
    a.gameSystemHost = baseUrl;
    a.tuningHost = baseUrl;
    a.geolocationUrl = JoinHost(baseUrl, WebServicePaths::kGeolocation);
    a.collectorUrl = JoinHost(baseUrl, WebServicePaths::kCollector);
    return a;
}

WebServicesSettings WebServicesSettings::FromJson(const nlohmann::json& section, std::vector<std::string>* problemsOut) {
    WebServicesSettings s;
    std::vector<std::string> problems;
    if (!section.is_object()) {
        // A null section means that nothing was configured and gives the defaults silently;
        // another non-object also gives them, but with a problem.
        if (!section.is_null()) problems.push_back("webServices: expected an object; defaults used");
    } else {
        Reader top(section, "webServices", problems);
        top.Bool("enabled", s.enabled);
        top.Integer("port", s.port, 0, 65535);
        // These four calls only mark the names as known, so that ReportUnknown accepts them;
        // ReadService reads their contents further down.
        top.Find("time");
        top.Find("tuning");
        top.Find("geolocation");
        top.Find("collector");
        if (const json* outages = top.Find("outages")) {
            if (!outages->is_array()) {
                top.Problem("outages", "expected a list of outages");
            } else {
                for (size_t i = 0; i < outages->size(); ++i) {
                    const json& o = (*outages)[i];
                    const std::string where = fmt::format("webServices.outages[{}]", i);
                    if (!o.is_object()) {
                        problems.push_back(where + ": expected an object");
                        continue;
                    }
                    Reader r(o, where, problems);
                    ServiceOutage outage;
                    // An outage with no word of its own drops the connection.
                    outage.behaviour.mode = ServerAnswer::Mode::Fail;
                    ReadBehaviour(r, outage.behaviour);
                    // A status of its own with no mode is an answer with that status.
                    if (o.contains("status") && !o.contains("mode")) outage.behaviour.mode = ServerAnswer::Mode::Answer;
                    // A bad time discards the whole outage, so that a mistyped limit does not
                    // leave one running over a default span.
                    bool ok = true;
                    if (const json* from = r.Find("from")) {
                        if (from->is_number() && from->get<double>() >= 0) {
                            outage.fromSeconds = from->get<double>();
                        } else {
                            r.Problem("from", "expected seconds of the run, 0 or more");
                            ok = false;
                        }
                    }
                    if (const json* to = r.Find("to")) {
                        // Compared with the start read just above, so "from" has to be handled
                        // first. From 10 to 10 is refused, as the end must lie after the start.
                        if (to->is_number() && to->get<double>() > outage.fromSeconds) {
                            outage.toSeconds = to->get<double>();
                        } else {
                            r.Problem("to", "expected seconds of the run after \"from\"");
                            ok = false;
                        }
                    }
                    // An outage without this member keeps an empty list, which Answer takes to
                    // mean all services.
                    if (const json* names = r.Find("services")) {
                        static const std::set<std::string> known = {"time", "tuning", "geolocation", "collector"};
                        if (!names->is_array()) r.Problem("services", "expected a list of service names");
                        else
                            for (const auto& n : *names) {
                                if (n.is_string() && known.count(n.get<std::string>())) outage.services.push_back(n.get<std::string>());
                                else r.Problem("services", "unknown service " + n.dump() + ", ignored");
                            }
                    }
                    r.ReportUnknown();
                    if (ok) s.outages.push_back(std::move(outage));
                }
            }
        }
        top.ReportUnknown();

        ReadService(section, "time", s.time, problems, [&](Reader& r) {
            if (const json* fixed = r.Find("fixedMs")) {
                // Null is accepted as "not fixed", so the member can stay in the settings while
                // the clock runs on.
                if (fixed->is_number_integer()) s.fixedTimeMs = fixed->get<int64_t>();
                else if (!fixed->is_null()) r.Problem("fixedMs", "expected a whole number of milliseconds");
            }
            r.Integer("offsetMs", s.timeOffsetMs, INT64_MIN, INT64_MAX);
        });
        ReadService(section, "tuning", s.tuning, problems, [&](Reader& r) {
            if (const json* record = r.Find("record")) {
                // An object is stored as compact JSON text. A string is stored as it stands,
                // without a check that it holds JSON, so the tuning service can also be made to
                // send a malformed record.
                if (record->is_object()) s.tuningRecord = record->dump();
                else if (record->is_string()) s.tuningRecord = record->get<std::string>();
                else r.Problem("record", "expected an object or its JSON text");
            }
        });
        ReadService(section, "geolocation", s.geolocation, problems,
                    [&](Reader& r) { r.StringOnly("country", s.countryCode); });
        ReadService(section, "collector", s.collector, problems, [](Reader&) {});
    }
    // Logging comes before the move below, which hands the list over to the caller.
    for (const auto& p : problems) Log::Warning(fmt::format("web services settings: {}", p));
    if (problemsOut) *problemsOut = std::move(problems);
    return s;
}

struct LoopbackWebServices::Impl {
    LoopbackServer server;
    // Guards the settings and the clock. The counters and the run time are atomics and are used
    // without it.
    mutable std::mutex mutex;
    WebServicesSettings settings;
    ClockMs clock;
    std::atomic<int> counts[4] = {0, 0, 0, 0};
    std::atomic<double> runSeconds{0};

    ServerAnswer Answer(Service service) {
        // Counted before the behaviour is chosen, so requests that meet an outage, fail or stay
        // silent count as well.
        counts[static_cast<int>(service)]++;
        // Working on copies keeps the lock short and lets the clock be called outside it. The
        // behaviour pointer below points into this copy, which must therefore live until the
        // answer is built.
        WebServicesSettings s;
        ClockMs c;
        {
            std::lock_guard lock(mutex);
            s = settings;
            c = clock;
        }
        const ServiceBehaviour* behaviour = service == Service::Time          ? &s.time
                                            : service == Service::Tuning      ? &s.tuning
                                            : service == Service::Collector   ? &s.collector
                                                                              : &s.geolocation;
        const double now = runSeconds.load();
        static const char* kNames[] = {"time", "tuning", "geolocation", "collector"};
        const std::string name = kNames[static_cast<int>(service)];
        // The first outage in the list that covers the moment and the service wins. It replaces
        // the service's behaviour as a whole: a delay set on the service does not carry over into
        // the outage.
        for (const auto& outage : s.outages)
            if (outage.Covers(now) &&
                (outage.services.empty() || std::find(outage.services.begin(), outage.services.end(), name) != outage.services.end())) {
                behaviour = &outage.behaviour;
                break;
            }
        const ServiceBehaviour& b = *behaviour;
        ServerAnswer a;
        a.mode = b.mode;
        a.status = b.status;
        a.delayMs = b.delayMs;
        // A configured body comes first; otherwise the service's normal content is sent, whatever
        // the status. A time outage with status 503 and no body still carries the time.
        if (b.body) {
            a.body = *b.body;
        } else if (service == Service::Time) {
            // A fixed time ignores both the clock and the offset: fixed at 1000 with an offset of
            // 500 gives 1000. A clock at 1000 with an offset of -200 gives 800.
            int64_t now = s.fixedTimeMs ? *s.fixedTimeMs : (c ? c() : WallClockMs()) + s.timeOffsetMs;
            a.body = std::to_string(now);
        } else if (service == Service::Tuning) {
            a.body = s.tuningRecord;
        } else if (service == Service::Collector) {
            a.body = "ok";
        } else {
            a.body = s.countryCode;
        }
        a.contentType = service == Service::Tuning ? "application/json" : "text/plain; charset=utf-8";
        return a;
    }
};

LoopbackWebServices::LoopbackWebServices(WebServicesSettings settings, ClockMs clock)
    : m_impl(std::make_unique<Impl>()) {
    m_impl->settings = std::move(settings);
    m_impl->clock = std::move(clock);
    // The handlers keep this plain pointer, which stays valid as long as the server is stopped
    // before Impl is destroyed.
    Impl* impl = m_impl.get();
    m_impl->server.Route("GET", WebServicePaths::kTime, [impl](const ServerRequest&) { return impl->Answer(Service::Time); });
    m_impl->server.Route("GET", WebServicePaths::kTuning,
                         [impl](const ServerRequest&) { return impl->Answer(Service::Tuning); });
    m_impl->server.Route("GET", WebServicePaths::kGeolocation,
                         [impl](const ServerRequest&) { return impl->Answer(Service::Geolocation); });
    m_impl->server.Route("POST", WebServicePaths::kCollector, [impl](const ServerRequest& request) {
        // Only JSON objects are analytics events; anything else is refused without being counted as taken.
        if (request.body.empty() || request.body.front() != '{') return ServerAnswer::Text(400, "expected one JSON object");
        return impl->Answer(Service::Collector);
    });
}

// The server is Impl's first member and so the last to be destroyed. Stopping it here keeps a
// handler from reading settings or a clock that are already gone.
LoopbackWebServices::~LoopbackWebServices() { Stop(); }

bool LoopbackWebServices::Start() {
    int port;
    {
        std::lock_guard lock(m_impl->mutex);
        port = m_impl->settings.port;
    }
    // Cleared before the server listens, so that an early request is not wiped from the count. A
    // call while it already runs clears them as well.
    for (auto& c : m_impl->counts) c = 0;
    return m_impl->server.Start(port);
}

void LoopbackWebServices::Stop() { m_impl->server.Stop(); }
bool LoopbackWebServices::Running() const { return m_impl->server.Running(); }
std::string LoopbackWebServices::BaseUrl() const { return m_impl->server.BaseUrl(); }
// Useful only while the server runs: the port is 0 before Start and after Stop.
WebServiceAddresses LoopbackWebServices::Addresses() const { return WebServiceAddresses::AllAt(BaseUrl()); }

// Takes effect from the next request, since Answer copies the settings each time. The port is the
// exception, being read only in Start.
void LoopbackWebServices::SetSettings(WebServicesSettings settings) {
    std::lock_guard lock(m_impl->mutex);
    m_impl->settings = std::move(settings);
}

WebServicesSettings LoopbackWebServices::Settings() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->settings;
}

// An empty clock brings back the wall clock.
void LoopbackWebServices::SetClock(ClockMs clock) {
    std::lock_guard lock(m_impl->mutex);
    m_impl->clock = std::move(clock);
}

// Outages are matched against this value and not against real time, so they move only as the
// caller advances it.
void LoopbackWebServices::SetRunSeconds(double seconds) { m_impl->runSeconds.store(seconds); }

int LoopbackWebServices::RequestCount(Service service) const { return m_impl->counts[static_cast<int>(service)]; }

namespace {
// Guards both variables below. Functions here that hold it must not call one another, as the mutex
// is not recursive.
std::mutex g_desktopMutex;
WebServiceAddresses g_addresses;
std::unique_ptr<LoopbackWebServices> g_desktop;
}  // namespace

WebServiceAddresses CurrentWebServiceAddresses() {
    std::lock_guard lock(g_desktopMutex);
    return g_addresses;
}

void SetCurrentWebServiceAddresses(WebServiceAddresses addresses) {
    std::lock_guard lock(g_desktopMutex);
    g_addresses = std::move(addresses);
}

LoopbackWebServices* StartDesktopWebServices(const WebServicesSettings& settings) {
    std::lock_guard lock(g_desktopMutex);
    // The old server goes first, which frees its port in case the new settings name the same one.
    // Pointers returned earlier become invalid here.
    g_desktop.reset();
    if (!settings.enabled) {
        Log::Info("web services stand-in disabled by its settings");
        return nullptr;
    }
    auto services = std::make_unique<LoopbackWebServices>(settings);
    if (!services->Start()) {
        Log::Error("web services stand-in could not start; web requests will fail");
        return nullptr;
    }
    // Published only after a successful start, because with port 0 the real port is not known
    // sooner. If the server is disabled or cannot start, the addresses stay as they were.
    g_addresses = services->Addresses();
    g_desktop = std::move(services);
    // The caller gets a pointer it does not own, valid until the next start or stop of the desktop
    // services.
    return g_desktop.get();
}

LoopbackWebServices* DesktopWebServices() {
    std::lock_guard lock(g_desktopMutex);
    return g_desktop.get();
}

void StopDesktopWebServices() {
    std::lock_guard lock(g_desktopMutex);
    // Destroying the instance stops the server and joins its thread while the mutex is held; the
    // current addresses are left unchanged.
    g_desktop.reset();
}

}  // namespace Engine::Net
