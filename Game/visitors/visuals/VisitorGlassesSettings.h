#pragma once
// What a visitor's glasses slot shows: the sprite by what it wears (a VR
// helmet, else 3D glasses, else the kind's own glasses; none when the kind has
// none) and the place on the face, which follows the face: one place per mood
// stage and one per critical state. Read once per kind from the built-in
// resource "Visitors/GlassesSettings" (Data/Visitors/README.md).
#include <string>
#include <vector>

#include "Engine/Core/Math.h"
#include "Game/types/EmotionCriticalState.h"

namespace Bustlefield::Visitors {

class VisitorGeneric;

struct VisitorGlassesSpriteSetting {
    std::string glasses;  // the kind's own glasses (none: the slot shows only 3D glasses or a helmet)
    std::string glasses3D;
    std::string glassesVR;
    const std::string& GetGlassesSprite(bool isvr, bool is3D) const { return isvr ? glassesVR : is3D ? glasses3D : glasses; }
};

struct VisitorGlassesSetting {
    EmotionCriticalState type = EmotionCriticalState::None;
    Engine::Vector3 vipglassessPosition{};
    Engine::Vector3 vRGlassessPosition{};
    Engine::Vector3 glassess3DPosition{};
    Engine::Vector3 GetGlassesPosition(bool isvr, bool is3D) const {
        return isvr ? vRGlassessPosition : is3D ? glassess3DPosition : vipglassessPosition;
    }
};

class VisitorGlassesSettings {
public:
    static constexpr const char* ResourcePath = "Visitors/GlassesSettings";

    struct GlassesInfo {
        std::string m_glassesSprite;
        Engine::Vector3 m_glassesPos{};
    };

    std::string name;
    VisitorGlassesSpriteSetting m_visitorGlassesSprite;
    std::vector<VisitorGlassesSetting> m_moodVisuals;  // by mood stage
    std::vector<VisitorGlassesSetting> m_visitorGlassessSettings;  // by critical state

    // The entry of the first with that state; the zero place without one.
    GlassesInfo GetSpriteForCritical(EmotionCriticalState state, bool glasses3D, bool VR) const;
    // The entry at the stage; the zero place beyond the list.
    GlassesInfo GetSpriteForMood(int stage, bool glasses3D, bool VR) const;
    // The glasses of a visitor now: by its main critical state, else by its mood stage.
    GlassesInfo For(VisitorGeneric& visitor) const;

    // Every kind's settings in the resource text; none when it is not one (the reason in `error`).
    static std::vector<VisitorGlassesSettings> Parse(const std::string& text, std::string& error);
    // The shipped settings of that name, read once; a name the resource lacks is
    // logged once and gets the built-in regular settings (3D glasses and the helmet, no own glasses).
    static const VisitorGlassesSettings& Shipped(const std::string& settingsName);
    static VisitorGlassesSettings BuiltInRegular();
};

}  // namespace Bustlefield::Visitors
