// The steps that show a visitor: which visitor each picks, when it may start,
// what following looks like (camera, zoom, arrow) and how it ends.
#include <gtest/gtest.h>

#include <functional>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Game/config/Buildings.h"
#include "Game/config/Config.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/GuideManager.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/session/ParkSession.h"
#include "Game/parks/ParkInfo.h"
#include "Game/tutorial/steps/TutorialArrow.h"
#include "Game/tutorial/steps/TutorialProcessors.h"
#include "Game/tutorial/steps/VisitorTutorials.h"
#include "Game/ui/Modal.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "Game/visitors/body/VisitorTracker.h"
#include "VEventManager/Subscriptions.h"
#include "tests/Game/tutorial/TutorialTestSupport.h"
#include "tests/support/FakeParksManager.h"

namespace TutorialTests {
namespace {

namespace T = Bustlefield::Tutorial;
namespace V = Bustlefield::Visitors;
using Bustlefield::Popups::Popup;
using Bustlefield::Popups::PopupReason;
using Bustlefield::Popups::PopupStatusChanged;
using VEventManager::EventManager;
using CS = V::EmotionCriticalState;
using MC = V::MoodComponent;

// The tests drive one step at a time through `processor` and play the parts around it by hand:
// they put visitors into the tracker or the session, raise the events, call Process once per frame
// and report the popup's closing. What the step does is read mostly from the events it raises,
// caught by recorders created beforehand.
class VisitorTutorialsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        T::TutorialArrow::RegisterTemplate();  // the arrow the followed visitor carries
        director = std::make_unique<Director>(players, &T::CreateTutorialProcessor);
        // The tests count on these values: 7 comes back as the camera size while a visitor is
        // followed, 3 is the ask from which a candidate is kept while the interface is busy, and
        // deco_space is the id given to `spaceDecoration` below.
        config.UpdateConfig(Config::ConfigDataNew::FromJson(
            R"({"settings": [{"id": "s", "tutorialZoom": 7, "tutorialEmotionsSkipLimit": 3, "spaceDecorationsTutorialBuildingId": ["deco_space"]}]})"));
        // The emotion steps refuse to start until BuildAttraction is completed, so without this
        // line their CanStart would stay false whatever visitor is at hand.
        players.Complete({TutorialStep::BuildAttraction});
        spaceDecoration.id = "deco_space";
    }
    // GuideManager is one object shared by the tests of the program, so a flag left up would hold
    // back the requests of the next one. The processor is null here when a test has let it go
    // itself or the factory returned none.
    void TearDown() override {
        T::GuideManager::inst().SetMaskShowing(false);
        T::GuideManager::inst().isTextShowing = false;
        if (processor) processor->Terminate();
        processor.reset();
        director.reset();
    }
    // Builds the step and runs its Setup, or returns null when the factory declines. The new step
    // replaces the one in `processor` without terminating it, so a test that makes several has to
    // call Terminate between them. A step that needs a modal manager or a parks manager is built
    // by hand in its test, because the context here leaves both at their defaults.
    std::shared_ptr<T::TutorialProcessor> Make(TutorialStep step, T::EmotionTutorialSettings* settings = nullptr) {
        T::TutorialProcessorContext context;
        context.config = &config;
        context.session = &session;
        context.emotionSettings = settings;
        processor = T::CreateTutorialProcessor(step, context);
        if (processor) processor->Setup();
        return processor;
    }
    // Each visitor gets the same position, so the tests tell visitors apart by the address of
    // their transform, not by where they stand.
    V::VisitorGeneric* Visitor(V::VisitorGenericType kind = V::VisitorGenericType::Visitor) {
        auto* v = Engine::GameObject::Create("Visitor")->AddComponent<V::Visitor>();
        v->m_visitorGenericType = kind;
        v->transform()->SetPosition({3, 4, 0});
        return v;
    }
    V::VisitorTracker& Tracker() { return *V::VisitorTracker::Of(&session); }
    // Start plus one frame. CanStart is not asked here, so a test that cares whether the step may
    // start checks it first.
    void Activate() {
        processor->Start();
        processor->Process();
    }
    static void Closed(Popup type) {
        EventManager::Instance().Raise(
            PopupStatusChanged{.type = type, .active = false, .reason = PopupReason::ForcedPopup, .metadata = nullptr});
    }

