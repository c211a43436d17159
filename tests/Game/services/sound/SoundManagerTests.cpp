/*
 * Checks how the sound player turns ids into file addresses, loads clips and plays them on one
 * source for effects and one for music. Events raised on the shared bus and direct calls go in;
 * the addresses asked for and the state of the sources come out. In the fixture a fake catalogue
 * holds each load open until the test completes it, so late and out-of-order arrivals can be
 * staged. The last test leaves the fakes out and goes through the real loader. The loader and the
 * player service must be set before Initialize, which asks for its first clip immediately.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Assets/Catalogue.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/World.h"
#include "Game/events/services/SoundEvents.h"
#include "Game/services/sound/SoundManager.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/SettingsData.h"
#include "VEventManager/EventManager.h"
#include "tests/support/FakePlayerService.h"

using namespace Engine;
using Bustlefield::Sound::SoundManager;
namespace P = Bustlefield::Progress;

namespace {

// Only the device settings are read by the sound player.
struct FakePlayers : TestSupport::FakePlayerService {
    FakePlayers() { loaded = false; }
};

// Loads that the test completes when it wants, in any order.
struct FakeCatalogue {
    struct Pending { std::string address; Task<std::shared_ptr<AudioClip>> task; };
    std::vector<Pending> pending;
    std::vector<std::string> asked;
    SoundManager::ClipLoader Loader() {
        return [this](const std::string& address) {
            asked.push_back(address);
            // One copy of the task is kept and one is returned. Completing the kept copy has to
            // finish the load the player is waiting for, so both must stand for the same load.
            Task<std::shared_ptr<AudioClip>> t;
            pending.push_back({address, t});
            return t;
        };
    }
    void Complete(size_t i) {
        auto& p = pending.at(i);
        // The bare root is the address an unknown id leads to, so it fails here as a missing asset
        // would.
        if (p.address == "Assets/") p.task.Fail("no asset");
        else p.task.Complete(AudioClip::Create(p.address, 2.0f));
    }
    void CompleteAll() {
        // Oldest first, and the size is read again on each pass, so a load asked for during a
        // completion is finished too. Entries are not removed, so a second call also reaches loads
        // that are already complete, and these must not play again.
        for (size_t i = 0; i < pending.size(); ++i) Complete(i);
    }
};

const std::string kAudio = "Assets/_Core/ArtAssets/Audio/";

class SoundPlayer : public ::testing::Test {
protected:
    void SetUp() override {
        World::Instance().Reset();
        Audio::SetBackend(MakeNullAudioBackend());
        sm = GameObject::Create("ProjectContext")->AddComponent<SoundManager>();
        sm->SetClipLoader(catalogue.Loader());
        sm->Construct(&players);
    }
    void TearDown() override {
        // Dispose takes the listeners off the bus, which outlives the player, so it runs before
        // the World is reset. A test that has destroyed the player itself sets the pointer to null
        // to skip this.
        if (sm && !sm->IsDestroyed()) sm->Dispose();
        World::Instance().Reset();
        Audio::Shutdown();
    }
    void SetSwitches(bool music, bool sounds) {
        players.settings.musicEnabled = music;
        players.settings.soundsEnabled = sounds;
        // The event carries no values: the player reads the settings again when it arrives, so
        // they have to be written first.
        VEventManager::EventManager::Instance().Raise(GameEvents::MusicStateChanged{});
    }
    void RequestMusic(const std::string& playlist) {
        VEventManager::EventManager::Instance().Raise(GameEvents::MusicRequest{.playlist = playlist});
    }
    FakePlayers players;
    FakeCatalogue catalogue;
    SoundManager* sm = nullptr;
};

TEST_F(SoundPlayer, InitialisePublishesListensAndPlaysTheWelcomeScreen) {
    auto& bus = VEventManager::EventManager::Instance();
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    sm->Initialize();
    EXPECT_EQ(SoundManager::Instance(), sm);
    EXPECT_EQ(bus.ListenerCountOf<GameEvents::MusicStateChanged>(), 1u);
    EXPECT_EQ(bus.ListenerCountOf<GameEvents::MusicRequest>(), 1u);
    EXPECT_EQ(bus.ListenerCountOf<GameEvents::SoundFadeRequest>(), 1u);
    ASSERT_EQ(catalogue.asked, (std::vector<std::string>{kAudio + "SoundEffects_Pellworth/Gameplay/WelcomeScreen.mp3"}));
    EXPECT_EQ(sm->sound(), nullptr);  // the effects source waits for the first clip
    catalogue.CompleteAll();
    ASSERT_NE(sm->sound(), nullptr);
    EXPECT_TRUE(sm->sound()->isPlaying());
    EXPECT_EQ(sm->sound()->clip(), nullptr);  // played as a one-shot

    sm->Dispose();
    EXPECT_EQ(bus.ListenerCountOf<GameEvents::MusicStateChanged>(), 0u);
    EXPECT_EQ(bus.ListenerCountOf<GameEvents::MusicRequest>(), 0u);
    EXPECT_EQ(bus.ListenerCountOf<GameEvents::SoundFadeRequest>(), 0u);
    GameObject::DestroyImmediate(sm->gameObject());
    EXPECT_EQ(SoundManager::Instance(), nullptr);  // never a dangling player
    // TearDown would otherwise use a pointer to a destroyed object.
    sm = nullptr;
}

TEST_F(SoundPlayer, SoundsOffLoadsNothingAndSwitchingOnUnmutes) {
    sm->Initialize();
    catalogue.CompleteAll();
    sm->PlaySound("UIselect");
    catalogue.CompleteAll();
    // One voice is the welcome sound and the other is this effect.
    EXPECT_EQ(sm->sound()->voiceCount(), 2);  // effects overlap on the one source

    SetSwitches(true, false);
    EXPECT_TRUE(sm->sound()->mute());
    size_t asked = catalogue.asked.size();
    sm->PlaySound("UIselect");
    sm->Play3DSound("BusHonk", sm->transform());
    EXPECT_EQ(catalogue.asked.size(), asked);  // not even loaded

    SetSwitches(true, true);
    EXPECT_FALSE(sm->sound()->mute());
    sm->PlaySound("UIselect");
    // Exactly one more load: the two requests made while sounds were off were dropped, not queued
    // for later.
    EXPECT_EQ(catalogue.asked.size(), asked + 1);

    // Mutes the effects source although the settings still have sounds on.
    sm->DeleWxSound();
    EXPECT_TRUE(sm->sound()->mute());
}

// The switch is looked at when a sound is requested, not again when its clip arrives.
TEST_F(SoundPlayer, AClipArrivingAfterSoundsWentOffStillPlays) {
    sm->PlaySound("UIopen");   // asked while sounds are on
    SetSwitches(true, false);  // no effects source yet: nothing to mute
    catalogue.CompleteAll();
    ASSERT_NE(sm->sound(), nullptr);
    EXPECT_FALSE(sm->sound()->mute());
    EXPECT_TRUE(sm->sound()->isPlaying());
}

TEST_F(SoundPlayer, ThreeVariantsArePickedAboutAThirdEachWithASeed) {
    Random::InitState(20261226);
    std::map<std::string, int> counts;
    const int n = 3000;
    // Each call makes a fresh random pick among the files listed for the id.
    for (int i = 0; i < n; ++i) counts[sm->GetAudioPath("UIupgrade")]++;
    ASSERT_EQ(counts.size(), 3u);
    for (const char* f : {"UIupgrade_01.mp3", "UIupgrade_02.mp3", "UIupgrade_03.mp3"}) {
        int c = counts[kAudio + "SoundEffects_Pellworth/UI/" + f];
        // The expected count is 1000, with a deviation of the square root of 3000 * 1/3 * 2/3,
        // about 26. The fixed seed makes the result the same on each run.
        EXPECT_NEAR(c, n / 3, 100) << f;  // about four standard deviations
    }
    // The same seed gives the same picks.
    Random::InitState(7);
    std::string a = sm->GetAudioPath("VisitorPuking");
    Random::InitState(7);
    EXPECT_EQ(sm->GetAudioPath("VisitorPuking"), a);

    // An unknown id does not throw or give an empty string; it leaves the root with nothing after
    // it.
    EXPECT_EQ(sm->GetAudioPath("NoSuchSound"), "Assets/");
    EXPECT_EQ(sm->GetAudioPath("Main Park Music"), kAudio + "Music/Bustlefield_MainParkMusic_124bpm_C_v7.mp3");
}

TEST_F(SoundPlayer, TheTableHoldsEveryIdInOrder) {
    const auto& table = sm->audioPath();
    ASSERT_EQ(table.size(), 75u);
    size_t entries = 0;
    std::set<std::string> distinct, ids;
    for (auto& [id, paths] : table) {
        ids.insert(id);
        entries += paths.size();
        distinct.insert(paths.begin(), paths.end());
    }
    // The table is a list of pairs and could hold an id twice; a set as large as the table shows
    // that it does not.
    EXPECT_EQ(ids.size(), 75u);
    EXPECT_EQ(entries, 138u);
    // 138 entries with 136 different files leave two repeats, which fit the two pairs of music ids
    // compared below.
    EXPECT_EQ(distinct.size(), 136u);
    EXPECT_EQ(table.front().first, "Main Park Music");
    EXPECT_EQ(table.back().first, "AmbientHotTub");
    EXPECT_EQ(table[35].second.size(), 7u);  // "LikesCollect_Voice"
    // The two big-show music ids share their files.
    auto paths = [&](const std::string& id) {
        for (auto& [k, p] : table)
            if (k == id) return p;
        return std::vector<std::string>{};
    };
    EXPECT_EQ(paths("Big Show Castle Music"), paths("CastleBigShowMusic"));
    EXPECT_EQ(paths("Big Show Pyramid Music"), paths("PyramidBigShowMusic"));
}

TEST_F(SoundPlayer, ASecondMusicRequestReplacesTheClipOnTheOneSource) {
    sm->Initialize();
    RequestMusic("Main Park Music");
    // Both loads are still open here, yet the music source already exists and loops: it is made at
    // the request, not when a clip arrives.
    RequestMusic("Spooky Park Music");
    ASSERT_NE(sm->musicAudioContext(), nullptr);
    EXPECT_TRUE(sm->musicAudioContext()->loop());
    catalogue.CompleteAll();
    auto* music = sm->musicAudioContext();
    ASSERT_NE(music->clip(), nullptr);
    // The older load was completed first and the newer one second, and the later request holds the
    // source.
    EXPECT_EQ(music->clip()->name(), kAudio + "Music/Bustlefield_SpookyParkMusic_124bpm_Cm_v3.mp3");
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->voiceCount(), 1);  // one track at a time
    // One source for effects and one for music; the second request did not add a third.
    EXPECT_EQ(sm->gameObject()->GetComponents<AudioSource>().size(), 2u);

    // Loads that finish out of order never bring back the older track.
    RequestMusic("Space Park Music");
    RequestMusic("Winter Park Music");
    size_t n = catalogue.pending.size();
    // The newest load arrives first and its track starts. The older one, completed next, must then
    // be dropped, although it is the last to arrive.
    catalogue.Complete(n - 1);
    catalogue.Complete(n - 2);
    EXPECT_EQ(music->clip()->name(), kAudio + "Music/Bustlefield_WinterParkMusic_124bpm_C_v3_loop.mp3");
}

TEST_F(SoundPlayer, MusicOffWhenTheParkLoadsPlaysNothingUntilTheNextRequest) {
    players.settings.musicEnabled = false;
    sm->Initialize();
    RequestMusic("Main Park Music");
    EXPECT_EQ(sm->musicAudioContext(), nullptr);
    size_t asked = catalogue.asked.size();
    // Raising the switch event with music on has no clip to start, so it neither makes a source
    // nor asks for a load.
    SetSwitches(true, true);
    EXPECT_EQ(sm->musicAudioContext(), nullptr);  // the request was not remembered
    EXPECT_EQ(catalogue.asked.size(), asked);

    RequestMusic("Main Park Music");
    catalogue.CompleteAll();
    auto* music = sm->musicAudioContext();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPlaying());
    SetSwitches(false, true);
    EXPECT_FALSE(music->isPlaying());
    SetSwitches(true, true);  // a clip was set before: it plays again
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(SoundPlayer, FadeRequestsRunTheirTimeAndChangeNoVolume) {
    sm->Initialize();
    RequestMusic("Main Park Music");
    catalogue.CompleteAll();
    World::Instance().RunFrame();
    // Other routines may be running already, so the fade is measured against this count and not
    // against zero.
    int running = World::Instance().RunningRoutines();
    VEventManager::EventManager::Instance().Raise(
        GameEvents::SoundFadeRequest{.bus = "Ambience", .duration = 0.5f, .from = 1.f, .to = 0.f});
    EXPECT_EQ(World::Instance().RunningRoutines(), running + 1);
    World::Instance().RunFrames(10);
    // 10 frames are about 0.17 s, a third of the way from 1 to 0. A fade that touched the volume
    // would show by now on the effects source, the music source or the listener.
    EXPECT_FLOAT_EQ(sm->sound()->volume(), 1.f);
    EXPECT_FLOAT_EQ(sm->musicAudioContext()->volume(), 1.f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.f);
    World::Instance().RunFrames(30);  // past 0.5 s: the routine is over
    // 40 frames in all make about 0.67 s, so the half-second routine has ended and not been left
    // running.
    EXPECT_EQ(World::Instance().RunningRoutines(), running);
}

TEST_F(SoundPlayer, UnknownIdsAskForTheBareRootAndPlayNothing) {
    Log::Capture capture;
    sm->PlaySound("Kazoo");
    ASSERT_EQ(catalogue.asked.back(), "Assets/");
    catalogue.CompleteAll();
    // Initialize was not called, so no welcome clip has made the source, and a failed load must
    // not make one either.
    EXPECT_EQ(sm->sound(), nullptr);
    EXPECT_TRUE(capture.Contains(Log::Level::Warning, "Assets/"));
}

// With the real loader: every address of the table resolves to a file of ours under Data/.
TEST(SoundFiles, EveryAddressOfTheTableHasAFile) {
    // This test has no fixture, so it sets up and takes down the World and the audio by itself.
    World::Instance().Reset();
    Audio::SetBackend(MakeNullAudioBackend());
    auto* sm = GameObject::Create("ProjectContext")->AddComponent<SoundManager>();
    std::vector<std::string> missing;
    for (auto& [id, paths] : sm->audioPath())
        for (auto& p : paths) {
            auto clip = AudioClip::Load(std::string(SoundManager::AssetsRoot) + p);
            // A clip that loads but has no length counts as missing as well.
            if (!clip || clip->length() <= 0) missing.push_back(p);
        }
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first: " << (missing.empty() ? "" : missing.front());

    // The real road, through the asset catalogue: initialise plays the welcome
    // sound once its load has come in, a few frames later.
    sm->Initialize();
    EXPECT_EQ(sm->sound(), nullptr);
    World::Instance().RunFrames(3);
    ASSERT_NE(sm->sound(), nullptr);
    EXPECT_TRUE(sm->sound()->isPlaying());
    EXPECT_TRUE(Assets::Catalogue::Contains(sm->GetAudioPath("CastleNote")));

    Log::Capture capture;
    sm->PlaySound("Kazoo");
    World::Instance().RunFrames(3);
    // Through the real catalogue the bare root is logged as an error with the address in quotes,
    // where the fake's failed load gave a warning.
    EXPECT_TRUE(capture.Contains(Log::Level::Error, "\"Assets/\""));
    EXPECT_EQ(sm->sound()->voiceCount(), 1);  // still only the welcome sound
    sm->Dispose();
    World::Instance().Reset();
    Audio::Shutdown();
}

}  // namespace
