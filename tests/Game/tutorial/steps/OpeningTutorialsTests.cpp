/*
 * Drives the opening tutorial steps from outside: the tests raise the events the game would raise
 * and record what the steps raise in answer. A step comes from the factory, is set up, then
 * started, and Process lets it ask for its popup, camera move or arrow; its finishing event ends
 * it. Some steps answer certain events before they are started, and several tests pin down which.
 * Most tests hold a step directly, while two go through the director's controller to check the
 * list, the turns and what is recorded. The event manager, the guide's mask flag, the advert hook
 * and the gift switch are shared between tests, so the code puts the last three back and
 * terminates the steps it made.
 */
#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "Engine/Assets/Catalogue.h"
#include "Game/config/Buildings.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/buildings/PlacementEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/parks/DraggableEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/park_features/GiftEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/parks/slots/Slot.h"
#include "Game/parks/slots/SlotsManager.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/core/faces/GuideManager.h"
#include "Game/tutorial/steps/OpeningTutorials.h"
#include "Game/tutorial/steps/TutorialProcessors.h"
#include "tests/Game/tutorial/TutorialTestSupport.h"

namespace TutorialTests {
namespace {

namespace T = Bustlefield::Tutorial;
using Buildings = VModules::GameConfiguration::ConfigLoader::Buildings;
using Bustlefield::Menu::MenuElement;
using Bustlefield::ParkBuildings::BuildingCategory;
using Bustlefield::Popups::OpenPopupRequest;
using Bustlefield::Popups::Popup;
using VEventManager::EventManager;

// The event type is deduced from the argument, so a caller has to name the exact event struct,
// usually as a temporary with designated fields. It is taken by value and moved on.
template <class E>
void Raise(E e) {
    EventManager::Instance().Raise(std::move(e));
}

// A level with its first slot (and the director the steps ask about completed steps).
class OpeningTutorialsTest : public ::testing::Test {
protected:
    // Builds the smallest level in which a first slot can be found: a manager, an area below it
    // and one slot below that. The two building configs differ in category, which is what several
    // steps decide on.
    void SetUp() override {
        T::TutorialArrow::RegisterTemplate();
        director = std::make_unique<Director>(players, &T::CreateTutorialProcessor);
        auto* level = Engine::GameObject::Create("Slots");
        slots = level->AddComponent<Bustlefield::ParksSystem::SlotsManager>();
        slots->Construct(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        auto* area = Engine::GameObject::Create("Area", level->transform());
        auto* slotObject = Engine::GameObject::Create("Slot 1", area->transform());
        // Tests rely on these numbers: x = 12 is where the camera jumps for the ride upgrade, and
        // y = 3 is the base of the arrow's expected height.
        slotObject->transform()->SetPosition({12, 3, 0});
        slotObject->AddComponent<Bustlefield::ParksSystem::Slot>();
        // Has to come after the slot is in place below the manager, or there would be no slot to
        // load.
        slots->LoadSlots();
        firstSlot = slotObject->transform();
        attraction.id = "ride_carousel";
        attraction.category = BuildingCategory::Attraction;
        decoration.id = "deco_tree";
        decoration.category = BuildingCategory::Decoration;
        // The flag lives on a singleton, so it is cleared here as well as in TearDown, and each
        // test starts with no mask showing whatever ran before.
        T::GuideManager::inst().SetMaskShowing(false);
    }
    // Goes through every step Make produced, including those a test has already terminated in its
    // loop, so Terminate has to bear a second call. The director goes last, after the steps that
    // ask it about progress.
    void TearDown() override {
        for (auto& p : made) p->Terminate();
        T::GuideManager::inst().SetMaskShowing(false);
        // The hook is static and holds a lambda that refers to a test's local variables, so it
        // must not stay set after that test.
        T::TaskTutorialProcessor::s_adReady = nullptr;
        director.reset();
    }
    // A processor of the step as the director makes it, set up and (when asked) started.
    template <class P>
    P& Make(TutorialStep step, bool start = true) {
        auto p = T::CreateTutorialProcessor(step, {});
        p->Setup();
        if (start) p->Start();
        // The list shares ownership, so the reference returned below stays valid until the fixture
        // is destroyed.
        made.push_back(p);
        auto* typed = dynamic_cast<P*>(p.get());
        // A fatal ASSERT can't be used here because the function returns a value.
        EXPECT_NE(typed, nullptr);
        return *typed;
    }
    // Gives an empty any both when the request has no metadata and when the key is absent. A test
    // can therefore check absence with has_value, while an any_cast on a missing entry throws and
    // fails the test.
    static std::any Meta(const OpenPopupRequest& r, const std::string& key) {
        if (!r.metadata) return {};
        auto it = r.metadata->find(key);
        return it == r.metadata->end() ? std::any() : it->second;
    }

    Players players;
    std::unique_ptr<Director> director;
    Bustlefield::ParksSystem::SlotsManager* slots = nullptr;
    Engine::Transform* firstSlot = nullptr;
    Buildings attraction, decoration;
    std::vector<std::shared_ptr<T::TutorialProcessor>> made;
};

// Checks the factory alone: the steps are neither set up nor started, so the blocking flag and the
// inactive state are what a new processor has from the start.
TEST_F(OpeningTutorialsTest, TheTableGivesEachOpeningStepItsProcessorAndOtherStepsNone) {
    using S = TutorialStep;
    const std::vector<std::pair<S, const char*>> withOne{
        {S::BuildAttraction, "BuildAttraction"}, {S::OpenAttraction, "OpenAttraction"},
        {S::UpgradeAttraction, "UpgradeAttraction"}, {S::UpgradeModule, "UpgradeModule"},
        {S::Upgrade, "UpgradeButton"}, {S::TreeMovement, "TreeMovement"}, {S::Tooltip, "Tooltip"}, {S::Task, "Task"}};
    for (auto [step, name] : withOne) {
        auto p = T::CreateTutorialProcessor(step, {});
        ASSERT_NE(p, nullptr) << name;
        EXPECT_EQ(p->step, step) << name;
        EXPECT_TRUE(p->IsBlocking()) << name;
        EXPECT_FALSE(p->IsActive()) << name;
    }
    // These steps exist in the enumeration but have no processor, and the factory answers null for
    // them, so a caller has to check the result. None and TutorialsCount are among them.
    for (S step : {S::None, S::Decorations, S::HappyVisitors, S::AngryVisitors, S::BuildFoodStand, S::Placeholder,
                   S::BuildPicnicTable, S::TutorialsCount})
        EXPECT_EQ(T::CreateTutorialProcessor(step, {}), nullptr) << ToString(step);
}

TEST_F(OpeningTutorialsTest, BuildAttractionStartsOncePointingAtTheFirstSlot) {
    Recorder<OpenPopupRequest> popups;
    Recorder<GameEvents::CameraMove> camera;
    auto& step = Make<T::BuildAttractionTutorialProcessor>(TutorialStep::BuildAttraction);
    // Process runs repeatedly while a step is active, so five calls with one popup and one camera
    // move show that the request is made once and not on each call.
    for (int i = 0; i < 5; ++i) step.Process();
    // Fatal on purpose: the lines below index the first event, which would be out of range if
    // nothing had been recorded.
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups.events[0].popup, Popup::TextTutorial);
    EXPECT_EQ(popups.events[0].reason, Bustlefield::Popups::PopupReason::ForcedPopup);
    EXPECT_EQ(popups.events[0].forcedSiblingIndex, 0);
    EXPECT_EQ(std::any_cast<TutorialStep>(Meta(popups.events[0], "currentTutorialStep")), TutorialStep::BuildAttraction);
    // any_cast needs the exact stored type, so the mask has to be put in as a plain
    // Engine::Transform pointer; a pointer to const, for example, would throw.
    EXPECT_EQ(std::any_cast<Engine::Transform*>(Meta(popups.events[0], "currentTutorialMask")), firstSlot);
    ASSERT_EQ(camera.size(), 1u);
    // This step glides to the slot, while the ride upgrade jumps there with the same event and the
    // flag set.
    EXPECT_FALSE(camera.events[0].immediately);
    auto* arrow = step.Arrow().Current();
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->transform()->parent(), firstSlot);
    // The slot stands at y = 3 and the arrow hangs 4.25 above it, at 7.25. The comparison is on
    // world position, so a parent's offset would count too.
    EXPECT_NEAR(arrow->transform()->position().y, 3 + 4.25f, 1e-4);
}

// Follows the hint as it moves from the slot to the menu and back: opening the build menu swaps
// the arrow for a mask on the item the event carries, and closing it brings the arrow back.
TEST_F(OpeningTutorialsTest, BuildAttractionFollowsTheBuildMenu) {
    Recorder<GameEvents::ShowTutorialMaskRequest> masks;
    Recorder<GameEvents::CameraMove> camera;
    auto& step = Make<T::BuildAttractionTutorialProcessor>(TutorialStep::BuildAttraction);
    // Puts up the arrow and makes the first camera move, which is why the count after the menu
    // closes is two and not one.
    step.Process();
    auto* item = Engine::GameObject::Create("Item")->transform();

    Raise(GameEvents::MenuStatusChanged{.type = MenuElement::Buildings, .active = true, .m_rect = item});
    EXPECT_EQ(step.Arrow().Current(), nullptr);
    ASSERT_EQ(masks.size(), 1u);
    EXPECT_EQ(masks.events[0].m_rect, item);
    EXPECT_FALSE(masks.events[0].m_worldObj);
    EXPECT_TRUE(masks.events[0].m_showHand);
    EXPECT_TRUE(masks.events[0].m_handtop);
    EXPECT_EQ(masks.events[0].m_tutorailText, "点击选择\n游乐设备");

    Raise(GameEvents::MenuStatusChanged{.type = MenuElement::Buildings, .active = false, .m_rect = nullptr});
    EXPECT_NE(step.Arrow().Current(), nullptr);
    EXPECT_EQ(camera.size(), 2u) << "closing the menu glides to the slot again";
    // Another menu changes nothing.
    Raise(GameEvents::MenuStatusChanged{.type = MenuElement::Upgrades, .active = true, .m_rect = item});
    EXPECT_EQ(masks.size(), 1u);
}

// The step is set up but never started, so forwarding the mask can't depend on its being active.
// It also asks for the build menu to close, once.
TEST_F(OpeningTutorialsTest, BuildAttractionForwardsThePreviewMaskEvenWhileWaiting) {
    Recorder<GameEvents::ShowTutorialMaskRequest> masks;
    Recorder<GameEvents::CloseMenuRequest> closes;
    Make<T::BuildAttractionTutorialProcessor>(TutorialStep::BuildAttraction, false);
    // Filled by position, so the order matters: target, world object, width, height, show hand,
    // hand on top, text. The two hand flags differ, so swapping them would show in the checks
    // below.
    GameEvents::TutorialMaskValues values{firstSlot, true, 120, 80, true, false, "放置"};
    Raise(GameEvents::BuildAttractionTutoralMaskRequest{values});
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes.events[0].id, MenuElement::Buildings);
    ASSERT_EQ(masks.size(), 1u);
    const auto& m = masks.events[0];
    EXPECT_EQ(m.m_rect, firstSlot);
    EXPECT_TRUE(m.m_worldObj);
    EXPECT_FLOAT_EQ(m.m_rectSize_x, 120);
    EXPECT_FLOAT_EQ(m.m_rectSize_y, 80);
    EXPECT_TRUE(m.m_showHand);
    EXPECT_FALSE(m.m_handtop);
    EXPECT_EQ(m.m_tutorailText, "放置");
}

