#pragma once
// The game started in-process as the executable starts it headless (its
// window, interface and input installed, a manual clock, the emulated
// platform and the local web services), for the frame benchmarks beside it.
// One start at a time; Stop quits as the executable quits and leaves the
// process as a fresh one would find it.
//
// The frames a player sees are those of a park past the opening guide: a new
// player's crowd waits at the entrance, off screen, while the guide is read.
// So the benchmarks start from a save folder of a player who followed the
// guide through (`GuidedSave`): the one named in BF_GUIDED_SAVE (made by
// `bustlefield --headless --follow-guide --seconds 420 --seed 20261229 --save-dir DIR`),
// else one played here once, untimed, the same way (the guide's own player,
// the same seed and seconds).
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <unistd.h>

#include "App/GuideFollower.h"
#include "Engine/Core/Random.h"
#include "Engine/Window/Window.h"
#include "Engine/Core/World.h"
#include "Engine/DI/Context.h"
#include "Engine/Input/Input.h"
#include "Engine/Net/Http.h"
#include "Engine/Net/WebServices.h"
#include "Engine/Publisher/Publisher.h"
#include "Engine/Render/GlyphSprites.h"
#include "Engine/Scenes/SceneManager.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Storage/WriteQueue.h"
#include "Engine/Core/Paths.h"
#include "Engine/UI/UI.h"
#include "Game/boot/startup/Scenes.h"
#include "Game/boot/startup/Startup.h"
#include "Game/boot/startup/scenes/GameScenes.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/parks/ParkLayout.h"
#include "Game/parks/ParkLevelManager.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "Game/types/TutorialStep.h"
#include "Game/visitors/spawning/VisitorSpawner.h"
#include "VEventManager/EventManager.h"
#include "bench/support/ProfilerControl.h"

namespace BenchSupport {

struct ParkGame {
    std::filesystem::path dir;
    Bustlefield::ParksSystem::ParkLevelManager* levelManager = nullptr;
    Bustlefield::ParksSystem::ParkLayout* layout = nullptr;
    Bustlefield::Visitors::VisitorSpawner* spawner = nullptr;
    std::optional<Bustlefield::App::GuideFollower> follower;  // a player past the guide

    static Engine::DI::Container* Level() {
        auto* context = Engine::DI::SceneContext::ForScene(
            Engine::SceneManager::GetSceneByName(k::Scenes::MAIN_PARK_LEVEL).handle);
        return context ? context->container() : nullptr;
    }
    static bool LevelUp() {
        for (auto& s : Engine::SceneManager::LoadedScenes())
            if (s.name == k::Scenes::MAIN_PARK_LEVEL) return Level() && Level()->IsStarted();
        return false;
    }
    static void Frame() {
        // As a headless run: every web answer lands before the next frame.
        while (Engine::Net::HttpClient::Shared().InFlight() > 0) std::this_thread::sleep_for(std::chrono::microseconds(100));
        Engine::World::Instance().RunFrame();
    }

    // Starts the game in `folder` (made fresh unless `keepFolder`) until the
    // main park's level is up; `raster` draws every frame's pixels, as a window does.
    bool Start(const std::filesystem::path& folder, bool keepFolder, bool raster) {
        dir = folder;
        if (!keepFolder) std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        auto& world = Engine::World::Instance();
        world.Reset();
        Bustlefield::Startup::ForgetStartedGame();
        Engine::Paths::SetPersistentDir(dir.string());
        Engine::PlayerPrefs::UseFolder(dir.string());
        Engine::GlyphSprites::SetCacheFolder(Engine::Paths::Persistent("cache"));
        world.SetClock(std::make_shared<Engine::ManualClock>());
        Engine::WindowOptions options;
        options.headless = true;
        auto& window = Engine::Window::Open(options);
        window.SetHeadlessRaster(raster);
        Engine::Publisher::EmulatedPublisher::Install();
        Engine::Net::WebServicesSettings web;
        web.fixedTimeMs = 1773144000000LL;  // 2026-03-10 12:00 UTC
        Engine::Net::StartDesktopWebServices(web);
        Engine::UI::Install();
        Engine::Input::Install();
        Bustlefield::Startup::InstallGameScenes();
        Engine::Storage::WriteQueue::SetBackground(true);  // as the executable saves
        Bustlefield::Startup::StartGame();
        for (int i = 0; i < 20000 && !LevelUp(); ++i) Frame();
        if (!LevelUp()) return false;
        layout = Level()->Resolve<Bustlefield::ParksSystem::ParkLayout>();
        levelManager = Level()->Resolve<Bustlefield::ParksSystem::ParkLevelManager>();
        return layout && levelManager;
    }

    // Starts the game on a copy of the save folder `save`, in `folder`.
    bool StartFrom(const std::filesystem::path& save, const std::filesystem::path& folder, bool raster) {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
        std::filesystem::copy(save, folder, std::filesystem::copy_options::recursive, error);
        return !error && Start(folder, true, raster);
    }

    static Bustlefield::Progress::IPlayerService* Player() {
        auto* project = Engine::DI::ProjectContext::Existing();
        return project ? project->container()->Resolve<Bustlefield::Progress::IPlayerService>() : nullptr;
    }

    // Every step of the opening guide is done.
    static bool PastTheGuide() {
        using Bustlefield::Tutorial::TutorialStep;
        auto* player = Player();
        if (!player) return false;
        const auto& done = player->Progress().completedTutorials;
        for (TutorialStep step : {TutorialStep::BuildAttraction, TutorialStep::OpenAttraction, TutorialStep::UpgradeAttraction,
                                  TutorialStep::UpgradeModule, TutorialStep::Upgrade, TutorialStep::TreeMovement,
                                  TutorialStep::Tooltip, TutorialStep::Task})
            if (!Bustlefield::Progress::ListContains(done, step)) return false;
        return true;
    }

