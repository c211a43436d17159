// The stored key of every field of every save record, pinned by a table kept
// apart from the layout code: each row sets one field through the record,
// writes the record with its real formatter and looks at the element at the
// row's key. Two fields of one kind swapped in a layout, or a field moved to
// another key, shows up as a value at the wrong element.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Engine/Serialization/MessagePackReader.h"
#include "Engine/Serialization/MessagePackWriter.h"
#include "Game/persistence/SaveFormatters.h"
#include "Game/persistence/SaveLayouts.h"
#include "tests/Game/persistence/SaveFixtures.h"

namespace {

using namespace SaveTest;
namespace L = Bustlefield::Progress::Layouts;
namespace MP = Engine::Serialization;
using Bytes = std::vector<uint8_t>;

// The stored kinds of the save format.
enum class K { I32, I64, F32, Bool, Str, Time, Enum, List, Map, Rec };

// Used by Holds to tell a list field from a map or a record. Whatever matches neither this trait
// nor IsMap is treated as a record there.
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
// Matches OrderedMap with string keys and nothing else. A field of another map type would be
// classed as a record in Holds, so a Map row for it would fail with the wrong-kind message.
template <class T>
struct IsMap : std::false_type {};
template <class V>
struct IsMap<OrderedMap<std::string, V>> : std::true_type {};

// Strips one std::optional so that an optional list, map or record is classed by what it contains.
// Holds applies it in its last branch alone: an optional<int32_t> would not reach the I32 branch
// and would be classed as Rec.
template <class T>
struct Unwrapped {
    using type = T;
};
template <class T>
struct Unwrapped<std::optional<T>> {
    using type = T;
};

// Serves two purposes: CheckKeys encodes whole records with it, and Holds encodes a single nested
// field to get the bytes expected at its key.
template <class T>
Bytes Encode(const T& value) {
    MP::MessagePackWriter w;
    MP::Serialize(w, value);
    return w.TakeBytes();
}

// A value of the field's own kind that no constructor gives, derived from the
// key so that two fields never hold the same one.
template <class F>
void SetDistinct(F& field, uint32_t key) {
    // A bool has just one other value, so it is flipped. An enum moves up by 1 to 3 from its
    // current value, so it always changes: key 18 gives 18 % 3 = 0 and adds 1, key 19 adds 2. The
    // result need not be a named enumerator, since the check compares plain integers.
    if constexpr (std::is_same_v<F, bool>) field = !field;
    else if constexpr (std::is_enum_v<F>) field = static_cast<F>(static_cast<int32_t>(field) + 1 + static_cast<int32_t>(key) % 3);
    else Filler{}(key, field);
}

// Whether one stored element holds `field` in the kind the table names.
template <class F>
testing::AssertionResult Holds(K kind, const Bytes& element, const F& field) {
    // Keeps a table row that disagrees with the C++ type of the field apart from a record that
    // stored the wrong bytes. The two failures call for changes in different places.
    auto wrongKind = [&] { return testing::AssertionFailure() << "the record's field is not of the table's kind"; };
    MP::MessagePackReader r(element);
    // The type is looked at before anything is read. In the branches below && stops at a type
    // mismatch, so a misplaced element gives a failed assertion instead of a read of the wrong
    // type.
    const auto type = r.PeekType();
    bool same = false;
    if constexpr (std::is_same_v<F, int32_t>) {
        // I32, I64 and Enum all appear as MessagePack Integer, so the stored bytes cannot tell
        // them apart. Comparing the table's kind with the C++ type of the field is what pins the
        // width.
        if (kind != K::I32) return wrongKind();
        same = type == MP::MessagePackType::Integer && r.ReadInt32() == field;
    } else if constexpr (std::is_same_v<F, int64_t>) {
        if (kind != K::I64) return wrongKind();
        same = type == MP::MessagePackType::Integer && r.ReadInt64() == field;
    } else if constexpr (std::is_same_v<F, float>) {
        if (kind != K::F32) return wrongKind();
        // The first byte is compared with the MessagePack float 32 marker, so a value stored as
        // float 64 (0xcb) fails even if it is numerically equal. Exact comparison is right here
        // because a float32 comes back with the same bits.
        same = element.at(0) == 0xca && r.ReadFloat32() == field;
    } else if constexpr (std::is_same_v<F, bool>) {
        if (kind != K::Bool) return wrongKind();
        same = type == MP::MessagePackType::Bool && r.ReadBool() == field;
    } else if constexpr (std::is_same_v<F, std::string> || std::is_same_v<F, Text>) {
        if (kind != K::Str) return wrongKind();
        // Text gives its string through value(), while std::string is used as it is. The lambda
        // lets if constexpr choose one, and the branch not taken is never instantiated, so neither
        // type needs the other's interface.
        const std::string expected = [&] { if constexpr (std::is_same_v<F, Text>) return field.value(); else return field; }();
        same = type == MP::MessagePackType::String && r.ReadString() == expected;
    } else if constexpr (std::is_same_v<F, Engine::DateTime>) {
        if (kind != K::Time) return wrongKind();
        // Dates are stored as a MessagePack extension, and comparing ticks checks the instant at
        // the full resolution of the reader.
        same = type == MP::MessagePackType::Extension && r.ReadTimestampTicks() == field.Ticks();
    } else if constexpr (std::is_enum_v<F>) {
        if (kind != K::Enum) return wrongKind();
        // An enum is stored as its number, not its name, so changing the number of an enumerator
        // changes what gets saved.
        same = type == MP::MessagePackType::Integer && r.ReadInt32() == static_cast<int32_t>(field);
    } else {
        using Inner = typename Unwrapped<F>::type;
        // For example, optional<vector<...>> unwraps to a vector and must be listed as List, while
        // a plain struct falls through to Rec.
        const K expectedKind = IsVector<Inner>::value ? K::List : IsMap<Inner>::value ? K::Map : K::Rec;
        if (kind != expectedKind) return wrongKind();
        // Records are stored as arrays just like lists, so List and Rec share a container type.
        // The kind check above separates them.
        const auto container = expectedKind == K::Map ? MP::MessagePackType::Map : MP::MessagePackType::Array;
        // The nested value is compared byte for byte with its own encoding. This proves that it
        // sits at the right key, but not that its inner layout is right, because the same
        // formatter produces both sides. An optional left empty is stored as something other than
        // a container and fails the type test.
        same = type == container && element == Encode(field);
        // Comparing bytes does not advance the reader. Without the skip, the End check below would
        // report a correct element as having leftover bytes.
        if (same) r.Skip();
    }
    if (!same) return testing::AssertionFailure() << "the element does not hold the value set";
    if (!r.End()) return testing::AssertionFailure() << "the element holds more than the value";
    return testing::AssertionSuccess();
}

// One row of a table. The field's type is hidden behind two plain function pointers, so rows for
// ints, strings and maps can share one vector. Lambdas without captures convert to these pointers.
template <class R>
struct Key {
    // Index of the field's element in the stored array, counted from 0.
    uint32_t key;
    const char* name;
    K kind;
    // Receives the key so that the value can be derived from it, which lets one function body
    // serve any row.
    void (*set)(R&, uint32_t);
    // Takes one element already cut out of the array, not the whole record.
    testing::AssertionResult (*holds)(const R&, const Bytes&);
};

// Expects a type alias R in the scope where it is used, which is why each test begins by declaring
// one. The name is a separate argument for a field whose name in the layout differs from its C++
// member.
#define FN(k, member, fieldName, kind)                                                        \
    Key<R> {                                                                                  \
        k, fieldName, K::kind, [](R& r, uint32_t key) { SetDistinct(r.member, key); },         \
            [](const R& r, const Bytes& e) { return Holds(K::kind, e, r.member); }            \
    }
// Takes the name from the member itself, so renaming a member without renaming it in its layout
// fails the name comparison. It is defined below the templates that use F as a type parameter, and
// is undefined at the end.
#define F(k, member, kind) FN(k, member, #member, kind)

// The stored array split into its elements.
std::vector<Bytes> Elements(const Bytes& bytes) {
    // The reader's position before and after each skip marks the bounds of one element. For the
    // bytes 93 01 c0 05 the header says 3 elements and ends at offset 1, giving the slices 01, c0
    // and 05.
    MP::MessagePackReader r(bytes);
    const uint32_t n = r.ReadArrayHeader();
    std::vector<Bytes> out;
    for (uint32_t i = 0; i < n; ++i) {
        const size_t start = r.Position();
        r.Skip();
        out.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.begin() + static_cast<std::ptrdiff_t>(r.Position()));
    }
    // EXPECT is used because gtest's ASSERT macros return without a value and do not compile in a
    // function that returns one.
    EXPECT_TRUE(r.End()) << "bytes after the record's array";
    return out;
}

