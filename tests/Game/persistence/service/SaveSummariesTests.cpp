// Summaries of a copy of the progress for the account popups, the profile
// check, and the confirmed-hash file.
#include "Engine/Time/TimeZone.h"
#include "Game/persistence/service/SaveSummaries.h"
#include "ServiceFixture.h"

namespace ServiceTest {
namespace {

using VModules::Savegames::PlayerSummary;
using VModules::Savegames::SavegameHelper;
using VModules::Savegames::SavegameSystemPersistentDTO;
using VModules::Savegames::SummaryWrapper;

// Builds a record whose values tell the summary's rules apart: the newest session belongs to a
// park other than "main", and the two other parks hold different token counts, so 41, 99 and their
// sum 140 cannot be confused.
std::shared_ptr<PlayerData> ParksRecord() {
    auto record = MakeRecord(1, "1", {{Currency::Gold, 900}, {Currency::Gems, 33}});
    auto& parks = record->progress->parksData.emplace();
    auto main = std::make_shared<ParkData>();
    main->parkName = "Sunny Park";
    main->unlockedAreas = std::vector<std::string>{"a", "b", "c"};
    main->parkLastSession = *Engine::DateTime::FromCalendar(2026, 12, 20, 8, 0);
    auto spooky = std::make_shared<ParkData>();
    spooky->tokens = 41;
    spooky->parkLastSession = *Engine::DateTime::FromCalendar(2026, 12, 24, 21, 30);
    auto space = std::make_shared<ParkData>();
    // "space" gets no session time, so the newest session stays the one of "spooky". It also sorts
    // before "spooky" by name but is inserted after it.
    space->tokens = 99;
    parks.insert_or_assign("main", main);
    parks.insert_or_assign("spooky", spooky);
    parks.insert_or_assign("space", space);
    return record;
}

TEST(SaveSummaryTest, SummaryOfTheRecordAndTheProfileCheck) {
    auto record = ParksRecord();
    const auto now = *Engine::DateTime::FromCalendar(2026, 12, 26, 10, 0);
    // The current time is passed in rather than read from a clock, which lets the fallback below
    // be compared exactly.
    auto summary = SummaryWrapper::SummaryOf(*record, now);
    EXPECT_EQ(summary.parkName, "Sunny Park");
    EXPECT_EQ(summary.expansions, 3);
    EXPECT_EQ(summary.gold, 900);
    EXPECT_EQ(summary.gems, 33);
    EXPECT_EQ(summary.specialParkTokens, 41);  // the first other park in order
    bool utc = false;
    // The expected time is the later of the two sessions, 24 December from "spooky", not 20
    // December from "main".
    EXPECT_EQ(PlayerSummary::UnpackDate(summary.timestamp, &utc), *Engine::DateTime::FromCalendar(2026, 12, 24, 21, 30));
    EXPECT_TRUE(utc);

    EXPECT_TRUE(SavegameHelper::ValidateProfile(record.get(), &summary));
    // ApplyToProfile answers false even for the summary that has just passed validation, so its
    // result does not tell whether the two match.
    EXPECT_FALSE(SavegameHelper::ApplyToProfile(record.get(), &summary));
    // Each variant starts from the matching summary and changes a single field, so the refusal can
    // only come from that field: 34 gems against 33, then 2 expansions against 3.
    auto other = summary;
    other.gems = 34;
    EXPECT_FALSE(SavegameHelper::ValidateProfile(record.get(), &other));
    other = summary;
    other.expansions = 2;
    EXPECT_FALSE(SavegameHelper::ValidateProfile(record.get(), &other));
    EXPECT_FALSE(SavegameHelper::ValidateProfile(nullptr, &summary));
    EXPECT_FALSE(SavegameHelper::ValidateProfile(record.get(), nullptr));

    // Without the main park: no name, no expansions, the current time.
    record->progress->parksData->erase("main");
    // "spooky" is still there with its 41 tokens and its session, yet neither is used once the
    // main park is gone.
    auto bare = SummaryWrapper::SummaryOf(*record, now);
    EXPECT_EQ(bare.parkName, "");
    EXPECT_EQ(bare.expansions, 0);
    EXPECT_EQ(bare.specialParkTokens, 0);
    EXPECT_EQ(PlayerSummary::UnpackDate(bare.timestamp), now);
}

// 21:30 UTC plus eight hours is 05:30 on the next day, so the day must change along with the hour.
TEST(SaveSummaryTest, DateIsShownInTheDeviceZone) {
    auto previous = Engine::DeviceTimeZone::Get();
    Engine::DeviceTimeZone::Set(Engine::TimeZone::CreateCustom("UTC+8", Engine::TimeSpan::FromHours(8)));
    PlayerSummary s;
    s.timestamp = PlayerSummary::PackDate(*Engine::DateTime::FromCalendar(2026, 12, 24, 21, 30), true);
    EXPECT_EQ(s.GetDateFormatted(), "12/25/2026 05:30");
    // The device zone is global state; it is put back so that later tests format dates as before.
    Engine::DeviceTimeZone::Set(previous);
}

class HashFileTest : public SaveLayerTest {};

TEST_F(HashFileTest, ConfirmedHashesPersistAndABrokenFileReadsEmpty) {
    const std::string path = (Dir() / "savesystem.dat").string();
    EXPECT_TRUE(SavegameSystemPersistentDTO::Load(path).lastHashes.empty());
    SavegameSystemPersistentDTO dto;
    dto.lastHashes = {"123", "-45"};
    ASSERT_TRUE(dto.Save(path));
    EXPECT_EQ(SavegameSystemPersistentDTO::Load(path).lastHashes, dto.lastHashes);
    WriteText(path, "{broken");
    EXPECT_TRUE(SavegameSystemPersistentDTO::Load(path).lastHashes.empty());
    // One failure in total: the missing file at the start and the good file read back counted
    // none, only the broken text did.
    EXPECT_EQ(loadFailures, 1);
}

}  // namespace
}  // namespace ServiceTest
