/*
 * Keeps the player's analytics figures current and turns them into one flat set of user
 * properties. OnInit has to run first: it stores the game clock that the time calculations here
 * read through Now, and copies the device facts into the record. Between reports the Update and
 * Increase methods change single counters. Populate then writes the fields out in a fixed order,
 * calling ride, area and time getters that also store what they find, so a report changes the
 * record as well as reading it.
 */
#include "Game/persistence/AnalyticsUserData.h"

#include <fmt/format.h>
#include <sys/utsname.h>

#include <cmath>
#include <fstream>
#include <thread>

#include "Game/config/Config.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/persistence/BuildingsData.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"

namespace Bustlefield::Progress {

namespace {

// Never null: SetDeviceFactsSource turns a null argument back into FromSystem, and OnInit calls
// the pointer without a test. It is shared by all records, so a replacement stays until the source
// is set again.
AnalyticsDeviceFacts (*g_deviceFactsSource)() = &AnalyticsDeviceFacts::FromSystem;

std::string FormatDateTime(const Engine::DateTime& t) {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(), t.Second());
}

}  // namespace

// Each fact keeps its default when its source gives nothing: the model stays empty if uname fails,
// and the frequency stays 0 where /proc/cpuinfo can't be opened, since the first getline then
// fails.
AnalyticsDeviceFacts AnalyticsDeviceFacts::FromSystem() {
    AnalyticsDeviceFacts facts;
    utsname names{};
    if (uname(&names) == 0) facts.model = fmt::format("{} {}", names.sysname, names.machine);
    facts.cpuCount = static_cast<int32_t>(std::thread::hardware_concurrency());
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line)) {
        if (line.rfind("cpu MHz", 0) != 0) continue;
        const auto colon = line.find(':');
        if (colon == std::string::npos) break;
        try {
            // stod skips the blanks after the colon and the cast cuts the fraction: " 2893.202"
            // gives 2893. A text without a number makes stod throw, which leaves 0.
            facts.cpuFrequency = static_cast<int32_t>(std::stod(line.substr(colon + 1)));
        } catch (...) {
            facts.cpuFrequency = 0;
        }
        break;
    }
    return facts;
}

void AnalyticsUserData::SetDeviceFactsSource(AnalyticsDeviceFacts (*source)()) {
    g_deviceFactsSource = source ? source : &AnalyticsDeviceFacts::FromSystem;
}

// Without a clock it logs and answers a default DateTime, so callers still get a result, counted
// from that default time rather than the present.
Engine::DateTime AnalyticsUserData::Now() const {
    if (!m_serverTimerManager) {
        BFTLogger::LogError("[AnalyticsUserData] the record was used before OnInit gave it the game clock");
        return {};
    }
    return m_serverTimerManager->GetCurrentDateTimeUtc();
}

void AnalyticsUserData::OnInit(const Bustlefield::Clock::IServerTimerManager& timer) {
    // Only the address is kept, so the clock has to outlive the record. It is stored first because
    // GetCurrentUnixTimeSeconds below reads it through Now.
    m_serverTimerManager = &timer;
    // 0 stands for a record that has had no session yet. The flag has to be taken before the next
    // line replaces that 0 with the current time.
    firstTime = first_session_time == 0;
    if (first_session_time == 0) first_session_time = GetCurrentUnixTimeSeconds();
    if (!stringCounters) stringCounters.emplace();
    const auto facts = g_deviceFactsSource();
    device_model = facts.model;
    device_gpu_id = facts.gpuName;
    device_gpu_ram = facts.gpuMemory;
    device_cpu_freq = facts.cpuFrequency;
    device_cpu_count = facts.cpuCount;
    device_max_texture_size = facts.maxTextureSize;
    if (!session) session = std::make_shared<Bustlefield::Analytics::AnalyticsSession>();
    session->currentSessionStart = timer.GetCurrentDateTime();
    if (!actionTokensGained) actionTokensGained.emplace();
    offerId.reset();
}

