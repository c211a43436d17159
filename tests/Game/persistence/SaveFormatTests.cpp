/*
 * Pins down the stored byte format of a save and how its readers treat old, odd or damaged input.
 * Small helpers turn a value into MessagePack bytes, cut single elements out of a record's array
 * and print them as hex, so a test can compare exact bytes at a given key. Further tests build
 * shortened, extended or mistyped arrays by hand and read them back. The last two send a
 * completely filled player through both the plain and the packed form, then cut and alter those
 * bytes.
 */
#include <gtest/gtest.h>

#include <random>

#include "Engine/Serialization/Lz4BlockArray.h"
#include "Game/persistence/SaveFormatters.h"
#include "SaveFixtures.h"

using namespace SaveTest;
namespace MP = Engine::Serialization;

namespace {

template <class T>
std::vector<uint8_t> Bytes(const T& value) {
    MP::MessagePackWriter w;
    MP::Serialize(w, value);
    return w.TakeBytes();
}

// Also expects the reader to have used up the input, so a formatter that stops early is noticed
// even if the value looks right.
template <class T>
T Read(const std::vector<uint8_t>& bytes) {
    MP::MessagePackReader r(bytes);
    T value = MP::Deserialize<T>(r);
    EXPECT_TRUE(r.End());
    return value;
}

std::string Hex(std::span<const uint8_t> bytes) {
    std::string s;
    // Room for a space, two digits and the terminating zero.
    char buf[4];
    for (size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(buf, sizeof buf, i ? " %02x" : "%02x", bytes[i]);
        s += buf;
    }
    return s;
}

// Reads the array header of a stored record and returns the raw bytes of its
// element `index`.
std::vector<uint8_t> Element(const std::vector<uint8_t>& bytes, uint32_t index, uint32_t* length = nullptr) {
    MP::MessagePackReader r(bytes);
    const uint32_t n = r.ReadArrayHeader();
    if (length) *length = n;
    // Skip passes over one complete value including anything nested in it, so index counts
    // elements of this record and not bytes. The index must be below the array length.
    for (uint32_t i = 0; i < index; ++i) r.Skip();
    const size_t start = r.Position();
    r.Skip();
    return std::vector<uint8_t>(bytes.begin() + static_cast<long>(start), bytes.begin() + static_cast<long>(r.Position()));
}

}  // namespace

TEST(SaveLayoutTest, RecordArraysHaveTheirFixedLengthsAndNilSlots) {
    auto player = FullPlayer();
    // The plain form is needed here, because the helpers read MessagePack headers directly and the
    // packed form is wrapped in a container.
    const auto bytes = SerializePlayerDataPlain(player);

    uint32_t n = 0;
    // c0 is the MessagePack nil. The slot is still written, which keeps the elements after it at
    // their fixed positions.
    EXPECT_EQ(Hex(Element(bytes, 6, &n)), "c0");  // the analytics record is never stored
    EXPECT_EQ(n, 9u);

    const auto progress = Element(bytes, 2);
    EXPECT_EQ(Hex(Element(progress, 0, &n)), "c0");
    EXPECT_EQ(n, 117u);

    const auto parks = Element(progress, 18);
    MP::MessagePackReader pr(parks);
    // Filler puts two entries into each map, so the count is known. The code below steps over the
    // first key and cuts out the raw bytes of its value, which is the park record.
    ASSERT_EQ(pr.ReadMapHeader(), 2u);
    pr.Skip();  // key
    const size_t parkStart = pr.Position();
    pr.Skip();
    const std::vector<uint8_t> park(parks.begin() + static_cast<long>(parkStart), parks.begin() + static_cast<long>(pr.Position()));
    EXPECT_EQ(Hex(Element(park, 0, &n)), "c0");
    EXPECT_EQ(n, 80u);

    // A building record, a stored configuration row (id last, at key 52).
    const auto buildings = Element(park, 1);
    MP::MessagePackReader br(buildings);
    br.ReadMapHeader();
    br.Skip();
    const size_t bStart = br.Position();
    br.Skip();
    const std::vector<uint8_t> building(buildings.begin() + static_cast<long>(bStart), buildings.begin() + static_cast<long>(br.Position()));
    EXPECT_EQ(Hex(Element(building, 0, &n)), "c0");
    EXPECT_EQ(n, 22u);

    const auto rows = Element(park, 9);
    MP::MessagePackReader rr(rows);
    // The rows are an array and not a map, so there is no key to skip: the first row starts right
    // after the header.
    rr.ReadArrayHeader();
    const size_t rowStart = rr.Position();
    rr.Skip();
    const std::vector<uint8_t> row(rows.begin() + static_cast<long>(rowStart), rows.begin() + static_cast<long>(rr.Position()));
    EXPECT_EQ(Hex(Element(row, 0, &n)), "c0");
    EXPECT_EQ(n, 53u);
    EXPECT_EQ(Hex(Element(row, 52)), "a3 74 35 32");  // "t52": the id
}

