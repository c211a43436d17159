#include "Game/buildings/services/ServiceEffects.h"

#include "Engine/Assets/Catalogue.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Render/ParticleSystem.h"
#include "Game/config/lookups/LookupLists.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/services/sound/SoundManager.h"
#include "Game/services/vfx/VFXPool.h"

namespace Bustlefield::ParkBuildings {

namespace {

// A burst whose template has no particle system still blocks a second one for this long.
constexpr float kFallbackBurstSeconds = 1.0f;

}  // namespace

const std::string& UpgradeBurst::EffectAddress() {
    static const std::string address = [] {
        const auto templates = LoadLookupList<GameTemplates>(GameTemplates::DefaultPath);
        return templates && templates->attractionUpgrade.RuntimeKeyIsValid() ? templates->attractionUpgrade.address()
                                                                             : std::string();
    }();
    return address;
}

bool UpgradeBurst::Play(Engine::Behaviour& owner) {
    if (!m_upEffectFinish) return false;
    auto* pool = VFX::VFXPool::Instance();
    const std::string& address = EffectAddress();
    if (!pool || address.empty()) return false;
    auto* effect = pool->PlayEffect(address, owner.transform());
    if (!effect) return false;
    m_upEffectFinish = false;
    m_effect = effect;
    float seconds = kFallbackBurstSeconds;
    if (auto* particles = effect->GetComponentInChildren<Engine::ParticleSystem>()) {
        particles->Play();
        seconds = particles->main.duration;
    }
    owner.StartCoroutine(ReturnAfter(seconds));
    return true;
}

Engine::Routine UpgradeBurst::ReturnAfter(float seconds) {
    co_await Engine::Wait::Seconds(seconds);
    Cancel();
}

void UpgradeBurst::Cancel() {
    if (auto* pool = VFX::VFXPool::Instance(); pool && m_effect) pool->RecycleEffect(EffectAddress(), m_effect.Get());
    m_effect = nullptr;
    m_upEffectFinish = true;
}

// ---- ambient sound -----------------------------------------------------------------------------

void ServiceAmbientSound::OnEnable() {
    if (!m_source) m_source = gameObject()->AddComponent<Engine::AudioSource>();
    m_source->SetLoop(true);
    m_source->SetPlayOnAwake(false);
    StartCoroutine(LoadAndPlay());
}

void ServiceAmbientSound::OnDisable() {
    ++m_request;  // a clip still loading does not start any more
    if (m_source) m_source->Stop();
}

void ServiceAmbientSound::Update() {
    auto* sounds = Sound::SoundManager::Instance();
    auto* effects = sounds ? sounds->sound() : nullptr;
    if (m_source && effects && m_source->mute() != effects->mute()) m_source->SetMute(effects->mute());
}

Engine::Routine ServiceAmbientSound::LoadAndPlay() {
    auto* sounds = Sound::SoundManager::Instance();
    if (!sounds || m_soundId.empty()) co_return;
    const unsigned request = ++m_request;
    const std::string address = sounds->GetAudioPath(m_soundId);
    auto handle = Engine::Assets::Catalogue::LoadAssetAsync(address);
    // Polled a frame at a time: a waiting predicate that holds a copy of the handle,
    // as a temporary of the co_await, was released once too often by this
    // compiler's coroutines, and the catalogue then stepped a freed load.
    do {
        co_await Engine::Wait::NextFrame();
    } while (!handle.IsDone());
    if (request != m_request || !m_source) co_return;
    const auto clip = Engine::Assets::ResultOf<Engine::AudioClip>(
        handle, [](const std::string& fault) { BFTLogger::LogError("ServiceAmbientSound: " + fault); });
    if (!clip) {
        BFTLogger::LogWarning("ServiceAmbientSound: no clip for sound " + m_soundId);
        co_return;
    }
    // As loud as the game's effects, and silent when the player turned sounds off.
    if (auto* effects = sounds->sound()) {
        m_source->SetVolume(effects->volume());
        m_source->SetMute(effects->mute());
    }
    m_source->SetClip(clip);
    m_source->Play();
}

}  // namespace Bustlefield::ParkBuildings
