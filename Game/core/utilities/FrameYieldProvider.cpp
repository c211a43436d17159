/*
 * Hands out shared wait descriptions, one per exact duration and kind plus a single end-of-frame
 * one, and builds the engine's wait only when a description is converted. The caches are static
 * and take no lock, and the two maps grow with each new duration until ClearCachedYields empties
 * them.
 */
#include "Game/core/utilities/FrameYieldProvider.h"

#include <cmath>

namespace Bustlefield::Utilities {

CachedWait::operator Engine::WaitCondition() const {
    switch (m_kind) {
        case Kind::Seconds: return Engine::Wait::Seconds(m_seconds);
        case Kind::SecondsRealTime: return Engine::Wait::SecondsRealtime(m_seconds);
        case Kind::EndOfFrame: break;
    }
    return Engine::Wait::EndOfFrame();
}

namespace {
CachedWaitPtr Cached(std::unordered_map<float, CachedWaitPtr>& cache, CachedWait::Kind kind, float seconds) {
    // A NaN never finds itself as a key; it gets a wait of its own, uncached.
    if (std::isnan(seconds)) return std::make_shared<const CachedWait>(kind, seconds);
    // A new duration inserts a null pointer here, which the next line fills; a second request for
    // 1.5 gets the same object.
    auto& slot = cache[seconds];
    if (!slot) slot = std::make_shared<const CachedWait>(kind, seconds);
    return slot;
}
}  // namespace

CachedWaitPtr FrameYieldProvider::WaitForSecondsRealTime(float seconds) {
    return Cached(s_waitForSecondsRealTime, CachedWait::Kind::SecondsRealTime, seconds);
}

CachedWaitPtr FrameYieldProvider::WaitForSeconds(float seconds) {
    return Cached(s_waitForSeconds, CachedWait::Kind::Seconds, seconds);
}

CachedWaitPtr FrameYieldProvider::WaitForEndOfFrame() {
    if (!s_waitForEndOfFrame) s_waitForEndOfFrame = std::make_shared<const CachedWait>(CachedWait::Kind::EndOfFrame, 0.f);
    return s_waitForEndOfFrame;
}

void FrameYieldProvider::ClearCachedYields() {
    // Waits already handed out stay valid, because their holders share ownership.
    s_waitForSecondsRealTime.clear();
    s_waitForSeconds.clear();
    s_waitForEndOfFrame.reset();
}

size_t FrameYieldProvider::CachedCount() {
    return s_waitForSecondsRealTime.size() + s_waitForSeconds.size() + (s_waitForEndOfFrame ? 1 : 0);
}

}  // namespace Bustlefield::Utilities
