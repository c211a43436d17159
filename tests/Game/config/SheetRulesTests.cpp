// What each declared sheet must hold, checked at load: the mutations of the
// shipped document that used to load silently (a tournament paying nothing,
// a pass without levels) each log one error naming the sheet, the row and the
// field, and the row is skipped or the field takes its default.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Game/config/Config.h"

using namespace VModules::GameConfiguration::ConfigLoader;
using Engine::Log::Level;
using nlohmann::json;

namespace {

// The file is read and parsed again on each call, so a test may change its copy without touching
// another's. A missing or malformed file makes json::parse throw, which fails the test before
// anything is loaded.
json Shipped() {
    std::ifstream in(Engine::Paths::Data("Configs/ConfigDataNew.json"));
    return json::parse(in);
}

// Only error lines come back, in the order they were logged; lines of other levels do not count
// against a load in these tests.
std::vector<std::string> Errors(const Engine::Log::Capture& log) {
    std::vector<std::string> out;
    for (const auto& line : log.Lines())
        if (line.level == Level::Error) {
            // Without the clock time the logger puts first ("[12:00:00] ").
            const bool timed = line.text.size() > 11 && line.text[0] == '[' && line.text[9] == ']';
            // "[12:00:00] " is 11 characters: '[' at index 0, ']' at 9, the space at 10, so
            // substr(11) begins at the message. An untimed "[Configs]: ..." has its ']' at index 8
            // and is passed through whole.
            out.push_back(timed ? line.text.substr(11) : line.text);
        }
    return out;
}

// One way to spoil the shipped document: mutate edits a fresh copy, errors must equal the logged
// error lines in full and in order, and after looks at what the load made of the rest.
struct Mutation {
    const char* name;
    std::function<void(json&)> mutate;
    std::vector<std::string> errors;  // the error lines, tag included: one, and the references it leaves dangling
    // Runs on the loaded configuration even when the error lines did not match, so one run shows
    // both kinds of failure.
    std::function<void(const ConfigDataNew&)> after;
};

}  // namespace

// The baseline for the cases below: they compare the complete list of errors, so a single error
// from the unspoiled document would turn up in all of them.
TEST(SheetRules, TheShippedDocumentHoldsWhatEverySheetDeclares) {
    Engine::Log::Capture log;
    ConfigDataNew::FromJson(Shipped().dump());
    EXPECT_EQ(Errors(log), std::vector<std::string>{});
}

