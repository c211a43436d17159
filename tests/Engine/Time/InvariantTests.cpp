/*
 * Checks reading and writing of numbers and dates in one fixed notation: decimal point, no digit
 * grouping, month before day in the general date form. Parsers return an optional, and refused
 * text is expected as nullopt, never as a default value or an exception. Number parsers and the
 * general date reader skip surrounding blanks, while ParseExact takes the text strictly as its
 * pattern says. Several tests feed Format output back into the matching parser, so the two sides
 * must change together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Engine/Time/Invariant.h"

namespace Inv = Engine::Invariant;
using Engine::DateTime;

TEST(InvariantNumbers, IntegersAcceptBlanksAndOneSign) {
    struct Case { const char* text; std::optional<int32_t> value; };
    // The limits are tested from both sides: 2147483647 is read, and one more is refused instead
    // of wrapping to a negative number.
    for (Case c : {Case{"42", 42}, Case{"  -7 ", -7}, Case{"+3", 3}, Case{"\t12\n", 12}, Case{"2147483647", INT32_MAX},
                   Case{"-2147483648", INT32_MIN}, Case{"2147483648", std::nullopt}, Case{"", std::nullopt},
                   Case{"-", std::nullopt}, Case{"1.5", std::nullopt}, Case{"1 000", std::nullopt},
                   Case{"1,000", std::nullopt}, Case{"--1", std::nullopt}, Case{"0x10", std::nullopt}}) {
        // Comparing whole optionals covers value and refusal in one check, and the streamed text
        // names the failing case.
        EXPECT_EQ(Inv::ParseInt32(c.text), c.value) << c.text;
    }
    EXPECT_EQ(Inv::ParseInt64("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(Inv::ParseInt64("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(Inv::ParseInt64("9223372036854775808"), std::nullopt);
    // Five billion needs more than 32 bits, which shows that the value does not pass through an
    // int32 on the way.
    EXPECT_EQ(Inv::ParseInt64(" 5000000000 "), 5000000000LL);
}

TEST(InvariantNumbers, FloatsUseThePointAndNeverGroupDigits) {
    struct Case { const char* text; std::optional<float> value; };
    // Too large and too small differ: 1e999 is refused, but 1e-999 quietly becomes zero. A comma
    // is refused wherever it stands, so 1,5 is not taken for 15.
    for (Case c : {Case{"1.5", 1.5f}, Case{" -0.25 ", -0.25f}, Case{".5", 0.5f}, Case{"5.", 5.0f}, Case{"1e3", 1000.0f},
                   Case{"2.5E-2", 0.025f}, Case{"+7", 7.0f}, Case{"1,5", std::nullopt}, Case{"1.000,5", std::nullopt},
                   Case{"", std::nullopt}, Case{".", std::nullopt}, Case{"1e", std::nullopt}, Case{"abc", std::nullopt},
                   Case{"inf", std::nullopt}, Case{"0x1p3", std::nullopt}, Case{"1e999", std::nullopt},
                   Case{"1e-999", 0.0f}}) {
        EXPECT_EQ(Inv::ParseFloat(c.text), c.value) << c.text;
    }
    // The full word is accepted although the short form inf is refused above.
    EXPECT_EQ(Inv::ParseFloat("-Infinity"), -std::numeric_limits<float>::infinity());
    // NaN is unequal to itself, so the value has to be tested with isnan instead of EXPECT_EQ.
    EXPECT_TRUE(std::isnan(*Inv::ParseFloat("NaN")));
    EXPECT_EQ(Inv::ParseDouble("0.1"), 0.1);
}

TEST(InvariantNumbers, FormatsTheShortestRoundTripText) {
    EXPECT_EQ(Inv::Format(int32_t{-42}), "-42");
    EXPECT_EQ(Inv::Format(int64_t{5000000000}), "5000000000");
    struct Case { float value; const char* text; };
    // The notation changes with size: 0.0001 is still plain but 0.00001 becomes 1E-05, and a float
    // turns to exponents at 1E+07. The exponent carries a sign and at least two digits.
    for (Case c : {Case{1.5f, "1.5"}, Case{0.1f, "0.1"}, Case{100.0f, "100"}, Case{0.0f, "0"}, Case{-2.25f, "-2.25"},
                   Case{1e20f, "1E+20"}, Case{1e-5f, "1E-05"}, Case{0.0001f, "0.0001"}, Case{1234567.0f, "1234567"},
                   Case{1e7f, "1E+07"}}) {
        EXPECT_EQ(Inv::Format(c.value), c.text) << c.value;
    }
    EXPECT_EQ(Inv::Format(0.1), "0.1");
    EXPECT_EQ(Inv::Format(123456789012345.0), "123456789012345");
    // Doubles stay plain for longer than floats: the 15-digit number above has no exponent, and
    // 1e15 is the first power of ten to get one.
    EXPECT_EQ(Inv::Format(1e15), "1E+15");
    EXPECT_EQ(Inv::Format(std::numeric_limits<double>::infinity()), "Infinity");
    // These values need many digits or lie near the ends of the float range. 16777217 is 2^24 + 1,
    // which a float cannot hold, so the literal itself is already rounded to 16777216.
    for (float v : {3.14159f, 1.0f / 3.0f, 16777217.0f, 1e-30f, 3.4e38f}) {
        EXPECT_EQ(Inv::ParseFloat(Inv::Format(v)), v) << Inv::Format(v);
    }
}

TEST(InvariantDates, ExactPatternsReadOnlyWhatTheyDescribe) {
    // Returns the optional itself, so it compares directly with what the parser returns. An
    // impossible date here would equal nullopt, so expected dates must be real ones.
    auto at = [](int y, int mo, int d, int h, int mi) { return DateTime::FromCalendar(y, mo, d, h, mi); };
    EXPECT_EQ(Inv::ParseExact("25/12/2023 18:30", "dd/MM/yyyy HH:mm"), at(2023, 12, 25, 18, 30));
    // HH demands two digits; the single H in the next case takes 8 as it stands.
    EXPECT_EQ(Inv::ParseExact("25/12/2023 8:30", "dd/MM/yyyy HH:mm"), std::nullopt);
    EXPECT_EQ(Inv::ParseExact("25/12/2023 8:30", "dd/MM/yyyy H:mm"), at(2023, 12, 25, 8, 30));
    EXPECT_EQ(Inv::ParseExact("5/12/2023 18:30", "dd/MM/yyyy HH:mm"), std::nullopt);
    EXPECT_EQ(Inv::ParseExact("2023-12-25 18:30", "dd/MM/yyyy HH:mm"), std::nullopt);
    EXPECT_EQ(Inv::ParseExact(" 25/12/2023 18:30", "dd/MM/yyyy HH:mm"), std::nullopt);
    EXPECT_EQ(Inv::ParseExact("25/12/2023 18:30 ", "dd/MM/yyyy HH:mm"), std::nullopt);
    // The text fits the pattern, but February has no 31st, so matching digits alone is not enough.
    EXPECT_EQ(Inv::ParseExact("31/02/2023 18:30", "dd/MM/yyyy HH:mm"), std::nullopt);
    EXPECT_EQ(Inv::ParseExact("25/12/2023 24:00", "dd/MM/yyyy HH:mm"), std::nullopt);
    // With tt the hour runs on a 12-hour clock: 06 PM is 18, and 12 AM is 0 and not 12.
    EXPECT_EQ(Inv::ParseExact("12/25/2023 06:15:00 PM", "MM/dd/yyyy hh:mm:ss tt"), at(2023, 12, 25, 18, 15));
    EXPECT_EQ(Inv::ParseExact("12/25/2023 12:15:00 AM", "MM/dd/yyyy hh:mm:ss tt"), at(2023, 12, 25, 0, 15));
    // The quoted T is matched literally, and a single f reads one decimal: .5 is half of the
    // 10,000,000 ticks in a second.
    EXPECT_EQ(Inv::ParseExact("2023-12-25T18:30:00.5", "yyyy-MM-dd'T'HH:mm:ss.f"),
              at(2023, 12, 25, 18, 30)->AddTicks(5'000'000));
}

TEST(InvariantDates, FormatsPatternsAndTheGeneralForm) {
    DateTime v = DateTime::FromCalendar(2023, 3, 5, 7, 4, 9, 120).value();
    // The general form has no fraction, so the 120 ms are dropped and do not survive a round trip.
    EXPECT_EQ(Inv::Format(v), "03/05/2023 07:04:09");
    // Single letters write no leading zeros, and yy keeps the last two digits of the year.
    EXPECT_EQ(Inv::Format(v, "d/M/yy H:m:s"), "5/3/23 7:4:9");
    EXPECT_EQ(Inv::Format(v, "yyyy-MM-dd'T'HH:mm:ss.fff"), "2023-03-05T07:04:09.120");
    EXPECT_EQ(Inv::Format(v, "hh tt"), "07 AM");
    EXPECT_EQ(Inv::Format(DateTime(), Inv::GeneralPattern), "01/01/0001 00:00:00");
}

TEST(InvariantDates, GeneralReaderAcceptsTheUsualInvariantForms) {
    DateTime expected = DateTime::FromCalendar(2023, 12, 25, 17, 30).value();
    // All of these spell the same moment. Seconds may be left out, and a trailing Z is accepted
    // without shifting the hour.
    for (const char* text : {"12/25/2023 17:30:00", " 12/25/2023 17:30 ", "12/25/2023 5:30:00 PM", "2023-12-25T17:30:00",
                             "2023-12-25 17:30", "2023-12-25T17:30:00Z"}) {
        EXPECT_EQ(Inv::ParseDateTime(text), expected) << text;
    }
    // A date without a time means midnight.
    EXPECT_EQ(Inv::ParseDateTime("12/25/2023"), DateTime::FromCalendar(2023, 12, 25));
    EXPECT_EQ(Inv::ParseDateTime(Inv::Format(expected)), expected);
    // The month comes first, so 25 is refused; the reader does not try day-first order instead.
    EXPECT_EQ(Inv::ParseDateTime("25/12/2023 17:30"), std::nullopt);
    EXPECT_EQ(Inv::ParseDateTime("yesterday"), std::nullopt);
    EXPECT_EQ(Inv::ParseDateTime(""), std::nullopt);
}
