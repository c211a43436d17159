#pragma once
// Stands in for the main thread's queue: results handed over by the client
// wait here until the test thread runs them.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

#include "Engine/Net/Http.h"

namespace Engine::Testing {

class Inbox {
public:
    Net::HttpClient::Poster Poster() {
        return [this](std::function<void()> action) {
            std::lock_guard lock(m_mutex);
            m_actions.push_back(std::move(action));
            m_cv.notify_all();
        };
    }

    // Runs handed-over actions on this thread until `done` holds. The limit
    // only guards against a hang; it is far above any time-out under test.
    bool RunUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(20)) {
        auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            std::vector<std::function<void()>> batch;
            {
                std::unique_lock lock(m_mutex);
                if (!m_cv.wait_until(lock, end, [&] { return !m_actions.empty(); })) return false;
                batch.swap(m_actions);
            }
            for (auto& a : batch) a();
        }
        return true;
    }

    size_t Waiting() {
        std::lock_guard lock(m_mutex);
        return m_actions.size();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::vector<std::function<void()>> m_actions;
};

}  // namespace Engine::Testing
