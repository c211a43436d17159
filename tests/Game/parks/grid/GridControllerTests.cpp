// The grid's scene components: the road field prepared at park start and
// rebuilt only after a decoration moved, the steering of registered walkers,
// and the park's bounds and road cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Tilemap.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/parks/DraggableEvents.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/core/faces/IFlowable.h"
#include "Game/parks/draggables/Draggable.h"
#include "Game/parks/grid/GridController.h"
#include "Game/parks/grid/GridLayout.h"
#include "VEventManager/EventManager.h"

using namespace Bustlefield;
using namespace Bustlefield::ParkGrid;
using Engine::Vector3;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {

// Records the steps handed to it, so a test can tell no call at all (an empty list) from a call
// with a zero step. FlowableId is 1 for each instance, and a test that registers several walkers
// at once still expects one result per object.
class Walker : public Visitors::IFlowable {
public:
    Vector3 at;
    bool walking = true;
    std::vector<Vector3> received;
    int FlowableId() const override { return 1; }
    bool IsVisible() const override { return true; }
    Vector3 Position() const override { return at; }
    bool ShouldFlow() const override { return walking; }
    void PreFlow() override {}
    void FlowDirection(Vector3 d) override { received.push_back(d); }
};

// The engine world is a process-wide singleton, so it is emptied on both sides of a test. Objects
// or listeners left by an earlier scene would otherwise take part in this one.
class GridScene : public ::testing::Test {
protected:
    void SetUp() override { Engine::World::Instance().Reset(); }
    void TearDown() override { Engine::World::Instance().Reset(); }

    // Paints a tilemap from text rows with the first row at the top: row r lands at y = h - 1 - r,
    // so of two rows the first is at y 1 and the second at y 0. Only '=' sets a tile. The default
    // tile counts as road; passing another name gives a tilemap that is drawn but holds no road. A
    // null parent puts the object at the root.
    Engine::Tilemap* Roads(Engine::Transform* parent, const std::vector<std::string>& rows, const char* tile = "Park/Tiles/RoadTileset_2") {
        auto* go = Engine::GameObject::Create("Roads", parent);
        auto* map = go->AddComponent<Engine::Tilemap>();
        const int h = static_cast<int>(rows.size());
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < static_cast<int>(rows[r].size()); ++c)
                if (rows[r][c] == '=') map->SetTile({c, h - 1 - r, 0}, Engine::Tile::Named(tile));
        return map;
    }
};

