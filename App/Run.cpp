#include "App/Run.h"

// The game's run: a window by default, or headless on a manual clock.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>
#include <vector>
#include <cstdio>
#include <map>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "App/GuideFollower.h"
#include "App/LongSessionPlayer.h"
#include "App/PlayGate.h"
#include "App/Options.h"
#include "App/ParkState.h"
#include "App/Preflight.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Net/Http.h"
#include "Engine/Core/Window.h"
#include "Engine/Core/World.h"
#include "Engine/Net/WebServices.h"
#include "Engine/Publisher/Publisher.h"
#include "Game/core/BFTLogger.h"
#include "Game/boot/startup/scenes/GameScenes.h"
#include "Game/core/events/EconomyEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/faces/TouchTargets.h"
#include "Engine/Core/GameObject.h"
#include "Engine/DI/Context.h"
#include "VEventManager/EventManager.h"
#include "VEventManager/Subscriptions.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Input/Input.h"
#include "Engine/Storage/WriteQueue.h"
#include "Engine/Text/Fonts.h"
#include "Engine/UI/UI.h"

#include <nlohmann/json.hpp>

namespace {

// Every change of the run's soft currency added up by its reason, logged when the game stops:
// the one line that tells where a headless run's gold came from.
class GoldByReason {
public:
    GoldByReason() { m_subscriptions.Listen<GameEvents::CurrencyChanged>(this, &GoldByReason::OnChanged); }
    GoldByReason(const GoldByReason&) = delete;
    GoldByReason& operator=(const GoldByReason&) = delete;
    void Log() const {
        std::string line = "Gold by reason this run:";
        if (m_totals.empty()) line += " none";
        for (const auto& [reason, total] : m_totals)
            line += " " + std::string(Bustlefield::Currencies::ToString(reason)) + "=" + std::to_string(total);
        Bustlefield::BFTLogger::Log(line);
    }

private:
    void OnChanged(const GameEvents::CurrencyChanged& e) {
        if (e.currency == Bustlefield::Currencies::Currency::Gold) m_totals[e.reason] += e.delta;
    }
    std::map<Bustlefield::Currencies::CurrencyReason, int64_t> m_totals;
    VEventManager::Subscriptions m_subscriptions;  // last: it lets go before the totals do
};

// Until the start-up scenes take over the screen, the first frame shows the game's name.
class TitleCard {
public:
    explicit TitleCard(Engine::Window& window) : m_window(window) {
        if (Engine::Text::DefaultFont()->path.empty()) Engine::Log::Warning("No font found for the title");
        m_drawer = window.AddDrawer(0, [this](SDL_Renderer* r) { Draw(r); });
    }
    ~TitleCard() {
        m_window.RemoveDrawer(m_drawer);
        if (m_texture) SDL_DestroyTexture(m_texture);
    }

private:
    void Draw(SDL_Renderer* r) {
        if (!m_texture) {
            // Drawn by the game's text renderer, with its fonts and fallbacks.
            SDL_Surface* s = Engine::Text::RenderUtf8("Bustlefield", 64, SDL_Color{250, 214, 90, 255});
            if (!s) return;
            m_texture = SDL_CreateTextureFromSurface(r, s);
            m_w = s->w;
            m_h = s->h;
            SDL_FreeSurface(s);
        }
        SDL_Rect dst{(m_window.width() - m_w) / 2, (m_window.height() - m_h) / 2, m_w, m_h};
        SDL_RenderCopy(r, m_texture, nullptr, &dst);
    }
    Engine::Window& m_window;
    SDL_Texture* m_texture = nullptr;
    int m_w = 0, m_h = 0;
    int m_drawer = 0;
};

}  // namespace

namespace {
// A back-key press delivered the way the window delivers a real one.
void PressBackKey() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
    Bustlefield::BFTLogger::Log("Back key pressed");
}
}  // namespace

