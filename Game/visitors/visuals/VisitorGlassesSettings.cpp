/*
 * Chooses which glasses picture a visitor wears and where it sits, from named settings read out of
 * JSON. Shipped loads and parses the settings text on its first call, keeps the list for the rest
 * of the run, and answers with the built-in regular settings when a name is not found. For reads
 * the helmet, the 3D glasses and the mood from the visitor, then looks up a place by critical
 * state or by mood stage. Both lookups end in InfoOf, which joins that place to the picture.
 */
#include "Game/visitors/visuals/VisitorGlassesSettings.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "Engine/Assets/Resources.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "Game/visitors/mood/VisitorMood.h"

namespace Bustlefield::Visitors {

namespace {

// The picture depends on the two flags alone, so a null entry still yields a picture, placed at
// zero.
VisitorGlassesSettings::GlassesInfo InfoOf(const VisitorGlassesSettings& s, const VisitorGlassesSetting* entry, bool glasses3D,
                                           bool VR) {
    return {s.m_visitorGlassesSprite.GetGlassesSprite(VR, glasses3D),
            entry ? entry->GetGlassesPosition(VR, glasses3D) : Engine::Vector3{}};
}

// An absent key succeeds and leaves out as the caller set it. Two numbers get z 0, so [0, 0.1]
// becomes {0, 0.1, 0}; [1] or a list holding a string fails.
bool ReadVector(const nlohmann::json& object, const char* key, Engine::Vector3& out, std::string& error) {
    auto it = object.find(key);
    if (it == object.end()) return true;  // the zero place
    if (!it->is_array() || it->size() < 2 || it->size() > 3 ||
        !std::all_of(it->begin(), it->end(), [](const nlohmann::json& v) { return v.is_number(); })) {
        error = std::string("not a place: ") + key + " " + it->dump();
        return false;
    }
    out = {(*it)[0].get<float>(), (*it)[1].get<float>(), it->size() == 3 ? (*it)[2].get<float>() : 0.0f};
    return true;
}

bool ReadEntry(const nlohmann::json& e, VisitorGlassesSetting& out, std::string& error) {
    if (!e.is_object()) {
        error = "not an entry: " + e.dump();
        return false;
    }
    // Without a type the entry keeps its default state, but a type that is present must be a
    // string naming a known state.
    if (auto it = e.find("type"); it != e.end()) {
        const auto state = it->is_string() ? ParseEmotionCriticalState(it->get<std::string>()) : std::nullopt;
        if (!state) {
            error = "not a critical state: " + it->dump();
            return false;
        }
        out.type = *state;
    }
    // Reading stops at the first bad place, so error describes that one.
    return ReadVector(e, "vipglassessPosition", out.vipglassessPosition, error) &&
           ReadVector(e, "vRGlassessPosition", out.vRGlassessPosition, error) &&
           ReadVector(e, "glassess3DPosition", out.glassess3DPosition, error);
}

// A missing key and a value that is not a string both come back empty, so callers cannot tell them
// apart.
std::string TextOf(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

VisitorGlassesSettings::GlassesInfo VisitorGlassesSettings::GetSpriteForCritical(EmotionCriticalState state, bool glasses3D,
                                                                                 bool VR) const {
    // With duplicate entries for a state the first in the list wins.
    auto it = std::find_if(m_visitorGlassessSettings.begin(), m_visitorGlassessSettings.end(),
                           [&](const VisitorGlassesSetting& s) { return s.type == state; });
    return InfoOf(*this, it == m_visitorGlassessSettings.end() ? nullptr : &*it, glasses3D, VR);
}

VisitorGlassesSettings::GlassesInfo VisitorGlassesSettings::GetSpriteForMood(int stage, bool glasses3D, bool VR) const {
    // The stage is the index itself and is not clamped: with five entries, 0 to 4 find a place,
    // while -1 and 5 get the zero place.
    const bool inList = stage >= 0 && static_cast<size_t>(stage) < m_moodVisuals.size();
    return InfoOf(*this, inList ? &m_moodVisuals[static_cast<size_t>(stage)] : nullptr, glasses3D, VR);
}

VisitorGlassesSettings::GlassesInfo VisitorGlassesSettings::For(VisitorGeneric& visitor) const {
    const bool VR = visitor.GetVRHelmet();
    const bool glasses3D = visitor.Get3DGlasses();
    const auto* mood = visitor.GetMood();
    // A critical state outranks the stage even when the list has no entry for it; the stage's
    // place is not used instead.
    if (mood && mood->GetCriticalState() != EmotionCriticalState::None)
        return GetSpriteForCritical(mood->GetCriticalState(), glasses3D, VR);
    return GetSpriteForMood(mood ? mood->GetMoodStage() : 0, glasses3D, VR);
}

// All or nothing: one bad entry drops the settings already read and returns an empty list with the
// reason in error.
std::vector<VisitorGlassesSettings> VisitorGlassesSettings::Parse(const std::string& text, std::string& error) {
    std::vector<VisitorGlassesSettings> out;
    try {
        const auto root = nlohmann::json::parse(text);
        if (!root.is_object() || !root.contains("settings") || !root["settings"].is_array()) {
            error = "expected {\"settings\": [...]}";
            return {};
        }
        for (const auto& s : root["settings"]) {
            VisitorGlassesSettings settings;
            // An item that is not an object gets an empty name and is refused just below, so the
            // later find calls only meet objects.
            settings.name = s.is_object() ? TextOf(s, "name") : std::string();
            if (settings.name.empty()) {
                error = "settings without a name: " + s.dump();
                return {};
            }
            if (auto it = s.find("glassesSprite"); it != s.end() && it->is_object()) {
                settings.m_visitorGlassesSprite = {TextOf(*it, "glasses"), TextOf(*it, "glasses3D"), TextOf(*it, "glassesVR")};
            }
            for (const auto* key : {"moodVisuals", "criticalVisuals"}) {
                auto it = s.find(key);
                if (it == s.end()) continue;
                if (!it->is_array()) {
                    error = settings.name + ": " + key + " is not a list";
                    return {};
                }
                // Order matters for moodVisuals, since the position in the list is the stage;
                // criticalVisuals are found by their type.
                auto& list = std::string(key) == "moodVisuals" ? settings.m_moodVisuals : settings.m_visitorGlassessSettings;
                for (const auto& e : *it) {
                    VisitorGlassesSetting entry;
                    if (!ReadEntry(e, entry, error)) {
                        error = settings.name + ": " + error;
                        return {};
                    }
                    list.push_back(entry);
                }
            }
            out.push_back(std::move(settings));
        }
    } catch (const std::exception& e) {
        error = e.what();
        return {};
    }
    return out;
}

VisitorGlassesSettings VisitorGlassesSettings::BuiltInRegular() {
    VisitorGlassesSettings s;
    s.name = "Regular";
    s.m_visitorGlassesSprite = {"", "Glyphs/1F453", "Glyphs/1F97D"};
    // Five equal entries cover stages 0 to 4. The critical list stays empty, so a critical state
    // gets the zero place.
    s.m_moodVisuals.assign(5, VisitorGlassesSetting{EmotionCriticalState::None, {0, 0.1f, 0}, {0, 0.1f, 0}, {0, 0.1f, 0}});
    return s;
}

const VisitorGlassesSettings& VisitorGlassesSettings::Shipped(const std::string& settingsName) {
    // The static runs this once, so a failed load is kept as an empty list and not tried again.
    // Returned references stay valid because both statics live until the program exits.
    static const std::vector<VisitorGlassesSettings> all = [] {
        auto text = Engine::Resources::LoadText(ResourcePath);
        if (!text) {
            BFTLogger::LogError(std::string("No glasses settings at ") + ResourcePath, "Configs");
            return std::vector<VisitorGlassesSettings>{};
        }
        std::string error;
        auto list = Parse(*text, error);
        if (list.empty()) BFTLogger::LogError(std::string("The glasses settings cannot be read: ") + error, "Configs");
        return list;
    }();
    static const VisitorGlassesSettings regular = BuiltInRegular();
    for (const auto& s : all)
        if (s.name == settingsName) return s;
    BFTLogger::LogErrorOnce("no glasses settings '" + settingsName + "': the regular glasses are shown", "Configs");
    return regular;
}

}  // namespace Bustlefield::Visitors
