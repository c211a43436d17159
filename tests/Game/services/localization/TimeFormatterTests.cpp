/*
 * Checks how durations in seconds become short texts made of bold numbers and unit names. The
 * names come from the localization module's shared translator, which the fixture fills by hand and
 * resets afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Game/services/localization/TimeFormatter.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/Preferences.h"

using Bustlefield::TimeFormatter;

namespace {
// Unit names as the tables give them, without reading any table.
class TimeFormatterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A store of our own, so that the module's start writes nothing to the device's preferences.
        VModules::Localization::Preferences::Backend b;
        b.get = [](const std::string&) -> std::optional<std::string> { return std::nullopt; };
        b.set = [](const std::string&, const std::string&) {};
        b.remove = [](const std::string&) {};
        // Must come before the translator is first used, since that starts the module.
        VModules::Localization::Preferences::SetBackend(b);
        auto* t = VModules::Localization::Localization::translator();
        t->Learn("STR_DAY", "D");
        t->Learn("STR_HOUR", "H");
        t->Learn("STR_MINUTE", "M");
        t->Learn("STR_SECOND", "S");
    }
    void TearDown() override {
        // The module is reset while the substitute store is still installed; the real one returns
        // last.
        VModules::Localization::Localization::Reset();
        VModules::Localization::Preferences::ResetBackend();
    }
};
}  // namespace

// The shortest form keeps the largest non-zero unit, and the short form adds the next one in two
// digits. 3725 seconds is 1 h 2 min 5 s, giving 1H and 1H 02M: the rest is cut, not rounded.
TEST_F(TimeFormatterTest, ShortestAndShortForms) {
    struct Case {
        double seconds;
        const char* shortest;
        const char* shortForm;
    } cases[] = {
        {0, "<b>0</b>S", "<b>0</b>S"},
        {45.7, "<b>45</b>S", "<b>45</b>S"},
        {60, "<b>1</b>M", "<b>1</b>M <b>00</b>S"},
        {125, "<b>2</b>M", "<b>2</b>M <b>05</b>S"},
        {3605, "<b>1</b>H", "<b>1</b>H <b>00</b>M"},
        {3725, "<b>1</b>H", "<b>1</b>H <b>02</b>M"},
        {86400, "<b>1</b>D", "<b>1</b>D <b>00</b>H"},
        {90061, "<b>1</b>D", "<b>1</b>D <b>01</b>H"},
        {1209600, "<b>14</b>D", "<b>14</b>D <b>00</b>H"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeFormatter::ShortestFormat(c.seconds), c.shortest) << c.seconds;
        EXPECT_EQ(TimeFormatter::ShortFormat(c.seconds), c.shortForm) << c.seconds;
    }
}

TEST_F(TimeFormatterTest, FormatWithoutLimitShowsEveryUnitFromTheFirstNonZero) {
    // 90061.25 is 86400 + 3600 + 60 + 1.25. The first pattern formats the leading unit, the second
    // the later ones.
    auto parts = TimeFormatter::Format(90061.25, "{0}", "{0:00}");
    EXPECT_EQ(parts, (std::vector<std::string>{"<b>1</b>D", "<b>01</b>H", "<b>01</b>M", "<b>01</b>S"}));
    auto split = TimeFormatter::SplitInverval(90061.25);
    EXPECT_EQ(split.milliseconds, 250);
}

TEST_F(TimeFormatterTest, BrokenDurationsDoNotOverflow) {
    // NaN counts as zero, and a huge duration stops at the largest 32-bit int, because converting
    // an out-of-range double to int is undefined in C++.
    EXPECT_EQ(TimeFormatter::ShortestFormat(std::nan("")), "<b>0</b>S");
    EXPECT_EQ(TimeFormatter::SplitInverval(1e300).days, 2147483647);
}
