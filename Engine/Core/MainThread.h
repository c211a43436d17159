#pragma once
// Work posted from other threads runs on the main thread, once per frame.
#include <functional>

namespace Engine::MainThread {
// Thread-safe; the action runs during the next frame's drain.
void Post(std::function<void()> action);
// Runs every action posted so far (the frame runner calls it once per frame).
// Actions posted while draining run at the next drain.
int Drain();
bool IsMainThread();
// Marks the calling thread as the main thread (the frame runner does it).
void BindToCurrentThread();
size_t Pending();
}  // namespace Engine::MainThread
