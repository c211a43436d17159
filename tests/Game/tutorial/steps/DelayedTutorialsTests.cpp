// The feature steps that frame a feature after a pause: the big show's own
// camera, the food stand's start rule, the mascot box already opened, the
// piggy bank's popup after the step, and the attraction chest that ends only
// when its own box starts opening.
#include <gtest/gtest.h>

#include <memory>

#include "tests/support/WorldRunner.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Game/config/Config.h"
#include "Game/core/IAsyncProcessor.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/economy/RewardEffectEvents.h"
#include "Game/core/faces/TutorialFeatures.h"
#include "Game/park_features/bigshow/BigShow.h"
#include "Game/persistence/BuildingsData.h"
#include "Game/persistence/ParkData.h"
#include "Game/tutorial/steps/DelayedTutorials.h"
#include "Game/tutorial/steps/TutorialProcessors.h"
#include "tests/Game/tutorial/TutorialTestSupport.h"

namespace TutorialTests {
namespace {

namespace T = Bustlefield::Tutorial;
using Bustlefield::Popups::OpenPopupRequest;
using Bustlefield::Popups::Popup;
using Bustlefield::Popups::PopupReason;
using Bustlefield::Popups::PopupStatusChanged;
using VEventManager::EventManager;

using WorldRunner = TestSupport::WorldRunner;

// A pedestal box on its own object, recording what the step asks of it.
class Box : public Engine::Behaviour, public T::IPedestalGachaBox {
public:
    Engine::GameObject* FeatureObject() override { return gameObject(); }
    void SetTappable(bool t) override { tappable = t; }
    // The weak pointer lets a holder find out that this behaviour is gone without keeping it
    // alive, which the plain pointers handed around in the level objects cannot tell.
    std::weak_ptr<const void> FeatureLifetime() const override { return Lifetime(); }
    void ShowArrow(bool show) override { arrow = show; }
    // Counts the tap and does nothing else. No opening event follows from here, so the chest test
    // raises that event by hand and can look at the state between the tap and the opening.
    void TapPedestalBuildingBox() override { ++taps; }
    Engine::Vector3 CameraFocus() override { return {1, 2, 0}; }
    // Both flags start opposite to what the chest step sets, so a changed value proves that the
    // step made the call.
    bool tappable = true, arrow = false;
    int taps = 0;
};

// A feature with the plain interface: no arrow, no tap and no camera focus of its own. What a step
// can do to it here is hold its taps and give them back.
class PiggyBank : public Engine::Behaviour, public T::ITutorialFeature {
public:
    Engine::GameObject* FeatureObject() override { return gameObject(); }
    void SetTappable(bool t) override { tappable = t; }
    std::weak_ptr<const void> FeatureLifetime() const override { return Lifetime(); }
    bool tappable = true;
};

// Runs one step at a time on a bare world. The context passed to the step holds the addresses of
// config, runner and players, so those members have to outlive the processor.
class DelayedTutorialsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The world is one instance shared by all tests in the process, so it is reset before this
        // test puts its own clock and objects into it.
        Engine::World::Instance().Reset();
        // Time moves with the frames a test runs and not with the wall clock, so a pause has a
        // fixed length in frames and no test really waits.
        Engine::World::Instance().SetClock(std::make_shared<Engine::ManualClock>());
        director = std::make_unique<Director>(players, &T::CreateTutorialProcessor);
        // The values are chosen so that a wrong source shows: the big show must zoom to 40 and not
        // 7, the food stand needs 2 areas, and the two box ids are the strings the tests put into
        // progress and into the opening event.
        config.UpdateConfig(Config::ConfigDataNew::FromJson(
            R"({"settings": [{"id": "s", "tutorialZoom": 7, "foodTutorialUnlockArea": 2,
                "gachaMascotTutorialBox": "gacha_tutorial_mascot", "gachaAttractionTutorialBox": "gacha_tutorial_attraction"}]})"));
        // parksData is optional and has to hold a map before it can be indexed. The entry for
        // "main" is stored before SetCurrentPark names it, because the food stand tests
        // dereference currentParkData right after Make.
        players.progress.parksData.emplace();
        (*players.progress.parksData)["main"] = std::make_shared<Bustlefield::Progress::ParkData>();
        players.progress.SetCurrentPark("main");
    }
    void TearDown() override {
        // Terminate comes before the release so that the step lets go of its pause and listeners
        // while the director, config and runner still exist. The null check covers a test that has
        // already dropped its processor.
        if (processor) processor->Terminate();
        processor.reset();
        director.reset();
    }
    // Builds the step through the same factory function the director is given, then calls Setup so
    // that it listens before the test raises anything. ASSERT_NE compiles only in a function
    // returning void, so the result is left in processor and not returned.
    void Make(TutorialStep step, T::TutorialLevelObjects level = {}, bool withRunner = true) {
        T::TutorialProcessorContext context;
        context.config = &config;
        context.asyncProcessor = withRunner ? &runner : nullptr;
        context.playerService = &players;
        // One second is about 60 of the frames run here, so Frames(70) always lands past the end
        // of the pause with some frames to spare.
        context.delaySeconds = 1.0f;
        context.level = level;
        processor = T::CreateTutorialProcessor(step, context);
        ASSERT_NE(processor, nullptr);
        processor->Setup();
    }
    // Start makes the step active and Process does one frame's work. With a runner that first
    // Process only begins the pause; the popup request comes from the frames run afterwards.
    void Activate() {
        processor->Start();
        processor->Process();
    }
    static void Frames(int n) { Engine::World::Instance().RunFrames(n); }
    // Reports a popup as closed although none was ever open. The steps react to the event alone,
    // so no popup layer is needed.
    static void Closed(Popup type) {
        EventManager::Instance().Raise(
            PopupStatusChanged{.type = type, .active = false, .reason = PopupReason::ForcedPopup, .metadata = nullptr});
    }

    Players players;
    std::unique_ptr<Director> director;
    Config config;
    WorldRunner runner;
    std::shared_ptr<T::TutorialProcessor> processor;
};

