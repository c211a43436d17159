/*
 * Turns a sound id into a loaded clip and plays it, with effects on one audio source and music on
 * another. The constructor fills the id list from the table and registers the files with the
 * catalogue; Construct supplies the settings, and Initialize follows it because it already plays a
 * sound. A play picks a path, hands its address to the clip loader and finishes in a callback,
 * which may run after this object has gone. UpdateState brings the sources that exist into line
 * with the player's switches.
 */
#include "Game/services/sound/SoundManager.h"

#include "Engine/Assets/Catalogue.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Game/events/services/SoundEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/SettingsData.h"
#include "VModules/Buttons/VButton.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Sound {

namespace {

// One table entry. The folder is relative to AudioFolder and ends in a slash, because the
// constructor joins folder and file name as they stand.
struct Row {
    const char* id;
    const char* folder;
    std::vector<const char*> files;
};

// Every sound id of the game with its files; several files are variants played at random.
// The music ids are the playlists the park layouts and the big shows ask for.
const std::vector<Row>& Table() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<Row> rows = {
        {"Main Park Music", "Music/", {"Bustlefield_MainParkMusic_124bpm_C_v7.mp3"}},
        {"Winter Park Music", "Music/", {"Bustlefield_WinterParkMusic_124bpm_C_v3_loop.mp3"}},
        {"Space Park Music", "Music/", {"Bustlefield_SpaceParkMusic_124bpm_C_v4.mp3"}},
        {"Spooky Park Music", "Music/", {"Bustlefield_SpookyParkMusic_124bpm_Cm_v3.mp3"}},
        {"Big Show Castle Music", "Music/", {"Bustlefield_BigShowMedievalMusic_185bpm_Am_v4_Loop.mp3"}},
        {"Big Show Pyramid Music", "Music/", {"Bustlefield_BigShowEgyptMusic_134bpm_C_v3_loop.mp3"}},
        {"UIopen", "SoundEffects_Pellworth/UI/", {"UIopen_04.mp3"}},
        {"UIselect", "SoundEffects_Pellworth/UI/", {"UIselect.mp3"}},
        {"UIupgrade", "SoundEffects_Pellworth/UI/", {"UIupgrade_01.mp3", "UIupgrade_02.mp3", "UIupgrade_03.mp3"}},
        {"UIconfirm", "SoundEffects_Pellworth/UI/", {"UIconfirm.mp3"}},
        {"UIcancel", "SoundEffects_Pellworth/UI/", {"UIcancel.mp3"}},
        {"UIclose", "SoundEffects_Pellworth/UI/", {"UIclose_04.mp3"}},
        {"AmbientBusEngine", "SoundEffects_Pellworth/Ambients/", {"AmbientBusEngine.mp3"}},
        {"AmbientHelicopterEngine", "SoundEffects_Pellworth/Ambients/", {"AmbientHelicopterEngine.mp3"}},
        {"AmbientFireworks", "SoundEffects_Pellworth/Ambients/", {"AmbientFireworks.mp3"}},
        {"AmbientRidesAmbience", "SoundEffects_Pellworth/Ambients/", {"AmbientRidesAmbience_01.mp3", "AmbientRidesAmbience_02.mp3", "AmbientRidesAmbience_03.mp3"}},
        {"BusHonk", "SoundEffects_Pellworth/Gameplay/", {"BusHonk.mp3"}},
        {"JingleAttractionOpening", "SoundEffects_Pellworth/Gameplay/", {"JingleAttractionOpening.mp3"}},
        {"JingleAttractionEvolution", "SoundEffects_Pellworth/Gameplay/", {"JingleAttractionEvolution.mp3"}},
        {"JingleMilestoneReached", "SoundEffects_Pellworth/Gameplay/", {"JingleMilestoneReached.mp3"}},
        {"JingleRewardEarned", "SoundEffects_Pellworth/Gameplay/", {"JingleRewardEarned.mp3"}},
        {"PhotoboothFlash", "SoundEffects_Pellworth/Gameplay/", {"PhotoboothFlash_01.mp3", "PhotoboothFlash_02.mp3", "PhotoboothFlash_03.mp3"}},
        {"LikesCollect", "SoundEffects_Pellworth/Gameplay/", {"LikesCollect_01.mp3", "LikesCollect_02.mp3", "LikesCollect_03.mp3"}},
        {"RouletteSpins", "SoundEffects_Pellworth/Gameplay/", {"RouletteSpins_01.mp3", "RouletteSpins_02.mp3", "RouletteSpins_03.mp3"}},
        {"BuilderCrewTakeOff", "SoundEffects_Pellworth/Gameplay/", {"BuilderCrewTakeOff_01.mp3", "BuilderCrewTakeOff_02.mp3", "BuilderCrewTakeOff_03.mp3"}},
        {"BuilderCrewLanding", "SoundEffects_Pellworth/Gameplay/", {"BuilderCrewLanding_01.mp3", "BuilderCrewLanding_02.mp3", "BuilderCrewLanding_03.mp3"}},
        {"GachaLandsLootbox", "SoundEffects_Pellworth/Gacha/", {"GachaLandsLootbox.mp3"}},
        {"GachaOpensLootbox", "SoundEffects_Pellworth/Gacha/", {"GachaOpensLootbox_01.mp3", "GachaOpensLootbox_02.mp3", "GachaOpensLootbox_03.mp3"}},
        {"RewardAppearsCommon", "SoundEffects_Pellworth/Gacha/", {"RewardAppearsCommon.mp3"}},
        {"ProgressGrows", "SoundEffects_Pellworth/Gacha/", {"ProgressGrows_01.mp3", "ProgressGrows_02.mp3", "ProgressGrows_03.mp3"}},
        {"RideMascotUnlocked", "SoundEffects_Pellworth/Gacha/", {"RideMascotUnlocked.mp3"}},
        {"RideMascotReady", "SoundEffects_Pellworth/Gacha/", {"RideMascotReady.mp3"}},
        {"GhostBoo", "SoundEffects_Pellworth/Special/", {"GhostBoo_01.mp3", "GhostBoo_02.mp3", "GhostBoo_03.mp3"}},
        {"AlienSplit", "SoundEffects_Pellworth/Special/", {"AlienSplit_01.mp3", "AlienSplit_02.mp3", "AlienSplit_03.mp3"}},
        {"WelcomeScreen", "SoundEffects_Pellworth/Gameplay/", {"WelcomeScreen.mp3"}},
        {"LikesCollect_Voice", "SoundEffects_Pellworth/Gameplay/", {"LikesCollect_Voice_01.mp3", "LikesCollect_Voice_02.mp3", "LikesCollect_Voice_03.mp3", "LikesCollect_Voice_04.mp3", "LikesCollect_Voice_05.mp3", "LikesCollect_Voice_06.mp3", "LikesCollect_Voice_07.mp3"}},
        {"AmbientBuildSite", "SoundEffects_Pellworth/Ambients/", {"AmbientBuildSite.mp3"}},
        {"UIpopup", "SoundEffects_Pellworth/UI/", {"UIpopup.mp3"}},
        {"UIbuy", "SoundEffects_Pellworth/UI/", {"UIbuy.mp3"}},
        {"UIgoldGet", "SoundEffects_Pellworth/UI/", {"UIgoldGet.mp3"}},
        {"UIcrystalGet", "SoundEffects_Pellworth/UI/", {"UIcrystalGet.mp3"}},
        {"UIitemsStash", "SoundEffects_Pellworth/UI/", {"UIitemsStash.mp3"}},
        {"AmbientBusEngineSpooky", "SoundEffects_Pellworth/Ambients/", {"AmbientBusEngineSpooky.mp3"}},
        {"AmbientBusEngineSpace", "SoundEffects_Pellworth/Ambients/", {"AmbientBusEngineSpace.mp3"}},
        {"AmbientBuildReady", "SoundEffects_Pellworth/Ambients/", {"AmbientBuildReady.mp3"}},
        {"AmbientFireworkOneShoot", "SoundEffects_Pellworth/Ambients/", {"AmbientFireworkOneShoot_01.mp3", "AmbientFireworkOneShoot_02.mp3", "AmbientFireworkOneShoot_03.mp3"}},
        {"AmbientBumperCars", "SoundEffects_Pellworth/Ambients/", {"AmbientBumperCars.mp3"}},
        {"AmbientSolarJets", "SoundEffects_Pellworth/Ambients/", {"AmbientSolarJets.mp3"}},
        {"AmbientPirateShips", "SoundEffects_Pellworth/Ambients/", {"AmbientPirateShips.mp3"}},
        {"AmbientFunnyTrain", "SoundEffects_Pellworth/Ambients/", {"AmbientFunnyTrain.mp3"}},
        {"AmbientSkullIsland", "SoundEffects_Pellworth/Ambients/", {"AmbientSkullIsland.mp3"}},
        {"AmbientLuckyCat", "SoundEffects_Pellworth/Ambients/", {"AmbientLuckyCat.mp3"}},
        {"AmbientCinema", "SoundEffects_Pellworth/Ambients/", {"AmbientCinema_Camera_Roll.mp3"}},
        {"VisitorClickNormal", "SoundEffects_Pellworth/Gameplay/", {"VisitorClickNormal_Voice_01.mp3", "VisitorClickNormal_Voice_02.mp3", "VisitorClickNormal_Voice_03.mp3"}},
        {"VisitorClickThrill", "SoundEffects_Pellworth/Gameplay/", {"VisitorClickThrill_Voice_01.mp3", "VisitorClickThrill_Voice_02.mp3", "VisitorClickThrill_Voice_03.mp3"}},
        {"VisitorClickFun", "SoundEffects_Pellworth/Gameplay/", {"VisitorClickFun_Voice_01.mp3", "VisitorClickFun_Voice_02.mp3", "VisitorClickFun_Voice_03.mp3"}},
        {"VisitorClickCute", "SoundEffects_Pellworth/Gameplay/", {"VisitorClickCute_Voice_01.mp3", "VisitorClickCute_Voice_02.mp3", "VisitorClickCute_Voice_03.mp3"}},
        {"VisitorClickAnger", "SoundEffects_Pellworth/Gameplay/", {"VisitorClickAnger_Voice_01.mp3", "VisitorClickAnger_Voice_02.mp3", "VisitorClickAnger_Voice_03.mp3"}},
        {"VisitorClickHunger", "SoundEffects_Pellworth/Gameplay/", {"VisitorClickHunger_Voice_01.mp3", "VisitorClickHunger_Voice_02.mp3", "VisitorClickHunger_Voice_03.mp3"}},
        {"VisitorClickNausea", "SoundEffects_Pellworth/Gameplay/", {"VisitorClickNausea_Voice_01.mp3", "VisitorClickNausea_Voice_02.mp3", "VisitorClickNausea_Voice_03.mp3"}},
        {"VisitorPuking", "SoundEffects_Pellworth/Gameplay/", {"VisitorPuking_01.mp3", "VisitorPuking_02.mp3", "VisitorPuking_03.mp3", "VisitorPuking_04.mp3"}},
        {"GachaLandsHat", "SoundEffects_Pellworth/Gacha/", {"GachaLandsHat.mp3"}},
        {"GachaOpensHat", "SoundEffects_Pellworth/Gacha/", {"GachaOpensHat_01.mp3", "GachaOpensHat_02.mp3", "GachaOpensHat_03.mp3"}},
        {"RewardAppearsRare", "SoundEffects_Pellworth/Gacha/", {"RewardAppearsRare.mp3"}},
        {"RewardAppearsEpic", "SoundEffects_Pellworth/Gacha/", {"RewardAppearsEpic.mp3"}},
        {"RewardAppearsEvent", "SoundEffects_Pellworth/Gacha/", {"RewardAppearsEvent.mp3"}},
        {"ShardsShow", "SoundEffects_Pellworth/Gacha/", {"ShardsShow.mp3"}},
        {"WelcomeScreenCounter", "SoundEffects_Pellworth/Gameplay/", {"WelcomeScreenCounter_01.mp3", "WelcomeScreenCounter_02.mp3", "WelcomeScreenCounter_03.mp3"}},
        {"CastleBigShowMusic", "Music/", {"Bustlefield_BigShowMedievalMusic_185bpm_Am_v4_Loop.mp3"}},
        {"PyramidBigShowMusic", "Music/", {"Bustlefield_BigShowEgyptMusic_134bpm_C_v3_loop.mp3"}},
        {"PyramidNote", "SoundEffects_Pellworth/Gameplay/", {"PyramidNote01.mp3", "PyramidNote02.mp3", "PyramidNote03.mp3", "PyramidNote04.mp3", "PyramidNote05.mp3", "PyramidNote06.mp3"}},
        {"CastleNote", "SoundEffects_Pellworth/Gameplay/", {"CastleNote01.mp3", "CastleNote02.mp3", "CastleNote03.mp3", "CastleNote04.mp3", "CastleNote05.mp3", "CastleNote06.mp3"}},
        {"BigShowWin", "SoundEffects_Pellworth/Gameplay/", {"BigShowWin.mp3", "BigShowWin02.mp3", "BigShowWin03.mp3"}},
        {"BigShowLoose", "SoundEffects_Pellworth/Gameplay/", {"BigShowLoose.mp3"}},
        {"AmbientHotTub", "SoundEffects_Pellworth/Ambients/", {"AmbientHotTub.mp3"}},
    };
    return rows;
}

