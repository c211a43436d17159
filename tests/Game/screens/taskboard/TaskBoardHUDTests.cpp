// The HUD's task-board button: when it shows, what a tap asks for, the task
// tutorial's mask on it, and its badge.
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Core/World.h"
#include "Engine/UI/UI.h"
#include "Game/config/Buildings.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/progression/TaskBoardEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/screens/taskboard/TaskBoardHUDController.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "tests/Game/visitors/body/VisitorFakes.h"

namespace {

using namespace Bustlefield;
using Tasks::TaskBoardHUDController;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

// Builds the real HUD controller over fake parks and a fake player, and talks to it through the
// process-wide event manager. The fixture's helpers place buildings or switch the park, and the
// tests then read the button's active state or the events that listeners recorded. Heard listens
// for one event type during its own scope and keeps a copy of what arrives, so it has to exist
// before the action whose events are counted. The shared world is reset before and after every
// test.
template <class E>
struct Heard {
    std::vector<E> events;
    Heard() { EventManager::Instance().AddListener(EventDelegate<E>(this, &Heard::On)); }
    ~Heard() { EventManager::Instance().RemoveListener(EventDelegate<E>(this, &Heard::On)); }
    void On(const E& e) { events.push_back(e); }
};

class TaskBoardHUD : public ::testing::Test {
protected:
    // SetPark comes before TryGet for each park, since the pointer TryGet returns is used without
    // a check. Both parks have their types before Construct hands them to the controller.
    void SetUp() override {
        Engine::World::Instance().Reset();
        parks.SetPark("spooky", {"A"}, {"B"});
        parks.parks.TryGet("spooky")->parkType = ParksSystem::ParkType::Special;
        parks.SetPark("main", {"A"}, {"B"});
        parks.parks.TryGet("main")->parkType = ParksSystem::ParkType::Main;
        auto* hud = Engine::UI::CreateCanvas("HUD", 10);
        controller = TaskBoardHUDController::Build(hud->transform());
        controller->Construct(&parks, &player);
        Engine::World::Instance().RunFrame();
    }
    void TearDown() override { Engine::World::Instance().Reset(); }
    bool Shows() const { return controller->m_taskBoardButton->activeSelf(); }
    // The event points at this by-value parameter, so the row is alive only while Raise runs.
    void Place(VModules::GameConfiguration::ConfigLoader::Buildings row) {
        EventManager::Instance().Raise(GameEvents::BuildingPlaced{
            .building = &row, .slotIndex = 0, .placedFromCheat = false, .actionTarget = nullptr});
    }
    // The current park changes before the signal, so a listener that reads it on the signal finds
    // the new park.
    void SwitchTo(const std::string& park) {
        parks.current = park;
        parks.CurrentParkUpdated().Invoke();
    }

    // The controller is given the addresses of both fakes, so they are members and not locals of
    // SetUp. TearDown resets the world while they still exist.
    Visitors::Testing::FakePlayer player;
    Visitors::Testing::FakeParks parks;
    TaskBoardHUDController* controller = nullptr;
};

TEST_F(TaskBoardHUD, ShowsInTheMainParkOnceTheFirstRideIsPlaced) {
    EXPECT_FALSE(Shows()) << "no ride built yet";
    VModules::GameConfiguration::ConfigLoader::Buildings bench;
    bench.category = ParkBuildings::BuildingCategory::Services;
    Place(bench);
    EXPECT_FALSE(Shows()) << "a service is no ride";
    VModules::GameConfiguration::ConfigLoader::Buildings ride;
    ride.category = ParkBuildings::BuildingCategory::Attraction;
    Place(ride);
    EXPECT_TRUE(Shows());
    SwitchTo("spooky");
    EXPECT_FALSE(Shows()) << "a special park has no task board";
    // No second ride is placed, so the button can return only if the first placement is remembered
    // through the stay in the other park.
    SwitchTo("main");
    EXPECT_TRUE(Shows());
    EXPECT_FALSE(controller->m_RankButton->activeSelf()) << "the ranking button never shows";
}

TEST_F(TaskBoardHUD, TheTaskStepMasksTheButtonAndATapOpensTheBoard) {
    // All three listen from before the step's event. The single hide expected at the end therefore
    // also shows that raising the step hides nothing by itself.
    Heard<GameEvents::ShowTutorialMaskRequest> masks;
    Heard<GameEvents::HideTutorialMaskRequest> hides;
    Heard<Popups::OpenPopupRequest> opens;
    EventManager::Instance().Raise(GameEvents::LookTaskEvent{});
    ASSERT_EQ(masks.events.size(), 1u);
    const auto& mask = masks.events[0];
    EXPECT_EQ(mask.m_rect, controller->m_taskBoardButton->transform());
    EXPECT_EQ(mask.m_tutorailText, "点击查看");
    EXPECT_TRUE(mask.m_showHand);
    EXPECT_FALSE(mask.m_handtop);
    EXPECT_FALSE(mask.m_worldObj);
    EXPECT_EQ(mask.m_rectSize_x, 0);
    EXPECT_EQ(mask.m_rectSize_y, 0);

    // Called directly, so neither a raycast nor the mask decides whether the tap arrives.
    controller->OnTaskBoardButtonClick();
    EXPECT_EQ(hides.events.size(), 1u) << "the task step is still open: its mask goes";
    ASSERT_EQ(opens.events.size(), 1u);
    EXPECT_EQ(opens.events[0].popup, Popups::Popup::TaskBoard);
    EXPECT_FALSE(opens.events[0].force);
    EXPECT_EQ(opens.events[0].reason, Popups::PopupReason::TaskBoard);
}

TEST_F(TaskBoardHUD, TheBadgeAsksForTheStateWhenEnabledAndFollowsIt) {
    auto* badge = controller->m_notification;
    // The badge goes off before the listener exists and on again after it, so a request from the
    // set-up is not counted.
    badge->gameObject()->SetActive(false);
    Heard<Tasks::TaskBoardNotificationReadyEvent> asked;
    badge->gameObject()->SetActive(true);
    EXPECT_EQ(asked.events.size(), 1u);
    EventManager::Instance().Raise(Tasks::TaskAvailableToClaimUpdatedEvent{.availableToClaim = true});
    EXPECT_TRUE(badge->m_notificationIcon->activeSelf());
    // The second event proves that the icon follows the state down as well as up.
    EventManager::Instance().Raise(Tasks::TaskAvailableToClaimUpdatedEvent{.availableToClaim = false});
    EXPECT_FALSE(badge->m_notificationIcon->activeSelf());
}

}  // namespace
