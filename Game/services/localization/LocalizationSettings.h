#pragma once
// The game's font settings, "Localization/FontAssets": a static and a dynamic
// font asset per language group.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Text/Fonts.h"

enum class SettingsLanguageGroup { Japanese = 0, Chinese = 1, Korean = 2 };

struct LanguageGroup {
    SettingsLanguageGroup language = SettingsLanguageGroup::Chinese;
    Engine::Text::FontAssetPtr staticAsset;
    Engine::Text::FontAssetPtr dynamicAsset;
};

class LocalizationSettings {
public:
    static constexpr const char* RESOURCE_PATH = "Localization/FontAssets";

    std::vector<LanguageGroup> m_languages;

    // Every code, the Chinese ones included, uses the Chinese group.
    std::vector<Engine::Text::FontAssetPtr> GetAssetsForLanguage(const std::string& languageCode) const;
    // The group's own pair first, then the static and then the dynamic fonts
    // of every other entry.
    std::vector<Engine::Text::FontAssetPtr> GetAssetsForLanguage(SettingsLanguageGroup group) const;

    // Nothing when the asset is missing or unreadable (logged).
    static std::shared_ptr<LocalizationSettings> Load(const std::string& path = RESOURCE_PATH);
};