// A local static is created on first use, whatever order other globals start in. It refers to no
// manager until Initialize sets it.
Engine::Ref<SoundManager>& InstanceRef() {
    static Engine::Ref<SoundManager> instance;
    return instance;
}

}  // namespace

// Every play is one load by address through the catalogue, which keeps the clip loaded.
static Engine::Task<std::shared_ptr<Engine::AudioClip>> LoadFromCatalogue(const std::string& address) {
    // The callback works on a copy of this task while the caller holds the returned one, so both
    // copies must stand for the same pending result.
    Engine::Task<std::shared_ptr<Engine::AudioClip>> task;
    auto handle = Engine::Assets::Catalogue::LoadAssetAsync(address);
    handle.OnCompleted([task](const Engine::Assets::AsyncOperationHandle& h) mutable {
        const auto clip = Engine::Assets::ResultOf<Engine::AudioClip>(
            h, [](const std::string& fault) { BFTLogger::LogError("SoundManager: " + fault); });
        // Both outcomes settle the task. A failed load therefore still reaches the callbacks in
        // PlaySound and PlayMusic, which log the address and leave the sources alone.
        if (clip) task.Complete(clip);
        else task.Fail("no clip at " + h.DebugName());
    });
    return task;
}

SoundManager::SoundManager() : m_loader(&LoadFromCatalogue) {
    for (const auto& row : Table()) {
        std::vector<std::string> paths;
        // For UIcancel this gives AudioFolder followed by SoundEffects_Pellworth/UI/UIcancel.mp3.
        // AssetsRoot is left out of the stored path; GetAudioPath puts it in front, which has to
        // yield the same address as the one registered below.
        for (const char* f : row.files) paths.push_back(std::string(AudioFolder) + row.folder + f);
        // The game's sound files are catalogue content: the address names the clip, Data/ holds its file.
        for (const auto& p : paths) {
            std::string address = std::string(AssetsRoot) + p;
            // The same file can come up twice: Big Show Castle Music and CastleBigShowMusic share
            // one. The check keeps the first registration. The loading function holds its own copy
            // of the address, since it runs after this loop variable is gone.
            if (!Engine::Assets::Catalogue::Contains(address))
                Engine::Assets::Catalogue::Register<Engine::AudioClip>(address, [address] { return Engine::AudioClip::Load(address); });
        }
        // The paths are moved away here, so this has to stay after the loop that registers them.
        m_audioPath.emplace_back(row.id, std::move(paths));
    }
}