// Value-initializes the record where it can. A type without a default constructor must instead
// accept a zero and an empty optional, and a new record with another constructor needs its own
// branch here.
template <class R>
R Blank() {
    if constexpr (std::is_default_constructible_v<R>) return R{};
    else return R(0, std::nullopt);
}

// Layout = void for the records whose formatter is written out by hand.
template <class R, class Layout = void>
void CheckKeys(uint32_t length, const std::vector<Key<R>>& keys) {
    const R blank = Blank<R>();
    // The baseline for the comparisons below: one element per key of the untouched record.
    const std::vector<Bytes> defaults = Elements(Encode(blank));
    // A fatal check, since the loops below index both encodings by key up to length.
    ASSERT_EQ(defaults.size(), length) << "array length";
    // Marks the keys the table covers. Those left unmarked are gaps that must be stored as nil.
    std::vector<bool> keyed(length, false);
    for (const auto& k : keys) {
        // Must come before keyed is indexed, or a mistyped key would read past the end of the
        // vector.
        ASSERT_LT(k.key, length) << k.name;
        ASSERT_FALSE(keyed[k.key]) << "key " << k.key << " twice in the table";
        keyed[k.key] = true;
    }
    // A second loop, because the gap check needs keyed to be complete before the first row is
    // tried.
    for (const auto& k : keys) {
        SCOPED_TRACE(testing::Message() << "key " << k.key << " " << k.name);
        // Starts again from the blank record for each row, so exactly one field differs from the
        // baseline. That is how swapped bools are caught, though both would be flipped to the same
        // value: the change shows at the other index.
        R record = blank;
        k.set(record, k.key);
        const std::vector<Bytes> stored = Elements(Encode(record));
        ASSERT_EQ(stored.size(), length);
        // Guards the test itself. If the value set encoded like the default, a field stored at the
        // wrong key could go unnoticed.
        EXPECT_NE(stored[k.key], defaults[k.key]) << "the value set is not distinctive";
        EXPECT_TRUE(k.holds(record, stored[k.key]));
        // If a layout swapped x and y at keys 3 and 4, setting x would leave element 3 at its
        // default and change element 4. The checks above report the first and this loop the
        // second.
        for (uint32_t i = 0; i < length; ++i) {
            if (i == k.key) continue;
            EXPECT_EQ(stored[i], defaults[i]) << "element " << i << " changed too";
            if (!keyed[i]) {
                // 0xc0 is MessagePack nil. A field that the formatter writes but the table lacks
                // is also caught here, unless its default is itself stored as nil.
                EXPECT_EQ(stored[i], Bytes{0xc0}) << "nil slot " << i;
            }
        }
    }
    // With Layout = void the body is discarded at compile time; there would be no Length or walk
    // to call.
    if constexpr (!std::is_void_v<Layout>) {
        // The names the layout gives its keys (tools and the named-value form
        // read them) agree with the table.
        EXPECT_EQ(Layout::Length, length);
        // Compared as ordered lists, so rows must stand in the order in which the layout visits
        // its fields, and a missing or extra row fails even when the stored bytes agree.
        std::vector<std::pair<uint32_t, std::string>> walked, table;
        R record = blank;
        // The layout calls the visitor with key, name and field. The field is ignored, since just
        // the names and their order matter here.
        Layout{}(record, [&](uint32_t key, const char* name, auto&) { walked.emplace_back(key, name); });
        for (const auto& k : keys) table.emplace_back(k.key, k.name);
        EXPECT_EQ(walked, table);
    }
}

}  // namespace

