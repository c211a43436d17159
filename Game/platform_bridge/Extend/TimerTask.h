/*
 * Declares the task, a counter with its end function, and the static list that beats it. A task
 * decides nothing alone: TimerTask asks whether its period is over and then restarts or removes
 * it.
 */
#pragma once
// One-second timer tasks driven by the core bridge manager's tick: each task
// counts ticks up to its period and then fires, repeats or ends.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Qn::Extend {

class Task {
public:
    using EndFunc = std::function<void(int32_t)>;
    // An rTimes of -1 marks an endless task. The mark is set here once, so changing rTimes later
    // does not alter it.
    Task(int32_t golableTime, EndFunc endFunc, std::string target, int32_t rTimes)
        : golableTime(golableTime), endFunc(std::move(endFunc)), target(std::move(target)),
          isRecycle(rTimes == -1), rTimes(rTimes) {}

    void HeartBeat() {
        if (!pauseFlag) ++cTime;
    }
    // A period of 0 or less is over at every beat, even while the task is paused.
    bool IsEnd() const { return cTime >= golableTime; }
    void CallEndFunc() const {
        // Passes the repeats still left, already lowered by Repeat, or -1 for an endless task
        // created that way.
        if (endFunc) endFunc(rTimes);
    }
    void Recycle() { cTime = 0; }
    bool IsRepeat() const { return rTimes > 0; }
    void Repeat() { --rTimes; }
    void Pause() { pauseFlag = true; }
    void Resume() { pauseFlag = false; }
    bool IsRecycle() const { return isRecycle; }
    const std::string& GetTarget() const { return target; }

    int32_t golableTime;
    EndFunc endFunc;
    std::string target;
    bool isRecycle;
    int32_t rTimes;
    int32_t cTime = 0;
    bool pauseFlag = false;
};

class TimerTask {
public:
    static std::shared_ptr<Task> AddTask(int32_t golableTime, Task::EndFunc endFunc, const std::string& target,
                                         int32_t rTimes);
    static void AddTask(std::shared_ptr<Task> task);
    static void RemoveTask(const std::shared_ptr<Task>& task);
    static void RemoveTaskByTarget(const std::string& target);
    static bool HaveTargetTask(const std::string& target);
    static void InitTimer() { HeartBeat(); }
    static void HeartBeat();

    // This is the live list, not a copy: adding or removing tasks while iterating over it
    // invalidates the iterators.
    static const std::vector<std::shared_ptr<Task>>& taskList() { return List(); }
    static void Clear() { List().clear(); }

private:
    static std::vector<std::shared_ptr<Task>>& List();
};

}  // namespace Qn::Extend