int64_t AnalyticsUserData::GetCurrentUnixTimeSeconds() const {
    return (Now().Ticks() - Engine::DateTime::UnixEpochTicks) / Engine::TimeSpan::TicksPerSecond;
}

// Counts whole spans of 86400 seconds from the first session's own second, not calendar days:
// 86399 seconds give 0, 90000 give 1. As a side effect it rewrites last_session_time from
// lastSession, so lastSession has to be current before the call.
int64_t AnalyticsUserData::FullDaysPassedSinceFirstSession() {
    last_session_time = FormatDateTime(lastSession);
    return (GetCurrentUnixTimeSeconds() - first_session_time) / 86400;
}

// Counts sessions within the current 24-hour span since the first session. A call in a new span
// starts the count at 1 whatever increment says; within the same span only increment raises it.
// With three counted in span 0, a call in span 2 stores span 2 and a count of 1.
void AnalyticsUserData::UpdateSessionPerDay(bool increment) {
    const int64_t day = FullDaysPassedSinceFirstSession();
    if (day != last_session_number_since_install) {
        sessions_during_24h = 1;
        last_session_number_since_install = day;
    } else if (increment) {
        ++sessions_during_24h;
    }
}

void AnalyticsUserData::UpdateEventParkDaysLeft(bool specialParkActive, Time date) {
    if (!specialParkActive) {
        // -1 marks that no special park runs; Populate turns any negative value into the text
        // "None".
        event_park_days_left = -1;
        return;
    }
    double days = (date - Now()).TotalDays();
    // A park past its end counts as 0 days. Unclamped, -1.2 would round to -1 and be reported as
    // if no park ran.
    if (days < 0) days = 0;
    // Halves go to the even number (2.5 gives 2, 3.5 gives 4).
    event_park_days_left = static_cast<int32_t>(std::nearbyint(days));
}

void AnalyticsUserData::IncreaseStringCounter(const std::string& key) {
    if (!stringCounters) stringCounters.emplace();
    ++(*stringCounters)[key];
}

// Recounts only while the main park is the current one; in another park, or when the record is
// missing, the figure from the last count is returned.
int32_t AnalyticsUserData::GetMainParkRidesUnlocked(const Bustlefield::Progress::ProgressData& progress) {
    if (progress.parksData && progress.currentParkId == Bustlefield::Progress::kMainParkId) {
        if (const auto* main = progress.parksData->TryGet(Bustlefield::Progress::kMainParkId); main && *main)
            main_rides_unlocked = (*main)->GetPlacedBuildingsCount();
    }
    return main_rides_unlocked;
}

int32_t AnalyticsUserData::GetMainAreasUnlocked(const Bustlefield::Progress::ProgressData& progress) {
    if (progress.currentParkData && progress.currentParkData->unlockedAreas &&
        progress.currentParkId == Bustlefield::Progress::kMainParkId) {
        main_areas_unlocked = static_cast<int32_t>(progress.currentParkData->unlockedAreas->size());
    }
    return main_areas_unlocked;
}

int32_t AnalyticsUserData::GetSpecialParkRidesUnlocked(const Bustlefield::Progress::ProgressData& progress) {
    // An unset id also compares unequal to the main park's, so the separate test is what keeps the
    // dereference in the lookup below valid.
    if (progress.parksData && progress.currentParkId && progress.currentParkId != Bustlefield::Progress::kMainParkId) {
        if (const auto* park = progress.parksData->TryGet(*progress.currentParkId); park && *park)
            event_rides_unlocked = (*park)->GetPlacedBuildingsCount();
    }
    return event_rides_unlocked;
}