TEST(SaveKeyLayout, PlayerData) {
    using R = PlayerData;
    // Eight rows for a length of 9: key 6 has no field and must stay nil, so that keys 7 and 8
    // keep their places.
    CheckKeys<R, L::PlayerDataLayout>(9, {
        F(0, versionCode, I32),
        F(1, secondLoginTime, Time),
        F(2, progress, Rec),
        F(3, ads, Rec),
        F(4, purchases, Rec),
        F(5, offers, Rec),
        F(7, jorv_version, I64),
        F(8, firestLoginTime, Time),
    });
}

// The six rows fill keys 0 to 5, so there is no gap and the nil check has nothing to look at.
TEST(SaveKeyLayout, AdsData) {
    using R = AdsData;
    CheckKeys<R, L::AdsDataLayout>(6, {
        F(0, ads_rewarded, I32),
        F(1, ads_forced, I32),
        F(2, remove_ads_purchased, Bool),
        F(3, ads_seen_to_show_ads_popup, I32),
        F(4, total_ads_seen_to_show_ads_popup, I32),
        F(5, remove_ads_offer_active, Bool),
    });
}

// All three fields are lists, so the kind cannot reveal a swap. The position of the changed
// element does.
TEST(SaveKeyLayout, PurchaseData) {
    using R = PurchaseData;
    CheckKeys<R, L::PurchaseDataLayout>(3, {
        F(0, purchases, List),
        F(1, consumablePurchases, List),
        F(2, deliveredOrders, List),
    });
}

