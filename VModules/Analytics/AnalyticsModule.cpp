/*
 * Records tracked events in a queue, mirrors that queue to a JSON file and hands its head to a
 * delivery step, one event at a time. Initialize loads the stored queue, connects the trackers and
 * starts a session; from then on OnEventTracked fills the queue, while the scene component's frame
 * calls end the wait for install parameters, start deliveries and write changes. With a delivery
 * step set, an event leaves the queue only when the step reports success, so a failed one is tried
 * again. The static methods share a single State, which Shutdown and ResetForTests replace.
 */
#include "VModules/Analytics/AnalyticsModule.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Engine/Core/Time.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Storage/WriteQueue.h"

namespace VModules::Analytics {

using ojson = nlohmann::ordered_json;

namespace {

// The module's scene component: it only forwards the engine's frame and application notices.
class AnalyticsModuleBehaviour : public Engine::Behaviour {
public:
    void Update() override { AnalyticsModule::Update(Engine::Time::deltaTime(), Engine::Time::realtimeSinceStartupAsDouble()); }
    void LateUpdate() override { AnalyticsModule::EndOfFrame(Engine::Time::realtimeSinceStartupAsDouble()); }
    void OnApplicationPause(bool paused) override { AnalyticsModule::OnApplicationPause(paused); }
    void OnApplicationQuit() override { AnalyticsModule::OnApplicationQuit(); }
};

// An event tracked while no session was open. It holds a copy of the data, as the caller's pointer
// may not outlive the call, and keeps "no data" apart from an empty map.
struct EventCache {
    std::string eventName;
    std::optional<EventData> eventData;
    ETrackingEndpoint endPoint;
};

// Reads the list under the first of the names that holds an array, so queues stored with the
// former member names still load. An element that is not text becomes STRING_NULL_VALUE instead of
// being dropped, because keys and values are matched by index.
std::vector<std::string> StringList(const ojson& j, const char* name, const char* formerName, const char* formerName2 = nullptr) {
    std::vector<std::string> out;
    const ojson* list = nullptr;
    for (const char* n : {name, formerName, formerName2})
        if (n && j.contains(n) && j[n].is_array()) {
            list = &j[n];
            break;
        }
    if (!list) return out;
    for (const auto& v : *list) out.push_back(v.is_string() ? v.get<std::string>() : std::string(STRING_NULL_VALUE));
    return out;
}

// Splits the map into two parallel lists, where values[i] belongs to keys[i]. A value without text
// is written as STRING_NULL_VALUE, which Decode turns back into an empty Value.
void Encode(const EventData& map, std::vector<std::string>& keys, std::vector<std::string>& values) {
    keys.clear();
    values.clear();
    keys.reserve(map.size());
    values.reserve(map.size());
    for (const auto& [k, v] : map) {
        keys.push_back(k);
        auto text = ValueText(v);
        values.push_back(text ? *text : std::string(STRING_NULL_VALUE));
    }
}

// Rebuilds the map from the parallel lists. The values come back as text, whatever type they had
// before Encode. A key without a matching value gets an empty Value, and surplus values are
// ignored.
EventData Decode(const std::vector<std::string>& keys, const std::vector<std::string>& values) {
    EventData map;
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string& v = i < values.size() ? values[i] : std::string(STRING_NULL_VALUE);
        map.Set(keys[i], v == STRING_NULL_VALUE ? Value{} : Value{v});
    }
    return map;
}

}  // namespace

std::string TrackEventCacheDataQueue::ToJson() const {
    ojson list = ojson::array();
    for (const auto& d : m_data) {
        ojson o;
        o["eventName"] = d.eventName;
        o["m_eventDataKeys"] = d.m_eventDataKeys;
        o["m_eventDataValues"] = d.m_eventDataValues;
        o["m_userDataKeys"] = d.m_userDataKeys;
        o["m_userDataValues"] = d.m_userDataValues;
        o["endPoint"] = static_cast<int32_t>(d.endPoint);
        list.push_back(std::move(o));
    }
    ojson j;
    j["m_data"] = std::move(list);
    return j.dump();
}