// Gives the manager that ran Initialize last, and null before the first one has.
SoundManager* SoundManager::Instance() { return InstanceRef().Get(); }

// The service is only pointed to, not owned, and is asked again at each check of a switch, so it
// must outlive the use of this manager. Null is allowed and leaves both music and effects on.
void SoundManager::Construct(Progress::IPlayerService* playerService) { m_playerService = playerService; }

void SoundManager::SetClipLoader(ClipLoader loader) {
    // An empty loader is ignored and the current one stays, so the play methods can call m_loader
    // without checking it.
    if (loader) m_loader = std::move(loader);
}

void SoundManager::Initialize() {
    InstanceRef() = Engine::Ref<SoundManager>(this);
    m_subscriptions.Listen<GameEvents::MusicStateChanged>(this, &SoundManager::OnMusicStateChanged);
    m_subscriptions.Listen<GameEvents::SoundEffectsStateRequest>(this, &SoundManager::OnSoundEffectsStateRequest);
    m_subscriptions.Listen<GameEvents::MusicRequest>(this, &SoundManager::OnMusicRequest);
    m_subscriptions.Listen<GameEvents::SoundFadeRequest>(this, &SoundManager::OnSoundFadeRequest);
    PlaySound("WelcomeScreen");
}

// Ends the event handlers only. A load still under way runs its callback later, and that checks
// for itself whether the manager is still there.
void SoundManager::Dispose() { m_subscriptions.Clear(); }

