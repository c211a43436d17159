#pragma once
// The game's sound player: effects and background music by sound id,
// following the player's two switches (music on/off, sounds on/off). It lives
// on the project context's object for the whole run; features reach it
// through ISoundPlayer (injected) for effects and through events for music, settings
// changes and fades. Clips are loaded by address each time (the asset side
// keeps them) and play on two sources of its own object: one for effects,
// one (looping) for music.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Audio/Audio.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/Task.h"
#include "Engine/DI/Hooks.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/services/SoundEvents.h"
#include "Game/services/sound/ISoundPlayer.h"

namespace GameEvents {
struct MusicStateChanged;
struct SoundEffectsStateRequest;
struct MusicRequest;
struct SoundFadeRequest;
}  // namespace GameEvents

namespace Bustlefield::Progress {
class IPlayerService;
}

namespace Bustlefield::Sound {

class SoundManager : public Engine::Behaviour,
                     public ISoundPlayer,
                     public Engine::DI::IInitializable,
                     public Engine::DI::IDisposable {
public:
    using Interfaces = Engine::DI::Interfaces<ISoundPlayer>;

    // Where every sound address starts, and the folder of the game's sounds below it.
    static constexpr const char* AssetsRoot = "Assets/";
    static constexpr const char* AudioFolder = "_Core/ArtAssets/Audio/";

    using ClipLoader = std::function<Engine::Task<std::shared_ptr<Engine::AudioClip>>(const std::string& address)>;

    SoundManager();

    // The sound player; valid after Initialize (null once it is gone).
    static SoundManager* Instance();

    void Construct(Progress::IPlayerService* playerService);
    void Initialize() override;
    void Dispose() override;

    // Applies the two switches to the sources that exist.
    void UpdateState();
    // Plays an effect once.
    void PlaySound(const std::string& soundID) override;
    // The same as PlaySound: there is no positional sound.
    void Play3DSound(const std::string& soundID, Engine::Transform* tran) override;
    // Starts looping music (replacing the track of the one music source).
    void PlayMusic(const std::string& soundID);
    // The asset address of one variant of the id, chosen uniformly; "Assets/" alone for an unknown id.
    std::string GetAudioPath(const std::string& key) const;
    // Mutes the effects source.
    void DeleWxSound();

    // The sound table: id -> file paths below "Assets/", in the order it is built.
    const std::vector<std::pair<std::string, std::vector<std::string>>>& audioPath() const { return m_audioPath; }

    // The two sources, once created.
    Engine::AudioSource* sound() const { return m_sound.Get(); }
    Engine::AudioSource* musicAudioContext() const { return m_music.Get(); }
    // The sound id of the last music played ("" before any): what the player hears with music on.
    const std::string& CurrentMusic() const { return m_currentMusic; }

    // Replaces how clips are loaded (tests); the default loads by address under Data/.
    void SetClipLoader(ClipLoader loader);

    void Start() override;

private:
    void OnMusicStateChanged(const GameEvents::MusicStateChanged& e);
    void OnSoundEffectsStateRequest(const GameEvents::SoundEffectsStateRequest& e);
    void OnMusicRequest(const GameEvents::MusicRequest& e);
    void OnSoundFadeRequest(const GameEvents::SoundFadeRequest& e);
    Engine::Routine Fade(float duration, float from, float to);
    bool MusicEnabled() const;
    bool SoundsEnabled() const;

    Progress::IPlayerService* m_playerService = nullptr;
    Engine::Ref<Engine::AudioSource> m_sound;
    Engine::Ref<Engine::AudioSource> m_music;
    std::vector<std::pair<std::string, std::vector<std::string>>> m_audioPath;
    ClipLoader m_loader;
    unsigned m_musicRequest = 0;
    std::string m_currentMusic;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Sound
