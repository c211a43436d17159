// Seeded mutations of the shipped configuration, a few hundred per declared
// sheet: the document always loads, and each mutation that breaks a value's
// declaration (its row class's field type, or what the sheet declares it
// holds) logs exactly one error naming its sheet, row and field. A mutation
// that removes ids (a sheet, a row or its id) may also leave references to
// them dangling; those are logged as such and nothing else is.
// scripts/fuzz runs the same with more rounds and other seeds.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Game/config/ConfigDataNew.h"
#include "Game/config/SheetRules.h"
#include "tests/support/DataMutator.h"

using namespace VModules::GameConfiguration::ConfigLoader;
using nlohmann::json;
using TestSupport::FuzzRandom;
using TestSupport::WrongShape;

namespace {

// The shipped document with only what the fuzzed sheets need: their rows and
// the sheets they name. The buildings are cut to a few rows (nothing declared
// names them), so that a few thousand loads take seconds.
json BaseDocument(const std::vector<std::string>& sheets) {
    std::ifstream in(Engine::Paths::Data("Configs/ConfigDataNew.json"));
    const json shipped = json::parse(in);
    std::set<std::string> keep;
    for (const auto& sheet : sheets) {
        keep.insert(sheet);
        if (const SheetRule* rule = FindSheetRule(sheet))
            for (const auto& field : rule->fields) keep.insert(field.refs.begin(), field.refs.end());
    }
    json base = json::object();
    for (const auto& sheet : keep)
        if (shipped.contains(sheet)) base[sheet] = shipped[sheet];
    if (keep.count("buildings")) {
        json buildings = json::array();
        for (size_t i = 0; i < 4 && i < shipped["buildings"].size(); ++i) buildings.push_back(shipped["buildings"][i]);
        base["buildings"] = buildings;
    }
    return base;
}

struct Expected {
    std::string place;          // a fragment of the one error; empty: no error at all
    bool danglingAllowed = false;  // ids were removed: references to them may be logged too
    std::string what;           // the mutation, for the failure message
};

// One mutation of the sheet, chosen by the random source.
Expected Mutate(json& document, const SheetRule& rule, FuzzRandom& random) {
    const std::string& sheet = rule.sheet;
    json& rows = document[sheet];
    const size_t kind = random.Below(10);
    if (kind == 0 || rows.empty()) {
        const bool null = random.Below(2) == 0;
        rows = null ? json() : json(5);
        return {"sheet '" + sheet + "' is", true, sheet + " = " + (null ? "null" : "5")};
    }
    const size_t r = random.Below(rows.size());
    const std::string at = sheet + "[" + std::to_string(r) + "]";
    const std::string id = rows[r]["id"].get<std::string>();
    const std::string named = at + " '" + id + "' field '";
    if (kind == 1) {
        rows[r] = 7;
        return {at + " is not a row object", true, at + " = 7"};
    }
    if (kind == 2) {
        const json ids[] = {json(), json(5), json("::"), json("")};
        const size_t pick = random.Below(5);
        if (pick == 4) rows[r].erase("id");
        else rows[r]["id"] = ids[pick];
        return {at + " id:", true, at + ".id mutated"};
    }
    if (kind >= 6) {
        std::vector<std::string> undeclared;
        for (const auto& key : TestSupport::Keys(rows[r]))
            if (key != "id" && !rule.Field(key)) undeclared.push_back(key);
        if (!undeclared.empty()) {
            const std::string& key = random.Pick(undeclared);
            rows[r][key] = WrongShape();
            return {named + key + "'", false, at + "." + key + " = {\"fuzz\": 1}"};
        }
    }
    const FieldRule& field = rule.fields[random.Below(rule.fields.size())];
    const std::string place = named + field.name + "'";
    const std::string what = at + "." + field.name;
    switch (random.Below(3)) {
        case 0:
            rows[r][field.name] = WrongShape();
            return {place, false, what + " = {\"fuzz\": 1}"};
        case 1:
            rows[r].erase(field.name);
            // Left out, an optional field takes its default: nothing to say.
            return {field.required ? place + ": missing" : "", false, what + " removed"};
        default: {
            json bad;
            if (field.min) bad = *field.min - 1 - static_cast<int64_t>(random.Below(1000));
            else if (field.max) bad = *field.max + 1 + static_cast<int64_t>(random.Below(1000));
            else if (!field.refs.empty()) bad = "no_such_fuzz_id";
            else if (field.form == FieldRule::Form::MoodText) bad = "Fun:fuzz";
            else if (field.form == FieldRule::Form::Id) bad = "fuzz::id";
            else bad = WrongShape();
            const bool list = rows[r].contains(field.name) && rows[r][field.name].is_array();
            rows[r][field.name] = list ? json::array({bad}) : bad;
            return {place, false, what + " = " + rows[r][field.name].dump()};
        }
    }
}

std::vector<std::string> Errors(const Engine::Log::Capture& log) {
    std::vector<std::string> out;
    for (const auto& line : log.Lines())
        if (line.level == Engine::Log::Level::Error) out.push_back(line.text);
    return out;
}

void FuzzSheets(const std::vector<std::string>& sheets) {
    const json base = BaseDocument(sheets);
    {
        Engine::Log::Capture log;
        ConfigDataNew::FromJson(base.dump());
        ASSERT_EQ(Errors(log), std::vector<std::string>{}) << "the unmutated document must load cleanly";
    }
    const int rounds = TestSupport::FuzzRounds(200);
    for (const auto& sheet : sheets) {
        const SheetRule* rule = FindSheetRule(sheet);
        ASSERT_NE(rule, nullptr) << sheet;
        FuzzRandom random(TestSupport::FuzzSeed() ^ std::hash<std::string>{}(sheet));
        for (int round = 0; round < rounds; ++round) {
            json document = base;
            const Expected expected = Mutate(document, *rule, random);
            Engine::Log::Capture log;
            std::shared_ptr<ConfigDataNew> loaded;
            ASSERT_NO_THROW(loaded = ConfigDataNew::FromJson(document.dump())) << expected.what;
            ASSERT_NE(loaded, nullptr);
            size_t atPlace = 0;
            for (const auto& line : Errors(log)) {
                if (!expected.place.empty() && line.find(expected.place) != std::string::npos) ++atPlace;
                else if (!(expected.danglingAllowed && line.find("names no row of") != std::string::npos))
                    ADD_FAILURE() << expected.what << ": an error not at its place: " << line;
            }
            EXPECT_EQ(atPlace, expected.place.empty() ? 0u : 1u) << expected.what << " (seed " << TestSupport::FuzzSeed()
                                                                 << ", round " << round << ")";
            if (::testing::Test::HasFailure()) return;  // the first failing mutation says it all
        }
    }
}

}  // namespace

