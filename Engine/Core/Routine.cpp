#include "Engine/Core/Routine.h"

#include <exception>

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"

namespace Engine {

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitCondition c) { return {this, std::move(c)}; }

bool Routine::Advance(RoutinePhase phase) {
    if (!m_h) return true;
    auto& p = m_h.promise();
    for (;;) {
        if (m_h.done()) return true;
        if (p.child) {
            if (!p.child->Advance(phase)) return false;
            p.child.reset();
        } else if (p.waiting) {
            const auto& w = p.wait;
            if (w.phase != phase) return false;
            if (w.phase == RoutinePhase::Frame && w.frame >= 0 && Time::frameCount() <= w.frame) return false;
            if (w.ready && !w.ready()) return false;
            p.waiting = false;
        }
        m_h.resume();
        if (p.exception) {
            try {
                std::rethrow_exception(p.exception);
            } catch (const std::exception& e) {
                Log::Error(std::string("Routine failed: ") + e.what());
            } catch (...) {
                Log::Error("Routine failed with an unknown error");
            }
            p.exception = nullptr;
            Destroy();
            return true;
        }
        // A wait set just now is never met in the same pass.
        if (p.waiting) return false;
    }
}

namespace Wait {
WaitCondition NextFrame() { return {nullptr, RoutinePhase::Frame, Time::frameCount()}; }
WaitCondition Frames(int count) {
    int target = Time::frameCount() + std::max(1, count);
    return {[target] { return Time::frameCount() >= target; }, RoutinePhase::Frame, Time::frameCount()};
}
WaitCondition Seconds(float seconds) {
    double until = Time::timeAsDouble() + seconds;
    return {[until] { return Time::timeAsDouble() >= until - 1e-7; }, RoutinePhase::Frame, Time::frameCount()};
}
WaitCondition SecondsRealtime(float seconds) {
    double until = Time::realtimeSinceStartupAsDouble() + seconds;
    return {[until] { return Time::realtimeSinceStartupAsDouble() >= until - 1e-7; }, RoutinePhase::Frame, Time::frameCount()};
}
// A predicate that owns something (a handle, a string) is built before the
// co_await and passed by name: gcc 12 destroys a closure or braced temporary
// made inside a co_await's operand once more when the routine resumes.
//       auto loaded = [handle] { return handle.IsDone(); };
//       co_await Engine::Wait::Until(loaded);
// (CoroutineOperands.NoRoutineOfTheTreeMakesOneInsideACoAwait keeps the tree to it.)
WaitCondition Until(std::function<bool()> predicate) {
    return {std::move(predicate), RoutinePhase::Frame, Time::frameCount()};
}
WaitCondition While(std::function<bool()> predicate) {
    return {[p = std::move(predicate)] { return !p(); }, RoutinePhase::Frame, Time::frameCount()};
}
WaitCondition EndOfFrame() { return {nullptr, RoutinePhase::EndOfFrame, Time::frameCount()}; }
WaitCondition FixedUpdate() { return {nullptr, RoutinePhase::Fixed, Time::frameCount()}; }
}  // namespace Wait

}  // namespace Engine
