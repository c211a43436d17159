#pragma once
#include <string>

#include "VEventManager/EventManager.h"
#include <cstdint>
#include <utility>
#include <vector>
#include "Game/core/events/EventTypes.h"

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

namespace GameEvents {

// Show or hide the full-screen loading animation.
struct LoadingAnimationRequest {
    bool show = false;  // true shows, false hides
    std::string message{};  // text under the animation (for example "奖励正在下发中......" while a purchase is
                            // delivered, empty for none)
};

}  // namespace GameEvents
