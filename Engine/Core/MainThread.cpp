/*
 * Queues actions under a mutex and runs them in posting order on whichever thread calls Drain.
 */
#include "Engine/Core/MainThread.h"

#include <mutex>
#include <thread>
#include <vector>

namespace Engine::MainThread {
namespace {
std::mutex g_mutex;
std::vector<std::function<void()>> g_queue;
// Until BindToCurrentThread is called, this is the thread that ran the static initialisation.
std::thread::id g_main = std::this_thread::get_id();
}  // namespace

void Post(std::function<void()> action) {
    std::lock_guard lock(g_mutex);
    g_queue.push_back(std::move(action));
}

int Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(g_mutex);
        // Swapping the queue out lets actions run unlocked, so they can call Post themselves.
        batch.swap(g_queue);
    }
    for (auto& a : batch) a();
    return static_cast<int>(batch.size());
}

size_t Pending() {
    std::lock_guard lock(g_mutex);
    return g_queue.size();
}

bool IsMainThread() { return std::this_thread::get_id() == g_main; }
void BindToCurrentThread() { g_main = std::this_thread::get_id(); }

}  // namespace Engine::MainThread
