// The run's park session on its own: one selection at a time, weak handles
// that read empty once their object is destroyed, the build menu's id
// listener, the building-id counter and the link a never-injected object holds.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Game/buildings/placed/Building.h"
#include "Game/core/session/ParkSession.h"
#include "Game/parks/slots/Slot.h"
#include "Game/visitors/body/VisitorGeneric.h"

using namespace Bustlefield;
using Session::ParkSession;

namespace {

// gtest builds a new fixture for each test, so each gets its own session, while the world is one
// shared instance and is reset on both sides. TearDown runs before the members are destroyed, so
// the session outlives that last reset.
class ParkSessionTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::World::Instance().Reset(); }
    void TearDown() override { Engine::World::Instance().Reset(); }

    template <class T>
    static T* Make(const char* name) {
        return Engine::GameObject::Create(name)->AddComponent<T>();
    }

    ParkSession session;
};

TEST_F(ParkSessionTest, EachSelectionClearsTheOtherOnes) {
    auto* building = Make<ParkBuildings::Building>("Bench");
    auto* trophy = Make<ParkBuildings::Building>("Trophy");
    auto* visitor = Make<Visitors::VisitorGeneric>("Visitor");
    // What each step selects, and which of building / trophy / visitor reads back afterwards.
    struct Step {
        const char* what;
        std::function<void(ParkSession&)> select;
        bool building, trophy, visitor;
    };
    // Rows run in order on the same session, each starting from the selection the row before left
    // behind. The mascot row starts with the building selected and expects nothing afterwards:
    // selecting null still clears the others. The lambdas hold the local pointers by reference, so
    // they must run within this test.
    const std::vector<Step> steps = {
        {"building", [&](ParkSession& s) { s.SelectBuilding(building); }, true, false, false},
        {"trophy", [&](ParkSession& s) { s.SelectTrophy(trophy); }, false, true, false},
        {"visitor", [&](ParkSession& s) { s.SelectVisitor(visitor); }, false, false, true},
        {"building again", [&](ParkSession& s) { s.SelectBuilding(building); }, true, false, false},
        {"mascot (none)", [](ParkSession& s) { s.SelectMascot(nullptr); }, false, false, false},
        {"visitor by its face", [&](ParkSession& s) { s.SelectVisitor(visitor, visitor->Lifetime()); }, false, false, true},
        {"nothing", [](ParkSession& s) { s.UnselectAll(); }, false, false, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.select(session);
        // A false in the table means that this object isn't the selected one, not that the getter
        // returns null.
        EXPECT_EQ(session.SelectedBuilding() == building, step.building);
        EXPECT_EQ(session.SelectedTrophy() == trophy, step.trophy);
        EXPECT_EQ(session.SelectedVisitor() == visitor, step.visitor);
        EXPECT_EQ(session.SelectedMascot(), nullptr);
    }
}

TEST_F(ParkSessionTest, ADestroyedObjectReadsAsNoSelection) {
    auto* building = Make<ParkBuildings::Building>("Carousel");
    session.SelectBuilding(building);
    auto* slot = Make<ParksSystem::Slot>("Slot 1");
    session.SelectSlot(slot);
    auto* ghost = Make<Visitors::VisitorGeneric>("Ghost");
    session.SetGhostVisitor(ghost);
    // Selecting a slot and setting the ghost leave the building selected, so all three handles are
    // filled before the objects go.
    ASSERT_EQ(session.SelectedBuilding(), building);
    Engine::GameObject::Destroy(building->gameObject());
    Engine::GameObject::Destroy(slot->gameObject());
    Engine::GameObject::Destroy(ghost->gameObject());
    Engine::World::Instance().RunFrame();
    EXPECT_EQ(session.SelectedBuilding(), nullptr);
    EXPECT_EQ(session.SelectedSlot(), nullptr);
    EXPECT_EQ(session.GhostVisitor(), nullptr);

    // A visitor known by its face goes the same way.
    auto* visitor = Make<Visitors::VisitorGeneric>("Visitor");
    session.SelectVisitor(visitor, visitor->Lifetime());
    Engine::GameObject::Destroy(visitor->gameObject());
    Engine::World::Instance().RunFrame();
    EXPECT_EQ(session.SelectedVisitor(), nullptr);
}

TEST_F(ParkSessionTest, TheBuildMenusIdCallsItsListenerOnAChangeOnly) {
    std::vector<std::string> heard;
    // The listener gets no argument and reads the id back from the session, so the new id must
    // already be stored when it is called. Setting ride_carousel a second time is silent.
    session.OnSelectedBuildingIdChanged([&] { heard.push_back(session.SelectedBuildingId()); });
    for (const char* id : {"ride_carousel", "ride_carousel", "deco_bench", "", ""}) session.SetSelectedBuildingId(id);
    EXPECT_EQ(heard, (std::vector<std::string>{"ride_carousel", "deco_bench", ""}));
}

TEST_F(ParkSessionTest, BuildingIdsCountUpFromZeroAndEachSessionStartsAgain) {
    EXPECT_EQ(session.NewBuildingId(), 0);
    EXPECT_EQ(session.NewBuildingId(), 1);
    EXPECT_EQ(session.NewBuildingId(), 2);
    ParkSession next;
    // The counter belongs to the session: the first has already handed out 0, 1 and 2, yet the
    // second starts at 0.
    EXPECT_EQ(next.NewBuildingId(), 0);
}

TEST_F(ParkSessionTest, ALinkWithoutASessionLogsOnceAndReadsAsTheNormalSpeed) {
    Engine::Log::Capture log;
    Session::SessionLink link;
    EXPECT_EQ(link.Get("Bench"), nullptr);
    EXPECT_FLOAT_EQ(link.GameSpeed("Bench"), 1.f);
    EXPECT_EQ(link.Get("Bench"), nullptr);
    // Three calls above find no session, two through Get and one through GameSpeed, yet one report
    // is expected, so the link has to remember that it has logged.
    int reports = 0;
    for (const auto& line : log.Lines())
        if (line.text.find("Bench has no park session") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1);

    // A speed of 2 tells the session's value apart from the fallback of 1, and the earlier failed
    // lookups must not stop the link from working once set.
    session.SetGameSpeed(2);
    link.Set(&session);
    EXPECT_EQ(link.Get("Bench"), &session);
    EXPECT_FLOAT_EQ(link.GameSpeed("Bench"), 2.f);
}

}  // namespace
