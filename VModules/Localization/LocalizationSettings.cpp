/*
 * Reads the settings asset as JSON and builds a LocalizationSettings from it. A missing asset
 * gives null quietly, and a malformed one gives null after an error in the log. A key that is
 * absent or not a string leaves its field empty.
 */
#include "VModules/Localization/LocalizationSettings.h"

#include <nlohmann/json.hpp>

#include "Engine/Assets/Resources.h"
#include "Engine/Core/Log.h"

namespace VModules::Localization {

std::shared_ptr<LocalizationSettings> LocalizationSettings::Load() {
    auto text = Engine::Resources::LoadText(SETTINGS_RESOURCE_PATH);
    if (!text) return nullptr;
    // Exceptions are turned off here, so a syntax error comes back as a discarded value for the
    // next test to catch.
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Engine::Log::Error(std::string("[Localization] unreadable settings asset ") + SETTINGS_RESOURCE_PATH);
        return nullptr;
    }
    auto settings = std::make_shared<LocalizationSettings>();
    if (auto it = doc.find("remoteLocalizationKey"); it != doc.end() && it->is_string())
        settings->remoteLocalizationKey = it->get<std::string>();
    return settings;
}

}  // namespace VModules::Localization
