#pragma once
// The looks of the emotions, read once from the built-in resource
// "Visitors/EmotionVisuals" (Data/Visitors/README.md):
// - an icon set (`EmotionVisualSettings`): per mood component its icon, the
//   icon of a locked emotion, the icon of a blocked one and the colour of its
//   bar, glow and name;
// - per park (the park row's emotion settings id) the set its visitors, panels
//   and stat rows show and the set its photo booths' wish frames show
//   (`ParkEmotionVisualSettings`).
// A missing or unreadable file is logged once and leaves the built-in sets
// (the shipped main park's icons).
#include <string>
#include <vector>

#include "Engine/Core/Math.h"
#include "Game/types/MoodComponent.h"

namespace Bustlefield::Visitors {

class EmotionManager;

struct MoodSetting {
    MoodComponent emotion = MoodComponent::None;
    std::string visual;    // icon
    std::string disabled;  // the icon of a locked emotion
    Engine::Color activeColor{1, 1, 1, 1};
    std::string blocked;  // the icon of an emotion a building holds still
};

class EmotionVisualSettings {
public:
    std::string name;
    std::vector<MoodSetting> m_emotionVisuals;

    // The entry's blocked or plain icon; none (and a log line) without an entry.
    std::string GetSpriteForEmotion(MoodComponent component, bool isBlocked) const;
    std::string GetEmotionIconSprite(MoodComponent component) const { return GetSpriteForEmotion(component, false); }
    // The component's entry, or none.
    const MoodSetting* GetEmotionSettings(MoodComponent component) const;
    // The entry's colour; white without an entry.
    Engine::Color ActiveColor(MoodComponent component) const;
};

class ParkEmotionVisualSettings {
public:
    static constexpr const char* ResourcePath = "Visitors/EmotionVisuals";

    struct SettingsCollection {
        std::string collectionId;          // a park's emotion settings id
        std::string emotionVisualSettings;  // the name of the set its visitors and panels show
        std::string photoboothVisualSettings;
    };
    std::vector<EmotionVisualSettings> m_sets;
    std::vector<SettingsCollection> m_visualSettings;

    // The set of the first collection with that id, or none.
    const EmotionVisualSettings* GetEmotionVisualSettings(const std::string& collectionId) const;
    const EmotionVisualSettings* GetPhotoboothVisualSettings(const std::string& collectionId) const;
    const EmotionVisualSettings* FindSet(const std::string& setName) const;

    // Reads the resource text; empty settings when it is not one (the reason in `error`).
    static ParkEmotionVisualSettings Parse(const std::string& text, std::string& error);
    // The built-in set: the icons "Emotions/<id>" and "Emotions/<id>/Locked", a no-entry sign when blocked.
    static ParkEmotionVisualSettings BuiltIn();
    // The shipped resource, read once (the built-in sets when it cannot be read).
    static const ParkEmotionVisualSettings& Shipped();

    // The set the current park of `emotionManager` shows: its collection's,
    // else (no park, or a park naming no collection: logged once) the first collection's.
    static const EmotionVisualSettings& ForCurrentPark(const EmotionManager* emotionManager);
    static const EmotionVisualSettings& PhotoboothForCurrentPark(const EmotionManager* emotionManager);
};

}  // namespace Bustlefield::Visitors