void SoundManager::Start() { UpdateState(); }

bool SoundManager::MusicEnabled() const {
    // Without a settings source both switches read as they start: on.
    return !m_playerService || m_playerService->Settings().musicEnabled;
}
void SoundManager::OnSoundEffectsStateRequest(const GameEvents::SoundEffectsStateRequest& e) {
    // The answer goes back through the pointer in the event; a request without one is passed over.
    if (e.enabled) *e.enabled = SoundsEnabled();
}

bool SoundManager::SoundsEnabled() const { return !m_playerService || m_playerService->Settings().soundsEnabled; }

void SoundManager::UpdateState() {
    // Either source is missing until something first needs it, music at the first accepted request
    // and effects when the first clip arrives. A missing source is skipped.
    if (auto* music = m_music.Get()) {
        if (MusicEnabled()) {
            // A source that never got its clip has nothing to resume yet.
            if (!music->isPlaying() && music->clip()) music->Play();
        } else if (music->isPlaying()) {
            // The clip is left on the source, which lets the branch above start the same track
            // when music is switched on again.
            music->Stop();
        }
    }
    if (auto* effects = m_sound.Get()) {
        // Effects are muted where music is stopped, so the source needs the explicit unmute here
        // once the switch is back on.
        if (SoundsEnabled()) effects->SetMute(false);
        else DeleWxSound();
    }
}

