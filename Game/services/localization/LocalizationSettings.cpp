/*
 * Reads the font settings JSON into language groups and lays their fonts out as one flat fallback
 * list. Load keeps an entry only when its group name is known and both font objects are present,
 * so each group it stores carries two fonts. A font file absent from the machine does not drop the
 * entry, because ReadFont then takes the default font's path.
 */
#include "Game/services/localization/LocalizationSettings.h"

#include <nlohmann/json.hpp>

#include <filesystem>

#include "Engine/Assets/Resources.h"
#include "Game/core/log/BFTLogger.h"

// The id does not affect the result: any id gets the order with the Chinese group first.
std::vector<Engine::Text::FontAssetPtr> LocalizationSettings::GetAssetsForLanguage(const std::string&) const {
    return GetAssetsForLanguage(SettingsLanguageGroup::Chinese);
}

std::vector<Engine::Text::FontAssetPtr> LocalizationSettings::GetAssetsForLanguage(SettingsLanguageGroup group) const {
    std::vector<Engine::Text::FontAssetPtr> list;
    const LanguageGroup* chosen = nullptr;
    for (const auto& entry : m_languages)
        if (entry.language == group) {
            chosen = &entry;
            break;
        }
    // The chosen group's pair leads, then the other static fonts, then the other dynamic ones.
    // With entries Japanese, Chinese, Korean and Chinese chosen: Chinese static, Chinese dynamic,
    // Japanese static, Korean static, Japanese dynamic, Korean dynamic.
    if (chosen) {
        list.push_back(chosen->staticAsset);
        list.push_back(chosen->dynamicAsset);
    }
    for (const auto& entry : m_languages)
        if (&entry != chosen) list.push_back(entry.staticAsset);
    for (const auto& entry : m_languages)
        if (&entry != chosen) list.push_back(entry.dynamicAsset);
    return list;
}

namespace {

Engine::Text::FontAssetPtr ReadFont(const nlohmann::json& j) {
    if (!j.is_object()) return nullptr;
    auto font = std::make_shared<Engine::Text::FontAsset>();
    font->name = j.value("name", std::string());
    font->faceIndex = j.value("faceIndex", 0);
    // A list of candidate files: the first one present on this machine wins,
    // so a missing font package falls back instead of drawing nothing.
    if (auto it = j.find("paths"); it != j.end() && it->is_array()) {
        // With an error code passed, a path that can't be examined counts as absent instead of
        // throwing.
        std::error_code ec;
        for (const auto& p : *it)
            if (p.is_string() && std::filesystem::is_regular_file(p.get<std::string>(), ec)) {
                font->path = p.get<std::string>();
                break;
            }
    }
    if (font->path.empty()) font->path = Engine::Text::DefaultFont()->path;
    return font;
}

bool ReadGroup(const std::string& name, SettingsLanguageGroup& out) {
    if (name == "Japanese") out = SettingsLanguageGroup::Japanese;
    else if (name == "Chinese") out = SettingsLanguageGroup::Chinese;
    else if (name == "Korean") out = SettingsLanguageGroup::Korean;
    else return false;
    return true;
}

}  // namespace

std::shared_ptr<LocalizationSettings> LocalizationSettings::Load(const std::string& path) {
    auto text = Engine::Resources::LoadText(path);
    if (!text) return nullptr;
    // With exceptions off, broken JSON yields a discarded value, which the next check turns into a
    // null result.
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("m_languages") || !doc["m_languages"].is_array()) {
        Bustlefield::BFTLogger::LogError("unreadable font settings " + path);
        return nullptr;
    }
    auto settings = std::make_shared<LocalizationSettings>();
    for (const auto& entry : doc["m_languages"]) {
        LanguageGroup group;
        if (!entry.is_object() || !ReadGroup(entry.value("language", std::string()), group.language)) {
            Bustlefield::BFTLogger::LogError("font settings: skipped a malformed language entry");
            continue;
        }
        // A missing key becomes a JSON null, for which ReadFont returns null, so the entry is
        // skipped below.
        group.staticAsset = ReadFont(entry.value("staticAsset", nlohmann::json()));
        group.dynamicAsset = ReadFont(entry.value("dynamicAsset", nlohmann::json()));
        if (!group.staticAsset || !group.dynamicAsset) {
            Bustlefield::BFTLogger::LogError("font settings: a language entry lacks its fonts");
            continue;
        }
        settings->m_languages.push_back(std::move(group));
    }
    return settings;
}
