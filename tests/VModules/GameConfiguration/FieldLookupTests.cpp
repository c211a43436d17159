#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Engine/Core/Log.h"
#include "VModules/GameConfiguration/ABaseConfigClass.h"
#include "VModules/GameConfiguration/AConfigData.h"
#include "VModules/GameConfiguration/Duration.h"

using namespace VModules::GameConfiguration::ConfigLoader;
using VModules::GameConfiguration::SpecialTypes::Duration;

namespace {

enum class Kind : int32_t { None = 0, Big = 2 };

class Row : public ConfigRow<Row> {
public:
    int32_t count = 0;
    float zoom = 0;
    Kind kind = Kind::None;
    std::string title;
    std::vector<int32_t> levels;
    Duration time;

    template <class Self, class Visitor>
    static void VisitFields(Self& r, Visitor&& visit) {
        visit("count", r.count);
        visit("zoom", r.zoom);
        visit("kind", r.kind);
        visit("title", r.title);
        visit("levels", r.levels);
        visit("time", r.time);
    }
};

Row MakeRow() {
    Row row;
    row.id = "r1";
    row.count = 7;
    row.zoom = 2.5f;
    row.kind = Kind::Big;
    row.title = "TITLE";
    row.levels = {1, 2};
    row.time = Duration(30.0f);
    row.OnAfterDeserialize();
    return row;
}

// A one-table document: "Rows" holding the given rows.
class Doc : public AConfigData {
public:
    std::vector<Row> rows;
    RowLookup FindRowFields(std::string_view tab, std::string_view id,
                            const std::optional<FieldDictionary>*& fields) const override {
        if (tab != "Rows") return RowLookup::UnknownTable;
        for (const Row& r : rows) {
            if (r.id == id) {
                fields = &r.dict;
                return RowLookup::Found;
            }
        }
        return RowLookup::NoRow;
    }
};

}  // namespace

TEST(FieldDictionary, HoldsEveryFieldInOrderWithItsOwnType) {
    Row row = MakeRow();
    ASSERT_TRUE(row.dict);
    std::vector<std::string> names;
    for (const auto& [name, value] : *row.dict) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"count", "zoom", "kind", "title", "levels", "time"}));

    int32_t count = 0;
    EXPECT_TRUE(row.TryGetValue("count", count));
    EXPECT_EQ(count, 7);
    // An enumeration reads as itself and as a 32-bit integer, never as a 64-bit one.
    Kind kind{};
    int32_t kindNumber = 0;
    EXPECT_TRUE(row.TryGetValue("kind", kind));
    EXPECT_TRUE(row.TryGetValue("kind", kindNumber));
    EXPECT_EQ(kind, Kind::Big);
    EXPECT_EQ(kindNumber, 2);
    int64_t wide = 0;
    EXPECT_THROW(row.TryGetValue("kind", wide), ConfigValueError);
    // Value types must match exactly and be present.
    double asDouble = 0;
    EXPECT_THROW(row.TryGetValue("zoom", asDouble), ConfigValueError);
    EXPECT_THROW(row.TryGetValue("count", asDouble), ConfigValueError);
    EXPECT_THROW(row.TryGetValue("missing", count), ConfigValueError);
    // Reference types read empty when absent and fail on another type.
    std::string text = "old";
    EXPECT_FALSE(row.TryGetValue("missing", text));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(row.TryGetValue("title", text));
    EXPECT_EQ(text, "TITLE");
    std::vector<int32_t> levels;
    EXPECT_TRUE(row.TryGetValue("levels", levels));
    EXPECT_EQ(levels, (std::vector<int32_t>{1, 2}));
    std::vector<std::string> wrongList;
    EXPECT_THROW(row.TryGetValue("levels", wrongList), ConfigValueError);
    Duration time;
    EXPECT_TRUE(row.TryGetValue("time", time));
    EXPECT_EQ(time.secondsValue, 30.0f);
    // The id is no field of an ordinary row.
    EXPECT_FALSE(row.TryGetValue("id", text));
}

TEST(FieldDictionary, RowsBuiltByCodeHaveNone) {
    Row row;
    std::string text;
    EXPECT_FALSE(row.dict);
    EXPECT_THROW(row.TryGetValue("title", text), ConfigValueError);
    // A copy shares nothing with the original row.
    Row original = MakeRow();
    Row copy = original;
    original.title = "changed";
    original.OnAfterDeserialize();
    EXPECT_TRUE(copy.TryGetValue("title", text));
    EXPECT_EQ(text, "TITLE");
}

TEST(ConfigLookupByPath, ReadsTheCurrentDocument) {
    AConfigData::ResetCurrentForTests();
    Engine::Log::Capture log;
    float zoom = 1;
    EXPECT_FALSE(AConfigData::TryGetValue("Rows.r1.zoom", zoom));
    EXPECT_EQ(zoom, 0.0f);
    EXPECT_TRUE(log.Lines().empty()) << "no document: false without a log";

    auto doc = std::make_shared<Doc>();
    doc->rows.push_back(MakeRow());
    AConfigData::Register(doc);
    EXPECT_TRUE(AConfigData::TryGetValue("Rows.r1.zoom", zoom));
    EXPECT_EQ(zoom, 2.5f);
    EXPECT_TRUE(AConfigData::TryGetValue("Rows.r1.zoom.extra", zoom)) << "a fourth part is ignored";
    EXPECT_FALSE(AConfigData::TryGetValue("Rows.r1", zoom));
    EXPECT_TRUE(AConfigData::TryGetValue("Rows", "r1", "zoom", zoom));
    EXPECT_TRUE(log.Lines().empty());

    // Unknown table: false, nothing logged. Missing row or wrong type: false, logged.
    EXPECT_FALSE(AConfigData::TryGetValue("rows.r1.zoom", zoom));
    EXPECT_TRUE(log.Lines().empty());
    double wide = 9;
    EXPECT_FALSE(AConfigData::TryGetValue("Rows.r1.zoom", wide));
    EXPECT_EQ(wide, 0.0);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "Exception"));
    log.Clear();
    EXPECT_FALSE(AConfigData::TryGetValue("Rows.nope.zoom", zoom));
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "nope"));
    log.Clear();
    std::string missingText;
    EXPECT_FALSE(AConfigData::TryGetValue("Rows.r1.missing", missingText));
    EXPECT_TRUE(log.Lines().empty()) << "an absent reference field is just false";
    AConfigData::ResetCurrentForTests();
}
