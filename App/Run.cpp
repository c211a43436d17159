#include "App/Run.h"

// The game's run: a window by default, or headless on a manual clock.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <filesystem>
#include <cmath>
#include <iterator>
#include <vector>
#include <cstdio>
#include <map>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "App/GuideFollower.h"
#include "App/ScriptedPurchase.h"
#include "App/LongSessionPlayer.h"
#include "App/PlayGate.h"
#include "App/PopupsToGate.h"
#include "App/Options.h"
#include "App/ParkState.h"
#include "App/Preflight.h"
#include "App/RideViews.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/KillPoints.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Net/Http.h"
#include "Engine/Window/Window.h"
#include "Engine/Core/World.h"
#include "Engine/Net/WebServices.h"
#include "Engine/Publisher/Publisher.h"
#include "Engine/Render/GlyphSprites.h"
#include "Engine/Render/PictureCatalogue.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/VectorPictures.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/types/Currency.h"
#include "VModules/Localization/Localization.h"
#include "Game/boot/startup/scenes/GameScenes.h"
#include "Game/config/Config.h"
#include "Game/persistence/ProgressData.h"
#include "Game/persistence/service/LocalSaveHelper.h"
#include "Game/types/CurrencyReason.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/parks/ParkEvents.h"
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

// Every change of a balance told to the long session's gate, which follows them across a restart.
class BalanceChangesToGate {
public:
    explicit BalanceChangesToGate(Bustlefield::App::PlayGate* gate) : m_gate(gate) {
        m_subscriptions.Listen<GameEvents::CurrencyChanged>(this, &BalanceChangesToGate::OnChanged);
        m_subscriptions.Listen<GameEvents::ParkUninitialised>(this, &BalanceChangesToGate::OnParkLeft);
    }
    BalanceChangesToGate(const BalanceChangesToGate&) = delete;
    BalanceChangesToGate& operator=(const BalanceChangesToGate&) = delete;

private:
    void OnChanged(const GameEvents::CurrencyChanged& e) {
        using Bustlefield::Currencies::CurrencyReason;
        const bool offline = e.delta > 0 && (e.reason == CurrencyReason::OfflineIncome ||
                                             e.reason == CurrencyReason::OfflineIncomeGemsMultiplied);
        m_gate->BalanceChanged(std::string(Bustlefield::Currencies::ToString(e.currency)), e.delta, offline);
    }
    void OnParkLeft(const GameEvents::ParkUninitialised&) { m_gate->ParkLeft(); }
    Bustlefield::App::PlayGate* m_gate;
    VEventManager::Subscriptions m_subscriptions;  // last: it lets go before the gate pointer does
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
        Engine::RenderDetail::Touch(dst);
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
// A settings file refused for a mistake elsewhere is replaced by the healthy
// default, web services included: their own mistakes are still named, so
// that one run reports every mistake of the file.
void ReportRefusedWebServices(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return;
    std::ifstream in(path, std::ios::binary);
    const auto file = nlohmann::json::parse(in, nullptr, false);
    if (!file.is_object() || !file.contains("webServices")) return;
    std::vector<std::string> problems;
    Engine::Net::WebServicesSettings::FromJson(file["webServices"], &problems);  // logs each problem
}

// The web services the run's settings make fail at `seconds` of the run: an outage that
// covers them, or their own failing answer (the long session's gate excuses their failures).
std::vector<std::string> ServicesDownAt(const Engine::Net::WebServicesSettings* web, double seconds) {
    static const char* const kNames[] = {"time", "tuning", "geolocation", "collector"};
    if (!web) return {std::begin(kNames), std::end(kNames)};  // no services at all
    using Engine::Net::ServerAnswer;
    constexpr int kClientTimeOutMs = 5000;
    auto failing = [](const Engine::Net::ServiceBehaviour& b) {
        return b.mode != ServerAnswer::Mode::Answer || b.status >= 400 || b.delayMs >= kClientTimeOutMs;
    };
    const Engine::Net::ServiceBehaviour* own[] = {&web->time, &web->tuning, &web->geolocation, &web->collector};
    std::vector<std::string> down;
    for (size_t i = 0; i < std::size(kNames); ++i) {
        bool d = failing(*own[i]);
        for (const auto& outage : web->outages)
            if (outage.Covers(seconds) && failing(outage.behaviour) &&
                (outage.services.empty() || std::find(outage.services.begin(), outage.services.end(), kNames[i]) != outage.services.end()))
                d = true;
        if (d) down.push_back(kNames[i]);
    }
    return down;
}

// How long a headless frame waits at most: a request's own time-out, after which
// its answer (the time-out) is on its way, so the wait ends as the run would.
constexpr std::chrono::seconds kWebAnswerWait{5};

// Waits until no web request the run depends on is still on its way: a seeded
// run repeats only if each such answer lands before the same frame. An
// analytics delivery is not waited for (it changes nothing the game computes,
// and a silent collector would hold every frame to its time-out).
void WaitForWebAnswers() { Engine::Net::HttpClient::Shared().WaitUntilNoneInFlight(kWebAnswerWait, /*countBackground=*/false); }
// At the end: every request, deliveries included, before the services they ask go away.
void WaitForEveryWebAnswer() { Engine::Net::HttpClient::Shared().WaitUntilNoneInFlight(kWebAnswerWait); }
}  // namespace


