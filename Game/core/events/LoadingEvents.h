#pragma once
#include <string>

#include "VEventManager/EventManager.h"

namespace Bustlefield::Loading {

// Shows the initial screen (initialLogo, or no park), a park's screen, or hides the loading screen.
struct ShowSplashScreenEvent {
    bool show{};
    std::string showParkId{};
    bool initialLogo{};
};

// The share of the content download done (0.1 to 1); 1 when no download runs.
// The loading bar never runs ahead of it.
struct DownloadProgressChanged {
    float percent{};
};

// Raises the download share on the game's bus.
inline void ReportDownloadProgress(float percent) {
    VEventManager::EventManager::Instance().Raise(DownloadProgressChanged{.percent = percent});
}

}  // namespace Bustlefield::Loading
