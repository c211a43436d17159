/*
 * Gives a button its tap clip and keeps its audio source in line with the sound switch. OnEnable
 * checks the switch, listens for changes and starts the load; OnDisable stops listening but keeps
 * the clip, which OnDestroy releases.
 */
#include "Game/ui/ButtonSound.h"

#include "Engine/Audio/Audio.h"
#include "Engine/Core/Ref.h"
#include "Game/events/services/SoundEvents.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/Feedbacks.h"

namespace Bustlefield::Popups {

void ButtonSound::OnEnable() {
    FollowSoundSwitch();
    m_subscriptions.Listen<GameEvents::MusicStateChanged>(this, &ButtonSound::OnMusicStateChanged);
    // One load per button, shared through the catalogue; a game without the clip stays silent.
    if (m_clip.IsValid() || m_tapClip.empty() || !Engine::Assets::Catalogue::Contains(m_tapClip)) return;
    m_clip = Engine::Assets::Catalogue::LoadAssetAsync(m_tapClip);
    // The load may end after the button is destroyed, so the callback holds a Ref and does nothing
    // once it is empty.
    m_clip.OnCompleted([self = Engine::Ref<ButtonSound>(this)](const Engine::Assets::AsyncOperationHandle& h) {
        auto* sound = self.Get();
        auto* feedback = sound ? sound->GetComponent<VModules::Buttons::AudioFeedback>() : nullptr;
        if (feedback) feedback->m_onTap = Engine::Assets::ResultOf<Engine::AudioClip>(h);
    });
}

void ButtonSound::OnDisable() { m_subscriptions.Clear(); }

void ButtonSound::OnDestroy() {
    if (m_clip.IsValid()) Engine::Assets::Catalogue::Release(m_clip);
    m_clip = {};
}

void ButtonSound::FollowSoundSwitch() {
    // The request carries a pointer for the answer; if nobody answers, sound stays on.
    bool on = true;
    VEventManager::EventManager::Instance().Raise(GameEvents::SoundEffectsStateRequest{.enabled = &on});
    if (auto* source = GetComponent<Engine::AudioSource>()) source->SetMute(!on);
}

}  // namespace Bustlefield::Popups
