// The field order of every configuration row class, pinned by a table per
// class kept apart from the row code: the table gives each field's position,
// name and kind; the row's field list (walked by the loader and the field
// dictionary) must give the same name at that position and point at that very
// member, and a row loaded from a one-field JSON document must hold the value
// in that member and nowhere else. Two fields of one kind swapped in a field
// list fails here either way: as a wrong name at a position or as a name
// that points at another member.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "Game/config/ConfigDataNew.h"
#include "Game/config/ConfigSheets.h"
#include "Game/config/SheetRules.h"

namespace {

using namespace VModules::GameConfiguration::ConfigLoader;
using VModules::GameConfiguration::SpecialTypes::Duration;
using nlohmann::json;

// The value kinds of the configuration rows.
enum class K { Text, Int, Long, Float, Bool, Dur, Enum, Date, CurVals, Booster, TextList, IntList, FloatList, EnumList, DurList };

// Tells lists from single values by type. The specialization matches std::vector with its default
// allocator, so another container counts as no list.
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

// Gives the table's kind for a member type at compile time. Types are matched exactly: int32_t and
// int64_t are different kinds, so a table entry of Int for a 64-bit member fails. Lists of known
// element types are tried before the general case of a list of enumerators, and a type without a
// kind stops the build.
template <class F>
constexpr K KindOf() {
    if constexpr (std::is_same_v<F, std::string>) return K::Text;
    else if constexpr (std::is_same_v<F, int32_t>) return K::Int;
    else if constexpr (std::is_same_v<F, int64_t>) return K::Long;
    else if constexpr (std::is_same_v<F, float>) return K::Float;
    else if constexpr (std::is_same_v<F, bool>) return K::Bool;
    else if constexpr (std::is_same_v<F, Duration>) return K::Dur;
    else if constexpr (std::is_enum_v<F>) return K::Enum;
    else if constexpr (std::is_same_v<F, ::Date>) return K::Date;
    else if constexpr (std::is_same_v<F, ::CurrencyValues>) return K::CurVals;
    else if constexpr (std::is_same_v<F, ::BoosterValue>) return K::Booster;
    else if constexpr (std::is_same_v<F, std::vector<std::string>>) return K::TextList;
    else if constexpr (std::is_same_v<F, std::vector<int32_t>>) return K::IntList;
    else if constexpr (std::is_same_v<F, std::vector<float>>) return K::FloatList;
    else if constexpr (std::is_same_v<F, std::vector<Duration>>) return K::DurList;
    else if constexpr (IsVector<F>::value && std::is_enum_v<typename F::value_type>) return K::EnumList;
    else static_assert(sizeof(F) == 0, "a field type the table has no kind for");
}

// A text that tells two values of a field apart.
template <class F>
std::string Print(const F& f) {
    // Bool has to come before the arithmetic branch, since bool is arithmetic too and would print
    // as 1 or 0. An enumerator prints as its number, and a float with six decimals, so 3.25 gives
    // "3.250000".
    if constexpr (std::is_same_v<F, std::string>) return "'" + f + "'";
    else if constexpr (std::is_same_v<F, bool>) return f ? "true" : "false";
    else if constexpr (std::is_enum_v<F>) return std::to_string(static_cast<int32_t>(f));
    else if constexpr (std::is_arithmetic_v<F>) return std::to_string(f);
    else if constexpr (std::is_same_v<F, Duration>) return std::to_string(f.secondsValue) + "s";
    else if constexpr (std::is_same_v<F, ::Date>) return "date " + f.dateTimeString;
    else if constexpr (std::is_same_v<F, ::CurrencyValues> || std::is_same_v<F, ::BoosterValue>) return "'" + f.valueString + "'";
    else {
        // Prints the elements with this same function, so {10, 11} becomes "[10,11,]". The comma
        // after each element and the quotes around texts keep an empty list, "[]", apart from a
        // list with one empty text, "['',]".
        std::string out = "[";
        for (const auto& e : f) out += Print(e) + ",";
        return out + "]";
    }
}

// A JSON value of the field's kind, derived from the position, that differs
// from what a row without the field holds.
template <class F>
json Distinct(const F& blank, int pos) {
    // At position 3 this gives "t3", 103, 5000000003, 3.25 or 3.5 by kind. The 64-bit value does
    // not fit into 32 bits, and the fractions keep position 0 from giving zero. Bool and enum
    // values start from the blank row, so a default of true turns false. The day of a date is 10 +
    // pos % 18, from 10 to 27, which has two digits and exists in any month. A list gets one
    // element.
    if constexpr (std::is_same_v<F, std::string>) return "t" + std::to_string(pos);
    else if constexpr (std::is_same_v<F, int32_t>) return 100 + pos;
    else if constexpr (std::is_same_v<F, int64_t>) return 5000000000LL + pos;
    else if constexpr (std::is_same_v<F, float>) return pos + 0.25;
    else if constexpr (std::is_same_v<F, bool>) return !blank;
    else if constexpr (std::is_same_v<F, Duration>) return pos + 0.5;
    else if constexpr (std::is_enum_v<F>) return static_cast<int32_t>(blank) + 1;
    else if constexpr (std::is_same_v<F, ::Date>) return "01/" + std::to_string(10 + pos % 18) + "/2024 03:04:05";
    else if constexpr (std::is_same_v<F, ::CurrencyValues>) return "{Gold:" + std::to_string(pos) + "}";
    else if constexpr (std::is_same_v<F, ::BoosterValue>) return "b" + std::to_string(pos);
    else return json::array({Distinct(typename F::value_type{}, pos)});
}

// One table entry for row class R. The last three members are plain function pointers, which works
// because the macro's lambdas capture nothing; they let fields of different types stand in one
// vector.
template <class R>
struct Field {
    int pos;
    const char* name;
    K kind;
    // Computes the kind from the member's real type, to be held against the kind written in the
    // table.
    K (*kindOf)();
    // The address is untyped so that members of any type can be compared with what the field list
    // visits.
    const void* (*address)(const R&);
    json (*distinct)(const R&, int);
};

// Builds one Field entry. It relies on an alias named R for the row class at the place of use,
// which is why each test begins with one. The kind is passed as a bare name and gets its K::
// prefix here.
#define CN(p, member, fieldName, kind)                                                                                   \
    Field<R> {                                                                                                           \
        p, fieldName, K::kind, [] { return KindOf<std::remove_cvref_t<decltype(R{}.member)>>(); },                       \
            [](const R& r) -> const void* { return &r.member; },                                                          \
            [](const R& r, int pos) { return Distinct(r.member, pos); }                                                   \
    }
// For members whose JSON name equals the member name. CN is for the others: template is a C++
// keyword, so that member is called template_ while its JSON key stays "template".
#define C(p, member, kind) CN(p, member, #member, kind)
// Expands to two arguments, the sheet's name as text and a function that picks the member of the
// same name. The declared return type keeps it a reference; otherwise the whole sheet would be
// copied.
#define SHEET(name) #name, [](const ConfigDataNew& d) -> const auto& { return d.name; }

// A row of a sheet that declares what its rows hold carries an id and a
// value in range for each required field (the maximum where the range has
// one, so that the table's own value, a small number, differs from it):
// a row without them would be skipped.
json DeclaredBase(const char* sheet) {
    json row = json::object();
    const SheetRule* rule = FindSheetRule(sheet);
    // A sheet without a rule needs nothing in its rows, so its test row holds just the field under
    // test.
    if (!rule) return row;
    row["id"] = "row";
    for (const auto& f : rule->fields) {
        // Optional fields stay out, so that the baseline row shows their defaults.
        if (!f.required) continue;
        // A field of ranks takes a list of texts with a number before a colon, so a bare "base"
        // would not have the declared form.
        if (f.form == FieldRule::Form::Ranks) row[f.name] = json::array({"1:base"});
        else if (f.max) row[f.name] = *f.max;
        else if (f.min) row[f.name] = *f.min;
        else row[f.name] = "base";
    }
    return row;
}

// The table's value, in the form the sheet declares where it declares one.
json Declared(const char* sheet, const char* field, json value, int pos) {
    const SheetRule* rule = FindSheetRule(sheet);
    // Null when the sheet has no rule or the rule does not name this field; the table's value is
    // then used as it is.
    const FieldRule* f = rule ? rule->Field(field) : nullptr;
    // At position 3 the two declared forms give "Fun:3" and ["1:t3"]. Both still carry the
    // position, which keeps them different from the base value "1:base".
    if (f && f->form == FieldRule::Form::MoodText) return "Fun:" + std::to_string(pos);
    if (f && f->form == FieldRule::Form::Ranks) return json::array({"1:t" + std::to_string(pos)});
    return value;
}

// Every field of a row, printed, by address.
template <class R>
std::vector<std::pair<const void*, std::string>> Walk(const R& row) {
    // The addresses point into the given row, so the result may be compared by address just while
    // that row lives.
    std::vector<std::pair<const void*, std::string>> out;
    R::VisitFields(row, [&](const char*, const auto& field) { out.emplace_back(&field, Print(field)); });
    return out;
}

// Checks one row class against its table in two passes: first the field list on a blank row, by
// kind, name and address, then one load for each field. Row is given by the caller, and the type
// of the sheet accessor is deduced.
template <class Row, class Sheet>
void CheckRow(const char* sheetName, Sheet sheetOf, std::vector<Field<Row>> table) {
    using R = Row;
    // The field list: the table's name at every position, for the very member.
    const R blank{};
    std::vector<std::pair<std::string, const void*>> walked;
    R::VisitFields(blank, [&](const char* name, const auto& field) { walked.emplace_back(name, &field); });
    // Stops the test on a mismatch, because the steps below use table positions as indexes into
    // this list.
    ASSERT_EQ(walked.size(), table.size()) << "fields in the row's field list";
    EXPECT_EQ(static_cast<size_t>(R::FieldCount), table.size());
    // The buildings row keeps its id outside the list, so its table starts at 1.
    const int first = table.front().pos;
    // Positions are turned into indexes by subtracting the first one: in the buildings table,
    // which starts at 1, position 51 is index 50.
    for (const auto& f : table) {
        SCOPED_TRACE(testing::Message() << f.pos << " " << f.name);
        EXPECT_EQ(f.kindOf(), f.kind) << "the member is not of the table's kind";
        const auto& [name, address] = walked.at(static_cast<size_t>(f.pos - first));
        // Name and address are checked apart. A wrong order in the field list shows as a wrong
        // name here, and a right name tied to another member shows in the address check.
        EXPECT_EQ(name, f.name) << "name at this position";
        EXPECT_EQ(address, f.address(blank)) << "the field list names another member here";
    }
    // Loading: one row holding one field; the value lands in that member and
    // every other field keeps what an empty row holds.
    auto load = [&](const json& fields) {
        json rowJson = DeclaredBase(sheetName);
        // The field under test goes in after the base values, so it replaces the base value when
        // the field is itself a required one.
        for (const auto& [key, value] : fields.items()) rowJson[key] = value;
        json doc = json::object();
        doc[sheetName] = json::array({rowJson});
        // The rows a declared reference names, in a sheet it may name (another than this one).
        if (const SheetRule* rule = FindSheetRule(sheetName))
            for (const auto& f : rule->fields) {
                // Needs a row for this field just when the rule declares references and the row
                // carries a value.
                if (f.refs.empty() || !rowJson.contains(f.name)) continue;
                // Picks the first sheet the reference may name, or the last one when the first is
                // this sheet. Adding the row to this sheet would make it hold two rows and fail
                // the size check below.
                const std::string target = f.refs.front() != sheetName ? f.refs.front() : f.refs.back();
                const json& v = rowJson[f.name];
                // A single value is wrapped into a list of one, so both shapes go through the same
                // loop.
                for (const json& e : v.is_array() ? v : json::array({v})) {
                    if (!e.is_string()) continue;
                    std::string id = e.get<std::string>();
                    // Cuts the rank off: "1:t3" becomes "t3". Without a colon, find gives npos,
                    // and npos + 1 wraps to 0, so the whole text stays.
                    if (f.form == FieldRule::Form::Ranks) id = id.substr(id.find(':') + 1);
                    if (!doc.contains(target)) doc[target] = json::array();
                    doc[target].push_back({{"id", id}});
                }
            }
        // Goes through text rather than handing over the JSON object, so the value takes the same
        // way as a real document, parser included.
        auto data = ConfigDataNew::FromJson(doc.dump());
        EXPECT_TRUE(data != nullptr);
        const auto& rows = sheetOf(*data);
        EXPECT_EQ(rows.size(), 1u);
        // Returned as a copy, because the document dies at the end of the lambda. With no row, a
        // blank one lets the remaining checks run after the size check has already failed.
        return rows.empty() ? R{} : rows.front();
    };
    // The baseline is a row that was loaded without the tested field, not a blank object, so base
    // values and anything the loader itself sets count as unchanged.
    const auto empty = Walk(load(json::object()));
    for (const auto& f : table) {
        SCOPED_TRACE(testing::Message() << f.pos << " " << f.name);
        json rowJson = json::object();
        // Distinct picks a value by kind and position, and Declared then gives it the sheet's own
        // form where there is one.
        rowJson[f.name] = Declared(sheetName, f.name, f.distinct(blank, f.pos), f.pos);
        // A fresh document for each field, so a value left over from an earlier field cannot hide
        // a mistake.
        const R loaded = load(rowJson);
        const auto fields = Walk(loaded);
        ASSERT_EQ(fields.size(), empty.size());
        // The address comes from the loaded row itself, since it has to match the addresses Walk
        // takes from the same object.
        const void* target = f.address(loaded);
        bool found = false;
        for (size_t i = 0; i < fields.size(); ++i) {
            if (fields[i].first == target) {
                found = true;
                // Compares with the baseline instead of the exact value, so this proves that
                // something arrived in the member, not that it was converted exactly.
                EXPECT_NE(fields[i].second, empty[i].second) << "the value did not reach the member";
            } else {
                // Catches a loader that writes a second member; the name from the first pass says
                // which one.
                EXPECT_EQ(fields[i].second, empty[i].second) << "field " << walked[i].first << " changed too";
            }
        }
        // False when the field list does not visit the table's member at all, a case in which the
        // loop above would otherwise pass without testing the target.
        EXPECT_TRUE(found);
    }
}

}  // namespace

