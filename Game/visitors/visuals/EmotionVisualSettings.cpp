#include "Game/visitors/visuals/EmotionVisualSettings.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "Engine/Assets/Resources.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/visitors/mood/EmotionManager.h"

namespace Bustlefield::Visitors {

namespace {

// The looks the built-in set gives each emotion: its icon and the colour of its bar.
Engine::Color BuiltInColor(MoodComponent component) {
    switch (component) {
        case MoodComponent::Fun: return {1.0f, 0.85f, 0.2f, 1};
        case MoodComponent::Cute: return {1.0f, 0.5f, 0.75f, 1};
        case MoodComponent::Thrill: return {1.0f, 0.55f, 0.15f, 1};
        case MoodComponent::Fullness: return {0.55f, 0.9f, 0.4f, 1};
        case MoodComponent::Nausea: return {0.5f, 0.8f, 0.3f, 1};
        case MoodComponent::Anger: return {0.9f, 0.2f, 0.2f, 1};
        case MoodComponent::Cold: return {0.5f, 0.8f, 1.0f, 1};
        case MoodComponent::Fear: return {0.55f, 0.4f, 0.8f, 1};
        default: return {0.9f, 0.9f, 0.9f, 1};
    }
}

bool ReadColor(const nlohmann::json& value, Engine::Color& out) {
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) return false;
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) return false;
        c[i] = std::clamp(value[i].get<float>(), 0.0f, 1.0f);
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

std::string TextOf(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

const EmotionVisualSettings& Fallback() {
    static const EmotionVisualSettings set = ParkEmotionVisualSettings::BuiltIn().m_sets.front();
    return set;
}

}  // namespace

std::string EmotionVisualSettings::GetSpriteForEmotion(MoodComponent component, bool isBlocked) const {
    if (const auto* entry = GetEmotionSettings(component)) return isBlocked ? entry->blocked : entry->visual;
    BFTLogger::LogErrorOnce("can't find visual for " + std::string(ToString(component)) + " in " + name);
    return {};
}

const MoodSetting* EmotionVisualSettings::GetEmotionSettings(MoodComponent component) const {
    auto it = std::find_if(m_emotionVisuals.begin(), m_emotionVisuals.end(),
                           [&](const MoodSetting& s) { return s.emotion == component; });
    return it == m_emotionVisuals.end() ? nullptr : &*it;
}

Engine::Color EmotionVisualSettings::ActiveColor(MoodComponent component) const {
    const auto* entry = GetEmotionSettings(component);
    return entry ? entry->activeColor : Engine::Color::White();
}

const EmotionVisualSettings* ParkEmotionVisualSettings::FindSet(const std::string& setName) const {
    auto it = std::find_if(m_sets.begin(), m_sets.end(), [&](const EmotionVisualSettings& s) { return s.name == setName; });
    return it == m_sets.end() ? nullptr : &*it;
}

const EmotionVisualSettings* ParkEmotionVisualSettings::GetEmotionVisualSettings(const std::string& collectionId) const {
    for (const auto& c : m_visualSettings)
        if (c.collectionId == collectionId) return FindSet(c.emotionVisualSettings);
    return nullptr;
}

const EmotionVisualSettings* ParkEmotionVisualSettings::GetPhotoboothVisualSettings(const std::string& collectionId) const {
    for (const auto& c : m_visualSettings)
        if (c.collectionId == collectionId) return FindSet(c.photoboothVisualSettings);
    return nullptr;
}

ParkEmotionVisualSettings ParkEmotionVisualSettings::Parse(const std::string& text, std::string& error) {
    ParkEmotionVisualSettings out;
    try {
        const auto root = nlohmann::json::parse(text);
        if (!root.is_object() || !root.contains("sets") || !root["sets"].is_array() || !root.contains("collections") ||
            !root["collections"].is_array()) {
            error = "expected {\"sets\": [...], \"collections\": [...]}";
            return {};
        }
        for (const auto& s : root["sets"]) {
            EmotionVisualSettings set;
            set.name = s.is_object() ? TextOf(s, "name") : std::string();
            if (set.name.empty() || !s.contains("emotions") || !s["emotions"].is_array()) {
                error = "a set without a name or emotions: " + s.dump();
                return {};
            }
            for (const auto& e : s["emotions"]) {
                MoodSetting entry;
                const auto component = e.is_object() ? ParseMoodComponent(TextOf(e, "emotion")) : std::nullopt;
                if (!component) {
                    error = "set " + set.name + ": not an emotion: " + e.dump();
                    return {};
                }
                entry.emotion = *component;
                entry.visual = TextOf(e, "visual");
                entry.disabled = TextOf(e, "disabled");
                entry.blocked = TextOf(e, "blocked");
                if (e.contains("activeColor") && !ReadColor(e["activeColor"], entry.activeColor)) {
                    error = "set " + set.name + ": not a colour: " + e["activeColor"].dump();
                    return {};
                }
                set.m_emotionVisuals.push_back(std::move(entry));
            }
            out.m_sets.push_back(std::move(set));
        }
        for (const auto& c : root["collections"]) {
            SettingsCollection collection{c.is_object() ? TextOf(c, "collectionId") : std::string(),
                                          c.is_object() ? TextOf(c, "emotionVisualSettings") : std::string(),
                                          c.is_object() ? TextOf(c, "photoboothVisualSettings") : std::string()};
            if (collection.collectionId.empty() || !out.FindSet(collection.emotionVisualSettings) ||
                !out.FindSet(collection.photoboothVisualSettings)) {
                error = "a collection without an id or naming an unknown set: " + c.dump();
                return {};
            }
            out.m_visualSettings.push_back(std::move(collection));
        }
        if (out.m_visualSettings.empty()) {
            error = "no collection";
            return {};
        }
    } catch (const std::exception& e) {
        error = e.what();
        return {};
    }
    return out;
}

ParkEmotionVisualSettings ParkEmotionVisualSettings::BuiltIn() {
    ParkEmotionVisualSettings out;
    EmotionVisualSettings set;
    set.name = "builtin";
    for (int c = static_cast<int>(MoodComponent::Fun); c <= static_cast<int>(MoodComponent::Cold); ++c) {
        const auto component = static_cast<MoodComponent>(c);
        const std::string icon = "Emotions/" + std::string(ToString(component));
        set.m_emotionVisuals.push_back({component, icon, icon + "/Locked", BuiltInColor(component), "Glyphs/1F6AB@32"});
    }
    out.m_sets.push_back(std::move(set));
    out.m_visualSettings.push_back({"builtin", "builtin", "builtin"});
    return out;
}

const ParkEmotionVisualSettings& ParkEmotionVisualSettings::Shipped() {
    static const ParkEmotionVisualSettings settings = [] {
        auto text = Engine::Resources::LoadText(ResourcePath);
        if (!text) {
            BFTLogger::LogError(std::string("No emotion visuals at ") + ResourcePath, "Configs");
            return BuiltIn();
        }
        std::string error;
        auto read = Parse(*text, error);
        if (read.m_visualSettings.empty()) {
            BFTLogger::LogError(std::string("The emotion visuals cannot be read: ") + error, "Configs");
            return BuiltIn();
        }
        return read;
    }();
    return settings;
}

namespace {
const EmotionVisualSettings& Choose(const EmotionManager* emotionManager, bool photobooth) {
    const auto& shipped = ParkEmotionVisualSettings::Shipped();
    const std::string id = emotionManager ? emotionManager->GetCurrentParkSettingsId() : std::string();
    const auto* set = photobooth ? shipped.GetPhotoboothVisualSettings(id) : shipped.GetEmotionVisualSettings(id);
    if (set) return *set;
    if (!id.empty()) BFTLogger::LogErrorOnce("no emotion visuals for the park's settings id '" + id + "'", "Configs");
    const auto& first = shipped.m_visualSettings.front();
    set = shipped.FindSet(photobooth ? first.photoboothVisualSettings : first.emotionVisualSettings);
    return set ? *set : Fallback();
}
}  // namespace

const EmotionVisualSettings& ParkEmotionVisualSettings::ForCurrentPark(const EmotionManager* emotionManager) {
    return Choose(emotionManager, false);
}

const EmotionVisualSettings& ParkEmotionVisualSettings::PhotoboothForCurrentPark(const EmotionManager* emotionManager) {
    return Choose(emotionManager, true);
}

}  // namespace Bustlefield::Visitors