TEST_F(OpeningTutorialsTest, BuildAttractionFinishesOnAnAttractionAndHidesTheMaskOnlyWhenItShows) {
    // Runs the same ending with the guide's mask hidden and then showing. The recorders are made
    // anew in each pass, so their counts start from zero.
    for (bool guideShowing : {false, true}) {
        Recorder<GameEvents::TutorialFinished> finished;
        Recorder<GameEvents::HideTutorialMaskRequest> hides;
        auto& step = Make<T::BuildAttractionTutorialProcessor>(TutorialStep::BuildAttraction);
        step.Process();
        T::GuideManager::inst().SetMaskShowing(guideShowing);
        // The decoration comes first, while the step is active, so it is the category that keeps
        // the step open. The attraction then finishes the same step.
        Raise(GameEvents::BuildingPlaced{
            .building = &decoration, .slotIndex = -1, .placedFromCheat = false, .actionTarget = nullptr});
        EXPECT_EQ(finished.size(), 0u) << "a decoration is not the first ride";
        Raise(GameEvents::BuildingPlaced{
            .building = &attraction, .slotIndex = 0, .placedFromCheat = false, .actionTarget = nullptr});
        ASSERT_EQ(finished.size(), 1u);
        EXPECT_EQ(finished.events[0].step, TutorialStep::BuildAttraction);
        EXPECT_EQ(step.Arrow().Current(), nullptr);
        // The hide request depends on the guide's flag: none in the first pass, one in the second.
        EXPECT_EQ(hides.size(), guideShowing ? 1u : 0u);
        // Retires this pass's step before the next pass raises the same events through the shared
        // event manager.
        step.Terminate();
    }
}