// The index in a message is the row's zero-based place in the document, and the quoted id follows
// it when the row has a usable one. A bad required field costs the row, an unreadable optional one
// takes its default, and a reference to an unknown row is kept as written.
TEST(SheetRules, EachWrongValueIsOneErrorAtItsPlaceAndTheRowIsSkippedOrDefaulted) {
    const std::vector<Mutation> cases = {
        {"a tournament without position rewards", [](json& d) { d["tournaments"][0].erase("positionRewards"); },
         {"[Configs]: tournaments[0] 'tournament_spooky' field 'positionRewards': missing (\"position[-last]:rewardId\" entries); "
         "the row is skipped"},
         [](const ConfigDataNew& c) { EXPECT_TRUE(c.tournaments.empty()); }},
        {"a tournament rank naming no reward", [](json& d) { d["tournaments"][0]["positionRewards"][1] = "2-3:reward_nothing"; },
         {"[Configs]: tournaments[0] 'tournament_spooky' field 'positionRewards': entry \"2-3:reward_nothing\" names no row of "
         "rewards: \"reward_nothing\"; the row is skipped"},
         [](const ConfigDataNew& c) { EXPECT_TRUE(c.tournaments.empty()); }},
        {"a tournament id that is no id", [](json& d) { d["tournaments"][0]["id"] = "::"; },
         {"[Configs]: tournaments[0] id: expected an id of letters, digits, \"_\", \"-\" and \".\", got \"::\"; the row is skipped"},
         [](const ConfigDataNew& c) { EXPECT_TRUE(c.tournaments.empty()); }},
        {"a pass level without its level", [](json& d) { d["pass"][1].erase("level"); },
         {"[Configs]: pass[1] 'pass_2' field 'level': missing (a level of 1 or more); the row is skipped"},
         [](const ConfigDataNew& c) {
             // Five rows less the skipped one. The assertion ends this check before the index
             // below if the sheet came out shorter.
             ASSERT_EQ(c.pass.size(), 4u);
             // The loaded rows close up over a skipped one: document row 2, pass_3, is now at
             // index 1, so an index from a message cannot be used on the loaded list.
             EXPECT_EQ(c.pass[1].id, "pass_3");
         }},
        {"a pass level without its points", [](json& d) { d["pass"][0].erase("points"); },
         {"[Configs]: pass[0] 'pass_1' field 'points': missing (points of 0 or more); the row is skipped"},
         [](const ConfigDataNew& c) { EXPECT_EQ(c.pass.size(), 4u); }},
        {"a pass of one empty row", [](json& d) { d["pass"] = json::array({json::object()}); },
         {"[Configs]: pass[0] id: missing; the row is skipped"},
         [](const ConfigDataNew& c) { EXPECT_TRUE(c.pass.empty()); }},
        {"a new pass level without an id", [](json& d) { d["passNew"][4].erase("id"); },
         {"[Configs]: passNew[4] id: missing; the row is skipped"},
         [](const ConfigDataNew& c) { EXPECT_EQ(c.passNew.size(), 4u); }},
        {"a paid reward that names no reward", [](json& d) { d["passNew"][4]["superRewards"] = "no_such_id"; },
         {"[Configs]: passNew[4] 'pass_new_5' field 'superRewards': names no row of rewards: \"no_such_id\"; the value is kept"},
         [](const ConfigDataNew& c) {
             // A dangling reference does not cost the row, unlike a missing id or level, so all
             // five rows are still there.
             ASSERT_EQ(c.passNew.size(), 5u);
             EXPECT_EQ(c.passNew[4].superRewards, "no_such_id") << "an unknown reward is never paid; an empty one would lose the name";
             // The field beside the wrong one keeps its value: the error touches one field, not
             // the row.
             EXPECT_EQ(c.passNew[4].normalRewards, "reward_pass_new_normal_5");
         }},
        {"a task whose id is null", [](json& d) { d["tasks"][2]["id"] = nullptr; },
         {"[Configs]: tasks[2] id: missing; the row is skipped"},
         [](const ConfigDataNew& c) { EXPECT_EQ(c.tasks.size(), 9u); }},
        {"a task without its kind", [](json& d) { d["tasks"][5].erase("type"); },
         {"[Configs]: tasks[5] 'task_collect_likes' field 'type': missing (1 Journey or 2 Routine); the row is skipped"},
         [](const ConfigDataNew& c) { EXPECT_EQ(c.GetTasks("task_collect_likes"), nullptr); }},
        {"a task of a kind no slot takes", [](json& d) { d["tasks"][5]["type"] = 7; },
         {"[Configs]: tasks[5] 'task_collect_likes' field 'type': expected a number from 1 to 2, got 7; the row is skipped"},
         [](const ConfigDataNew& c) { EXPECT_EQ(c.tasks.size(), 9u); }},
        {"the double offers sheet null", [](json& d) { d["doubleOffers"] = nullptr; },
         {"[Configs]: sheet 'doubleOffers' is null; it is read as empty"},
         [](const ConfigDataNew& c) {
             // A null sheet gives its one error and an empty list. No dangling doubleOffers
             // reference is expected here, although offers[2] names VIP_Pass_1; with a list of one
             // empty row, as in a case further down, that reference is reported too, ahead of the
             // row's own error.
             EXPECT_TRUE(c.doubleOffers.empty());
             // The sheet that refers to the null one still loads.
             EXPECT_FALSE(c.offers.empty());
         }},
        {"the task-board slots a number", [](json& d) { d["taskBoardSlots"] = 5; },
         {"[Configs]: sheet 'taskBoardSlots' is not a list of rows; it is read as empty"},
         [](const ConfigDataNew& c) { EXPECT_FALSE(c.tasks.empty()); }},
        {"a double offer of one empty row", [](json& d) { d["doubleOffers"] = json::array({json::object()}); },
         {"[Configs]: offers[2] 'vip_offers' field 'doubleOfferIds': names no row of doubleOffers: \"VIP_Pass_1\"; the value is kept",
          "[Configs]: doubleOffers[0] id: missing; the row is skipped"},
         [](const ConfigDataNew& c) { EXPECT_TRUE(c.doubleOffers.empty()); }},
        {"a combined condition without its right operand", [](json& d) { d["offerCombinedConditions"][0]["right"] = nullptr; },
         {"[Configs]: offerCombinedConditions[0] 'cond_starter_not_bought' field 'right': missing (a condition name); the row is skipped"},
         [](const ConfigDataNew& c) { EXPECT_EQ(c.offerCombinedConditions.size(), 1u); }},
        {"an offer naming no condition", [](json& d) { d["offers"][0]["conditions"] = "cond_nothing"; },
         {"[Configs]: offers[0] 'offer_starter_pack' field 'conditions': names no row of offerConditions or offerCombinedConditions "
         "or parkActions: \"cond_nothing\"; the value is kept"},
         [](const ConfigDataNew& c) { EXPECT_EQ(c.offers[0].conditions, "cond_nothing") << "no condition would sell it to everyone"; }},
        {"a park's start emotions that are no mood text", [](json& d) { d["parks"][0]["visitorStartEmotions"] = "Fun:ten:20"; },
         {"[Configs]: parks[0] 'main' field 'visitorStartEmotions': expected a mood text (\"ten\" is not a number); the default is used"},
         [](const ConfigDataNew& c) { EXPECT_EQ(c.parks[0].visitorStartEmotions, ""); }},
        {"a ride's item effect naming no emotion", [](json& d) { d["buildings"][0]["itemAffector"] = "Joy:10:20"; },
         {"[Configs]: buildings[0] 'ride_carousel' field 'itemAffector': expected a mood text (\"Joy\" is no mood component); "
         "the default is used"},
         [](const ConfigDataNew& c) { EXPECT_EQ(c.buildings[0].itemAffector, ""); }},
        {"a ride's filter of a critical emotion that does not exist", [](json& d) { d["buildings"][0]["criticalEmotionsFilter"] = {5, 12}; },
         {"[Configs]: buildings[0] 'ride_carousel' field 'criticalEmotionsFilter': expected a number from 0 to 11, got 12; "
         "the default is used"},
         [](const ConfigDataNew& c) { EXPECT_TRUE(c.buildings[0].criticalEmotionsFilter.empty()); }},
    };
    // The cases share nothing: document, capture and loaded configuration are all made anew in the
    // loop body.
    for (const auto& c : cases) {
        // Puts the case's name on any failure below, including one inside the after function,
        // where a failed ASSERT leaves only that function and the loop goes on.
        SCOPED_TRACE(c.name);
        json document = Shipped();
        c.mutate(document);
        // Opened before the load, so that its lines are caught, and closed at the end of the pass,
        // so that they do not count for the next case.
        Engine::Log::Capture log;
        auto loaded = ConfigDataNew::FromJson(document.dump());
        // Whole lists are compared, so an unexpected second error fails the case just as a missing
        // one does.
        EXPECT_EQ(Errors(log), c.errors);
        c.after(*loaded);
    }
}