// The longest table, positions 0 to 160. A new field goes in at its place in the field list and
// shifts the positions after it; the dictionary size of 161 in the document tests changes with it.
TEST(ConfigRowFields, Settings) {
    using R = Settings;
    // Some values made here: position 10 gets the list [10.25], position 64 the date "01/20/2024
    // 03:04:05", as 10 + 64 % 18 = 20, and position 71 gets "{Gold:71}".
    CheckRow<R>(SHEET(settings), {
        C(0, gemsToCoinsExchangeRate, Int),
        C(1, minuteGemConversion, Float),
        C(2, minTimeSkip, Dur),
        C(3, cameraSpeed, Int),
        C(4, tutorialZoom, Float),
        C(5, objectsMoveTimeout, Float),
        C(6, objectsMoveTolerance, Int),
        C(7, prePopulationFactor, Int),
        C(8, crowdMaxPopulation, Int),
        C(9, slowMovementCoefficient, Float),
        C(10, visitorsQueueTimer, FloatList),
        C(11, attractionsOperationTime, FloatList),
        C(12, ratemeAttractionsBuilt, Int),
        C(13, clownWaitTime, Float),
        C(14, clownService, Float),
        C(15, clownAreaRadius, Float),
        C(16, helicopterUnlockArea, Int),
        C(17, helicopterRate, Int),
        C(18, helicopterSpawnDelay, Float),
        C(19, helicopterGroupSize, Int),
        C(20, vipPriceMultiplier, Int),
        C(21, pukeDelay, Dur),
        C(22, pukeDelaySpread, Dur),
        C(23, pukeInfectDelay, Dur),
        C(24, pukeOnce, Bool),
        C(25, pukeInfectionRadius, Float),
        C(26, nauseaTransferToOthers, Float),
        C(27, foodTutorialUnlockArea, Int),
        C(28, foodConsumptionTime, Dur),
        C(29, noFoodSignCooldown, Dur),
        C(30, touchHoldSeconds, Float),
        C(31, tutorialEmotionsSkipLimit, Int),
        C(32, wellTossAuraRadius, Int),
        C(33, wishingWellCoefficients, FloatList),
        C(34, offlineIncomeMinTime, Dur),
        C(35, offlineIncomeMaxTime, Dur),
        C(36, vipOfflineIncomeMaxTime, Dur),
        C(37, offlineIncomeMaxAdTime, Dur),
        C(38, offlineModifier, Float),
        C(39, offlineGemsMultiplierPrice, Int),
        C(40, offlineGemsMultiplierFactor, Int),
        C(41, offlineIncomeAdditionalTime, IntList),
        C(42, adOfflineIncomeFactor, Int),
        C(43, offlineIncomeCloseButtonDelay, Int),
        C(44, offlineIncomeGrowthAnimLength, Int),
        C(45, fireworksHasUnlockPrice, Bool),
        C(46, fireworksHasSkipTimer, Bool),
        C(47, fireworksBoostIncomeSpinnerList, IntList),
        C(48, fireworksCooldown, Dur),
        C(49, fireworksSpinnerDuration, Dur),
        C(50, fireworksZoneRadius, Float),
        C(51, fireworksRate, Float),
        C(52, fireworksRateIntervalMin, Float),
        C(53, fireworksRateIntervalMax, Float),
        C(54, fireworksSpinnerDoubleBoostPrice, Int),
        C(55, fireworksSpinnerImpulse, Float),
        C(56, parkNamesList1, TextList),
        C(57, parkNamesList2, TextList),
        C(58, gachaMascotTutorialBox, Text),
        C(59, gachaMascotBoxParkAfterTutorial, Text),
        C(60, gachaAttractionTutorialBox, Text),
        C(61, maxOffersLaunch, Int),
        C(62, maxOffersHud, Int),
        C(63, timeLimitedOffersRequirement, Text),
        C(64, cinemaStartDate, Date),
        C(65, cinemaSessionDuration, Dur),
        C(66, photoBoothPriceMultiplier, Int),
        C(67, roundRewardMultiplierInitValue, Int),
        C(68, roundRewardMultiplierPow10Digits, Int),
        C(69, roundBuildingPriceInitValue, Int),
        C(70, roundBuildingPricePow10Digits, Int),
        C(71, migrationParkLayoutCurrencies, CurVals),
        C(72, visitorMoodVisualStages, IntList),
        C(73, randomEmotionStep, Float),
        C(74, maxPrepopulationEmotionValue, Float),
        C(75, happyGiftMultiplier, FloatList),
        C(76, discordLink, Text),
        C(77, likeChanceVisitorShows, Int),
        C(78, likeMaxPercentageVisitorsWithLikes, Int),
        C(79, likeForceFirstVisitors, Int),
        C(80, fullQueueSignCooldown, Dur),
        C(81, fullQueueSignActive, Bool),
        C(82, maxWaitingTimeIncrease, Float),
        C(83, ghostsSpawnDelayTime, Float),
        C(84, ghostsSpawnSpreadTime, Float),
        C(85, ghostsScareRadius, Float),
        C(86, ghostsScareMinTime, Dur),
        C(87, ghostsScareMaxTime, Dur),
        C(88, ghostsScareEffect, Text),
        C(89, ghostsScareDuration, Dur),
        C(90, glowPotionAuraSize, Float),
        C(91, lanternAuraSize, Float),
        C(92, shopCategoryOrder, EnumList),
        C(93, notificationCloseSpecialParkAboutToEnd, Dur),
        C(94, firstSpecialParkId, Text),
        C(95, firstSpecialParkExpansionId, Text),
        C(96, firstPassExpansionId, Text),
        C(97, onAlienCloneModifier, Text),
        C(98, spaceEntranceTutorialBuildingId, Text),
        C(99, spaceDecorationsTutorialBuildingId, TextList),
        C(100, initialBuildingShards, Text),
        C(101, maxBuildersHuts, Int),
        C(102, buildersFlyingSpeed, Float),
        C(103, buildersTimeBetweenTakeOf, Float),
        C(104, languageOrder, TextList),
        C(105, disableUserInputFor, TextList),
        C(106, maxParkNameLength, Int),
        C(107, friendReferralLink, Text),
        C(108, checkFriendReferralIntervalSeconds, Int),
        C(109, onlineSettingsHeartbeatIntervalSeconds, Float),
        C(110, onlineSettingsHeartbeatDeviceProfileIntervalSeconds, Float),
        C(111, onlineSettingsMaxTimeoutSeconds, Float),
        C(112, onlineSettingsMaxConsecutiveErrorsToDisconnect, Int),
        C(113, onlineSettingsMaxRetriesDeviceProfile, Int),
        C(114, trophiesShowCategories, Bool),
        C(115, parkReportLimitSecondsUpdate, Int),
        C(116, parkReportAttractionsOnRideWeight, Float),
        C(117, parkReportLimitMillisecondsSyncCalculation, Int),
        C(118, parkReportFrequencyUpdateSeconds, Int),
        C(119, piggybankTossAuraRadius, Int),
        C(120, piggybankMaxAcummulate, Int),
        C(121, piggybankMinAcummulate, Int),
        C(122, piggybankTimerChangeEmotions, Dur),
        C(123, piggybankBonusBuy, Int),
        C(124, piggybankBonusLimitTimes, Int),
        C(125, piggybankStartCurrency, Int),
        C(126, piggybankCurrency, Enum),
        C(127, piggybankCurrencyEmotionCritical, Int),
        C(128, piggybankCurrencyEmotionCriticalPost, Int),
        C(129, piggybankCurrencyOffer, Int),
        C(130, piggybankPriceIngame, Enum),
        C(131, maxMoneyVaults, Int),
        C(132, goldenVaultIncomeMultiplier, Float),
        C(133, goldenVault1Rewards, TextList),
        C(134, goldenVault2Rewards, TextList),
        C(135, goldenVault3Rewards, TextList),
        C(136, goldenVault1PriceIngame, Enum),
        C(137, goldenVault2PriceIngame, Enum),
        C(138, goldenVault3PriceIngame, Enum),
        C(139, adsLoadingTimeout, Float),
        C(140, taskBoardDuration, Dur),
        C(141, taskBoardRefreshCurrency, Enum),
        C(142, taskBoardRefreshPrice, Int),
        C(143, taskBoardSpecialAttractionUnlockExpansionId, Text),
        C(144, bigShowComboMultipliers, FloatList),
        C(145, bigShowShuffleSequenceOnUpdate, Bool),
        C(146, bigShowCriticalEmotions, EnumList),
        C(147, bigShowVisitorsMaximumNotes, Int),
        C(148, bigShowIncreaseSequence, Bool),
        C(149, noteDefaultWeight, Int),
        C(150, firstTimeNoteOnSequenceWeight, Int),
        C(151, firstTimeNoteCurrentWeight, Int),
        C(152, noteOnSequenceWeight, Int),
        C(153, noteCurrentWeight, Int),
        C(154, sneakPeekExtraDisable, TextList),
        C(155, accountDeletedNotificatonTime, Dur),
        C(156, checkSendResourcesIntervalSeconds, Int),
        C(157, coldMovementCoefficients, Text),
        C(158, frozenMovementCoefficient, Float),
        C(159, coldEmotionIncreaseRate, Float),
        C(160, botNames, TextList),
    });
}

