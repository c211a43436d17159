#pragma once
// The weighted choice among the configuration variants shipped with the game,
// made once per installation and remembered in the preference store.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VModules/GameConfiguration/GeneratedFileSettings.h"

namespace VModules::GameConfiguration {

struct BaseVariant {
    std::string variant;
    float weight = 0;
};

// A base for variant lists of other shapes; the module's own reader is BaseVariantData.
class AVariantsData {
public:
    std::vector<BaseVariant> Variants;
    virtual ~AVariantsData() = 0;
};
inline AVariantsData::~AVariantsData() = default;

// The variants file: {"Variants": [{"variant": "A", "weight": 1}, ...]}.
struct BaseVariantData {
    std::vector<BaseVariant> Variants;
    // Nothing when the text is not such an object (logged).
    static std::optional<BaseVariantData> FromJson(const std::string& text);
};

class OfflineVariantSelector {
public:
    static constexpr const char* PLAYER_PREFS_KEY = "VModules.GameConfiguration.ConfigData_Variant";
    // Draws a number between 0 and total, both ends possible.
    using Draw = std::function<float(float total)>;

    explicit OfflineVariantSelector(std::shared_ptr<const GeneratedFileSettings> fileSettings, Draw draw = {});

    // The stored choice, or a new weighted choice that is then stored; empty
    // when no variant qualifies (nothing is stored then).
    std::string Select();
    std::optional<BaseVariantData> LoadVariantData() const;
    std::vector<std::string> GetAllVariants() const;
    std::string GetAllVariantsInString() const;

private:
    std::shared_ptr<const GeneratedFileSettings> m_fileSettings;
    Draw m_draw;
};

}  // namespace VModules::GameConfiguration
