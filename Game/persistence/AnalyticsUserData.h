#pragma once
// The player's analytics record: device facts, session counters, currency,
// gacha, offer, advertisement and event-park figures, and a few run-time
// values that gameplay reads too. It hangs off the player record but is never
// stored: every run starts with a new record prepared by OnInit.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "Game/persistence/AnalyticsSession.h"
#include "Game/persistence/IData.h"
#include "Game/persistence/SaveTypes.h"

class Config;

namespace Bustlefield::Progress {

class ProgressData;

// A user property as the analytics reports carry it: a number, a flag or a text.
using AnalyticsValue = std::variant<int64_t, bool, std::string>;

// The user properties in the order they were added. Add refuses a key already
// present (logged; the first value stays); Set adds or replaces.
class UserProperties {
public:
    void Add(const std::string& key, AnalyticsValue value);
    void Set(const std::string& key, AnalyticsValue value) { m_values.insert_or_assign(key, std::move(value)); }
    bool Contains(const std::string& key) const { return m_values.contains(key); }
    const AnalyticsValue* Find(const std::string& key) const { return m_values.TryGet(key); }
    size_t size() const { return m_values.size(); }
    const OrderedMap<std::string, AnalyticsValue>& values() const { return m_values; }

private:
    OrderedMap<std::string, AnalyticsValue> m_values;
};

// Device facts as the platform reports them.
struct AnalyticsDeviceFacts {
    std::string model;
    std::string gpuName;
    int32_t gpuMemory = 0;
    int32_t cpuFrequency = 0;
    int32_t cpuCount = 0;
    int32_t maxTextureSize = 0;
    // What this machine reports (processor facts from the system; no
    // graphics device is asked for in a headless run).
    static AnalyticsDeviceFacts FromSystem();
};

class AnalyticsUserData : public IData {
public:
    using Time = Bustlefield::Progress::Time;
    using Text = Bustlefield::Progress::Text;

    std::shared_ptr<Bustlefield::Analytics::AnalyticsSession> session;
    Text countryCode;
    int32_t ingame_sessions = 0;
    Text device_model;
    Text device_gpu_id;
    int32_t device_gpu_ram = 0;
    int32_t device_cpu_freq = 0;
    int32_t device_cpu_count = 0;
    int32_t device_max_texture_size = 0;
    int32_t fps = 0;
    int64_t first_session_time = 0;  // Unix seconds of the first session
    int64_t last_session_number_since_install = 0;
    Time lastSession;
    int64_t sessions_during_24h = 0;
    Text last_session_time;  // lastSession as "yyyy-MM-dd HH:mm:ss"
    int64_t total_soft_gained = 0;
    int64_t total_soft_spent = 0;
    int64_t total_hard_gained = 0;
    int64_t total_hard_spent = 0;
    int64_t soft_purchases_count = 0;
    int64_t hard_purchases_count = 0;
    bool tutorial_finished = false;
    int64_t missions_completed = 0;
    int32_t tutorial_times = 0;
    int32_t visitors_counter = 0;
    int32_t total_areas_unlocked = 0;
    bool sickness_unlocked = false;
    int32_t fireworks_used_times = 0;
    int32_t total_chest_opened = 0;
    int32_t total_free_chest_opened = 0;
    int32_t total_chest_purchased = 0;
    int32_t total_small_chest_purchased = 0;
    int32_t total_medium_chest_purchased = 0;
    int32_t total_big_chest_purchased = 0;
    int32_t mascots_unlocked = 0;
    int32_t common_mascots_unlocked = 0;
    int32_t rare_mascots_unlocked = 0;
    int32_t epic_mascots_unlocked = 0;
    int32_t total_rides_upgrades = 0;
    int32_t evolutions_total_number = 0;
    Text offerId;
    int32_t offersSeen = 0;
    int32_t unique_offers_seen = 0;
    int32_t total_offers_purchased = 0;
    int32_t total_event_iap_purchased = 0;
    int32_t total_ads_watched = 0;
    int32_t total_event_ads_watched = 0;
    int32_t total_ads_offline_income_watched = 0;
    int32_t total_cinema_ads_watched = 0;
    bool critical_emotions_unlocked = false;
    bool no_ads_purchased = false;
    int32_t current_expansion = 0;
    bool event_park_on = false;
    int32_t number_event_parks_played = 0;
    Text current_event_park;
    int32_t total_event_tokens_gained = 0;
    int32_t last_event_number_rewards = 0;
    Text last_event_park_id;
    int32_t event_park_current_rewards = 0;
    int32_t event_park_days_left = 0;
    int32_t event_session_number = 0;
    bool account_restored = false;
    Text park_id;
    int64_t total_event_gems_purchases = 0;
    int32_t time_spent_event_park = 0;  // seconds
    int64_t special_currency_gained = 0;
    int32_t income_booster_activated = 0;
    int32_t main_rides_unlocked = 0;
    int32_t main_areas_unlocked = 0;
    int32_t main_total_evolutions = 0;
    int32_t event_rides_unlocked = 0;
    int32_t event_areas_unlocked = 0;
    int32_t event_total_evolutions = 0;
    int32_t total_invites_sent = 0;
    int32_t total_friends_installs = 0;
    int32_t available_rides_to_place = 0;
    int32_t total_trophies_gained = 0;
    int32_t parks_unlocked = 0;
    bool specialParkAppeared = false;
    bool gachaTaskAvailable = false;
    bool configClientIdResolvedOnClient = false;
    Time dateTimeEventParkLastConection;
    bool firstTime = false;
    int32_t current_leaderboard_rank = 0;
    int32_t last_leaderboard_rank = 0;
    Bustlefield::Progress::Map<int32_t> actionTokensGained;
    Bustlefield::Progress::Map<int32_t> stringCounters;
    bool NotificationsEnabled = false;

    // Where OnInit reads the device facts; tests replace it.
    static void SetDeviceFactsSource(AnalyticsDeviceFacts (*source)());

    void OnInit(const Bustlefield::Clock::IServerTimerManager& timer) override;

    // Whole seconds from 1970-01-01 00:00:00 to the clock's time.
    int64_t GetCurrentUnixTimeSeconds() const;
    int64_t FullDaysPassedSinceFirstSession();
    void UpdateSessionPerDay(bool increment);
    void UpdateEventParkDaysLeft(bool specialParkActive, Time date);
    void IncreaseStringCounter(const std::string& key);
    int32_t GetMainParkRidesUnlocked(const Bustlefield::Progress::ProgressData& progress);
    int32_t GetMainAreasUnlocked(const Bustlefield::Progress::ProgressData& progress);
    int32_t GetSpecialParkRidesUnlocked(const Bustlefield::Progress::ProgressData& progress);
    int32_t GetEventAreasUnlocked(const Bustlefield::Progress::ProgressData& progress);
    int32_t GetTotalTimeSpendInSpecialParkBeingInIt();
    // Adds the player's user properties (device, player, currency, chests,
    // advertisements, offers, special park, progress, then the current park's
    // buildings and every mascot's level) to the dictionary.
    void Populate(UserProperties& dictionary, const Config* config, const ProgressData& progress);

private:
    Time Now() const;
    const Bustlefield::Clock::IServerTimerManager* m_serverTimerManager = nullptr;
};

}  // namespace Bustlefield::Progress

// The record is known by its plain name across the game.
using AnalyticsUserData = Bustlefield::Progress::AnalyticsUserData;
