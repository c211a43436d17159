// A park's kept configuration rows are written once and their bytes copied on
// later saves while the same row stands at the same place. These cases change
// the lists between saves in every way the park can, and check each save
// against the bytes of a park that was never saved before.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/persistence/ParkData.h"
#include "Game/persistence/SaveFormatters.h"

namespace {

using Bustlefield::Progress::BuildingsRow;
using Bustlefield::Progress::ParkData;
namespace MP = Engine::Serialization;

std::shared_ptr<const BuildingsRow> Row(const std::string& id, const std::string& title, float buildSeconds = 60) {
    auto row = std::make_shared<BuildingsRow>();
    row->id = id;
    row->title = title;
    row->modules = {id + "_m0", id + "_m1"};
    row->buildTime.secondsValue = buildSeconds;
    return row;
}

std::vector<uint8_t> Save(const ParkData& park) {
    MP::MessagePackWriter w;
    MP::Serialize(w, park);
    return w.TakeBytes();
}

// The same park with copies of every row: nothing of it was written before.
std::vector<uint8_t> SaveOfAFreshCopy(const ParkData& park) {
    ParkData fresh;
    auto copy = [](const auto& rows) {
        std::vector<std::shared_ptr<const BuildingsRow>> out;
        for (const auto& row : *rows) out.push_back(row ? std::make_shared<BuildingsRow>(*row) : nullptr);
        return out;
    };
    if (park.attractionBuildings) fresh.attractionBuildings = copy(park.attractionBuildings);
    else fresh.attractionBuildings.reset();
    if (park.decorationBuildings) fresh.decorationBuildings = copy(park.decorationBuildings);
    else fresh.decorationBuildings.reset();
    return Save(fresh);
}

std::vector<std::string> Titles(const std::vector<uint8_t>& bytes, bool attractions) {
    MP::MessagePackReader r(bytes);
    const auto park = MP::Deserialize<ParkData>(r);
    const auto& rows = attractions ? park.attractionBuildings : park.decorationBuildings;
    std::vector<std::string> out;
    if (!rows) return {"(none)"};
    for (const auto& row : *rows) out.push_back(row ? row->id + ":" + row->title : "(nil)");
    return out;
}

TEST(KeptRowBytes, EachSaveWritesTheRowsTheListsHoldNowHoweverTheyChangedSinceTheLast) {
    ParkData park;
    park.attractionBuildings = std::vector{Row("wheel", "Wheel"), Row("coaster", "Coaster"), Row("cups", "Cups")};
    park.decorationBuildings = std::vector{Row("oak", "Oak"), Row("bench", "Bench")};
    Save(park);

    struct Step {
        const char* what;
        void (*change)(ParkData&);
        std::vector<std::string> attractions;
        std::vector<std::string> decorations;
    };
    const Step steps[] = {
        {"nothing changed", [](ParkData&) {}, {"wheel:Wheel", "coaster:Coaster", "cups:Cups"}, {"oak:Oak", "bench:Bench"}},
        {"a row replaced by a changed copy",
         [](ParkData& p) { (*p.attractionBuildings)[1] = Row("coaster", "Coaster II", 90); },
         {"wheel:Wheel", "coaster:Coaster II", "cups:Cups"},
         {"oak:Oak", "bench:Bench"}},
        {"a row put in front of the others",
         [](ParkData& p) { p.attractionBuildings->insert(p.attractionBuildings->begin(), Row("fan", "Fan")); },
         {"fan:Fan", "wheel:Wheel", "coaster:Coaster II", "cups:Cups"},
         {"oak:Oak", "bench:Bench"}},
        {"the last row taken away",
         [](ParkData& p) { p.attractionBuildings->pop_back(); },
         {"fan:Fan", "wheel:Wheel", "coaster:Coaster II"},
         {"oak:Oak", "bench:Bench"}},
        {"two rows swapped between the lists",
         [](ParkData& p) { std::swap((*p.attractionBuildings)[0], (*p.decorationBuildings)[1]); },
         {"bench:Bench", "wheel:Wheel", "coaster:Coaster II"},
         {"oak:Oak", "fan:Fan"}},
        {"a row made null",
         [](ParkData& p) { (*p.decorationBuildings)[0] = nullptr; },
         {"bench:Bench", "wheel:Wheel", "coaster:Coaster II"},
         {"(nil)", "fan:Fan"}},
        {"a list emptied, the other gone",
         [](ParkData& p) {
             p.attractionBuildings->clear();
             p.decorationBuildings.reset();
         },
         {},
         {"(none)"}},
        {"both lists filled again",
         [](ParkData& p) {
             p.attractionBuildings = std::vector{Row("wheel", "Wheel III")};
             p.decorationBuildings = std::vector{Row("oak", "Oak"), Row("pine", "Pine")};
         },
         {"wheel:Wheel III"},
         {"oak:Oak", "pine:Pine"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(park);
        const auto bytes = Save(park);
        EXPECT_EQ(bytes, SaveOfAFreshCopy(park));
        EXPECT_EQ(Titles(bytes, true), step.attractions);
        EXPECT_EQ(Titles(bytes, false), step.decorations);
    }
}

// A row let go of and a new one made: the allocator hands the new row the
// address the old one had, once nothing holds the old one. Kept bytes found by
// address alone would write the old row's values for the new one.
TEST(KeptRowBytes, ANewRowAtTheAddressOfOneLetGoIsWrittenWithItsOwnValues) {
    ParkData park;
    for (int i = 0; i < 50; ++i) {
        const std::string title = "Ride " + std::to_string(i);
        park.attractionBuildings = std::vector{Row("ride", title, static_cast<float>(i))};
        const auto bytes = Save(park);
        ASSERT_EQ(Titles(bytes, true), std::vector<std::string>{"ride:" + title}) << "save " << i;
        ASSERT_EQ(bytes, SaveOfAFreshCopy(park)) << "save " << i;
    }
}

// A copy of a park shares its rows and what was written of them; each goes on
// from there on its own.
TEST(KeptRowBytes, ACopiedParkAndItsOriginalEachWriteTheirOwnRows) {
    ParkData park;
    park.attractionBuildings = std::vector{Row("wheel", "Wheel"), Row("cups", "Cups")};
    Save(park);
    ParkData copy = park;
    (*copy.attractionBuildings)[0] = Row("wheel", "Wheel II");
    (*park.attractionBuildings)[1] = Row("cups", "Cups II");
    EXPECT_EQ(Titles(Save(copy), true), (std::vector<std::string>{"wheel:Wheel II", "cups:Cups"}));
    EXPECT_EQ(Titles(Save(park), true), (std::vector<std::string>{"wheel:Wheel", "cups:Cups II"}));
    EXPECT_EQ(Save(copy), SaveOfAFreshCopy(copy));
    EXPECT_EQ(Save(park), SaveOfAFreshCopy(park));
}

}  // namespace
