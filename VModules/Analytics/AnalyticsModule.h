#pragma once
// The analytics module. Trackers hand events to it through their static hook;
// it lets every registered tracker enrich each event, keeps the player's
// analytics sessions, holds every event in a persistent queue until the wait
// for install parameters is over, and then drains that queue at most one
// event per frame into its delivery step.
//
// The persistent queue is a file of its own in the persistent folder
// ("analytics/Analytics_Events_To_Track.json", written off the main thread
// whenever it changed during a frame) rather than a preference entry: the
// whole queue rewritten and synced on the main thread for every event would
// stall frames when many events arrive at once.
//
// Delivery is asynchronous: a record leaves the queue only once the delivery
// step reports it delivered, so a delivery that fails keeps it at the head
// and it is tried again after a pause. Nothing is lost while the destination
// is down, and no frame waits for it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VModules/Analytics/AnalyticsTypes.h"
#include "VModules/Analytics/Trackers.h"

namespace VModules::Analytics {

// Editor-style settings (built-in resource "Analytics/Settings.json").
struct AnalyticsModuleSettings {
    static constexpr const char* SETTINGS_RESOURCE_PATH = "Analytics/Settings.json";
    float maxSessionPauseTime = 300;
    float maxWaitForInstallParameters = 60;
    // How long a failed delivery waits before it is tried again, doubling up to the maximum (seconds of real time).
    float retryDelay = 5;
    float maxRetryDelay = 120;
    std::vector<std::shared_ptr<AScriptableTracker>> trackers;
    // Reads the settings file; missing members keep their defaults, wrong ones are logged.
    static AnalyticsModuleSettings FromJsonText(const std::string& text);
};

// One queued event: both maps as parallel key and value lists of texts.
struct TrackEventCacheData {
    std::string eventName;
    std::vector<std::string> m_eventDataKeys, m_eventDataValues, m_userDataKeys, m_userDataValues;
    ETrackingEndpoint endPoint = ETrackingEndpoint::AMPLITUDE;
};

struct TrackEventCacheDataQueue {
    std::vector<TrackEventCacheData> m_data;
    std::string ToJson() const;
    // Null when the text is not a queue.
    static std::optional<TrackEventCacheDataQueue> FromJson(const std::string& text);
};

// What the delivery step receives.
struct DeliveredEvent {
    std::string name;
    EventData userProperties;
    EventData eventData;
    ETrackingEndpoint endpoint = ETrackingEndpoint::AMPLITUDE;
};

// Where drained events go. `done(true)` takes the event off the queue; `done(false)` keeps it for a later try.
class IDeliveryStep {
public:
    virtual ~IDeliveryStep() = default;
    virtual void Deliver(const DeliveredEvent& event, std::function<void(bool delivered)> done) = 0;
};

class AnalyticsModule {
public:
    static constexpr const char* EVENTS_TO_TRACK_KEY = "Analytics_Events_To_Track";
    static constexpr const char* INSTALL_PARAMETERS_KEY = "Analytics_InstallParameters";

    // Starts the module; `done` runs (on the main thread) once the initialisation, the wait for
    // install parameters included, is over. A second call while initialised only runs `done`.
    static void Initialize(const std::string& customUserId, std::function<void()> done);
    static bool isInitialized();
    static AnalyticsModuleSettings& settings();
    // Trackers to register at the next initialisation (the editor's list).
    static void SetSettings(AnalyticsModuleSettings settings);
    static void SetDeliveryStep(std::shared_ptr<IDeliveryStep> step);
    // The folder of the queue file; empty means the engine's persistent folder.
    static void SetQueueFolder(const std::string& folder);
    static std::string QueueFilePath();

    // Frame hooks (the module's scene object calls them; tests may call them directly).
    static void Update(float deltaTime, double realtime);
    static void EndOfFrame(double realtime);
    static void OnApplicationPause(bool paused);
    static void OnApplicationQuit();

    static size_t QueuedCount();
    static bool CanBeSent();
    // The properties of every tracker's user data, in tracker order.
    static EventData GetAllUserData();
    static std::function<void(const std::string&)>& DeferredDeeplinkReceived();
    // The time the module reads as now (UTC); tests set it.
    static void SetTimeProvider(std::function<Engine::DateTime()> now);
    // Writes the queue at once (quit).
    static void FlushQueue();
    // The end of the run that built the module (the project context's end): the session ends, the
    // queue is written and everything else is let go, so the next run starts the module again from
    // what was stored, as a new start of the application would.
    static void Shutdown();
    static void ResetForTests();

    // Whether Initialize makes the module's scene object that calls the frame hooks (tests drive them by hand).
    static void SetCreateSceneObject(bool create);

private:
    friend Engine::DateTime AnalyticsModuleNow();
    struct State;
    static State& S();
    static void OnEventTracked(const std::string& name, const EventData* data, ETrackingEndpoint endpoint);
    static void TrackOne(const std::string& name, const EventData* data, ETrackingEndpoint endpoint);
};

}  // namespace VModules::Analytics
