/*
 * Feeds literal texts to the parsers of configuration values and compares the parsed result and
 * the reported problem with what is expected. Currency, booster, date and cold-movement texts log
 * an error and fall back to an empty or default value, while the shards parser throws, or returns
 * false with a message in its Try form. Log checks depend on order: the capture has to be open
 * before the text is read, and the value has to be read before the log is examined. Failing texts
 * mostly get a capture of their own, so a line from one cannot satisfy the check of another.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Log.h"
#include "Game/config/BoosterValue.h"
#include "Game/config/ConfigParser.h"
#include "Game/config/CurrencyValues.h"
#include "Game/config/Date.h"

using Bustlefield::Currencies::Currency;
using Bustlefield::Configs::ConfigParseError;
using Bustlefield::Configs::ConfigParser;
using Engine::DateTime;
using Engine::Log::Level;

namespace {
// Builds expected instants from plain numbers, so they do not pass through the text parsing that
// is being tested.
DateTime Utc(int y, int mo, int d, int h, int mi) { return DateTime::FromCalendar(y, mo, d, h, mi).value(); }
}  // namespace

// A bad item is dropped and logged, and the good items beside it are kept.
TEST(CurrencyValues, ParsesSkipsBadItemsAndLogsEachProblem) {
    struct Case {
        const char* text;
        CurrencyAmounts amounts;
        const char* logged;  // an error line containing this, or nothing logged when null
    };
    // A comma separates items, so "{Gold:1,000}" reads as Gold:1 and a stray 000: Gold gets 1 and
    // the text is logged. A repeated currency keeps its first amount, 100 rather than 5 or 105. A
    // currency may be given by number, where 1 is Gems and 99 is none, and a name must match in
    // case.
    const Case cases[] = {
        {"{Gold:100,Gems:5}", {{Currency::Gold, 100}, {Currency::Gems, 5}}, nullptr},
        {" { Gold : 100 } , { Gems : 5 } ", {{Currency::Gold, 100}, {Currency::Gems, 5}}, nullptr},
        {"{Star:-3}", {{Currency::Star, -3}}, nullptr},
        {"{1:5}", {{Currency::Gems, 5}}, nullptr},
        {"{Gold:100,Gold:5}", {{Currency::Gold, 100}}, "[Currencies] Error parsing currencies: Gold is duplicated"},
        {"{Gold:1.5}", {}, "[Currencies] Can't parse currency type: Gold or currency value: 1.5"},
        {"{Gold:1,000}", {{Currency::Gold, 1}}, "[Currencies] Error parsing currencies: Gold:1,000"},
        {"{gold:5}", {}, "[Currencies] Can't parse currency type: gold or currency value: 5"},
        {"{99:5}", {}, "Can't parse currency type: 99"},
        {"{Gold:100,}", {{Currency::Gold, 100}}, "[Currencies] Error parsing currencies: Gold:100,"},
        {"{Gold:1:2}", {}, "[Currencies] Error parsing currencies: Gold:1:2"},
        {"{}", {}, "[Currencies] Error parsing currencies: "},
    };
    for (const Case& c : cases) {
        Engine::Log::Capture log;
        CurrencyValues values(c.text);
        // This read does the parsing, so it has to come before the log checks below.
        EXPECT_EQ(values.values(), c.amounts) << c.text;
        if (c.logged) {
            EXPECT_TRUE(log.Contains(Level::Error, c.logged)) << c.text;
        } else {
            // Good text must leave no line of any level, which is stricter than having no error.
            EXPECT_TRUE(log.Lines().empty()) << c.text;
        }
    }
}

TEST(CurrencyValues, PrintsBackAndHoldsDynamicAmounts) {
    CurrencyValues values("{Gold:100,Gems:5}");
    EXPECT_EQ(values.ToString(), "{Gold:100,Gems:5}");
    EXPECT_FALSE(values.IsEmpty());
    EXPECT_EQ(CurrencyValues::Find(values.values(), Currency::Gems), 5);
    // An absent currency is nullopt rather than 0, so a caller can tell it from an amount of zero.
    EXPECT_EQ(CurrencyValues::Find(values.values(), Currency::Cash), std::nullopt);

    EXPECT_TRUE(CurrencyValues().IsEmpty());
    EXPECT_EQ(CurrencyValues().ToString(), "");
    {
        Engine::Log::Capture log;
        // "{}" is not an empty text, yet it holds no amounts: it counts as empty and prints as "".
        CurrencyValues empty("{}");
        EXPECT_TRUE(empty.IsEmpty());
        EXPECT_EQ(empty.ToString(), "");
    }
    // The text is parsed anew on every read, so its errors come back each time.
    {
        Engine::Log::Capture log;
        CurrencyValues bad("{Gold:x}");
        bad.values();
        bad.values();
        // Two reads give two lines, which also shows that building the value logs nothing by
        // itself.
        EXPECT_EQ(log.Count("Can't parse currency type: Gold"), 2u);
    }
    CurrencyValues dynamic;
    // Setting an amount writes the text form too, and later reads parse that text, so both must
    // agree on 250.
    dynamic.SetDynamicCurrency(Currency::Gems, 250);
    EXPECT_EQ(dynamic.values(), (CurrencyAmounts{{Currency::Gems, 250}}));
    EXPECT_EQ(dynamic.valueString, "{Gems:250}");
    EXPECT_FALSE(dynamic.IsEmpty());
}

TEST(BoosterValue, ParsesTypeMultiplierAndDurationOrLogsWhy) {
    struct Case {
        const char* text;
        std::optional<BoosterType> type;
        // Rows that fail leave these at 0; they are compared only when a booster was parsed.
        float multiplier, seconds;
        const char* logged;
    };
    // A duration is a number, one space and a unit: "30 m" is 30 * 60 = 1800 seconds and "1 d" is
    // 86400. Both "30m" and " 30 m" are refused, although spaces around the type and the
    // multiplier are accepted. The multiplier takes a point, not a comma.
    const Case cases[] = {
        {"Revenue{2;1 h}", BoosterType::Revenue, 2, 3600, nullptr},
        {"Token{1.5;30 m}", BoosterType::Token, 1.5f, 1800, nullptr},
        {" Token{ 3 ;1 d} ", BoosterType::Token, 3, 86400, nullptr},
        {"Token{1.5;30m}", std::nullopt, 0, 0, "[BoosterValue] Error parsing duration for booster value: 30m"},
        {"Token{1.5; 30 m}", std::nullopt, 0, 0, "[BoosterValue] Error parsing duration for booster value:  30 m"},
        {"Speed{2;1 h}", std::nullopt, 0, 0,
         "[BoosterValue] Error parsing first part of booster value to boosterType: Speed"},
        {"Token{1.5}", std::nullopt, 0, 0, "[BoosterValue] Error parsing second part of booster value: 1.5"},
        {"Token{x;1 h}", std::nullopt, 0, 0, "[BoosterValue] Error parsing multiplier for booster value: x"},
        {"Token{1,5;1 h}", std::nullopt, 0, 0, "[BoosterValue] Error parsing multiplier for booster value: 1,5"},
        {"Token", std::nullopt, 0, 0, "[BoosterValue] Error parsing boosterValue: Token"},
    };
    for (const Case& c : cases) {
        Engine::Log::Capture log;
        BoosterValue value(c.text);
        auto booster = value.booster();
        // Has to stop the test on a mismatch, because the branch below dereferences c.type
        // whenever a booster is present.
        ASSERT_EQ(booster.has_value(), c.type.has_value()) << c.text;
        EXPECT_EQ(value.IsEmpty(), !c.type.has_value()) << c.text;
        if (booster) {
            EXPECT_EQ(booster->boosterType, *c.type) << c.text;
            EXPECT_FLOAT_EQ(booster->multiplier, c.multiplier) << c.text;
            EXPECT_FLOAT_EQ(booster->duration.secondsValue, c.seconds) << c.text;
            EXPECT_TRUE(log.Lines().empty()) << c.text;
        } else {
            EXPECT_TRUE(log.Contains(Level::Error, c.logged)) << c.text;
        }
    }
    // One capture spans all three checks: a default value is empty without an error, unlike a text
    // that fails to parse.
    Engine::Log::Capture log;
    EXPECT_TRUE(BoosterValue().IsEmpty());
    EXPECT_EQ(BoosterValue("Revenue{2;1 h}").ToString(), "") << "only a held booster has a text form";
    EXPECT_TRUE(log.Lines().empty());
}

// The text is day first in the reference zone; what is held is UTC, written month first. In winter
// the zone is one hour ahead, so 18:30 becomes 17:30.
TEST(Date, DesignerTextIsReferenceZoneWallClockHeldAsUtc) {
    Engine::Log::Capture log;
    Date winter("25/12/2023 18:30");
    EXPECT_EQ(winter.Value(), Utc(2023, 12, 25, 17, 30));
    EXPECT_EQ(winter.dateTimeString, "12/25/2023 17:30:00");
    EXPECT_TRUE(winter.HasValue());
    EXPECT_TRUE(log.Contains(Level::Info,
                             "[Date] ParseToDateTime: result=12/25/2023 18:30:00, utcResult=12/25/2023 17:30:00"));
    EXPECT_EQ(Date("25/12/2023 8:30").Value(), Utc(2023, 12, 25, 7, 30)) << "one hour digit: second pattern";
    EXPECT_EQ(Date("01/07/2023 12:00").Value(), Utc(2023, 7, 1, 10, 0)) << "summer time is two hours ahead";
    // Around the clock changes nothing throws: a repeated hour is standard time,
    // a skipped hour moves to the end of the gap.
    EXPECT_EQ(Date("29/10/2023 02:30").Value(), Utc(2023, 10, 29, 1, 30));
    // The clock jumps from 02:00 to 03:00 that night, so 02:30 does not exist. It moves to 03:00
    // summer time, which is 01:00 UTC, not 00:30 or 01:30.
    EXPECT_EQ(Date("26/03/2023 02:30").Value(), Utc(2023, 3, 26, 1, 0));
    // The same capture has been open since the first date, so this covers all the texts above.
    EXPECT_FALSE(log.Contains(Level::Error, "Date value"));
}

TEST(Date, OtherFormsLogAndHoldTheSmallestTime) {
    // One departure from the form at a time: a one-digit day, another field order, a leading
    // space, no time, and a day that is not in the calendar. The last has the right shape but is
    // refused instead of rolling over into March.
    for (const char* text : {"5/12/2023 18:30", "2023-12-25 18:30", " 25/12/2023 18:30", "25/12/2023", "31/02/2023 10:00"}) {
        Engine::Log::Capture log;
        Date date(text);
        EXPECT_EQ(date.Value(), DateTime()) << text;
        EXPECT_TRUE(log.Contains(Level::Error, std::string("Date value [") + text + "] is not in [dd:mm:yyyy hh:mm] format"))
            << text;
        EXPECT_EQ(date.dateTimeString, "01/01/0001 00:00:00");
    }
}

// The stored form is what dateTimeString holds, month first and already UTC. Converting it again
// would move 17:30 to 16:30 on each save and load.
TEST(Date, StoredTextIsReadWithoutConversion) {
    Date stored = Date::FromStored("12/25/2023 17:30:00");
    EXPECT_TRUE(stored.HasValue());
    EXPECT_EQ(static_cast<DateTime>(stored), Utc(2023, 12, 25, 17, 30));
    EXPECT_FALSE(Date().HasValue());
    Engine::Log::Capture log;
    EXPECT_EQ(Date::FromStored("not a date").Value(), DateTime());
    EXPECT_TRUE(log.Contains(Level::Error, "not a date"));
}

TEST(InitialBuildingShards, ReadsPairsInOrderAndThrowsWithTheWholeText) {
    using Shards = Bustlefield::Configs::BuildingShards;
    EXPECT_EQ(ConfigParser::ParseInitialBuildingShards("{b1:5},{b2:3}"), (Shards{{"b1", 5}, {"b2", 3}}));
    // Spaces, line breaks and a comma after the last pair are accepted.
    EXPECT_EQ(ConfigParser::ParseInitialBuildingShards(" {b1: 5},\r\n{b2:3},"), (Shards{{"b1", 5}, {"b2", 3}}));
    // An empty text is a valid empty list, not an error.
    EXPECT_EQ(ConfigParser::ParseInitialBuildingShards(""), Shards{});
    struct Bad { const char* text; const char* reason; };
    for (Bad c : {Bad{"{b1:5},{b1:3}", "b1"}, Bad{"{b1}", "syntax error defining {buildingId:shards}"},
                  Bad{"{b1:x}", "x"}, Bad{"{b1:1.5}", "1.5"}}) {
        try {
            ConfigParser::ParseInitialBuildingShards(c.text);
            // Reached only when the parser did not throw.
            ADD_FAILURE() << c.text;
        } catch (const ConfigParseError& e) {
            std::string message = e.what();
            // rfind with position 0 can match only at the very start, so this tests the prefix.
            EXPECT_EQ(message.rfind("[ConfigParser] ParseInitialBuildingShards: error {", 0), 0u) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
            EXPECT_NE(message.find(std::string("} parsing initialBuildingShards=") + c.text), std::string::npos) << message;
        }
        std::string error;
        // The Try form reports the same bad texts by its result and the error text, without
        // letting the exception out.
        EXPECT_FALSE(ConfigParser::TryParseInitialBuildingShards(c.text, &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(ColdMovementSettings, StepsInIncreasingOrderOrTheSafeSingleStep) {
    // A step's limit is exclusive: below 10 gives 0.9, from 10 to just under 50 gives 0.5, and
    // from 50 on no step applies, so the coefficient is 1.
    auto table = ConfigParser::ParseColdMovementSettings("{10:0.9},{50:0.5}");
    struct Probe { float cold, coefficient; };
    for (Probe p : {Probe{0, 0.9f}, Probe{5, 0.9f}, Probe{10, 0.5f}, Probe{49.9f, 0.5f}, Probe{50, 1}, Probe{99, 1}}) {
        EXPECT_FLOAT_EQ(table.GetMovementCoefficient(p.cold), p.coefficient) << p.cold;
    }
    EXPECT_FLOAT_EQ(ConfigParser::ParseColdMovementSettings("").GetMovementCoefficient(50), 1.0f);

    struct Bad { const char* text; const char* logged; };
    // Limits must rise from above 0, so a first limit of 0 already breaks the order.
    for (Bad c : {Bad{"{50:0.5},{10:0.9}", "maxColdLevel must be defined in increasing order"},
                  Bad{"{0:0.5}", "maxColdLevel must be defined in increasing order"},
                  Bad{"{10}", "syntax error defining {maxColdLevel:movementCoefficient}"},
                  Bad{"{10:x}", "malformed number"}, Bad{"{1,5:0.5}", "syntax error"}}) {
        Engine::Log::Capture log;
        auto fallback = ConfigParser::ParseColdMovementSettings(c.text);
        EXPECT_TRUE(log.Contains(Level::Error, c.logged)) << c.text;
        // One bad entry discards the whole table: "{50:0.5},{10:0.9}" does not keep its valid
        // first step. Stopping here also protects the indexing below.
        ASSERT_EQ(fallback.Steps().size(), 1u) << c.text;
        EXPECT_EQ(fallback.Steps()[0].MaxColdValue, 100.0f);
        EXPECT_EQ(fallback.Steps()[0].MovementCoefficient, 1.0f);
        EXPECT_FLOAT_EQ(fallback.GetMovementCoefficient(5), 1.0f) << c.text;
    }
}
