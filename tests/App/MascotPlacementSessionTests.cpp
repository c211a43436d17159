// The long-session player meets a tutorial popup over a mascot's placement:
// the game started in-process with a window on the manual clock, a mascot of
// the collection put into the park, and the placement's guide (four pages)
// asked for over its confirmation bar, whose cancel lies outside the popup's
// panel. The player pages through the popup by its own button and never
// answers it with a control of another screen.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/LongSessionPlayer.h"
#include "App/ParkState.h"
#include "App/PlayGate.h"
#include "App/PopupsToGate.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Game/actions/ActionContext.h"
#include "Game/core/faces/IPlayerActions.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/types/MascotProgressionData.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/types/TutorialStep.h"
#include "Game/tutorial/director/TutorialController.h"
#include "Game/tutorial/popups/EmotionTutorialPopup.h"
#include "Engine/UI/UI.h"
#include "VEventManager/EventManager.h"

using namespace Bustlefield;

namespace {

// Calls back on each event of E while it lives.
template <class E>
struct Listened {
    std::function<void(const E&)> call;
    explicit Listened(std::function<void(const E&)> c) : call(std::move(c)) {
        VEventManager::EventManager::Instance().AddListener(VEventManager::EventDelegate<E>(this, &Listened::On));
    }
    ~Listened() { VEventManager::EventManager::Instance().RemoveListener(VEventManager::EventDelegate<E>(this, &Listened::On)); }
    void On(const E& e) { call(e); }
};

class MascotPlacementSession : public TestSupport::InProcessGame {
protected:
    MascotPlacementSession() : InProcessGame("mascot-placement-session") {}
};

TEST_F(MascotPlacementSession, ThePlayerPagesThePlacementsGuideByItsOwnButtonAndLeavesThePlacementsCancelAlone) {
    Engine::Log::Capture log;
    Launch(/*window=*/true);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 6000));
    auto& progress = Project<Progress::IPlayerService>()->Progress();
    // The collection was seen and holds the panda: its placement is the next step.
    if (!progress.completedTutorials) progress.completedTutorials.emplace();
    progress.completedTutorials->push_back(Tutorial::TutorialStep::CollectionScreen);
    if (!progress.mascotProgression) progress.mascotProgression.emplace();
    auto panda = std::make_shared<Mascot::MascotProgressionData>();
    panda->level = 1;
    progress.mascotProgression->insert_or_assign("mascot_panda", panda);

    auto& world = Engine::World::Instance();
    App::PlayGate gate(App::PlayGate::ReadIdentifiers(Engine::Paths::Data("Localization/IDENTIFIERS.txt")), App::CurrentBalances);
    App::PopupsToGate popups(&gate);
    {
        App::LongSessionPlayer playing(world.ManualFrameStep(), 1, &gate);
        bool asked = false;
        // The held opening keeps the entrance shut and the crowd still: the gate watches from the guide on.
        long watched = 0;
        for (long frame = 0; frame < 9000 && !log.Contains(": closes EmotionsTutorial"); ++frame) {
            playing.BeforeFrame();
            world.RunFrame();
            if (asked) {
                popups.AfterFrame();
                gate.AfterFrame(watched, (watched + 1) * world.ManualFrameStep(), Engine::Time::timeAsDouble(), App::CrowdMotion);
                ++watched;
                continue;
            }
            if (!log.Contains("the tutorial asks nothing more")) continue;
            // On its own now: the mascot goes into the park as the collection's place button puts it
            // there, and the placement's guide asks for its popup over the placement, as its step does.
            auto* actions = BaseParks()->Resolve<Actions::IPlayerActions>();
            ASSERT_TRUE(actions->PlaceMascot("mascot_panda")->Execute().Done());
            VEventManager::EventManager::Instance().Raise(
                GameEvents::RequestTutorialPopup{.step = Tutorial::TutorialStep::MascotPlacement, .emotionsTutorial = true});
            asked = true;
        }
        playing.Finish();
    }
    const bool shown = log.Contains(": opens EmotionsTutorial");
    const bool closed = log.Contains(": closes EmotionsTutorial");
    EXPECT_TRUE(shown) << "the placement's guide never showed";
    EXPECT_TRUE(closed) << "the player never closed the placement's guide";
    for (auto& l : log.Lines())
        EXPECT_FALSE(l.text.find("Confirmation/") != std::string::npos && l.text.find("EmotionsTutorial") != std::string::npos)
            << "the placement's bar answered the guide: " << l.text;
    EXPECT_FALSE(log.Contains("EmotionsTutorial does not close"));
    const bool clean = gate.Report();
    if (!shown || !closed || !clean)
        for (auto& l : log.Lines())
            if (l.text.find("[Gate]") != std::string::npos || l.text.find("[Player]") != std::string::npos ||
                l.text.find("Popup") != std::string::npos)
                std::cerr << "  " << l.text << "\n";
    EXPECT_TRUE(clean);
}

