/*
 * Plays clips through one process-wide backend and keeps each source's progress by its own clock.
 * Audio::Backend() creates the device on first use, while code that only stops or adjusts voices
 * tests Current() so that it never opens one. Clips are cached by address and hold data made by
 * the device, so both are dropped together. Sources join a shared list when enabled and leave it
 * when disabled or destroyed, and the listener's pause and volume reach them through that list.
 * Update counts down clips and one-shots and stops their voices when the time is up.
 */
#include "Engine/Audio/Audio.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <unordered_map>
#include <unordered_set>

#include "Engine/Core/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/MainThread.h"
#include "Engine/Core/Paths.h"
#include "Engine/Core/Time.h"

namespace Engine {

namespace {

// Never destroyed: sources living in the world may die during static destruction.
std::unique_ptr<IAudioBackend>& Current() {
    static auto* backend = new std::unique_ptr<IAudioBackend>();
    return *backend;
}

std::unordered_map<std::string, std::shared_ptr<AudioClip>>& ClipCache() {
    static auto* cache = new std::unordered_map<std::string, std::shared_ptr<AudioClip>>();
    return *cache;
}

std::vector<AudioSource*>& Sources() {
    static auto* sources = new std::vector<AudioSource*>();
    return *sources;
}

bool g_listenerPaused = false;
float g_listenerVolume = 1;

// The silent device: every voice "plays" until stopped; the sources time their clips themselves.
class NullBackend : public IAudioBackend {
public:
    std::string Name() const override { return "null"; }
    // Any regular file is accepted; one that SDL cannot read as WAV keeps length 0.
    bool Decode(const std::string& path, float& length, std::shared_ptr<void>& data) override {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) return false;
        length = 0;
        SDL_AudioSpec wav;
        Uint8* buffer = nullptr;
        Uint32 bytes = 0;
        if (SDL_LoadWAV(path.c_str(), &wav, &buffer, &bytes)) {
            int frame = SDL_AUDIO_BITSIZE(wav.format) / 8 * wav.channels;
            // Whole sample frames over the rate: 176400 bytes of 16-bit stereo at 44100 Hz have
            // 4-byte frames, so 44100 frames, 1 second.
            if (frame > 0 && wav.freq > 0) length = static_cast<float>(bytes / frame) / wav.freq;
            SDL_FreeWAV(buffer);
        }
        data.reset();
        return true;
    }
    int Play(const AudioClip&, bool, float) override {
        int id = m_next++;
        m_playing.insert(id);
        return id;
    }
    void Stop(int voice) override { m_playing.erase(voice); }
    void SetVolume(int, float) override {}
    void Pause(int) override {}
    void Resume(int) override {}
    bool IsPlaying(int voice) const override { return m_playing.count(voice) > 0; }

private:
    int m_next = 1;
    std::unordered_set<int> m_playing;
};

void StopAllSources() {
    for (auto* s : std::vector<AudioSource*>(Sources())) s->Stop();
}

}  // namespace

std::unique_ptr<IAudioBackend> MakeNullAudioBackend() { return std::make_unique<NullBackend>(); }

// ---- the backend in use -------------------------------------------------------------
namespace Audio {
IAudioBackend& Backend() {
    auto& b = Current();
    if (!b) {
        // The headless flag is read only while no backend is set, so changing it later does not
        // swap a device already in use.
        if (!Application::isHeadless()) b = MakeMixerAudioBackend();
        if (!b) b = MakeNullAudioBackend();
        Log::Info("Audio: using the " + b->Name() + " device");
    }
    return *b;
}

void SetBackend(std::unique_ptr<IAudioBackend> backend) {
    // Sources stop first, while their voice ids still belong to the old device. A null backend is
    // allowed: the next Backend() call then chooses one afresh.
    StopAllSources();
    ClipCache().clear();  // clips hold data of the old device
    Current() = std::move(backend);
}

// The pointer is released before the assignment, which would otherwise run the old device's
// destructor.
void AbandonBackendInForkedChild() {
    (void)Current().release();
    Current() = MakeNullAudioBackend();
}

void Shutdown() {
    StopAllSources();
    // Cleared before the device goes, so data owned by the cache alone is freed while the device
    // is still open.
    ClipCache().clear();
    Current().reset();
}
}  // namespace Audio

