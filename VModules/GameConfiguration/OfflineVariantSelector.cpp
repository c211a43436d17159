/*
 * Picks one configuration variant by weight and remembers it in the preference store. Select
 * returns a stored choice first; without one it loads the variants file, draws a number up to the
 * sum of the weights and walks the list to find the entry it falls on. The listing methods read
 * the file anew on each call and ignore the stored choice.
 */
#include "VModules/GameConfiguration/OfflineVariantSelector.h"

#include <nlohmann/json.hpp>

#include "Engine/Assets/Resources.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Storage/PlayerPrefs.h"

namespace VModules::GameConfiguration {

std::optional<BaseVariantData> BaseVariantData::FromJson(const std::string& text) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        Engine::Log::Error("Variants file is not a JSON object");
        return std::nullopt;
    }
    BaseVariantData data;
    auto list = j.find("Variants");
    // A missing or null list is a valid file with no variants, unlike the malformed cases, which
    // return nothing.
    if (list == j.end() || list->is_null()) return data;
    if (!list->is_array()) {
        Engine::Log::Error("Variants file: \"Variants\" is not a list");
        return std::nullopt;
    }
    for (const auto& item : *list) {
        if (!item.is_object()) {
            Engine::Log::Error("Variants file: an entry that is not an object is skipped");
            continue;
        }
        BaseVariant v;
        // A missing or wrongly typed name or weight keeps its default, so the entry stays in the
        // list with an empty name or weight 0.
        if (auto name = item.find("variant"); name != item.end() && name->is_string()) v.variant = name->get<std::string>();
        if (auto weight = item.find("weight"); weight != item.end() && weight->is_number())
            v.weight = weight->get<float>();
        data.Variants.push_back(std::move(v));
    }
    return data;
}

OfflineVariantSelector::OfflineVariantSelector(std::shared_ptr<const GeneratedFileSettings> fileSettings, Draw draw)
    : m_fileSettings(std::move(fileSettings)), m_draw(std::move(draw)) {
    // Replacing null settings here lets LoadVariantData use the pointer without a check.
    if (!m_fileSettings) m_fileSettings = std::make_shared<GeneratedFileSettings>();
    if (!m_draw) m_draw = [](float total) { return Engine::Random::Range(0.0f, total); };
}

std::optional<BaseVariantData> OfflineVariantSelector::LoadVariantData() const {
    const std::string path = GeneratedFileSettings::GetResourcePath(m_fileSettings->m_variantName);
    auto text = Engine::Resources::LoadText(path);
    if (!text) {
        Engine::Log::Error("Variants file " + path + " is missing");
        return std::nullopt;
    }
    return BaseVariantData::FromJson(*text);
}

std::string OfflineVariantSelector::Select() {
    // The stored name is returned without a look at the variants file, so later changes to the
    // weights do not move a player.
    if (Engine::PlayerPrefs::HasKey(PLAYER_PREFS_KEY)) return Engine::PlayerPrefs::GetString(PLAYER_PREFS_KEY);
    auto data = LoadVariantData();
    if (!data) return {};
    float total = 0;
    for (const auto& v : data->Variants) total += v.weight;
    const float r = m_draw(total);
    float running = 0;
    for (const auto& v : data->Variants) {
        // With A at weight 1 and B at weight 3 the total is 4: a draw of 0.5 is below 1 and picks
        // A, a draw of 1 passes A and is below 4, so it picks B. An entry of weight 0 does not
        // raise the running sum and is never picked.
        running += v.weight;
        if (r < running) {
            Engine::PlayerPrefs::SetString(PLAYER_PREFS_KEY, v.variant);
            Engine::PlayerPrefs::Save();
            return v.variant;
        }
    }
    return {};
}

// A file that fails to load gives an empty list, the same as a file without variants.
std::vector<std::string> OfflineVariantSelector::GetAllVariants() const {
    std::vector<std::string> names;
    if (auto data = LoadVariantData())
        for (const auto& v : data->Variants) names.push_back(v.variant);
    return names;
}

std::string OfflineVariantSelector::GetAllVariantsInString() const {
    std::string joined;
    for (const auto& name : GetAllVariants()) {
        if (!joined.empty()) joined += "|";
        joined += name;
    }
    return joined;
}

}  // namespace VModules::GameConfiguration
