// SDL2_mixer as the audio device: one mixer channel per voice, grown on demand.
#include <SDL.h>
#include <SDL_mixer.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

#include "Engine/Audio/Audio.h"
#include "Engine/Core/Log.h"

namespace Engine {

namespace {

// A process forked from a running game (a kill test's child) has none of the
// mixer's threads, and the audio lock may have been held by one at the fork:
// the child drops the mixer for the silent device and leaks every chunk
// rather than free it under that lock.
std::atomic<bool> g_forkedChild{false};

void InForkedChild() {
    g_forkedChild = true;
    Audio::AbandonBackendInForkedChild();
}

class MixerBackend : public IAudioBackend {
public:
    bool Open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Error(std::string("Audio: SDL audio did not start: ") + SDL_GetError());
            return false;
        }
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            Log::Error(std::string("Audio: the mixer did not open: ") + Mix_GetError());
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        m_open = true;
        static const int hooked = pthread_atfork(nullptr, nullptr, &InForkedChild);
        (void)hooked;
        Mix_QuerySpec(&m_freq, &m_format, &m_channels);
        Grow(32);
        return true;
    }
    ~MixerBackend() override {
        if (!m_open) return;
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    std::string Name() const override { return "SDL2_mixer"; }

    bool Decode(const std::string& path, float& length, std::shared_ptr<void>& data) override {
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) {
            Log::Error("Audio: " + path + ": " + Mix_GetError());
            return false;
        }
        int frame = SDL_AUDIO_BITSIZE(m_format) / 8 * m_channels;
        length = frame > 0 && m_freq > 0 ? static_cast<float>(chunk->alen / frame) / m_freq : 0;
        data = std::shared_ptr<Mix_Chunk>(chunk, [](Mix_Chunk* c) {
            if (!g_forkedChild) Mix_FreeChunk(c);
        });
        return true;
    }

    int Play(const AudioClip& clip, bool loop, float volume) override {
        auto* chunk = static_cast<Mix_Chunk*>(clip.data().get());
        if (!chunk) return -1;
        int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (ch < 0) {
            Grow(static_cast<int>(m_generation.size()) * 2);
            ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        }
        if (ch < 0) {
            Log::Warning(std::string("Audio: no channel for ") + clip.name() + ": " + Mix_GetError());
            return -1;
        }
        Mix_Volume(ch, ToMixer(volume));
        // A voice id names one use of a channel, so a stale id never touches a later sound.
        int gen = ++m_generation[static_cast<size_t>(ch)];
        return (gen << 10) | ch;
    }

    void Stop(int voice) override {
        if (int ch = Channel(voice); ch >= 0) Mix_HaltChannel(ch);
    }
    void SetVolume(int voice, float volume) override {
        if (int ch = Channel(voice); ch >= 0) Mix_Volume(ch, ToMixer(volume));
    }
    void Pause(int voice) override {
        if (int ch = Channel(voice); ch >= 0) Mix_Pause(ch);
    }
    void Resume(int voice) override {
        if (int ch = Channel(voice); ch >= 0) Mix_Resume(ch);
    }
    bool IsPlaying(int voice) const override {
        int ch = Channel(voice);
        return ch >= 0 && Mix_Playing(ch) != 0;
    }

private:
    static int ToMixer(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }
    void Grow(int n) {
        n = std::min(n, 1024);
        Mix_AllocateChannels(n);
        m_generation.resize(static_cast<size_t>(n), 0);
    }
    int Channel(int voice) const {
        if (voice < 0) return -1;
        int ch = voice & 1023, gen = voice >> 10;
        if (ch >= static_cast<int>(m_generation.size()) || m_generation[static_cast<size_t>(ch)] != gen) return -1;
        return ch;
    }

    bool m_open = false;
    int m_freq = 0, m_channels = 0;
    Uint16 m_format = 0;
    std::vector<int> m_generation;
};

}  // namespace

std::unique_ptr<IAudioBackend> MakeMixerAudioBackend() {
    auto b = std::make_unique<MixerBackend>();
    if (!b->Open()) return nullptr;
    return b;
}

}  // namespace Engine