TEST(SaveLayoutTest, GoldenFieldsOfNewRecords) {
    // A new progress record: buildingSpeed 1.0 as float 32, gate "Normal".
    const auto progress = Bytes(ProgressData{});
    EXPECT_EQ(Hex(Element(progress, 51)), "ca 3f 80 00 00");
    EXPECT_EQ(Hex(Element(progress, 52)), "a6 4e 6f 72 6d 61 6c");
    // A 96-bit timestamp: c7 0c ff announces 12 bytes of extension type -1, then come four bytes
    // of nanoseconds, here 0, and eight bytes of signed seconds. The seconds are -62135596800,
    // which is the start of year 1, counted from 1970.
    EXPECT_EQ(Hex(Element(progress, 2)), "c7 0c ff 00 00 00 00 ff ff ff f1 88 6e 09 00");  // zero time
    EXPECT_EQ(Hex(Element(progress, 17)), "c0");  // no current park yet

    // A new park record's defaults at their keys.
    const auto park = Bytes(ParkData{});
    EXPECT_EQ(Hex(Element(park, 25)), "ca 3f 80 00 00");  // tokensBoosterMultiplier
    EXPECT_EQ(Hex(Element(park, 39)), "01");              // moneyVaultsBuildingBought
    EXPECT_EQ(Hex(Element(park, 50)), "c3");              // isFirstShow
    EXPECT_EQ(Hex(Element(park, 69)), "02");              // islandState ForSale
    EXPECT_EQ(Hex(Element(park, 1)), "80");               // empty buildingsData
    EXPECT_EQ(Hex(Element(park, 10)), "c0");              // no park name

    // 64-bit and float fields inside a park.
    ParkData p;
    p.bigShowTotalCurrency = 5000000000LL;
    p.bigShowMultiplier->insert_or_assign("show", 1.5f);
    const auto pb = Bytes(p);
    // cf marks an unsigned 64-bit integer, and 5000000000 is 0x12a05f200.
    EXPECT_EQ(Hex(Element(pb, 46)), "cf 00 00 00 01 2a 05 f2 00");
    // 81 is a map with one entry, a4 starts the four letters of "show", and ca 3f c0 00 00 is 1.5
    // as a 32-bit float.
    EXPECT_EQ(Hex(Element(pb, 44)), "81 a4 73 68 6f 77 ca 3f c0 00 00");

    // The configuration row: costs and durations.
    BuildingsRow row;
    row.unlockCost = 300;
    row.buildTime.secondsValue = 1.5f;
    row.id = "carousel";
    const auto rb = Bytes(row);
    // Integers take the shortest form that fits: 300 is 0x012c and needs cd with two bytes. The
    // same field takes nine bytes further down, when the cost is five billion, so readers must
    // accept any width.
    EXPECT_EQ(Hex(Element(rb, 19)), "cd 01 2c");
    // A duration is a record of its own, an array with one float, and not a bare number.
    EXPECT_EQ(Hex(Element(rb, 22)), "91 ca 3f c0 00 00");
    row.unlockCost = 5000000000LL;
    EXPECT_EQ(Hex(Element(Bytes(row), 19)), "cf 00 00 00 01 2a 05 f2 00");

    // A building record's defaults: reopened and locked true, evolution 1.
    EXPECT_EQ(Hex(Bytes(BuildingsData{})),
              "dc 00 16 c0 c0 00 ca 00 00 00 00 ca 00 00 00 00 c7 0c ff 00 00 00 00 ff ff ff f1 88 6e 09 00 c2 "
              "c7 0c ff 00 00 00 00 ff ff ff f1 88 6e 09 00 c2 c2 c3 c2 c3 c2 00 c0 01 00 00 00 "
              "c7 0c ff 00 00 00 00 ff ff ff f1 88 6e 09 00 00");

    // Small records with and without a nil slot.
    EXPECT_EQ(Hex(Bytes(ModulesData{})), "96 c0 c0 00 00 00 00");
    EXPECT_EQ(Hex(Bytes(AdsData{})), "96 00 00 c2 00 00 c2");
    EXPECT_EQ(Hex(Bytes(Bustlefield::Mascot::TrophyProgressionData{})), "93 c0 01 00");
    EXPECT_EQ(Hex(Bytes(Bustlefield::ParksSystem::ParkGoal(300, std::vector<std::string>{"a"}))), "92 cd 01 2c 91 a1 61");
}