// Returns nothing only when the text as a whole is not a queue, which makes LoadQueue set the file
// aside. Within a queue, an entry that is not an object is skipped and a missing member keeps its
// default, so one damaged entry does not cost the others.
std::optional<TrackEventCacheDataQueue> TrackEventCacheDataQueue::FromJson(const std::string& text) {
    // With exceptions turned off, malformed text gives a discarded value, which then fails the
    // is_object test.
    auto j = ojson::parse(text, nullptr, false);
    if (!j.is_object() || !j.contains("m_data") || !j["m_data"].is_array()) return std::nullopt;
    TrackEventCacheDataQueue q;
    for (const auto& o : j["m_data"]) {
        if (!o.is_object()) continue;
        TrackEventCacheData d;
        if (o.contains("eventName") && o["eventName"].is_string()) d.eventName = o["eventName"].get<std::string>();
        d.m_eventDataKeys = StringList(o, "m_eventDataKeys", "eventDataKeys");
        d.m_eventDataValues = StringList(o, "m_eventDataValues", "eventDataValues");
        d.m_userDataKeys = StringList(o, "m_userDataKeys", "userDataKeys");
        d.m_userDataValues = StringList(o, "m_userDataValues", "userDataValues");
        if (o.contains("endPoint") && o["endPoint"].is_number_integer()) d.endPoint = static_cast<ETrackingEndpoint>(o["endPoint"].get<int32_t>());
        q.m_data.push_back(std::move(d));
    }
    return q;
}

// Reads the four durations only; the trackers have to be put into the settings by code. An absent
// member keeps its default silently, while a negative or non-numeric one keeps it and logs an
// error.
AnalyticsModuleSettings AnalyticsModuleSettings::FromJsonText(const std::string& text) {
    AnalyticsModuleSettings s;
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        Engine::Log::Error("[Analytics] the module settings are not a JSON object; defaults used");
        return s;
    }
    auto number = [&](const char* name, float& out) {
        if (!j.contains(name)) return;
        if (j[name].is_number() && j[name].get<double>() >= 0) out = j[name].get<float>();
        else Engine::Log::Error(fmt::format("[Analytics] settings member \"{}\" must be a number of seconds, 0 or more; default kept", name));
    };
    number("maxSessionPauseTime", s.maxSessionPauseTime);
    number("maxWaitForInstallParameters", s.maxWaitForInstallParameters);
    number("retryDelay", s.retryDelay);
    number("maxRetryDelay", s.maxRetryDelay);
    return s;
}

struct AnalyticsModule::State {
    bool initialized = false;
    bool initializing = false;
    AnalyticsModuleSettings settings;
    std::shared_ptr<AnalyticsModuleTracker> moduleTracker;
    // Sorted by executionOrder in Initialize, which is the order TrackOne and the pause notices
    // call them in.
    std::vector<std::shared_ptr<AScriptableTracker>> trackers;
    std::vector<EventCache> eventsBeforeSession;
    // The front is the event being delivered and new ones join at the back, so a delivery's
    // success can remove the front even if events were tracked meanwhile.
    std::deque<TrackEventCacheData> queue;
    bool queueLoaded = false;
    bool queueDirty = false;
    // Working maps, cleared and refilled at each use so that nothing carries over from the event
    // before.
    EventData eventDataDict, userDataDict, allUserData;
    // Install parameters: nothing in this game reports them, so the wait ends by its limit.
    bool installParametersReceived = false;
    bool installParametersTimedOut = false;
    bool waiting = false;
    double waitSeconds = 0;
    double waitEndsAt = -1;  // set at the first frame after the start
    double lastRealtime = 0;
    std::vector<std::function<void()>> whenInitialised;
    bool applicationPaused = false;
    std::shared_ptr<IDeliveryStep> delivery;
    bool deliveryInFlight = false;
    // In seconds of real time since startup, like lastRealtime; 0 allows an attempt at once.
    double retryAt = 0;
    double retryDelay = 0;
    // Grows by one at each reset, so that a delivery answer from before the reset can be told
    // apart and ignored.
    unsigned generation = 0;
    std::string queueFolder;
    std::function<Engine::DateTime()> now;
    std::function<void(const std::string&)> deferredDeeplink;
    bool createSceneObject = true;
    // The behaviour's lifetime token: the raw pointer below may be used only while this has not
    // expired.
    std::weak_ptr<const void> sceneObject;
    Engine::Behaviour* behaviour = nullptr;
};

