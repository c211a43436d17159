#pragma once
// The application as game code sees it: quit, pause/focus/low-memory
// notices, the persistent folder and the platform name.
#include <functional>
#include <string>

namespace Engine {

class Application {
public:
    // Requests the end of the run; the frame loop stops after the current
    // frame, and OnApplicationQuit reaches every behaviour first.
    static void Quit();
    static bool IsQuitRequested();
    static void ClearQuitRequest();  // tests
    static bool isPlaying() { return true; }

    // Notices from the platform (the window, or tests).
    static void SetPaused(bool paused);
    static void SetFocused(bool focused);
    static bool isPaused();
    static bool isFocused();
    static void NotifyLowMemory();
    static int AddLowMemoryListener(std::function<void()> fn);
    static void RemoveLowMemoryListener(int id);

    static const std::string& persistentDataPath();
    // The platform the game believes it runs on (the edition is an Android build).
    static std::string platform() { return "Android"; }
    static std::string version();
    static void SetVersion(std::string v);
    static bool isHeadless();
    static void SetHeadless(bool headless);
};

}  // namespace Engine