namespace Bustlefield::App {

namespace {
// Where a seeded long session's server time starts: 2026-03-10 12:00 UTC.
constexpr int64_t kSeededServerStartMs = 1773144000000LL;

// The sprite addresses this run drew as the plain shape of their name though
// no list says they are shapes by design: each stands where a picture is missing.
void LogPlainShapes() {
    const auto missing = Engine::PictureCatalogue::UnlistedPlainShapes();
    std::string line = "[Pictures] addresses drawn as plain shapes with no picture: " + std::to_string(missing.size());
    for (size_t i = 0; i < missing.size(); ++i) line += (i ? ", " : " (") + missing[i];
    if (!missing.empty()) line += ")";
    Bustlefield::BFTLogger::Log(line);
}
}  // namespace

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
    if (!options.killAt.empty()) {
        Engine::KillPoints::Arm(options.killAt);
        Bustlefield::BFTLogger::Log("[KillPoint] armed at " + options.killAt);
    }
    // The emoji pictures' atlas pages are composed once per font and table and kept beside the save.
    Engine::GlyphSprites::SetCacheFolder(Engine::Paths::Persistent("cache"));
    Engine::VectorPictures::SetCacheFolder(Engine::Paths::Persistent("cache"));
    // The language asked for is the player's choice from now on, as the settings' language button stores it.
    if (!options.language.empty()) {
        VModules::Localization::Localization::SetLanguage(options.language);
        const auto shown = VModules::Localization::Localization::language();
        Bustlefield::BFTLogger::Log("Language: " + (shown ? shown->name : std::string("none")) + " (--language)");
    }
    if (options.seed) {
        Engine::Random::InitState(*options.seed);
        Bustlefield::BFTLogger::Log("Random draws start from seed " + std::to_string(*options.seed));
    }

    auto& world = Engine::World::Instance();
    Engine::WindowOptions wo;
    wo.headless = options.headless;
    // The clock and the window the game runs on; again after a restart (the world's reset drops both).
    auto openWindow = [&]() -> Engine::Window& {
        if (options.headless) {
            world.SetClock(std::make_shared<Engine::ManualClock>());
        } else {
            world.SetClock(std::make_shared<Engine::SystemClock>());
        }
        auto& window = Engine::Window::Open(wo);
        // Headless, nobody looks at most frames: two looks a game second are
        // enough for the gate to read the texts on screen. Their pixels are drawn
        // only for a screenshot's frame (or with --rasterise): rasterising is most
        // of a headless frame's time and changes nothing the game computes.
        constexpr int kHeadlessDrawEvery = 30;
        if (options.headless) {
            window.SetHeadlessDrawInterval(kHeadlessDrawEvery);
            window.SetHeadlessRaster(options.rasterise);
        }
        return window;
    };
    openWindow();
    Bustlefield::BFTLogger::Log(std::string("Bustlefield starts") + (options.headless ? " headless" : ""));
    // The configuration is parsed beside the platform's and the login's start, which do not need it;
    // each start has its own parse.
    std::optional<ConfigPrefetch> configPrefetch(std::in_place);