// The counterpart of the forwarded preview mask: a placed attraction finishes this step only once
// it has started, although the step already listens for other events.
TEST_F(OpeningTutorialsTest, BuildAttractionIgnoresPlacementsWhileWaiting) {
    Recorder<GameEvents::TutorialFinished> finished;
    Make<T::BuildAttractionTutorialProcessor>(TutorialStep::BuildAttraction, false);
    Raise(GameEvents::BuildingPlaced{
        .building = &attraction, .slotIndex = 0, .placedFromCheat = false, .actionTarget = nullptr});
    EXPECT_EQ(finished.size(), 0u);
}

TEST_F(OpeningTutorialsTest, OpenAttractionFinishesOnAnOpeningOrAStoredAttraction) {
    struct Case {
        const char* name;
        std::function<void()> raise;
        bool finishes;
    };
    // The first case opens a decoration and still finishes, so an opening counts whatever the
    // category. A stored building has to be an attraction. The events sit in lambdas so that each
    // is raised only after its own step and recorders exist.
    const std::vector<Case> cases{
        {"a ride opened", [&] { Raise(GameEvents::BuildingOpened{.building = &decoration, .actionTarget = nullptr}); },
         true},
        {"a stored attraction placed", [&] { Raise(GameEvents::PlacingStoredBuilding{.building = &attraction}); },
         true},
        {"a stored decoration placed", [&] { Raise(GameEvents::PlacingStoredBuilding{.building = &decoration}); },
         false},
    };
    for (const auto& c : cases) {
        // The three recorders write their labels into one list, which shows the order across
        // different event types; separate counts could not.
        std::vector<std::string> order;
        Recorder<GameEvents::AllParkBuildingsPlaced> placed(&order, "placed");
        Recorder<GameEvents::HideTutorialMaskRequest> hides(&order, "hide");
        Recorder<GameEvents::TutorialFinished> finished(&order, "finished");
        auto& step = Make<T::OpenAttractionTutorialProcessor>(TutorialStep::OpenAttraction);
        c.raise();
        if (c.finishes) {
            // The buildings are announced as placed before the step reports its end. The ride
            // upgrade step waits for that very event, so the announcement has to be kept.
            EXPECT_EQ(order, (std::vector<std::string>{"placed", "hide", "finished"})) << c.name;
            ASSERT_EQ(placed.size(), 1u);
            EXPECT_EQ(placed.events[0].parkId, "main");
        } else {
            EXPECT_TRUE(order.empty()) << c.name;
        }
        step.Terminate();
    }
}