// On its own, the player places each mascot it owns of the park it plays the way a player does:
// the menu, the collection, the mascot's card, its Place button, then the placement's confirm.
// A mascot of another park (the ghost, the spooky park's) is not looked for in the main park.
TEST_F(MascotPlacementSession, ThePlayerPlacesAnOwnedMascotFromItsCardInTheCollection) {
    Engine::Log::Capture log;
    Launch(/*window=*/true);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 6000));
    auto& progress = Project<Progress::IPlayerService>()->Progress();
    if (!progress.completedTutorials) progress.completedTutorials.emplace();
    for (auto step : {Tutorial::TutorialStep::CollectionScreen, Tutorial::TutorialStep::MascotPlacement})
        progress.completedTutorials->push_back(step);
    if (!progress.mascotProgression) progress.mascotProgression.emplace();
    for (const char* id : {"mascot_panda", "mascot_ghost"}) {
        auto owned = std::make_shared<Mascot::MascotProgressionData>();
        owned->level = 1;
        owned->totalShards = 5;
        progress.mascotProgression->insert_or_assign(id, owned);
    }

    auto& world = Engine::World::Instance();
    App::PlayGate gate(App::PlayGate::ReadIdentifiers(Engine::Paths::Data("Localization/IDENTIFIERS.txt")), App::CurrentBalances);
    {
        App::LongSessionPlayer playing(world.ManualFrameStep(), 1, &gate);
        for (long frame = 0; frame < 40000 && !log.Contains("puts mascot_panda down in the park"); ++frame) {
            playing.BeforeFrame();
            world.RunFrame();
        }
        playing.Finish();
    }
    // The taps in their order, each after the one before.
    const std::vector<std::string> road = {
        "taps SafeArea/MenuButton", "taps MenuMain/CollectionButton", "taps MascotCard/CardButton", "taps Panel/PlaceButton",
        "puts mascot_panda down in the park"};
    size_t next = 0;
    for (auto& l : log.Lines())
        if (next < road.size() && l.text.find("[Player]") != std::string::npos && l.text.find(road[next]) != std::string::npos &&
            (next == road.size() - 1 || l.text.find("to place mascot_panda") != std::string::npos))
            ++next;
    EXPECT_EQ(next, road.size()) << "the road to the panda stopped before: " << (next < road.size() ? road[next] : "");
    ASSERT_TRUE(progress.currentParkData && progress.currentParkData->decorations);
    EXPECT_TRUE(progress.currentParkData->decorations->contains("deco_mascot_panda"));
    EXPECT_FALSE(log.Contains("to place mascot_ghost")) << "the ghost belongs to the spooky park";
    EXPECT_FALSE(log.Contains("finds no way to the Place button"));
    if (next < road.size())
        for (auto& l : log.Lines())
            if (l.text.find("[Player]") != std::string::npos) std::cerr << "  " << l.text << "\n";
}

// The placement's guide pictures the mascot the player just put down, not the panda of its pages:
// the robot, placed from its card's Place button and confirmed, is on every page.
TEST_F(MascotPlacementSession, ThePlacementsGuidePicturesTheMascotPlacedFromItsCard) {
    Engine::Log::Capture log;
    // A returning player who owns the robot and has every step behind them but the placement's.
    Launch(/*window=*/true);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 6000));
    {
        auto& progress = Project<Progress::IPlayerService>()->Progress();
        progress.completedTutorials.emplace();
        for (auto step : Tutorial::TutorialController::TutorialSteps())
            if (step != Tutorial::TutorialStep::MascotPlacement) progress.completedTutorials->push_back(step);
        progress.currentParkData->welcomePopupShown = true;
        progress.parkAvailableToBuySignShowed = true;
        if (!progress.mascotProgression) progress.mascotProgression.emplace();
        auto robot = std::make_shared<Mascot::MascotProgressionData>();
        robot->level = 1;
        robot->totalShards = 5;
        progress.mascotProgression->insert_or_assign("mascot_robot", robot);
    }
    Stop();
    m_playTutorial = true;
    Launch(/*window=*/true);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 6000));

    // Each page's picture, read off the popup's icon as the page comes up.
    std::vector<std::string> pictures;
    Listened<GameEvents::OnEmotionTutorialIndex> pages([&](const GameEvents::OnEmotionTutorialIndex& e) {
        if (e.step != Tutorial::TutorialStep::MascotPlacement) return;
        // The first page is set while the popup is still being set up, before it shows.
        auto* popups = BaseParks()->TryResolve<Popups::PopupController>();
        auto* popup = popups && popups->m_root ? popups->m_root->GetComponentInChildren<Tutorial::EmotionTutorialPopup>(true) : nullptr;
        pictures.push_back(popup && popup->m_icon ? popup->m_icon->sprite : "(no popup)");
    });
    auto& world = Engine::World::Instance();
    App::PlayGate gate(App::PlayGate::ReadIdentifiers(Engine::Paths::Data("Localization/IDENTIFIERS.txt")), App::CurrentBalances);
    {
        App::LongSessionPlayer playing(world.ManualFrameStep(), 1, &gate);
        for (long frame = 0; frame < 20000 && pictures.size() < 4; ++frame) {
            playing.BeforeFrame();
            world.RunFrame();
        }
        playing.Finish();
    }
    EXPECT_TRUE(log.Contains("puts mascot_robot down in the park"));
    const std::vector<std::string> expected(4, "preview_mascot_robot");
    EXPECT_EQ(pictures, expected);
}

}  // namespace
