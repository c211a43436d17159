// The wishing well's step on a bare world: when it may start, what its pause
// holds back and what follows it, which popup closing finishes it, and what a
// rebuild in the middle of the pause gives back.
#include <gtest/gtest.h>

#include "tests/support/WorldRunner.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Game/buildings/services/ServiceBuildings.h"
#include "Game/config/Config.h"
#include "Game/core/IAsyncProcessor.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/GuideManager.h"
#include "Game/tutorial/steps/FeatureTutorials.h"
#include "Game/tutorial/steps/TutorialProcessors.h"
#include "tests/Game/tutorial/TutorialTestSupport.h"
#include "VEventManager/Subscriptions.h"

namespace TutorialTests {
namespace {

namespace T = Bustlefield::Tutorial;
using Bustlefield::Popups::Popup;
using Bustlefield::Popups::PopupReason;
using Bustlefield::Popups::PopupStatusChanged;
using VEventManager::EventManager;

using WorldRunner = TestSupport::WorldRunner;

// Holds one well with its draggable and a step made for it. Tests pass either that well or null to
// Make, which stands for a park with or without one.
class WellTutorialTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().SetClock(std::make_shared<Engine::ManualClock>());
        director = std::make_unique<Director>(players, &T::CreateTutorialProcessor);
        config.UpdateConfig(Config::ConfigDataNew::FromJson(R"({"settings": [{"id": "s", "tutorialZoom": 7}]})"));
        auto* object = Engine::GameObject::Create("WishingWell");
        object->transform()->SetPosition({5, 13.5f, 0});
        well = object->AddComponent<Bustlefield::ParkBuildings::WishingWell>();
        well->m_triggerTutorial = true;
        draggable = object->AddComponent<Bustlefield::ParksSystem::Draggable>();
    }
    void TearDown() override {
        // The guide manager is one shared instance, so a mask left showing would hold back the
        // steps of later tests. Lowering it here also covers a test that stopped early at a failed
        // ASSERT.
        T::GuideManager::inst().SetMaskShowing(false);
        if (processor) processor->Terminate();
        processor.reset();
        director.reset();
    }
    // The processor as the director's table makes it for a level holding `level`.
    void Make(Bustlefield::ParkBuildings::WishingWell* level) {
        T::TutorialProcessorContext context;
        context.config = &config;
        context.asyncProcessor = &runner;
        context.delaySeconds = 1.0f;
        context.level.wishingWell = level;
        processor = T::CreateTutorialProcessor(TutorialStep::WishingWell, context);
        // A dynamic_cast of a null pointer gives null, so this one check catches both a missing
        // processor and one of the wrong type.
        ASSERT_NE(dynamic_cast<T::WellTutorialProcessor*>(processor.get()), nullptr);
        processor->Setup();
    }
    void Activate() {
        processor->Start();
        processor->Process();
    }
    static void Frames(int n) { Engine::World::Instance().RunFrames(n); }
    static void Closed(Popup type) {
        EventManager::Instance().Raise(
            PopupStatusChanged{.type = type, .active = false, .reason = PopupReason::ForcedPopup, .metadata = nullptr});
    }

    Players players;
    std::unique_ptr<Director> director;
    Config config;
    WorldRunner runner;
    Bustlefield::ParkBuildings::WishingWell* well = nullptr;
    Bustlefield::ParksSystem::Draggable* draggable = nullptr;
    std::shared_ptr<T::TutorialProcessor> processor;
};

TEST_F(WellTutorialTest, StartsOnlyWithItsWellInTheSceneAndTheStepOpen) {
    Make(nullptr);
    EXPECT_FALSE(processor->CanStart()) << "a park without a tutorial well";
    // Make overwrites processor, so the first step is terminated here while it can still be
    // reached.
    processor->Terminate();

    Make(well);
    EXPECT_TRUE(processor->CanStart());
    well->gameObject()->SetActive(false);
    EXPECT_FALSE(processor->CanStart()) << "an inactive well";
    // The well is switched on again before the step is recorded, so the last refusal can only be
    // due to the completed step.
    well->gameObject()->SetActive(true);
    players.Complete({TutorialStep::WishingWell});
    EXPECT_FALSE(processor->CanStart()) << "the step already done";
}

// Checks the state at three points: right after activation, halfway through the pause, and after
// its end. The taps and touches held at the first point must be back at the last.
TEST_F(WellTutorialTest, ThePauseHoldsTheWellThenThePopupFramesIt) {
    Recorder<GameEvents::BlockUITouches> blocks;
    Recorder<GameEvents::RequestTutorialPopup> popups;
    Recorder<GameEvents::CameraMove> moves;
    Recorder<GameEvents::CameraZoom> zooms;
    Make(well);
    Activate();
    EXPECT_FALSE(well->IsTappable());
    EXPECT_FALSE(draggable->IsTappable()) << "its draggable too";
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_TRUE(blocks.events[0].block);
    EXPECT_FALSE(blocks.events[0].closeUI);

    Frames(30);  // half the pause
    processor->Process();  // the routine starts once per processor
    EXPECT_EQ(popups.size(), 0u);
    EXPECT_FALSE(well->IsTappable());

    // 30 + 40 = 70 frames in all, which is past the 60 of the one second pause. The popup, the
    // framing and the release are all expected by then.
    Frames(40);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups.events[0].step, TutorialStep::WishingWell);
    EXPECT_TRUE(popups.events[0].emotionsTutorial);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_FLOAT_EQ(moves.events[0].pos.x, 5);
    // The camera goes to the well's own position of 5 and 13.5 without an offset, and the zoom is
    // the configured 7.
    EXPECT_FLOAT_EQ(moves.events[0].pos.y, 13.5f);
    EXPECT_FALSE(moves.events[0].immediately);
    EXPECT_FALSE(moves.events[0].tempUnlockBounds);
    ASSERT_EQ(zooms.size(), 1u);
    EXPECT_FLOAT_EQ(zooms.events[0].cameraSize, 7);
    EXPECT_TRUE(well->IsTappable());
    EXPECT_TRUE(draggable->IsTappable());
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_FALSE(blocks.events[1].block);
}