// Positions 14 to 25 are twelve texts in a row, and 2 to 4 are three enums, so the kind check
// cannot notice two of them swapped; there the name and address checks do the work.
TEST(ConfigRowFields, Parks) {
    using R = Parks;
    // The date at position 9 becomes 19 January, and unlockCost gets 5000000007, beyond the range
    // of an int32_t.
    CheckRow<R>(SHEET(parks), {
        C(0, parkType, Enum),
        C(1, parkContent, Text),
        C(2, softCurrency, Enum),
        C(3, hardCurrency, Enum),
        C(4, specialCurrency, Enum),
        C(5, initialCurrencies, CurVals),
        C(6, initialBuildingShards, Text),
        C(7, unlockCost, Long),
        C(8, unlockCurrency, Enum),
        C(9, initialAnnouncementDate, Date),
        C(10, triggeringFrequence, Dur),
        C(11, parkAnnouncementDuration, Dur),
        C(12, parkDuration, Dur),
        C(13, parkMultiplier, Float),
        C(14, parkName, Text),
        C(15, goalRewards, Text),
        C(16, tokens, Text),
        C(17, hudButtonTemplate, Text),
        C(18, levelScene, Text),
        C(19, parkPortalTemplate, Text),
        C(20, goalDescription, Text),
        C(21, tokensDescription, Text),
        C(22, emotionVisualSettings, Text),
        C(23, visitorStartEmotions, Text),
        C(24, loadingSceneTemplate, Text),
        C(25, tournamentId, Text),
    });
}