// Values the declarations accept load without a word: the mood texts' names
// ignore case as the visitors' parser does, and every critical emotion counts.
TEST(SheetRules, ValuesWithinTheirDeclarationLoadQuietly) {
    json document = Shipped();
    // Covers the accepted shapes together: a lower-case name, a group in parentheses, and entries
    // with one number as well as two.
    document["parks"][0]["visitorStartEmotions"] = "fun:10:20,(Hunger:5,Fun:1:2),Random:3";
    document["buildings"][0]["itemAffector"] = "fun:10:20";
    // The braces make a JSON array of one number, [5], not the bare number 5. It lies within the 0
    // to 11 that the failing case above reports as the range.
    document["buildings"][0]["criticalEmotionsFilter"] = {5};
    document["passNew"][4].erase("superRewards");  // an optional field left out takes its default
    Engine::Log::Capture log;
    auto loaded = ConfigDataNew::FromJson(document.dump());
    // The erased superRewards must stay silent here, while the unknown id in the same field above
    // is an error: absence is allowed, a wrong name is not.
    EXPECT_EQ(Errors(log), std::vector<std::string>{});
    // The text is held as it was written; accepting "fun" does not rewrite it to the declared
    // spelling.
    EXPECT_EQ(loaded->buildings[0].itemAffector, "fun:10:20");
}
