/*
 * Looks the settings row up anew on each call, so a step made before the configuration loaded
 * still gets the configured zoom later.
 */
#include "Game/tutorial/steps/TutorialSettings.h"

#include "Game/config/Config.h"
#include "Game/config/Settings.h"

namespace Bustlefield::Tutorial {

const VModules::GameConfiguration::ConfigLoader::Settings* SettingsOf(const Config* config) {
    return config && config->HasData() ? config->SettingsConfig() : nullptr;
}

float TutorialZoomOf(const Config* config) {
    const auto* settings = SettingsOf(config);
    return settings ? settings->tutorialZoom : 0.0f;
}

}  // namespace Bustlefield::Tutorial