// The step is started and processed, yet asks for nothing until the buildings have been reported
// as placed. After that, two more calls give one jump and one popup.
TEST_F(OpeningTutorialsTest, UpgradeAttractionWaitsForThePlacedBuildingsThenJumpsToTheFirstSlot) {
    Recorder<OpenPopupRequest> popups;
    Recorder<GameEvents::CameraMove> camera;
    auto& step = Make<T::UpgradeAttractionTutorialProcessor>(TutorialStep::UpgradeAttraction);
    step.Process();
    step.Process();
    EXPECT_EQ(popups.size(), 0u);
    EXPECT_EQ(camera.size(), 0u);

    // The park here isn't the "main" one used elsewhere, so the step is shown to accept the report
    // without insisting on that id.
    Raise(GameEvents::AllParkBuildingsPlaced{.parkId = "spooky"});
    step.Process();
    step.Process();
    ASSERT_EQ(camera.size(), 1u);
    EXPECT_TRUE(camera.events[0].immediately);
    EXPECT_EQ(camera.events[0].pos.x, 12);
    ASSERT_EQ(popups.size(), 1u);
    const auto& r = popups.events[0];
    EXPECT_EQ(std::any_cast<TutorialStep>(Meta(r, "currentTutorialStep")), TutorialStep::UpgradeAttraction);
    auto size = std::any_cast<Engine::Vector2>(Meta(r, "currentTutorialSize"));
    EXPECT_FLOAT_EQ(size.x, 400);
    EXPECT_FLOAT_EQ(size.y, 400);
    EXPECT_FALSE(std::any_cast<bool>(Meta(r, "currentTutorialHandTop")));
    // The text has to be stored as a std::string; a plain character pointer in the any would make
    // this cast throw.
    EXPECT_EQ(std::any_cast<std::string>(Meta(r, "currentTutorialHandText")), "点击设备");
    // No building stands on the slot here: no arrow, and no module to mask.
    EXPECT_EQ(step.Arrow().Current(), nullptr);
    // An empty result is expected here, so Meta is asked for has_value instead of being cast.
    EXPECT_FALSE(Meta(r, "currentTutorialMask").has_value());
}

