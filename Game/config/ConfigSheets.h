/*
 * Keeps the list of configuration sheets in one place and provides row lookups over a loaded
 * sheet. Code defines a macro X and expands the list with it, which yields one piece of code per
 * sheet in the same order each time. FindRowById and FirstRow work on the row vectors themselves.
 * The caller owns both the sheet and its id map, and must pass the same map with the same sheet on
 * each call.
 */
#pragma once
// The 36 sheets of the configuration document, in document order:
// X(field, row class, row lookup, row lookup on the JSON twin, table name).
// The staff sheet comes last; the JSON twin has no lookup and no table name for it.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Game/config/BuildingContentRows.h"
#include "Game/config/Buildings.h"
#include "Game/config/EconomyRows.h"
#include "Game/config/FeatureRows.h"
#include "Game/config/OffersRows.h"
#include "Game/config/ParksRows.h"
#include "Game/config/ProgressionRows.h"
#include "Game/config/Settings.h"

// Field and table name are unique per entry, but the row class is not: pass and passNew share
// PassRewards. An X that defines something per row class would therefore define it twice. The two
// lookup names can differ as well, as GetPass and GetPassRewards do, so neither can be derived
// from the other. Each line but the last needs its trailing backslash, or the list ends early.
#define BF_CONFIG_SHEETS_BUT_STAFF(X)                                                                   \
    X(version, Version, GetVersion, GetVersion, "Version")                                              \
    X(settings, Settings, GetSettings, GetSettings, "Settings")                                         \
    X(buildings, Buildings, GetBuildings, GetBuildings, "Buildings")                                    \
    X(modules, Modules, GetModules, GetModules, "Modules")                                              \
    X(rewards, Rewards, GetRewards, GetRewards, "Rewards")                                              \
    X(expansions, Expansions, GetExpansions, GetExpansions, "Expansions")                               \
    X(shop, Shop, GetShop, GetShop, "Shop")                                                             \
    X(evolutions, Evolutions, GetEvolutions, GetEvolutions, "Evolutions")                               \
    X(fireworksBoosts, FireworksBoosts, GetFireworksBoosts, GetFireworksBoosts, "FireworksBoosts")      \
    X(mascots, Mascots, GetMascots, GetMascots, "Mascots")                                              \
    X(gachaBoxes, GachaBoxes, GetGachaBoxes, GetGachaBoxes, "GachaBoxes")                               \
    X(gachaPools, GachaPools, GetGachaPools, GetGachaPools, "GachaPools")                               \
    X(photoFrame, PhotoFrame, GetPhotoFrame, GetPhotoFrame, "PhotoFrame")                               \
    X(offers, Offers, GetOffers, GetOffers, "Offers")                                                   \
    X(parkActions, ParkActions, GetParkActions, GetParkActions, "ParkActions")                          \
    X(cinemaRewards, CinemaRewards, GetCinemaRewards, GetCinemaRewards, "CinemaRewards")                \
    X(multipliers, Multipliers, GetMultipliers, GetMultipliers, "Multipliers")                          \
    X(emotions, Emotions, GetEmotions, GetEmotions, "Emotions")                                         \
    X(parks, Parks, GetParks, GetParks, "Parks")                                                        \
    X(parksContent, ParksContent, GetParksContent, GetParksContent, "ParksContent")                     \
    X(offerCombinedConditions, OfferCombinedConditions, GetOfferCombinedConditions, GetOfferCombinedConditions, \
      "OfferCombinedConditions")                                                                        \
    X(friendReferral, FriendReferral, GetFriendReferral, GetFriendReferral, "FriendReferral")           \
    X(trophies, Trophies, GetTrophies, GetTrophies, "Trophies")                                         \
    X(parkReport, ParkReport, GetParkReport, GetParkReport, "ParkReport")                               \
    X(analyticsFilter, AnalyticsFilter, GetAnalyticsFilter, GetAnalyticsFilter, "AnalyticsFilter")      \
    X(offerConditions, OfferConditions, GetOfferConditions, GetOfferConditions, "OfferConditions")      \
    X(taskRewardRoad, TaskRewardRoad, GetTaskRewardRoad, GetTaskRewardRoad, "TaskRewardRoad")           \
    X(tasks, Tasks, GetTasks, GetTasks, "Tasks")                                                        \
    X(taskBoardSlots, TaskBoardSlots, GetTaskBoardSlots, GetTaskBoardSlots, "TaskBoardSlots")           \
    X(bigShowsRoad, BigShowsRoad, GetBigShowsRoad, GetBigShowsRoad, "BigShowsRoad")                     \
    X(doubleOffers, DoubleOffers, GetDoubleOffers, GetDoubleOffers, "DoubleOffers")                     \
    X(tournaments, Tournaments, GetTournaments, GetTournaments, "Tournaments")                          \
    X(pass, PassRewards, GetPass, GetPassRewards, "Pass")                                               \
    X(passNew, PassRewards, GetPassNew, GetNewPassRewards, "PassNew")                                   \
    X(visitor, VisitorInfo, GetVisitorInfo, GetVisitorInfo, "Visitor")

// Adds the staff sheet, which shares its row class with visitor. The last two arguments of its
// entry are there to fit the shape of X; an expansion that needs a real twin lookup or table name
// uses the list without staff.
#define BF_CONFIG_SHEETS(X)          \
    BF_CONFIG_SHEETS_BUT_STAFF(X)    \
    X(staff, VisitorInfo, GetStaffInfo, GetStaffInfo, "Staff")

namespace VModules::GameConfiguration::ConfigLoader {

// Written by hand, 35 entries plus staff, so it has to change together with the list.
inline constexpr int SheetCount = 36;

// Id -> index into the sheet, built on the first lookup of the sheet; among
// rows with one id the last wins. Never rebuilt.
using IdMap = std::unordered_map<std::string, size_t>;

// The row class needs an `id` member that can serve as a string key. The returned pointer leads
// into the vector and is valid only as long as the vector keeps its elements in place. The first
// call writes to the map, so it must not overlap with another lookup through the same map on a
// different thread.
template <class Row>
const Row* FindRowById(const std::vector<Row>& sheet, std::optional<IdMap>& map, std::string_view id) {
    // The optional tells "not built yet" from "built and empty", so an empty sheet is not indexed
    // again on every call.
    if (!map) {
        map.emplace();
        // Assignment overwrites earlier entries: rows with the ids a, b, a give a -> 2 and b -> 1.
        for (size_t i = 0; i < sheet.size(); ++i) (*map)[sheet[i].id] = i;
    }
    // The map hashes std::string keys, so the view is copied for the search.
    auto it = map->find(std::string(id));
    // The index may be older than the sheet: if the map says 5 and the sheet now has 3 rows, the
    // answer is nothing instead of a read past the end. Rows added after the first lookup are not
    // found until the caller empties the optional.
    if (it == map->end() || it->second >= sheet.size()) return nullptr;
    return &sheet[it->second];
}

// Row 0 of a sheet, or nothing when it is empty.
template <class Row>
const Row* FirstRow(const std::vector<Row>& sheet) {
    // Points into the vector, with the same lifetime limits as a row found by id.
    return sheet.empty() ? nullptr : &sheet.front();
}

}  // namespace VModules::GameConfiguration::ConfigLoader
