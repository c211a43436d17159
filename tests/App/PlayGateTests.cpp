// What the long session's gate counts as a fault, fed the way a run feeds it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "App/PlayGate.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Storage/WriteQueue.h"
#include "Engine/UI/UI.h"

namespace {

using Bustlefield::App::PlayGate;

TEST(PlayGateIdentifiers, ShapeOfAnIdentifier) {
    struct Case { const char* text; bool identifier; };
    const Case cases[] = {
        {"WATCH_AD", true},       {"UPDATING_CONTENT", true}, {"MODULE_2_TITLE", true},
        {"GOLD", false},          // one word in capitals is a label
        {"Watch_ad", false},      {"WATCH AD", false},        {"_WATCH", false},
        {"WATCH_", false},        {"1_2", false},             {"", false},
        {"观看广告", false},
    };
    for (const auto& c : cases) EXPECT_EQ(PlayGate::LooksLikeIdentifier(c.text), c.identifier) << c.text;
}

TEST(PlayGateIdentifiers, ReadsTheQuotedTableWithItsEscapesAndBlanks) {
    const std::string path = testing::TempDir() + "gate_identifiers.txt";
    {
        std::ofstream out(path);
        out << "\"MENU_CLOSE\",\n\" POPUP_GO\",\n\"SAY_\"\"HI\"\"\",\n\n\"LAST\"\n";
    }
    EXPECT_EQ(PlayGate::ReadIdentifiers(path), (std::set<std::string>{"MENU_CLOSE", "POPUP_GO", "SAY_\"HI\"", "LAST"}));
    std::remove(path.c_str());
    Engine::Log::Capture capture;
    EXPECT_TRUE(PlayGate::ReadIdentifiers(path).empty());
    EXPECT_TRUE(capture.Contains(Engine::Log::Level::Error, "cannot read the localization identifiers"));
}

class Gate : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetEcho(false);
        gate = std::make_unique<PlayGate>(std::set<std::string>{"MENU_CLOSE"}, [this] { return balances; });
    }
    void TearDown() override {
        gate.reset();
        Engine::Log::SetEcho(true);
    }
    std::unique_ptr<PlayGate> gate;
    std::vector<std::pair<std::string, int64_t>> balances{{"Gold", 10}};
};

// A run's lines in order, with what the run told the gate of its popups between
// them: a line the allow table names is allowed only for the row's one cause.
struct Feed {
    enum Kind { Info, Warning, Error, Queued, Shown, Closing, Gone, At, Restart, ScreenOn, ScreenOff, Down } kind;
    const char* text;  // the line, or the popup
    double seconds;    // At: the play seconds the run has reached
    Feed(Kind k, const char* t, double s = 0) : kind(k), text(t), seconds(s) {}
};
struct LineCase {
    const char* name;
    std::vector<Feed> feed;
    size_t faults;
};

constexpr const char* kTaskBoardAgain = "[PopupController] ShowPopup: trying to show the popup [TaskBoard] already instantiated";
constexpr const char* kCollectorDropped =
    "[Analytics] the collector did not take an event (TransportError); the events stay queued and are sent later";
constexpr const char* kCollectorPost = "HTTP POST http://127.0.0.1:55185/analytics/collect: the answer could not be read";

