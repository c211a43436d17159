#pragma once
// What the tutorial steps read of the game's settings row, in one place: a
// step made before the configuration loaded reads none.

class Config;
namespace VModules::GameConfiguration::ConfigLoader { class Settings; }

namespace Bustlefield::Tutorial {

// The settings row, or null without a loaded configuration.
const VModules::GameConfiguration::ConfigLoader::Settings* SettingsOf(const Config* config);

// The tutorial's camera zoom from the configuration (0 without one).
float TutorialZoomOf(const Config* config);

}  // namespace Bustlefield::Tutorial