TEST(SaveLayoutTest, ReadersSkipSurplusKeepDefaultsForShortArraysAndGiveNullForNil) {
    // A modules record of 8 elements: the two surplus ones are skipped whole,
    // nested containers included, and the value after it is still in place.
    MP::MessagePackWriter w;
    // The record knows six elements, so the map and the array written after the 12 are the
    // surplus.
    w.WriteArrayHeader(8);
    w.WriteNil();
    w.WriteString("speed");
    w.WriteInt(4);
    w.WriteInt(9);
    w.WriteInt(2);
    w.WriteInt(12);
    w.WriteMapHeader(1);
    w.WriteString("x");
    w.WriteArrayHeader(2);
    w.WriteTimestampTicks(0);
    w.WriteBin32(std::vector<uint8_t>(5, 1));
    w.WriteArrayHeader(1);
    w.WriteString("deep");
    // Lies outside the record. It is read correctly below only if both surplus containers were
    // skipped to their last byte.
    w.WriteInt(77);
    MP::MessagePackReader r(w.Bytes());
    const auto module = MP::Deserialize<ModulesData>(r);
    EXPECT_EQ(module.id, "speed");
    EXPECT_EQ(module.level, 4);
    EXPECT_EQ(module.maxLevelByStats, 12);
    EXPECT_EQ(r.ReadInt32(), 77);

    // A building record of 15 elements keeps keys 15 to 21 from the constructor.
    BuildingsData full;
    full.id = "wheel";
    // Stored at key 16, behind the cut, so it must come back as the constructor's 1. locked lies
    // before the cut and must keep its stored false.
    full.evolutionLevel = 4;
    full.rarity = Bustlefield::Gacha::Rarity::Epic;
    full.locked = false;
    auto bytes = Bytes(full);
    MP::MessagePackReader fr(bytes);
    fr.ReadArrayHeader();
    MP::MessagePackWriter shortWriter;
    // The header has to match the number of elements copied. That is why the original header is
    // read and dropped, and a new one is written before the raw elements.
    shortWriter.WriteArrayHeader(15);
    for (int i = 0; i < 15; ++i) {
        const size_t s = fr.Position();
        fr.Skip();
        shortWriter.WriteRaw(std::span<const uint8_t>(bytes.data() + s, fr.Position() - s));
    }
    const auto shortRecord = Read<BuildingsData>(shortWriter.Bytes());
    EXPECT_EQ(shortRecord.id, "wheel");
    EXPECT_FALSE(shortRecord.locked);
    EXPECT_EQ(shortRecord.evolutionLevel, 1);
    EXPECT_EQ(shortRecord.rarity, Bustlefield::Gacha::Rarity::None);
    EXPECT_FALSE(shortRecord.modules.has_value());

    // An empty array: all constructor values; nil: a missing record.
    const auto empty = Read<BuildingsData>({0x90});
    // An empty array still means that a record exists, so its flags have the constructor's true.
    // Only nil gives a null pointer, and code that loads a save has to keep the two cases apart.
    EXPECT_TRUE(empty.locked);
    EXPECT_TRUE(empty.reopened);
    EXPECT_EQ(Read<std::shared_ptr<BuildingsData>>({0xc0}), nullptr);

    // A progress array of 100 leaves keys 100 to 115 at their defaults.
    ProgressData p;
    // loginId sits at key 115 and is cut off with openGiftClaimFree, while the big show counter
    // lies below key 100 and has to survive.
    p.loginId = "L";
    p.openGiftClaimFree = true;
    p.watchAdBigShowCount = 2;
    auto pbytes = Bytes(p);
    MP::MessagePackReader pr(pbytes);
    pr.ReadArrayHeader();
    MP::MessagePackWriter pw;
    pw.WriteArrayHeader(100);
    for (int i = 0; i < 100; ++i) {
        const size_t s = pr.Position();
        pr.Skip();
        pw.WriteRaw(std::span<const uint8_t>(pbytes.data() + s, pr.Position() - s));
    }
    const auto older = Read<ProgressData>(pw.Bytes());
    EXPECT_EQ(older.watchAdBigShowCount, 2);
    EXPECT_FALSE(older.openGiftClaimFree);
    EXPECT_FALSE(older.loginId.has_value());
    EXPECT_EQ(older.parkGateId, "Normal");

    // A row of 52 elements (no key 52) has no id; a ParkGoal stored as an
    // empty array has 0 tokens and no reward list.
    BuildingsRow row;
    row.id = "kept";
    row.title = "T";
    auto rowBytes = Bytes(row);
    rowBytes[2] = 52;  // array 16 header dc 00 35 -> 52 elements
    // Five bytes are one length byte and four letters. Header and content must change together:
    // with only the bytes removed, the array would announce an element that is not there.
    rowBytes.resize(rowBytes.size() - 5);  // drop "kept"
    const auto shortRow = Read<BuildingsRow>(rowBytes);
    EXPECT_EQ(shortRow.id, "");
    EXPECT_EQ(shortRow.title, "T");
    EXPECT_FALSE(shortRow.dict.has_value());
    const auto goal = Read<Bustlefield::ParksSystem::ParkGoal>({0x90});
    EXPECT_EQ(goal.tokens, 0);
    EXPECT_FALSE(goal.rewards.has_value());

    // Element 6 of a player record holding a value (an older save) is skipped.
    PlayerData player;
    // Stored at element 7, right behind the replaced one. It reads as 41 only if the old value was
    // skipped completely.
    player.jorv_version = 41;
    auto playerBytes = Bytes(player);
    MP::MessagePackReader plr(playerBytes);
    plr.ReadArrayHeader();
    MP::MessagePackWriter older6;
    older6.WriteArrayHeader(9);
    for (int i = 0; i < 9; ++i) {
        const size_t s = plr.Position();
        plr.Skip();
        if (i == 6) {
            // Takes the place of the nil with a nested value, so skipping a single byte would not
            // be enough.
            older6.WriteArrayHeader(2);
            older6.WriteString("old analytics");
            older6.WriteMapHeader(0);
        } else {
            older6.WriteRaw(std::span<const uint8_t>(playerBytes.data() + s, plr.Position() - s));
        }
    }
    const auto olderPlayer = Read<PlayerData>(older6.Bytes());
    EXPECT_EQ(olderPlayer.jorv_version, 41);
    EXPECT_EQ(olderPlayer.analyticsUserData, nullptr);
}

