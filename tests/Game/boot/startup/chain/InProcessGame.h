#pragma once
// The game started in-process as the executable starts it, on a manual clock,
// in a save folder of its own: the fixture of the whole-chain tests that play
// the main park. With a window, its interface and input come up too (touches).
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

#include "tests/Game/boot/startup/chain/ChainProcessState.h"
#include "tests/support/FramePump.h"

#include "Engine/Core/Paths.h"
#include "Engine/Core/Random.h"
#include "Engine/Window/Window.h"
#include "Engine/Core/World.h"
#include "Engine/DI/Context.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/MouseEvents.h"
#include "Engine/Net/Http.h"
#include "Engine/Net/WebServices.h"
#include "Engine/Publisher/Publisher.h"
#include "Engine/Scenes/SceneManager.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/UI/UI.h"
#include "Game/boot/startup/Scenes.h"
#include "Game/boot/startup/Startup.h"
#include "Game/boot/startup/scenes/GameScenes.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/core/events/ApplicationEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/parks/ParkLayout.h"
#include "Game/core/session/ParkSession.h"
#include "Game/config/Config.h"
#include "Game/config/ConfigDataNew.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/OffersData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/ui/PopupControllers.h"
#include "Game/types/TutorialStep.h"
#include "VEventManager/EventManager.h"

namespace TestSupport {

class InProcessGame : public ::testing::Test {
protected:
    static constexpr long long kServerTimeMs = 1773144000000LL;  // 2026-03-10 12:00 UTC

    // `name` tells the save folders of concurrently running test programs apart.
    explicit InProcessGame(std::string name) : m_name(std::move(name)) {}

    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() / ("bf-" + m_name + "-chain-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override {
        Stop();
        Engine::Paths::SetPersistentDir("");
        std::filesystem::remove_all(m_dir);
    }

    // The game's random generator starts from this seed as the game starts (a run that shows a fault on one seed).
    void SeedAtLaunch(uint64_t seed) { m_seed = seed; }

    // serverTimeMs: the server's time at start-up (a later one plays a restart after a while).
    void Launch(bool window = false, long long serverTimeMs = kServerTimeMs) {
        auto& world = Engine::World::Instance();
        world.Reset();
        ResetStartupChainProcessState();
        Engine::Paths::SetPersistentDir(m_dir.string());
        Engine::PlayerPrefs::UseFolder(m_dir.string());
        world.SetClock(std::make_shared<Engine::ManualClock>());
        if (m_seed) Engine::Random::InitState(*m_seed);
        if (window) {
            Engine::WindowOptions options;
            options.headless = true;
            Engine::Window::Open(options);
            m_window = true;
        }
        Engine::Publisher::Settings settings;
        std::string error;
        ASSERT_TRUE(Engine::Publisher::Settings::FromJsonText(m_publisherSettings, settings, error)) << error;
        Engine::Publisher::EmulatedPublisher::Install(settings);
        Engine::Net::WebServicesSettings web;
        web.fixedTimeMs = serverTimeMs;
        m_services = Engine::Net::StartDesktopWebServices(web);
        if (window) {
            Engine::UI::Install();
            Engine::Input::Install();
        }
        Bustlefield::Startup::InstallGameScenes();
        TestSupport::HoldTutorialSteps(!m_playTutorial);
        BeforeStartGame();
        Bustlefield::Startup::StartGame();
        m_running = true;
    }
    // Called with the scenes installed, just before the game starts (a test's own recorders go in here).
    virtual void BeforeStartGame() {}

    void Stop() {
        if (!m_running) return;
        m_running = false;
        auto& world = Engine::World::Instance();
        world.BroadcastQuit();
        Engine::PlayerPrefs::Save();
        world.Reset();
        Engine::Net::StopDesktopWebServices();
        m_services = nullptr;
        Engine::Publisher::EmulatedPublisher::Uninstall();
        ResetStartupChainProcessState();
        if (m_window) Engine::Window::CloseMain();
        m_window = false;
    }

    // The process dies under the game: no quit, no save at the end; what the
    // disk holds is what the game had written by then.
    void Kill() {
        if (!m_running) return;
        m_running = false;
        auto& world = Engine::World::Instance();
        world.Reset();
        Engine::Net::StopDesktopWebServices();
        m_services = nullptr;
        Engine::Publisher::EmulatedPublisher::Uninstall();
        ResetStartupChainProcessState();
        if (m_window) Engine::Window::CloseMain();
        m_window = false;
    }