// The request to open the menu is enough to finish; the step doesn't need a Process call or the
// placed buildings first. The build menu's request goes first to show that the menu's id is
// checked.
TEST_F(OpeningTutorialsTest, OpeningTheUpgradeMenuFinishesUpgradeAttraction) {
    Recorder<GameEvents::TutorialFinished> finished;
    Recorder<GameEvents::HideTutorialMaskRequest> hides;
    auto& step = Make<T::UpgradeAttractionTutorialProcessor>(TutorialStep::UpgradeAttraction);
    Raise(GameEvents::OpenMenuRequest{.id = MenuElement::Buildings, .switchingMenu = false});
    EXPECT_EQ(finished.size(), 0u);
    Raise(GameEvents::OpenMenuRequest{.id = MenuElement::Upgrades, .switchingMenu = false});
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished.events[0].step, TutorialStep::UpgradeAttraction);
    EXPECT_EQ(hides.size(), 1u);
    EXPECT_EQ(step.Arrow().Current(), nullptr);
}

TEST_F(OpeningTutorialsTest, TheUpgradeStepsStartAfterThePreviousOneAndFinishOnTheirEvents) {
    // Both steps are only set up, so the CanStart answers come from the player's progress: the
    // module step needs the ride upgrade done, and the button step needs the module step done.
    auto& module = Make<T::UpgradeModuleTutorialProcessor>(TutorialStep::UpgradeModule, false);
    auto& button = Make<T::UpgradeButtonTutorialProcessor>(TutorialStep::Upgrade, false);
    EXPECT_FALSE(module.CanStart());
    EXPECT_FALSE(button.CanStart());
    players.Complete({TutorialStep::UpgradeAttraction});
    EXPECT_TRUE(module.CanStart());
    EXPECT_FALSE(button.CanStart());
    players.Complete({TutorialStep::UpgradeModule});
    EXPECT_TRUE(button.CanStart());

    Recorder<GameEvents::TutorialFinished> finished;
    // The events are raised in the reverse of the steps' own order, and the finished list follows
    // the events. Each event therefore ends its own step, with neither step started, and a locked
    // module counts as selected too.
    Raise(GameEvents::BuildingUpgraded{
        .buildingId = "ride_carousel", .buildingConfig = &attraction, .moduleId = "m1", .moduleInfo = nullptr});
    Raise(GameEvents::ModuleSelected{.attractionId = "ride_carousel", .moduleId = "m1", .isLocked = true});
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_EQ(finished.events[0].step, TutorialStep::Upgrade);
    EXPECT_EQ(finished.events[1].step, TutorialStep::UpgradeModule);
}