// One entry per declared sheet, so that the suite runs them side by side.
TEST(SheetFuzz, Offers) { FuzzSheets({"offers"}); }
TEST(SheetFuzz, OfferConditions) { FuzzSheets({"offerConditions"}); }
TEST(SheetFuzz, OfferCombinedConditions) { FuzzSheets({"offerCombinedConditions"}); }
TEST(SheetFuzz, DoubleOffers) { FuzzSheets({"doubleOffers"}); }
TEST(SheetFuzz, Tasks) { FuzzSheets({"tasks"}); }
TEST(SheetFuzz, TaskBoardSlots) { FuzzSheets({"taskBoardSlots"}); }
TEST(SheetFuzz, Tournaments) { FuzzSheets({"tournaments"}); }
TEST(SheetFuzz, Pass) { FuzzSheets({"pass"}); }
TEST(SheetFuzz, PassNew) { FuzzSheets({"passNew"}); }
TEST(SheetFuzz, Parks) { FuzzSheets({"parks"}); }
TEST(SheetFuzz, Buildings) { FuzzSheets({"buildings"}); }

TEST(SheetFuzz, EveryDeclaredSheetHasItsEntry) {
    // A sheet declared later without an entry here would go unfuzzed.
    std::vector<std::string> declared;
    for (const auto& rule : SheetRules()) declared.push_back(rule.sheet);
    EXPECT_EQ(declared, (std::vector<std::string>{"buildings", "offers", "parks", "offerCombinedConditions", "offerConditions",
                                                  "tasks", "taskBoardSlots", "doubleOffers", "tournaments", "pass", "passNew"}));
}