TEST(SaveKeyLayout, OffersData) {
    using R = OffersData;
    // The length is the highest key plus one, here 10 + 1, because keys count from 0.
    CheckKeys<R, L::OffersDataLayout>(11, {
        F(0, offersParkActionUnlocked, Map),
        F(1, autoTriggeredOfferShown, Map),
        F(2, liveOffersActivated, List),
        F(3, liveOffersRemovedList, List),
        F(4, liveOffersExpired, List),
        F(5, autoTriggeredOfferLastTimeShown, Map),
        F(6, offerRelativeTimeOut, Map),
        F(7, offerImpressions, Map),
        F(8, offerSeenInStore, Map),
        F(9, offersPurchased, Map),
        F(10, offerActivationOrder, Map),
    });
}

TEST(SaveKeyLayout, BuildingsData) {
    using R = BuildingsData;
    // Keys start at 1, so slot 0 is a gap that must hold nil, and 21 fields give a length of 22.
    CheckKeys<R, L::BuildingsDataLayout>(22, {
        F(1, id, Str),
        F(2, slotIndex, I32),
        F(3, x, F32),
        F(4, y, F32),
        F(5, buildDate, Time),
        F(6, building, Bool),
        F(7, evolveDate, Time),
        F(8, evolving, Bool),
        F(9, shouldEvolve, Bool),
        F(10, reopened, Bool),
        F(11, opened, Bool),
        F(12, locked, Bool),
        F(13, stored, Bool),
        F(14, storedAmount, I32),
        F(15, modules, Map),
        F(16, evolutionLevel, I32),
        F(17, skipped_by_ads, I32),
        F(18, category, Enum),
        F(19, type, Enum),
        F(20, constructionStartedDate, Time),
        F(21, rarity, Enum),
    });
}

