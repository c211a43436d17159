/*
 * Holds the event map and its text forms, the static hooks through which trackers hand over
 * events, and the tracker that keeps the player's sessions. TrackEvent passes an event to whatever
 * hook SetHooks installed, so hooks must be set before anything is tracked. Session state lives in
 * AnalyticsUserData, which is stored as JSON under its playerPrefsKey and so survives restarts.
 * StartSession first closes a session left open by an earlier run, using the stored times, and
 * then opens the new one; pauses and tracked events keep those times fresh.
 */
#include "VModules/Analytics/Trackers.h"

#include <cmath>
#include <mutex>
#include <random>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Engine/Core/Log.h"
#include "Engine/Storage/PlayerPrefs.h"

namespace VModules::Analytics {

using ojson = nlohmann::ordered_json;

const char* EndpointName(ETrackingEndpoint endpoint) {
    switch (endpoint) {
        case ETrackingEndpoint::AMPLITUDE: return "AMPLITUDE";
        case ETrackingEndpoint::FIREBASE: return "FIREBASE";
        case ETrackingEndpoint::ADJUST: return "ADJUST";
    }
    // Reached only by a number outside the enum, such as 1, which therefore reads as AMPLITUDE.
    return "AMPLITUDE";
}

std::optional<std::string> ValueText(const Value& value) {
    struct V {
        std::optional<std::string> operator()(std::monostate) const { return std::nullopt; }
        std::optional<std::string> operator()(const std::string& s) const { return s; }
        std::optional<std::string> operator()(bool b) const { return std::string(b ? "True" : "False"); }
        std::optional<std::string> operator()(int32_t n) const { return std::to_string(n); }
        std::optional<std::string> operator()(int64_t n) const { return std::to_string(n); }
        // float has its own overload so that 0.1f gives "0.1"; widened to double first, it would
        // show the digits of its rounding error.
        std::optional<std::string> operator()(float f) const { return fmt::format("{}", f); }
        std::optional<std::string> operator()(double d) const { return fmt::format("{}", d); }
    };
    return std::visit(V{}, value);
}

void EventData::Set(const std::string& key, Value value) {
    for (auto& e : m_entries)
        if (e.first == key) {
            // Replacing in place keeps the key's position: setting "a" again in a, b leaves the
            // order a, b.
            e.second = std::move(value);
            return;
        }
    m_entries.emplace_back(key, std::move(value));
}

bool EventData::TryAdd(const std::string& key, Value value) {
    if (Contains(key)) return false;
    m_entries.emplace_back(key, std::move(value));
    return true;
}

// The pointer refers into the vector, so it must not be kept across a later Set, TryAdd, Erase or
// Clear.
const Value* EventData::Find(const std::string& key) const {
    for (const auto& e : m_entries)
        if (e.first == key) return &e.second;
    return nullptr;
}

bool EventData::Erase(const std::string& key) {
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        if (it->first == key) {
            m_entries.erase(it);
            return true;
        }
    return false;
}

std::string AUserData::ToJson() const {
    ojson j;
    j["playerPrefsKey"] = playerPrefsKey;
    return j.dump();
}

bool AUserData::FromJson(const std::string& text) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so ends in false below.
    auto j = ojson::parse(text, nullptr, false);
    if (!j.is_object()) return false;
    if (j.contains("playerPrefsKey") && j["playerPrefsKey"].is_string()) playerPrefsKey = j["playerPrefsKey"].get<std::string>();
    return true;
}

// The key is also part of the stored text, so a FromJson that reads a different key changes where
// later saves go.
void AUserData::Save() const { Engine::PlayerPrefs::SetString(playerPrefsKey, ToJson()); }

std::string LoadStoredText(const std::string& key) { return Engine::PlayerPrefs::GetString(key); }

namespace {
// Guards both hooks. It is held only while they are copied, replaced or tested, not while one
// runs.
std::mutex g_hooksMutex;
AScriptableTracker::EventHook g_eventHook;
AScriptableTracker::RevenueHook g_revenueHook;
}  // namespace

