#pragma once
// Cached wait objects for frame-resumed routines, so that a routine that waits
// in a loop does not build a new wait object on every pass. A cached wait is a
// reusable description: each co_await of it starts a fresh wait from that
// moment.
//
//   co_await *FrameYieldProvider::WaitForSecondsRealTime(1.f);
#include <memory>
#include <unordered_map>

#include "Engine/Core/Routine.h"

namespace Bustlefield::Utilities {

class CachedWait {
public:
    enum class Kind { Seconds, SecondsRealTime, EndOfFrame };
    CachedWait(Kind kind, float seconds) : m_kind(kind), m_seconds(seconds) {}

    Kind kind() const { return m_kind; }
    float seconds() const { return m_seconds; }
    // The wait itself, starting now.
    operator Engine::WaitCondition() const;

private:
    Kind m_kind;
    float m_seconds;
};

using CachedWaitPtr = std::shared_ptr<const CachedWait>;

class FrameYieldProvider {
public:
    // The key is the exact duration.
    static CachedWaitPtr WaitForSecondsRealTime(float seconds);
    static CachedWaitPtr WaitForSeconds(float seconds);
    static CachedWaitPtr WaitForEndOfFrame();
    // Empties both caches and drops the end-of-frame object.
    static void ClearCachedYields();

    static size_t CachedCount();

private:
    static inline std::unordered_map<float, CachedWaitPtr> s_waitForSecondsRealTime;
    static inline std::unordered_map<float, CachedWaitPtr> s_waitForSeconds;
    static inline CachedWaitPtr s_waitForEndOfFrame;
};

}  // namespace Bustlefield::Utilities
