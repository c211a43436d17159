/*
 * Holds one play session's analytics figures as plain public counters that other code adds to
 * directly. The photo booth figures are the exception: they are kept per ride in a group, and a
 * small controller finds or creates the ride's entry before counting. The session owns both the
 * group and the controller, and the controller points back into the session, which is why a
 * session cannot be copied.
 */
#pragma once
// The figures of the current play session that analytics keeps: currency
// gained and spent by what, visitors, their moods and critical states, photo
// booths, upgrades, special currency, chests and the task board. A run-time
// record: the save never stores it.
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Time/DateTime.h"

namespace Bustlefield::Analytics {

// One ride's photo booth this session.
struct AnalyticsPhotoBoothVisitors {
    // The key that the controller searches by; an entry is created with it and with all its counts
    // at zero.
    std::string rideId;
    int64_t totalVisitorsAvailable = 0;
    // This count and the next do not overlap. If five visitors match and two of them match both
    // conditions, this is 3 and the next is 2, so all matches are their sum.
    int64_t totalVisitorsMatchOneCondition = 0;
    int64_t totalVisitorsMatchBothConditions = 0;
};

struct AnalyticsPhotoBoothVisitorsGroup {
    std::vector<AnalyticsPhotoBoothVisitors> listPhotoBoothVisitors;  // at most one per ride, in order of first use
};

// Updates the group it was made for.
class AnalyticsPhotoBoothController {
public:
    // The group is not owned and must outlive the controller. With a null group both Add methods
    // do nothing.
    explicit AnalyticsPhotoBoothController(AnalyticsPhotoBoothVisitorsGroup* group = nullptr) : m_photoBoothVisitorsGroup(group) {}
    // Counts only the available visitor. A match is not added here and a match does not raise this
    // count, so the caller reports the two separately.
    void AddVisitorChoosableOnPhotoBooth(const std::string& rideId) {
        if (auto* entry = Find(rideId)) ++entry->totalVisitorsAvailable;
    }
    // Raises exactly one of the two match counts. A false bothMatches is taken as one condition
    // met, so a visitor who meets neither must not be passed in.
    void AddVisitorMatchingPhotoBooth(const std::string& rideId, bool bothMatches) {
        auto* entry = Find(rideId);
        if (!entry) return;
        if (bothMatches) ++entry->totalVisitorsMatchBothConditions;
        else ++entry->totalVisitorsMatchOneCondition;
    }

private:
    // Adds a zeroed entry when the ride has none, so the first count for a ride makes it 1. The
    // result is null only when there is no group. Use the pointer at once: a later call may add an
    // entry, and the vector may then move its elements. The search is linear, over the rides used
    // this session.
    AnalyticsPhotoBoothVisitors* Find(const std::string& rideId) {
        if (!m_photoBoothVisitorsGroup) return nullptr;
        for (auto& e : m_photoBoothVisitorsGroup->listPhotoBoothVisitors)
            if (e.rideId == rideId) return &e;
        auto& added = m_photoBoothVisitorsGroup->listPhotoBoothVisitors.emplace_back();
        added.rideId = rideId;
        return &added;
    }
    AnalyticsPhotoBoothVisitorsGroup* m_photoBoothVisitorsGroup;
};

class AnalyticsSession {
public:
    // The controller is tied to this object's own group, so what it counts lands in this session.
    AnalyticsSession() : analyticsPhotoBoothController(&photoBoothVisitorsGroup) {}
    // A copy's controller would still point at the group of the session it was copied from.
    // Deleting the copies also leaves the class without implicit moves, so a session stays where
    // it was created.
    AnalyticsSession(const AnalyticsSession&) = delete;
    AnalyticsSession& operator=(const AnalyticsSession&) = delete;

