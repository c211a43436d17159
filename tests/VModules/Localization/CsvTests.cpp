/*
 * Pins down the quoted value format from both sides. Literal texts go through the reader, while
 * written values are compared character by character with the expected text and then read back, so
 * that the reader and the writer cannot drift apart.
 */
#include <gtest/gtest.h>

#include "VModules/Localization/Csv.h"

using VModules::Localization::CsvReader;
using VModules::Localization::CsvWriter;

TEST(CsvReader, ReadsQuotedValuesAndSkipsWhatLiesBetween) {
    struct Case {
        std::string text;
        std::vector<std::string> values;
    } cases[] = {
        {R"("a","b""c")", {"a", "b\"c"}},
        {"", {}},
        {"no quotes at all", {}},
        {"junk \"x\" ;; more junk\n \"y\"", {"x", "y"}},
        {"\"line one\nline two\",\"3\"", {"line one\nline two", "3"}},
        {"\"\",\"\"", {"", ""}},
        {"\"a, with comma\"", {"a, with comma"}},
        // A closing quote consumes the next character, whatever it is.
        {"\"a\"\"\"X\"b\"", {"a\"", "b"}},
        // An unclosed value runs to the end of the text.
        {"\"open", {"open"}},
    };
    // In the case with X, the doubled quote after a gives one quote, the next quote closes the
    // value and swallows X, and reading resumes at "b".
    for (const auto& c : cases) {
        CsvReader reader(c.text);
        EXPECT_EQ(reader.ReadAll(), c.values) << c.text;
        EXPECT_TRUE(reader.hasReachedEnd()) << c.text;
    }
}

TEST(CsvReader, RefusesAMissingText) {
    EXPECT_THROW(CsvReader(static_cast<const std::string*>(nullptr)), std::invalid_argument);
}

TEST(CsvWriter, QuotesDoublesQuotesAndRoundTrips) {
    CsvWriter w;
    std::vector<std::string> values = {"plain", "with \"quote\"", "multi\nline", ""};
    w.WriteMultiple(values);
    // The empty last value is still written as a pair of quotes. Without it the text would read
    // back as three values instead of four.
    EXPECT_EQ(w.ToString(), "\"plain\",\"with \"\"quote\"\"\",\"multi\nline\",\"\"");
    EXPECT_EQ(CsvReader(w.ToString()).ReadAll(), values);
    w.Clear();
    EXPECT_EQ(w.ToString(), "");
    EXPECT_THROW(w.Write(static_cast<const std::string*>(nullptr)), std::invalid_argument);
    EXPECT_THROW(w.WriteMultiple(static_cast<const std::vector<std::string>*>(nullptr)), std::invalid_argument);
}
