#pragma once
// What service buildings show and sound besides their service: the shared
// upgrade burst over a building (one at a time: a second upgrade while it
// runs does not restart it) and a looping ambient sound that plays while its
// object is active (the hot tub switches it with its first and last bather).
// Main thread only.
#include <memory>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"

namespace Engine { class AudioSource; class AudioClip; }

namespace Bustlefield::ParkBuildings {

class UpgradeBurst {
public:
    // The address of the shared upgrade effect (the game templates' `attractionUpgrade`).
    static const std::string& EffectAddress();

    // Takes the effect from the effect pool under the owner's object (local
    // scale one) and plays it; nothing while one still runs. True when started.
    bool Play(Engine::Behaviour& owner);
    // The owner is switched off: its routines stop, so a running burst goes back to the pool now.
    void Cancel();
    // No burst is running (the building may start one).
    bool Finished() const { return m_upEffectFinish; }
    Engine::GameObject* Effect() const { return m_effect.Get(); }

private:
    Engine::Routine ReturnAfter(float seconds);
    bool m_upEffectFinish = true;
    Engine::Ref<Engine::GameObject> m_effect;
};

// A looping sound by sound id while the object is active, as loud as the
// game's effects and muted with them.
class ServiceAmbientSound : public Engine::Behaviour {
public:
    std::string m_soundId;

    void OnEnable() override;
    void OnDisable() override;
    // Follows the player's sound switch while it plays.
    void Update() override;
    Engine::AudioSource* Source() const { return m_source; }

private:
    Engine::Routine LoadAndPlay();
    Engine::AudioSource* m_source = nullptr;
    unsigned m_request = 0;
};

}  // namespace Bustlefield::ParkBuildings