void AScriptableTracker::TrackEvent(const std::string& eventName, const EventData* eventData, ETrackingEndpoint endPoint) {
    EventHook hook;
    {
        std::lock_guard lock(g_hooksMutex);
        // The hook is copied and called after the lock is released. The mutex is not recursive, so
        // a hook that tracks another event while it was held would block itself.
        hook = g_eventHook;
    }
    if (!hook) {
        Engine::Log::Error("[Analytics] \"" + eventName + "\" was tracked before the analytics module was initialised; dropped");
        return;
    }
    hook(eventName, eventData, endPoint);
}

const char* ProgressionEventName(EProgressionEvent value) {
    switch (value) {
        case EProgressionEvent::D3PROGRESSION_TOP_5: return "D3PROGRESSION_TOP_5";
        case EProgressionEvent::D3PROGRESSION_TOP_20: return "D3PROGRESSION_TOP_20";
        case EProgressionEvent::D3PROGRESSION_TOP_50: return "D3PROGRESSION_TOP_50";
    }
    return "";
}

void AScriptableTracker::TrackProgressionEvent(EProgressionEvent progressionEvent, const EventData* callbackParameters) {
    TrackEvent(ProgressionEventName(progressionEvent), callbackParameters, ETrackingEndpoint::ADJUST);
}

void AScriptableTracker::TrackRevenue(const std::string& itemId, int32_t quantity, float priceInUsd) {
    RevenueHook hook;
    {
        std::lock_guard lock(g_hooksMutex);
        hook = g_revenueHook;
    }
    // Unlike TrackEvent, a missing hook is passed over without a log entry.
    if (hook) hook(itemId, quantity, priceInUsd);
}

// Both hooks change under one lock. Passing empty functions removes them, after which TrackEvent
// drops events and HooksSet answers false.
void AScriptableTracker::SetHooks(EventHook events, RevenueHook revenue) {
    std::lock_guard lock(g_hooksMutex);
    g_eventHook = std::move(events);
    g_revenueHook = std::move(revenue);
}

bool AScriptableTracker::HooksSet() {
    std::lock_guard lock(g_hooksMutex);
    return static_cast<bool>(g_eventHook);
}

// One shared, changeable record: what is written through this reference is what InitializeUserData
// and StartSession read later. The lock for the hooks does not cover it.
DeviceFacts& DeviceFacts::Current() {
    static DeviceFacts facts;
    return facts;
}

// Sets bit 62 above the ticks as a mark, and DecodeDate masks it off again. The ticks must
// therefore stay below 2^62. A stored value without the mark decodes to the same time, and 0
// decodes to tick 0.
int64_t EncodeUtc(Engine::DateTime t) { return t.Ticks() | (int64_t{1} << 62); }
Engine::DateTime DecodeDate(int64_t value) { return Engine::DateTime(value & ((int64_t{1} << 62) - 1)); }

int32_t WeekOfYear(Engine::DateTime t) {
    // Weeks begin on Monday; the first week is the one holding 1 January.
    const auto jan1 = *Engine::DateTime::FromCalendar(t.Year(), 1, 1);
    const int jan1Monday0 = (static_cast<int>(jan1.DayOfWeek()) + 6) % 7;  // Monday 0 ... Sunday 6
    // Shifting by the weekday of 1 January makes the number change on Mondays. If 1 January is a
    // Wednesday, the shift is 2: Sunday the 5th gives (4 + 2) / 7 + 1 = 1 and Monday the 6th gives
    // (5 + 2) / 7 + 1 = 2.
    return (t.DayOfYear() - 1 + jan1Monday0) / 7 + 1;
}

std::string DayText(Engine::DateTime t) { return fmt::format("{:04}-{:02}-{:02}", t.Year(), t.Month(), t.Day()); }

std::string DeviceType(int width, int height, float dpi) {
    // An unknown density counts as a phone, which also avoids dividing by zero.
    if (dpi <= 0) return "phone";
    const double w = width / static_cast<double>(dpi), h = height / static_cast<double>(dpi);
    // Compares the diagonal in inches. 2340 x 1080 at 400 dpi is 5.85 x 2.7, about 6.4 inches, so
    // "phone"; 1920 x 1080 at 96 dpi is about 22.9, so "tab".
    return std::sqrt(w * w + h * h) > 7 ? "tab" : "phone";
}

