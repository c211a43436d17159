/*
 * Checks how a JSON configuration text becomes typed rows and how those rows are found afterwards.
 * The tests parse a shared sample through Load, or a text of their own, and then read it by sheet
 * position, by id, through a row's field dictionary and by table, row and field name. Many
 * failures show as false or a default value plus a log line, so a log capture stands beside those
 * checks. The current document of AConfigData is static state, so the test that sets it resets it
 * before and after. The last two tests write a buildings row as named values and read it back.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Engine/Core/Log.h"
#include "Game/config/ConfigDataNew.h"

using namespace VModules::GameConfiguration::ConfigLoader;
using Engine::Log::Level;

namespace {

// Two buildings rows share the id "ride"; the second one is the one found.
constexpr const char* kDocument = R"({
  "variant": "test",
  "version": [{"id": "v", "patch": 7, "name": "seven"}],
  "settings": [{"id": "main", "cameraSpeed": 12, "minTimeSkip": 60, "cinemaStartDate": "12/25/2023 17:30:00",
                "migrationParkLayoutCurrencies": "{Gold:10}", "shopCategoryOrder": [2, 1]}],
  "buildings": [
    {"id": "ride", "zoom": 1.5, "category": 1, "modules": ["m1"], "buildTime": "2 h"},
    {"id": "ride", "zoom": 2.5, "category": 1, "modules": ["m1", "m2"]},
    {"id": "tree", "zoom": 3, "category": 3, "title": "TREE"}
  ],
  "visitor": [{"id": "Vip", "name": "VIP_NAME", "unlockType": 2, "priceIngame": 211}],
  "staff": [{"id": "Clown", "name": "CLOWN_NAME"}],
  "modules": []
})";

std::shared_ptr<ConfigDataNew> Load(const char* text = kDocument) { return ConfigDataNew::FromJson(text); }

}  // namespace

// The sheet vector keeps both "ride" rows in document order, while the id lookup answers with the
// later one, so the two ways of reading give zoom 1.5 and 2.5 for the same id.
TEST(ConfigDocument, LoadsSheetsInOrderAndFindsTheLaterOfTwoRowsWithOneId) {
    auto doc = Load();
    EXPECT_EQ(doc->variant, "test");
    ASSERT_EQ(doc->buildings.size(), 3u);
    EXPECT_EQ(doc->buildings[0].zoom, 1.5f) << "a loop over the sheet still sees both rows";
    const Buildings* ride = doc->GetBuildings("ride");
    ASSERT_NE(ride, nullptr);
    EXPECT_EQ(ride->zoom, 2.5f);
    EXPECT_EQ(ride->modules, (std::vector<std::string>{"m1", "m2"}));
    // The text "2 h" is stored in seconds: 2 * 3600 = 7200.
    EXPECT_EQ(doc->buildings[0].buildTime.secondsValue, 7200.0f) << "durations may be written as text";
    EXPECT_EQ(doc->GetBuildings("Ride"), nullptr) << "ids compare exactly";
    EXPECT_EQ(doc->GetVersion("v")->patch, 7);
    // The numbers [2, 1] become the enumerators Gems and Gold in the order written; the list is
    // not sorted.
    EXPECT_EQ(doc->settings[0].shopCategoryOrder,
              (std::vector<Bustlefield::Shops::ShopCategory>{Bustlefield::Shops::ShopCategory::Gems,
                                                              Bustlefield::Shops::ShopCategory::Gold}));
    // The date text puts the month first: "12/25/2023 17:30:00" is 25 December, half past five in
    // the afternoon.
    EXPECT_EQ(doc->settings[0].cinemaStartDate.Value(), Engine::DateTime::FromCalendar(2023, 12, 25, 17, 30));
    // Absent and empty sheets are empty arrays.
    EXPECT_EQ(FirstRow(doc->modules), nullptr);
    EXPECT_EQ(doc->GetModules("m1"), nullptr);
    EXPECT_TRUE(doc->tournaments.empty());
    // FirstRow hands out a pointer to the row inside the sheet, not to a copy, and null for a
    // sheet without rows.
    EXPECT_EQ(FirstRow(doc->buildings), &doc->buildings[0]);
}

TEST(ConfigDocument, IdMapIsBuiltOnceOnTheFirstLookup) {
    auto doc = Load();
    // This lookup builds the id map, so it has to come before the new row is added; otherwise
    // "late" would be in the map as well.
    ASSERT_NE(doc->GetBuildings("tree"), nullptr);
    Buildings late;
    late.id = "late";
    // Growing the vector may move its rows in memory. The later "tree" lookups therefore need a
    // map that finds rows by place in the sheet, since a stored pointer could dangle.
    doc->buildings.push_back(late);
    EXPECT_EQ(doc->GetBuildings("late"), nullptr);
    EXPECT_NE(doc->GetBuildings("tree"), nullptr) << "rows found before are found at their place";
    EXPECT_EQ(doc->GetBuildings("tree")->title, "TREE");
}

TEST(ConfigDocument, DictionariesFollowTheirRowClass) {
    auto doc = Load();
    const Settings& settings = doc->settings[0];
    ASSERT_TRUE(settings.dict);
    // The 161 entries match positions 0 to 160 of the Settings table in the row field tests. A
    // field added to the row changes both places, and the first and last names below change when
    // it is added at either end.
    EXPECT_EQ(settings.dict->size(), 161u);
    EXPECT_FALSE(settings.dict->Contains("id"));
    EXPECT_EQ(settings.dict->begin()->first, "gemsToCoinsExchangeRate");
    EXPECT_EQ((settings.dict->end() - 1)->first, "botNames");
    int32_t speed = 0;
    EXPECT_TRUE(settings.TryGetValue("cameraSpeed", speed));
    EXPECT_EQ(speed, 12);

    // The handbook row answers "id"; the buildings row holds 51 fields without it.
    std::string id;
    EXPECT_TRUE(doc->visitor[0].TryGetValue("id", id));
    EXPECT_EQ(id, "Vip");
    // Eight listed fields plus "id" make 9 here, while the buildings dictionary below holds its 51
    // listed fields and leaves the id out.
    EXPECT_EQ(doc->visitor[0].dict->size(), 9u);
    EXPECT_EQ(doc->buildings[2].dict->size(), 51u);
    EXPECT_FALSE(doc->buildings[2].dict->Contains("id"));
    Bustlefield::ParkBuildings::BuildingCategory category{};
    // The dictionary keeps the member's own type, so the number 3 from the document comes back as
    // a BuildingCategory.
    EXPECT_TRUE(doc->buildings[2].TryGetValue("category", category));
    EXPECT_EQ(category, Bustlefield::ParkBuildings::BuildingCategory::Decoration);
}

TEST(ConfigDocument, LookupByTableRowAndField) {
    auto doc = Load();
    // Capturing starts after the load, so the check for an empty log further down concerns the
    // lookups alone.
    Engine::Log::Capture log;
    float zoom = 0;
    EXPECT_TRUE(doc->InternalTryGetValue("Buildings", "ride", "zoom", zoom));
    EXPECT_EQ(zoom, 2.5f);
    std::string name;
    EXPECT_TRUE(doc->InternalTryGetValue("Staff", "Clown", "name", name));
    EXPECT_EQ(name, "CLOWN_NAME");
    EXPECT_TRUE(doc->InternalTryGetValue("Visitor", "Vip", "id", name));
    EXPECT_FALSE(doc->InternalTryGetValue("Settings", "main", "id", name)) << "no id field outside the handbook";
    // Table names compare with their case: "Staff" is found above, "staff" is not. An unknown
    // table or field is a quiet false.
    EXPECT_FALSE(doc->InternalTryGetValue("staff", "Clown", "name", name));
    EXPECT_FALSE(doc->InternalTryGetValue("Buildings", "ride", "zoom.x", name));
    EXPECT_TRUE(log.Lines().empty()) << "none of these is a failure";

    // Starts at 1 so that the 0 checked below proves the failed lookup overwrote the output.
    float asFloat = 1;
    // cameraSpeed is an int32_t field, and a lookup does not convert between types; asking for a
    // float is logged as an exception. The same holds for reading the float zoom as a double.
    EXPECT_FALSE(doc->InternalTryGetValue("Settings", "main", "cameraSpeed", asFloat));
    EXPECT_EQ(asFloat, 0.0f);
    EXPECT_TRUE(log.Contains(Level::Error, "Exception"));
    log.Clear();
    double wide = 0;
    EXPECT_FALSE(doc->InternalTryGetValue("Buildings", "ride", "zoom", wide));
    EXPECT_TRUE(log.Contains(Level::Error, "Exception"));
    log.Clear();
    // Unlike an unknown table or field, a row id that does not exist in a known table is logged as
    // an error that names the id.
    EXPECT_FALSE(doc->InternalTryGetValue("Buildings", "nothing", "zoom", zoom));
    EXPECT_TRUE(log.Contains(Level::Error, "nothing"));
}

TEST(ConfigDocument, JsonTwinKnowsNoStaffTableAndBecomesTheCurrentDocument) {
    // An earlier test may have left a current document, and the first lookup below has to run with
    // none.
    AConfigData::ResetCurrentForTests();
    Engine::Log::Capture log;
    float zoom = 0;
    EXPECT_FALSE(AConfigData::TryGetValue("Buildings.ride.zoom", zoom));

    // Parsing a ConfigData also installs it as the current document, which the static TryGetValue
    // reads by a path of table, row and field joined with dots.
    auto twin = ConfigData::FromJson(kDocument);
    EXPECT_EQ(AConfigData::Current(), twin);
    EXPECT_TRUE(AConfigData::TryGetValue("Buildings.ride.zoom", zoom));
    EXPECT_EQ(zoom, 2.5f);
    double wide = 0;
    EXPECT_FALSE(AConfigData::TryGetValue("Buildings.ride.zoom", wide));
    EXPECT_TRUE(log.Contains(Level::Error, "Exception"));
    log.Clear();
    std::string name;
    EXPECT_FALSE(AConfigData::TryGetValue("Staff.Clown.name", name));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(twin->staff.size(), 1u) << "the sheet is there, only its lookup is not";
    EXPECT_EQ(twin->GetPassRewards("x"), nullptr);
    EXPECT_EQ(twin->GetVisitorInfo("Vip")->name, "VIP_NAME");
    AConfigData::ResetCurrentForTests();
}

TEST(ConfigDocument, BadValuesCostOnlyTheirFieldAndBadDocumentsThrow) {
    Engine::Log::Capture log;
    // Holds one fault of each kind: a text for a float, a fraction for a whole number, an unknown
    // field, a row that is no object and an unknown sheet. The good limit comes after the two bad
    // values to show that reading goes on.
    auto doc = Load(R"({"buildings": [{"id": "b", "zoom": "wide", "laps": 2.5, "limit": 3, "colour": 1}, 7],
                        "sheetThatIsNot": []})");
    ASSERT_EQ(doc->buildings.size(), 1u);
    EXPECT_EQ(doc->buildings[0].zoom, 0.0f);
    // 2.5 is refused for a whole number rather than cut to 2, so laps keeps 0.
    EXPECT_EQ(doc->buildings[0].laps, 0);
    EXPECT_EQ(doc->buildings[0].limit, 3);
    EXPECT_TRUE(log.Contains(Level::Error, "buildings[0] 'b' field 'zoom'"));
    EXPECT_TRUE(log.Contains(Level::Error, "field 'laps'"));
    EXPECT_TRUE(log.Contains(Level::Warning, "unknown field 'colour'"));
    EXPECT_TRUE(log.Contains(Level::Error, "buildings[1] is not a row object"));
    EXPECT_TRUE(log.Contains(Level::Warning, "unknown sheet 'sheetThatIsNot'"));

    EXPECT_THROW(Load("{not json"), ConfigReadError);
    // Well-formed JSON is not enough: the document's root has to be an object of sheets.
    EXPECT_THROW(Load("[1, 2]"), ConfigReadError);
    // A sheet that is not a list costs that sheet only, with one error naming it.
    log.Clear();
    // An object, a null and a number stand where lists belong, and the pass sheet behind them has
    // to load all the same.
    auto partial = Load(R"({"buildings": {"id": "b"}, "doubleOffers": null, "taskBoardSlots": 5, "pass": [{"id": "p", "level": 1, "points": 0}]})");
    EXPECT_TRUE(partial->buildings.empty());
    EXPECT_EQ(partial->pass.size(), 1u);
    EXPECT_TRUE(log.Contains(Level::Error, "sheet 'buildings' is not a list of rows; it is read as empty"));
    EXPECT_TRUE(log.Contains(Level::Error, "sheet 'doubleOffers' is null; it is read as empty"));
    EXPECT_TRUE(log.Contains(Level::Error, "sheet 'taskBoardSlots' is not a list of rows; it is read as empty"));
}

TEST(BuildingsNamedValues, WriteIdLastAndReadBackFieldByField) {
    auto doc = Load();
    // A reference into the document's sheet, so doc has to stay alive as long as ride is used.
    const Buildings& ride = *doc->GetBuildings("ride");
    // The ordered variant keeps the order of insertion, which the checks for the first and last
    // key need; plain nlohmann::json sorts its keys.
    nlohmann::ordered_json info;
    ride.GetObjectData(info);
    // The 51 listed fields plus the id.
    ASSERT_EQ(info.size(), 52u);
    EXPECT_EQ(info.begin().key(), "park");
    EXPECT_EQ((--info.end()).key(), "id");

    Engine::Log::Capture log;
    Buildings back = Buildings::FromNamedValues(info);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(back.id, "ride");
    EXPECT_EQ(back.zoom, 2.5f);
    EXPECT_EQ(back.modules, ride.modules);
    EXPECT_EQ(back.category, ride.category);
    EXPECT_FALSE(back.dict) << "only loading fills the dictionary";
}

TEST(BuildingsNamedValues, MissingValuesAreLoggedAndDefaulted) {
    auto doc = Load();
    nlohmann::ordered_json info;
    doc->GetBuildings("ride")->GetObjectData(info);
    info.erase("limit");
    info.erase("modules");
    info.erase("title");
    info.erase("buildTime");
    info["zoom"] = "not a number";
    Engine::Log::Capture log;
    Buildings back = Buildings::FromNamedValues(info);
    EXPECT_EQ(back.limit, 0);
    EXPECT_TRUE(log.Contains(Level::Warning, "[ProgressData] Can't desiralize variable=limit, exception="));
    EXPECT_TRUE(back.modules.empty());
    EXPECT_TRUE(log.Contains(Level::Warning, "variable=modules"));
    // Texts and durations read as present: "" and 0 seconds.
    EXPECT_EQ(back.title, "");
    EXPECT_EQ(back.buildTime.secondsValue, 0.0f);
    EXPECT_EQ(back.zoom, 0.0f);
    EXPECT_TRUE(log.Contains(Level::Warning, "variable=zoom"));
    EXPECT_EQ(back.id, "ride") << "one bad value never costs the row";

    Buildings empty = Buildings::FromNamedValues(nlohmann::ordered_json::object());
    EXPECT_EQ(empty.id, "");
    // Five for the first read, from the four erased values and the mistyped zoom, and 52 for the
    // empty object, one for each named value.
    EXPECT_EQ(log.Count("Can't desiralize"), 5u + 52u);
}