AnalyticsModule::State& AnalyticsModule::S() {
    static State state;
    return state;
}

Engine::DateTime AnalyticsModuleNow() {
    auto& now = AnalyticsModule::S().now;
    return now ? now() : Engine::DateTime::FromSystemTime(std::chrono::system_clock::now());
}

bool AnalyticsModule::isInitialized() { return S().initialized; }
AnalyticsModuleSettings& AnalyticsModule::settings() { return S().settings; }
void AnalyticsModule::SetSettings(AnalyticsModuleSettings settings) { S().settings = std::move(settings); }
void AnalyticsModule::SetDeliveryStep(std::shared_ptr<IDeliveryStep> step) { S().delivery = std::move(step); }
void AnalyticsModule::SetQueueFolder(const std::string& folder) { S().queueFolder = folder; }
void AnalyticsModule::SetCreateSceneObject(bool create) { S().createSceneObject = create; }
void AnalyticsModule::SetTimeProvider(std::function<Engine::DateTime()> now) { S().now = std::move(now); }
std::function<void(const std::string&)>& AnalyticsModule::DeferredDeeplinkReceived() { return S().deferredDeeplink; }
size_t AnalyticsModule::QueuedCount() { return S().queue.size(); }
bool AnalyticsModule::CanBeSent() { return S().installParametersReceived || S().installParametersTimedOut; }

std::string AnalyticsModule::QueueFilePath() {
    const std::string folder = S().queueFolder.empty() ? Engine::Paths::PersistentDir() : S().queueFolder;
    return folder + "/" + EVENTS_TO_TRACK_KEY + ".json";
}

namespace {
// Replaces the queue with the stored one. A missing or empty file is a normal first start and
// leaves it empty without a message.
void LoadQueue(std::deque<TrackEventCacheData>& queue, const std::string& path) {
    queue.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    if (text.str().empty()) return;
    auto read = TrackEventCacheDataQueue::FromJson(text.str());
    if (!read) {
        // Kept aside, never deleted: a person may still read what it held.
        std::string aside;
        // Takes the first free number: with .corrupt-1 and .corrupt-2 present, the file becomes
        // .corrupt-3 and the earlier ones are not overwritten.
        for (int n = 1;; ++n) {
            aside = fmt::format("{}.corrupt-{}", path, n);
            if (!std::filesystem::exists(aside)) break;
        }
        std::error_code ec;
        std::filesystem::rename(path, aside, ec);
        Engine::Log::Error(fmt::format("[Analytics] the stored event queue \"{}\" could not be read; kept as \"{}\", starting empty", path, aside));
        return;
    }
    for (auto& d : read->m_data) queue.push_back(std::move(d));
}
}  // namespace