TEST_F(Gate, ALineOfTheAllowTableIsAllowedOnlyForItsOneCause) {
    using F = Feed;
    const LineCase cases[] = {
        {"an info line", {{F::Info, "a visitor pays"}}, 0},
        {"a request nobody answers, even at info level", {{F::Info, "[PopupController] ShowPopup: not handled reference to popupType=Cinema"}}, 1},
        {"a warning and an error of no row", {{F::Warning, "[Assets] something odd"}, {F::Error, "[Assets] no asset at address \"x\""}}, 2},
        {"a row the text alone names", {{F::Warning, "No font found for the title"}}, 0},
        // A second tap while the popup closes is refused, as it should be.
        {"a popup asked for again as it closes",
         {{F::Queued, "TaskBoard"}, {F::Shown, "TaskBoard"}, {F::At, "", 3}, {F::Closing, "TaskBoard"}, {F::At, "", 3.5}, {F::Warning, kTaskBoardAgain}},
         0},
        // A notice asked for again while its popup waits its turn is refused, as it should be;
        // the same words once the queue has held it too long are the wedge the rows used to hide.
        {"a popup asked for again while it waits its turn",
         {{F::Queued, "TaskBoard"}, {F::At, "", 2}, {F::Warning, kTaskBoardAgain}, {F::At, "", 4}, {F::Warning, kTaskBoardAgain}},
         0},
        {"a popup asked for again in a held queue",
         {{F::Queued, "TaskBoard"}, {F::At, "", 10.5}, {F::Warning, kTaskBoardAgain}, {F::At, "", 12}, {F::Warning, kTaskBoardAgain}},
         3},  // the wedge, and each line after it
        {"a popup asked for again while it is on screen", {{F::Queued, "TaskBoard"}, {F::Shown, "TaskBoard"}, {F::Warning, kTaskBoardAgain}}, 1},
        {"a close that never ends", {{F::Shown, "TaskBoard"}, {F::Closing, "TaskBoard"}, {F::At, "", 5}, {F::Warning, kTaskBoardAgain}}, 1},
        {"a popup the layers never told of", {{F::Warning, kTaskBoardAgain}}, 1},
        {"another popup closes", {{F::Closing, "Shop"}, {F::Warning, kTaskBoardAgain}}, 1},
        // A web service fails: allowed only while the run's settings take that service down.
        {"the collector down", {{F::Down, "collector"}, {F::Warning, kCollectorDropped}, {F::Warning, kCollectorPost}}, 0},
        {"the collector failing while it should answer", {{F::Warning, kCollectorDropped}, {F::Warning, kCollectorPost}}, 2},
        {"another service down", {{F::Down, "time"}, {F::Warning, kCollectorDropped}, {F::Warning, kCollectorPost}}, 2},
        {"the collector's last failure within the grace", {{F::Down, "collector"}, {F::At, "", 5}, {F::Warning, kCollectorDropped}}, 0},
        {"the collector failing well after its outage", {{F::Down, "collector"}, {F::At, "", 7}, {F::Warning, kCollectorDropped}}, 1},
        {"the connection down at a start",
         {{F::Down, "time"}, {F::Warning, "HTTP GET http://127.0.0.1:40955/getTime: the answer could not be read"},
          {F::Error, "Internet is not Available"}},
         0},
        {"no time with the connection up",
         {{F::Down, "collector"}, {F::Warning, "HTTP GET http://127.0.0.1:40955/getTime: the answer could not be read"},
          {F::Error, "Internet is not Available"}},
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gate = std::make_unique<PlayGate>(std::set<std::string>{}, [this] { return balances; });
        long frame = 0;
        double seconds = 0;
        for (const auto& f : c.feed) {
            switch (f.kind) {
                case F::Info: Engine::Log::Info(f.text); break;
                case F::Warning: Engine::Log::Warning(f.text); break;
                case F::Error: Engine::Log::Error(f.text); break;
                case F::Queued: gate->PopupQueued(f.text); break;
                case F::Shown: gate->PopupShown(f.text); break;
                case F::Closing: gate->PopupClosing(f.text); break;
                case F::Gone: gate->PopupGone(f.text); break;
                case F::At:
                    // A frame a tenth of a second, the clock and the crowd moving.
                    while (seconds < f.seconds) {
                        seconds += 0.1;
                        gate->AfterFrame(++frame, seconds, seconds, [&] { return std::pair<int, double>{3, seconds}; });
                    }
                    break;
                case F::Restart: gate->Restarted(balances, frame); break;
                case F::ScreenOn: gate->ScreenShown(true); break;
                case F::ScreenOff: gate->ScreenShown(false); break;
                case F::Down: gate->ServicesDown({f.text}); break;
            }
        }
        EXPECT_EQ(gate->Faults(), c.faults);
    }
}

TEST_F(Gate, TheReportNamesTheFaultsAndCountsWhatItAllowed) {
    Engine::Log::Warning("No font found for the title");
    gate->ServicesDown({"collector"});
    Engine::Log::Warning(kCollectorDropped);
    Engine::Log::Info("[PopupController] ShowPopup: not handled reference to popupType=Cinema");
    Engine::Log::Warning(kTaskBoardAgain);
    Engine::Log::Capture capture;
    EXPECT_FALSE(gate->Report());
    EXPECT_TRUE(capture.Contains("[Gate] dirty: 2 faults"));
    EXPECT_TRUE(capture.Contains("a request nobody answers: [PopupController] ShowPopup: not handled"));
    EXPECT_TRUE(capture.Contains("a warning: " + std::string(kTaskBoardAgain)));
    EXPECT_TRUE(capture.Contains("[Gate] allowed 1 x \"No font found\""));
    EXPECT_TRUE(capture.Contains("[Gate] allowed 1 x \"[Analytics] the collector did not take an event\""));
}

// Rows whose texts overlap stand for different causes, each named by its condition:
// a text alone stands for one cause only when no other row's text can match the same line.
TEST(PlayGateAllowTable, RowsThatShareATextNameDifferentCauses) {
    const auto& table = PlayGate::AllowTable();
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_FALSE(table[i].reason.empty()) << table[i].fragment;
        for (size_t j = 0; j < table.size(); ++j) {
            if (i == j) continue;
            const bool overlap = table[j].fragment.find(table[i].fragment) != std::string_view::npos;
            if (!overlap) continue;
            EXPECT_NE(table[i].cause, PlayGate::Cause::Text) << table[i].fragment;
            EXPECT_NE(table[i].cause, table[j].cause) << table[i].fragment;
        }
    }
}