// ---- clips ----------------------------------------------------------------------------
std::optional<std::string> AudioClip::ResolveFile(const std::string& address) {
    // "Assets/Sfx/hit.mp3" tries Sfx/hit.mp3, then Sfx/hit.wav and Sfx/hit.ogg, and only then the
    // same three names with "Assets/" kept.
    if (address.empty()) return std::nullopt;
    std::vector<std::string> rel;
    const std::string prefix = "Assets/";
    if (address.rfind(prefix, 0) == 0) rel.push_back(address.substr(prefix.size()));
    rel.push_back(address);
    std::error_code ec;
    for (const auto& r : rel) {
        // The address "Assets/" alone leaves an empty name once the prefix is cut; folder names
        // are skipped as well.
        if (r.empty() || r.back() == '/') continue;
        std::filesystem::path p(Paths::Data(r));
        if (std::filesystem::is_regular_file(p, ec)) return p.string();
        for (const char* ext : {".wav", ".ogg"}) {
            auto alt = p;
            alt.replace_extension(ext);
            if (std::filesystem::is_regular_file(alt, ec)) return alt.string();
        }
    }
    return std::nullopt;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& address) {
    auto& cache = ClipCache();
    // The key is the address as given, not the file, so two spellings of one file make two clips.
    // Failures are not stored, and a later request looks again.
    if (auto it = cache.find(address); it != cache.end()) return it->second;
    auto file = ResolveFile(address);
    if (!file) {
        Log::Error("Audio: no sound file for '" + address + "'");
        return nullptr;
    }
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->m_name = address;
    clip->m_path = *file;
    if (!Audio::Backend().Decode(*file, clip->m_length, clip->m_data)) {
        Log::Error("Audio: cannot read " + *file);
        return nullptr;
    }
    cache[address] = clip;
    return clip;
}

Task<std::shared_ptr<AudioClip>> AudioClip::LoadAsync(const std::string& address) {
    Task<std::shared_ptr<AudioClip>> task;
    // The address is captured by value because the caller's string may be gone when the posted
    // function runs.
    MainThread::Post([task, address]() mutable {
        auto clip = Load(address);
        if (clip) task.Complete(clip);
        else task.Fail("no sound at '" + address + "'");
    });
    return task;
}

// The clip stays out of the cache and has no path; a negative length becomes 0.
std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, float length, std::shared_ptr<void> data) {
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->m_name = name;
    clip->m_length = std::max(0.f, length);
    clip->m_data = std::move(data);
    return clip;
}

void AudioClip::ClearCache() { ClipCache().clear(); }
int AudioClip::LoadedCount() { return static_cast<int>(ClipCache().size()); }

// ---- the listener -------------------------------------------------------------------
bool AudioListener::pause() { return g_listenerPaused; }
void AudioListener::SetPause(bool paused) {
    if (g_listenerPaused == paused) return;
    g_listenerPaused = paused;
    for (auto* s : std::vector<AudioSource*>(Sources())) s->ApplyListenerPause(paused);
}
float AudioListener::volume() { return g_listenerVolume; }
void AudioListener::SetVolume(float v) {
    g_listenerVolume = std::clamp(v, 0.f, 1.f);
    for (auto* s : std::vector<AudioSource*>(Sources())) s->ApplyVolume();
}

// ---- sources ----------------------------------------------------------------------------
AudioSource::~AudioSource() {
    auto& l = Sources();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
    if (Current()) {
        if (m_voice >= 0) Current()->Stop(m_voice);
        for (auto& v : m_oneShots) Current()->Stop(v.id);
    }
}

float AudioSource::EffectiveVolume() const { return m_mute ? 0.f : m_volume * g_listenerVolume; }

void AudioSource::ApplyVolume() {
    if (!Current()) return;
    float v = EffectiveVolume();
    if (m_voice >= 0) Current()->SetVolume(m_voice, v);
    for (auto& o : m_oneShots) Current()->SetVolume(o.id, v * o.scale);
}

void AudioSource::SetVolume(float v) {
    m_volume = std::clamp(v, 0.f, 1.f);
    ApplyVolume();
}

void AudioSource::SetMute(bool m) {
    if (m_mute == m) return;
    m_mute = m;
    ApplyVolume();
}

// Applied at once, so a source that starts ignoring the pause in the middle of one is heard again.
void AudioSource::SetIgnoreListenerPause(bool i) {
    m_ignorePause = i;
    ApplyListenerPause(g_listenerPaused);
}