// Four of the five fields are I32 and sit side by side, so exchanging two of them would still give
// a readable record with the wrong numbers in it.
TEST(SaveKeyLayout, ModulesData) {
    using R = ModulesData;
    CheckKeys<R, L::ModulesDataLayout>(6, {
        F(1, id, Str),
        F(2, level, I32),
        F(3, levelLimit, I32),
        F(4, previousLimit, I32),
        F(5, maxLevelByStats, I32),
    });
}

TEST(SaveKeyLayout, ObjectPosition) {
    using R = ObjectPosition;
    CheckKeys<R, L::ObjectPositionLayout>(4, {
        F(1, x, F32),
        F(2, y, F32),
        F(3, z, F32),
    });
}

// competitorExperience is 64-bit and competitorRank 32-bit. Both are stored as integers, so the
// kind column is what records the difference.
TEST(SaveKeyLayout, TournamentCompetitor) {
    using R = TournamentCompetitor;
    CheckKeys<R, L::TournamentCompetitorLayout>(6, {
        F(1, competitorId, Str),
        F(2, isLocalPlayer, Bool),
        F(3, competitorName, Str),
        F(4, competitorExperience, I64),
        F(5, competitorRank, I32),
    });
}

TEST(SaveKeyLayout, ParkFinishedData) {
    using R = ParkFinishedData;
    CheckKeys<R, L::ParkFinishedDataLayout>(5, {
        F(1, parkId, Str),
        F(2, parkStartDate, Time),
        F(3, parkFinishDate, Time),
        F(4, triggeredByProgression, Bool),
    });
}

TEST(SaveKeyLayout, MascotProgressionData) {
    using R = Bustlefield::Mascot::MascotProgressionData;
    // The enum at key 3 is raised by 1, since 3 % 3 is 0.
    CheckKeys<R, L::MascotProgressionDataLayout>(4, {
        F(1, level, I32),
        F(2, totalShards, I32),
        F(3, rarity, Enum),
    });
}

TEST(SaveKeyLayout, TrophyProgressionData) {
    using R = Bustlefield::Mascot::TrophyProgressionData;
    CheckKeys<R, L::TrophyProgressionDataLayout>(3, {
        F(1, tier, Enum),
        F(2, progressionValue, I64),
    });
}

TEST(SaveKeyLayout, ParkGoal) {
    using R = Bustlefield::ParksSystem::ParkGoal;
    // With void there is no layout to walk, so the names serve only as labels in failure messages,
    // and the order of the rows is not checked.
    CheckKeys<R, void>(2, {
        F(0, tokens, I32),
        F(1, rewards, List),
    });
}

TEST(SaveKeyLayout, ParkRevenueBooster) {
    using R = Bustlefield::ParksSystem::ParkRevenueBooster;
    CheckKeys<R, L::ParkRevenueBoosterLayout>(4, {
        F(0, id, Str),
        F(1, duration, Rec),
        F(2, revenueMultiplier, F32),
        F(3, fireworks, Bool),
    });
}

TEST(SaveKeyLayout, ExpirationParkRevenueBooster) {
    using R = Bustlefield::ParksSystem::ExpirationParkRevenueBooster;
    // The nested booster is compared as one block of bytes; the keys inside a booster are pinned
    // by the ParkRevenueBooster test.
    CheckKeys<R, void>(3, {
        F(0, id, Str),
        F(1, parkRevenueBooster, Rec),
        F(2, expirationDate, Time),
    });
}

// A Duration is stored as an array of one float, not as a bare float. Dropping the array would
// change the stored form of the records that contain one.
TEST(SaveKeyLayout, Duration) {
    using R = Duration;
    CheckKeys<R, void>(1, {
        F(0, secondsValue, F32),
    });
}

