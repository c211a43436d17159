// The main park's staff members: the dog team shown once recruited, dancing
// while the bus stands at the entrance; the magical girl's turns of work at a
// random open ride (doubling its ticket and speed) and of rest, the rides that
// send her elsewhere or start her, and the camera shown to a new member once.
#include <gtest/gtest.h>

#include "tests/Game/parks/slots/PlacementWorld.h"

#include "Engine/Render/Animation.h"
#include "Engine/Spline/Spline.h"
#include "Game/buildings/attractions/Attraction.h"
#include "Game/buildings/queues/BuildingModule.h"
#include "Game/config/server/CheckNetData.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/screens/HandBookEvents.h"
#include "Game/park_features/staff/StaffMembers.h"
#include "Game/types/TutorialStep.h"

using namespace Bustlefield;
using Staff::StaffDog;
using Staff::StaffMagicalGirl;
using VEventManager::EventManager;

namespace {

// Counts the camera events raised while it exists, so a test builds it just before the part it
// wants to measure. Its handlers capture this, so the object has to stay where it was built and
// must not be copied or moved while it listens.
struct CameraMoves {
    int moves = 0;
    std::vector<float> zooms;
    VEventManager::Subscriptions subscriptions;
    CameraMoves() {
        subscriptions.Listen<GameEvents::CameraMove>(this, "moves", [this](GameEvents::CameraMove&) { ++moves; });
        subscriptions.Listen<GameEvents::CameraZoom>(this, "zooms", [this](GameEvents::CameraZoom& e) { zooms.push_back(e.cameraSize); });
    }
};

class StaffWorld : public ::testing::Test {
protected:
    // The list of finished tutorials is optional and has to be created before anything is pushed
    // into it. The live tuning is a global that outlives a test, so it is reset here; without that
    // the short turns set by one test would carry over into the next.
    void SetUp() override {
        Config::SetInstance(&w.config);
        auto& done = w.players.progress.completedTutorials;
        if (!done) done.emplace();
        done->push_back(Tutorial::TutorialStep::BuildAttraction);
        w.players.progress.currentParkId = "main";
        Qn::liveTuning = Qn::CheckNetData{};
    }
    // The configuration belongs to the fixture's world, which is destroyed right after this, so
    // the shared pointer is cleared first rather than left dangling.
    void TearDown() override { Config::SetInstance(nullptr); }