// Sends four popup events, and just the last fits: the first comes before the step is active, the
// second reports an opening, and the third names another popup.
TEST_F(WellTutorialTest, OnlyItsOwnPopupClosingWhileActiveFinishesTheStep) {
    Recorder<GameEvents::TutorialFinished> finished;
    Recorder<GameEvents::CameraZoom> zooms;
    Make(well);
    Closed(Popup::EmotionsTutorial);  // not active yet
    Activate();
    Frames(70);
    // Drops the zoom that framed the well, so the one counted at the end can only be the one sent
    // by the finish.
    zooms.events.clear();
    EventManager::Instance().Raise(PopupStatusChanged{
        .type = Popup::EmotionsTutorial, .active = true, .reason = PopupReason::ForcedPopup, .metadata = nullptr});
    Closed(Popup::TextTutorial);
    EXPECT_EQ(finished.size(), 0u);

    Closed(Popup::EmotionsTutorial);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished.events[0].step, TutorialStep::WishingWell);
    EXPECT_FALSE(processor->IsActive());
    ASSERT_EQ(zooms.size(), 1u);
    EXPECT_FLOAT_EQ(zooms.events[0].cameraSize, 0) << "the camera goes back to its size";
}

// Terminate has to undo by itself what the pause took, because the routine that would have given
// it back is stopped.
TEST_F(WellTutorialTest, ARebuildDuringThePauseGivesTapsAndTouchesBack) {
    Recorder<GameEvents::BlockUITouches> blocks;
    Recorder<GameEvents::RequestTutorialPopup> popups;
    Make(well);
    Activate();
    Frames(10);
    processor->Terminate();
    EXPECT_TRUE(well->IsTappable());
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_FALSE(blocks.events[1].block);
    // 10 + 90 = 100 frames, well past the 60 the pause needed, so a routine still running would
    // have asked by now.
    Frames(90);
    EXPECT_EQ(popups.size(), 0u) << "the stopped pause asks for nothing";
    Closed(Popup::EmotionsTutorial);
    // Terminate does not clear the active flag. Had the step still been listening, this close
    // would have finished it and made it inactive, so staying active is the proof.
    EXPECT_TRUE(processor->IsActive()) << "no longer listening";
}

// Under a guide every popup is refused: the step waits for it to go, and a
// refusal told while it asks leaves the camera alone and gives the well and
// the park's touches back, to ask again on a later frame.
TEST_F(WellTutorialTest, AGuideHoldsTheStepAndARefusalLeavesTheCameraAndGivesTapsBack) {
    Recorder<GameEvents::BlockUITouches> blocks;
    Recorder<GameEvents::RequestTutorialPopup> popups;
    Recorder<GameEvents::CameraMove> moves;
    Recorder<GameEvents::CameraZoom> zooms;
    auto& guide = T::GuideManager::inst();
    Make(well);
    guide.SetMaskShowing(true);
    // The step becomes active under the guide, but its Process leaves everything alone. Nothing
    // may be blocked yet, since the wait for the guide has no fixed end.
    Activate();
    Frames(70);
    processor->Process();
    EXPECT_EQ(blocks.size(), 0u) << "no pause starts under the guide";
    EXPECT_EQ(popups.size(), 0u);
    EXPECT_TRUE(well->IsTappable());
    guide.SetMaskShowing(false);

    bool refusing = true;
    VEventManager::Subscriptions layer;
    layer.Listen<GameEvents::RequestTutorialPopup>(this, "refusing layer", [&](GameEvents::RequestTutorialPopup&) {
        if (refusing) processor->OnPopupNotShown();
    });
    // The first Process with the guide gone, so the pause begins only now and the 70 frames carry
    // it to the request that is refused.
    processor->Process();
    Frames(70);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(moves.size(), 0u) << "a refused step leaves the camera where it is";
    EXPECT_EQ(zooms.size(), 0u);
    EXPECT_TRUE(well->IsTappable());
    // One block from the pause and one release after the refusal. Without the release the park
    // would stay untouchable until the next try.
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_FALSE(blocks.events[1].block) << "the park's touches come back";

    refusing = false;
    // The refusal has to reset the step far enough for a whole new pause to begin here, although a
    // routine otherwise starts once per processor.
    processor->Process();
    Frames(70);
    ASSERT_EQ(popups.size(), 2u) << "asked again";
    // Two requests but a single move and zoom, since only the accepted request frames the well.
    EXPECT_EQ(moves.size(), 1u);
    EXPECT_EQ(zooms.size(), 1u);
    EXPECT_TRUE(well->IsTappable());
}

}  // namespace
}  // namespace TutorialTests
