/*
 * Checks the text and level of logged lines and how the debug helpers print containers. The logger
 * tests pin the clock through a shared fixture, open a capture before logging and read the
 * recorded lines back from it. The container tests need neither, since they compare returned
 * strings.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "Engine/Core/LocalClock.h"
#include "Engine/Core/Log.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/core/log/DebugUtils.h"

using namespace Bustlefield;
using Bustlefield::Utilities::DebugUtils;

namespace {
enum class Fruit { A, B };
// Kept in the namespace of Fruit so that argument-dependent lookup can find it from a template
// defined elsewhere.
[[maybe_unused]] std::string_view ToString(Fruit f) { return f == Fruit::A ? "A" : "B"; }

// 09:05:03 local time on a fixed day.
class LoggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // timegm reads the fields as UTC, so local time must be UTC as well for lines to show
        // 09:05:03 on every machine; tzset makes the C library pick up the new TZ.
        setenv("TZ", "UTC", 1);
        tzset();
        std::tm tm{};
        tm.tm_year = 2026 - 1900; tm.tm_mon = 0; tm.tm_mday = 2; tm.tm_hour = 9; tm.tm_min = 5; tm.tm_sec = 3;
        auto t = timegm(&tm);
        // Captured by value because the lambda is called after SetUp has returned.
        Engine::LocalClock::SetSource([t] { return std::chrono::system_clock::from_time_t(t); });
    }
    // Drops the fixed source so that later tests don't run on the frozen time.
    void TearDown() override { Engine::LocalClock::SetSource(nullptr); }
};
}  // namespace

TEST_F(LoggerTest, LineFormatsAndLevels) {
    Engine::Log::Capture cap;
    BFTLogger::Log("order sent");
    BFTLogger::LogWarning("order sent", "Pay");
    BFTLogger::LogError("text", "");
    BFTLogger::Log(42, "N");
    auto lines = cap.Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, "[09:05:03] order sent");
    EXPECT_EQ(lines[0].level, Engine::Log::Level::Info);
    EXPECT_EQ(lines[1].text, "[09:05:03] [Pay]: order sent");
    EXPECT_EQ(lines[1].level, Engine::Log::Level::Warning);
    EXPECT_EQ(lines[2].text, "[09:05:03] []: text");
    EXPECT_EQ(lines[2].level, Engine::Log::Level::Error);
    EXPECT_EQ(lines[3].text, "[09:05:03] [N]: 42");
}

TEST_F(LoggerTest, BuilderCalledExactlyOnce) {
    Engine::Log::Capture cap;
    int calls = 0;
    BFTLogger::Log([&] { ++calls; return std::string("built"); });
    BFTLogger::LogError([&] { ++calls; return std::string("built"); }, "T");
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(cap.Contains("[09:05:03] built"));
    EXPECT_TRUE(cap.Contains(Engine::Log::Level::Error, "[09:05:03] [T]: built"));
}

TEST_F(LoggerTest, NothingToSayAddsNoLine) {
    Engine::Log::Capture cap;
    // Typed as a pointer to char, since a bare nullptr could also convert to std::function.
    const char* none = nullptr;
    BFTLogger::Log(none);
    BFTLogger::LogWarning(none, "T");
    BFTLogger::LogError(std::function<std::string()>{});
    BFTLogger::Log(std::function<std::string()>{}, "T");
    EXPECT_TRUE(cap.Lines().empty());
}

TEST(DebugUtils, Collections) {
    std::vector<Fruit> fruits{Fruit::A, Fruit::B};
    const std::vector<int>* none = nullptr;
    EXPECT_EQ(DebugUtils::PrintCollection(none, ", "), "null");
    EXPECT_EQ(DebugUtils::PrintCollection(std::vector<int>{}, ", "), "[]");
    EXPECT_EQ(DebugUtils::PrintCollection(fruits, ", "), "[A, B]");
    EXPECT_EQ(DebugUtils::PrintCollection(std::vector<int>{1, 2, 3}, ", "), "[1, 2, 3]");
}

TEST(DebugUtils, Dictionaries) {
    EXPECT_EQ(DebugUtils::PrintDictionary(std::map<std::string, float>{}), "{}");
    // std::map iterates in key order, so the expected text doesn't depend on insertion order.
    EXPECT_EQ(DebugUtils::PrintDictionary(std::map<std::string, float>{{"x", 1.5f}, {"y", 2.0f}}), "{x=1.5,y=2}");
    EXPECT_EQ(DebugUtils::PrintDictionary(std::map<Fruit, float>{{Fruit::B, 0.25f}}), "{B=0.25}");
}
