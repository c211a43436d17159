#pragma once
// Running the world's frames until a condition holds, for tests whose answers
// arrive between frames (web requests and platform answers on worker threads).
#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "Engine/Core/World.h"

namespace TestSupport {

// Runs frames until `done` holds, at most maxFrames; after every `pauseEvery`
// frames without it, yields `pause` of real time so worker threads can answer.
// With a time limit, gives up after that much real time whatever the count.
inline bool RunFramesUntil(const std::function<bool()>& done, int maxFrames = 600, int pauseEvery = 1,
                           std::chrono::microseconds pause = std::chrono::microseconds(2000),
                           std::optional<std::chrono::duration<double>> timeLimit = std::nullopt) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        if (timeLimit && std::chrono::steady_clock::now() - start > *timeLimit) return false;
        Engine::World::Instance().RunFrame();
        if (pauseEvery > 0 && i % pauseEvery == pauseEvery - 1 && !done()) std::this_thread::sleep_for(pause);
    }
    return done();
}

// Runs frames until `done` holds or `limit` of real time has passed.
inline bool RunFramesWithin(const std::function<bool()>& done, std::chrono::duration<double> limit,
                            std::chrono::microseconds pause = std::chrono::microseconds(1000)) {
    return RunFramesUntil(done, 1 << 30, 1, pause, limit);
}

}  // namespace TestSupport
