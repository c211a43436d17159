/*
 * Builds resource paths and variant document names from the settings, and checks those settings
 * for the editor. The checks do not stop at the first failure, so the caller gets the full list of
 * messages at once.
 */
#include "VModules/GameConfiguration/GeneratedFileSettings.h"

#include <algorithm>
#include <cctype>

#include "Engine/Core/Strings.h"

namespace VModules::GameConfiguration {

bool IsBlank(const std::string& text) { return Engine::Strings::IsBlank(std::string_view(text)); }

std::string GeneratedFileSettings::GetResourcePath(const std::string& file) {
    return std::string(RESOURCE_SUB_FOLDER) + "/" + file;
}

std::string GeneratedFileSettings::GetNameForVariant(const std::string& variant) const {
    // One builder is enough: names are built on the main thread only.
    return m_configName + m_nameSeparator + variant;
}

bool GeneratedFileSettings::IsValid(std::vector<std::string>& errors) const {
    errors.clear();
    if (IsBlank(m_masterClassName)) errors.emplace_back("Master Class Name cannot be empty");
    // An empty name passes here, as there is no character to test. The unsigned char parameter
    // matters because std::isspace is undefined for negative values.
    if (std::any_of(m_masterClassName.begin(), m_masterClassName.end(),
                    [](unsigned char c) { return std::isspace(c); }))
        errors.emplace_back("Master Class Name cannot contain spaces");
    if (!m_outputFolder.IsSet()) errors.emplace_back("Please set Output folder");
    if (IsBlank(m_configName)) errors.emplace_back("Config Name cannot be empty");
    if (IsBlank(m_nameSeparator)) errors.emplace_back("Name separator cannot be empty");
    if (IsBlank(m_variantName)) errors.emplace_back("Variant Name cannot be empty");
    // Both names go through GetResourcePath, so equal ones would lead to the same resource. Blank
    // names are left out because they already have their own messages.
    if (!IsBlank(m_configName) && !IsBlank(m_variantName) && m_configName == m_variantName)
        errors.emplace_back("Variant Name cannot be the same as Config Name");
    return errors.empty();
}

}  // namespace VModules::GameConfiguration
