/*
 * Copies of a task share one state, so completing any copy settles them all. The first Complete or
 * Fail wins and later ones are ignored; settling then runs the waiting continuations in the order
 * they were added. The state has no lock, which is why other threads go through PostComplete or
 * PostFail.
 */
#pragma once
// An asynchronous result completed later on the main thread. Continuations
// run on the main thread when it completes (at once if it already has).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "Engine/Core/MainThread.h"

namespace Engine {

template <class T>
class Task {
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    struct State {
        bool done = false;
        bool failed = false;
        std::string error;
        std::optional<Value> value;
        std::vector<std::function<void(const Task&)>> continuations;
    };

public:
    Task() : m_s(std::make_shared<State>()) {}

    static Task FromResult(Value v = Value{}) {
        Task t;
        t.Complete(std::move(v));
        return t;
    }
    static Task FromError(std::string error) {
        Task t;
        t.Fail(std::move(error));
        return t;
    }

    bool IsDone() const { return m_s->done; }
    bool IsFaulted() const { return m_s->done && m_s->failed; }
    bool IsSucceeded() const { return m_s->done && !m_s->failed; }
    const std::string& Error() const { return m_s->error; }
    // Call only after success: Complete alone fills the optional, and dereferencing an empty one
    // is undefined.
    const Value& Result() const { return *m_s->value; }

    // Completion on the main thread.
    void Complete(Value v = Value{}) {
        if (m_s->done) return;
        m_s->value = std::move(v);
        m_s->done = true;
        RunContinuations();
    }
    void Fail(std::string error) {
        if (m_s->done) return;
        m_s->failed = true;
        m_s->error = std::move(error);
        m_s->done = true;
        RunContinuations();
    }
    // Completion from any thread: handed to the main thread's queue.
    void PostComplete(Value v = Value{}) const {
        // The captured copy keeps the shared state alive until the queued call has run.
        auto self = *this;
        MainThread::Post([self, v = std::move(v)]() mutable { self.Complete(std::move(v)); });
    }
    void PostFail(std::string error) const {
        auto self = *this;
        MainThread::Post([self, e = std::move(error)]() mutable { self.Fail(std::move(e)); });
    }

    void Then(std::function<void(const Task&)> continuation) const {
        if (m_s->done) {
            continuation(*this);
            return;
        }
        m_s->continuations.push_back(std::move(continuation));
    }

private:
    void RunContinuations() {
        // Moving the list out destroys the closures on return, which breaks the ownership cycle
        // when one captures this task. As done is already true, a Then made inside a continuation
        // runs at once and never joins the list.
        auto list = std::move(m_s->continuations);
        m_s->continuations.clear();
        for (auto& c : list) c(*this);
    }
    std::shared_ptr<State> m_s;
};

}  // namespace Engine
