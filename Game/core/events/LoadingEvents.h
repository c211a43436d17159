#pragma once
#include <string>

#include "VEventManager/EventManager.h"

namespace Bustlefield::Loading {

// Shows the initial screen (initialLogo, or no park), a park's screen, or hides the loading screen.
class ShowSplashScreenEvent : public VEventManager::GameEvent {
public:
    ShowSplashScreenEvent(bool show_, std::string showParkId_, bool initialLogo_)
        : show(show_), showParkId(std::move(showParkId_)), initialLogo(initialLogo_) {}
    bool show;
    std::string showParkId;
    bool initialLogo;
};

}  // namespace Bustlefield::Loading