// A popup queued and not shown: its layer is held, and every later request waits behind it.
TEST_F(Gate, APopupThatWaitsInItsQueueMoreThanTenSecondsIsAFault) {
    struct Case {
        const char* name;
        std::vector<Feed> feed;
        size_t faults;
    };
    using F = Feed;
    const Case cases[] = {
        {"shown after nine seconds", {{F::Queued, "Investor"}, {F::At, "", 9}, {F::Shown, "Investor"}, {F::At, "", 40}}, 0},
        {"dropped before it showed", {{F::Queued, "Investor"}, {F::At, "", 5}, {F::Gone, "Investor"}, {F::At, "", 40}}, 0},
        {"gone with the game that quit", {{F::Queued, "Investor"}, {F::At, "", 5}, {F::Restart, ""}, {F::At, "", 40}}, 0},
        {"waiting past ten seconds, told once", {{F::Queued, "Investor"}, {F::At, "", 10.5}, {F::At, "", 40}}, 1},
        {"asked again meanwhile: waiting since the first time", {{F::Queued, "Investor"}, {F::At, "", 8}, {F::Queued, "Investor"}, {F::At, "", 10.5}}, 1},
        {"two popups held", {{F::Queued, "Investor"}, {F::Queued, "Rocket"}, {F::At, "", 12}}, 2},
        {"shown, closed and queued again", {{F::Queued, "Rocket"}, {F::Shown, "Rocket"}, {F::At, "", 20}, {F::Closing, "Rocket"},
                                            {F::Gone, "Rocket"}, {F::Queued, "Rocket"}, {F::At, "", 29}}, 0},
        // Behind a screen on show (a popup, a box's show) the queue works: that time does not count.
        {"behind a screen for twenty seconds, then five alone",
         {{F::Queued, "Investor"}, {F::ScreenOn, ""}, {F::At, "", 20}, {F::ScreenOff, ""}, {F::At, "", 25}}, 0},
        {"behind a screen, then ten seconds alone",
         {{F::Queued, "Investor"}, {F::At, "", 4}, {F::ScreenOn, ""}, {F::At, "", 30}, {F::ScreenOff, ""}, {F::At, "", 36.5}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gate = std::make_unique<PlayGate>(std::set<std::string>{}, [this] { return balances; });
        Engine::Log::Capture capture;
        long frame = 0;
        double seconds = 0;
        for (const auto& f : c.feed) {
            if (f.kind == F::Queued) gate->PopupQueued(f.text);
            else if (f.kind == F::Shown) gate->PopupShown(f.text);
            else if (f.kind == F::Closing) gate->PopupClosing(f.text);
            else if (f.kind == F::Gone) gate->PopupGone(f.text);
            else if (f.kind == F::Restart) gate->Restarted(balances, frame);
            else if (f.kind == F::ScreenOn) gate->ScreenShown(true);
            else if (f.kind == F::ScreenOff) gate->ScreenShown(false);
            else
                while (seconds < f.seconds) {
                    seconds += 0.1;
                    gate->AfterFrame(++frame, seconds, seconds, [&] { return std::pair<int, double>{3, seconds}; });
                }
        }
        EXPECT_EQ(gate->Faults(), c.faults);
        gate->Report();
        if (c.faults) {
            EXPECT_TRUE(capture.Contains(
                "a popup waited in its layer's queue more than 10 s with nothing on screen before it: Investor (queued at 0 s of play)"));
        }
    }
}

TEST_F(Gate, AnIdentifierOnScreenIsAFaultOncePerText) {
    Engine::World::Instance().Reset();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(renderer);
    auto* canvas = Engine::UI::CreateCanvas("UI", 0);
    auto* text = Engine::UI::CreateUIObject("Label", canvas->transform())->AddComponent<Engine::UI::Text>();
    // In the order drawn, with the faults counted after each.
    struct Case { const char* text; size_t faults; };
    const Case cases[] = {
        {"关闭", 0},
        {"MENU_CLOSE", 1},          // an identifier of the tables drawn as it stands
        {"WATCH_AD", 2},            // of an identifier's shape, missing from the tables
        {"<b>MENU_CLOSE</b>", 2},   // drawn as plain text: the same one, reported once
        {"Gold 500", 2},
    };
    for (const auto& c : cases) {
        text->SetText(c.text);
        text->Draw(renderer, Engine::Rect{0, 0, 64, 64}, 1);
        text->Draw(renderer, Engine::Rect{0, 0, 64, 64}, 1);  // the same text again is no new sight
        EXPECT_EQ(gate->Faults(), c.faults) << c.text;
    }
    Engine::World::Instance().Reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

TEST_F(Gate, NegativeBalanceInASaveIsAFault) {
    Engine::Storage::WriteQueue::SetBackground(false);
    const std::string dir = testing::TempDir();
    Engine::Storage::WriteQueue::Write(dir + "gate_progress.dat", "{}", nullptr);
    Engine::Storage::WriteQueue::Write(dir + "gate_settings.dat", "{}", nullptr);
    EXPECT_EQ(gate->Faults(), 0u);
    balances = {{"Gold", -5}, {"Gems", 3}};
    Engine::Storage::WriteQueue::Write(dir + "gate_settings.dat", "{}", nullptr);  // not a save of the progress
    EXPECT_EQ(gate->Faults(), 0u);
    Engine::Storage::WriteQueue::Write(dir + "gate_progress.dat", "{}", nullptr);
    EXPECT_EQ(gate->Faults(), 1u);
}

TEST_F(Gate, AParkWhoseClockOrCrowdStandsStillAMinuteIsFrozen) {
    // Stretches of play, a second at a time: whether the clock runs, how many
    // visitors there are and whether they walk, and the faults after the stretch.
    struct Stretch { long seconds; bool clockRuns; int visitors; bool walking; size_t faultsAfter; };
    const Stretch stretches[] = {
        {90, true, 10, true, 0},     // a park at play
        {50, true, 0, false, 0},     // a park entered again: empty for less than a minute
        {30, true, 5, true, 0},      // its crowd arrives
        {59, false, 5, true, 0},     // the clock stops, not yet a minute
        {5, false, 5, true, 1},      // a minute: one fault for the whole stretch
        {120, false, 5, true, 1},
        {10, true, 5, true, 1},      // it runs again
        {70, true, 5, false, 2},     // the crowd stands still a minute
        {70, true, 0, false, 2},     // and then the park stays empty: the same frozen stretch
    };
    long second = 0;
    double clock = 0, walked = 0;
    for (size_t i = 0; i < std::size(stretches); ++i) {
        const auto& s = stretches[i];
        for (long k = 0; k < s.seconds; ++k, ++second) {
            if (s.clockRuns) clock += 1;
            if (s.walking) walked += 1;
            // A few frames a second; only the first of each second is sampled.
            for (int f = 0; f < 3; ++f)
                gate->AfterFrame(second * 60 + f, second + f / 3.0, clock,
                                 [&] { return std::pair<int, double>{s.visitors, s.visitors ? walked : 0}; });
        }
        EXPECT_EQ(gate->Faults(), s.faultsAfter) << "stretch " << i;
    }
}

TEST_F(Gate, AStuckScreenOrADeadEndIsAFaultAndACleanRunSaysSo) {
    {
        Engine::Log::Capture capture;
        EXPECT_TRUE(gate->Report());
        EXPECT_TRUE(capture.Contains("[Gate] clean"));
    }
    gate->ScreenStuck("menu MenuTabBuildingContentBuildings", 12370);
    gate->DeadEnd("the tutorial asks and nothing on screen answers it", 12400);
    Engine::Log::Capture capture;
    EXPECT_FALSE(gate->Report());
    EXPECT_TRUE(capture.Contains("fault at frame 12370: a screen the player cannot close: menu MenuTabBuildingContentBuildings"));
    EXPECT_TRUE(capture.Contains("fault at frame 12400: a dead end"));
}

// A restart as the run feeds it: the quit with the saved balances, frames while
// the game starts again (no park yet), the park loaded with `loaded`, then a
// second of play per step with the changes told and the balances the ledger holds.
struct RestartScript {
    const char* name;
    std::vector<std::pair<std::string, int64_t>> loaded;  // empty: the park never loads
    struct Step { int64_t told; bool offline; int64_t goldHeld; };
    std::vector<Step> steps;
    bool leaveThePark;
    std::vector<std::string> logged;  // fault and restart lines expected, in any order
    size_t faults;
};

TEST_F(Gate, ARestartKeepsTheSavedBalancesAndAccountsForTheOfflineIncome) {
    const std::vector<std::pair<std::string, int64_t>> saved = {{"Gold", 100}, {"Gems", 5}};
    const RestartScript scripts[] = {
        {"offline income, then a visitor pays", {{"Gold", 100}, {"Gems", 5}}, {{40, true, 140}, {3, false, 143}}, false,
         {"[Gate] restart 1 at frame 600 (its watch is over): Gold saved 100, offline income 40, earned and spent since 3, now 143 "
          "(every balance accounted for)"},
         0},
        {"a balance lost on the way", {{"Gold", 90}, {"Gems", 5}}, {{0, false, 90}}, false,
         {"fault at frame 612: restart 1: Gold was saved as 100 and loads as 90",
          "now 90 (a balance went astray)"},
         1},
        {"gold nobody told of", {{"Gold", 100}, {"Gems", 5}}, {{40, true, 150}}, false,
         {"restart 1: Gold holds 150 where the saved balance and the changes since make 140",
          "offline income 40, earned and spent since 10, now 150 (a balance went astray)"},
         1},
        {"the park never loads", {}, {}, false, {"restart 1: the park never loaded again"}, 1},
        // Another park's balances are its own: the watch ends as the park is left.
        {"the park left", {{"Gold", 100}, {"Gems", 5}}, {{40, true, 140}}, true,
         {"(the park is left): Gold saved 100, offline income 40, earned and spent since 0, now 140 (every balance accounted for)"},
         0},
    };
    for (const auto& script : scripts) {
        SCOPED_TRACE(script.name);
        gate = std::make_unique<PlayGate>(std::set<std::string>{}, [this] { return balances; });
        Engine::Log::Capture capture;
        // Five minutes of play, the game clock at 300 s when it quits.
        long frame = 0;
        for (; frame < 600; frame += 2)
            gate->AfterFrame(frame, frame / 2.0, frame / 2.0, [&] { return std::pair<int, double>{3, static_cast<double>(frame)}; });
        balances.clear();
        gate->Restarted(saved, frame);
        double clock = 0;  // a new game's clock starts again at zero
        auto play = [&] {
            frame += 2;
            clock += 1;
            gate->AfterFrame(frame, frame / 2.0, clock, [&] { return std::pair<int, double>{3, clock}; });
        };
        for (int i = 0; i < 5; ++i) play();  // starting: nothing loaded yet
        if (!script.loaded.empty()) {
            balances = script.loaded;
            play();
        }
        for (const auto& step : script.steps) {
            if (step.told) gate->BalanceChanged("Gold", step.told, step.offline);
            balances[0].second = step.goldHeld;
            play();
        }
        if (script.leaveThePark) {
            gate->ParkLeft();
            balances[0].second += 1000;  // the next park's
            gate->BalanceChanged("Gold", 7, false);
        }
        // On past the watch: the clock and crowd run, nothing frozen.
        for (int i = 0; i < 130; ++i) play();
        EXPECT_EQ(gate->Report(), script.faults == 0);
        for (const auto& line : script.logged) EXPECT_TRUE(capture.Contains(line)) << line;
        EXPECT_EQ(gate->Faults(), script.faults);
    }
}

}  // namespace