namespace {
bool Blank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }
}  // namespace

void AnalyticsUserData::InitializeUserData() {
    const auto t = AnalyticsModuleNow();
    const auto& facts = DeviceFacts::Current();
    // Both times take the same instant, so a first session started on the same day does not count
    // as a further active day.
    lastSessionDateTime = cohortDateTime = EncodeUtc(t);
    appName = facts.productName;
    cohortDay = DayText(t);
    cohortDayNumber = t.DayOfYear();
    cohortYearNumber = t.Year();
    const int dow = static_cast<int>(t.DayOfWeek());
    // DayOfWeek gives Sunday as 0; the cohort weekday runs from Monday 1 to Sunday 7.
    cohortWeekday = dow == 0 ? 7 : dow;
    cohortWeekNumber = WeekOfYear(t);
    startVersion = appVersion = facts.version;
    if (!facts.deviceId.empty()) {
        deviceId = facts.deviceId;
    } else {
        // A desktop has no device identifier: a random one, kept with the user data from its first start.
        std::random_device random;
        // Four 32-bit numbers, zero-padded, always give 32 hex digits.
        deviceId = fmt::format("{:08x}{:08x}{:08x}{:08x}", random(), random(), random(), random());
    }
    deviceType = DeviceType(facts.screenWidth, facts.screenHeight, facts.dpi);
    activeDaysAfterInstall = 0;
    timeSpentInGame = 0;
    isNewUser = true;
    installParamChanged.clear();
}

// A text of only white space counts as missing. idfa_gaid and installParamChanged are left out of
// the test; the latter is empty for every newly initialised user.
bool AnalyticsUserData::IsValid() const {
    return !Blank(appName) && !Blank(deviceId) && !Blank(cohortDay) && !Blank(startVersion) && !Blank(appVersion) &&
           !Blank(deviceType) && cohortDayNumber >= 1 && cohortYearNumber >= 1 && sessionCount >= 0 && timeSpentInGame >= 0;
}

// TryAdd lets a property already in the map win over the value held here.
void AnalyticsUserData::Populate(EventData& map) const {
    map.TryAdd("app", appName);
    map.TryAdd("uuid", deviceId);
    map.TryAdd("idfa_gaid", idfa_gaid);
    map.TryAdd("cohort_day", cohortDay);
    map.TryAdd("cohort_day_number", cohortDayNumber);
    map.TryAdd("cohort_year_number", cohortYearNumber);
    map.TryAdd("cohort_weekday", cohortWeekday);
    map.TryAdd("cohort_week_number", cohortWeekNumber);
    map.TryAdd("start_version", startVersion);
    map.TryAdd("device_type", deviceType);
    map.TryAdd("app_version", appVersion);
    map.TryAdd("session", sessionCount);
    map.TryAdd("days_after_install", daysAfterInstall);
    map.TryAdd("active_days_after_install", activeDaysAfterInstall);
    map.TryAdd("time_spent_in_game", timeSpentInGame);
    map.TryAdd("install_parameters_updated", installParamChanged);
    map.TryAdd("analytics_module_version", std::string("2.7.4"));
}

// Each name must match the one FromJson reads; a field renamed on one side only would silently
// keep its default after a restart.
std::string AnalyticsUserData::ToJson() const {
    ojson j;
    j["playerPrefsKey"] = playerPrefsKey;
    j["appName"] = appName;
    j["deviceId"] = deviceId;
    j["deviceType"] = deviceType;
    j["idfa_gaid"] = idfa_gaid;
    j["cohortDateTime"] = cohortDateTime;
    j["cohortDay"] = cohortDay;
    j["cohortDayNumber"] = cohortDayNumber;
    j["cohortYearNumber"] = cohortYearNumber;
    j["cohortWeekday"] = cohortWeekday;
    j["cohortWeekNumber"] = cohortWeekNumber;
    j["startVersion"] = startVersion;
    j["appVersion"] = appVersion;
    j["sessionCount"] = sessionCount;
    j["sessionDuringDayCount"] = sessionDuringDayCount;
    j["daysAfterInstall"] = daysAfterInstall;
    j["activeDaysAfterInstall"] = activeDaysAfterInstall;
    j["timeSpentInGame"] = timeSpentInGame;
    j["installParamChanged"] = installParamChanged;
    j["isNewUser"] = isNewUser;
    j["lastSessionDateTime"] = lastSessionDateTime;
    j["pauseSessionDateTime"] = pauseSessionDateTime;
    j["hasOpenSession"] = hasOpenSession;
    j["lastSeen"] = lastSeen;
    j["hasPausedTime"] = hasPausedTime;
    return j.dump();
}