// Separates a step saying it is finished from the controller recording it: the same event goes in
// twice, before and after the module step's turn, and only the second one counts as completion.
TEST_F(OpeningTutorialsTest, AModuleSelectedWhileWaitingIsNotRecordedAndTheStepStartsLater) {
    players.Complete({TutorialStep::BuildAttraction, TutorialStep::OpenAttraction, TutorialStep::UpgradeAttraction});
    // Raised before the list is built here, while the task test raises it afterwards, so the
    // controller is used in both orders.
    Raise(GameEvents::ParkInitialised{.parkId = "main", .listUnlockedExpansions = {}, .parkLayout = nullptr});
    // The director's list for this player: its first step is the ride's upgrade, replayed.
    director->controller->BuildProcessors({});
    ASSERT_EQ(director->controller->Processors().front()->step, TutorialStep::UpgradeAttraction);
    Recorder<GameEvents::HideTutorialMaskRequest> hides;
    Recorder<GameEvents::TutorialFinished> finished;
    // The waiting step hides the mask and raises its finished event, but the controller leaves it
    // unrecorded because the step isn't active. Recording it here would skip the step for the
    // player.
    Raise(GameEvents::ModuleSelected{.attractionId = "ride_carousel", .moduleId = "m1", .isLocked = false});
    EXPECT_EQ(hides.size(), 1u);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished.events[0].step, TutorialStep::UpgradeModule);
    EXPECT_FALSE(T::TutorialController::IsStepCompleted(TutorialStep::UpgradeModule));
    // The replayed ride upgrade runs first; the module step's turn comes after it.
    director->controller->Tick();
    EXPECT_TRUE(T::TutorialController::IsStepActive(TutorialStep::UpgradeAttraction));
    // Ends the replayed upgrade step. The next Tick is what hands the turn to the module step, so
    // the two lines belong in this order.
    Raise(GameEvents::OpenMenuRequest{.id = MenuElement::Upgrades, .switchingMenu = false});
    director->controller->Tick();
    EXPECT_TRUE(T::TutorialController::IsStepActive(TutorialStep::UpgradeModule));
    Raise(GameEvents::ModuleSelected{.attractionId = "ride_carousel", .moduleId = "m1", .isLocked = false});
    EXPECT_TRUE(T::TutorialController::IsStepCompleted(TutorialStep::UpgradeModule));
}

TEST_F(OpeningTutorialsTest, TreeMovementAsksForTheExpansionPageAndFinishesOnADrag) {
    Recorder<OpenPopupRequest> popups;
    Recorder<GameEvents::TutorialFinished> finished;
    auto& waiting = Make<T::TreeMovementProcessor>(TutorialStep::TreeMovement, false);
    // Sent between Setup and Start, and without a draggable, so the step can't look at which
    // object was dragged; only its active state decides.
    Raise(GameEvents::DraggableDragStarted{.draggable = nullptr});
    EXPECT_EQ(finished.size(), 0u) << "a drag before the step runs does not count";
    waiting.Start();
    waiting.Process();
    waiting.Process();
    ASSERT_EQ(popups.size(), 1u);
    // The popup names Upgrade although TreeMovement is running, so the step in the metadata picks
    // the popup's content and doesn't tell which step is active. The finished event below does
    // carry TreeMovement.
    EXPECT_EQ(std::any_cast<TutorialStep>(Meta(popups.events[0], "currentTutorialStep")), TutorialStep::Upgrade);
    Raise(GameEvents::DraggableDragStarted{.draggable = nullptr});
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished.events[0].step, TutorialStep::TreeMovement);
}

