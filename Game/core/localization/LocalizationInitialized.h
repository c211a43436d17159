#pragma once
// Texts can be looked up: raised once when the localization manager has started.
#include "VEventManager/EventManager.h"
#include "VModules/Localization/Language.h"

namespace GameEvents {

class LocalizationInitialized : public VEventManager::GameEvent {
public:
    explicit LocalizationInitialized(VModules::Localization::LanguagePtr language_) : language(std::move(language_)) {}

    // The module's current language when the manager finished starting.
    VModules::Localization::LanguagePtr language;
};

}  // namespace GameEvents