bool AnalyticsUserData::FromJson(const std::string& text) {
    auto j = ojson::parse(text, nullptr, false);
    if (!j.is_object()) return false;
    auto str = [&](const char* k, std::string& out) {
        if (j.contains(k) && j[k].is_string()) out = j[k].get<std::string>();
    };
    auto num = [&](const char* k, auto& out) {
        // Only JSON integers are taken: 3.0 or "3" leaves the field as it was. decay_t strips the
        // reference so that get converts to the field's own type.
        if (j.contains(k) && j[k].is_number_integer()) out = j[k].get<std::decay_t<decltype(out)>>();
    };
    auto flag = [&](const char* k, bool& out) {
        if (j.contains(k) && j[k].is_boolean()) out = j[k].get<bool>();
    };
    str("playerPrefsKey", playerPrefsKey);
    str("appName", appName);
    str("deviceId", deviceId);
    str("deviceType", deviceType);
    str("idfa_gaid", idfa_gaid);
    num("cohortDateTime", cohortDateTime);
    str("cohortDay", cohortDay);
    num("cohortDayNumber", cohortDayNumber);
    num("cohortYearNumber", cohortYearNumber);
    num("cohortWeekday", cohortWeekday);
    num("cohortWeekNumber", cohortWeekNumber);
    str("startVersion", startVersion);
    str("appVersion", appVersion);
    num("sessionCount", sessionCount);
    num("sessionDuringDayCount", sessionDuringDayCount);
    num("daysAfterInstall", daysAfterInstall);
    num("activeDaysAfterInstall", activeDaysAfterInstall);
    num("timeSpentInGame", timeSpentInGame);
    str("installParamChanged", installParamChanged);
    flag("isNewUser", isNewUser);
    num("lastSessionDateTime", lastSessionDateTime);
    num("pauseSessionDateTime", pauseSessionDateTime);
    flag("hasOpenSession", hasOpenSession);
    num("lastSeen", lastSeen);
    flag("hasPausedTime", hasPausedTime);
    // True means only that the text was an object, even an empty one; IsValid is the test of the
    // contents.
    return true;
}

void AnalyticsModuleTrackerLogic::StartSession(Engine::DateTime t) {
    auto& d = m_userData;
    d.hasOpenSession = true;
    // The stored total becomes the base for this session, and the running seconds start again from
    // zero.
    m_timeSpentInGameOnSessionStart = d.timeSpentInGame;
    m_internalTimeSpentInGame = 0;
    d.sessionCount += 1;
    const auto last = DecodeDate(d.lastSessionDateTime);
    // The year is compared too, since 5 January has the same day number in every year.
    // lastSessionDateTime must still hold the previous start here, so it is overwritten only at
    // the end.
    if (t.DayOfYear() != last.DayOfYear() || t.Year() != last.Year()) {
        d.sessionDuringDayCount = 1;
        d.activeDaysAfterInstall += 1;
    } else {
        d.sessionDuringDayCount += 1;
    }
    // Counts full 24-hour spans, not calendar days: 1.9 days after install gives 1. Without a
    // cohort date the result is 0.
    d.daysAfterInstall = d.cohortDateTime < 1 ? 0 : static_cast<int32_t>((t - DecodeDate(d.cohortDateTime)).TotalDays());
    d.lastSessionDateTime = EncodeUtc(t);
}