// Covers the start rule, the pause and the framing of the big show in one run. The recorders are
// made before the processor so that no request can slip by uncounted.
TEST_F(DelayedTutorialsTest, TheBigShowIsFramedFromTenUnitsBelowAtItsOwnZoom) {
    Recorder<GameEvents::CameraMove> moves;
    Recorder<GameEvents::CameraZoom> zooms;
    Recorder<GameEvents::RequestTutorialPopup> popups;
    auto* object = Engine::GameObject::Create("Castle");
    object->transform()->SetPosition({4, 30, 0});
    auto* show = object->AddComponent<Bustlefield::ParkFeatures::BigShow>();
    T::TutorialLevelObjects level;
    level.bigShow = show;
    Make(TutorialStep::BigShow, level);
    // The object is switched off after the step was built and then on again with no new Setup, so
    // CanStart has to look at the object's state on each call.
    object->SetActive(false);
    EXPECT_FALSE(processor->CanStart()) << "a show whose own flag is off";
    object->SetActive(true);
    ASSERT_TRUE(processor->CanStart());
    Activate();
    EXPECT_EQ(popups.size(), 0u) << "the popup waits for the pause";
    Frames(70);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups.events[0].step, TutorialStep::BigShow);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_FLOAT_EQ(moves.events[0].pos.x, 4.0f);
    // The castle stands at y 30 and the camera goes to 30 - 10 = 20, while x stays at 4.
    EXPECT_FLOAT_EQ(moves.events[0].pos.y, 20.0f);
    ASSERT_EQ(zooms.size(), 1u);
    EXPECT_FLOAT_EQ(zooms.events[0].cameraSize, 40.0f) << "whatever the configured tutorial zoom";
}

