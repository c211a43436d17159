#pragma once
// Trackers and their persistent user data. A feature reports an event through
// a tracker's static hook; the module lets every registered tracker add extra
// event data and user properties to each event it tracks.
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Engine/Time/DateTime.h"
#include "VModules/Analytics/AnalyticsTypes.h"

namespace VModules::Analytics {

// Stops the module from splitting sessions while a full-screen interruption shows.
struct SessionInterruptionToken {
    bool isActive = false;
};

// The persistent data of one tracker, kept as a JSON text under its key in the preference store.
class AUserData {
public:
    virtual ~AUserData() = default;
    std::string playerPrefsKey;
    virtual void InitializeUserData() {}
    virtual bool IsValid() const { return true; }
    virtual void Populate(EventData& /*map*/) const {}
    // The stored form: the fields in declaration order, base fields first, no white space.
    virtual std::string ToJson() const;
    virtual bool FromJson(const std::string& text);
    // Writes the JSON form under the key (the store is not flushed).
    void Save() const;
};

class EmptyUserData : public AUserData {};

// Base of every tracker.
class AScriptableTracker {
public:
    using EventHook = std::function<void(const std::string&, const EventData*, ETrackingEndpoint)>;
    using RevenueHook = std::function<void(const std::string&, int32_t, float)>;

    virtual ~AScriptableTracker() = default;
    virtual int32_t executionOrder() const { return 0; }
    virtual AUserData* GetUserData() = 0;
    virtual void Initialize() = 0;
    virtual void OnBeforeTrackEvent(const std::string& /*eventName*/) {}
    virtual void PopulateExtraEventData(const std::string& /*eventName*/, EventData& /*eventData*/) {}
    virtual void OnPauseChanged(bool /*paused*/) {}

    // The static hooks: the only way in. `eventData` may be null.
    static void TrackEvent(const std::string& eventName, const EventData* eventData, ETrackingEndpoint endPoint);
    static void TrackRevenue(const std::string& itemId, int32_t quantity, float priceInUsd);
    // A progression mark: an event named after the value, for the attribution service. No
    // feature of this game reports one.
    static void TrackProgressionEvent(EProgressionEvent progressionEvent, const EventData* callbackParameters);
    static void SetHooks(EventHook events, RevenueHook revenue);
    static bool HooksSet();

    SessionInterruptionToken interruptionToken;
};

// A tracker with user data of type T, loaded on first use under its key.
template <class T>
class AScriptableTrackerOf : public AScriptableTracker {
public:
    virtual std::string playerPrefsKey() const = 0;
    T& userData() {
        if (!m_userData) m_userData = Load(playerPrefsKey());
        return *m_userData;
    }
    void SetUserData(std::unique_ptr<T> data) { m_userData = std::move(data); }
    AUserData* GetUserData() override { return &userData(); }