void SoundManager::DeleWxSound() {
    if (auto* effects = m_sound.Get()) effects->SetMute(true);
}

std::string SoundManager::GetAudioPath(const std::string& key) const {
    for (const auto& [id, paths] : m_audioPath) {
        if (id != key) continue;
        // An empty list would leave no valid index to draw, so it takes the same way out as an
        // unknown id.
        if (paths.empty()) break;
        // The indexing needs the upper bound to be excluded: the three UIupgrade files give 0, 1
        // or 2, and a single file gives 0.
        int index = Engine::Random::Range(0, static_cast<int32_t>(paths.size()));
        return std::string(AssetsRoot) + paths[static_cast<size_t>(index)];
    }
    // An unknown id yields the root with no file name. Callers don't test for this; they pass it
    // to the loader like any other address.
    return AssetsRoot;
}

void SoundManager::PlaySound(const std::string& soundID) {
    // Asked for while a tap is handled, it is that tap's one sound: the button's own click gives way.
    VModules::Buttons::TapSounds::SoundAsked();
    // The switch counts when the effect is asked for, not when its clip arrives.
    if (!SoundsEnabled()) return;
    // The variant is drawn once, before loading, so the warning in the callback names the very
    // file that was asked for.
    std::string address = GetAudioPath(soundID);
    // The callback holds a reference in place of a bare this, because the manager may be destroyed
    // while the clip loads.
    Engine::Ref<SoundManager> self(this);
    m_loader(address).Then([self, address](const Engine::Task<std::shared_ptr<Engine::AudioClip>>& t) {
        SoundManager* me = self.Get();
        if (!me || me->IsDestroyed()) return;
        if (!t.IsSucceeded() || !t.Result()) {
            BFTLogger::LogWarning("SoundManager: no clip at '" + address + "'");
            return;
        }
        // The effects source is added when the first clip arrives and then reused, so a failed
        // load adds no component.
        if (!me->m_sound) me->m_sound = Engine::Ref<Engine::AudioSource>(me->gameObject()->AddComponent<Engine::AudioSource>());
        me->m_sound->PlayOneShot(t.Result());
    });
}