// Holds texts and text lists alone, with nine lists at the start. Kinds say little here, and names
// and addresses carry the check.
TEST(ConfigRowFields, ParksContent) {
    using R = ParksContent;
    // A list entry is given one text made from its position, such as ["t4"] for shopItemIds.
    CheckRow<R>(SHEET(parksContent), {
        C(0, buildingIds, TextList),
        C(1, mascotIds, TextList),
        C(2, managersIds, TextList),
        C(3, gachaIds, TextList),
        C(4, shopItemIds, TextList),
        C(5, cinemaSetIds, TextList),
        C(6, emotionIds, TextList),
        C(7, offerIds, TextList),
        C(8, trophiesIds, TextList),
        C(9, unlockableBuildingIds, Text),
        C(10, buildingReusingTemplates, Text),
        C(11, unlockableMascotIds, TextList),
        C(12, mascotsReusingTemplates, Text),
        C(13, unlockableManagersIds, TextList),
        C(14, friendReferralUnlockAreaId, Text),
        C(15, vipUnlockAreaId, Text),
        C(16, managersUnlockAreaId, Text),
        C(17, worldMapUnlockAreaId, Text),
        C(18, likeRewardId, Text),
        C(19, visitorNames, TextList),
        C(20, visitorSurnames, TextList),
        C(21, doubleOfferIds, TextList),
    });
}