    // Reads the stored text; a missing, unreadable or invalid record is made anew and saved.
    static std::unique_ptr<T> Load(const std::string& key);
    static std::unique_ptr<T> CreateNew(const std::string& key) {
        auto data = std::make_unique<T>();
        data->InitializeUserData();
        data->playerPrefsKey = key;
        data->Save();
        return data;
    }

protected:
    EventData eventData;

private:
    std::unique_ptr<T> m_userData;
};

std::string LoadStoredText(const std::string& key);

template <class T>
std::unique_ptr<T> AScriptableTrackerOf<T>::Load(const std::string& key) {
    const std::string text = LoadStoredText(key);
    if (!text.empty()) {
        auto data = std::make_unique<T>();
        if (data->FromJson(text) && data->IsValid()) {
            data->playerPrefsKey = key;
            return data;
        }
    }
    return CreateNew(key);
}

class NoUserDataScriptableTracker : public AScriptableTrackerOf<EmptyUserData> {
public:
    std::string playerPrefsKey() const override { return "NO_USER_DATA"; }
    void Initialize() override {}
};

// Device and application facts the module user data is made from; tests replace them.
struct DeviceFacts {
    std::string productName = "Bustlefield";
    std::string version = "0.1.0";
    std::string deviceId;
    int screenWidth = 1080;
    int screenHeight = 1920;
    float dpi = 440;
    static DeviceFacts& Current();
};

// The module's own user data ("AnalyticsModule_User_Data").
class AnalyticsUserData : public AUserData {
public:
    std::string appName, deviceId, deviceType, idfa_gaid;
    int64_t cohortDateTime = 0;
    std::string cohortDay;
    int32_t cohortDayNumber = 0, cohortYearNumber = 0, cohortWeekday = 0, cohortWeekNumber = 0;
    std::string startVersion, appVersion;
    int32_t sessionCount = 0, sessionDuringDayCount = 0, daysAfterInstall = 0, activeDaysAfterInstall = 0, timeSpentInGame = 0;
    std::string installParamChanged;
    bool isNewUser = false;
    int64_t lastSessionDateTime = 0, pauseSessionDateTime = 0;
    bool hasOpenSession = false;
    int64_t lastSeen = 0;
    bool hasPausedTime = false;

    void InitializeUserData() override;
    bool IsValid() const override;
    void Populate(EventData& map) const override;
    std::string ToJson() const override;
    bool FromJson(const std::string& text) override;
};

// The time the module reads as now (UTC; tests may set it through the module).
Engine::DateTime AnalyticsModuleNow();

// The date encoding of the stored records: ticks since 0001-01-01 with bit 62 set for UTC.
int64_t EncodeUtc(Engine::DateTime t);
Engine::DateTime DecodeDate(int64_t value);
// Week of the year, weeks starting on Monday, week 1 holding 1 January.
int32_t WeekOfYear(Engine::DateTime t);
std::string DayText(Engine::DateTime t);  // "yyyy-MM-dd"
// "tab" for a screen diagonal above 7 inches, else "phone".
std::string DeviceType(int width, int height, float dpi);

class AnalyticsModuleTracker;

// One session's book-keeping over the module user data.
class AnalyticsModuleTrackerLogic {
public:
    explicit AnalyticsModuleTrackerLogic(AnalyticsUserData& data) : m_userData(data), m_timeSpentInGameOnSessionStart(data.timeSpentInGame) {}
    void StartSession(Engine::DateTime now);
    void EndSession() { m_userData.hasOpenSession = false; }
    void UpdateTimeSpentInGame(float deltaTime);
    Engine::DateTime GetLastPausedTime() const;

private:
    AnalyticsUserData& m_userData;
    float m_internalTimeSpentInGame = 0;
    int32_t m_timeSpentInGameOnSessionStart = 0;
};

// The module's own tracker: the session events. Always first.
class AnalyticsModuleTracker : public AScriptableTrackerOf<AnalyticsUserData> {
public:
    static constexpr const char* kPlayerPrefsKey = "AnalyticsModule_User_Data";
    int32_t executionOrder() const override { return INT32_MIN; }
    std::string playerPrefsKey() const override { return kPlayerPrefsKey; }
    void Initialize() override {}
    void OnBeforeTrackEvent(const std::string& eventName) override;
    int32_t daysAfterInstall() { return userData().daysAfterInstall; }

    void StartSession(Engine::DateTime now);
    void EndSessionAt(Engine::DateTime at);
    // Ends the open session at its last pause when the pause lasted longer than the limit (or always with bypass).
    void EndSessionIfAppropriate(Engine::DateTime now, float maxPauseSeconds, bool bypass);
    void PauseSession(Engine::DateTime now);
    void UpdateTimeSpentInGame(float deltaTime);
    bool HasOpenSession() { return userData().hasOpenSession; }

private:
    std::unique_ptr<AnalyticsModuleTrackerLogic> m_logic;
};

}  // namespace VModules::Analytics