namespace {
// Waits (a few seconds at most) until no web request is still on its way.
void WaitForWebAnswers() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (Engine::Net::HttpClient::Shared().InFlight() > 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
}  // namespace


namespace Bustlefield::App {

int Run(const Options& options) {
    if (!options.dataDir.empty()) Engine::Paths::SetDataDir(options.dataDir);
    if (!options.saveDir.empty()) Engine::Paths::SetPersistentDir(options.saveDir);
    {
        // A setup the game cannot run with ends here, before anything runs.
        std::string why;
        int refusal = 0;
        if (!Bustlefield::App::CheckDataDir(Engine::Paths::DataDir(), why)) refusal = 2;
        else if (!Bustlefield::App::CheckSaveDir(Engine::Paths::PersistentDir(), why)) refusal = 1;
        else if (!options.headless && !Bustlefield::App::CheckDisplay(why)) refusal = 1;
        if (refusal) {
            std::fprintf(stderr, "bustlefield: %s\n", why.c_str());
            return refusal;
        }
    }
    Engine::Log::SetFile(Engine::Paths::Persistent("bustlefield.log"));
    if (options.seed) {
        Engine::Random::InitState(*options.seed);
        Bustlefield::BFTLogger::Log("Random draws start from seed " + std::to_string(*options.seed));
    }

    auto& world = Engine::World::Instance();
    if (options.headless) {
        world.SetClock(std::make_shared<Engine::ManualClock>());
    } else {
        world.SetClock(std::make_shared<Engine::SystemClock>());
    }
    Engine::WindowOptions wo;
    wo.headless = options.headless;
    auto& window = Engine::Window::Open(wo);
    // Headless, nobody looks at most frames: two pictures a game second are
    // enough for a screenshot's frame (always drawn) and for the gate to read
    // the texts on screen, and drawing is most of a headless frame's time.
    constexpr int kHeadlessDrawEvery = 30;
    if (options.headless) window.SetHeadlessDrawInterval(kHeadlessDrawEvery);
    Bustlefield::BFTLogger::Log(std::string("Bustlefield starts") + (options.headless ? " headless" : ""));

    // The emulated publisher platform and the edition's web services, both from the --publisher settings.
    auto& publisher = Engine::Publisher::EmulatedPublisher::InstallForRun(options.publisher);
    {
        nlohmann::json webServices;
        const auto& sections = publisher.settings().extraSections;
        if (auto it = sections.find("webServices"); it != sections.end())
            webServices = nlohmann::json::parse(it->second, nullptr, false);
        if (webServices.is_discarded()) webServices = nullptr;
        Engine::Net::StartDesktopWebServices(Engine::Net::WebServicesSettings::FromJson(webServices));
    }

    Engine::UI::Install();
    Engine::Input::Install();  // Escape is the back key
    Bustlefield::Startup::InstallGameScenes();

    // Saves reach the disk on the writer thread: no frame waits for a sync. A seeded
    // headless run repeats frame for frame instead, however loaded the machine: its
    // saves are written at once (and, as in every headless run, every web answer
    // lands before the next frame).
    const bool repeatable = options.headless && options.seed.has_value();
    Engine::Storage::WriteQueue::SetBackground(!repeatable);
    int exitCode = 0;
    std::optional<Bustlefield::App::PlayGate> gate;
    std::optional<Bustlefield::App::LongSessionPlayer> player;
    GoldByReason goldByReason;
    {
        TitleCard title(window);
        Bustlefield::Startup::StartGame();
        long frame = 0;
        const double step = world.ManualFrameStep();
        auto lastFrame = [&](long f) {
            if (options.frames >= 0) return f + 1 >= options.frames;
            if (options.seconds >= 0) return (f + 1) * step >= options.seconds - 1e-9;
            return false;
        };
        bool bounded = options.frames >= 0 || options.seconds >= 0;
        std::optional<Bustlefield::App::GuideFollower> follower;
        if (options.followGuide) {
            follower.emplace(step);
            Bustlefield::BFTLogger::Log("A new player follows the guide");
        }
        if (options.play) {
            gate.emplace(Bustlefield::App::PlayGate::ReadIdentifiers(Engine::Paths::Data("Localization/IDENTIFIERS.txt")),
                         Bustlefield::App::CurrentBalances);
            player.emplace(step, options.seed.value_or(0), &*gate);
            Bustlefield::BFTLogger::Log("A player plays a long session");
        }
        const long kPaceFrames = std::max(1L, std::lround(600 / step));
        auto paceFrom = std::chrono::steady_clock::now();
        if (!bounded || options.frames != 0) {
            for (;; ++frame) {
                bool last = bounded && lastFrame(frame);
                if (last && !options.screenshot.empty()) window.CaptureNextFrame(options.screenshot);
                for (long at : options.backKeyAt)
                    if (frame == at) PressBackKey();
                if (follower) follower->BeforeFrame();
                if (player) player->BeforeFrame();
                // Headless frames take no wall time of their own: a web answer on its
                // way would otherwise land frames later than a player would see it.
                if (options.headless) WaitForWebAnswers();
                world.RunFrame();
                if (options.stateHashEvery > 0 && (frame + 1) % options.stateHashEvery == 0)
                    Bustlefield::BFTLogger::Log("[State] frame " + std::to_string(frame + 1) + ": hash " +
                                                std::to_string(Bustlefield::App::ParkStateHash()));
                if (gate) gate->AfterFrame(frame, (frame + 1) * step, Engine::Time::timeAsDouble(), Bustlefield::App::CrowdMotion);
                // A long headless session tells its pace every ten game minutes: game seconds per wall second.
                if (player && options.headless && (frame + 1) % kPaceFrames == 0) {
                    const auto now = std::chrono::steady_clock::now();
                    const double wall = std::chrono::duration<double>(now - paceFrom).count();
                    paceFrom = now;
                    char pace[160];
                    std::snprintf(pace, sizeof pace, "[Pace] minute %ld: %.1f game seconds per wall second, %d visitors",
                                  static_cast<long>((frame + 1) * step / 60 + 0.5), kPaceFrames * step / std::max(wall, 1e-9),
                                  Bustlefield::App::CrowdMotion().first);
                    Bustlefield::BFTLogger::Log(pace);
                }
                if (last || Engine::Application::IsQuitRequested()) break;
                if (!options.headless) SDL_Delay(1);
            }
        }
        if (player) player->Finish();
        world.BroadcastQuit();
        goldByReason.Log();
        Engine::PlayerPrefs::Save();
        // The quit waits for the last save to be on the disk (and reported).
        Engine::Storage::WriteQueue::SetBackground(false);
        if (!options.screenshot.empty()) {
            // The last frame was captured as it was drawn; with no frame run (or a
            // run that ended early) the screen as it stands now is written.
            bool written = window.LastScreenshotWritten();
            if (!written) {
                window.Render();
                written = window.SaveScreenshot(options.screenshot);
            }
            if (!written) exitCode = 1;
        }
    }
    // The gate is read once the last save is on the disk.
    if (gate && !gate->Report() && exitCode == 0) exitCode = 3;
    player.reset();
    gate.reset();
    world.Reset();
    Engine::Net::StopDesktopWebServices();
    Engine::Publisher::EmulatedPublisher::Uninstall();
    Engine::Window::CloseMain();
    Bustlefield::BFTLogger::Log("Bustlefield stops");
    SDL_Quit();
    return exitCode;
}

}  // namespace Bustlefield::App