void AudioSource::ApplyListenerPause(bool paused) {
    auto& b = Audio::Backend();
    bool hold = paused && !m_ignorePause;
    for (auto& o : m_oneShots) hold ? b.Pause(o.id) : b.Resume(o.id);
    // A voice paused by its own Pause() is left alone, or lifting the listener's pause would
    // resume it too.
    if (m_voice >= 0 && !m_paused) hold ? b.Pause(m_voice) : b.Resume(m_voice);
}

void AudioSource::Play() {
    if (!m_clip) {
        Log::Warning("AudioSource: no clip to play on '" + name() + "'");
        return;
    }
    auto& b = Audio::Backend();
    // Only the clip's voice is restarted; one-shots already sounding go on.
    if (m_voice >= 0) b.Stop(m_voice);
    m_voice = b.Play(*m_clip, m_loop, EffectiveVolume());
    // A refused voice (-1) leaves the source not playing, but m_started below is set all the same.
    m_playing = m_voice >= 0;
    m_paused = false;
    m_time = 0;
    m_started = true;
    // Held without setting m_paused, so ApplyListenerPause resumes it when the listener's pause
    // ends.
    if (m_playing && g_listenerPaused && !m_ignorePause) b.Pause(m_voice);
}

void AudioSource::Stop() {
    if (Current()) {
        if (m_voice >= 0) Current()->Stop(m_voice);
        for (auto& o : m_oneShots) Current()->Stop(o.id);
    }
    m_voice = -1;
    m_oneShots.clear();
    m_playing = false;
    m_paused = false;
    m_time = 0;
}

// Holds the clip's voice only; one-shots keep sounding and keep isPlaying() true.
void AudioSource::Pause() {
    if (!m_playing || m_paused) return;
    m_paused = true;
    Audio::Backend().Pause(m_voice);
}

void AudioSource::UnPause() {
    if (!m_paused) return;
    m_paused = false;
    // Under a listener pause only the flag is cleared, and the voice resumes when that pause is
    // lifted.
    if (!(g_listenerPaused && !m_ignorePause)) Audio::Backend().Resume(m_voice);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float scale) {
    if (!clip) {
        Log::Warning("AudioSource: PlayOneShot without a clip on '" + name() + "'");
        return;
    }
    auto& b = Audio::Backend();
    int id = b.Play(*clip, false, EffectiveVolume() * scale);
    if (id < 0) return;
    if (g_listenerPaused && !m_ignorePause) b.Pause(id);
    // The scale is kept so that ApplyVolume can work out this voice's volume again later.
    m_oneShots.push_back({id, clip->length(), scale});
}

bool AudioSource::isPlaying() const { return (m_playing && !m_paused) || !m_oneShots.empty(); }

int AudioSource::voiceCount() const { return (m_voice >= 0 ? 1 : 0) + static_cast<int>(m_oneShots.size()); }

void AudioSource::OnEnable() {
    auto& l = Sources();
    if (std::find(l.begin(), l.end(), this) == l.end()) l.push_back(this);
    // m_started is never reset, not even by Stop, so enabling the source again does not replay the
    // clip.
    if (m_playOnAwake && m_clip && !m_started) Play();
}

void AudioSource::OnDisable() {
    // Stopped before leaving the list, since listener changes no longer reach the source after
    // that.
    Stop();
    auto& l = Sources();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

void AudioSource::Update() {
    // The clocks stand still along with the held voices, so nothing runs out during the pause.
    if (g_listenerPaused && !m_ignorePause) return;
    // Sound runs in real time, whatever the game's time scale.
    float dt = Time::unscaledDeltaTime();
    auto& b = Audio::Backend();
    for (auto& o : m_oneShots) o.left -= dt;
    // The predicate also stops each expired voice before its entry, the only record of the id, is
    // erased.
    m_oneShots.erase(std::remove_if(m_oneShots.begin(), m_oneShots.end(),
                                    [&](const Voice& v) {
                                        if (v.left > 0) return false;
                                        b.Stop(v.id);
                                        return true;
                                    }),
                     m_oneShots.end());
    if (m_playing && !m_paused) {
        m_time += dt;
        float len = m_clip ? m_clip->length() : 0;
        // Time wraps and keeps the remainder: at length 2, 1.9 plus 0.2 becomes 0.1. Length 0 must
        // stay out, as the subtraction would never end; such a loop plays until stopped.
        if (m_loop && len > 0) {
            while (m_time >= len) m_time -= len;
        } else if (!m_loop && m_time >= len) {
            b.Stop(m_voice);
            m_voice = -1;
            m_playing = false;
            m_time = 0;
        }
    }
}

}  // namespace Engine
