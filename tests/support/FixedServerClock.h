/*
 * Stands in for the server clock with a time that only the test changes, either by writing `now`
 * or through Advance. Local and UTC time are the same value, and the clock reports itself enabled
 * and reliable whatever SetEnable is given.
 */
#pragma once
// A game clock for unit tests: it stands at `now` until the test moves it.
#include <cstdint>

#include "Engine/Time/DateTime.h"
#include "Game/core/clock/ServerTimerManager.h"

namespace TestSupport {

class FixedServerClock : public Bustlefield::Clock::IServerTimerManager {
public:
    FixedServerClock() = default;
    explicit FixedServerClock(Engine::DateTime at) : now(at) {}

    bool UTCTimeReliable() const override { return true; }
    bool LocalTimeReliable() const override { return true; }
    bool Enable() const override { return true; }
    void SetEnable(bool) override {}
    Bustlefield::Clock::TimeZonePtr CurrentTimeZone() const override { return nullptr; }
    Engine::DateTime GetCurrentDateTime() const override { return now; }
    Engine::DateTime GetCurrentDateTimeUtc() const override { return now; }
    void Advance(double seconds) {
        // The product is cut to whole ticks, and negative seconds move the clock back.
        now = Engine::DateTime(now.Ticks() + static_cast<int64_t>(seconds * Engine::TimeSpan::TicksPerSecond));
    }

    Engine::DateTime now = Engine::DateTime::FromUnixMilliseconds(1773144000000LL);  // 2026-03-10 12:00 UTC
};

}  // namespace TestSupport