// The level is a 32-bit number, 101 here, while the cost beside it is 64-bit and gets 5000000002;
// giving either the other's type fails the kind check.
TEST(ConfigRowFields, Expansions) {
    using R = Expansions;
    CheckRow<R>(SHEET(expansions), {
        C(0, parkId, Text),
        C(1, level, Int),
        C(2, unlockCost, Long),
        C(3, currencyType, Enum),
        C(4, multiplierId, Text),
        C(5, templatesUnlockFeature, TextList),
        C(6, buttonImage, Text),
        C(7, templatesUnlockPreview, TextList),
    });
}

// The one table whose positions start at 1, so position p is index p - 1 in the field list. A
// field added or removed also changes the counts 51 and 52 in the document tests.
TEST(ConfigRowFields, Buildings) {
    using R = Buildings;
    // The id is not in the field list and so is not examined here; the document tests read it
    // through the id lookup and the named values.
    CheckRow<R>(SHEET(buildings), {
        C(1, park, Text),
        C(2, analyticsId, Text),
        C(3, zoom, Float),
        C(4, removable, Bool),
        C(5, isPremium, Bool),
        C(6, showInMenu, Enum),
        C(7, menuTabId, Text),
        C(8, shardTiers, IntList),
        C(9, shouldNotify, Bool),
        C(10, category, Enum),
        C(11, type, Enum),
        C(12, rarity, Enum),
        C(13, icon, Text),
        CN(14, template_, "template", Text),
        C(15, laps, Int),
        C(16, lapsTime, Dur),
        C(17, modules, TextList),
        C(18, underConstructionTemplate, Text),
        C(19, unlockCost, Long),
        C(20, currencyType, Enum),
        C(21, firstFree, Bool),
        C(22, buildTime, Dur),
        C(23, videoDurationDecrease, Dur),
        C(24, videoMaxAmount, Int),
        C(25, title, Text),
        C(26, limit, Int),
        C(27, evolutions, TextList),
        C(28, photoFrames, TextList),
        C(29, priceMultiplier, Float),
        C(30, auraRadius, Float),
        C(31, queueWaitingTime, Dur),
        C(32, serviceTime, Dur),
        C(33, criticalEmotionsFilter, EnumList),
        C(34, allowNoncritical, Bool),
        C(35, minEmotionToEnter, Text),
        C(36, onEnter, Text),
        C(37, whileQueueing, Text),
        C(38, onService, Text),
        C(39, whileService, Text),
        C(40, onStopService, Text),
        C(41, onRejected, Text),
        C(42, itemAffector, Text),
        C(43, displayEmotions, TextList),
        C(44, showEmotionChangeEffect, Bool),
        C(45, description, Text),
        C(46, isPassiveAura, Bool),
        C(47, showDuration, Dur),
        C(48, singProbability, Float),
        C(49, showCooldown, Dur),
        C(50, startingNotesOnSequence, Int),
        C(51, maxNotesOnSequence, Int),
    });
}

