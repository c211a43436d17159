/*
 * Reads the time from a replaceable source and splits it into local calendar fields, with one
 * mutex guarding the source.
 */
#include "Engine/Core/LocalClock.h"

#include <ctime>
#include <mutex>

namespace Engine::LocalClock {
namespace {
std::mutex g_mutex;
std::function<std::chrono::system_clock::time_point()> g_source;
}  // namespace

std::chrono::system_clock::time_point Now() {
    // The source runs under this lock, so it must not call Now() or SetSource() itself.
    std::lock_guard lock(g_mutex);
    return g_source ? g_source() : std::chrono::system_clock::now();
}

LocalDateTime LocalNow() {
    auto now = Now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    // Before 1970 the remainder is negative: -250 becomes 750.
    if (ms < 0) ms += 1000;
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms)};
}

void SetSource(std::function<std::chrono::system_clock::time_point()> source) {
    std::lock_guard lock(g_mutex);
    g_source = std::move(source);
}

}  // namespace Engine::LocalClock