// Starts the module once. A later call changes nothing, but its callback still runs: after the
// wait when one is in progress, otherwise at once.
void AnalyticsModule::Initialize(const std::string& /*customUserId*/, std::function<void()> done) {
    auto& s = S();
    if (s.initialized || s.initializing) {
        if (done) {
            if (s.waiting) s.whenInitialised.push_back(std::move(done));
            else done();
        }
        return;
    }
    s.initializing = true;
    // 1. the scene object that carries the frame hooks, kept across scene changes.
    if (s.createSceneObject) {
        auto* object = Engine::GameObject::Create("__AnalyticsModule__");
        auto* behaviour = object->AddComponent<AnalyticsModuleBehaviour>();
        s.sceneObject = behaviour->Lifetime();
        s.behaviour = behaviour;
        Engine::GameObject::DontDestroyOnLoad(object);
    }
    // 2. the settings were given by the game (SetSettings) or are the defaults.
    // 3. the queue left by earlier runs.
    LoadQueue(s.queue, QueueFilePath());
    s.queueLoaded = true;
    if (!s.queue.empty()) Engine::Log::Info(fmt::format("[Analytics] {} events wait in the stored queue", s.queue.size()));
    // 4. install parameters: never received here; the flags start false at every start.
    s.installParametersReceived = false;
    s.installParametersTimedOut = false;
    // 5. the trackers, the module's own first.
    s.trackers = s.settings.trackers;
    s.moduleTracker.reset();
    // The first match in the order of the settings becomes the module's tracker, which is why this
    // search comes before the sort.
    for (auto& t : s.trackers)
        if (auto m = std::dynamic_pointer_cast<AnalyticsModuleTracker>(t)) {
            s.moduleTracker = m;
            break;
        }
    // The module tracker owns the session, so nothing can be recorded without it. The callback
    // still runs to keep the caller from waiting, and clearing the flag lets a later Initialize
    // try again.
    if (!s.moduleTracker) {
        Engine::Log::Error("[Analytics] the module settings register no AnalyticsModuleTracker; the module stays uninitialised");
        s.initializing = false;
        if (done) done();
        return;
    }
    std::sort(s.trackers.begin(), s.trackers.end(), [](const auto& a, const auto& b) { return a->executionOrder() < b->executionOrder(); });
    // 6. the hooks.
    AScriptableTracker::SetHooks(&AnalyticsModule::OnEventTracked, [](const std::string& item, int32_t quantity, float price) {
        // No revenue service is contacted; the purchase itself reaches the queue as its shop event.
        Engine::Log::Info(fmt::format("[Analytics] revenue {} x{} at {} USD", item, quantity, price));
    });
    // 7. a session.
    s.moduleTracker->StartSession(AnalyticsModuleNow());
    // 8, 9.
    s.initialized = true;
    s.initializing = false;
    for (auto& t : s.trackers) t->Initialize();
    // 10. the wait for install parameters, in whole seconds of real time, never blocking a frame.
    const double limitMs = std::max(0.0f, s.settings.maxWaitForInstallParameters) * 1000.0;
    const double seconds = std::ceil(limitMs / 1000.0);
    if (done) s.whenInitialised.push_back(std::move(done));
    if (seconds <= 0) {
        s.installParametersTimedOut = true;
        // The list is moved out before it is run, because a callback may call Shutdown, which
        // replaces the State that holds it.
        auto callbacks = std::move(s.whenInitialised);
        s.whenInitialised.clear();
        for (auto& c : callbacks) c();
        return;
    }
    s.waiting = true;
    s.waitSeconds = seconds;
    s.waitEndsAt = -1;
}

// Called through the tracker hook. With a session open it records the arriving event and then
// those held back, in the order they came; otherwise it holds a copy until an event arrives during
// a session.
void AnalyticsModule::OnEventTracked(const std::string& name, const EventData* data, ETrackingEndpoint endpoint) {
    auto& s = S();
    if (!s.moduleTracker) return;
    if (s.moduleTracker->HasOpenSession()) {
        TrackOne(name, data, endpoint);
        // Moved out first, since TrackOne calls into the trackers, and an event tracked from there
        // would come back here while the list is being walked.
        auto waiting = std::move(s.eventsBeforeSession);
        s.eventsBeforeSession.clear();
        for (auto& e : waiting) TrackOne(e.eventName, e.eventData ? &*e.eventData : nullptr, e.endPoint);
    } else {
        s.eventsBeforeSession.push_back({name, data ? std::optional<EventData>(*data) : std::nullopt, endpoint});
    }
}

