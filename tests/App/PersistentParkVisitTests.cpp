// The long-session player with a park for sale it can pay for: the game started
// in-process with a window on the manual clock, the space park already bought in
// an earlier run, coins enough for the winter park; the player, allowed to buy
// from its first look, goes to the world map, buys the winter park, plays there
// (its first visitor starts the cold's tutorial step) and comes back home.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <iostream>
#include <string>

#include "App/LongSessionPlayer.h"
#include "App/ParkState.h"
#include "App/PlayGate.h"
#include "App/PopupsToGate.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/persistence/service/LocalSaveHelper.h"
#include "Game/tutorial/director/TutorialController.h"
#include "Game/types/TutorialStep.h"
#include "Game/types/WorldMapIslandState.h"

using namespace Bustlefield;

namespace {

constexpr long long kT0 = 1773144000000LL;  // 2026-03-10 12:00 UTC

class PersistentParkVisit : public TestSupport::InProcessGame {
protected:
    PersistentParkVisit() : InProcessGame("persistent-visit") {}
};

TEST_F(PersistentParkVisit, TheLongSessionPlayerBuysTheWinterParkMeetsItsColdAndComesBackWithACleanGate) {
    Engine::Log::Capture log;
    // A first run writes the save of a player who has played before: the world map's notice seen,
    // every tutorial step done but the winter park's, the second area open (the HUD shows its way to
    // the world map) and the space park bought. The second run plays the tutorial from that save.
    Launch(/*window=*/true, kT0);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL); }));
    {
        auto& progress = Project<Progress::IPlayerService>()->Progress();
        progress.parkAvailableToBuySignShowed = true;
        progress.completedTutorials.emplace();
        for (auto step : Tutorial::TutorialController::TutorialSteps())
            if (step != Tutorial::TutorialStep::WinterParkColdEmotion) progress.completedTutorials->push_back(step);
        progress.currentParkData->UnlockArea("main_area_2");
        progress.currentParkData->welcomePopupShown = true;
        if (!progress.parksData) progress.parksData.emplace();
        auto space = std::make_shared<Progress::ParkData>();
        space->islandState = ParksSystem::WorldMapIslandState::Available;
        (*progress.parksData)["space"] = space;
        MarkOffersShown();
    }
    Stop();
    m_playTutorial = true;
    Launch(/*window=*/true, kT0);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL); }));
    auto& progress = Project<Progress::IPlayerService>()->Progress();
    ASSERT_FALSE(Tutorial::TutorialController::IsStepCompleted(Tutorial::TutorialStep::WinterParkColdEmotion));
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    ledger->ChangeCurrencyValue(Currencies::Currency::Gold, 9000, Currencies::CurrencyReason::Cheat);

    auto& world = Engine::World::Instance();
    App::PlayGate gate(App::PlayGate::ReadIdentifiers(Engine::Paths::Data("Localization/IDENTIFIERS.txt")), App::CurrentBalances);
    App::PopupsToGate popups(&gate);  // the popup layers as the run tells them
    {
        App::LongSessionPlayer playing(world.ManualFrameStep(), 1, &gate);
        playing.BuyParksFrom(0);
        long watched = 0;
        for (long frame = 0; frame < 40000 && !log.Contains("is back in the main park"); ++frame) {
            playing.BeforeFrame();
            world.RunFrame();
            if (watched == 0 && !log.Contains("enters the persistent park")) continue;
            popups.AfterFrame();
            gate.AfterFrame(watched, (watched + 1) * world.ManualFrameStep(), Engine::Time::timeAsDouble(), App::CrowdMotion);
            ++watched;
        }
        playing.Finish();
    }
    EXPECT_TRUE(log.Contains("to buy a park for sale on the world map"));
    EXPECT_TRUE(log.Contains("buys the park winter on the world map"));
    EXPECT_TRUE(log.Contains("enters the persistent park winter"));
    EXPECT_TRUE(log.Contains("is back in the main park"));
    ASSERT_TRUE(progress.parksData->contains("winter"));
    EXPECT_EQ(progress.parksData->at("winter")->islandState, ParksSystem::WorldMapIslandState::Available);
    // The winter park's first visitor started the cold's step, and the player read it through.
    const bool cold = Tutorial::TutorialController::IsStepCompleted(Tutorial::TutorialStep::WinterParkColdEmotion);
    EXPECT_TRUE(cold);
    if (!cold)
        for (auto& l : log.Lines())
            if (l.text.find("Tutorial") != std::string::npos || l.text.find("[Player]") != std::string::npos ||
                l.text.find("winter") != std::string::npos)
                std::cerr << "  " << l.text << "\n";
    auto saved = Progress::LocalSaveHelper::LoadPlayerData();
    ASSERT_TRUE(saved && saved->progress);
    EXPECT_TRUE(Progress::ListContains(saved->progress->completedTutorials, Tutorial::TutorialStep::WinterParkColdEmotion));
    EXPECT_EQ(Project<ParksSystem::IParksManager>()->CurrentParkId().value_or(""), "main");
    const bool clean = gate.Report();
    if (!clean)
        for (auto& l : log.Lines())
            if (l.text.find("[Gate]") != std::string::npos || l.text.find("[Player]") != std::string::npos) std::cerr << "  " << l.text << "\n";
    EXPECT_TRUE(clean);
}

}  // namespace
