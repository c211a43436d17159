/*
 * Holds the application's process-wide state in plain globals behind static accessors. Pause and
 * focus changes are passed on to the World, low-memory notices go to registered listeners, and a
 * quit request is just a flag for others to poll.
 */
#include "Engine/Core/Application.h"

#include <map>

#include "Engine/Core/Paths.h"
#include "Engine/Core/World.h"

namespace Engine {
namespace {
bool g_quit = false;
bool g_paused = false;
bool g_focused = true;
bool g_headless = false;
// The application's one version: the loading screen, the settings record's
// install version and the platform's version name all read it.
std::string g_version = "0.2.0.3";
std::map<int, std::function<void()>> g_lowMemory;
int g_nextId = 1;
}  // namespace

void Application::Quit() { g_quit = true; }
bool Application::IsQuitRequested() { return g_quit; }
void Application::ClearQuitRequest() { g_quit = false; }

void Application::SetPaused(bool paused) {
    if (g_paused == paused) return;
    // Stored before the broadcast, so hooks that ask isPaused() see the new value.
    g_paused = paused;
    World::Instance().BroadcastPause(paused);
}
void Application::SetFocused(bool focused) {
    if (g_focused == focused) return;
    g_focused = focused;
    World::Instance().BroadcastFocus(focused);
}
bool Application::isPaused() { return g_paused; }
bool Application::isFocused() { return g_focused; }

void Application::NotifyLowMemory() {
    // Listeners may add or remove others while being called: one added waits for the next notice,
    // one removed midway is still called this time. Calls go in order of registration, since ids
    // only grow.
    auto copy = g_lowMemory;
    for (auto& [id, fn] : copy) fn();
}
int Application::AddLowMemoryListener(std::function<void()> fn) {
    int id = g_nextId++;
    g_lowMemory.emplace(id, std::move(fn));
    return id;
}
void Application::RemoveLowMemoryListener(int id) { g_lowMemory.erase(id); }

const std::string& Application::persistentDataPath() { return Paths::PersistentDir(); }
std::string Application::version() { return g_version; }
void Application::SetVersion(std::string v) { g_version = std::move(v); }
bool Application::isHeadless() { return g_headless; }
void Application::SetHeadless(bool headless) { g_headless = headless; }

}  // namespace Engine