    // The emulated publisher platform and the edition's web services, both from the --publisher settings.
    auto& publisher = Engine::Publisher::EmulatedPublisher::InstallForRun(options.publisher);
    Engine::Net::LoopbackWebServices* services = nullptr;
    {
        nlohmann::json webServices;
        const auto& sections = publisher.settings().extraSections;
        if (auto it = sections.find("webServices"); it != sections.end())
            webServices = nlohmann::json::parse(it->second, nullptr, false);
        else if (!options.publisher.empty())
            ReportRefusedWebServices(options.publisher);
        if (webServices.is_discarded()) webServices = nullptr;
        services = Engine::Net::StartDesktopWebServices(Engine::Net::WebServicesSettings::FromJson(webServices));
    }
    // A long session's server time is its own: it starts at the settings' fixed
    // time (or, seeded, at one fixed moment, so the run repeats; else now), moves
    // with the time played and jumps by the time spent away at a restart. Every
    // headless run's server time moves with the time played too: the online
    // heartbeat sets the game clock from it every minute, and a clock of the
    // wall would pull a run faster than real time back.
    const auto serverNowMs = std::make_shared<std::atomic<int64_t>>(0);
    int64_t serverStartMs = 0, awayMs = 0;
    const bool serverTimeFollowsPlay = (options.play || options.headless) && services;
    if (serverTimeFollowsPlay) {
        auto web = services->Settings();
        serverStartMs = web.fixedTimeMs            ? *web.fixedTimeMs
                        : options.play && options.seed ? kSeededServerStartMs
                                        : std::chrono::duration_cast<std::chrono::milliseconds>(
                                              std::chrono::system_clock::now().time_since_epoch())
                                              .count();
        web.fixedTimeMs.reset();
        services->SetSettings(web);
        serverNowMs->store(serverStartMs);
        services->SetClock([serverNowMs] { return serverNowMs->load(); });
    }
    const auto wallStart = std::chrono::steady_clock::now();
    // The services' settings as the run set them up, read by the long session's gate each frame.
    std::optional<Engine::Net::WebServicesSettings> webSettings;
    if (services) webSettings = services->Settings();

