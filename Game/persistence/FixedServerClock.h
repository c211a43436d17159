#pragma once
// A game clock that answers the time its owner sets: for tools that prepare
// save records outside a running game, and for tests.
#include "Game/core/clock/ServerTimerManager.h"

namespace Bustlefield::Progress {

class FixedServerClock : public Clock::IServerTimerManager {
public:
    explicit FixedServerClock(Engine::DateTime now = {}) : m_now(now) {}
    void Set(Engine::DateTime now) { m_now = now; }

    bool UTCTimeReliable() const override { return true; }
    bool LocalTimeReliable() const override { return true; }
    bool Enable() const override { return m_enable; }
    void SetEnable(bool value) override { m_enable = value; }
    Clock::TimeZonePtr CurrentTimeZone() const override { return {}; }
    Engine::DateTime GetCurrentDateTime() const override { return m_now; }
    Engine::DateTime GetCurrentDateTimeUtc() const override { return m_now; }

private:
    Engine::DateTime m_now;
    bool m_enable = true;
};

}  // namespace Bustlefield::Progress
