#include <gtest/gtest.h>

#include "VModules/GameConfiguration/Duration.h"

using VModules::GameConfiguration::SpecialTypes::Duration;
using VModules::GameConfiguration::SpecialTypes::DurationFormatError;

TEST(Duration, ReadsNumberBlankUnit) {
    struct Case { const char* text; float seconds; };
    for (Case c : {Case{"2 h", 7200}, Case{"1.5 d", 129600}, Case{"3 weeks", 1814400}, Case{"10 ", 10},
                   Case{"30 m", 1800}, Case{"1 second", 1}, Case{"45 secs", 45}, Case{"2 mins", 120},
                   Case{" h", 0}, Case{"-1 w", -604800}, Case{"1e1 s", 10}}) {
        auto d = Duration::TryParse(c.text);
        ASSERT_TRUE(d) << c.text;
        EXPECT_FLOAT_EQ(d->secondsValue, c.seconds) << c.text;
        EXPECT_FLOAT_EQ(static_cast<float>(Duration(c.text)), c.seconds) << c.text;
    }
}

TEST(Duration, RejectsOtherShapesWithTheRightMessage) {
    struct Case { const char* text; const char* message; };
    for (Case c : {Case{"10", ""}, Case{" 10 s", ""}, Case{"1  h", ""}, Case{"5 Min", "Incorrect interval 'Min'"},
                   Case{"5 H", "Incorrect interval 'H'"}, Case{"5 hrs", "Incorrect interval 'hrs'"}}) {
        std::string error = "unset";
        EXPECT_FALSE(Duration::TryParse(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.message) << c.text;
        try {
            Duration d(c.text);
            ADD_FAILURE() << c.text << " parsed as " << d.secondsValue;
        } catch (const DurationFormatError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // Numbers are read in the invariant culture: a comma is never a decimal separator.
    std::string error;
    EXPECT_FALSE(Duration::TryParse("1,5 h", &error));
    EXPECT_NE(error.find("1,5"), std::string::npos);
    EXPECT_FALSE(Duration::TryParse("abc s"));
}

TEST(Duration, TextFormUsesTheLargestUnitThatFits) {
    struct Case { float seconds; const char* text; };
    for (Case c : {Case{0.5f, ""}, Case{0, ""}, Case{86400, "1 day"}, Case{172800, "2 days"}, Case{5400, "1.5 hours"},
                   Case{60, "1 minute"}, Case{30, "30 seconds"}, Case{1, "1 second"}, Case{604800, "1 week"},
                   Case{90, "1.5 minutes"}}) {
        EXPECT_EQ(Duration(c.seconds).ToString(), c.text) << c.seconds;
    }
}

TEST(Duration, IntervalTables) {
    EXPECT_EQ(Duration::IntervalToSeconds(Duration::Interval::WEEK), 604800.0f);
    EXPECT_EQ(Duration::IntervalToSeconds(static_cast<Duration::Interval>(7)), 0.0f);
    EXPECT_EQ(Duration::IntervalToString(Duration::Interval::HOUR, 1), "hour");
    EXPECT_EQ(Duration::IntervalToString(Duration::Interval::HOUR, 0.5f), "hour");
    EXPECT_EQ(Duration::IntervalToString(Duration::Interval::HOUR, 1.5f), "hours");
    EXPECT_EQ(Duration::IntervalToString(static_cast<Duration::Interval>(-1), 2), "");
}