// The transform is never read, so null does no harm here.
void SoundManager::Play3DSound(const std::string& soundID, Engine::Transform* /*tran*/) { PlaySound(soundID); }

void SoundManager::PlayMusic(const std::string& soundID) {
    if (!MusicEnabled()) return;  // not remembered: a later switch-on waits for the next request
    std::string address = GetAudioPath(soundID);
    // Noted before the load, so it names the last accepted request even if its clip never arrives.
    m_currentMusic = soundID;
    if (!m_music) {
        auto* source = gameObject()->AddComponent<Engine::AudioSource>();
        // The new source has no clip yet; playback is left to the callback below, or to
        // UpdateState once a clip is set.
        source->SetPlayOnAwake(false);
        m_music = Engine::Ref<Engine::AudioSource>(source);
    }
    m_music->SetLoop(true);
    // Only the latest request may set the track, whatever order the loads finish in.
    unsigned request = ++m_musicRequest;
    Engine::Ref<SoundManager> self(this);
    m_loader(address).Then([self, request, address](const Engine::Task<std::shared_ptr<Engine::AudioClip>>& t) {
        SoundManager* me = self.Get();
        // If Main Park Music is request 1 and Winter Park Music request 2, a late finish of 1
        // finds 2 in m_musicRequest and stops here, without even a warning.
        if (!me || me->IsDestroyed() || request != me->m_musicRequest) return;
        if (!t.IsSucceeded() || !t.Result()) {
            // The source is not touched on failure, so a track already playing goes on.
            BFTLogger::LogWarning("SoundManager: no music at '" + address + "'");
            return;
        }
        auto* music = me->m_music.Get();
        if (!music) return;
        // The clip is replaced first, so that Play starts the new track and not the one before.
        music->SetClip(t.Result());
        music->Play();
    });
}

// The event's content is not used: the switch is read again from the settings, so the new value
// must be stored there before the event is raised.
void SoundManager::OnMusicStateChanged(const GameEvents::MusicStateChanged&) { UpdateState(); }

void SoundManager::OnMusicRequest(const GameEvents::MusicRequest& e) {
    PlayMusic(e.playlist);
    // With music off, PlayMusic has returned early and this stops a track still playing. With
    // music on, it restarts a stopped source that has a clip, which is the earlier track if the
    // new one is still loading.
    UpdateState();
}

void SoundManager::OnSoundFadeRequest(const GameEvents::SoundFadeRequest& e) {
    // There are no mixer buses to fade: the request only runs its course.
    StartCoroutine(Fade(e.duration, e.from, e.to));
}

Engine::Routine SoundManager::Fade(float duration, float /*from*/, float /*to*/) {
    float timer = 0;
    // The test includes the end point, so a fade of 1 second at 0.25 seconds a frame takes five
    // passes: the timer stands at exactly 1 after four and goes round once more. A duration of
    // zero still waits a frame, a negative one ends at once, and the timer stands still while
    // deltaTime is zero.
    while (timer <= duration) {
        timer += Engine::Time::deltaTime();
        co_await Engine::Wait::NextFrame();
    }
}

}  // namespace Bustlefield::Sound
