#pragma once
// Texts can be looked up: raised once when the localization manager has started.
#include "VEventManager/EventManager.h"
#include "VModules/Localization/Language.h"

namespace GameEvents {

struct LocalizationInitialized {
    // The module's current language when the manager finished starting.
    VModules::Localization::LanguagePtr language{};
};

}  // namespace GameEvents
