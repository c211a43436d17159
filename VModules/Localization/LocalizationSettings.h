#pragma once
// The module's settings asset, "Localization/Settings" in the built-in resources.
#include <memory>
#include <string>
#include <vector>

namespace VModules::Localization {

class LocalizationSettings {
public:
    static constexpr const char* SETTINGS_RESOURCE_PATH = "Localization/Settings";
    static constexpr const char* SETTINGS_FOLDER_PATH = "Assets/Resources/Localization/";
    static constexpr const char* SETTINGS_FULL_PATH = "Assets/Resources/Localization//Settings";

    // Id of a downloaded set of tables that may replace the built-in ones.
    std::string remoteLocalizationKey;

    bool IsValid(std::vector<std::string>& errors) const {
        errors.clear();
        return true;
    }

    // Nothing when the asset is missing or is not a JSON object.
    static std::shared_ptr<LocalizationSettings> Load();
};

}  // namespace VModules::Localization