// Unlike a drag, the completion event ends this step even though it was never started, and the
// plate's mask is forwarded in the same state.
TEST_F(OpeningTutorialsTest, TreeMovementFinishesOnAPaidExpansionAndForwardsThePlateMask) {
    Recorder<GameEvents::TutorialFinished> finished;
    Recorder<GameEvents::ShowTutorialMaskRequest> masks;
    Make<T::TreeMovementProcessor>(TutorialStep::TreeMovement, false);
    // The inner braces fill the mask values that the event carries. The text is what the test
    // follows through to the request that comes out.
    Raise(GameEvents::TreeMoveShowMaskRequest{{.m_rect = firstSlot,
                                               .m_worldObj = false,
                                               .m_rectSize_x = 1,
                                               .m_rectSize_y = 2,
                                               .m_showHand = true,
                                               .m_handtop = true,
                                               .m_tutorailText = "扩建"}});
    ASSERT_EQ(masks.size(), 1u);
    EXPECT_EQ(masks.events[0].m_tutorailText, "扩建");
    Raise(GameEvents::CompleTreeMoveEvent());
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(OpeningTutorialsTest, TooltipAsksForItsTextAndFinishesWhenItIsRead) {
    Recorder<OpenPopupRequest> popups;
    Recorder<GameEvents::TutorialFinished> finished;
    auto& step = Make<T::TooltipTutorialProcessor>(TutorialStep::Tooltip);
    step.Process();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(std::any_cast<TutorialStep>(Meta(popups.events[0], "currentTutorialStep")), TutorialStep::Tooltip);
    // Only the step itself is passed on: no mask, size or hand entries, unlike the popup of the
    // ride upgrade.
    EXPECT_EQ(popups.events[0].metadata->size(), 1u);
    // Switches the running step off to show that the read event is ignored while it is inactive.
    // Start then makes it active again, and the same event finishes it.
    step.SetIsActive(false);
    Raise(GameEvents::CompleToolTipEvent());
    EXPECT_EQ(finished.size(), 0u);
    step.Start();
    Raise(GameEvents::CompleToolTipEvent());
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(OpeningTutorialsTest, TaskIsRecordedWithoutStartingForAPlayerPastTheWishingWell) {
    players.Complete({TutorialStep::WishingWell});
    auto& step = Make<T::TaskTutorialProcessor>(TutorialStep::Task, false);
    // Asking has a side effect here: for this player the step records itself as done and answers
    // no. The second call checks that this happens once, with one entry and one save.
    EXPECT_FALSE(step.CanStart());
    EXPECT_FALSE(step.CanStart());
    EXPECT_EQ(Count(players, TutorialStep::Task), 1);
    EXPECT_EQ(players.saves.size(), 1u);

    // Through the director: the walk asks it, it stays in the list answering no.
    Players fresh;
    fresh.Complete({TutorialStep::BuildAttraction, TutorialStep::OpenAttraction, TutorialStep::UpgradeAttraction,
                    TutorialStep::UpgradeModule, TutorialStep::Upgrade, TutorialStep::TreeMovement,
                    TutorialStep::Tooltip, TutorialStep::WishingWell});
    // The old director is released before the new one is made, so that two never exist at once;
    // the controller's static questions below are then about the new one.
    director.reset();
    director = std::make_unique<Director>(fresh, &T::CreateTutorialProcessor);
    director->controller->BuildProcessors({});
    Raise(GameEvents::ParkInitialised{.parkId = "main", .listUnlockedExpansions = {}, .parkLayout = nullptr});
    Recorder<GameEvents::TutorialStarted> started;
    // The first Tick asks the step and gets it recorded; the second finds nothing more to do. No
    // step has started, and there is still a single save.
    director->controller->Tick();
    director->controller->Tick();
    EXPECT_EQ(started.size(), 0u);
    EXPECT_TRUE(T::TutorialController::IsStepCompleted(TutorialStep::Task));
    EXPECT_EQ(fresh.saves.size(), 1u);
    // Beside it every later step of the list, waiting for its own feature.
    using S = TutorialStep;
    std::vector<TutorialStep> steps;
    for (const auto& p : director->controller->Processors()) steps.push_back(p->step);
    // Compares order as well as content. The eight steps completed above are absent, while Task
    // stays at the front because it was recorded only after the list had been built.
    EXPECT_EQ(steps, (std::vector<TutorialStep>{S::Task, S::MadEmotion, S::SuperExcitedEmotion, S::SickEmotion, S::FoodStand,
                                                S::NoFood, S::AttractionChest, S::MascotBox, S::CollectionScreen,
                                                S::MascotPlacement, S::Fireworks, S::LaunchFireworks, S::PhotoBooth,
                                                S::ThrillEmotion, S::StarvingEmotion, S::Ghost, S::SpookedEmotion,
                                                S::Graveyard, S::SpaceVisitorEnter, S::SpaceDecorations,
                                                S::SpaceEntranceUpgrades, S::PiggyBank, S::BigShow, S::Tournament,
                                                S::WinterParkColdEmotion}));
}

TEST_F(OpeningTutorialsTest, TaskShowsTheBoardAndOffersTheOpeningGiftOnlyWithTheSwitchAndAnAd) {
    struct Case {
        bool switchOn;
        bool adReady;
        bool gift;
    };
    // The switch is global state that other tests may read, so its value is kept here and put back
    // after the loop.
    const bool saved = Qn::GlobalDate::checkNetData.openingGiftAD;
    // The gift needs both conditions: each of the first two cases leaves one out and gets none,
    // and the third has both.
    for (const Case c : {Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
        Qn::GlobalDate::checkNetData.openingGiftAD = c.switchOn;
        // Stands in for the advert check and also confirms which placement the step asks about. It
        // refers to this pass's case, so it is set again on each pass.
        T::TaskTutorialProcessor::s_adReady = [&](const std::string& placement) {
            EXPECT_EQ(placement, "level_win_mfzs");
            return c.adReady;
        };
        std::vector<std::string> order;
        // Given no shared list, so showing the board is only counted, and the order list holds
        // just what follows once the board has been looked at.
        Recorder<GameEvents::LookTaskEvent> look;
        Recorder<GameEvents::OpenGiftStartEvent> giftStart(&order, "gift");
        Recorder<OpenPopupRequest> popups(&order, "popup");
        Recorder<GameEvents::TutorialFinished> finished(&order, "finished");
        auto& step = Make<T::TaskTutorialProcessor>(TutorialStep::Task);
        step.Process();
        step.Process();
        EXPECT_EQ(look.size(), 1u);
        Raise(GameEvents::CompleLookTaskEvent());
        if (c.gift) {
            // The gift's start event comes before its popup, and the step reports its end last, so
            // whatever listens for the end finds the gift already requested.
            EXPECT_EQ(order, (std::vector<std::string>{"gift", "popup", "finished"}));
            ASSERT_EQ(popups.size(), 1u);
            EXPECT_EQ(popups.events[0].popup, Popup::OpenGift);
            EXPECT_EQ(popups.events[0].reason, Bustlefield::Popups::PopupReason::Screen);
            // The gift popup forces no place among its siblings, in contrast to the text popup of
            // the first step, which asks for index 0.
            EXPECT_EQ(popups.events[0].forcedSiblingIndex, -1);
        } else {
            // Without the gift the step still finishes, so a missing advert or a closed switch
            // can't hold the player up.
            EXPECT_EQ(order, std::vector<std::string>{"finished"}) << c.switchOn << c.adReady;
        }
        step.Terminate();
    }
    Qn::GlobalDate::checkNetData.openingGiftAD = saved;
}

}  // namespace
}  // namespace TutorialTests
