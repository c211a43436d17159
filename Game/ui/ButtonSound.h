#pragma once
// A button's own tap sound: the clip its audio feedback plays on the button's
// audio source, loaded from the catalogue when the button first wakes, and
// the source muted while the settings' sound switch is off (asked of the sound
// player when the button wakes and each time the switch may have changed).
#include <string>

#include "Engine/Assets/Catalogue.h"
#include "Engine/Core/GameObject.h"
#include "VEventManager/Subscriptions.h"

namespace GameEvents { struct MusicStateChanged; }

namespace Bustlefield::Popups {

class ButtonSound : public Engine::Behaviour {
public:
    // The catalogue address of the clip a tap plays.
    std::string m_tapClip;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Mutes the button's audio source unless sound effects are on.
    void FollowSoundSwitch();

private:
    void OnMusicStateChanged(const GameEvents::MusicStateChanged&) { FollowSoundSwitch(); }
    Engine::Assets::AsyncOperationHandle m_clip;
    VEventManager::Subscriptions m_subscriptions;
};

// The tap sound of the game's buttons (the sound player registers its clip).
inline constexpr const char* kButtonTapClip = "Assets/_Core/ArtAssets/Audio/SoundEffects_Pellworth/UI/UIselect.mp3";

}  // namespace Bustlefield::Popups