// The goal at (0.5, 0.5) falls in cell (0, 0) of a 5x3 road. The tilemap and the destination are
// assigned before ParkInitialised is raised, because that event makes the controller prepare its
// field from them.
TEST_F(GridScene, TheRoadFieldIsPreparedOnParkStartAndRebuiltOnlyWhenADecorationMoved) {
    auto* map = Roads(nullptr, {"=====", "=====", "====="});
    auto* goal = Engine::GameObject::Create("Exit");
    goal->transform()->SetPosition({0.5f, 0.5f, 0});
    auto* grid = map->gameObject()->AddComponent<TilemapGridController>();
    grid->m_tilemap = map;
    grid->m_destination = goal;
    EventManager::Instance().Raise(
        GameEvents::ParkInitialised{.parkId = "main", .listUnlockedExpansions = {}, .parkLayout = nullptr});
    ASSERT_NE(grid->curFlowField, nullptr);
    // This reference is used until the end of the test, so it relies on a rebuild refilling the
    // same FlowField object rather than replacing it.
    FlowField& field = *grid->curFlowField;
    EXPECT_EQ(field.destinationCell, &field.At(0, 0));
    // The far corner is four columns and two rows from the goal, and road costs one per step: 4 +
    // 2 = 6.
    EXPECT_EQ(field.At(4, 2).bestCost, 6);
    // The answer is the centre of the cell and not the position passed in: (3.2, 1.9) lies in cell
    // (3, 1), whose centre is (3.5, 1.5).
    EXPECT_EQ(grid->GetCellPosFromWorld({3.2f, 1.9f, 0}), Vector3(3.5f, 1.5f, 0));

    auto* decoration = Engine::GameObject::Create("Bench");
    decoration->SetLayer(TilemapGridController::DraggablesLayer);
    decoration->transform()->SetPosition({2, 2, 0});
    auto* draggable = decoration->AddComponent<ParksSystem::Draggable>();
    auto* stone = Engine::GameObject::Create("Stone");
    stone->SetLayer(3);
    auto* other = stone->AddComponent<ParksSystem::Draggable>();

    // A marker the flow pass would overwrite: it survives exactly when nothing was rebuilt.
    auto mark = [&] { field.At(4, 2).bestDirection = &GridDirection::SouthEast; };
    // SouthEast can't come from the flow pass here: cell (4, 2) is in the last column, so that
    // direction leaves the grid and also leads away from the goal.
    auto rebuilt = [&] { return field.At(4, 2).bestDirection != &GridDirection::SouthEast; };
    struct Case { const char* what; ParksSystem::Draggable* dragged; Vector3 dropAt; bool rebuilds; };
    // The order matters, since the cases share one scene: the bench has to be still at (2, 2) for
    // the first case, and only the last one moves it.
    const Case cases[] = {
        {"dropped where it was", draggable, {2, 2, 0}, false},
        {"an object of another layer", other, {5, 5, 0}, false},
        {"moved by a cell", draggable, {3, 2, 0}, true},
    };
    for (const auto& c : cases) {
        mark();
        // Start, move, finish is the order the controller depends on: it notes the position when
        // the drag starts and compares it with the position when the drag ends.
        EventManager::Instance().Raise(GameEvents::DraggableDragStarted{.draggable = c.dragged});
        c.dragged->transform()->SetPosition(c.dropAt);
        EventManager::Instance().Raise(
            GameEvents::DraggableDragFinished{.draggable = c.dragged, .analyticsType = "decoration"});
        EXPECT_EQ(rebuilt(), c.rebuilds) << c.what;
    }
    // This is where the last drag began, not the (3, 2) where it ended.
    EXPECT_EQ(grid->CachedDragPosition(), Vector3(2, 2, 0));
}

// The plain controller needs no tilemap and no park event; running frames is enough. Its position
// is the lower-left corner of the grid, so a 4x4 grid at (-2, -2) reaches up to (2, 2).
TEST_F(GridScene, AGenericGridPreparesOneFrameAfterItStarts) {
    auto* go = Engine::GameObject::Create("Grid");
    go->transform()->SetPosition({-2, -2, 0});
    auto* grid = go->AddComponent<GridController>();
    grid->gridSize = {4, 4, 0};
    Engine::World::Instance().RunFrame();
    ASSERT_NE(grid->curFlowField, nullptr);
    EXPECT_EQ(grid->StartOffset(), Vector3(-2, -2, 0));
    // The field object exists after the first frame, but its costs and directions are read only
    // after these further frames.
    Engine::World::Instance().RunFrames(2);
    // Destination under the controller's own position: the lower-left cell.
    EXPECT_EQ(grid->curFlowField->At(3, 3).bestCost, 6);
    EXPECT_EQ(grid->curFlowField->At(3, 3).bestDirection, &GridDirection::SouthWest);
}