// Tests the two conditions one at a time: first three areas without a stand, then a stand with one
// area, and last both together.
TEST_F(DelayedTutorialsTest, TheFoodStandStepNeedsAStandAmongTheDecorationsAndEnoughAreas) {
    Make(TutorialStep::FoodStand);
    auto& park = *players.progress.currentParkData;
    park.unlockedAreas = std::vector<std::string>{"a1", "a2", "a3"};
    // Raised again after each change to the buildings, so the result holds whether the step
    // searches for a stand at this event or later in CanStart.
    EventManager::Instance().Raise(
        GameEvents::ParkInitialised{.parkId = "main", .listUnlockedExpansions = {}, .parkLayout = nullptr});
    EXPECT_FALSE(processor->CanStart()) << "no food stand, whatever the areas";

    auto stand = std::make_shared<Bustlefield::Progress::BuildingsRow>();
    stand->type = Bustlefield::ParkBuildings::BuildingType::Food;
    // The list is replaced as a whole and holds shared pointers to const rows, so the type has to
    // be set on the stand before it goes in.
    park.decorationBuildings = std::vector<std::shared_ptr<const Bustlefield::Progress::BuildingsRow>>{stand};
    park.unlockedAreas = std::vector<std::string>{"a1"};
    EventManager::Instance().Raise(
        GameEvents::ParkInitialised{.parkId = "main", .listUnlockedExpansions = {}, .parkLayout = nullptr});
    EXPECT_FALSE(processor->CanStart()) << "one area of the two needed";
    // No event follows this change, so the number of areas must be read when CanStart is called.
    // One area fell short of foodTutorialUnlockArea 2, and the second one meets it exactly.
    park.unlockedAreas->push_back("a2");
    EXPECT_TRUE(processor->CanStart());
}

// The sheet files food stands among the services, which the decoration list does not copy: the
// park's building records name them.
TEST_F(DelayedTutorialsTest, AFoodStandAmongTheParksServiceBuildingsCountsToo) {
    // The areas stay at two, which is enough, for the whole test. The type of the recorded
    // buildings is therefore the one thing that can change the answer.
    Make(TutorialStep::FoodStand);
    auto& park = *players.progress.currentParkData;
    park.unlockedAreas = std::vector<std::string>{"a1", "a2"};
    Bustlefield::Progress::BuildingsRow bench;
    bench.id = "service_bench";
    bench.type = Bustlefield::ParkBuildings::BuildingType::Bench;
    Bustlefield::Progress::BuildingsRow popcorn;
    popcorn.id = "food_popcorn";
    popcorn.type = Bustlefield::ParkBuildings::BuildingType::Food;
    // buildingsData is optional too and needs its map before a record can be inserted.
    // decorationBuildings is left untouched, so a stand found here can only come from these
    // records.
    park.buildingsData.emplace();
    park.buildingsData->insert_or_assign(bench.id, std::make_shared<Bustlefield::Progress::BuildingsData>(bench));
    EventManager::Instance().Raise(
        GameEvents::ParkInitialised{.parkId = "main", .listUnlockedExpansions = {}, .parkLayout = nullptr});
    EXPECT_FALSE(processor->CanStart()) << "a bench is no food stand";
    // The bench stays in the map beside the popcorn stand, so one building that does not match
    // must not end the search.
    park.buildingsData->insert_or_assign(popcorn.id, std::make_shared<Bustlefield::Progress::BuildingsData>(popcorn));
    EventManager::Instance().Raise(
        GameEvents::ParkInitialised{.parkId = "main", .listUnlockedExpansions = {}, .parkLayout = nullptr});
    EXPECT_TRUE(processor->CanStart());
}

