#pragma once
// The device's wall clock, in local time. Tests replace it to fix the time.
#include <chrono>
#include <functional>

namespace Engine {

struct LocalDateTime {
    int year, month, day, hour, minute, second, millisecond;
};

namespace LocalClock {
// Current system time (UTC instant).
std::chrono::system_clock::time_point Now();
// Current local wall-clock time of the device (follows TZ).
LocalDateTime LocalNow();
// Replace the source of Now(); an empty function restores the system clock.
void SetSource(std::function<std::chrono::system_clock::time_point()> source);
}  // namespace LocalClock

}  // namespace Engine