// Three pairs share their kind and nearly their name: positions 6 and 11, 7 and 12, and 10 and 13.
// A mix-up within a pair passes the kind check and fails by name or address.
TEST(ConfigRowFields, Modules) {
    using R = Modules;
    // The two value lists get [107] and [112], each loaded in a row of its own, so a value landing
    // in the wrong list shows twice: one member unchanged, another changed.
    CheckRow<R>(SHEET(modules), {
        C(0, analyticsReason, Text),
        C(1, unlockEvolution, Int),
        C(2, shouldReset, Bool),
        C(3, evoCheck, Bool),
        C(4, levelupCost, IntList),
        C(5, currencyType, Enum),
        C(6, statModified, Enum),
        C(7, statValues, IntList),
        C(8, initialLevel, Int),
        C(9, isFloat, Bool),
        C(10, statPostfix, Text),
        C(11, statModified2, Enum),
        C(12, statValues2, IntList),
        C(13, statPostfix2, Text),
        C(14, showInSummary, Bool),
        C(15, title, Text),
        C(16, description, Text),
    });
}

// Step and cost stand side by side as 32-bit numbers, 101 and 102, while the reward amount at
// position 10 is 64-bit and gets 5000000010.
TEST(ConfigRowFields, Evolutions) {
    using R = Evolutions;
    // Two currency enums, at positions 3 and 11, and two durations, at 4 and 5, are told apart by
    // name and address alone.
    CheckRow<R>(SHEET(evolutions), {
        C(0, analyticsReason, Text),
        C(1, evolutionStep, Int),
        C(2, evolutionCost, Int),
        C(3, currencyType, Enum),
        C(4, evolutionTime, Dur),
        C(5, videoDurationDecrease, Dur),
        C(6, videoMaxAmount, Int),
        C(7, moduleModified, Enum),
        C(8, maxLevel, Int),
        C(9, moduleUnlock, Text),
        C(10, rewardCurrencyAmount, Long),
        C(11, rewardCurrencyType, Enum),
        C(12, costCoef, Float),
        C(13, description, Text),
    });
}

// An enum's value is its default plus one, not a number made from the position, so the three enums
// here may well be given the same number. They are told apart by which member changes.
TEST(ConfigRowFields, PhotoFrame) {
    using R = PhotoFrame;
    CheckRow<R>(SHEET(photoFrame), {
        C(0, emotionCriticalState, Enum),
        C(1, hat, Enum),
        C(2, item, Enum),
        C(3, moodLevel, Int),
    });
}

// Sheet and class differ in name: the rows come from the "visitor" sheet. The table has eight
// fields, and the row's dictionary in the document tests has nine because it adds the id.
TEST(ConfigRowFields, VisitorInfo) {
    using R = VisitorInfo;
    CheckRow<R>(SHEET(visitor), {
        C(0, name, Text),
        C(1, skillName, Text),
        C(2, about, Text),
        C(3, unlockBuilds, Text),
        C(4, unlockCost, Long),
        C(5, currencyType, Enum),
        C(6, unlockType, Enum),
        C(7, priceIngame, Enum),
    });
}

// The three bools at 2, 5 and 6 are loaded as the opposite of their defaults, so the test holds
// whichever default a member has.
TEST(ConfigRowFields, Emotions) {
    using R = Emotions;
    // The last four texts differ just in the start and middle of their names, which makes them
    // easy to mix up when fields are added.
    CheckRow<R>(SHEET(emotions), {
        C(0, priority, Int),
        C(1, displayOrder, Int),
        C(2, isPositive, Bool),
        C(3, visualName, Text),
        C(4, criticalState, Enum),
        C(5, showInVisitor, Bool),
        C(6, startsUnlocked, Bool),
        C(7, onPositiveValue, Text),
        C(8, whilePositiveValue, Text),
        C(9, onCriticalValue, Text),
        C(10, whileCriticalValue, Text),
    });
}

// The only table with the Booster kind; its text at position 9 is "b9". Two currency values, at 5
// and 11, get "{Gold:5}" and "{Gold:11}".
TEST(ConfigRowFields, Rewards) {
    using R = Rewards;
    // shardMinMax is tested as an ordinary list with one element, [108], and loading has to keep a
    // list of that length.
    CheckRow<R>(SHEET(rewards), {
        C(0, rewardType, Enum),
        CN(1, template_, "template", Text),
        C(2, buildingId, Text),
        C(3, gachaId, Text),
        C(4, purchase, Enum),
        C(5, currencyValue, CurVals),
        C(6, rarity, Enum),
        C(7, mascotId, Text),
        C(8, shardMinMax, IntList),
        C(9, boosterValue, Booster),
        C(10, showMultiplierApplied, Float),
        C(11, currencyConversion, CurVals),
        C(12, multiplierId, Text),
        C(13, amount, Int),
        C(14, parksIds, TextList),
        C(15, crowdinId, Text),
    });
}

// Three texts in a row, positions 3 to 5, hold the offer, the reward and the price reward;
// swapping them leaves the kinds intact.
TEST(ConfigRowFields, Shop) {
    using R = Shop;
    CheckRow<R>(SHEET(shop), {
        C(0, category, Enum),
        CN(1, template_, "template", Text),
        C(2, tutorialUnlock, Enum),
        C(3, offerId, Text),
        C(4, reward, Text),
        C(5, priceReward, Text),
        C(6, priceIngame, Enum),
    });
}

// The sheet and one of its fields share a name. SHEET reads the member of the document and C the
// member of the row, so the JSON for position 1 has "multipliers" both as the sheet and as the key
// inside its row, with the list [1.25].
TEST(ConfigRowFields, Multipliers) {
    using R = Multipliers;
    CheckRow<R>(SHEET(multipliers), {
        C(0, parkActionId, Text),
        C(1, multipliers, FloatList),
    });
}

// Both bools get the opposite of their default in separate loads, so setting one must leave the
// other alone.
TEST(ConfigRowFields, FriendReferral) {
    using R = FriendReferral;
    CheckRow<R>(SHEET(friendReferral), {
        C(0, stageRewards, Text),
        C(1, isReferralShards, Bool),
        C(2, loopStage, Bool),
    });
}