    // Every frame starts once the web answers the game waits on have landed, as a headless run
    // of the executable does: the same test then plays the same frames whatever the machine's load.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Engine::Net::HttpClient::Shared().WaitUntilNoneInFlight(std::chrono::seconds(5), /*countBackground=*/false);
            Engine::World::Instance().RunFrame();
        }
        return done();
    }
    static bool SceneLoaded(const std::string& name) {
        for (auto& s : Engine::SceneManager::LoadedScenes())
            if (s.name == name) return true;
        return false;
    }
    // The container of the main park's level scene, once it has one.
    Engine::DI::Container* Level() const {
        auto* context = Engine::DI::SceneContext::ForScene(
            Engine::SceneManager::GetSceneByName(k::Scenes::MAIN_PARK_LEVEL).handle);
        return context ? context->container() : nullptr;
    }
    // The container of the parks' base scene, which holds the popups and the park services.
    static Engine::DI::Container* BaseParks() {
        auto* context = Engine::DI::SceneContext::ForScene(Engine::SceneManager::GetSceneByName(k::Scenes::BASE_PARKS).handle);
        return context ? context->container() : nullptr;
    }
    // The run's park session (each launch's parks scene builds a fresh one); null before that scene.
    static Bustlefield::Session::ParkSession* RunSession() {
        auto* c = BaseParks();
        return c ? c->TryResolve<Bustlefield::Session::ParkSession>() : nullptr;
    }
    // The popup of that class on the game layer once it is on screen; null when it does not come.
    template <class P>
    P* Shown() {
        P* found = nullptr;
        RunUntil([&] {
            auto* c = BaseParks();
            auto* popups = c ? c->TryResolve<Bustlefield::Popups::PopupController>() : nullptr;
            found = popups && popups->m_root ? popups->m_root->GetComponentInChildren<P>(true) : nullptr;
            return found && found->gameObject()->activeSelf();
        });
        return found && found->gameObject()->activeSelf() ? found : nullptr;
    }
    template <class T>
    T* Project() const {
        auto* project = Engine::DI::ProjectContext::Existing();
        return project ? project->container()->Resolve<T>() : nullptr;
    }
    // As for a player who built the first ride and whose buildings are placed:
    // the entrance's spawner switches on. False when the player service is missing.
    bool OpenTheEntrance(Bustlefield::ParksSystem::ParkLayout* layout) {
        VEventManager::EventManager::Instance().Raise(GameEvents::AllParkBuildingsPlaced{.parkId = "main"});
        auto* player = Project<Bustlefield::Progress::IPlayerService>();
        if (!player) return false;
        auto& done = player->Progress().completedTutorials;
        if (!done) done.emplace();
        done->push_back(Bustlefield::Tutorial::TutorialStep::BuildAttraction);
        layout->UpdateState();
        return true;
    }

    // A returning player's live offers popped up in earlier runs as often as
    // they may, so none opens by itself over what a test looks at.
    void MarkOffersShown() {
        auto* player = Project<Bustlefield::Progress::IPlayerService>();
        auto* config = Project<Config>();
        if (!player || !config || !config->HasData()) return;
        auto& shown = player->Offers().autoTriggeredOfferShown;
        if (!shown) shown.emplace();
        for (const auto& offer : config->Data().offers) shown->insert_or_assign(offer.id, 1000);
        // Offers that may pop up without end wait out their cooldown from a pop-up far ahead.
        auto& last = player->Offers().autoTriggeredOfferLastTimeShown;
        if (!last) last.emplace();
        const auto ahead = Engine::DateTime::FromUnixMilliseconds(kServerTimeMs).AddSeconds(3650.0 * 86400.0);
        for (const auto& offer : config->Data().offers) last->insert_or_assign(offer.id, ahead);
    }

    // A left click at a window pixel (y down) through SDL's queue: the pointer
    // moves there, presses and releases, a frame each, then two frames settle.
    void Click(int x, int y) {
        for (SDL_Event e : Engine::LeftClickEvents(x, y)) {
            SDL_PushEvent(&e);
            Engine::World::Instance().RunFrame();
        }
        Engine::World::Instance().RunFrames(2);
    }
    // The game clock jumps as on a resume: the time service has a new answer and the clock fetches it.
    void MoveGameClockTo(long long timeMs) {
        ASSERT_NE(m_services, nullptr);
        auto web = m_services->Settings();
        web.fixedTimeMs = timeMs;
        m_services->SetSettings(web);
        VEventManager::EventManager::Instance().Raise(
            ApplicationEvents::SessionStateChanged{.paused = false, .shouldIgnore = false});
        const auto target = Engine::DateTime::FromUnixMilliseconds(timeMs);
        ASSERT_TRUE(RunUntil([&] { return Bustlefield::Clock::ServerTimerManager::PublishedDateTime() >= target; }));
    }

    // A click on the centre of an interface object.
    void ClickUI(Engine::GameObject* at) {
        const Engine::Rect r = at->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
        Click(static_cast<int>(r.center().x), static_cast<int>(r.center().y));
    }

    std::filesystem::path m_dir;
    // What the emulated publisher answers (its settings file's JSON).
    std::string m_publisherSettings = "{}";
    // The run plays the tutorial's steps (other runs set the steps they need themselves).
    bool m_playTutorial = false;
    bool m_running = false;
    bool m_window = false;
    Engine::Net::LoopbackWebServices* m_services = nullptr;

private:
    std::string m_name;
    std::optional<uint64_t> m_seed;
};

}  // namespace TestSupport