int32_t AnalyticsUserData::GetEventAreasUnlocked(const Bustlefield::Progress::ProgressData& progress) {
    if (progress.currentParkData && progress.currentParkData->unlockedAreas &&
        progress.currentParkId != Bustlefield::Progress::kMainParkId) {
        event_areas_unlocked = static_cast<int32_t>(progress.currentParkData->unlockedAreas->size());
    }
    return event_areas_unlocked;
}

// Adds the seconds since the stored mark and moves the mark to now, so no span is counted twice:
// with the mark at 10:00:00, a call at 10:01:30 adds 90 and one at 10:02:00 adds 30. The mark has
// to be set on entry to the park, because the whole time since it counts.
int32_t AnalyticsUserData::GetTotalTimeSpendInSpecialParkBeingInIt() {
    const auto now = Now();
    const int64_t seconds = (now - dateTimeEventParkLastConection).Ticks() / Engine::TimeSpan::TicksPerSecond;
    time_spent_event_park = static_cast<int32_t>(static_cast<int64_t>(time_spent_event_park) + seconds);
    dateTimeEventParkLastConection = now;
    return time_spent_event_park;
}

void UserProperties::Add(const std::string& key, AnalyticsValue value) {
    if (!m_values.try_add(key, std::move(value)))
        BFTLogger::LogError("[AnalyticsUserData] the user property \"" + key + "\" was added twice; the first value stays");
}

namespace {
int64_t Balance(const ProgressData& progress, Currencies::Currency currency) {
    if (!progress.obscuredCurrencies) return 0;
    const auto* value = progress.obscuredCurrencies->TryGet(currency);
    return value ? *value : 0;
}
std::string TextOf(const Text& t) { return t.value_or(std::string()); }
}  // namespace

