#pragma once
// Audio: clips loaded by address from Data/, sources that play them once or
// looping with a volume and a mute switch, and the listener's global pause
// flag and volume. Sound goes out through a backend: SDL2_mixer in a window,
// a silent null device headless (or when no audio device opens), or a fake
// that tests install. What a source is doing (playing, how far, finished) is
// kept here from the clip's length, so it is the same on every backend.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Task.h"

namespace Engine {

class AudioClip;

// Where sound goes. Voices are ids of sounds started on the device.
class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    virtual std::string Name() const = 0;
    // Reads the file into whatever the device plays; false when it cannot.
    // Sets the clip's length (seconds; 0 when unknown) and its data.
    virtual bool Decode(const std::string& path, float& lengthSeconds, std::shared_ptr<void>& data) = 0;
    // Starts a clip; -1 when it cannot be played.
    virtual int Play(const AudioClip& clip, bool loop, float volume) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual bool IsPlaying(int voice) const = 0;
};

// The silent device: decodes WAV headers for the length, plays nothing.
std::unique_ptr<IAudioBackend> MakeNullAudioBackend();
// SDL2_mixer on SDL's current audio driver; null when the device does not open.
std::unique_ptr<IAudioBackend> MakeMixerAudioBackend();

namespace Audio {
// The backend in use: the one set, else the mixer in a window run and the null device headless.
IAudioBackend& Backend();
// Replaces the backend (stops every source and forgets loaded clips).
void SetBackend(std::unique_ptr<IAudioBackend> backend);
// Stops everything and closes the device.
void Shutdown();
// In a forked child: the silent device replaces the current one, which is left
// as it is (its threads did not survive the fork, so it cannot be closed).
void AbandonBackendInForkedChild();
}  // namespace Audio

class AudioClip {
public:
    const std::string& name() const { return m_name; }     // the address it was loaded by
    const std::string& path() const { return m_path; }     // the file
    float length() const { return m_length; }
    const std::shared_ptr<void>& data() const { return m_data; }

    // The file an address names under Data/ ("Assets/" is the catalogue's prefix;
    // a clip whose named file is missing is found with the same name as .wav or .ogg).
    static std::optional<std::string> ResolveFile(const std::string& address);
    // Loads at once (kept loaded for later requests); null when missing or unreadable.
    static std::shared_ptr<AudioClip> Load(const std::string& address);
    // Loads on the main thread's next frame, as the asset catalogue answers; faults when missing.
    static Task<std::shared_ptr<AudioClip>> LoadAsync(const std::string& address);
    // A clip from data already decoded (tests and generated sounds).
    static std::shared_ptr<AudioClip> Create(const std::string& name, float length, std::shared_ptr<void> data = {});
    static void ClearCache();
    static int LoadedCount();

private:
    std::string m_name, m_path;
    float m_length = 0;
    std::shared_ptr<void> m_data;
};

// The ear of the game: the global pause flag and master volume.
class AudioListener {
public:
    static bool pause();
    // Pauses (or resumes) every source that does not ignore the listener's pause.
    static void SetPause(bool paused);
    static float volume();
    static void SetVolume(float v);
};

class AudioSource : public Behaviour {
public:
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip() const { return m_clip; }
    void SetClip(std::shared_ptr<AudioClip> c) { m_clip = std::move(c); }
    float volume() const { return m_volume; }
    void SetVolume(float v);
    bool mute() const { return m_mute; }
    void SetMute(bool m);
    bool loop() const { return m_loop; }
    void SetLoop(bool l) { m_loop = l; }
    bool playOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool p) { m_playOnAwake = p; }
    bool ignoreListenerPause() const { return m_ignorePause; }
    void SetIgnoreListenerPause(bool i);

    // Plays the clip from its start (a playing one restarts).
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip once over whatever else plays, at volume x scale; does not change the clip.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);

    // The clip or a one-shot is sounding (paused sources are not playing).
    bool isPlaying() const;
    float time() const { return m_time; }
    int voiceCount() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The listener's pause changed (internal).
    void ApplyListenerPause(bool paused);
    void ApplyVolume();

private:
    float EffectiveVolume() const;
    struct Voice { int id; float left; float scale; };

    std::shared_ptr<AudioClip> m_clip;
    float m_volume = 1;
    bool m_mute = false;
    bool m_loop = false;
    bool m_playOnAwake = true;
    bool m_ignorePause = false;
    bool m_playing = false;
    bool m_paused = false;
    bool m_started = false;
    float m_time = 0;
    int m_voice = -1;
    std::vector<Voice> m_oneShots;
};

}  // namespace Engine
