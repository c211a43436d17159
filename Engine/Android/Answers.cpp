/*
 * Carries answers from whichever thread posts them to components on the main thread. SendMessage
 * stores each answer under the mutex and posts a delivery job only when none is waiting;
 * DeliverAnswers takes the whole batch out and calls the receivers with the mutex released, so
 * they may post again.
 */
#include "Engine/Android/Answers.h"

#include <deque>
#include <mutex>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/MainThread.h"

namespace Engine::Android {

namespace {

struct Queue {
    std::mutex mutex;
    std::deque<Answer> pending;
    std::vector<Answer> posted;
    Dispatcher dispatcher;
    // True from the post of a delivery job until that job starts, so three answers sent before it
    // runs share one job.
    bool scheduled = false;
};

Queue& Q() {
    static Queue q;
    return q;
}

bool DefaultDispatch(const Answer& answer) {
    GameObject* target = GameObject::Find(answer.objectName);
    if (!target) {
        Log::Warning("Java answer " + answer.method + " for missing object " + answer.objectName + " dropped");
        return false;
    }
    bool taken = false;
    // Every receiver on the object hears it, as a message sent to the object does.
    for (auto* receiver : target->GetComponents<AnswerReceiver>()) {
        auto* behaviour = dynamic_cast<Behaviour*>(receiver);
        // A receiver earlier in the loop may have destroyed this one.
        if (behaviour && behaviour->IsDestroyed()) continue;
        // The call stands left of the || so that it is made even when an earlier receiver took the
        // answer.
        taken = receiver->OnJavaAnswer(answer.method, answer.text) || taken;
    }
    if (!taken)
        Log::Warning("Java answer " + answer.method + " has no receiver on " + answer.objectName + "; dropped");
    return taken;
}

void ScheduleDelivery() {
    MainThread::Post([] {
        {
            std::lock_guard lock(Q().mutex);
            // Cleared before the delivery: an answer posted by a receiver then schedules a new
            // job, where a flag still set would leave it queued with none.
            Q().scheduled = false;
        }
        DeliverAnswers();
    });
}

}  // namespace

void SendMessage(const std::string& objectName, const std::string& method, const std::string& text) {
    bool schedule = false;
    {
        std::lock_guard lock(Q().mutex);
        Q().pending.push_back({objectName, method, text});
        Q().posted.push_back({objectName, method, text});
        if (!Q().scheduled) {
            Q().scheduled = true;
            schedule = true;
        }
    }
    // Done after the mutex is released, since the job locks the same non-recursive mutex.
    if (schedule) ScheduleDelivery();
}

size_t DeliverAnswers() {
    std::deque<Answer> batch;
    Dispatcher dispatcher;
    {
        std::lock_guard lock(Q().mutex);
        batch.swap(Q().pending);
        // Copied, so a dispatcher may replace itself while it runs.
        dispatcher = Q().dispatcher;
    }
    for (auto& answer : batch) {
        if (dispatcher)
            dispatcher(answer);
        else
            DefaultDispatch(answer);
    }
    // Answers posted during this round were queued behind a fresh schedule.
    return batch.size();
}

size_t PendingAnswers() {
    std::lock_guard lock(Q().mutex);
    return Q().pending.size();
}

std::vector<Answer> PostedAnswers() {
    std::lock_guard lock(Q().mutex);
    return Q().posted;
}

void ClearPostedAnswers() {
    std::lock_guard lock(Q().mutex);
    Q().posted.clear();
}

void SetDispatcher(Dispatcher dispatcher) {
    std::lock_guard lock(Q().mutex);
    Q().dispatcher = std::move(dispatcher);
}

// A job already scheduled still runs and finds an empty batch.
void ClearPendingAnswers() {
    std::lock_guard lock(Q().mutex);
    Q().pending.clear();
}

}  // namespace Engine::Android
