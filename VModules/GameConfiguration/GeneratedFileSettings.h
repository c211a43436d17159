#pragma once
// How the generated configuration files are named: the document class, the
// base name of the document files, the separator before a variant's name and
// the variants file, all under the resource sub-folder "Configs".
#include <string>
#include <vector>

#include "VModules/EditorGoodies/Components.h"
#include "VModules/EditorGoodies/FolderReference.h"

namespace VModules::GameConfiguration {

class GeneratedFileSettings : public EditorGoodies::IValidatable {
public:
    static constexpr const char* RESOURCE_SUB_FOLDER = "Configs";

    std::string m_masterClassName = "ConfigData";
    std::string m_configName = "GameConfig";
    std::string m_nameSeparator = "_";
    std::string m_variantName = "VariantConfig";
    // The editor's output folder; no meaning at run time beyond the check below.
    EditorGoodies::FolderReference m_outputFolder;

    // "Configs/<file>".
    static std::string GetResourcePath(const std::string& file);
    // "<config name><separator><variant>", e.g. GameConfig_A.
    std::string GetNameForVariant(const std::string& variant) const;

    bool IsValid(std::vector<std::string>& errors) const override;
};

// True when the text is empty or only white space.
bool IsBlank(const std::string& text);

}  // namespace VModules::GameConfiguration