TEST(SaveKeyLayout, ProgressData) {
    using R = ProgressData;
    // Keys 1 to 116 are all in use and slot 0 is nil. A field added at the end would take key 117,
    // which means a new last row here and a length of 118.
    CheckKeys<R, L::ProgressDataLayout>(117, {
        F(1, likesForcedToShow, I32),
        F(2, tosAccepted, Time),
        F(3, canShowDragTutorial, Bool),
        F(4, dragTutorialShown, Bool),
        F(5, offlineCollectCounter, I32),
        F(6, completedTutorials, List),
        F(7, lastBuildingUnlocked, Str),
        F(8, upgradeMenuCloseCounter, I32),
        F(9, laterRateMeCounter, I32),
        F(10, rateMeDisabled, Bool),
        F(11, notifications, Map),
        F(12, gachaMandatoryPulls, Map),
        F(13, gachaNextFreeDate, Map),
        F(14, gachaFreeThroughAds, List),
        F(15, openedGachaBoxes, List),
        F(16, unlockedEmotions, List),
        F(17, currentParkId, Str),
        F(18, parksData, Map),
        F(19, parksFinished, List),
        F(20, buildingShards, Map),
        F(21, collectedBuildingBoxes, List),
        F(22, totalFriendsReferred, I32),
        F(23, totalRewardsClaimed, I32),
        F(24, sendResourcesReceivedIds, List),
        F(25, notifiedBuildingsButtons, List),
        F(26, firstFreeBuildings, List),
        F(27, parkAvailableToBuySignShowed, Bool),
        F(28, parkFirstFull, Bool),
        F(29, rewardedBuildings, List),
        F(30, unlockedBuildings, List),
        F(31, buildersBuildingsBought, I32),
        F(32, notifiedMascots, List),
        F(33, mascotProgression, Map),
        F(34, notifiedTrophies, List),
        F(35, trophiesProgressionValue, Map),
        F(36, trophiesProgression, Map),
        F(37, reportTutorialArrowsCompleted, Bool),
        F(38, taskBoardRewardRoadPoints, I32),
        F(39, currentTaskBoardRoadRewardsClaimed, List),
        F(40, currentTaskBoardRewardRoadId, Str),
        F(41, nonLoopRoadsAlreadySelected, List),
        F(42, currentTasksInSlots, Map),
        F(43, currentTasksProgress, Map),
        F(44, currentTasksClaimed, Map),
        F(45, journeyTasksAlreadyCompleted, List),
        F(46, currentTasksFinishDate, Time),
        F(47, vipStartingDate, Time),
        F(48, vipEndingDate, Time),
        F(49, vipDailyGemsCollectDate, Time),
        F(50, dailyGemsValue, I32),
        F(51, buildingSpeed, F32),
        F(52, parkGateId, Str),
        F(53, vipPassPurchasedId, Str),
        F(54, purchaseOfferId, Str),
        F(55, currentTournamentId, Str),
        F(56, isTournamentStarted, Bool),
        F(57, tournamentCompetitors, List),
        F(58, tournamentRewardsToCollect, List),
        F(59, tournamentTrophyToCollect, Str),
        F(60, tournamentStartingDate, Time),
        F(61, timesUpdated, I32),
        F(62, tokensGained, I32),
        F(63, tournamentRevenue, I64),
        F(64, evolvedShareCount, I32),
        F(65, evolvedShareDateTime, Time),
        F(66, gachaShareCount, I32),
        F(67, gachaShareDateTime, Time),
        F(68, offlineShareCount, I32),
        F(69, offlineShareDateTime, Time),
        F(70, investorCount, I32),
        F(71, investorDateTime, Time),
        F(72, rocketCount, I32),
        F(73, rocketDateTime, Time),
        F(74, rocketStopTime, Time),
        F(75, passToken, I32),
        F(76, passLevel, I32),
        F(77, passNormalRewardLevel, I32),
        F(78, passSuperRewardLevel, I32),
        F(79, passStartTime, Time),
        F(80, passFinishTime, Time),
        F(81, setupPass, Bool),
        F(82, passTimeDuration, I32),
        F(83, currentPassNormalRewardsClaimed, List),
        F(84, pass_super_purchased, Bool),
        F(85, currentPassSuperRewardsClaimed, List),
        F(86, passFinish, Bool),
        F(87, firstEnterWorld, Bool),
        F(88, firstEnterPass, Bool),
        F(89, firstBuyPassDefer, Bool),
        F(90, currentMacotsAchievementRoadRewardsClaimed, List),
        F(91, currentBuildingsAchievementRoadRewardsClaimed, List),
        F(92, currentTrophiesAchievementRoadRewardsClaimed, List),
        F(93, watchAdOpenGachaCount, I32),
        F(94, watchAdOpenGachaDateTime, Time),
        F(95, watchAdShootFireworksCount, I32),
        F(96, watchAdShootFireworksDateTime, Time),
        F(97, watchAdBigShowCount, I32),
        F(98, watchAdBigShowDateTime, Time),
        F(99, openGiftFinishTime, Time),
        F(100, openGiftClaimFree, Bool),
        F(101, openGiftClaimAD, Bool),
        F(102, extendGiftFinishTime, Time),
        F(103, extendGiftClaim, Bool),
        F(104, unlockBuildGiftFinishTime, Time),
        F(105, unlockBuildGiftClaim, Bool),
        F(106, useNewPassReward, Bool),
        F(107, passGiftPopTime, Time),
        F(108, passGiftPopTimeFormPass, Time),
        F(109, watchAdOpenWinterGachaCount, I32),
        F(110, watchAdOpenWinterGachaDateTime, Time),
        F(111, unlockVisitor, List),
        F(112, unlockStaff, List),
        F(113, starConcertFinishTime, Time),
        F(114, starConcertStarName, Str),
        F(115, loginId, Str),
        F(116, trophyTierUpsToClaim, List),
    });
}