// The field is built by direct calls, without frames. The grid object stays at the origin, which
// makes cell (0, 0) the destination.
TEST_F(GridScene, RegisteredWalkersGetTheirCellsStepUnnormalised) {
    auto* go = Engine::GameObject::Create("Grid");
    auto* grid = go->AddComponent<GridController>();
    grid->gridSize = {3, 3, 0};
    grid->InitializeFlowField();
    grid->PrepareField();
    auto* flow = go->AddComponent<FlowController>();
    flow->m_gridController = grid;

    Walker diagonal, onGoal, idle, gone;
    diagonal.at = {2.5f, 2.5f, 0};
    onGoal.at = {0.5f, 0.5f, 0};
    idle.walking = false;
    // The flow controller already exists at this point; it learns of walkers through these events,
    // so one announced earlier would be missed.
    for (auto* w : {&diagonal, &onGoal, &idle, &gone})
        EventManager::Instance().Raise(GameEvents::FlowableInstantiated{.flowable = w});
    EventManager::Instance().Raise(GameEvents::FlowableDeleted{.flowable = &gone});
    flow->FixedUpdate();

    ASSERT_EQ(diagonal.received.size(), 1u);
    // The step is the raw grid direction with a length of about 1.41, not scaled to 1.
    EXPECT_EQ(diagonal.received[0], Vector3(-1, -1, 0));
    ASSERT_EQ(onGoal.received.size(), 1u);
    EXPECT_EQ(onGoal.received[0], Vector3(0, 0, 0));  // the destination keeps None
    EXPECT_TRUE(idle.received.empty());
    EXPECT_TRUE(gone.received.empty());
}

TEST_F(GridScene, ParkBoundsHoldTheOriginAndRoadCellsComeFromDrawnRoadsOnly) {
    auto* layoutObject = Engine::GameObject::Create("ParkLayout");
    layoutObject->transform()->SetPosition({100, 50, 0});
    // Two cells in the upper row and four in the lower give the six road cells expected below.
    // With the layout at (100, 50) they cover x 100 to 104 and y 50 to 52.
    auto* shown = Roads(layoutObject->transform(), {"==  ", "===="});
    shown->gameObject()->AddComponent<Engine::TilemapRenderer>();
    auto* hidden = Roads(layoutObject->transform(), {"=="});
    hidden->transform()->SetLocalPosition({0, 5, 0});
    hidden->gameObject()->AddComponent<Engine::TilemapRenderer>()->SetEnabled(false);
    auto* grass = Roads(layoutObject->transform(), {"=="}, "Park/Tiles/Green");
    grass->transform()->SetLocalPosition({0, 8, 0});
    grass->gameObject()->AddComponent<Engine::TilemapRenderer>();
    // Ten columns wide on purpose: if this tilemap were counted, the bounds would reach x 110
    // instead of 104.
    auto* navigation = Roads(layoutObject->transform(), {"=========="});
    navigation->transform()->SetLocalPosition({0, -20, 0});
    navigation->gameObject()->AddComponent<Engine::TilemapRenderer>();

    auto* layout = layoutObject->AddComponent<GridLayout>();
    layout->m_navigation = navigation->gameObject();
    GridLayout* announced = nullptr;
    struct Listener {
        GridLayout** out;
        void On(const GameEvents::GridInitialised& e) { *out = e.gridLayout; }
    } listener{&announced};
    // The event manager outlives this test while the listener is a local, so the same delegate has
    // to be removed again before the function ends.
    EventManager::Instance().AddListener(EventDelegate<GameEvents::GridInitialised>(&listener, &Listener::On));
    Engine::World::Instance().RunFrame();
    EventManager::Instance().Raise(
        GameEvents::ParkInitialised{.parkId = "main", .listUnlockedExpansions = {}, .parkLayout = nullptr});
    EventManager::Instance().RemoveListener(EventDelegate<GameEvents::GridInitialised>(&listener, &Listener::On));

    EXPECT_EQ(announced, layout);
    // The layout itself switches this renderer off; nothing in the test does.
    EXPECT_FALSE(navigation->GetComponent<Engine::TilemapRenderer>()->enabled());
    const Engine::Bounds b = layout->GetBounds(false);
    // From the origin to the top of the grass (y 50 + 8 + 1), the navigation tilemap left out.
    EXPECT_EQ(b.min(), Vector3(0, 0, 0));
    EXPECT_EQ(b.max(), Vector3(104, 59, 0));
    // Six road cells of the drawn tilemap, none of the hidden one or the grass.
    EXPECT_EQ(layout->ValidPositions().size(), 6u);
    // y 52 is the top edge of the drawn road. The hidden road starts at y 55 and the grass at y
    // 58, so a cell from either would fail here.
    for (const auto& p : layout->ValidPositions()) EXPECT_LT(p.y, 52.f);
}

}  // namespace