// Takes the step through its start rule first, then records its box as opened and activates it. No
// frames are run, so the finish has to come without any pause.
TEST_F(DelayedTutorialsTest, TheMascotBoxEndsAtOnceWhenItsBoxWasOpenedAndRunsBesideOtherSteps) {
    Recorder<GameEvents::RequestTutorialPopup> popups;
    Recorder<GameEvents::TutorialFinished> finished;
    Make(TutorialStep::MascotBox);
    EXPECT_FALSE(processor->IsBlocking());
    EXPECT_FALSE(processor->CanStart()) << "the chest's step comes first";
    players.Complete({TutorialStep::AttractionChest});
    EXPECT_TRUE(processor->CanStart());
    // Set after CanStart has already said yes, so it is the running step that must notice the
    // opened box. The id equals gachaMascotTutorialBox from the settings.
    players.progress.openedGachaBoxes = std::vector<std::string>{"gacha_tutorial_mascot"};
    Activate();
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(popups.size(), 0u);
}

// Follows the bank through the pause, where its taps are held, the framing, where they come back,
// and the close of the step's popup, which must ask for the bank's own popup.
TEST_F(DelayedTutorialsTest, ThePiggyBanksPopupOpensAfterItsStep) {
    Recorder<OpenPopupRequest> opened;
    Recorder<GameEvents::CameraMove> moves;
    auto* bank = Engine::GameObject::Create("PiggyBank")->AddComponent<PiggyBank>();
    T::TutorialLevelObjects level;
    level.piggyBankFeature = bank;
    Make(TutorialStep::PiggyBank, level);
    ASSERT_TRUE(processor->CanStart());
    Activate();
    EXPECT_FALSE(bank->tappable);
    Frames(70);
    EXPECT_TRUE(bank->tappable);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_TRUE(moves.events[0].tempUnlockBounds) << "the bank may stand past the usual bounds";
    // Nothing has asked for the bank's popup up to this point. The single request counted next is
    // the answer to this close.
    Closed(Popup::EmotionsTutorial);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.events[0].popup, Popup::PiggyPankPopUp);
    EXPECT_EQ(opened.events[0].reason, PopupReason::PiggyBank);
    EXPECT_EQ(opened.events[0].forcedSiblingIndex, -1);
    // A bank destroyed with its level is not called again.
    Engine::GameObject::DestroyImmediate(bank->gameObject());
    // The level objects still carry the bank's raw pointer. The weak pointer from FeatureLifetime
    // is what can show that nothing stands behind it any more.
    EXPECT_FALSE(processor->CanStart());
}

// The step goes through pause, popup, tap and opening in that order. Its box stays untappable and
// the touches blocked through all of it, and the finish alone gives the touches back.
TEST_F(DelayedTutorialsTest, TheChestStepTapsTheBoxAndEndsOnlyWhenItsOwnBoxStartsOpening) {
    Recorder<GameEvents::BlockUITouches> blocks;
    Recorder<GameEvents::TutorialFinished> finished;
    auto* box = Engine::GameObject::Create("Pedestal")->AddComponent<Box>();
    T::TutorialLevelObjects level;
    level.pedestalBox = box;
    Make(TutorialStep::AttractionChest, level);
    ASSERT_TRUE(processor->CanStart());
    Activate();
    EXPECT_FALSE(box->tappable);
    Frames(70);
    EXPECT_TRUE(box->arrow);
    EXPECT_FALSE(box->tappable) << "the box waits for its opening";
    // The one event so far is the block from the start of the pause. Unlike the piggy bank, this
    // step does not release anything when its popup is requested.
    ASSERT_EQ(blocks.size(), 1u) << "touches stay blocked";
    Closed(Popup::EmotionsTutorial);
    EXPECT_EQ(box->taps, 1) << "closing the popup taps the box for the player";
    EXPECT_EQ(finished.size(), 0u);
    // The opening event is sent for any box, so the step must compare the id with
    // gachaAttractionTutorialBox. This one differs and must leave the step running.
    EventManager::Instance().Raise(GameEvents::GachaOpenSequenceStartedEvent{.gachaBoxId = "another_box"});
    EXPECT_EQ(finished.size(), 0u);
    EventManager::Instance().Raise(
        GameEvents::GachaOpenSequenceStartedEvent{.gachaBoxId = "gacha_tutorial_attraction"});
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_FALSE(box->arrow);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_FALSE(blocks.events[1].block);
}