    // Members are destroyed in reverse order, so `processor` goes before the config and session it
    // was given, and `director` before the players.
    Players players;
    VModules::GameConfiguration::ConfigLoader::Buildings spaceDecoration;  // a row the space decorations step counts
    std::unique_ptr<Director> director;
    Config config;
    Bustlefield::Session::ParkSession session;
    std::shared_ptr<T::TutorialProcessor> processor;
};

TEST_F(VisitorTutorialsTest, AnEmotionStepShowsTheTrackedVisitorAndEndsWhenItsPopupCloses) {
    Recorder<GameEvents::RequestTutorialPopup> popups;
    Recorder<GameEvents::CameraFollow> follows;
    Recorder<GameEvents::CameraZoom> zooms;
    Recorder<GameEvents::TutorialFinished> finished;
    Make(TutorialStep::SickEmotion);
    auto* step = dynamic_cast<T::EmotionTutorialProcessor*>(processor.get());
    ASSERT_NE(step, nullptr);
    EXPECT_TRUE(Tracker().IsTracked(CS::Sick)) << "the step registers what it wants tracked";
    EXPECT_FALSE(processor->CanStart()) << "no sick visitor yet";

    auto* sick = Visitor();
    Tracker().SetVisitorOfCriticalState(CS::Sick, sick);
    EXPECT_TRUE(processor->CanStart());
    Activate();
    processor->Process();
    ASSERT_EQ(popups.size(), 1u) << "one request, however many frames";
    EXPECT_EQ(popups.events[0].step, TutorialStep::SickEmotion);
    EXPECT_TRUE(popups.events[0].emotionsTutorial);
    ASSERT_EQ(follows.size(), 1u);
    EXPECT_EQ(follows.events[0].transform, sick->transform());
    ASSERT_EQ(zooms.size(), 1u);
    EXPECT_FLOAT_EQ(zooms.events[0].cameraSize, 7.0f);
    EXPECT_TRUE(sick->TutorialArrowActive());
    ASSERT_NE(step->Arrow(), nullptr);
    EXPECT_EQ(step->Arrow()->transform()->parent(), sick->transform());
    EXPECT_EQ(session.LastEmotionTutorialVisitor(), sick);

    Closed(Popup::Tutorial);  // another popup changes nothing
    EXPECT_EQ(finished.size(), 0u);
    Closed(Popup::EmotionsTutorial);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished.events[0].step, TutorialStep::SickEmotion);
    // Unfollowed before the step ends: the camera lets go and its size comes back.
    EXPECT_EQ(follows.events.back().transform, nullptr);
    // Following raised a size of 7; letting go raises 0, which is the value that hands the size
    // back, not a zoom level of its own.
    EXPECT_FLOAT_EQ(zooms.events.back().cameraSize, 0.0f);
    EXPECT_FALSE(sick->TutorialArrowActive());
    EXPECT_EQ(step->Arrow(), nullptr);
}

// The popup layer refused the step's popup (or dropped it before it showed): the camera lets the
// visitor go, and the step asks again on its next frame instead of waiting for ever.
TEST_F(VisitorTutorialsTest, AnEmotionStepWhosePopupDidNotShowAsksForItAgain) {
    Recorder<GameEvents::RequestTutorialPopup> popups;
    Recorder<GameEvents::CameraFollow> follows;
    Recorder<GameEvents::TutorialFinished> finished;
    Make(TutorialStep::ThrillEmotion);
    auto* step = dynamic_cast<T::EmotionTutorialProcessor*>(processor.get());
    ASSERT_NE(step, nullptr);
    auto* thrilled = Visitor();
    Tracker().OnEmotionValueChanged(MC::Thrill, 80.0f, thrilled);
    ASSERT_TRUE(processor->CanStart());
    Activate();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_TRUE(step->Following());

    // Called as the popup layer's refusal would arrive, here between two frames. It has to undo
    // both marks of the first ask, the request and the following; a request left marked would keep
    // Process from asking again.
    processor->OnPopupNotShown();
    EXPECT_FALSE(step->PopupRequested());
    EXPECT_FALSE(step->Following());
    EXPECT_EQ(follows.events.back().transform, nullptr);
    EXPECT_FALSE(thrilled->TutorialArrowActive());
    processor->Process();
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(popups.events[1].step, TutorialStep::ThrillEmotion);
    EXPECT_TRUE(step->Following());
    EXPECT_EQ(follows.events.back().transform, thrilled->transform());
    // This time it shows, and its close ends the step.
    Closed(Popup::EmotionsTutorial);
    EXPECT_EQ(finished.size(), 1u);
}