TEST(SaveKeyLayout, ParkData) {
    using R = ParkData;
    // Keys belong to their own record: investorCount is 71 here but 70 in ProgressData, so rows
    // cannot be copied from one table to the other.
    CheckKeys<R, L::ParkDataLayout>(80, {
        F(1, buildingsData, Map),
        F(2, placedBuildings, Map),
        F(3, storedBuildings, Map),
        F(4, objectPositions, Map),
        F(5, decorations, Map),
        F(6, stashedDecorations, Map),
        F(7, predefinedStashedBuildings, List),
        F(8, decorationBuildings, List),
        F(9, attractionBuildings, List),
        F(10, parkName, Str),
        F(11, cinemaCycle, I32),
        F(12, gainedCinemaRewards, List),
        F(13, unlockedAreas, List),
        F(14, fansRotations, Map),
        F(15, shouldCameraNotFollowVisitors, Bool),
        F(16, parkStartDate, Time),
        F(17, parkFinishDate, Time),
        F(18, parkVisited, Bool),
        F(19, welcomePopupShown, Bool),
        F(20, ghostsVanished, I32),
        F(21, aliensDuplicated, I32),
        F(22, totalBuilderHuts, I32),
        F(23, parkLastSession, Time),
        F(24, tokens, I32),
        F(25, tokensBoosterMultiplier, F32),
        F(26, tokenBoostersBought, List),
        F(27, tokensWonByParkAction, Map),
        F(28, listGoalsToClaim, List),
        F(29, daysOpened, I32),
        F(30, totalVisitorsThroughEntrance, I32),
        F(31, parkRevenueBoosters, List),
        F(32, piggyAcumulatedGems, I32),
        F(33, piggyOpenedTimes, I32),
        F(34, piggyShown, Bool),
        F(35, piggyLastEmotionTime, Time),
        F(36, piggyLastEmotion, Enum),
        F(37, parkIncomePerMinute, F32),
        F(38, goldenVaultsPurchasesIdsAlreadyBought, List),
        F(39, moneyVaultsBuildingBought, I32),
        F(40, goldenVaultsBuildingBought, I32),
        F(41, bigShowProgress, Map),
        F(42, enabledShow, List),
        F(43, bigShowDate, Map),
        F(44, bigShowMultiplier, Map),
        F(45, bigShowsStarted, List),
        F(46, bigShowTotalCurrency, I64),
        F(47, bigShowTotalCombos, I64),
        F(48, firstBigShowRenovated, Str),
        F(49, bigShowLaunched, Bool),
        F(50, isFirstShow, Bool),
        F(51, launchFireworks, I32),
        F(52, launchBigShows, I32),
        F(53, openChest, I32),
        F(54, openSmallChest, I32),
        F(55, openMediumChest, I32),
        F(56, openBigChest, I32),
        F(57, watchCinemaMovie, I32),
        F(58, upgradeBusCapacity, I32),
        F(59, upgradeEntranceTicket, I32),
        F(60, collectLike, I32),
        F(61, collectLikeCute, I32),
        F(62, collectLikeFunny, I32),
        F(63, collectLikeThrill, I32),
        F(64, giveHat, I32),
        F(65, giveFood, I32),
        F(66, giveFoodData, Map),
        F(67, giveHatData, Map),
        F(68, addStarBuilds, List),
        F(69, islandState, Enum),
        F(70, buildingIDCounter, I32),
        F(71, investorCount, I32),
        F(72, investorDateTime, Time),
        F(73, rocketCount, I32),
        F(74, rocketDateTime, Time),
        F(75, rocketStopTime, Time),
        F(76, watchAdOpenGachaCount, I32),
        F(77, watchAdOpenGachaDateTime, Time),
        F(78, fireworksPendingBoost, I32),
        F(79, fireworksPendingDoubled, Bool),
    });
}