// A popup refused (another holds the screen) leaves no arrow over the chest and gives the taps
// and touches back; the step asks again, and the arrow comes with the popup that shows. With a
// routine runner the step asks after its pause; without one, at once.
TEST_F(DelayedTutorialsTest, ARefusedChestStepPointsNoArrowAndAsksAgain) {
    // The same refusal is played through both ways of asking. The recorders live inside the loop,
    // so their counts begin at zero in each round.
    for (const bool withRunner : {true, false}) {
        SCOPED_TRACE(withRunner ? "after the pause" : "without a runner");
        Recorder<GameEvents::BlockUITouches> blocks;
        Recorder<GameEvents::RequestTutorialPopup> popups;
        Recorder<GameEvents::CameraMove> moves;
        auto* box = Engine::GameObject::Create("Pedestal")->AddComponent<Box>();
        T::TutorialLevelObjects level;
        level.pedestalBox = box;
        Make(TutorialStep::AttractionChest, level, withRunner);
        bool refusing = true;
        VEventManager::Subscriptions layer;
        // The refusal is delivered from inside the step's own request, before that call returns.
        // The step therefore has to check for it after asking and before it shows the arrow or
        // moves the camera. The lambda refers to refusing, which is declared earlier and so
        // outlives layer.
        layer.Listen<GameEvents::RequestTutorialPopup>(this, "refusing layer", [&](GameEvents::RequestTutorialPopup&) {
            if (refusing) processor->OnPopupNotShown();
        });
        Activate();
        Frames(70);
        // The recorder counts requests and not popups shown, so the refused one is included.
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_FALSE(box->arrow) << "an arrow with no popup to explain it";
        EXPECT_TRUE(box->tappable);
        EXPECT_EQ(moves.size(), 0u);
        if (withRunner) {
            ASSERT_EQ(blocks.size(), 2u);
            EXPECT_FALSE(blocks.events[1].block);
        } else {
            // Without a pause there was nothing to hold back before asking, so a refusal leaves no
            // block to release and no touch event is sent at all.
            EXPECT_EQ(blocks.size(), 0u);
        }
        refusing = false;
        // With a runner this begins a second pause, which the 70 frames carry to its end; without
        // one it asks right here. The Process after the frames must not ask a third time.
        processor->Process();
        Frames(70);
        processor->Process();
        ASSERT_EQ(popups.size(), 2u) << "asked again, once";
        EXPECT_TRUE(box->arrow);
        EXPECT_FALSE(box->tappable) << "the box waits for its opening";
        if (withRunner) {
            processor->Terminate();
            EXPECT_FALSE(box->arrow) << "a step stopped midway takes its arrow down";
            EXPECT_TRUE(box->tappable);
        }
        // The step goes before its box is destroyed, because it works on that box through the
        // level objects. The next round makes both anew.
        processor.reset();
        Engine::GameObject::DestroyImmediate(box->gameObject());
    }
}

// The collected box is recorded before the step is made, and no frames are run after Activate. The
// finish must therefore come from Start or Process itself, with no popup asked for.
TEST_F(DelayedTutorialsTest, TheChestStepEndsWithoutAPopupWhenItsBoxIsCollectedAlready) {
    Recorder<GameEvents::RequestTutorialPopup> popups;
    Recorder<GameEvents::TutorialFinished> finished;
    auto* box = Engine::GameObject::Create("Pedestal")->AddComponent<Box>();
    T::TutorialLevelObjects level;
    level.pedestalBox = box;
    players.progress.collectedBuildingBoxes = std::vector<std::string>{"gacha_tutorial_attraction"};
    Make(TutorialStep::AttractionChest, level);
    Activate();
    EXPECT_EQ(finished.size(), 1u);
    EXPECT_EQ(popups.size(), 0u);
}

}  // namespace
}  // namespace TutorialTests