// The popup layer refuses a request while it is raised (a guide on screen, the world-map notice
// pending) and tells the step at once, as the director does: the step must not mark its request
// or follow its visitor after that, or it waits for ever with the camera zoomed in on the visitor.
TEST_F(VisitorTutorialsTest, AStepRefusedWhileItAsksLetsTheCameraGoAndAsksAgainOnItsNextFrame) {
    // `ready` is a std::function since its lambdas capture the fixture. `follows` is false for the
    // steps that raise a popup without sending the camera to a visitor.
    struct Case {
        TutorialStep step;
        bool follows;
        std::function<void()> ready;  // the step's visitor at hand
    };
    TestSupport::FakeParksManager parks;
    parks.AddPark("winter");
    // The winter step counts a visitor by the park that is current on entry, so winter has to be
    // current before `ready` runs.
    parks.current = "winter";
    const Case cases[] = {
        {TutorialStep::ThrillEmotion, true, [this] { Tracker().OnEmotionValueChanged(MC::Thrill, 80.0f, Visitor()); }},
        {TutorialStep::NoFood, true, [this] { session.SetFoodVisitor(Visitor()); }},
        {TutorialStep::SpaceVisitorEnter, true,
         [this] {
             EventManager::Instance().Raise(GameEvents::VisitorEnteredPark{.visitor = Visitor(V::VisitorGenericType::Alien)});
         }},
        {TutorialStep::WinterParkColdEmotion, false,
         [this] { EventManager::Instance().Raise(GameEvents::VisitorEnteredPark{.visitor = Visitor()}); }},
        {TutorialStep::SpaceDecorations, false,
         [this] { EventManager::Instance().Raise(GameEvents::BuildingUnlocked{.building = &spaceDecoration}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(T::ToString(c.step)));
        Recorder<GameEvents::RequestTutorialPopup> popups;
        Recorder<GameEvents::CameraFollow> follows;
        Recorder<GameEvents::CameraZoom> zooms;
        T::TutorialProcessorContext context;
        context.config = &config;
        context.session = &session;
        context.parksManager = &parks;
        processor = T::CreateTutorialProcessor(c.step, context);
        ASSERT_NE(processor, nullptr);
        processor->Setup();
        // Comes after Setup because the steps count what happens from then on: an event raised
        // earlier would not reach the step, and a visitor already in the food slot does not count.
        c.ready();
        ASSERT_TRUE(processor->CanStart());
        bool refusing = true;
        VEventManager::Subscriptions layer;
        // The refusal runs inside the step's own Raise, so OnPopupNotShown has returned before the
        // code after that Raise goes on. If the step then set its request mark, it would overwrite
        // the refusal and the second ask below would not come.
        layer.Listen<GameEvents::RequestTutorialPopup>(this, "refusing layer", [&](GameEvents::RequestTutorialPopup&) {
            if (refusing) processor->OnPopupNotShown();
        });
        Activate();
        ASSERT_EQ(popups.size(), 1u);
        if (c.follows) {
            // Two events, one to go to the visitor and one with a null transform to let go. A step
            // that followed again after the refused ask would leave a third.
            ASSERT_EQ(follows.size(), 2u);
            EXPECT_EQ(follows.events.back().transform, nullptr) << "the camera let the visitor go";
            EXPECT_FLOAT_EQ(zooms.events.back().cameraSize, 0.0f) << "and its size came back";
        } else {
            EXPECT_EQ(follows.size(), 0u);
        }
        refusing = false;
        processor->Process();
        ASSERT_EQ(popups.size(), 2u) << "the refusal stood: asked again on the next frame";
        if (c.follows) {
            EXPECT_NE(follows.events.back().transform, nullptr);
        }
        processor->Process();
        EXPECT_EQ(popups.size(), 2u) << "once it stands, once";
        // The listener reaches the step through `processor`, so it goes before that pointer is
        // reset.
        layer.Clear();
        processor->Terminate();
        processor.reset();
    }
}

// While a guide or a text tutorial is on screen every popup is refused: the step holds its request
// until it has gone rather than ask, follow and let go again every frame.
TEST_F(VisitorTutorialsTest, AnEmotionStepAsksOnlyOnceTheGuideAndTheTextTutorialHaveGone) {
    auto& guide = T::GuideManager::inst();
    for (bool text : {false, true}) {
        SCOPED_TRACE(text ? "text tutorial" : "guide mask");
        Recorder<GameEvents::RequestTutorialPopup> popups;
        Recorder<GameEvents::CameraFollow> follows;
        Make(TutorialStep::ThrillEmotion);
        Tracker().OnEmotionValueChanged(MC::Thrill, 80.0f, Visitor());
        if (text) {
            guide.isTextShowing = true;
        } else {
            guide.SetMaskShowing(true);
        }
        // The step is started although the guide is up: what waits is the ask inside Process, so
        // the step needs no new Start once the screen is clear.
        Activate();
        processor->Process();
        EXPECT_EQ(popups.size(), 0u);
        EXPECT_EQ(follows.size(), 0u) << "the camera stays where the guide put it";
        guide.isTextShowing = false;
        guide.SetMaskShowing(false);
        processor->Process();
        EXPECT_EQ(popups.size(), 1u);
        EXPECT_EQ(follows.size(), 1u);
        processor->Terminate();
        processor.reset();
    }
}

TEST_F(VisitorTutorialsTest, AnEmotionStepWaitsForTheFirstRideAndForAnActiveVisitor) {
    // Takes back the BuildAttraction that SetUp completed. The candidate below is in place before
    // the first check, so each change of CanStart comes from the one condition just altered.
    players.progress.completedTutorials->clear();
    Make(TutorialStep::SickEmotion);
    auto* sick = Visitor();
    Tracker().SetVisitorOfCriticalState(CS::Sick, sick);
    EXPECT_FALSE(processor->CanStart()) << "never before the first ride is built";
    // Completed after Setup and still noticed, so the step reads the progress when it is asked and
    // does not rely on a copy from its set-up.
    players.Complete({TutorialStep::BuildAttraction});
    // Inactive makes the visitor unfit for now but does not drop it: once active again it counts
    // without being given to the tracker anew.
    sick->gameObject()->SetActive(false);
    EXPECT_FALSE(processor->CanStart()) << "a visitor back in its pool";
    sick->gameObject()->SetActive(true);
    EXPECT_TRUE(processor->CanStart());
}

// With a limit of 3, asks 1 and 2 each give up their candidate and ask 3 reaches the limit, so
// from there the visitor is kept. Dropping leaves room for another visitor; keeping means the step
// has one at hand as soon as the interface is free.
TEST_F(VisitorTutorialsTest, ABusyInterfaceLetsTheCandidateGoUntilTheSkipLimit) {
    auto* modal = Engine::GameObject::Create("Modal")->AddComponent<Bustlefield::Popups::ModalManager>();
    T::TutorialProcessorContext context;
    context.config = &config;
    context.session = &session;
    context.modalManager = modal;
    processor = T::CreateTutorialProcessor(TutorialStep::SickEmotion, context);
    processor->Setup();
    modal->ChangeMenuStatus(true);
    // The first two asks with a candidate at hand drop it, so that the tracker looks again.
    for (int ask = 1; ask <= 2; ++ask) {
        // Each ask needs a new visitor, since the one before was dropped; without one CanStart
        // would be false for want of a candidate and show nothing about the busy interface.
        Tracker().SetVisitorOfCriticalState(CS::Sick, Visitor());
        EXPECT_FALSE(processor->CanStart());
        EXPECT_FALSE(Tracker().HaveVisitorOfCriticalState(CS::Sick)) << "ask " << ask;
    }
    // From the third on the tracker holds on to it until the interface is free.
    auto* kept = Visitor();
    Tracker().SetVisitorOfCriticalState(CS::Sick, kept);
    EXPECT_FALSE(processor->CanStart());
    EXPECT_FALSE(processor->CanStart());
    EXPECT_EQ(Tracker().GetVisitorInCriticalState(CS::Sick), kept);
    modal->ChangeMenuStatus(false);
    EXPECT_TRUE(processor->CanStart());
}

TEST_F(VisitorTutorialsTest, TheCriticalStateWinsOverTheComponentWhenADescriptionNamesBoth) {
    T::EmotionTutorialSettings settings;
    T::EmotionTutorialDescription both;
    both.step = TutorialStep::ThrillEmotion;
    both.criticalState = static_cast<int32_t>(CS::Thrilled);
    both.emotion = static_cast<int32_t>(MC::Thrill);
    both.contents = {{"", "", "page"}};
    settings.elements = {both};
    Make(TutorialStep::ThrillEmotion, &settings);
    // The same 80 starts this step when it runs with no settings passed, so the refusal here comes
    // from the critical state in the description.
    Tracker().OnEmotionValueChanged(MC::Thrill, 80.0f, Visitor());
    EXPECT_FALSE(processor->CanStart()) << "a visitor high in thrill but not thrilled";
    Tracker().SetVisitorOfCriticalState(CS::Thrilled, Visitor());
    EXPECT_TRUE(processor->CanStart());
}

TEST_F(VisitorTutorialsTest, TheMoodStepsTakeTheFirstVisitorToReachTheTrackersTrigger) {
    Recorder<GameEvents::CameraFollow> follows;
    Make(TutorialStep::SuperExcitedEmotion);
    auto* calm = Visitor();
    auto* merry = Visitor();
    // 49 is one short of the trigger and 50 meets it, so the bound is inclusive. `calm` reports
    // first, yet the step follows `merry`, the first to reach the bound.
    Tracker().OnEmotionValueChanged(MC::Fun, 49.0f, calm);
    EXPECT_FALSE(processor->CanStart());
    Tracker().OnEmotionValueChanged(MC::Fun, 50.0f, merry);
    ASSERT_TRUE(processor->CanStart());
    Activate();
    ASSERT_EQ(follows.size(), 1u);
    EXPECT_EQ(follows.events[0].transform, merry->transform());
}

TEST_F(VisitorTutorialsTest, AnEmotionStepWithoutPagesHasNoProcessorAndSaysSo) {
    // Has to be listening before Make, as the error is logged while the step is being created.
    Engine::Log::Capture log;
    T::EmotionTutorialSettings empty;
    EXPECT_EQ(Make(TutorialStep::SpookedEmotion, &empty), nullptr);
    bool said = false;
    for (const auto& line : log.Lines())
        said |= line.level == Engine::Log::Level::Error && line.text.find("missing config for SpookedEmotion tutorial") != std::string::npos;
    EXPECT_TRUE(said);
}

// The three steps that take the visitor a park feature put in the session's slot.
struct SlotCase {
    TutorialStep step;
    // A plain function pointer is enough because the lambdas capture nothing; they get the session
    // as an argument instead of through the fixture.
    void (*put)(Bustlefield::Session::ParkSession&, V::VisitorGeneric*);
};

TEST_F(VisitorTutorialsTest, ASlotStepCountsOnlyAVisitorFromItsSetUpOnAndUnfollowsWhenItGoes) {
    const SlotCase cases[] = {
        {TutorialStep::NoFood, [](auto& s, V::VisitorGeneric* v) { s.SetFoodVisitor(v); }},
        {TutorialStep::Ghost, [](auto& s, V::VisitorGeneric* v) { s.SetGhostVisitor(v); }},
        {TutorialStep::Graveyard, [](auto& s, V::VisitorGeneric* v) { s.SetGraveyardVisitor(v); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(T::ToString(c.step)));
        Recorder<GameEvents::RequestTutorialPopup> popups;
        Recorder<GameEvents::CameraFollow> follows;
        Recorder<GameEvents::TutorialFinished> finished;
        auto* before = Visitor();
        c.put(session, before);
        Make(c.step);
        EXPECT_FALSE(processor->CanStart()) << "a visitor from before the set-up does not count";
        auto* now = Visitor();
        c.put(session, now);
        ASSERT_TRUE(processor->CanStart());
        Activate();
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups.events[0].step, c.step);
        EXPECT_TRUE(Tracker().HaveVisitorWithArrow(now));
        // The visitor leaves the park: the camera stops, the popup stays.
        Tracker().OnVisitorExitedPark(now);
        // The exit is reported to the tracker, not to the step, so the checks come after one more
        // frame.
        processor->Process();
        EXPECT_EQ(follows.events.back().transform, nullptr);
        EXPECT_FALSE(now->TutorialArrowActive());
        // Losing the visitor ends the following but not the step, which waits for the popup to
        // close.
        EXPECT_EQ(finished.size(), 0u);
        Closed(Popup::EmotionsTutorial);
        ASSERT_EQ(finished.size(), 1u);
        processor->Terminate();
        processor.reset();
    }
}

TEST_F(VisitorTutorialsTest, TheAlienStepTakesTheLastAlienToEnterAndIgnoresOthersWhileFollowing) {
    Recorder<GameEvents::CameraFollow> follows;
    Make(TutorialStep::SpaceVisitorEnter);
    auto* step = dynamic_cast<T::SpaceVisitorEnterProcessor*>(processor.get());
    ASSERT_NE(step, nullptr);
    auto& bus = EventManager::Instance();
    bus.Raise(GameEvents::VisitorEnteredPark{.visitor = Visitor(V::VisitorGenericType::Visitor)});
    bus.Raise(GameEvents::VisitorEnteredPark{.visitor = Visitor(V::VisitorGenericType::Ghost)});
    EXPECT_FALSE(processor->CanStart()) << "only aliens count";
    auto* first = Visitor(V::VisitorGenericType::Alien);
    auto* later = Visitor(V::VisitorGenericType::Alien);
    bus.Raise(GameEvents::VisitorEnteredPark{.visitor = first});
    // Before the step follows anyone a new alien replaces the one before, so `later` wins; after
    // Activate the choice is fixed and the third alien leaves it alone.
    bus.Raise(GameEvents::VisitorEnteredPark{.visitor = later});
    EXPECT_EQ(step->LastVisitorToEnter(), later);
    Activate();
    ASSERT_EQ(follows.size(), 1u);
    EXPECT_EQ(follows.events[0].transform, later->transform());
    bus.Raise(GameEvents::VisitorEnteredPark{.visitor = Visitor(V::VisitorGenericType::Alien)});
    EXPECT_EQ(step->LastVisitorToEnter(), later) << "arrivals while following are ignored";
}

TEST_F(VisitorTutorialsTest, TheWinterStepCountsOnlyAVisitorEnteringTheWinterPark) {
    Recorder<GameEvents::RequestTutorialPopup> popups;
    Recorder<GameEvents::CameraFollow> follows;
    Recorder<GameEvents::TutorialFinished> finished;
    TestSupport::FakeParksManager parks;
    parks.AddPark("main");
    parks.AddPark("winter");
    parks.current = "main";
    T::TutorialProcessorContext context;
    context.parksManager = &parks;
    processor = T::CreateTutorialProcessor(TutorialStep::WinterParkColdEmotion, context);
    processor->Setup();
    auto& bus = EventManager::Instance();
    // This visitor enters while main is current. Switching to winter afterwards does not make it
    // count, so the park is judged at the moment of entry and not when CanStart is asked.
    bus.Raise(GameEvents::VisitorEnteredPark{.visitor = Visitor()});
    parks.current = "winter";
    EXPECT_FALSE(processor->CanStart()) << "a visitor of another park does not count";
    bus.Raise(GameEvents::VisitorEnteredPark{.visitor = Visitor()});
    ASSERT_TRUE(processor->CanStart());
    processor->Start();
    processor->Process();
    processor->Process();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(follows.size(), 0u) << "no visitor is followed";
    Closed(Popup::EmotionsTutorial);
    EXPECT_EQ(finished.size(), 1u);
}

}  // namespace
}  // namespace TutorialTests
