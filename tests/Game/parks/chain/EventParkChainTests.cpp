// The special-park schedule in the running game: the start-up chain run
// in-process as the executable runs it (first scene, Init, Login, BaseParks,
// the main park's level) with the built-in parks sheet, and the game clock
// moved the way a resume moves it (a new answer of the time service).
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Android/JavaLayer.h"
#include "Engine/Assets/Catalogue.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Engine/Core/World.h"
#include "Engine/DI/Context.h"
#include "Engine/Net/WebServices.h"
#include "Engine/Publisher/Publisher.h"
#include "Engine/Scenes/SceneManager.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Game/config/Config.h"
#include "Game/services/assets/AssetsHelper.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/core/events/ApplicationEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/boot/startup/Scenes.h"
#include "Game/boot/startup/Startup.h"
#include "Game/boot/startup/scenes/GameScenes.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/parks/ParkInfo.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "Game/persistence/service/LocalSaveHelper.h"
#include "Game/platform_bridge/ADManager.h"
#include "Game/platform_bridge/AndroidBridge.h"
#include "Game/platform_bridge/CoreManager.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/platform_bridge/PayManager.h"
#include "Game/platform_bridge/TjManager.h"
#include "Game/platform_bridge/ToolManager.h"
#include "Game/platform_bridge/WechatLogin.h"
#include "VEventManager/EventManager.h"
#include "VModules/SceneLoader/SceneLoader.h"

using namespace Bustlefield;
using VEventManager::EventManager;

namespace {

constexpr int64_t kT0 = 1773144000000LL;  // 2026-03-10 12:00 UTC
constexpr int64_t kDayMs = 86400 * 1000LL;

class SpecialParkChain : public TestSupport::InProcessGame {
protected:
    SpecialParkChain() : InProcessGame("parks") {}
    void Launch(int64_t timeMs) { InProcessGame::Launch(/*window=*/false, timeMs); }
    static bool Logged(const Engine::Log::Capture& log, const std::string& text) {
        for (auto& line : log.Lines())
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    }
};

}  // namespace

TEST_F(SpecialParkChain, TheBuiltInSpecialParkIsAnnouncedOpenedAndClosedOnTheGameClock) {
    Engine::Log::Capture log;
    Launch(kT0);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL); }));
    auto* parks = Project<ParksSystem::IParksManager>();
    auto* players = Project<Progress::IPlayerService>();
    ASSERT_NE(parks, nullptr);
    ASSERT_NE(players, nullptr);

    // The session examination ran on the built-in sheet: the dated park waits for the first special park.
    ASSERT_NE(parks->Parks(), nullptr);
    EXPECT_TRUE(parks->Parks()->contains("spooky"));
    EXPECT_EQ(parks->CurrentPark()->id, "main");
    EXPECT_TRUE(Logged(log, "[SpecialParks]: Examining the saved special parks"));
    EXPECT_TRUE(Logged(log, "[SpecialParks]: Park candidate to trigger by date: parkId=spooky"));
    EXPECT_EQ(parks->SpecialParkAvailable(), "");

    std::vector<std::string> notices;
    auto note = [&](const char* what) { return [&notices, what](const std::string& id) { notices.push_back(std::string(what) + ":" + id); }; };
    parks->ParkAvailable().Add(this, note("available"));
    parks->ParkAnnouncementCountdownFinished().Add(this, note("opened"));
    parks->ParkCountdownFinished().Add(this, note("closed"));

    // The main park unlocks the first special park's area.
    players->Progress().currentParkData->UnlockArea("main_area_3");
    EventManager::Instance().Raise(GameEvents::ParkExpanded{
        .level = 3, .id = "main_area_3", .isDefaultExpansion = false, .actionTarget = nullptr});
    EXPECT_EQ(notices, std::vector<std::string>{"available:spooky"});
    auto record = players->Progress().parksData->at("spooky");
    const auto t0 = Engine::DateTime::FromUnixMilliseconds(kT0);
    EXPECT_GE(record->parkStartDate, t0.AddSeconds(2 * 86400));  // announced two days
    EXPECT_LE(record->parkStartDate, t0.AddSeconds(2 * 86400 + 60));
    EXPECT_EQ(record->parkFinishDate, record->parkStartDate.AddSeconds(7 * 86400));  // open a week
    EXPECT_TRUE(Logged(log, "[SpecialParks]: Park announced: parkId=spooky, opens "));

    // Frames alone do not open it: the game clock does.
    RunUntil([] { return false; }, 200);
    EXPECT_EQ(notices.size(), 1u);
    MoveGameClockTo(kT0 + 2 * kDayMs + 120 * 1000);
    ASSERT_TRUE(RunUntil([&] { return notices.size() >= 2; }));
    EXPECT_TRUE(parks->IsParkOpened("spooky"));
    MoveGameClockTo(kT0 + 9 * kDayMs + 120 * 1000);
    ASSERT_TRUE(RunUntil([&] { return notices.size() >= 3; }));
    RunUntil([] { return false; }, 300);
    EXPECT_EQ(notices, (std::vector<std::string>{"available:spooky", "opened:spooky", "closed:spooky"}));
    EXPECT_TRUE(parks->IsParkCloseConditionAccomplished("spooky"));
    EXPECT_TRUE(Logged(log, "[SpecialParks]: Park announcement finished: parkId=spooky"));
    EXPECT_TRUE(Logged(log, "[SpecialParks]: Park finished: parkId=spooky"));

    // The results are over: the park is cleared and the weekly dates take over.
    parks->ClearPark("spooky");
    EXPECT_EQ(parks->SpecialParkAvailable(), "");
    EXPECT_TRUE(Logged(log, "[SpecialParks]: Clear park: parkId=spooky"));
    ASSERT_EQ(players->Progress().parksFinished->size(), 1u);
    EXPECT_TRUE(players->Progress().parksFinished->at(0)->triggeredByProgression);
    parks->ParkAvailable().Remove(this);
    parks->ParkAnnouncementCountdownFinished().Remove(this);
    parks->ParkCountdownFinished().Remove(this);
}