// Builds one queue record. The event's own data goes in first, then each tracker in turn may add
// to it and contribute its user data. Both maps are turned into text right away, so a later change
// of user data does not alter a waiting event. The dirty flag leaves the file write to EndOfFrame.
void AnalyticsModule::TrackOne(const std::string& name, const EventData* data, ETrackingEndpoint endpoint) {
    auto& s = S();
    s.eventDataDict.Clear();
    if (data)
        for (const auto& [k, v] : *data) s.eventDataDict.Set(k, v);
    s.userDataDict.Clear();
    for (auto& t : s.trackers) {
        t->OnBeforeTrackEvent(name);
        t->PopulateExtraEventData(name, s.eventDataDict);
        if (auto* ud = t->GetUserData()) ud->Populate(s.userDataDict);
    }
    TrackEventCacheData record;
    record.eventName = name;
    record.endPoint = endpoint;
    Encode(s.eventDataDict, record.m_eventDataKeys, record.m_eventDataValues);
    Encode(s.userDataDict, record.m_userDataKeys, record.m_userDataValues);
    s.queue.push_back(std::move(record));
    s.queueDirty = true;
}

void AnalyticsModule::Update(float deltaTime, double realtime) {
    auto& s = S();
    s.lastRealtime = realtime;
    if (s.initialized && s.moduleTracker) s.moduleTracker->UpdateTimeSpentInGame(deltaTime);
    // The deadline counts from the first frame, so time spent loading before it does not use up
    // the wait: with 3 seconds and a first frame at 12.0, the wait ends at 15.0.
    if (s.waiting && s.waitEndsAt < 0) s.waitEndsAt = realtime + s.waitSeconds;
    if (s.waiting && realtime >= s.waitEndsAt) {
        // Cleared before the callbacks run, so that an Initialize call made by one of them runs
        // its own callback at once instead of adding it to a list nobody will run.
        s.waiting = false;
        s.installParametersTimedOut = true;
        Engine::Log::Info("[Analytics] no install parameters arrived; the events may now be sent");
        auto callbacks = std::move(s.whenInitialised);
        s.whenInitialised.clear();
        for (auto& c : callbacks) c();
    }
}

// Starts at most one delivery per frame, and none while another is unanswered, a retry delay is
// running or the install parameter wait is not over. Afterwards it writes the queue once, however
// many events the frame added.
void AnalyticsModule::EndOfFrame(double realtime) {
    auto& s = S();
    s.lastRealtime = realtime;
    if (!s.queue.empty() && CanBeSent() && !s.deliveryInFlight && realtime >= s.retryAt) {
        const auto& head = s.queue.front();
        DeliveredEvent event{head.eventName, Decode(head.m_userDataKeys, head.m_userDataValues),
                             Decode(head.m_eventDataKeys, head.m_eventDataValues), head.endPoint};
        // Without a delivery step the event counts as done and is dropped, so the queue does not
        // grow without end. The reference to the head is invalid from here on.
        if (!s.delivery) {
            s.queue.pop_front();
            s.queueDirty = true;
        } else {
            // Set before Deliver, as the step may answer before it returns; setting it afterwards
            // would overwrite that answer and block further deliveries.
            s.deliveryInFlight = true;
            const unsigned generation = s.generation;
            s.delivery->Deliver(event, [generation](bool delivered) {
                auto& st = S();
                // An answer that belongs to a replaced State must not remove an event from the new
                // queue.
                if (st.generation != generation) return;
                st.deliveryInFlight = false;
                if (delivered) {
                    if (!st.queue.empty()) st.queue.pop_front();
                    st.queueDirty = true;
                    st.retryDelay = 0;
                    st.retryAt = 0;
                } else {
                    // The delay doubles with each failure in a row up to the limit: with
                    // retryDelay 10 and maxRetryDelay 60 it goes 10, 20, 40, 60, 60. A success
                    // sets it back to 0, so the next failure starts at 10 again.
                    st.retryDelay = st.retryDelay <= 0 ? st.settings.retryDelay : std::min(st.retryDelay * 2, double(st.settings.maxRetryDelay));
                    st.retryAt = st.lastRealtime + st.retryDelay;
                }
            });
        }
    }
    if (s.queueDirty) FlushQueue();
}