    // The game clock's time at which the current session started.
    Engine::DateTime currentSessionStart;
    // The figures from here on start at zero. As a session cannot be assigned over, starting
    // afresh takes a new object or a reset of each field.
    int64_t soft_gained = 0;
    int64_t soft_spent = 0;
    int64_t rides_gained = 0;
    int64_t entrance_gained = 0;
    int64_t exit_shop_gained = 0;
    int64_t exit_shop_refunds = 0;
    int64_t soft_food_gained = 0;
    int64_t soft_cheated = 0;
    int64_t soft_gacha = 0;
    int64_t soft_purchased = 0;
    int64_t soft_gained_offline_income = 0;
    int64_t soft_gained_wishing_well = 0;
    int64_t soft_paid_conversion = 0;
    int64_t soft_gained_fireworks = 0;
    int64_t soft_gained_cinema = 0;
    int64_t soft_gained_offline_ads = 0;
    int64_t soft_gained_friend_referral = 0;
    int64_t visitors = 0;
    int32_t angry_visitors = 0;
    int32_t sick_visitors = 0;
    int32_t puking_visitors = 0;
    // Session-wide figures, apart from the per-ride entries: the photo booth controller does not
    // touch this one or the next.
    int32_t photobooth_visitors = 0;
    int32_t photobooth_both_conditions = 0;
    int64_t soft_ads_gained = 0;
    int64_t soft_currency_photobooth = 0;
    int32_t critical_emotions = 0;
    int32_t critical_thrill = 0;
    int32_t critical_cute = 0;
    int32_t critical_funny = 0;
    int32_t critical_hunger = 0;
    int32_t critical_sick = 0;
    int32_t critical_angry = 0;
    int32_t critical_fear = 0;
    int32_t space_critical_fullness = 0;
    int32_t numVisitorsLeftPark = 0;
    // The averages are whole numbers, so a mean such as 2.5 cannot be held exactly.
    int32_t avg_thrill_lvl = 0;
    int32_t avg_cute_lvl = 0;
    int32_t avg_fun_lvl = 0;
    int32_t avg_hungry_lvl = 0;
    int32_t avg_sickness_lvl = 0;
    int32_t avg_angry_lvl = 0;
    int32_t avg_fear_lvl = 0;
    int32_t likes_total = 0;
    int32_t likes_collected = 0;
    int64_t soft_gained_likes = 0;
    int32_t event_tokens_gained = 0;
    int32_t total_upgrades = 0;
    int32_t total_rides_upgrades = 0;
    int32_t total_food_upgrades = 0;
    int32_t total_services_upgrades = 0;
    int64_t soft_spent_ride_upgrades = 0;
    int64_t soft_spent_entrance_upgrades = 0;
    int64_t soft_spent_shops_upgrades = 0;
    int64_t soft_spent_decorations = 0;
    int64_t soft_spent_services_upgrades = 0;
    int64_t soft_spent_well_fee_upgrade = 0;
    int64_t special_currency_spent_fireworks_duration = 0;
    int64_t special_currency_spent = 0;
    int64_t soft_gained_wishing_well_2 = 0;
    int64_t soft_gained_wishing_well_3 = 0;
    int64_t special_currency_spent_well_fee_upgrade = 0;
    int64_t special_currency_spent_area_9 = 0;
    int64_t special_currency_spent_area_11 = 0;
    int64_t special_currency_spent_area_13 = 0;
    int64_t special_currency_spent_haunted_house = 0;
    int64_t special_currency_spent_haunted_evolve = 0;
    int64_t special_currency_spent_space_attack = 0;
    int64_t special_currency_spent_space_attack_evolve = 0;
    int64_t special_currency_spent_shops = 0;
    int64_t hard_gained_piggy = 0;
    int64_t soft_spent_evolutions = 0;
    int64_t soft_spent_rides_unlock = 0;
    int64_t soft_spent_services_placed = 0;
    int64_t soft_spent_shops_placed = 0;
    int64_t soft_spent_area_unlock = 0;
    int64_t park_ride_stashed = 0;
    int64_t decorations_stashed = 0;
    int64_t services_stashed = 0;
    int64_t shops_stashed = 0;
    int64_t items_unstashed = 0;
    int64_t hard_gained_evolution = 0;
    int64_t hard_gained_cinema = 0;
    int64_t hard_gained_gacha_small_chest = 0;
    int64_t hard_gained_gacha_small_free_chest = 0;
    int64_t hard_gained_gacha_small_ad_chest = 0;
    int64_t hard_gained_gacha_medium_chest = 0;
    int64_t hard_gained_gacha_medium_free_chest = 0;
    int64_t hard_gained_gacha_medium_ad_chest = 0;
    int64_t hard_gained_gacha_big_chest = 0;
    int64_t hard_gained_gacha_big_free_chest = 0;
    int64_t hard_gained_gacha_big_ad_chest = 0;
    int64_t hard_gained_purchase_gems1 = 0;
    int64_t hard_gained_purchase_gems2 = 0;
    int64_t hard_gained_purchase_gems3 = 0;
    int64_t hard_gained_purchase_gems4 = 0;
    int64_t hard_gained_purchase_gems5 = 0;
    int64_t hard_gained_purchase_gems6 = 0;
    int64_t hard_gained_task_board_claim = 0;
    int64_t hard_gained_task_board_progress = 0;
    int64_t hard_gained_gacha_expansions = 0;
    int64_t soft_gained_big_show_notes = 0;
    int64_t soft_gained_big_show_notes_sequence = 0;
    int64_t soft_gained_taskboard_claim = 0;
    int64_t soft_gained_taskboard_progress = 0;
    int64_t soft_gained_send_resources = 0;
    int64_t special_currency_spent_big_show_renovate = 0;
    int64_t special_currency_spent_big_show_improve = 0;
    int64_t special_currency_gained = 0;
    int32_t tasks_completed = 0;
    int32_t current_taskboard_xp = 0;
    int32_t big_show_1_number_of_renovations = 0;
    int32_t big_show_1_number_of_improvements = 0;
    int32_t big_show_2_number_of_renovations = 0;
    int32_t big_show_2_number_of_improvements = 0;
    int64_t hard_gained_vip_club_instant = 0;
    int64_t hard_gained_vip_club_daily = 0;
    int32_t hud_button_pressed_times = 0;
    int64_t hard_gained_leaderboard = 0;
    int64_t soft_spent_winter_park_unlock = 0;
    // Soft currency this edition pays for what the summary has no key of its own for (gifts, the
    // investor, the pass, shares, codes, purchases, the VIP club...): not reported on its own, but
    // part of the economy check, so that these gains are not taken for a mismatch.
    int64_t soft_gained_other = 0;
    // Declared before the controller, so it is built first and destroyed last, and the
    // controller's pointer stays valid for the controller's whole life.
    AnalyticsPhotoBoothVisitorsGroup photoBoothVisitorsGroup;
    AnalyticsPhotoBoothController analyticsPhotoBoothController;

    // Worked out on each call from the three counters by kind: 4 rides, 2 food and 1 services give
    // 7. The field total_upgrades is stored separately and is neither read nor changed here.
    int32_t Total_upgrades() const { return total_rides_upgrades + total_food_upgrades + total_services_upgrades; }
};

}  // namespace Bustlefield::Analytics
