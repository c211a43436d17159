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

TEST_F(Gate, LogLinesOutsideTheAllowTableAreFaults) {
    Engine::Log::Info("a visitor pays");
    Engine::Log::Warning("[PopupController] ShowPopup: trying to show the popup [TaskBoard] already instantiated");
    EXPECT_EQ(gate->Faults(), 0u);
    Engine::Log::Info("[PopupController] ShowPopup: not handled reference to popupType=Cinema");
    EXPECT_EQ(gate->Faults(), 1u);
    Engine::Log::Warning("[Assets] something odd");
    Engine::Log::Error("[Assets] no asset at address \"x\"");
    EXPECT_EQ(gate->Faults(), 3u);
    Engine::Log::Capture capture;
    EXPECT_FALSE(gate->Report());
    EXPECT_TRUE(capture.Contains("[Gate] dirty: 3 faults"));
    EXPECT_TRUE(capture.Contains("a request nobody answers: [PopupController] ShowPopup: not handled"));
    EXPECT_TRUE(capture.Contains("[Gate] allowed 1 x \"already instantiated\""));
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