// Writes the whole queue, replacing the stored one. It refuses until the stored queue has been
// loaded, as an empty memory queue would otherwise overwrite the events of earlier runs.
void AnalyticsModule::FlushQueue() {
    auto& s = S();
    if (!s.queueLoaded) return;
    s.queueDirty = false;
    TrackEventCacheDataQueue q;
    q.m_data.assign(s.queue.begin(), s.queue.end());
    Engine::Storage::WriteQueue::Write(QueueFilePath(), q.ToJson(), [](const Engine::Storage::WriteResult& r) {
        if (!r) Engine::Log::Error("[Analytics] the event queue could not be written; the events stay in memory and are written again");
    });
}

// Handles changes only; a repeated notice with the same state is ignored. While a tracker's
// interruption token is active the session is neither paused nor ended, but the trackers still
// hear of the change.
void AnalyticsModule::OnApplicationPause(bool paused) {
    auto& s = S();
    if (!s.initialized || paused == s.applicationPaused || !s.moduleTracker) return;
    s.applicationPaused = paused;
    bool interrupted = false;
    for (auto& t : s.trackers) interrupted = interrupted || t->interruptionToken.isActive;
    const auto now = AnalyticsModuleNow();
    // On return the session is settled before the trackers are told, so they find one open. On
    // leaving, the order is reversed and the trackers are told before the session is paused.
    if (!paused && !interrupted) {
        s.moduleTracker->EndSessionIfAppropriate(now, s.settings.maxSessionPauseTime, false);
        if (!s.moduleTracker->HasOpenSession()) s.moduleTracker->StartSession(now);
    }
    for (auto& t : s.trackers) t->OnPauseChanged(paused);
    if (paused && !interrupted) s.moduleTracker->PauseSession(now);
}

void AnalyticsModule::OnApplicationQuit() {
    auto& s = S();
    if (!s.initialized || !s.moduleTracker) return;
    // The session ends before the queue is written, so that an event tracked by its ending is
    // still stored.
    s.moduleTracker->EndSessionAt(AnalyticsModuleNow());
    FlushQueue();
    Engine::PlayerPrefs::Save();
}

// Gathers the user data anew from each tracker that has some and returns a copy; the result is
// empty before the module is initialised.
EventData AnalyticsModule::GetAllUserData() {
    auto& s = S();
    s.allUserData.Clear();
    if (s.initialized)
        for (auto& t : s.trackers)
            if (auto* ud = t->GetUserData()) ud->Populate(s.allUserData);
    return s.allUserData;
}

// Ends the session and stores the queue before the reset discards the memory copy. The delivery
// step, queue folder, clock and scene object choice are carried over, while the settings and their
// trackers are dropped.
void AnalyticsModule::Shutdown() {
    auto& s = S();
    if (s.initialized && s.moduleTracker) s.moduleTracker->EndSessionAt(AnalyticsModuleNow());
    if (s.queueLoaded) FlushQueue();
    Engine::PlayerPrefs::Save();
    if (!s.sceneObject.expired() && s.behaviour) Engine::GameObject::Destroy(s.behaviour->gameObject());
    // What the game set for the next start stays: its settings are set again with its tracker.
    auto delivery = s.delivery;
    auto folder = s.queueFolder;
    auto now = s.now;
    const bool create = s.createSceneObject;
    ResetForTests();
    // The reference s is still valid, because the reset assigns a fresh value to the same static
    // object.
    s.delivery = std::move(delivery);
    s.queueFolder = std::move(folder);
    s.now = std::move(now);
    s.createSceneObject = create;
}

// Discards the state without writing the queue. The generation is carried over and raised, since a
// fresh State starts at 0 and could match a late delivery answer; the hooks are emptied so that
// trackers no longer report here.
void AnalyticsModule::ResetForTests() {
    auto& s = S();
    const unsigned generation = s.generation + 1;
    s = State{};
    s.generation = generation;
    AScriptableTracker::SetHooks({}, {});
}

}  // namespace VModules::Analytics