// The number is kept as stored instead of being rejected or mapped to a known member, so loading
// and saving again does not change it.
TEST(SaveLayoutTest, EnumerationNumbersWithoutAMemberSurvive) {
    Bustlefield::Mascot::MascotProgressionData m;
    m.rarity = static_cast<Bustlefield::Gacha::Rarity>(7);
    const auto bytes = Bytes(m);
    EXPECT_EQ(Hex(bytes), "94 c0 00 00 07");
    EXPECT_EQ(static_cast<int32_t>(Read<Bustlefield::Mascot::MascotProgressionData>(bytes).rarity), 7);
}

TEST(SaveLayoutTest, MistypedKeysFailTheWholeRead) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* fragment;
    };
    // Each row is a modules record damaged in one way. In the 32-bit case the number is 2 to the
    // power of 32, one more than an unsigned 32-bit value can hold. The truncated array is refused
    // at its header: six elements need at least six bytes, but only three follow.
    const std::vector<Case> cases = {
        {"string for int32", {0x96, 0xc0, 0xa1, 'a', 0xa1, 'x', 0, 0, 0}, "expected an integer but found a string"},
        {"nil for int32", {0x96, 0xc0, 0xa1, 'a', 0xc0, 0, 0, 0}, "found nil"},
        {"int32 key beyond 32 bits", {0x96, 0xc0, 0xa1, 'a', 0xcf, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}, "does not fit 32 bits"},
        {"float for int32", {0x96, 0xc0, 0xa1, 'a', 0xca, 0x3f, 0xc0, 0, 0, 0, 0, 0}, "expected an integer but found a float"},
        {"truncated string", {0x92, 0xc0, 0xa5, 'a', 'b', 'c'}, "ends inside a value"},
        {"truncated array", {0x96, 0xc0, 0xa1, 'a'}, "array of 6 elements but only 3 bytes left"},
        {"not an array", {0xa1, 'a'}, "expected an array"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MP::MessagePackReader r(c.bytes);
        // A try block is used instead of EXPECT_THROW because the message is checked as well.
        // ADD_FAILURE is reached only if no error was thrown.
        try {
            MP::Deserialize<ModulesData>(r);
            ADD_FAILURE() << "no error";
        } catch (const MP::MessagePackError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }

    // The whole-save call reports it as an error and gives no record.
    std::string error;
    // The count is right, nine elements follow, so the string in the first one is the only thing
    // wrong and the message must be about its type.
    const std::vector<uint8_t> bad = {0x99, 0xa1, 'x', 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_FALSE(TryDeserializePlayerData(bad, &error).has_value());
    EXPECT_NE(error.find("expected an integer"), std::string::npos) << error;
    const auto nil = TryDeserializePlayerData(std::vector<uint8_t>{0xc0}, &error);
    // A stored nil is a successful read that holds a null pointer, while a failure gives no value.
    // Callers need both checks before they use the player.
    ASSERT_TRUE(nil.has_value());
    EXPECT_EQ(*nil, nullptr);
}

TEST(SaveLayoutTest, VersionedUnionWritesNilAndRejectsMalformedArrays) {
    PlayerData player;
    MP::MessagePackWriter w;
    VersionedDataFormatter::Serialize(w, &player);
    // The player passed in is not null, yet only nil is written.
    EXPECT_EQ(Hex(w.Bytes()), "c0");

    const std::vector<uint8_t> nil = {0xc0};
    MP::MessagePackReader r(nil);
    EXPECT_EQ(VersionedDataFormatter::Deserialize(r), nullptr);

    // A union is an array of exactly two elements, the key and the value, so a length of three
    // must be refused.
    const std::vector<uint8_t> three = {0x93, 0x00, 0xc0, 0xc0};
    MP::MessagePackReader r3(three);
    // The inner handler checks the text and throws again, so EXPECT_THROW can check the type of
    // the same exception.
    EXPECT_THROW(
        {
            try {
                VersionedDataFormatter::Deserialize(r3);
            } catch (const MP::MessagePackError& e) {
                EXPECT_STREQ(e.what(), "Invalid Union data was detected. Type:global::Bustlefield.Progress.Data.VersionedData");
                throw;
            }
        },
        MP::MessagePackError);

    // Key 0 nested in key 0 ends at nil; another key skips its value.
    const std::vector<uint8_t> nested = {0x92, 0xd2, 0, 0, 0, 0, 0x92, 0x00, 0xc0, 0x92, 0x05, 0x91, 0x01};
    // Two unions lie one after the other. The first has key 0, written as a full 32-bit integer,
    // and contains another union with key 0 that holds nil. The second has key 5 with the value
    // [1]. The second call works only if the first one stopped exactly at the boundary.
    MP::MessagePackReader rn(nested);
    EXPECT_EQ(VersionedDataFormatter::Deserialize(rn), nullptr);
    EXPECT_EQ(VersionedDataFormatter::Deserialize(rn), nullptr);
    EXPECT_TRUE(rn.End());
}

TEST(SaveRoundTripTest, FullPlayerRoundTripsThroughMessagePackAndTheContainer) {
    const auto player = FullPlayer();
    const auto plain = SerializePlayerDataPlain(player);
    const auto packed = SerializePlayerData(player);
    ASSERT_GT(plain.size(), 64u);
    EXPECT_TRUE(MP::Lz4BlockArray::IsContainer(packed));

    // The same call takes both forms, so the reader itself has to tell plain bytes from a
    // container.
    const auto fromPlain = DeserializePlayerData(plain);
    const auto fromPacked = DeserializePlayerData(packed);
    ASSERT_NE(fromPlain, nullptr);
    ASSERT_NE(fromPacked, nullptr);
    // Comparing the bytes written again covers the stored fields without listing them: one that is
    // dropped on reading would come back with another value and change the output.
    EXPECT_EQ(SerializePlayerDataPlain(fromPlain), plain);
    EXPECT_EQ(SerializePlayerDataPlain(fromPacked), plain);

    // Spot checks at the far ends of the layouts.
    const auto& progress = *fromPacked->progress;
    // These values follow from the keys alone. They catch a field that is written and read under
    // the same wrong key, which the byte comparison would let pass.
    EXPECT_EQ(progress.loginId, "t115");
    EXPECT_EQ(progress.buildingSpeed, 51.25f);
    ASSERT_TRUE(progress.parksData.has_value());
    EXPECT_EQ(progress.parksData->begin()->first, "k18b");  // insertion order kept
    const auto& park = *progress.parksData->begin()->second;
    EXPECT_EQ(park.watchAdOpenGachaDateTime, player->progress->parksData->begin()->second->watchAdOpenGachaDateTime);
    ASSERT_TRUE(park.attractionBuildings && !park.attractionBuildings->empty());
    EXPECT_EQ((*park.attractionBuildings)[0]->id, "t52");
    // Key 51 of the row, so 1357.
    EXPECT_EQ((*park.attractionBuildings)[0]->maxNotesOnSequence, 1000 + 51 * 7);
    ASSERT_TRUE(park.parkRevenueBoosters && !park.parkRevenueBoosters->empty());
    // Key 1 of the duration plus one half. The path crosses a list, two records and an optional,
    // so it also shows that deep nesting survives.
    EXPECT_EQ((*park.parkRevenueBoosters)[0]->parkRevenueBooster->duration->secondsValue, 1.5f);
    EXPECT_EQ(fromPacked->jorv_version, 5000000007LL);
    EXPECT_EQ(fromPacked->firestLoginTime, player->firestLoginTime);
}

TEST(SaveRoundTripTest, DamagedSavesNeverCrashTheReader) {
    const auto player = FullPlayer();
    const auto plain = SerializePlayerDataPlain(player);
    const auto packed = SerializePlayerData(player);

    size_t failures = 0;
    for (const auto* source : {&plain, &packed}) {
        // Takes about 400 cuts whatever the size: with 10000 bytes the step is 25, and short input
        // is cut at every byte. The full length is never reached, so the input is always
        // incomplete.
        for (size_t cut = 0; cut < source->size(); cut += std::max<size_t>(1, source->size() / 400)) {
            std::vector<uint8_t> part(source->begin(), source->begin() + static_cast<long>(cut));
            std::string error;
            // A cut is not required to fail, but when it does, there must be a message. The count
            // at the end makes sure that the failing path was taken at all.
            if (!TryDeserializePlayerData(part, &error)) {
                ++failures;
                EXPECT_FALSE(error.empty());
            }
        }
        // The fixed seed gives the same damage in every run, so a failure can be repeated.
        std::mt19937 rng(11);
        for (int i = 0; i < 600; ++i) {
            auto bad = *source;
            // The mask lies between 1 and 255 and is never 0, so each step really changes a byte.
            // Two steps may still hit the same byte.
            for (int flips = 0; flips < 3; ++flips) bad[rng() % bad.size()] ^= static_cast<uint8_t>(1u + rng() % 255);
            // The result is ignored on purpose, since altered bytes can still form a readable
            // save. What counts is that the call returns: an exception escaping from it would fail
            // the test.
            TryDeserializePlayerData(bad);
        }
    }
    EXPECT_GT(failures, 0u);
}
