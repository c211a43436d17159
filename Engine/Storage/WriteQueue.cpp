#include "Engine/Storage/WriteQueue.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/MainThread.h"

namespace Engine::Storage::WriteQueue {
namespace {

struct Job {
    bool write = true;  // false: a step that only waits its turn
    std::string path;
    std::string contents;
    Completion done;
    std::function<void()> after;
};

struct Finished {
    WriteResult result;
    Completion done;
    std::function<void()> after;
};

struct State {
    std::mutex mutex;
    std::condition_variable wake;  // the writer: a job came, or stop
    std::condition_variable idle;  // Flush: a job ended
    std::deque<Job> jobs;
    size_t running = 0;
    std::deque<Finished> finished;
    bool background = false;
    bool stop = false;
    size_t awaiting = 0;  // Await() calls whose writes have not all ended
    std::thread writer;
};

// Never destroyed: a write may be in flight during static destruction; the
// writer is detached at exit (quit flushes before that).
State& S() {
    static State* s = new State();
    return *s;
}

// One at a time from the front: a completion that flushes (or drains) runs
// the later ones in their turn, never before the earlier ones.
void RunFinished() {
    for (;;) {
        Finished f;
        {
            std::lock_guard lock(S().mutex);
            if (S().finished.empty()) return;
            f = std::move(S().finished.front());
            S().finished.pop_front();
        }
        if (f.done) f.done(f.result);
        if (f.after) f.after();
    }
}

void WriterLoop() {
    auto& s = S();
    std::unique_lock lock(s.mutex);
    for (;;) {
        s.wake.wait(lock, [&] { return s.stop || !s.jobs.empty(); });
        if (s.jobs.empty()) return;  // stopped with nothing left
        Job job = std::move(s.jobs.front());
        s.jobs.pop_front();
        ++s.running;
        lock.unlock();
        Finished f;
        f.result.ok = true;
        if (job.write) f.result = WriteFileAtomicUnlogged(job.path, job.contents);
        f.done = std::move(job.done);
        f.after = std::move(job.after);
        job.contents.clear();
        lock.lock();
        s.finished.push_back(std::move(f));
        --s.running;
        // One drain per batch is enough; a posted drain with nothing left is harmless.
        MainThread::Post([] { RunFinished(); });
        s.idle.notify_all();
    }
}

void Enqueue(Job job) {
    auto& s = S();
    if (!s.background) {
        WriteResult r;
        r.ok = true;
        if (job.write) r = WriteFileAtomicUnlogged(job.path, job.contents);
        if (job.done) job.done(r);
        if (job.after) job.after();
        return;
    }
    {
        std::lock_guard lock(s.mutex);
        if (!s.writer.joinable()) {
            s.stop = false;
            s.writer = std::thread(WriterLoop);
        }
        s.jobs.push_back(std::move(job));
    }
    s.wake.notify_one();
}

}  // namespace

namespace {
Observer& WriteObserver() {
    static Observer observer;
    return observer;
}
}  // namespace

void SetObserver(Observer observer) { WriteObserver() = std::move(observer); }

void Write(std::string path, std::string contents, Completion done) {
    if (WriteObserver()) WriteObserver()(path, contents);
    Job job;
    job.path = std::move(path);
    job.contents = std::move(contents);
    job.done = std::move(done);
    Enqueue(std::move(job));
}

void After(std::function<void()> action) {
    Job job;
    job.write = false;
    job.after = std::move(action);
    Enqueue(std::move(job));
}

void Await() {
    {
        std::lock_guard lock(S().mutex);
        ++S().awaiting;
    }
    After([] {
        std::lock_guard lock(S().mutex);
        if (S().awaiting) --S().awaiting;
    });
}

bool AwaitingWrites() {
    std::lock_guard lock(S().mutex);
    return S().awaiting > 0;
}

void Flush() {
    auto& s = S();
    for (;;) {
        {
            std::unique_lock lock(s.mutex);
            s.idle.wait(lock, [&] { return s.jobs.empty() && s.running == 0; });
            if (s.finished.empty()) return;
        }
        RunFinished();  // may queue more writes: wait for those as well
    }
}

size_t Pending() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    return s.jobs.size() + s.running;
}

void SetBackground(bool on) {
    auto& s = S();
    if (!on && s.background) {
        Flush();
        {
            std::lock_guard lock(s.mutex);
            s.stop = true;
        }
        s.wake.notify_all();
        if (s.writer.joinable()) s.writer.join();
    }
    std::lock_guard lock(s.mutex);
    s.background = on;
}

bool Background() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    return s.background;
}

void LogResult(const WriteResult& r) {
    if (!r.ok) Log::Error(r.error);
    else if (!r.durable) Log::Warning(r.error);
}

}  // namespace Engine::Storage::WriteQueue
