/*
 * Holds the strings by which report definitions and code find each other, plus the stat lists and
 * the food stand test. The processor factory compares the field ids exactly with a definition's
 * FieldId and returns null for one it does not know. The category and chart ids are compared in
 * the same way with the entries of a field's chart metadata, where an unknown id shows 0. A string
 * changed here must therefore change in the definitions too.
 */
#pragma once
// The fixed names of the park report: its row kinds, tab and field ids, the
// category and chart entry ids, and the module stats whose upgrade changes
// what the report shows.
#include <array>

#include "Game/types/BuildingCategory.h"
#include "Game/types/BuildingType.h"
#include "Game/types/ModuleStat.h"

namespace Bustlefield::ParkReport::ParkReportConstants {

inline constexpr const char* TAB_COMPONENT = "Tab";
inline constexpr const char* FIELD_COMPONENT = "Field";

inline constexpr const char* PARK_TAB = "park";
inline constexpr const char* ATTRACTIONS_TAB = "attractions";
inline constexpr const char* SHOPS_TAB = "shops";
inline constexpr const char* VISITORS_TAB = "visitors";
inline constexpr const char* DECORATIONS_TAB = "decorations";

inline constexpr const char* PARK_FIELD_DAYS_OPENED = "park_days_opened";
// Income, chart and breakdown share one calculation, which needs the attractions income, shops
// income and visitors satisfaction fields to have been created first.
inline constexpr const char* PARK_FIELD_INCOME = "park_income";
inline constexpr const char* PARK_FIELD_VISITORS = "park_visitors";
inline constexpr const char* PARK_FIELD_CHART = "park_chart";
inline constexpr const char* PARK_FIELD_BREAKDOWN = "park_breakdown";

inline constexpr const char* ATTRACTIONS_FIELD_INCOME = "attractions_income";
inline constexpr const char* ATTRACTIONS_FIELD_BUILT = "attractions_built";
inline constexpr const char* ATTRACTIONS_FIELD_EVOLUTIONS = "attractions_evolutions";
inline constexpr const char* ATTRACTIONS_FIELD_BREAKDOWN = "attractions_breakdown";

inline constexpr const char* SHOPS_FIELD_INCOME = "shops_income";
inline constexpr const char* SHOPS_FIELD_BUILT = "shops_built";
inline constexpr const char* SHOPS_FIELD_BREAKDOWN = "shops_breakdown";

inline constexpr const char* VISITORS_FIELD_SATISFACTION = "visitors_satisfaction";
// Read from a saved counter, while satisfaction, chart and breakdown count visitors in the scene,
// so the figures can differ.
inline constexpr const char* VISITORS_FIELD_AMOUNT = "visitors_amount";
inline constexpr const char* VISITORS_FIELD_CHART = "visitors_chart";
inline constexpr const char* VISITORS_FIELD_BREAKDOWN = "visitors_breakdown";

inline constexpr const char* DECORATIONS_FIELD_TREES = "decorations_trees";

inline constexpr const char* PARK_CATEGORY_ATTRACTIONS = "Attractions";
inline constexpr const char* PARK_CATEGORY_SHOPS = "Shops";
// The share left after attractions and shops, so it overlaps the entrance and exit gift shares
// below.
inline constexpr const char* PARK_CATEGORY_OTHERS = "Others";
inline constexpr const char* PARK_CATEGORY_ENTRANCE = "Entrance";
inline constexpr const char* PARK_CATEGORY_EXIT_GIFTS = "ExitGifts";
inline constexpr const char* PARK_CATEGORY_WISHING_WELL = "WishingWell";

inline constexpr const char* VISITOR_CHART_EMOTION_SUPERSATISFIED = "SuperSatisfied";
inline constexpr const char* VISITOR_CHART_EMOTION_UNSATISFIED = "Unsatisfied";
// The remainder: visitors counted neither as positive nor as negative.
inline constexpr const char* VISITOR_CHART_EMOTION_SATISFIED = "Satisfied";

using ParkBuildings::ModuleStat;
// EntryTicket is in all four lists, so a stat alone does not tell which kind of building was
// upgraded; the list has to be chosen by the building.
inline constexpr std::array UPDATE_PARK_REPORT_ATTRACTION_MODULES = {
    ModuleStat::EntryTicket, ModuleStat::SeatsAmount, ModuleStat::ComfortSeats, ModuleStat::BoostSpeed,
    ModuleStat::PhotoBooth};
inline constexpr std::array UPDATE_PARK_REPORT_ENTRANCE_MODULES = {ModuleStat::EntryTicket, ModuleStat::BusCapacity,
                                                                   ModuleStat::BusFrequency};
inline constexpr std::array UPDATE_PARK_REPORT_FOOD_STANDS_MODULES = {ModuleStat::EntryTicket, ModuleStat::ServiceTime};
inline constexpr std::array UPDATE_PARK_REPORT_WISHING_WELL_MODULES = {ModuleStat::EntryTicket};

// A food stand of the report's shops: this game's stands are service
// buildings, and a decoration of type Food counts as one too.
constexpr bool IsFoodStand(ParkBuildings::BuildingCategory category, ParkBuildings::BuildingType type) {
    // The type alone is not enough: Food in a category other than these two is no stand.
    return type == ParkBuildings::BuildingType::Food && (category == ParkBuildings::BuildingCategory::Decoration ||
                                                         category == ParkBuildings::BuildingCategory::Services);
}

}  // namespace Bustlefield::ParkReport::ParkReportConstants