    // Changes the saved list and raises no event, so a test still has to raise one of the park or
    // recruitment events before a member starts. The id is appended without looking for a
    // duplicate.
    void Recruit(const std::string& id) {
        auto& staff = w.players.progress.unlockStaff;
        if (!staff) staff.emplace();
        staff->push_back(id);
    }
    // Two open rides in two slots.
    void TwoRides() {
        // The level has to come first: the slots and rides are placed in it, MakeGirl hangs the
        // girl under it and Start needs the slots manager.
        slots = w.MakeLevel();
        w.MakeSlot("Slot 1");
        w.MakeSlot("Slot 2");
        w.SavePlaced("ride_carousel", "Slot 1");
        w.SavePlaced("ride_teacups", "Slot 2");
    }
    // Builds the girl inactive so that her figure, her path and her injected services are in place
    // before Start activates her. The path is a closed loop through the four corners of a unit
    // square.
    StaffMagicalGirl* MakeGirl() {
        auto* go = Engine::GameObject::Create("MagicalGirl", w.level ? w.level->transform() : nullptr);
        go->SetActive(false);
        // The x of 40 is what the first test looks for when no ride is open and she is back at her
        // start.
        go->transform()->SetPosition({40, 20, 0});
        auto* girl = go->AddComponent<StaffMagicalGirl>();
        girl->m_staff = Engine::GameObject::Create("Figure", go->transform());
        auto* path = Engine::GameObject::Create("Path", go->transform())->AddComponent<Engine::Spline::SplinePath>();
        path->SetPoints({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
        path->SetClosed(true);
        girl->m_path = path;
        return girl;
    }
    // The order matters: the park is started first, then the services are injected, and then the
    // object is activated, so its components never wake without them. The frames let the start-up
    // work run before a test raises its events.
    void Start(Engine::GameObject* go) {
        w.StartPark(slots);
        w.container.InjectGameObject(go);
        go->SetActive(true);
        w.Frames(20);
    }
    ParkBuildings::Attraction* Ride(const std::string& id) {
        for (auto* ride : w.level->GetComponentsInChildren<ParkBuildings::Attraction>(true))
            if (ride->GetBuildingId() == id) return ride;
        return nullptr;
    }
    // A ride counts when both its ticket multiplier and its time factor are 2; one with just one
    // of them doubled adds nothing.
    int Doubled() {
        int n = 0;
        for (const char* id : {"ride_carousel", "ride_teacups"})
            if (auto* ride = Ride(id); ride && ride->TicketPriceMultiplier() == 2 && ride->ServerTimeFactor() == 2) ++n;
        return n;
    }

    PlacementTests::World w;
    ParksSystem::SlotsManager* slots = nullptr;
};

}  // namespace

TEST_F(StaffWorld, TheMagicalGirlDoublesTheRideSheWorksAtAndMovesOnWhenItGoesOrHerTimeThereIsUp) {
    Recruit(Staff::kMagicGirlId);
    TwoRides();
    auto* girl = MakeGirl();
    Start(girl->gameObject());
    ASSERT_NE(Ride("ride_carousel"), nullptr);
    EventManager::Instance().Raise(GameEvents::AllParkBuildingsPlaced{.parkId = "main"});
    ASSERT_TRUE(girl->Working());
    EXPECT_TRUE(girl->m_staff->activeSelf());
    EXPECT_EQ(Doubled(), 1) << "exactly the ride she works at is doubled";
    // Her choice is random, so the ride is looked up by the id she reports, not assumed.
    auto* ride = Ride(girl->CurrentBuild());
    ASSERT_NE(ride, nullptr);
    const Engine::Vector3 over = girl->transform()->position();
    const Engine::Vector3 at = (ride->m_buildingModule ? ride->m_buildingModule->transform() : ride->transform())->position();
    EXPECT_NEAR(over.x, at.x, 1e-4);
    EXPECT_GT(over.y, at.y) << "she hovers over the ride";
    // She flies her path while she works.
    const float before = girl->DistanceTravelled();
    w.Frames(10);
    EXPECT_GT(girl->DistanceTravelled(), before);

    // Past the interval (120 s by default) she changes rides and the time there starts again.
    for (int s = 0; s < 121; ++s) girl->WorkSecond();
    EXPECT_TRUE(girl->Working());
    // The 121st call is the one that passes 120. Had the count restarted on the 120th, it would
    // read 1 here instead of 0.
    EXPECT_EQ(girl->ChangerTime(), 0);
    EXPECT_EQ(Doubled(), 1) << "the ride she left is back to normal";

    // The ride she works at closing sends her to another at once; with none open she waits at her start.
    const std::string first = girl->CurrentBuild();
    // The ride is marked as evolving before the event is raised, because she picks again during
    // the event and must already find this one closed.
    w.Main().GetBuildingData(first)->evolving = true;
    EventManager::Instance().Raise(GameEvents::BuildRemoveToMagicalEvent{.buildId = first});
    ASSERT_TRUE(girl->Working());
    EXPECT_NE(girl->CurrentBuild(), first);
    const std::string second = girl->CurrentBuild();
    w.Main().GetBuildingData(second)->evolving = true;
    EventManager::Instance().Raise(GameEvents::BuildRemoveToMagicalEvent{.buildId = second});
    EXPECT_FALSE(girl->Working());
    EXPECT_EQ(Doubled(), 0);
    EXPECT_NEAR(girl->transform()->position().x, 40, 1e-4);
    // A ride reopened starts her again.
    w.Main().GetBuildingData(first)->evolving = false;
    EventManager::Instance().Raise(GameEvents::BuildPlaceToMagicalEvent());
    // The second ride is still evolving, so the random pick has a single candidate and the result
    // is certain.
    EXPECT_EQ(girl->CurrentBuild(), first);
}

TEST_F(StaffWorld, HerRestTurnLetsTheRideGoAndARidePlacedMeanwhileStartsHerWithoutEndingTheTurn) {
    // Set before she starts. The interval keeps its much longer default, so no change of ride
    // falls within the five seconds of work.
    Qn::liveTuning.magicWorkTime = 5;
    Qn::liveTuning.magicRestTime = 3;
    Recruit(Staff::kMagicGirlId);
    TwoRides();
    auto* girl = MakeGirl();
    Start(girl->gameObject());
    EventManager::Instance().Raise(GameEvents::AllParkBuildingsPlaced{.parkId = "main"});
    // The seconds are counted by direct calls, so the turn's length does not depend on frame time;
    // the fifth call ends it.
    for (int s = 0; s < 5; ++s) girl->WorkSecond();
    EXPECT_TRUE(girl->Resting());
    EXPECT_FALSE(girl->Working());
    EXPECT_EQ(Doubled(), 0);
    EventManager::Instance().Raise(GameEvents::BuildPlaceToMagicalEvent());
    EXPECT_TRUE(girl->Working()) << "a ride placed while she rests starts her";
    EXPECT_TRUE(girl->Resting()) << "the rest turn keeps counting";
    // Three calls, the whole rest time, are still needed after the early start, which shows that
    // the event neither shortened nor restarted the count.
    for (int s = 0; s < 3; ++s) girl->RestSecond();
    EXPECT_FALSE(girl->Resting()) << "the rest turn ends after its full time and a work turn begins";
    EXPECT_TRUE(girl->Working());
    // She was already at a ride when this turn began, so a count of 1 also shows that the early
    // start left no second ride doubled.
    EXPECT_EQ(Doubled(), 1);
}

TEST_F(StaffWorld, NeitherMemberStartsWithoutBeingRecruitedOrOutsideTheMainPark) {
    TwoRides();
    auto* girl = MakeGirl();
    Start(girl->gameObject());
    // The same girl goes through all the refusals, with one condition changed at a time, so she
    // must still be unstarted when the last event finds everything right.
    EventManager::Instance().Raise(GameEvents::AllParkBuildingsPlaced{.parkId = "main"});
    EXPECT_FALSE(girl->Started()) << "not recruited";
    Recruit(Staff::kMagicGirlId);
    EventManager::Instance().Raise(GameEvents::AllParkBuildingsPlaced{.parkId = "spooky"});
    EXPECT_FALSE(girl->Started()) << "another park";
    // The recruitment event carries no park, so the current park in the progress decides.
    w.players.progress.currentParkId = "spooky";
    EventManager::Instance().Raise(GameEvents::RecruitmentNewStaffEvent{.staffId = Staff::kMagicGirlId});
    EXPECT_FALSE(girl->Started()) << "recruited while another park is current";
    w.players.progress.currentParkId = "main";
    EventManager::Instance().Raise(GameEvents::RecruitmentNewStaffEvent{.staffId = Staff::kMagicGirlId});
    EXPECT_TRUE(girl->Started());
    EXPECT_TRUE(girl->Working());
}

TEST_F(StaffWorld, TheDogTeamShowsOnceRecruitedAndDancesWhileTheBusStands) {
    slots = w.MakeLevel();
    auto* root = Engine::GameObject::Create("DogTeam", w.level->transform());
    root->SetActive(false);
    auto* team = root->AddComponent<StaffDog>();
    // The clips are empty; their names are what the later checks ask the animations about.
    team->m_danceClip = std::make_shared<Engine::AnimationClip>("DogDance");
    team->m_idleClip = std::make_shared<Engine::AnimationClip>("DogIdle");
    for (int i = 0; i < 3; ++i) {
        auto* dog = Engine::GameObject::Create("Dog" + std::to_string(i), root->transform());
        dog->SetActive(false);
        team->m_dogAnims.push_back(dog->AddComponent<Engine::Animation>());
    }
    team->m_dogAnims.push_back(nullptr);  // a missing dog is skipped
    Start(root);
    auto& bus = EventManager::Instance();
    bus.Raise(GameEvents::AllParkBuildingsPlaced{.parkId = "main"});
    EXPECT_FALSE(team->Shown()) << "not recruited";

    Recruit(Staff::kDogTeamId);
    bus.Raise(GameEvents::RecruitmentNewStaffEvent{.staffId = Staff::kDogTeamId});
    EXPECT_TRUE(team->Shown());
    EXPECT_FALSE(team->Dancing());
    bus.Raise(GameEvents::BusArriveEvent());
    EXPECT_TRUE(team->Dancing());
    EXPECT_TRUE(team->m_dogAnims[0]->IsPlaying("DogDance"));
    bus.Raise(GameEvents::BusLeaveEvent());
    EXPECT_FALSE(team->Dancing());
    EXPECT_TRUE(team->m_dogAnims[2]->IsPlaying("DogIdle"));

    // The camera visits the new member once: the first listener that matches clears the session's flag.
    CameraMoves camera;
    bus.Raise(GameEvents::UnlockStaffCameraMoveEvent{.m_staffId = Staff::kDogTeamId});
    EXPECT_EQ(camera.moves, 0) << "no unlock page closed";
    // Set by hand, since no unlock page runs in this test.
    w.session.staffCameraMovePending = true;
    bus.Raise(GameEvents::UnlockStaffCameraMoveEvent{.m_staffId = Staff::kMagicGirlId});
    EXPECT_EQ(camera.moves, 0) << "another member's page";
    // A page for someone else must leave the flag up, or the dog team's own event below would find
    // nothing pending.
    EXPECT_TRUE(w.session.staffCameraMovePending);
    bus.Raise(GameEvents::UnlockStaffCameraMoveEvent{.m_staffId = Staff::kDogTeamId});
    // The repeat finds the flag already cleared by the raise before it, so the count stays at 1.
    bus.Raise(GameEvents::UnlockStaffCameraMoveEvent{.m_staffId = Staff::kDogTeamId});
    EXPECT_EQ(camera.moves, 1);
    // Comparing the whole vector checks both the size and that there was a single zoom.
    EXPECT_EQ(camera.zooms, std::vector<float>{Staff::kUnlockCameraSize});
    EXPECT_FALSE(w.session.staffCameraMovePending);
}
