// The park's grids in the running game: the start-up chain run in-process as
// the executable runs it, into the main park's level file; the level's bounds
// and road cells at park start, and a walker steered along the level's roads
// by the painted field, kept to the open areas and let into an area once bought.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>
#include <utility>

#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Engine/Core/World.h"
#include "Engine/Net/WebServices.h"
#include "Engine/Publisher/Publisher.h"
#include "Engine/Scenes/SceneManager.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Game/boot/startup/Scenes.h"
#include "Game/boot/startup/Startup.h"
#include "Game/boot/startup/scenes/GameScenes.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/core/faces/IFlowable.h"
#include "Game/parks/ParkLayout.h"
#include "Game/parks/grid/GridController.h"
#include "Game/parks/grid/GridLayout.h"
#include "Game/visitors/navigation/FlowObstacles.h"
#include "Game/visitors/navigation/TileFlowController.h"
#include "VEventManager/EventManager.h"

using namespace Bustlefield;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {


// A walker that moves a fifth of a cell along each direction it is handed.
class TestWalker : public Visitors::IFlowable {
public:
    Engine::Vector3 at;
    std::set<std::pair<int, int>> cells;
    int steered = 0;
    int FlowableId() const override { return 3; }
    bool IsVisible() const override { return true; }
    Engine::Vector3 Position() const override { return at; }
    bool ShouldFlow() const override { return true; }
    void PreFlow() override {}
    void FlowDirection(Engine::Vector3 d) override {
        at = at + d * 0.2f;
        cells.insert({static_cast<int>(std::floor(at.x)), static_cast<int>(std::floor(at.y))});
        ++steered;
    }
    int MaxX() const {
        int m = -1;
        for (auto& c : cells) m = std::max(m, c.first);
        return m;
    }
    bool Visited(int x, int y) const { return cells.count({x, y}) > 0; }
};

// A walker done with the park.
class LeavingWalker : public TestWalker {
public:
    bool IsLeaving() const override { return true; }
};

class NavigationChain : public TestSupport::InProcessGame {
protected:
    NavigationChain() : InProcessGame("navigation") {}
    void SetUp() override {
        InProcessGame::SetUp();
        EventManager::Instance().AddListener(EventDelegate<GameEvents::GridInitialised>(this, &NavigationChain::OnGrid));
    }
    void TearDown() override {
        EventManager::Instance().RemoveListener(EventDelegate<GameEvents::GridInitialised>(this, &NavigationChain::OnGrid));
        InProcessGame::TearDown();
    }
    void RunFrames(int n) { RunUntil([] { return false; }, n); }
    ParksSystem::ParkLayout* Layout() const {
        for (auto* go : Engine::World::Instance().AllObjects())
            if (auto* l = go ? go->GetComponent<ParksSystem::ParkLayout>() : nullptr) return l;
        return nullptr;
    }
    static bool Logged(const Engine::Log::Capture& log, const std::string& text) {
        for (auto& line : log.Lines())
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    }
    void OnGrid(const GameEvents::GridInitialised& e) { grids.push_back(e.gridLayout); }

    std::vector<GridLayout*> grids;
};

TEST_F(NavigationChain, TheMainParkSteersAWalkerAlongItsOpenRoadsAndIntoABoughtArea) {
    Engine::Log::Capture log;
    Launch();
    ASSERT_TRUE(RunUntil([&] { return Layout() != nullptr && !grids.empty(); }));
    auto* layout = Layout();
    auto* navigation = layout->transform()->Find("Navigation");
    ASSERT_NE(navigation, nullptr);
    auto* flow = navigation->gameObject()->GetComponent<Visitors::TileFlowController>();
    ASSERT_NE(flow, nullptr);

    // The park start: the bounds over the level and the first area's road cells, then the grid's notice.
    ASSERT_EQ(grids.size(), 1u);
    EXPECT_EQ(grids[0], layout->GetComponent<GridLayout>());
    const Engine::Bounds bounds = grids[0]->GetBounds(false);
    EXPECT_EQ(bounds.min(), Engine::Vector3(0, 0, 0));
    EXPECT_EQ(bounds.max(), Engine::Vector3(96, 24, 0));
    // The first area's roads (84 cells, and 6 of the way out to the exit shop) and its open junction's two;
    // the locked areas' roads are not drawn.
    EXPECT_EQ(grids[0]->ValidPositions().size(), 92u);
    EXPECT_TRUE(Logged(log, "[GridLayout]: park bounds centre (48, 12) extents (48, 12), 92 road cells"));
    EXPECT_TRUE(Logged(log, "[FlowField]: field of 94x21 cells prepared toward"));
    // Positions snap to the painted grid's cell centres.
    EXPECT_EQ(layout->GetCellPosFromWorld({7.2f, 13.9f, 0}), Engine::Vector3(7.5f, 13.5f, 0));

    TestWalker walker;
    walker.at = {8.5f, 0.5f, 0};  // at the entrance
    EventManager::Instance().Raise(GameEvents::FlowableInstantiated{.flowable = &walker});
    RunFrames(600);
    ASSERT_GT(walker.steered, 300);
    EXPECT_TRUE(Logged(log, "[TileFlowController]: navigation rebuilt: 4 intersections, 1 forced boxes"));
    // In through the lower lane, round the first area's column, and never into the locked second area.
    EXPECT_TRUE(walker.Visited(2, 3));
    EXPECT_TRUE(walker.Visited(4, 4));
    EXPECT_TRUE(walker.Visited(7, 18));
    EXPECT_TRUE(walker.Visited(8, 18));
    EXPECT_LT(walker.MaxX(), 9);
    auto* roads = layout->transform()->Find("Roads")->gameObject()->GetComponent<Engine::Tilemap>();
    for (auto& [x, y] : walker.cells) EXPECT_TRUE(roads->HasTile({x, y, 0})) << "off the road at " << x << "," << y;

    // Buying the second area: its junction opens the way east; its own intersection keeps walkers out of the third.
    layout->ExpandArea("main_area_2");
    walker.cells.clear();
    RunFrames(900);
    EXPECT_TRUE(walker.Visited(23, 18));
    EXPECT_TRUE(walker.Visited(24, 18));
    EXPECT_GE(walker.MaxX(), 24);
    EXPECT_LT(walker.MaxX(), 32);
    for (auto& [x, y] : walker.cells) EXPECT_TRUE(roads->HasTile({x, y, 0})) << "off the road at " << x << "," << y;
    EventManager::Instance().Raise(GameEvents::FlowableDeleted{.flowable = &walker});

    // Done with the park at the top of the second area's column: back along the roads, down the
    // first area's lane and out through the exit shop to the destroyer's cell.
    LeavingWalker leaving;
    leaving.at = {23.5f, 18.5f, 0};
    EventManager::Instance().Raise(GameEvents::FlowableInstantiated{.flowable = &leaving});
    auto* destroyer = layout->transform()->Find("ObjectDestroyer");
    ASSERT_NE(destroyer, nullptr);
    const int dx = static_cast<int>(std::floor(destroyer->position().x)), dy = static_cast<int>(std::floor(destroyer->position().y));
    RunFrames(900);
    EXPECT_TRUE(leaving.Visited(dx, dy)) << "never reached the exit";
    EXPECT_TRUE(leaving.Visited(2, 2)) << "not down the way out";
    for (auto& [x, y] : leaving.cells) EXPECT_TRUE(roads->HasTile({x, y, 0})) << "off the road at " << x << "," << y;
    EventManager::Instance().Raise(GameEvents::FlowableDeleted{.flowable = &leaving});
    EXPECT_FALSE(Logged(log, "[SceneFiles]"));
}

}  // namespace
