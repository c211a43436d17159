/*
 * Adds what the game knows to analytics events: user properties from the player's record, extra
 * parameters for launch, session and shop events, and a long summary when a session completes.
 * Track hands an event to the base tracker, while m_last gathers a copy of its name, parameters
 * and user properties. A session start can come before the player data, so it is first marked in
 * m_startNewSession and carried out by CheckStartNewSession once the data is loaded. The summary
 * reads the counters of the session opened there. GetReason stands apart and turns currency
 * reasons into short texts.
 */
#include "Game/analytics/tracking/GameAnalyticsTracker.h"

#include <cmath>
#include <memory>

#include <nlohmann/json.hpp>

#include "Engine/Core/Time.h"
#include "Game/config/Config.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/faces/ISessionState.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/PlayerDataLoaded.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "VModules/Analytics/AnalyticsModule.h"

namespace Bustlefield::Analytics {

using VModules::Analytics::EventData;
using VModules::Analytics::Value;
using Currencies::CurrencyReason;

namespace {
// Tries the number first, then the flag, and takes anything else as text. std::get throws if the
// variant holds none of the three, so a new alternative in AnalyticsValue needs its own line here.
Value ToValue(const Progress::AnalyticsValue& v) {
    if (const auto* n = std::get_if<int64_t>(&v)) return *n;
    if (const auto* b = std::get_if<bool>(&v)) return *b;
    return std::get<std::string>(v);
}
}  // namespace

void AnalyticsDataWrapper::Populate(Progress::UserProperties& map) const {
    // Without loaded player data the map stays as it was, so callers get no properties rather than
    // an error.
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return;
    m_playerService->AnalyticsUserData().Populate(map, m_config, m_playerService->Progress());
}

// Collects the record's properties through the other overload, then converts them one by one into
// the module's value type. The sink receives the whole map afterwards, including entries the
// caller had put in before the call.
void AnalyticsDataWrapper::Populate(EventData& map) const {
    Progress::UserProperties properties;
    Populate(properties);
    for (const auto& [key, value] : properties.values()) map.Set(key, ToValue(value));
    if (m_sink) m_sink->userProperties = map;
}

GameAnalyticsTracker::GameAnalyticsTracker(const Config* config, Progress::IPlayerService* playerService,
                                           ParksSystem::IParksManager* parksManager, Lifecycle::ISessionState* sessionState)
    : m_config(config), m_playerService(playerService), m_parksManager(parksManager), m_sessionState(sessionState) {
    // Taken once, when the tracker is built. Both launch events report this same number as
    // "loading_time", however much later they are sent.
    m_loadingTime = Engine::Time::realtimeSinceStartup();
    userData().SetupInstances(config, playerService);
}

GameAnalyticsTracker::~GameAnalyticsTracker() { Dispose(); }

VModules::Analytics::AUserData* GameAnalyticsTracker::GetUserData() {
    // The wrapper keeps nothing of its own: a fresh one each run, never read from the store.
    if (!m_userDataReady) {
        m_userDataReady = true;
        // This installs a new wrapper, so what the constructor gave to the earlier one does not
        // carry over: the configuration, the player service and the sink have to be set here
        // again.
        SetUserData(std::make_unique<AnalyticsDataWrapper>());
        userData().playerPrefsKey = playerPrefsKey();
        userData().SetupInstances(m_config, m_playerService);
        // The wrapper keeps a plain pointer to m_last, which therefore has to stay a member at a
        // fixed address for as long as the wrapper is in use.
        userData().SetSink(&m_last);
    }
    return &userData();
}

void GameAnalyticsTracker::Initialize() {
    // Both the container (at the project context's start) and the analytics module (after its first
    // session start) call this: the session starts running and the player-data notice is heard once.
    if (m_sessionState) m_sessionState->SetSessionState(false);
    // Without a player service the flag stays unset and nothing is chained. The session state
    // above is still set on each call.
    if (m_listening || !m_playerService) return;
    m_listening = true;
    // This is how a session start that came too early gets done: the published player data runs
    // the check again, and a pending m_startNewSession is then carried out.
    Progress::ChainPlayerDataLoaded(*m_playerService, m_alive, [this] { CheckStartNewSession(); });
}

void GameAnalyticsTracker::Dispose() {
    // m_alive doubles as the mark of a disposed tracker. Since the destructor calls Dispose too,
    // an explicit Dispose followed by destruction shuts the module down once. It is reset before
    // Shutdown, so a call that came back here during the shutdown would return at once.
    if (!m_alive) return;
    m_alive.reset();
    // The module holds this tracker; the run that made both ends here.
    VModules::Analytics::AnalyticsModule::Shutdown();
}

void GameAnalyticsTracker::Track(const std::string& eventName, const EventData* eventParams,
                                 VModules::Analytics::ETrackingEndpoint endpoint) {
    AScriptableTracker::TrackEvent(eventName, eventParams, endpoint);
}

void GameAnalyticsTracker::OnBeforeTrackEvent(const std::string& eventName) {
    // Assigned in place, so the wrapper's sink pointer stays valid. It must come before the user
    // properties and parameters of the event are written, or it would wipe them; without it,
    // m_last could keep values of the previous event.
    m_last = TrackedEvent{};
    m_last.name = eventName;
}

// Opens a session only when one is marked and the player data is loaded. If the data is missing
// the mark stays set, so the next publication tries again; once done it is cleared, so later
// publications in the same session do not reset the counters.
void GameAnalyticsTracker::CheckStartNewSession() {
    if (!m_startNewSession || !m_playerService || !m_playerService->IsPlayerDataLoaded()) return;
    m_startNewSession = false;
    auto& record = m_playerService->AnalyticsUserData();
    ++record.ingame_sessions;
    // A new object replaces the old one, so the session's counters start afresh, while fields of
    // the record itself, such as the leaderboard ranks, carry over.
    record.session = std::make_shared<AnalyticsSession>();
    record.UpdateSessionPerDay(true);
    const std::string special = m_parksManager ? m_parksManager->SpecialParkAvailable() : std::string();
    const auto& parks = m_playerService->Progress().parksData;
    // Yields null when no special park is available, when there is no parks data, or when the park
    // has no entry. An entry can also be empty, which is why the next line tests both the pointer
    // and what it points to.
    const auto* park = !special.empty() && parks ? parks->TryGet(special) : nullptr;
    if (park && *park) record.UpdateEventParkDaysLeft(true, (*park)->parkFinishDate);
    else record.UpdateEventParkDaysLeft(false, {});
}

// Adds parameters according to the event's name; a name that matches no branch gets none. In every
// case the result is copied to m_last and counted.
void GameAnalyticsTracker::PopulateExtraEventData(const std::string& eventName, EventData& data) {
    namespace E = VModules::Analytics::AnalyticsEvents;
    if (eventName == E::LAUNCH_FIRST_TIME) {
        // Before the configuration has data, or when it has no version, "config_name" is sent as
        // an empty text instead of being left out.
        const auto* version = m_config && m_config->HasData() ? m_config->Version() : nullptr;
        data.Set("config_name", version ? version->name : std::string());
        data.Set("loading_time", m_loadingTime);
    } else if (eventName == E::LAUNCH_SESSION_STARTED) {
        // The mark is set and tried at once, before "number_day" is read, so with loaded player
        // data the number comes from the record after UpdateSessionPerDay(true). Without the data
        // the event carries 0 and the session is opened at the next publication.
        m_startNewSession = true;
        CheckStartNewSession();
        const bool loaded = m_playerService && m_playerService->IsPlayerDataLoaded();
        data.Set("number_day", int64_t{loaded ? m_playerService->AnalyticsUserData().sessions_during_24h : 0});
        data.Set("loading_time", m_loadingTime);
    } else if (eventName == E::LAUNCH_SESSION_COMPLETED) {
        // AddSessionSummary uses the record and its session without checking them, so this
        // condition has to stay in front of the call. If it fails, the event goes on without a
        // summary.
        if (m_playerService && m_playerService->IsPlayerDataLoaded() && m_playerService->AnalyticsUserData().session) AddSessionSummary(data);
    } else if (eventName == "SHOP_PURCHASE_ADDED" || eventName == "SHOP_PURCHASE_STARTED" || eventName == "SHOP_PURCHASE_FAILED") {
        const bool loaded = m_playerService && m_playerService->IsPlayerDataLoaded();
        // The key is present in all three shop events; its text is empty when no park is current
        // or the player data is not loaded.
        data.Set("park_id", loaded ? m_playerService->Progress().currentParkId.value_or(std::string()) : std::string());
    }
    // Copied after the branches, so m_last holds the caller's parameters together with the added
    // ones.
    m_last.eventData = data;
    ++m_tracked;
}

// Fills in the totals of the session that is ending. It is more than a read: it also updates the
// record's daily count and its last session time, so it should run once for each session end.
void GameAnalyticsTracker::AddSessionSummary(EventData& data) {
    auto& record = m_playerService->AnalyticsUserData();
    const auto& s = *record.session;
    const int64_t v = s.visitors;
    // The share of the session's visitors as a fraction: 3 sick among 12 visitors give 0.25. With
    // no visitors it is 0, which avoids a division by zero. Nothing caps it at 1.
    auto ratio = [&](int64_t count) { return v >= 1 ? static_cast<float>(count) / static_cast<float>(v) : 0.0f; };
    const int64_t leftPark = s.numVisitorsLeftPark;
    // Halves go to the even neighbour (the default rounding mode).
    auto average = [&](int64_t sum) {
        // The divisor is the number of visitors who left the park, not of all who came. A sum of 5
        // over 2 leavers is 2.5 and becomes 2; a sum of 7 is 3.5 and becomes 4. With nobody gone
        // the result is 0.
        return v >= 1 && leftPark >= 1 ? static_cast<float>(std::nearbyint(static_cast<double>(sum) / static_cast<double>(leftPark))) : 0.0f;
    };
    // The cast comes before the division, so 30 of 40 likes give 0.75 and not the 0 of an integer
    // division.
    const float likes = v >= 1 && s.likes_total >= 1 ? static_cast<float>(s.likes_collected) / static_cast<float>(s.likes_total) : 0.0f;
    nlohmann::ordered_json byRide;
    // Set up as an array first, so a session without entries still sends the key with an empty
    // list.
    byRide["photo_booth_by_ride"] = nlohmann::ordered_json::array();
    if (v >= 1)
        for (const auto& booth : s.photoBoothVisitorsGroup.listPhotoBoothVisitors) {
            nlohmann::ordered_json entry;
            // As a double, this keeps the fractions: 3 matches of 8 give 37.5. These values are
            // percentages up to 100, unlike the fractions made by ratio, and a booth with nobody
            // available gets 0.
            const double available = static_cast<double>(booth.totalVisitorsAvailable);
            entry["ride_id"] = booth.rideId;
            entry["percent_one_condition"] = available > 0 ? static_cast<float>(booth.totalVisitorsMatchOneCondition * 100.0 / available) : 0.0f;
            entry["percent_both_conditions"] = available > 0 ? static_cast<float>(booth.totalVisitorsMatchBothConditions * 100.0 / available) : 0.0f;
            byRide["photo_booth_by_ride"].push_back(std::move(entry));
        }
    // During this call the record still holds the previous lastSession, as the new time is written
    // on the next line. Swapping the two would let the call see the new one.
    record.UpdateSessionPerDay(false);
    // Turns Unix seconds into engine ticks: 90 seconds after the epoch become UnixEpochTicks plus
    // 90 times TicksPerSecond.
    record.lastSession = Engine::DateTime(Engine::DateTime::UnixEpochTicks + record.GetCurrentUnixTimeSeconds() * Engine::TimeSpan::TicksPerSecond);
    // The braces fix the stored type and refuse narrowing, so changing a counter to a
    // floating-point field stops the build here instead of silently cutting its value.
    data.Set("soft_gained", int64_t{s.soft_gained});
    data.Set("soft_spent", int64_t{s.soft_spent});
    data.Set("soft_rides_gained", int64_t{s.rides_gained});
    data.Set("soft_entrance_gained", int64_t{s.entrance_gained});
    // Keys and fields do not always share a name: the gifts come from exit_shop_gained, and
    // "soft_paid_pack" further down from soft_purchased. The key is what gets sent, so renaming a
    // field should leave it alone.
    data.Set("soft_gifts_gained", int64_t{s.exit_shop_gained});
    data.Set("soft_refunds", int64_t{s.exit_shop_refunds});
    data.Set("angry_visitors", ratio(s.angry_visitors));
    data.Set("sick_visitors", ratio(s.sick_visitors));
    data.Set("puking_visitors", ratio(s.puking_visitors));
    data.Set("soft_food_gained", int64_t{s.soft_food_gained});
    data.Set("soft_paid_pack", int64_t{s.soft_purchased});
    data.Set("soft_gained_offline_income", int64_t{s.soft_gained_offline_income});
    data.Set("soft_paid_conversion", int64_t{s.soft_paid_conversion});
    data.Set("soft_fireworks", int64_t{s.soft_gained_fireworks});
    data.Set("soft_gacha", int64_t{s.soft_gacha});
    // The share is measured outside the tracker, behind the interface that AnalyticsManager
    // implements. Without a provider it is sent as 0.
    data.Set("fireworks_active_share", int32_t{m_fireworksTimeProvider ? m_fireworksTimeProvider->GetFireworksTimeShare() : 0});
    data.Set("soft_gained_cinema", int64_t{s.soft_gained_cinema});
    data.Set("photobooth_visitor", ratio(s.photobooth_visitors));
    data.Set("photobooth_both_conditions", ratio(s.photobooth_both_conditions));
    data.Set("soft_ads_gained", int64_t{s.soft_ads_gained});
    data.Set("soft_currency_photobooth", int64_t{s.soft_currency_photobooth});
    // The nested list travels as one JSON text. The key inside it is spelled
    // "photo_booth_by_ride", unlike the parameter's own key.
    data.Set("photobooth_by_ride", byRide.dump());
    data.Set("soft_gained_offline_ads", int64_t{s.soft_gained_offline_ads});
    data.Set("soft_gained_friend_referral", int64_t{s.soft_gained_friend_referral});
    data.Set("critical_emotions", ratio(s.critical_emotions));
    data.Set("critical_thrill", ratio(s.critical_thrill));
    data.Set("critical_cute", ratio(s.critical_cute));
    data.Set("critical_funny", ratio(s.critical_funny));
    data.Set("critical_hunger", ratio(s.critical_hunger));
    data.Set("critical_sick", ratio(s.critical_sick));
    data.Set("critical_angry", ratio(s.critical_angry));
    data.Set("critical_fear", ratio(s.critical_fear));
    data.Set("space_critical_fullness", ratio(s.space_critical_fullness));
    // Despite their names these session fields are used as running sums; the average is only
    // formed here.
    data.Set("avg_thrill_lvl", average(s.avg_thrill_lvl));
    data.Set("avg_cute_lvl", average(s.avg_cute_lvl));
    data.Set("avg_fun_lvl", average(s.avg_fun_lvl));
    data.Set("avg_hungry_lvl", average(s.avg_hungry_lvl));
    data.Set("avg_sickness_lvl", average(s.avg_sickness_lvl));
    data.Set("avg_angry_lvl", average(s.avg_angry_lvl));
    data.Set("avg_fear_lvl", average(s.avg_fear_lvl));
    data.Set("likes_collected", likes);
    data.Set("soft_gained_likes", int64_t{s.soft_gained_likes});
    data.Set("event_tokens_gained", int32_t{s.event_tokens_gained});
    data.Set("total_upgrades", s.Total_upgrades());
    data.Set("ride_upgrades", s.total_rides_upgrades);
    data.Set("food_upgrades", s.total_food_upgrades);
    data.Set("services_upgrades", s.total_services_upgrades);
    data.Set("number_of_visitors", int64_t{s.visitors});
    data.Set("soft_spent_ride_upgrades", int64_t{s.soft_spent_ride_upgrades});
    data.Set("soft_spent_entrance_upgrades", int64_t{s.soft_spent_entrance_upgrades});
    data.Set("soft_spent_shops_upgrades", int64_t{s.soft_spent_shops_upgrades});
    data.Set("soft_spent_decorations", int64_t{s.soft_spent_decorations});
    data.Set("soft_spent_services_upgrades", int64_t{s.soft_spent_services_upgrades});
    data.Set("soft_spent_well_fee_upgrade", int64_t{s.soft_spent_well_fee_upgrade});
    data.Set("special_currency_spent_fireworks_duration", int64_t{s.special_currency_spent_fireworks_duration});
    data.Set("special_currency_spent", int64_t{s.special_currency_spent});
    // The first well's field has no number, while its key ends in 1; the second and third match.
    data.Set("soft_gained_wishing_well_1", int64_t{s.soft_gained_wishing_well});
    data.Set("soft_gained_wishing_well_2", int64_t{s.soft_gained_wishing_well_2});
    data.Set("soft_gained_wishing_well_3", int64_t{s.soft_gained_wishing_well_3});
    data.Set("special_currency_spent_well_fee_upgrade", int64_t{s.special_currency_spent_well_fee_upgrade});
    data.Set("special_currency_spent_area_9", int64_t{s.special_currency_spent_area_9});
    data.Set("special_currency_spent_area_11", int64_t{s.special_currency_spent_area_11});
    data.Set("special_currency_spent_area_13", int64_t{s.special_currency_spent_area_13});
    data.Set("special_currency_spent_haunted_house", int64_t{s.special_currency_spent_haunted_house});
    data.Set("special_currency_spent_haunted_evolve", int64_t{s.special_currency_spent_haunted_evolve});
    data.Set("special_currency_spent_space_attack", int64_t{s.special_currency_spent_space_attack});
    data.Set("special_currency_spent_space_attack_evolve", int64_t{s.special_currency_spent_space_attack_evolve});
    data.Set("special_currency_spent_shops", int64_t{s.special_currency_spent_shops});
    data.Set("hard_gained_piggy", int64_t{s.hard_gained_piggy});
    data.Set("soft_spent_evolutions", int64_t{s.soft_spent_evolutions});
    data.Set("soft_spent_rides_unlock", int64_t{s.soft_spent_rides_unlock});
    data.Set("soft_spent_services_placed", int64_t{s.soft_spent_services_placed});
    data.Set("soft_spent_shops_placed", int64_t{s.soft_spent_shops_placed});
    data.Set("soft_spent_area_unlock", int64_t{s.soft_spent_area_unlock});
    data.Set("park_ride_stashed", int64_t{s.park_ride_stashed});
    data.Set("decorations_stashed", int64_t{s.decorations_stashed});
    data.Set("services_stashed", int64_t{s.services_stashed});
    data.Set("shops_stashed", int64_t{s.shops_stashed});
    data.Set("items_unstashed", int64_t{s.items_unstashed});
    data.Set("hard_gained_evolution", int64_t{s.hard_gained_evolution});
    data.Set("hard_gained_cinema", int64_t{s.hard_gained_cinema});
    data.Set("hard_gained_gacha_small_chest", int64_t{s.hard_gained_gacha_small_chest});
    data.Set("hard_gained_gacha_small_free_chest", int64_t{s.hard_gained_gacha_small_free_chest});
    data.Set("hard_gained_gacha_small_ad_chest", int64_t{s.hard_gained_gacha_small_ad_chest});
    data.Set("hard_gained_gacha_medium_chest", int64_t{s.hard_gained_gacha_medium_chest});
    data.Set("hard_gained_gacha_medium_free_chest", int64_t{s.hard_gained_gacha_medium_free_chest});
    data.Set("hard_gained_gacha_medium_ad_chest", int64_t{s.hard_gained_gacha_medium_ad_chest});
    data.Set("hard_gained_gacha_big_chest", int64_t{s.hard_gained_gacha_big_chest});
    data.Set("hard_gained_gacha_big_free_chest", int64_t{s.hard_gained_gacha_big_free_chest});
    data.Set("hard_gained_gacha_big_ad_chest", int64_t{s.hard_gained_gacha_big_ad_chest});
    data.Set("hard_gained_purchase_gems1", int64_t{s.hard_gained_purchase_gems1});
    data.Set("hard_gained_purchase_gems2", int64_t{s.hard_gained_purchase_gems2});
    data.Set("hard_gained_purchase_gems3", int64_t{s.hard_gained_purchase_gems3});
    data.Set("hard_gained_purchase_gems4", int64_t{s.hard_gained_purchase_gems4});
    data.Set("hard_gained_purchase_gems5", int64_t{s.hard_gained_purchase_gems5});
    data.Set("hard_gained_purchase_gems6", int64_t{s.hard_gained_purchase_gems6});
    data.Set("hard_gained_task_board_claim", int64_t{s.hard_gained_task_board_claim});
    data.Set("hard_gained_task_board_progress", int64_t{s.hard_gained_task_board_progress});
    data.Set("hard_gained_gacha_expansions", int64_t{s.hard_gained_gacha_expansions});
    data.Set("soft_gained_big_show_notes", int64_t{s.soft_gained_big_show_notes});
    data.Set("soft_gained_big_show_notes_sequence", int64_t{s.soft_gained_big_show_notes_sequence});
    data.Set("soft_gained_taskboard_claim", int64_t{s.soft_gained_taskboard_claim});
    data.Set("soft_gained_taskboard_progress", int64_t{s.soft_gained_taskboard_progress});
    data.Set("soft_gained_send_resources", int64_t{s.soft_gained_send_resources});
    data.Set("special_currency_spent_big_show_renovate", int64_t{s.special_currency_spent_big_show_renovate});
    data.Set("special_currency_spent_big_show_improve", int64_t{s.special_currency_spent_big_show_improve});
    data.Set("special_currency_gained", int64_t{s.special_currency_gained});
    data.Set("tasks_completed", int32_t{s.tasks_completed});
    data.Set("current_taskboard_xp", int32_t{s.current_taskboard_xp});
    data.Set("big_show_1_number_of_renovations", int32_t{s.big_show_1_number_of_renovations});
    data.Set("big_show_1_number_of_improvements", int32_t{s.big_show_1_number_of_improvements});
    data.Set("big_show_2_number_of_renovations", int32_t{s.big_show_2_number_of_renovations});
    data.Set("big_show_2_number_of_improvements", int32_t{s.big_show_2_number_of_improvements});
    // The total already contains the daily part, which is also sent alone on the next line: 50
    // instant and 20 daily gems give 70 and 20. Adding the two keys would count the daily gems
    // twice.
    data.Set("hard_gained_vip_club_total", int64_t{s.hard_gained_vip_club_instant + s.hard_gained_vip_club_daily});
    data.Set("hard_gained_vip_club_daily", int64_t{s.hard_gained_vip_club_daily});
    // Both ranks belong to the record, not the session, so opening a new session does not clear
    // them.
    data.Set("current_leaderboard_rank", int32_t{record.current_leaderboard_rank});
    data.Set("last_leaderboard_rank", int32_t{record.last_leaderboard_rank});
    data.Set("hard_gained_leaderboard", int64_t{s.hard_gained_leaderboard});
    data.Set("soft_spent_winter_park_unlock", int64_t{s.soft_spent_winter_park_unlock});

    // Cross-checks the books: the single sources of soft currency must add up to soft_gained. With
    // 100 gained, but only 60 from rides and 30 from the entrance, the sum is 90 and an error is
    // logged. A new source has to be added here or be counted in soft_gained_other. That field and
    // soft_cheated take part although no key sends them.
    const int64_t sum = s.rides_gained + s.entrance_gained + s.exit_shop_gained + s.soft_food_gained + s.soft_cheated + s.soft_purchased +
                        s.soft_gained_wishing_well + s.soft_gained_offline_income + s.soft_gained_fireworks + s.soft_paid_conversion +
                        s.soft_gained_cinema + s.soft_gained_offline_ads + s.soft_gained_likes + s.soft_gacha + s.soft_gained_friend_referral +
                        s.soft_gained_wishing_well_2 + s.soft_gained_wishing_well_3 + s.soft_gained_taskboard_claim +
                        s.soft_gained_taskboard_progress + s.soft_gained_big_show_notes + s.soft_gained_big_show_notes_sequence +
                        s.soft_gained_send_resources + s.soft_gained_other;
    // The parameters are all set by now, so a mismatch is only logged and the event keeps its
    // data.
    if (s.soft_gained != sum) BFTLogger::LogError("Economy issue", "Analytics");
}

// Maps a currency reason to its text. Two reasons need more than the enum value and look it up in
// the temporary parameters, so the caller has to store those before asking.
std::string GameAnalyticsTracker::GetReason(CurrencyReason reason, const EventData& temp) {
    auto tempText = [&](const char* key) -> std::optional<std::string> {
        const auto* v = temp.Find(key);
        // A missing key is kept apart from an empty text: only the missing one leads to the
        // fallbacks below.
        if (!v) return std::nullopt;
        return VModules::Analytics::ValueText(*v);
    };
    switch (reason) {
        case CurrencyReason::EntranceIncome: return "entrance_income";
        case CurrencyReason::AttractionIncome: return "ride_income";
        case CurrencyReason::AttractionUnlock: return "ride_unlock";
        case CurrencyReason::AttractionUpgrade: {
            // An upgrade reports the stored text; without one it gets the same text as
            // AttractionUnlock.
            auto t = tempText("ride_upgrade_reason");
            return t ? *t : "ride_unlock";
        }
        case CurrencyReason::Cheat: return "cheat";
        case CurrencyReason::Purchase: return "purchase";
        case CurrencyReason::AreaExpansion: return "area_unlock";
        case CurrencyReason::ExitShop: return "exit_shop";
        case CurrencyReason::SkipTimer: return "skip_timer";
        case CurrencyReason::DecorationPlaced: return "decoration_unlock";
        case CurrencyReason::FoodPlaced: return "food_unlock";
        // The cost and the reward of an evolution share one text, as do the two offline income
        // reasons below, so the text alone cannot tell them apart.
        case CurrencyReason::Evolution:
        case CurrencyReason::EvolutionReward: return "evolution";
        case CurrencyReason::EvolutionSkipTimer: return "evolution_skip";
        case CurrencyReason::SoftPurchase: return "soft_purchase";
        case CurrencyReason::Migration: return "migration";
        case CurrencyReason::WishingWell: return "wishing_well";
        case CurrencyReason::OfflineIncome:
        case CurrencyReason::OfflineIncomeGemsMultiplied: return "offline_income";
        case CurrencyReason::FireworksSpinnerDoubleBoost: return "fireworks";
        case CurrencyReason::SoftConvertion: return "soft_conversion";
        case CurrencyReason::Gacha: {
            auto t = tempText("gachaBoxId");
            // A stored id of "big" becomes "big_chest".
            return t ? *t + "_chest" : "unknown_chest";
        }
        case CurrencyReason::Cinema: return "cinema";
        case CurrencyReason::ParkGoals: return "park_goals";
        case CurrencyReason::MoneyVault: return "money_vault";
        case CurrencyReason::Builders: return "builders";
        case CurrencyReason::EventIncomeBooster: return "event_income_booster";
        case CurrencyReason::TaskRefresh: return "task_board_refresh";
        // A reason without a case gives an empty text. Because of this default a compiler will
        // usually not warn about a newly added reason, so its text has to be added by hand.
        default: return "";
    }
}

}  // namespace Bustlefield::Analytics