// Eight texts follow each other at positions 18 to 25, pairing titles and descriptions in plain,
// highlighted and raw forms, so the order there rests on names and addresses.
TEST(ConfigRowFields, Offers) {
    using R = Offers;
    // The two dates get different days, 18 and 19, from 10 + 26 % 18 and 10 + 27 % 18; the two
    // prices get 14.25 and 15.25.
    CheckRow<R>(SHEET(offers), {
        C(0, offerTemplate, Text),
        C(1, shopPlateTemplate, Text),
        C(2, doubleOffer, Bool),
        C(3, showWarningOnClose, Bool),
        C(4, instantlyShowOnTrigger, Bool),
        C(5, buttonTemplate, Text),
        C(6, buttonTopRightPosition, Bool),
        C(7, priceIngame, Enum),
        C(8, historicPrice, Enum),
        C(9, priority, Int),
        C(10, availableForPayers, Bool),
        C(11, parkActionUnlock, Text),
        C(12, conditions, Text),
        C(13, recheckCondition, Bool),
        C(14, price, Float),
        C(15, priceOriginal, Float),
        C(16, rewardHighlighted, Text),
        C(17, rewards, TextList),
        C(18, title, Text),
        C(19, description, Text),
        C(20, titleHighlightedReward, Text),
        C(21, descriptionHighlightedReward, Text),
        C(22, titleRaw, Text),
        C(23, descriptionRaw, Text),
        C(24, titleHighlightedRaw, Text),
        C(25, descriptionHighlightedRaw, Text),
        C(26, startDate, Date),
        C(27, endDate, Date),
        C(28, relativeTimer, Dur),
        C(29, starterCooldown, Dur),
        C(30, adsQuantityCooldown, Int),
        C(31, starterAppearances, Int),
        C(32, resetStarterAppearences, Bool),
        C(33, repurchaseMax, Int),
        C(34, doubleOfferIds, TextList),
    });
}

// The value is kept as text whatever it is compared with, so it is loaded from a JSON string and
// not from a number.
TEST(ConfigRowFields, OfferConditions) {
    using R = OfferConditions;
    CheckRow<R>(SHEET(offerConditions), {
        C(0, type, Enum),
        C(1, conditionalOperator, Enum),
        C(2, value, Text),
    });
}

// Left and right have the same kind with an enum between them, so exchanging the two is caught by
// name and address and not by kind.
TEST(ConfigRowFields, OfferCombinedConditions) {
    using R = OfferCombinedConditions;
    CheckRow<R>(SHEET(offerCombinedConditions), {
        C(0, left, Text),
        C(1, logicalOperator, Enum),
        C(2, right, Text),
    });
}

// stateDuration is a text in spite of its name and not a Duration, so it is loaded from a string;
// the table has to say Text until the member's type changes.
TEST(ConfigRowFields, DoubleOffers) {
    using R = DoubleOffers;
    CheckRow<R>(SHEET(doubleOffers), {
        C(0, slotId, Text),
        C(1, customRewards, TextList),
        C(2, normalRewards, TextList),
        C(3, icon, Text),
        C(4, priceIngame, Enum),
        C(5, stateDuration, Text),
        C(6, offerTitleId, Text),
        C(7, durationStringId, Text),
    });
}

// Positions 1 to 4 are four texts that name different things an action may concern, and a swap
// among them shows just by name or address.
TEST(ConfigRowFields, ParkActions) {
    using R = ParkActions;
    CheckRow<R>(SHEET(parkActions), {
        C(0, type, Enum),
        C(1, building, Text),
        C(2, attraction, Text),
        C(3, trophy, Text),
        C(4, mascot, Text),
        C(5, purchase, Enum),
        C(6, level, Int),
        C(7, parkId, Text),
    });
}

// The three whole numbers at 2, 4 and 6 get 102, 104 and 106, with other kinds between them, so a
// shift by one position also breaks the kind check.
TEST(ConfigRowFields, Tasks) {
    using R = Tasks;
    CheckRow<R>(SHEET(tasks), {
        C(0, parkActionId, Text),
        C(1, type, Enum),
        C(2, set, Int),
        C(3, unlockAreaId, Text),
        C(4, value, Int),
        C(5, reward, Text),
        C(6, roadPoints, Int),
        C(7, description, Text),
    });
}

// The two counts get 101 and 102; the type gets its default plus one.
TEST(ConfigRowFields, TaskBoardSlots) {
    using R = TaskBoardSlots;
    CheckRow<R>(SHEET(taskBoardSlots), {
        C(0, type, Enum),
        C(1, expansionsNeeded, Int),
        C(2, set, Int),
    });
}

// The rewards are one text here, not a list, so the table says Text although the name is a plural.
TEST(ConfigRowFields, TaskRewardRoad) {
    using R = TaskRewardRoad;
    CheckRow<R>(SHEET(taskRewardRoad), {
        C(0, roadRewards, Text),
        C(1, expansionsNeeded, Int),
        C(2, loopRoad, Bool),
    });
}

// Tab index and calculation order are neighbours of one kind, loaded as 101 and 102. The
// "template" key maps to template_ through CN.
TEST(ConfigRowFields, ParkReport) {
    using R = ParkReport;
    CheckRow<R>(SHEET(parkReport), {
        C(0, component, Text),
        C(1, tabIndex, Int),
        C(2, fieldCalculationOrder, Int),
        CN(3, template_, "template", Text),
        C(4, title, Text),
        C(5, trophy, Text),
        C(6, fieldFormat, Text),
        C(7, formatMetadata, Text),
        C(8, showInReport, Bool),
    });
}