// Needs OnInit before it, for the clock. config may be null or without data; the config name is
// then empty and the mascot levels are left out. Steps 1 to 9 use Add, where a repeated key is
// refused, and step 10 uses Set, where the later value wins.
void AnalyticsUserData::Populate(UserProperties& d, const Config* config, const ProgressData& progress) {
    const bool hasConfig = config && config->HasData();
    // 1. device
    d.Add("device_model", TextOf(device_model));
    d.Add("device_gpu", TextOf(device_gpu_id));
    d.Add("device_gpu_ram", int64_t{device_gpu_ram});
    d.Add("device_cpu_freq", int64_t{device_cpu_freq});
    d.Add("device_cpu_count", int64_t{device_cpu_count});
    d.Add("device_max_texture_size", int64_t{device_max_texture_size});
    d.Add("notifications_enabled", NotificationsEnabled);
    d.Add("avg_fps", int64_t{fps});
    const auto* version = hasConfig ? config->Version() : nullptr;
    d.Add("config_name", version ? version->name : std::string());
    // 2. player
    d.Add("last_seen", GetCurrentUnixTimeSeconds());
    d.Add("ingame_sessions", int64_t{ingame_sessions});
    d.Add("session_during_day", sessions_during_24h);
    // FullDaysPassedSinceFirstSession writes this text, so it shows lastSession as of the latest
    // such call.
    d.Add("last_time_login", TextOf(last_session_time));
    d.Add("config_client_id_source", std::string(configClientIdResolvedOnClient ? "client" : "server"));
    // 3. currency
    d.Add("total_soft_gained", total_soft_gained);
    d.Add("total_soft_spent", total_soft_spent);
    d.Add("total_hard_gained", total_hard_gained);
    d.Add("total_hard_spent", total_hard_spent);
    d.Add("number_of_soft_purchases", soft_purchases_count);
    d.Add("number_of_hard_purchases", hard_purchases_count);
    d.Add("current_soft", Balance(progress, Currencies::Currency::Gold));
    d.Add("current_hard", Balance(progress, Currencies::Currency::Gems));
    // 4. chests
    d.Add("total_chest_opened", int64_t{total_chest_opened});
    d.Add("total_free_chest_opened", int64_t{total_free_chest_opened});
    d.Add("total_chest_purchased", int64_t{total_chest_purchased});
    d.Add("total_small_chest_purchased", int64_t{total_small_chest_purchased});
    d.Add("total_medium_chest_purchased", int64_t{total_medium_chest_purchased});
    d.Add("total_big_chest_purchased", int64_t{total_big_chest_purchased});
    // 5. advertisements
    d.Add("total_ads_watched", int64_t{total_ads_watched});
    d.Add("total_ads_offline_income_watched", int64_t{total_ads_offline_income_watched});
    d.Add("total_cinema_ads_watched", int64_t{total_cinema_ads_watched});
    d.Add("no_ads_purchased", no_ads_purchased);
    // 6. offers
    d.Add("offer_id", offerId ? *offerId : std::string("none"));
    d.Add("offersSeen", int64_t{offersSeen});
    d.Add("unique_offers_seen", int64_t{unique_offers_seen});
    d.Add("total_offers_purchased", int64_t{total_offers_purchased});
    // 7. special park
    d.Add("event_park_on", event_park_on);
    d.Add("number_event_parks_played", int64_t{number_event_parks_played});
    d.Add("current_event_park", TextOf(current_event_park));
    d.Add("total_event_tokens_gained", int64_t{total_event_tokens_gained});
    d.Add("last_event_number_rewards", int64_t{last_event_number_rewards});
    d.Add("last_event_park_id", TextOf(last_event_park_id));
    d.Add("event_park_current_rewards", int64_t{event_park_current_rewards});
    d.Add("event_park_days_left", event_park_days_left < 0 ? std::string("None") : std::to_string(event_park_days_left));
    d.Add("event_session_number", int64_t{event_session_number});
    d.Add("event_total_evolutions", int64_t{event_total_evolutions});
    // This call and the next refresh event_rides_unlocked and event_areas_unlocked, which the
    // totals in step 9 read, so they have to stay ahead of those.
    d.Add("event_rides_unlocked", int64_t{GetSpecialParkRidesUnlocked(progress)});
    d.Add("event_areas_unlocked", int64_t{GetEventAreasUnlocked(progress)});
    // 8. friends
    d.Add("total_invites_sent", int64_t{total_invites_sent});
    d.Add("total_friends_installs", int64_t{total_friends_installs});
    d.Add("account_restored", account_restored);
    // 9. progress
    d.Add("fireworks_used_times", int64_t{fireworks_used_times});
    d.Add("sickness_unlocked", sickness_unlocked);
    d.Add("critical_emotions_unlocked", critical_emotions_unlocked);
    d.Add("mascots_unlocked", int64_t{mascots_unlocked});
    d.Add("common_mascots_unlocked", int64_t{common_mascots_unlocked});
    d.Add("rare_mascots_unlocked", int64_t{rare_mascots_unlocked});
    d.Add("epic_mascots_unlocked", int64_t{epic_mascots_unlocked});
    d.Add("total_rides_upgrades", int64_t{total_rides_upgrades});
    d.Add("main_total_evolutions", int64_t{main_total_evolutions});
    d.Add("available_rides_to_place", int64_t{available_rides_to_place});
    total_areas_unlocked = event_areas_unlocked + main_areas_unlocked;
    d.Add("total_areas_unlocked", int64_t{total_areas_unlocked == 0 ? 1 : total_areas_unlocked});
    d.Add("total_rides_unlocked", int64_t{event_rides_unlocked + main_rides_unlocked});
    d.Add("evolutions_total_number", int64_t{evolutions_total_number});
    d.Add("total_trophies_gained", int64_t{total_trophies_gained});
    // Sent one higher than stored, so 0 goes out as 1; widening comes before the addition, so the
    // sum can't overflow.
    d.Add("parks_unlocked", int64_t{parks_unlocked} + 1);
    park_id = TextOf(progress.currentParkId);
    d.Add("park_id", *park_id);
    // Outside the main park this also advances the stored time, so each report there adds the
    // seconds since the mark was last moved. In the main park the stored figure goes out
    // unchanged.
    d.Add("time_spent_event_park", int64_t{*park_id != kMainParkId ? GetTotalTimeSpendInSpecialParkBeingInIt() : time_spent_event_park});
    d.Add("main_rides_unlocked", int64_t{GetMainParkRidesUnlocked(progress)});
    d.Add("main_areas_unlocked", int64_t{GetMainAreasUnlocked(progress)});
    d.Add("number_of_builders", int64_t{progress.buildersBuildingsBought} + 1);
    d.Add("last_leaderboard_rank", int64_t{last_leaderboard_rank});
    d.Add("current_leaderboard_rank", int64_t{current_leaderboard_rank});

    // 10. the current park's buildings (set: these may repeat keys of the steps above)
    if (const auto& park = progress.currentParkData) {
        if (park->decorationBuildings) {
            // Summed over the rows by type and set even when 0: tree rows with 3 and 4 buildings
            // give a trees_count of 7.
            int64_t food = 0, trees = 0;
            for (const auto& row : *park->decorationBuildings) {
                if (!row) continue;
                const int64_t count = park->GetBuildingsCount(row->id);
                d.Set(row->analyticsId + "_count", count);
                if (row->type == ParkBuildings::BuildingType::Tree) trees += count;
                if (row->type == ParkBuildings::BuildingType::Food) food += count;
            }
            d.Set("foodstands_count", food);
            d.Set("trees_count", trees);
        } else {
            BFTLogger::LogError("[AnalyticsUserData] PopulateProgress: playerProgressData.currentParkData.decorationBuildings is null!");
        }
        if (park->attractionBuildings) {
            for (const auto& row : *park->attractionBuildings) {
                if (!row) continue;
                const auto record = park->GetBuildingData(row->id);
                const bool locked = !record || record->locked;
                d.Set("total_" + row->analyticsId + "_level", int64_t{locked ? 0 : park->GetBuildingLevel(row->id)});
            }
            // The properties keep insertion order, so with a second pass the "total_" keys form
            // one block and the "evolution_" keys another.
            for (const auto& row : *park->attractionBuildings) {
                if (!row) continue;
                const auto record = park->GetBuildingData(row->id);
                const bool locked = !record || record->locked;
                const bool standing = record && (record->opened || record->stored || record->evolving);
                // A missing record makes locked true, and that test comes first, so record is
                // dereferenced only when it exists.
                d.Set("evolution_" + row->analyticsId + "_level", int64_t{!locked && standing ? record->evolutionLevel : 0});
            }
        } else {
            BFTLogger::LogError("[AnalyticsUserData] PopulateProgress: playerProgressData.currentParkData.attractionBuildings is null!");
        }
        if (park->buildingsData) {
            for (const auto& [id, record] : *park->buildingsData) {
                if (!record || record->locked || !record->modules) continue;
                // Module levels are stored from 0 and reported from 1: a stored 4 is sent as 5.
                for (const auto& [moduleId, module] : *record->modules)
                    if (module) d.Set(moduleId + "_level", int64_t{module->level} + 1);
            }
        } else {
            BFTLogger::LogError("[AnalyticsUserData] PopulateProgress: playerProgressData.currentParkData.buildingsData is null!");
        }
    }

    // 11. every mascot's level; a repeated id gets the "_bis_level" key
    if (hasConfig)
        for (const auto& mascot : config->Mascots()) {
            std::string key = "total_" + mascot.id + "_level";
            // An attraction in step 10 can already hold this key, as can an earlier mascot.
            // Checking first moves this mascot to the second key; Add alone would drop its level.
            if (d.Contains(key)) key = "total_" + mascot.id + "_bis_level";
            d.Add(key, int64_t{progress.GetMascotLevel(mascot.id)});
        }
}

}  // namespace Bustlefield::Progress