    auto installGame = [&] {
        Engine::UI::Install();
        Engine::Input::Install();  // Escape is the back key
        Bustlefield::Startup::InstallGameScenes(configPrefetch->Loader());
    };
    installGame();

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
    std::optional<BalanceChangesToGate> balanceChanges;
    std::optional<Bustlefield::App::PopupsToGate> popupsToGate;
    {
        std::optional<TitleCard> title(std::in_place, *Engine::Window::Main());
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
            // Alone it also sees the box-opening shows through (the long-session player does that itself).
            follower->SetSeesShowsThrough(true);
            Bustlefield::BFTLogger::Log("A new player follows the guide");
        }
        std::optional<Bustlefield::App::ScriptedPurchase> buyer;
        if (!options.buy.empty())
            buyer.emplace(*Bustlefield::Shops::ParsePurchase(options.buy), options.buyAfterSeconds, step);
        if (options.play) {
            gate.emplace(Bustlefield::App::PlayGate::ReadIdentifiers(Engine::Paths::Data("Localization/IDENTIFIERS.txt")),
                         Bustlefield::App::CurrentBalances);
            // The drawn interface is read too: the configuration's row ids and the currencies'
            // enum names are never a player's words.
            std::set<std::string> currencyNames;
            for (std::string_view name : Bustlefield::Currencies::kCurrencyNames) currencyNames.emplace(name);
            gate->UseDrawnFrameCheck(
                Bustlefield::App::DrawnFrameCheck::ReadConfigIds(Engine::Paths::Data("Configs/ConfigDataNew.json")),
                std::move(currencyNames), [] {
                    const auto language = VModules::Localization::Localization::language();
                    return language && language->name.find("English") != std::string::npos;
                },
                Bustlefield::App::PlayerGivenNames);
            const double runSeconds = options.frames >= 0 ? options.frames * step : options.seconds;
            player.emplace(step, options.seed.value_or(0), &*gate, runSeconds);
            player->PlayEverything(true);
            balanceChanges.emplace(&*gate);
            popupsToGate.emplace(&*gate);
            Bustlefield::BFTLogger::Log("A player plays a long session");
        }
        // The player's quit and start again: the game quits as on a real quit,
        // the world and the process state it left go, the server time moves by
        // the time away, and the game starts again on the same save folder.
        auto restart = [&](const Bustlefield::App::LongSessionPlayer::Restart& r, long frame) {
            if (options.headless) WaitForWebAnswers();
            world.BroadcastQuit();
            Engine::PlayerPrefs::Save();
            Engine::Storage::WriteQueue::SetBackground(false);  // the last save on the disk first
            auto saved = Bustlefield::App::CurrentBalances();
            title.reset();
            world.Reset();
            Bustlefield::Startup::ForgetStartedGame();
            Engine::Publisher::EmulatedPublisher::Uninstall();
            Engine::Window::CloseMain();
            SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // a tap half sent belongs to the old run
            awayMs += std::llround(r.awaySeconds * 1000);
            serverNowMs->fetch_add(std::llround(r.awaySeconds * 1000));
            std::string balances;
            for (const auto& [currency, balance] : saved)
                if (balance) balances += (balances.empty() ? "" : ", ") + currency + " " + std::to_string(balance);
            Bustlefield::BFTLogger::Log("[Restart] frame " + std::to_string(frame) + ": the game quit (" + r.why + "), saved with " +
                                        (balances.empty() ? std::string("nothing") : balances) + "; " +
                                        std::to_string(std::llround(r.awaySeconds)) + " s of server time away; it starts again");
            auto& window = openWindow();
            configPrefetch.emplace();
            Engine::Publisher::EmulatedPublisher::InstallForRun(options.publisher);
            installGame();
            Engine::Storage::WriteQueue::SetBackground(!repeatable);
            title.emplace(window);
            gate->Restarted(std::move(saved), frame);
            player->GameRestarted();
            Bustlefield::Startup::StartGame();
        };
        bool lastFrameCaptured = false;
        const long kPaceFrames = std::max(1L, std::lround(600 / step));
        auto paceFrom = std::chrono::steady_clock::now();
        if (!bounded || options.frames != 0) {
            for (;; ++frame) {
                bool last = bounded && lastFrame(frame);
                if (last && !options.screenshot.empty()) {
                    Engine::Window::Main()->CaptureNextFrame(options.screenshot);
                    lastFrameCaptured = true;
                }
                // An earlier frame written as well (two frames of one run, a ride's motion between them).
                const std::string* earlier = nullptr;
                for (const auto& [at, file] : options.screenshotsAt)
                    if (at == frame && !last) earlier = &file;
                if (earlier) Engine::Window::Main()->CaptureNextFrame(*earlier);
                if (player)
                    if (auto due = player->RestartDue(frame)) restart(*due, frame);
                const double played = options.headless ? frame * step
                                                       : std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
                // A request the last frame sent is answered at that frame's server time,
                // however late its thread gets to it: the time moves on only after.
                if (options.headless) WaitForWebAnswers();
                if (serverTimeFollowsPlay) serverNowMs->store(serverStartMs + std::llround(played * 1000) + awayMs);
                // The web services' outages are timed by the run.
                if (auto* web = Engine::Net::DesktopWebServices()) web->SetRunSeconds(played);
                for (long at : options.backKeyAt)
                    if (frame == at) PressBackKey();
                // A headless game clock runs far ahead of the disk: a frame after a step the
                // game waits on (a payment told only once its save has landed) waits for it.
                if (options.headless && Engine::Storage::WriteQueue::AwaitingWrites()) Engine::Storage::WriteQueue::Flush();
                if (follower) follower->BeforeFrame();
                if (buyer) buyer->BeforeFrame();
                if (player) player->BeforeFrame();
                // Headless frames take no wall time of their own: a web answer on its
                // way would otherwise land frames later than a player would see it.
                if (options.headless) WaitForWebAnswers();
                world.RunFrame();
                // The screenshot's frame: where its rides with moving parts stand in it.
                if (earlier) {
                    Bustlefield::BFTLogger::Log("[Screenshot] frame " + std::to_string(frame) + " drawn for " + *earlier);
                    Bustlefield::App::LogRideViews();
                }
                if (last && !options.screenshot.empty()) {
                    Bustlefield::BFTLogger::Log("[Screenshot] frame " + std::to_string(frame) + " drawn for " + options.screenshot);
                    Bustlefield::App::LogRideViews();
                }
                if (options.stateHashEvery > 0 && (frame + 1) % options.stateHashEvery == 0)
                    Bustlefield::BFTLogger::Log("[State] frame " + std::to_string(frame + 1) + ": hash " +
                                                std::to_string(Bustlefield::App::ParkStateHash()));
                if (popupsToGate) popupsToGate->AfterFrame();
                if (gate) gate->ServicesDown(ServicesDownAt(webSettings ? &*webSettings : nullptr, played));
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
        balanceChanges.reset();
        popupsToGate.reset();
        world.BroadcastQuit();
        goldByReason.Log();
        Engine::PlayerPrefs::Save();
        // The quit waits for the last save to be on the disk (and reported).
        Engine::Storage::WriteQueue::SetBackground(false);
        if (player) {
            // What the disk holds, read back as the next start would read it.
            auto saved = Bustlefield::Progress::LocalSaveHelper::LoadPlayerData();
            const auto& steps = saved && saved->progress ? saved->progress->completedTutorials : std::nullopt;
            player->CheckSavedTutorial(steps ? *steps : std::vector<Bustlefield::Tutorial::TutorialStep>{});
        }
        if (!options.screenshot.empty()) {
            // The last frame was captured as it was drawn; with no frame run (or a
            // run that ended early) the screen as it stands now is written.
            auto& window = *Engine::Window::Main();
            // (an earlier frame's screenshot is not the last one's)
            bool written = lastFrameCaptured && window.LastScreenshotWritten();
            if (!written) {
                window.Render();
                written = window.SaveScreenshot(options.screenshot);
            }
            if (!written) exitCode = 1;
        }
    }
    LogPlainShapes();
    // The gate is read once the last save is on the disk.
    if (gate && !gate->Report() && exitCode == 0) exitCode = 3;
    player.reset();
    gate.reset();
    // A request sent in the last frame (or, with no frame run, at start) gets
    // its answer before the services it asks go away, rather than a warning
    // that it could not connect.
    WaitForEveryWebAnswer();
    world.Reset();
    configPrefetch.reset();
    Engine::Net::StopDesktopWebServices();
    // The process state the game left goes with it, as on a restart: the
    // platform bridge's singletons hold the publisher's method tables, whose
    // methods call the publisher uninstalled below (a later run in this
    // process called the freed one).
    Bustlefield::Startup::ForgetStartedGame();
    Engine::Publisher::EmulatedPublisher::Uninstall();
    Engine::Window::CloseMain();
    Bustlefield::BFTLogger::Log("Bustlefield stops");
    SDL_Quit();
    return exitCode;
}

}  // namespace Bustlefield::App
