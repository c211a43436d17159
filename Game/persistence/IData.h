#pragma once
// A save container prepared once after every load or creation: OnInit fills
// the missing collections and defaults. The clock is the game clock's "now";
// the game clock service implements IServerClock (or is adapted to it), and
// tests fix it.
#include "Engine/Time/DateTime.h"

namespace Bustlefield::Progress {

class IServerClock {
public:
    virtual ~IServerClock() = default;
    virtual Engine::DateTime GetCurrentDateTime() const = 0;
    // The same clock value (the game clock has one current time).
    virtual Engine::DateTime GetCurrentDateTimeUtc() const = 0;
};

// A clock that answers a time set by its owner.
class FixedServerClock : public IServerClock {
public:
    explicit FixedServerClock(Engine::DateTime now = {}) : m_now(now) {}
    void Set(Engine::DateTime now) { m_now = now; }
    Engine::DateTime GetCurrentDateTime() const override { return m_now; }
    Engine::DateTime GetCurrentDateTimeUtc() const override { return m_now; }

private:
    Engine::DateTime m_now;
};

class IData {
public:
    virtual ~IData() = default;
    virtual void OnInit(const IServerClock& timer) = 0;
};

}  // namespace Bustlefield::Progress