// The lists at 8 and 9 are neighbours of the same kind and get [108] and [109]; the list at 4 gets
// [104].
TEST(ConfigRowFields, Trophies) {
    using R = Trophies;
    CheckRow<R>(SHEET(trophies), {
        C(0, keyart, Text),
        C(1, decorationTemplate, Text),
        C(2, collectionTemplate, Text),
        C(3, category, Enum),
        C(4, tierLevelUp, IntList),
        C(5, isMoneyValue, Bool),
        C(6, effect, Enum),
        C(7, influenceType, Enum),
        C(8, influenceArea, IntList),
        C(9, influenceEffectEfficiency, IntList),
        C(10, name, Text),
        C(11, smallDescriptionMilestone, Text),
        C(12, detailedDescriptionMilestone, Text),
        C(13, detailedDescriptionPerk, Text),
    });
}

// The two bot fields look alike but differ in kind: the increment rate is a text and the update
// rate a whole number, 105 here. The trophies field is a text of the row and not the sheet of that
// name.
TEST(ConfigRowFields, Tournaments) {
    using R = Tournaments;
    CheckRow<R>(SHEET(tournaments), {
        C(0, tournamentId, Text),
        C(1, positionRewards, TextList),
        C(2, trophies, Text),
        C(3, scoreType, Enum),
        C(4, botScoreIncrementRate, Text),
        C(5, botScoreUpdateRate, Int),
        C(6, leaderboardDisplayType, Enum),
        C(7, headlineString, Text),
    });
}

// The class is PassRewards but its sheet is called "pass", and SHEET has to name the sheet, since
// that text becomes the JSON key.
TEST(ConfigRowFields, PassRewards) {
    using R = PassRewards;
    // Level and points are 32-bit neighbours, loaded as 100 and 101, and the two reward texts
    // behind them form a second pair that kinds cannot separate.
    CheckRow<R>(SHEET(pass), {
        C(0, level, Int),
        C(1, points, Int),
        C(2, normalRewards, Text),
        C(3, superRewards, Text),
    });
}

// Here the "template" field is an enum, where the other tables that have one hold a text, so its
// JSON value is a number: the default plus one.
TEST(ConfigRowFields, GachaBoxes) {
    using R = GachaBoxes;
    // The lists at 11 to 13 are three text lists in a row; the cost at 8 and the pulls at 10 have
    // an enum between them.
    CheckRow<R>(SHEET(gachaBoxes), {
        C(0, name, Text),
        CN(1, template_, "template", Enum),
        C(2, shopCategory, Enum),
        C(3, canBeGivenForFree, Bool),
        C(4, canBeGivenForFreeThroughAds, Bool),
        C(5, freeTimer, Dur),
        C(6, lockedByOtherBoxes, TextList),
        C(7, visibleInShop, Bool),
        C(8, cost, Int),
        C(9, currencyType, Enum),
        C(10, gachaPulls, Int),
        C(11, gachaPools, TextList),
        C(12, firstPullSequence, TextList),
        C(13, rewardsHighlighted, TextList),
    });
}

// Each list is loaded without a partner of the same length, so a row whose rewards and weights
// differ in number still has to be kept by the loader.
TEST(ConfigRowFields, GachaPools) {
    using R = GachaPools;
    CheckRow<R>(SHEET(gachaPools), {
        C(0, rewards, TextList),
        C(1, weight, IntList),
    });
}

// The only table with a list of durations: influenceRate at position 14 gets [14.5]. It sits
// between two lists of whole numbers, so a shift there breaks the kind check.
TEST(ConfigRowFields, Mascots) {
    using R = Mascots;
    // Efficiency and income, at 15 and 16, are neighbouring whole number lists and get [115] and
    // [116]; the emotion texts and lists at the end follow the three enums at 17 to 19.
    CheckRow<R>(SHEET(mascots), {
        C(0, name, Text),
        C(1, description, Text),
        C(2, descriptionParam, Enum),
        C(3, previewIcon, Text),
        CN(4, template_, "template", Text),
        C(5, decoration, Text),
        C(6, keyart, Text),
        C(7, rarity, Enum),
        C(8, shardsLevelUp, IntList),
        C(9, visitorsWait, Dur),
        C(10, influenceType, Enum),
        C(11, itemsServedPerTurn, IntList),
        C(12, criticalEmotionsFilter, EnumList),
        C(13, influenceArea, IntList),
        C(14, influenceRate, DurList),
        C(15, influenceEfficiency, IntList),
        C(16, income, IntList),
        C(17, hat, Enum),
        C(18, hand, Enum),
        C(19, effect, Enum),
        C(20, emotionEffect, Text),
        C(21, displayEmotions, TextList),
        C(22, blockEmotion, TextList),
    });
}

// Two texts and nothing else, so exchanging them passes the kind check and shows in the name and
// address checks.
TEST(ConfigRowFields, BigShowsRoad) {
    using R = BigShowsRoad;
    CheckRow<R>(SHEET(bigShowsRoad), {
        C(0, roadId, Text),
        C(1, milestones, Text),
    });
}

// The index list gets [101], far beyond any reward in the test row, and still has to arrive in its
// member.
TEST(ConfigRowFields, CinemaRewards) {
    using R = CinemaRewards;
    CheckRow<R>(SHEET(cinemaRewards), {
        C(0, rewards, TextList),
        C(1, freeRewardsIndex, IntList),
    });
}

// The color is a plain whole number like its neighbours, and the three are loaded as 100, 101 and
// 102.
TEST(ConfigRowFields, FireworksBoosts) {
    using R = FireworksBoosts;
    CheckRow<R>(SHEET(fireworksBoosts), {
        C(0, multiplier, Int),
        C(1, weight, Int),
        C(2, color, Int),
    });
}

// With a single field there is no neighbour to disturb, so this checks the name, the kind and that
// the list arrives.
TEST(ConfigRowFields, AnalyticsFilter) {
    using R = AnalyticsFilter;
    CheckRow<R>(SHEET(analyticsFilter), {
        C(0, exceptCountries, TextList),
    });
}

// The patch read here is the number the holder tests compare when a new document is offered, so it
// has to stay a 32-bit field under this name.
TEST(ConfigRowFields, Version) {
    using R = Version;
    CheckRow<R>(SHEET(version), {
        C(0, patch, Int),
        C(1, name, Text),
    });
}

#undef C
#undef CN
#undef SHEET