    // A frame of the player: one past the guide answers what the game asks
    // (a notice, a text tutorial such as the first full park's) as the
    // guide's player does.
    void Play() {
        if (follower) follower->BeforeFrame();
        Frame();
    }
    // Plays until nothing has been asked for two seconds (a minute at most).
    void AnswerWhatIsAsked() {
        if (!follower) return;
        for (int frame = 0, quiet = 0; frame < 60 * 60 && quiet < 120; ++frame) {
            Play();
            quiet = follower->Idle() ? quiet + 1 : 0;
        }
    }

    // The entrance's spawner, open for a player past the guide.
    bool FindSpawner() {
        auto* spawnerObject = layout->transform()->Find("Spawner");
        spawner = spawnerObject ? spawnerObject->gameObject()->GetComponent<Bustlefield::Visitors::VisitorSpawner>() : nullptr;
        return spawner != nullptr;
    }

    // A player past the guide on their main park: started on a copy of the
    // guided save, the start's questions answered, the entrance's spawner found.
    bool StartPastTheGuide(const std::filesystem::path& save, const std::filesystem::path& folder, bool raster) {
        return !save.empty() && StartFrom(save, folder, raster) && PastTheGuide() && TakeOver();
    }
    // The player takes over the started game: answers the welcome, finds the spawner.
    bool TakeOver() {
        follower.emplace(Engine::World::Instance().ManualFrameStep());
        AnswerWhatIsAsked();
        return FindSpawner();
    }

    // The entrance open, as for a player who built the first ride.
    bool OpenEntrance() {
        auto* project = Engine::DI::ProjectContext::Existing();
        auto* player = project ? project->container()->Resolve<Bustlefield::Progress::IPlayerService>() : nullptr;
        if (!player) return false;
        VEventManager::EventManager::Instance().Raise(GameEvents::AllParkBuildingsPlaced{.parkId = "main"});
        auto& done = player->Progress().completedTutorials;
        if (!done) done.emplace();
        done->push_back(Bustlefield::Tutorial::TutorialStep::BuildAttraction);
        layout->UpdateState();
        for (int i = 0; i < 2; ++i) Frame();
        auto* spawnerObject = layout->transform()->Find("Spawner");
        spawner = spawnerObject ? spawnerObject->gameObject()->GetComponent<Bustlefield::Visitors::VisitorSpawner>() : nullptr;
        return spawner != nullptr;
    }

    // The crowd brought to `cap` through the entrance's own spawning, then
    // walking for `walkFrames`; a player past the guide answers what the game
    // asks meanwhile, until it asks nothing more.
    void FillTo(int cap, int walkFrames) {
        spawner->m_maxPopulation = cap;
        for (int guard = 0; levelManager->CurrentNumOfVisitors < cap && guard < 20000; ++guard) {
            for (int i = 0; i < 50 && levelManager->CurrentNumOfVisitors < cap; ++i) spawner->Spawn();
            Play();
        }
        for (int i = 0; i < walkFrames; ++i) Play();
        AnswerWhatIsAsked();
    }

    void Stop(bool removeFolder = true) {
        follower.reset();
        auto& world = Engine::World::Instance();
        world.BroadcastQuit();
        Engine::PlayerPrefs::Save();
        Engine::Storage::WriteQueue::SetBackground(false);  // the last writes on the disk
        world.Reset();
        Engine::Net::StopDesktopWebServices();
        Engine::Publisher::EmulatedPublisher::Uninstall();
        Bustlefield::Startup::ForgetStartedGame();
        Engine::Window::CloseMain();
        Engine::Paths::SetPersistentDir("");
        if (removeFolder) std::filesystem::remove_all(dir);
    }
};

// The save folder of a player who followed the opening guide through:
// BF_GUIDED_SAVE, or one played here once (420 game seconds, seed 20261229,
// as the executable's `--follow-guide` plays them). Empty when the guide was
// not got through. A folder played here goes when the process ends.
inline const std::filesystem::path& GuidedSave() {
    struct Saved {
        std::filesystem::path path;
        bool played = false;
        ~Saved() {
            std::error_code ignored;
            if (played) std::filesystem::remove_all(path, ignored);
        }
    };
    static const Saved saved = []() -> Saved {
        if (const char* given = std::getenv("BF_GUIDED_SAVE"); given && *given) return {given, false};
        constexpr double kSeconds = 420;
        ParkGame game;
        const auto folder = std::filesystem::temp_directory_path() / ("bf-guided-" + std::to_string(::getpid()));
        Engine::Random::InitState(20261229);
        if (!game.Start(folder, false, false)) {
            game.Stop();
            return {};
        }
        auto& world = Engine::World::Instance();
        Bustlefield::App::GuideFollower follower(world.ManualFrameStep());
        follower.SetSeesShowsThrough(true);
        const long frames = std::lround(kSeconds / world.ManualFrameStep());
        for (long frame = 0; frame < frames; ++frame) {
            follower.BeforeFrame();
            ParkGame::Frame();
        }
        const bool through = ParkGame::PastTheGuide();
        game.Stop(!through);
        if (!through) std::fprintf(stderr, "[bench] the guided player did not get through the opening guide\n");
        if (!through) return {};
        return {folder, true};
    }();
    return saved.path;
}

inline std::filesystem::path BenchFolder(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("bf-" + name + "-" + std::to_string(::getpid()));
}

}  // namespace BenchSupport