void AnalyticsModuleTrackerLogic::UpdateTimeSpentInGame(float deltaTime) {
    m_internalTimeSpentInGame += deltaTime;
    // Rebuilt from the base each time, so fractions of a second are not lost between frames. With
    // a base of 120, three steps of 0.4 make 1.2 and give 121; truncating each step alone would
    // add nothing.
    m_userData.timeSpentInGame = m_timeSpentInGameOnSessionStart + static_cast<int32_t>(m_internalTimeSpentInGame);
}

Engine::DateTime AnalyticsModuleTrackerLogic::GetLastPausedTime() const {
    // With no recorded pause, the time of the last tracked event stands in.
    return DecodeDate(m_userData.hasPausedTime ? m_userData.pauseSessionDateTime : m_userData.lastSeen);
}

void AnalyticsModuleTracker::OnBeforeTrackEvent(const std::string&) {
    userData().lastSeen = EncodeUtc(AnalyticsModuleNow());
    // Saved at every event, so a run that ends without a pause still leaves a recent time at which
    // the next StartSession can end its session.
    userData().Save();
}

void AnalyticsModuleTracker::StartSession(Engine::DateTime now) {
    auto& d = userData();
    m_logic = std::make_unique<AnalyticsModuleTrackerLogic>(d);
    // The bypass closes any session still open, however short the gap. This must come before the
    // new start, which overwrites the start time that the old session's length is measured from.
    EndSessionIfAppropriate(now, 0, true);
    m_logic = std::make_unique<AnalyticsModuleTrackerLogic>(d);
    m_logic->StartSession(now);
    // Changed only after the old session's closing event, so the user data still held the earlier
    // version while that event was tracked. startVersion is not touched.
    d.appVersion = DeviceFacts::Current().version;
    if (d.isNewUser) {
        TrackEvent(AnalyticsEvents::LAUNCH_FIRST_TIME, nullptr, ETrackingEndpoint::AMPLITUDE);
        d.isNewUser = false;
    }
    EventData started{{"session_during_day", d.sessionDuringDayCount}};
    TrackEvent(AnalyticsEvents::LAUNCH_SESSION_STARTED, &started, ETrackingEndpoint::AMPLITUDE);
    d.Save();
}

void AnalyticsModuleTracker::EndSessionAt(Engine::DateTime at) {
    auto& d = userData();
    // Makes a second call harmless: the completed event is tracked once for each open session.
    if (!d.hasOpenSession) return;
    // Measured from the session's start to the given time: 10:00:00 to 10:05:30 gives 330 seconds.
    const double seconds = (at - DecodeDate(d.lastSessionDateTime)).TotalSeconds();
    EventData completed{{"session_time", seconds}, {"session_during_day", d.sessionDuringDayCount}};
    TrackEvent(AnalyticsEvents::LAUNCH_SESSION_COMPLETED, &completed, ETrackingEndpoint::AMPLITUDE);
    d.hasOpenSession = false;
    d.Save();
}

void AnalyticsModuleTracker::EndSessionIfAppropriate(Engine::DateTime now, float maxPauseSeconds, bool bypass) {
    auto& d = userData();
    if (!d.hasOpenSession) return;
    const auto lastPause = DecodeDate(d.hasPausedTime ? d.pauseSessionDateTime : d.lastSeen);
    // The session ends at the last pause, not now, so time spent away is not counted. With a limit
    // of 300, a pause at 10:00:00 still continues at 10:05:00 and is ended at 10:05:01.
    if (bypass || (now - lastPause).TotalSeconds() > maxPauseSeconds) EndSessionAt(lastPause);
}

void AnalyticsModuleTracker::PauseSession(Engine::DateTime now) {
    auto& d = userData();
    d.pauseSessionDateTime = EncodeUtc(now);
    d.hasPausedTime = true;
    // Stored at once because the application may be ended while paused. The session stays open;
    // EndSessionIfAppropriate decides later whether it is over.
    d.Save();
}

void AnalyticsModuleTracker::UpdateTimeSpentInGame(float deltaTime) {
    // Until the first StartSession there is no logic object, and frame time is ignored.
    if (m_logic) m_logic->UpdateTimeSpentInGame(deltaTime);
}

}  // namespace VModules::Analytics
