#pragma once
// Frame-resumed routines on C++20 coroutines.
//
//   Engine::Routine Blink() {
//       co_await Engine::Wait::Seconds(1.5f);    // scaled game time
//       co_await Engine::Wait::NextFrame();
//       co_await Other();                        // nested: runs to its end first
//       int v = co_await someTask;               // a Task<T> completing later
//   }
//   behaviour->StartCoroutine(Blink());  or  Engine::Routines::Start(Blink());
//
// A started routine runs at once up to its first wait. Waits of the frame
// phase resume after the frame's Update calls and never in the frame that set them.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace Engine {

template <class T> class Task;

enum class RoutinePhase { Frame, EndOfFrame, Fixed };

struct WaitCondition {
    std::function<bool()> ready;  // empty: ready as soon as the phase comes
    RoutinePhase phase = RoutinePhase::Frame;
    int frame = 0;                // frame in which the wait was set
};

class Routine {
public:
    struct promise_type {
        WaitCondition wait;
        bool waiting = false;
        std::unique_ptr<Routine> child;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }

        struct WaitAwaiter {
            promise_type* p;
            WaitCondition c;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) noexcept {
                p->wait = std::move(c);
                p->waiting = true;
            }
            void await_resume() const noexcept {}
        };
        WaitAwaiter await_transform(WaitCondition c);

        struct ChildAwaiter {
            promise_type* p;
            std::unique_ptr<Routine> r;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) noexcept { p->child = std::move(r); }
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Routine&& r) { return {this, std::make_unique<Routine>(std::move(r))}; }

        template <class T>
        auto await_transform(Task<T> task);
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : m_h(h) {}
    Routine(Routine&& o) noexcept : m_h(o.m_h) { o.m_h = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { Destroy(); m_h = o.m_h; o.m_h = {}; }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool valid() const { return static_cast<bool>(m_h); }
    bool done() const { return !m_h || m_h.done(); }
    // Advances as far as possible in the phase; true once finished. A failure
    // inside the routine is logged and ends it.
    bool Advance(RoutinePhase phase);

private:
    void Destroy() { if (m_h) { m_h.destroy(); m_h = {}; } }
    std::coroutine_handle<promise_type> m_h;
};

// A running routine, as returned by StartCoroutine.
struct RoutineState;
struct RoutineHandle {
    std::weak_ptr<RoutineState> state;
    bool IsRunning() const;
    void Stop() const;
};

namespace Wait {
WaitCondition NextFrame();
WaitCondition Frames(int count);
WaitCondition Seconds(float seconds);          // scaled game time
WaitCondition SecondsRealtime(float seconds);  // real time, ignores the time scale
WaitCondition Until(std::function<bool()> predicate);
WaitCondition While(std::function<bool()> predicate);
WaitCondition EndOfFrame();
WaitCondition FixedUpdate();
}  // namespace Wait

// Routines with no owning behaviour (services); they run until done or stopped.
namespace Routines {
RoutineHandle Start(Routine routine);
void Stop(const RoutineHandle& handle);
int Running();
}  // namespace Routines

}  // namespace Engine

#include "Engine/Core/Task.h"

namespace Engine {
template <class T>
auto Routine::promise_type::await_transform(Task<T> task) {
    struct TaskAwaiter {
        promise_type* p;
        Task<T> t;
        bool await_ready() const noexcept { return t.IsDone(); }
        void await_suspend(std::coroutine_handle<>) noexcept {
            auto tt = t;
            p->wait = WaitCondition{[tt] { return tt.IsDone(); }, RoutinePhase::Frame, -1};
            p->waiting = true;
        }
        decltype(auto) await_resume() const {
            if constexpr (!std::is_void_v<T>) return t.Result();
        }
    };
    return TaskAwaiter{this, std::move(task)};
}
}  // namespace Engine