TEST(SaveKeyLayout, BuildingsRow) {
    using R = BuildingsRow;
    // The member at key 14 is template_ because template is a C++ keyword, while its name in the
    // layout has no underscore; hence FN. The id comes last, at key 52, not first as in
    // BuildingsData.
    CheckKeys<R, L::BuildingsRowLayout>(53, {
        F(1, park, Str),
        F(2, analyticsId, Str),
        F(3, zoom, F32),
        F(4, removable, Bool),
        F(5, isPremium, Bool),
        F(6, showInMenu, Enum),
        F(7, menuTabId, Str),
        F(8, shardTiers, List),
        F(9, shouldNotify, Bool),
        F(10, category, Enum),
        F(11, type, Enum),
        F(12, rarity, Enum),
        F(13, icon, Str),
        FN(14, template_, "template", Str),
        F(15, laps, I32),
        F(16, lapsTime, Rec),
        F(17, modules, List),
        F(18, underConstructionTemplate, Str),
        F(19, unlockCost, I64),
        F(20, currencyType, Enum),
        F(21, firstFree, Bool),
        F(22, buildTime, Rec),
        F(23, videoDurationDecrease, Rec),
        F(24, videoMaxAmount, I32),
        F(25, title, Str),
        F(26, limit, I32),
        F(27, evolutions, List),
        F(28, photoFrames, List),
        F(29, priceMultiplier, F32),
        F(30, auraRadius, F32),
        F(31, queueWaitingTime, Rec),
        F(32, serviceTime, Rec),
        F(33, criticalEmotionsFilter, List),
        F(34, allowNoncritical, Bool),
        F(35, minEmotionToEnter, Str),
        F(36, onEnter, Str),
        F(37, whileQueueing, Str),
        F(38, onService, Str),
        F(39, whileService, Str),
        F(40, onStopService, Str),
        F(41, onRejected, Str),
        F(42, itemAffector, Str),
        F(43, displayEmotions, List),
        F(44, showEmotionChangeEffect, Bool),
        F(45, description, Str),
        F(46, isPassiveAura, Bool),
        F(47, showDuration, Rec),
        F(48, singProbability, F32),
        F(49, showCooldown, Rec),
        F(50, startingNotesOnSequence, I32),
        F(51, maxNotesOnSequence, I32),
        F(52, id, Str),
    });
}

#undef F
#undef FN
