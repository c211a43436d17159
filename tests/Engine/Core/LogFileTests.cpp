/*
 * Pins down how log lines look in a file and how a thread can hold its lines back. The first test
 * fixes the zone and the clock, logs while a file is set, then compares the whole text. The second
 * nests two holds under a capture and follows the lines from the inner hold to the outer one and,
 * once written, to the sinks.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>
#include <unistd.h>

#include "Engine/Core/LocalClock.h"
#include "Engine/Core/Log.h"

TEST(LogFile, EveryLineCarriesItsTimeAndContinuationsAreIndented) {
    setenv("TZ", "UTC", 1);
    tzset();
    std::tm tm{};
    // tm counts years from 1900 and months from zero, so 11 is December; timegm reads the fields
    // as UTC, matching the zone set above.
    tm.tm_year = 2026 - 1900; tm.tm_mon = 11; tm.tm_mday = 28; tm.tm_hour = 19; tm.tm_min = 4; tm.tm_sec = 5;
    const auto at = std::chrono::system_clock::from_time_t(timegm(&tm)) + std::chrono::milliseconds(7);
    Engine::LocalClock::SetSource([at] { return at; });
    const auto path = std::filesystem::temp_directory_path() / ("bf-log-" + std::to_string(::getpid()) + ".log");
    std::filesystem::remove(path);
    Engine::Log::SetFile(path.string());
    Engine::Log::Info("plain");
    Engine::Log::Error("first\nsecond\n");
    Engine::Log::SetFile("");
    Engine::LocalClock::SetSource(nullptr);

    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // Stamp, space, level letter and space fill 26 columns, so a continuation starts after 26
    // blanks. The message's closing newline adds no empty line.
    EXPECT_EQ(text.str(),
              "2026-12-28 19:04:05.007 I plain\n"
              "2026-12-28 19:04:05.007 E first\n"
              "                          second\n");
    std::filesystem::remove(path);
}

TEST(LogHeld, AThreadsHeldLinesReachTheSinksOnlyWhereTheyAreWritten) {
    Engine::Log::Capture capture;
    std::vector<Engine::Log::Line> taken;
    {
        Engine::Log::Held outer;
        Engine::Log::Warning("kept");
        {
            Engine::Log::Held inner;
            Engine::Log::Error("kept inside");
            // Not taken: the inner hold hands it to the outer one, not to the sinks.
        }
        EXPECT_EQ(capture.Lines().size(), 0u);
        taken = outer.Take();
    }
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(capture.Lines().size(), 0u);
    Engine::Log::WriteAll(taken);
    const auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "kept");
    EXPECT_EQ(lines[0].level, Engine::Log::Level::Warning);
    EXPECT_EQ(lines[1].text, "kept inside");
    EXPECT_EQ(lines[1].level, Engine::Log::Level::Error);
    // Another thread's lines are its own: a hold here keeps nothing of them.
    {
        Engine::Log::Held here;
        // Joined before Take, so the line has surely been logged while the hold stands.
        std::thread([] { Engine::Log::Info("from elsewhere"); }).join();
        EXPECT_TRUE(here.Take().empty());
    }
    EXPECT_TRUE(capture.Contains("from elsewhere"));
}
