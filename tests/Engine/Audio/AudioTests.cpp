/*
 * Checks sources, clips and the listener mostly against a fake device that keeps its voices in a
 * map. The fixture installs the fake and steps the world by a fixed time, and the tests compare
 * what a source reports with what the device was asked to do. The fake never ends a voice by
 * itself, so a clip's end has to come from the engine's timing as frames run. The clip file tests
 * add a temporary data folder, and some of them swap in the null device or SDL2_mixer.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <signal.h>
#include <unistd.h>

#include <thread>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Engine/Audio/Audio.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Engine/Core/World.h"

using namespace Engine;

namespace {

// Records what the sources ask of the device.
class FakeBackend : public IAudioBackend {
public:
    // Playing and paused are kept apart: a paused voice still counts as playing, and a stopped one
    // stays in the map so a test can look at it afterwards.
    struct VoiceState { std::string clip; bool loop; float volume; bool paused = false; bool playing = true; };
    std::map<int, VoiceState> voices;
    // Ids count up from 1 and are not used twice, so in a fresh test voices[1] is the first sound
    // started and voices[2] the second.
    int next = 1;

    std::string Name() const override { return "fake"; }
    // Reads nothing: whatever the path, the clip comes out 0.5 s long, so a test of real lengths
    // has to install another backend.
    bool Decode(const std::string& path, float& length, std::shared_ptr<void>& data) override {
        length = 0.5f;
        data = std::make_shared<std::string>(path);
        return true;
    }
    int Play(const AudioClip& clip, bool loop, float volume) override {
        voices[next] = {clip.name(), loop, volume};
        return next++;
    }
    // The count check matters because operator[] would add a voice for an unknown id, and a new
    // entry starts as playing, so a stray SetVolume would raise Sounding.
    void Stop(int v) override { if (voices.count(v)) voices[v].playing = false; }
    void SetVolume(int v, float volume) override { if (voices.count(v)) voices[v].volume = volume; }
    void Pause(int v) override { if (voices.count(v)) voices[v].paused = true; }
    void Resume(int v) override { if (voices.count(v)) voices[v].paused = false; }
    bool IsPlaying(int v) const override { auto it = voices.find(v); return it != voices.end() && it->second.playing; }
    int Sounding() const {
        int n = 0;
        for (auto& [id, v] : voices) n += v.playing && !v.paused;
        return n;
    }
};

void WriteWav(const std::filesystem::path& path, float seconds, int rate = 8000) {
    std::filesystem::create_directories(path.parent_path());
    auto samples = static_cast<uint32_t>(seconds * rate);
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    // 36 is what follows the size field besides the samples: 4 bytes of WAVE, 24 of the fmt chunk
    // and 8 of the data chunk's header. For 0.25 s at 8000 Hz that is 2000 samples, 4000 bytes of
    // data and a size of 4036.
    f.write("RIFF", 4); u32(36 + samples * 2); f.write("WAVE", 4);
    f.write("fmt ", 4); u32(16); u16(1); u16(1); u32(static_cast<uint32_t>(rate)); u32(static_cast<uint32_t>(rate) * 2); u16(2); u16(16);
    f.write("data", 4); u32(samples * 2);
    for (uint32_t i = 0; i < samples; ++i) {
        auto s = static_cast<int16_t>(8000 * std::sin(i * 0.3));
        f.write(reinterpret_cast<const char*>(&s), 2);
    }
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Instance().Reset();
        // At 0.1 s a frame the 0.5 s clip spans five frames; the tests look after four and six,
        // away from rounding at the exact end.
        World::Instance().SetManualFrameStep(0.1);
        auto b = std::make_unique<FakeBackend>();
        // Taken before the move, since the unique_ptr is empty afterwards. The pointer is for
        // tests that keep the fake installed.
        fake = b.get();
        Audio::SetBackend(std::move(b));
        source = GameObject::Create("speaker")->AddComponent<AudioSource>();
        clip = AudioClip::Create("beep", 0.5f);
    }
    void TearDown() override {
        // The world is reset while the backend is still installed. The listener's pause and volume
        // are static and would otherwise carry over into the next test.
        World::Instance().Reset();
        AudioListener::SetPause(false);
        AudioListener::SetVolume(1);
        Audio::Shutdown();
    }
    FakeBackend* fake = nullptr;
    AudioSource* source = nullptr;
    std::shared_ptr<AudioClip> clip;
};

TEST_F(AudioTest, OneShotClipEndsAfterItsLengthAndLoopsKeepGoing) {
    source->SetClip(clip);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    World::Instance().RunFrames(4);
    EXPECT_TRUE(source->isPlaying());
    World::Instance().RunFrames(2);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(fake->Sounding(), 0);  // the device voice was stopped too

    source->SetLoop(true);
    source->Play();
    World::Instance().RunFrames(12);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.2f, 1e-3f);  // 1.2 s into a 0.5 s loop
    EXPECT_TRUE(fake->voices.rbegin()->second.loop);
    source->SetEnabled(false);  // a disabled source falls silent
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(fake->Sounding(), 0);
}

TEST_F(AudioTest, VolumeMuteAndListenerVolumeReachEveryVoice) {
    source->SetClip(clip);
    source->SetVolume(0.5f);
    source->Play();
    // The one-shot's own factor multiplies the source's volume: 0.5 * 0.5 = 0.25, and the
    // listener's 0.5 below makes it 0.125.
    source->PlayOneShot(clip, 0.5f);
    EXPECT_EQ(source->voiceCount(), 2);
    EXPECT_FLOAT_EQ(fake->voices[1].volume, 0.5f);
    EXPECT_FLOAT_EQ(fake->voices[2].volume, 0.25f);
    source->SetMute(true);
    EXPECT_FLOAT_EQ(fake->voices[1].volume, 0.f);
    EXPECT_FLOAT_EQ(fake->voices[2].volume, 0.f);
    EXPECT_TRUE(source->isPlaying());  // muted sources still play
    source->SetMute(false);
    AudioListener::SetVolume(0.5f);
    EXPECT_FLOAT_EQ(fake->voices[1].volume, 0.25f);
    EXPECT_FLOAT_EQ(fake->voices[2].volume, 0.125f);
    source->SetVolume(3);  // clamped
    EXPECT_FLOAT_EQ(source->volume(), 1.f);
}

TEST_F(AudioTest, OneShotsOverlapWithoutChangingTheClip) {
    auto other = AudioClip::Create("chime", 0.3f);
    source->PlayOneShot(clip);
    source->PlayOneShot(other);
    source->PlayOneShot(other);
    EXPECT_EQ(source->clip(), nullptr);
    EXPECT_EQ(fake->Sounding(), 3);
    World::Instance().RunFrames(4);  // the 0.3 s chimes end, the 0.5 s beep goes on
    EXPECT_EQ(source->voiceCount(), 1);
    EXPECT_TRUE(source->isPlaying());
    World::Instance().RunFrames(2);
    EXPECT_FALSE(source->isPlaying());
    Log::Capture capture;
    source->PlayOneShot(nullptr);
    source->Play();  // no clip set
    EXPECT_EQ(capture.Count("AudioSource"), 2u);
    EXPECT_EQ(fake->Sounding(), 0);
}

TEST_F(AudioTest, ListenerPauseHoldsEverySourceExceptThoseThatIgnoreIt) {
    auto* menuSound = GameObject::Create("menu")->AddComponent<AudioSource>();
    menuSound->SetIgnoreListenerPause(true);
    source->SetClip(clip);
    menuSound->SetClip(clip);
    source->Play();
    AudioListener::SetPause(true);
    menuSound->Play();
    source->PlayOneShot(clip);  // started while paused: held too
    EXPECT_EQ(fake->Sounding(), 1);
    World::Instance().RunFrames(10);
    EXPECT_FALSE(menuSound->isPlaying());  // it ran its 0.5 s
    EXPECT_EQ(source->time(), 0.f);        // held sources keep their place
    AudioListener::SetPause(false);
    // Both belong to the source, its clip and its one-shot; the menu sound has already ended. Held
    // at 0 until now, they finish within the next six frames, 0.6 s.
    EXPECT_EQ(fake->Sounding(), 2);
    World::Instance().RunFrames(6);
    EXPECT_FALSE(source->isPlaying());

    // A source paused by itself stays paused when the listener resumes.
    source->Play();
    source->Pause();
    AudioListener::SetPause(true);
    AudioListener::SetPause(false);
    EXPECT_FALSE(source->isPlaying());
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
}

// Adds a data folder holding one real WAV. The base fixture is set up first and torn down last,
// and the process id in the folder's name keeps simultaneous runs apart.
class ClipFiles : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        dir = std::filesystem::temp_directory_path() / ("bf-audio-" + std::to_string(::getpid()));
        WriteWav(dir / "Sfx/Pop.wav", 0.25f);
        before = Paths::DataDir();
        Paths::SetDataDir(dir.string());
    }
    void TearDown() override {
        Paths::SetDataDir(before);
        std::filesystem::remove_all(dir);
        AudioTest::TearDown();
    }
    std::filesystem::path dir;
    std::string before;
};

TEST_F(ClipFiles, AddressesResolveUnderDataAndLoadOnTheNextFrame) {
    struct Case { const char* address; bool found; };
    const Case cases[] = {
        {"Sfx/Pop.wav", true},
        {"Assets/Sfx/Pop.wav", true},
        {"Assets/Sfx/Pop.mp3", true},  // the address keeps its name; the file is a WAV
        {"Assets/Sfx/Nope.mp3", false},
        {"Assets/", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(AudioClip::ResolveFile(c.address).has_value(), c.found) << c.address;

    auto task = AudioClip::LoadAsync("Assets/Sfx/Pop.mp3");
    EXPECT_FALSE(task.IsDone());
    World::Instance().RunFrame();
    ASSERT_TRUE(task.IsSucceeded());
    EXPECT_EQ(task.Result()->name(), "Assets/Sfx/Pop.mp3");
    EXPECT_EQ(AudioClip::Load("Assets/Sfx/Pop.mp3"), task.Result());  // kept loaded

    Log::Capture capture;
    auto missing = AudioClip::LoadAsync("Assets/Sfx/Nope.mp3");
    World::Instance().RunFrame();
    EXPECT_TRUE(missing.IsFaulted());
    EXPECT_TRUE(capture.Contains(Log::Level::Error, "Nope.mp3"));
}

TEST_F(ClipFiles, NullDeviceTimesClipsFromTheirWavHeader) {
    // The fake would say 0.5 s for this file, so the 0.25 s below has to come from the null
    // device. Two frames are 0.2 s, inside the clip, and the third passes its end.
    Audio::SetBackend(MakeNullAudioBackend());
    auto pop = AudioClip::Load("Sfx/Pop.wav");
    ASSERT_TRUE(pop);
    EXPECT_NEAR(pop->length(), 0.25f, 1e-3f);
    source->SetClip(pop);
    source->Play();
    World::Instance().RunFrames(2);
    EXPECT_TRUE(source->isPlaying());
    World::Instance().RunFrames(1);
    EXPECT_FALSE(source->isPlaying());
}

// The one test on a real device: SDL2_mixer on SDL's dummy audio driver.
TEST_F(ClipFiles, MixerPlaysOnTheDummyDevice) {
    auto mixer = MakeMixerAudioBackend();
    ASSERT_NE(mixer, nullptr);
    IAudioBackend* device = mixer.get();
    Audio::SetBackend(std::move(mixer));
    auto pop = AudioClip::Load("Sfx/Pop.wav");
    ASSERT_TRUE(pop);
    EXPECT_NEAR(pop->length(), 0.25f, 0.01f);
    int voice = device->Play(*pop, true, 0.5f);
    ASSERT_GE(voice, 0);
    EXPECT_TRUE(device->IsPlaying(voice));
    device->Stop(voice);
    EXPECT_FALSE(device->IsPlaying(voice));
    int again = device->Play(*pop, false, 1);
    EXPECT_NE(again, voice);
    device->Stop(voice);  // a stale voice leaves the channel's new sound alone
    EXPECT_TRUE(device->IsPlaying(again));
}

// A kill test forks a running game: the mixer's audio thread may hold the
// device's lock at that moment, and nothing in the child will ever release it.
// The child plays and lets go of its sounds on the silent device instead.
TEST_F(ClipFiles, AChildForkedWhileTheMixerHoldsItsLockPlaysAndFreesWithoutIt) {
    auto mixer = MakeMixerAudioBackend();
    ASSERT_NE(mixer, nullptr);
    Audio::SetBackend(std::move(mixer));
    auto pop = AudioClip::Load("Sfx/Pop.wav");
    ASSERT_TRUE(pop);
    SDL_AudioDeviceID device = 0;
    // SDL numbers devices opened with SDL_OpenAudioDevice from 2, as 1 belongs to the older
    // SDL_OpenAudio; an id that is not open reads as stopped.
    for (SDL_AudioDeviceID id = 2; id < 16 && !device; ++id)
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) device = id;
    // Has to come before the thread: an ASSERT returning early with the thread unjoined would end
    // the process in std::thread's destructor.
    ASSERT_NE(device, 0u) << "the mixer's device is open";
    // Another thread holds the lock across the fork, as the audio callback does.
    std::atomic<int> stage{0};
    std::thread holder([&] {
        SDL_LockAudioDevice(device);
        stage = 1;
        while (stage.load() != 2) std::this_thread::yield();
        SDL_UnlockAudioDevice(device);
    });
    while (stage.load() != 1) std::this_thread::yield();
    // The fast style forks without starting the program anew, so the child inherits the locked
    // device but not the holder thread.
    GTEST_FLAG_SET(death_test_style, "fast");
    // The block runs in the child, so freeing pop and changing the backend there leave the
    // parent's as they are. std::_Exit ends it without running exit handlers or static
    // destructors.
    EXPECT_EXIT(
        {
            alarm(20);  // a wedged child is killed by the alarm instead of hanging the suite
            source->SetClip(pop);
            source->Play();
            source->Stop();
            pop.reset();
            Audio::SetBackend(MakeNullAudioBackend());
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    // Reached once the child has ended, so the lock was held for the child's whole life.
    stage = 2;
    holder.join();
}

}  // namespace
