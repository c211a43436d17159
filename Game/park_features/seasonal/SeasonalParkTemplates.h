#pragma once
// The special parks' templates, built in code at their catalogue addresses:
// the four special-park popups, the HUD's park button and the portal's look.
// The per-park lists the parks' view factory reads are made from the parks
// sheet: every park's button and portal template names lead to the one
// template of each kind, and every special park gets the four popups.
#include <memory>
#include <string>
#include <vector>

#include "Game/parks/ParksViewFactory.h"

namespace VModules::GameConfiguration::ConfigLoader { class Parks; }

namespace Bustlefield::ParkFeatures {

inline constexpr const char* kParkButtonTemplate = "Parks/ParkHUDButton";
inline constexpr const char* kPortalVisualsTemplate = "Parks/ParkPortalVisuals";

// Registers every template above with the asset catalogue (again after a catalogue reset).
void RegisterSpecialParkTemplates();

// The popups a special park brings while its interface is loaded.
std::vector<Popups::PopupInfo> SpecialParkPopupInfos();

// The lists of the view factory for these park rows.
std::shared_ptr<ParksSystem::ParksHUDButtonsVisualSettings> ParkButtonSettings(
    const std::vector<VModules::GameConfiguration::ConfigLoader::Parks>& rows);
std::shared_ptr<ParksSystem::ParksPortalVisualSettings> PortalSettings(
    const std::vector<VModules::GameConfiguration::ConfigLoader::Parks>& rows);
std::shared_ptr<ParksSystem::ParksPopupProviderSettings> ParkPopupSettings(
    const std::vector<VModules::GameConfiguration::ConfigLoader::Parks>& rows);

}  // namespace Bustlefield::ParkFeatures
