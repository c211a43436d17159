/*
 * Keeps the list of running tasks and advances it one beat at a time. HeartBeat works on a copy of
 * the list but checks the live one, so end functions may add or remove tasks freely; a task added
 * during a beat first counts in the next.
 */
#include "Game/platform_bridge/Extend/TimerTask.h"

#include <algorithm>

namespace Qn::Extend {

std::vector<std::shared_ptr<Task>>& TimerTask::List() {
    static std::vector<std::shared_ptr<Task>> list;
    return list;
}

std::shared_ptr<Task> TimerTask::AddTask(int32_t golableTime, Task::EndFunc endFunc, const std::string& target,
                                         int32_t rTimes) {
    auto task = std::make_shared<Task>(golableTime, std::move(endFunc), target, rTimes);
    List().push_back(task);
    return task;
}

// The task must not be null, because the searches by target dereference every entry they visit.
void TimerTask::AddTask(std::shared_ptr<Task> task) { List().push_back(std::move(task)); }

void TimerTask::RemoveTask(const std::shared_ptr<Task>& task) {
    auto& list = List();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (*it == task) {
            // A reverse iterator's base lies one past its element, so stepping on once before
            // taking base yields the element itself.
            list.erase(std::next(it).base());
            return;
        }
}

// Removes one task per call, the most recently added with that target; older ones stay.
void TimerTask::RemoveTaskByTarget(const std::string& target) {
    auto& list = List();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->GetTarget() == target) {
            list.erase(std::next(it).base());
            return;
        }
}

bool TimerTask::HaveTargetTask(const std::string& target) {
    auto& list = List();
    return std::any_of(list.begin(), list.end(), [&](auto& t) { return t->GetTarget() == target; });
}

void TimerTask::HeartBeat() {
    // Each task of this tick beats once, from the last to the first, even when
    // an end function removes tasks before it (which would shift the indices);
    // a task removed before its turn does not beat.
    const std::vector<std::shared_ptr<Task>> tick = List();
    for (auto it = tick.rbegin(); it != tick.rend(); ++it) {
        const std::shared_ptr<Task>& task = *it;
        const auto& list = List();
        if (std::find(list.begin(), list.end(), task) == list.end()) continue;
        task->HeartBeat();
        if (!task->IsEnd()) continue;
        if (task->IsRecycle()) {
            task->Recycle();
            task->CallEndFunc();
        } else if (task->IsRepeat()) {
            // With period 5 and rTimes 2, beat 5 calls the function with 1, beat 10 with 0, and
            // beat 15 removes the task without a call.
            task->Repeat();
            task->Recycle();
            task->CallEndFunc();
        } else {
            RemoveTask(task);
        }
    }
}

}  // namespace Qn::Extend
