// The painted flow field: cells of world points, directions read from the
// tiles, the rebuild with intersections, forced boxes and obstacles, and the
// steering pass with its once-per-frame and one-in-five throttles.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/Tilemap.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/core/faces/IFlowable.h"
#include "Game/core/faces/LevelArea.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/visitors/navigation/FlowObstacles.h"
#include "Game/visitors/navigation/TileFlowController.h"
#include "VEventManager/EventManager.h"
#include "tests/support/FakePlayerService.h"

using namespace Bustlefield;
using namespace Bustlefield::Visitors;
using Engine::Vector3;
using VEventManager::EventManager;
namespace P = Bustlefield::Progress;

namespace {

using T = TileFlowController;

// Turns a direction into a short name so that whole rows can be compared as text. The match is
// exact: a vector that isn't one of the nine constants, such as one of the wrong length, gives
// "?".
std::string Name(Vector3 d) {
    struct Named { Vector3 v; const char* name; };
    const Named names[] = {{T::None, "0"}, {T::North, "N"}, {T::South, "S"}, {T::East, "E"}, {T::West, "W"},
                           {T::NorthEast, "NE"}, {T::NorthWest, "NW"}, {T::SouthEast, "SE"}, {T::SouthWest, "SW"}};
    for (const auto& n : names)
        if (n.v == d) return n.name;
    return "?";
}

// A walker that records what the field does to it. By default it is visible and walking, so the
// off-screen throttle doesn't apply to it.
class Agent : public IFlowable {
public:
    int id = 0;
    bool visible = true, walking = true;
    Vector3 at;
    int preFlows = 0;
    std::vector<int> steeredOnFrames;
    std::vector<Vector3> received;
    int FlowableId() const override { return id; }
    bool IsVisible() const override { return visible; }
    Vector3 Position() const override { return at; }
    bool ShouldFlow() const override { return walking; }
    void PreFlow() override { ++preFlows; }
    // Both lists grow together: entry i of one is the direction received on the frame in entry i
    // of the other.
    void FlowDirection(Vector3 d) override {
        received.push_back(d);
        steeredOnFrames.push_back(Engine::Time::frameCount());
    }
};

struct Players : TestSupport::FakePlayerService {
    // Intersections read the unlocked areas from the current park's data, so it has to exist from
    // the start.
    Players() { progress.currentParkData = std::make_shared<P::ParkData>(); }
};

// An area whose neighbours are set by plain pointers, so a test can build a row of areas without a
// park layout.
class Area : public Engine::Behaviour, public Navigation::ILevelArea {
public:
    std::string id;
    Area* left = nullptr;
    Area* right = nullptr;
    bool preview = false;
    const std::string& AreaId() const override { return id; }
    ILevelArea* LeftArea() const override { return left; }
    ILevelArea* RightArea() const override { return right; }
    bool IsAreaPreview() const override { return preview; }
    bool IsAreaActive() const override { return isActiveAndEnabled(); }
};

class TileFlow : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        // Both switches are static and some tests turn them off. Restoring them here keeps the
        // tests independent of their order.
        T::skipExtraFrames = true;
        T::optimizeInvisibleFlowables = true;
    }
    void TearDown() override { Engine::World::Instance().Reset(); }

    // A navigation tilemap from text rows (first row on top), each cell one arrow name separated by spaces; "." is no tile.
    T* Controller(const std::vector<std::vector<std::string>>& rows, ObstaclesManager* obstacles = nullptr) {
        // The map and the controller share one object, so moving that object moves the whole grid.
        auto* go = Engine::GameObject::Create("Navigation");
        auto* map = go->AddComponent<Engine::Tilemap>();
        const int h = static_cast<int>(rows.size());
        // Text rows run downwards while y runs upwards, hence h - 1 - r: in a grid of three rows
        // the first text row lands at y = 2 and the last at y = 0.
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < static_cast<int>(rows[r].size()); ++c)
                if (rows[r][c] != ".") map->SetTile({c, h - 1 - r, 0}, Engine::Tile::Named(rows[r][c]));
        auto* flow = go->AddComponent<T>();
        flow->Construct(obstacles);
        return flow;
    }
    // A single row at y = 0: cell x has its centre at (x + 0.5, 0.5), which is where the tests put
    // walkers and boxes.
    T* Row(int width, const std::string& arrow = "N", ObstaclesManager* obstacles = nullptr) {
        return Controller({std::vector<std::string>(static_cast<size_t>(width), arrow)}, obstacles);
    }
    // Reads the working directions, which a rebuild changes, and not the cached ones that mirror
    // the painted tiles.
    static std::string RowOf(const T& flow, int y = 0) {
        std::string out;
        for (int x = 0; x < flow.Directions().SizeX(); ++x) out += (x ? " " : "") + Name(flow.Directions().At(x, y));
        return out;
    }
    // The box reaches from x0 to x1. Ends such as 2.1 and 2.9 keep it strictly inside cell 2, so
    // no neighbour is touched by an edge. Layer 14 is one the registry accepts.
    Engine::Collider2D* Block(const std::string& name, float x0, float x1, float y, int layer = 14) {
        auto* go = Engine::GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition({(x0 + x1) / 2, y, 0});
        auto* box = go->AddComponent<Engine::BoxCollider2D>();
        box->SetSize({x1 - x0, 0.6f});
        return box;
    }
};

TEST_F(TileFlow, WorldPointsFallInTheirCellAndOutsidePointsOnTheBorder) {
    auto* flow = Controller({{"N", "N", "N", "N"}, {"N", "N", "N", "N"}, {"N", "N", "N", "N"}});
    // A negative origin, so that a conversion which forgets the offset or rounds toward zero
    // shows. The move comes before caching, which is when the start position is taken.
    flow->gameObject()->transform()->SetPosition({-10, -20, 0});
    flow->CacheNavigation();
    EXPECT_EQ(flow->StartPos(), Vector3(-10, -20, 0));
    struct Case { Vector3 at; int x, y; };
    // Cell = floor(point - origin), held inside the grid. For x, -7.2 + 10 = 2.8 gives column 2;
    // for y, -18.9 + 20 = 1.1 gives row 1. The far edge at -6 would be column 4 and is held at 3.
    // NaN goes to 0, and infinity to the border on its side.
    const Case cases[] = {
        {{-7.2f, -18.9f, 0}, 2, 1},
        {{-50, -18.9f, 0}, 0, 1},
        {{-7.2f, -90, 0}, 2, 0},
        {{40, 40, 0}, 3, 2},
        // On a cell's edge the cell above it; the grid's far edge is in the last cell.
        {{-9, -19, 0}, 1, 1},
        {{-6, -17, 0}, 3, 2},
        {{-10.0001f, -20, 0}, 0, 0},
        {{-6.0001f, -17.0001f, 0}, 3, 2},
        {{std::nanf(""), std::numeric_limits<float>::infinity(), 0}, 0, 2},
        {{-std::numeric_limits<float>::infinity(), std::nanf(""), 0}, 0, 0},
    };
    for (const auto& c : cases) {
        // Starts at -1, which no cell has, so an output left unwritten can't pass for column or
        // row 0.
        int x = -1, y = -1;
        flow->GetCellPos(c.at, x, y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
    // The answer is the cell's centre: -10 + 2 + 0.5 = -7.5 and -20 + 1 + 0.5 = -18.5.
    EXPECT_EQ(flow->GetCellPosFromWorld({-7.2f, -18.9f, 0}), Vector3(-7.5f, -18.5f, 0));
}

TEST_F(TileFlow, DirectionsComeFromTheTileNamesAndEmptyCellsLeanToTheMiddle) {
    // Twelve columns that mix short names, a full tile path ending in an arrow, a tile that isn't
    // an arrow, and two gaps on either side of the middle.
    auto* flow = Controller({{"N", "S", "E", "W", ".", "NE", "NW", "SE", "Park/Tiles/Navigation/SW", "Park/Tiles/Green", ".", "N"}});
    flow->CacheNavigation();
    // Empty cells: NorthEast up to the middle column (6 of 12), NorthWest beyond; other names give none.
    EXPECT_EQ(RowOf(*flow), "N S E W NE NE NW SE SW 0 NW N");

    // No tile at all in a grid ten wide: NorthEast in columns 0..5, NorthWest in 6..9.
    auto* empty = Row(10);
    auto* map = empty->m_navigationTilemap ? empty->m_navigationTilemap : empty->GetComponent<Engine::Tilemap>();
    // The tiles are painted first and then cleared, so the grid keeps its ten columns though no
    // tile is left.
    for (int x = 0; x < 10; ++x) map->SetTile({x, 0, 0}, nullptr);
    empty->m_navigationTilemap = map;
    empty->CacheNavigation();
    EXPECT_EQ(RowOf(*empty), "NE NE NE NE NE NE NW NW NW NW");
}

// Half of a blocked run, rounded down, is pushed west and the rest east, while the free cells
// beside it turn north.
TEST_F(TileFlow, BlockedRunsPushBothWaysAndTheirNeighboursGoNorth) {
    struct Case { const char* what; float x0, x1; const char* expected; };
    // Three blocked cells give one W and two E, a single one gives E. In the last case cell 9 is
    // the row's end: the run is 7 and 8, one W and one E, and cell 9 is treated as the neighbour
    // going north.
    const Case cases[] = {
        {"cells 4..6", 4.1f, 6.9f, "S S S N W E E N S S"},
        {"cell 4 alone", 4.1f, 4.9f, "S S S N E N S S S S"},
        {"cells 7..9, the last never in a run", 7.1f, 9.9f, "S S S S S S N W E N"},
    };
    for (const auto& c : cases) {
        // A fresh world for each case, so that the previous registry and bench don't take part in
        // this one.
        Engine::World::Instance().Reset();
        auto* registry = Engine::GameObject::Create("Obstacles")->AddComponent<ObstaclesManager>();
        auto* flow = Row(10, "S", registry);
        flow->m_navigationTilemap = flow->GetComponent<Engine::Tilemap>();
        flow->CacheNavigation();
        EventManager::Instance().Raise(GameEvents::ObstacleAdded{.collider = Block("bench", c.x0, c.x1, 0.5f)});
        // Runs the steps by hand, without frames: 0 copies the cached field, 1 writes forced
        // boxes, 2 fills the obstacle grid, 3 steers round it. The tiles themselves aren't
        // repainted by these four.
        for (int step = 0; step < 4; ++step) flow->RunRebuildStep(step);
        EXPECT_EQ(RowOf(*flow), c.expected) << c.what;
        // The cached field stays as painted.
        EXPECT_EQ(Name(flow->CachedDirections().At(4, 0)), "S");
    }
}

TEST_F(TileFlow, TheObstacleRegistryKeepsLayers14And17InOrderWithDuplicates) {
    auto* registry = Engine::GameObject::Create("Obstacles")->AddComponent<ObstaclesManager>();
    auto* bench = Block("bench", 0, 1, 0, 14);
    auto* rock = Block("rock", 2, 3, 0, 17);
    auto* sign = Block("sign", 4, 5, 0, 3);
    auto& bus = EventManager::Instance();
    // The bench is added twice and keeps both entries, the sign's layer 3 is turned away, and the
    // null that follows is ignored. That leaves bench, rock, bench.
    for (auto* c : {bench, rock, sign, bench}) bus.Raise(GameEvents::ObstacleAdded{.collider = c});
    bus.Raise(GameEvents::ObstacleAdded{.collider = nullptr});
    ASSERT_EQ(registry->Obstacles().size(), 3u);
    EXPECT_EQ(registry->Obstacles()[0].collider.Get(), bench);
    EXPECT_EQ(registry->Obstacles()[1].collider.Get(), rock);
    bus.Raise(GameEvents::ObstacleRemoved{.collider = sign});  // never listed: nothing changes
    // Takes out the first matching entry and no more: bench, rock, bench becomes rock, bench,
    // which is why the bench is now at index 1.
    bus.Raise(GameEvents::ObstacleRemoved{.collider = bench});
    ASSERT_EQ(registry->Obstacles().size(), 2u);
    EXPECT_EQ(registry->Obstacles()[1].collider.Get(), bench);
    // The decoration destroyed without its removal: the entry stays and reads as missing.
    Engine::GameObject::DestroyImmediate(bench->gameObject());
    ASSERT_EQ(registry->Obstacles().size(), 2u);
    // The entry doesn't hand out a dangling pointer, but readers of the list have to expect null
    // from Get().
    EXPECT_EQ(registry->Obstacles()[1].collider.Get(), nullptr);
}

// An area counts as open when it is unlocked and not merely previewed. With exactly one side open
// the crossing points there, with both open it leaves the tiles alone, with neither it points
// north.
TEST_F(TileFlow, IntersectionsSendWalkersToTheOneOpenNeighbour) {
    Players players;
    auto* leftGo = Engine::GameObject::Create("Area 1");
    auto* midGo = Engine::GameObject::Create("Area 2");
    auto* rightGo = Engine::GameObject::Create("Area 3");
    auto* left = leftGo->AddComponent<Area>();
    auto* mid = midGo->AddComponent<Area>();
    auto* right = rightGo->AddComponent<Area>();
    left->id = "a1";
    mid->id = "a2";
    right->id = "a3";
    mid->left = left;
    mid->right = right;

    auto* flow = Row(6, "N");
    // The crossing is a child of the middle area and isn't told its area in any other way, so its
    // place in the hierarchy decides whose neighbours it looks at.
    auto* marker = Engine::GameObject::Create("Crossing", midGo->transform());
    marker->transform()->SetPosition({3, 0.5f, 0});
    // 1.6 wide around x = 3, from 2.2 to 3.8, which covers cells 2 and 3: the two that change in
    // the expected rows.
    marker->AddComponent<Engine::BoxCollider2D>()->SetSize({1.6f, 0.6f});
    auto* crossing = marker->AddComponent<Intersection>();
    crossing->Construct(&players);
    flow->m_intersections = {crossing};
    flow->CacheNavigation();

    struct Case { const char* what; bool leftOpen, rightOpen, leftPreview; const char* expected; };
    const Case cases[] = {
        {"left open, right locked", true, false, false, "N N W W N N"},
        {"both open: the painted tiles", true, true, false, "N N N N N N"},
        {"right open only", false, true, false, "N N E E N N"},
        {"neither open", false, false, false, "N N N N N N"},
        {"left previewed, right locked", true, false, true, "N N N N N N"},
    };
    for (const auto& c : cases) {
        // New park data for each case, because the cases only unlock areas and an unlock from the
        // case before would otherwise remain.
        players.progress.currentParkData = std::make_shared<P::ParkData>();
        if (c.leftOpen) players.progress.currentParkData->UnlockArea("a1");
        if (c.rightOpen) players.progress.currentParkData->UnlockArea("a3");
        left->preview = c.leftPreview;
        // Processing is skipped only when both sides are open. A previewed left area doesn't count
        // as open, so that case is still processed.
        EXPECT_EQ(crossing->NeedToProcess(), !(c.leftOpen && c.rightOpen && !c.leftPreview)) << c.what;
        // Step 0 starts again from the cached field, so arrows written in the previous case don't
        // carry over.
        flow->RunRebuildStep(0);
        EXPECT_EQ(RowOf(*flow), c.expected) << c.what;
    }
    // The "neither" answer really writes North over other tiles.
    auto* south = Row(6, "S");
    south->m_intersections = {crossing};
    south->CacheNavigation();
    players.progress.currentParkData = std::make_shared<P::ParkData>();
    left->preview = false;
    // On a row already pointing north the answer can't be told from no answer, so it is repeated
    // over S, where cells 2 and 3 must turn N.
    south->RunRebuildStep(0);
    EXPECT_EQ(RowOf(*south), "S S N N S S");
}

TEST_F(TileFlow, ForcedBoxesWriteTheirUnitDirectionUnlessInactive) {
    auto* flow = Row(6, "N");
    // Each box is 0.6 wide and centred on a cell, so it covers that cell alone.
    auto box = [&](const char* name, float x, Vector3 direction) {
        auto* go = Engine::GameObject::Create(name, flow->transform());
        go->transform()->SetPosition({x, 0.5f, 0});
        go->AddComponent<Engine::BoxCollider2D>()->SetSize({0.6f, 0.6f});
        auto* forced = go->AddComponent<ForcedNavigation>();
        forced->m_forcedDirection = direction;
        return forced;
    };
    // A length of 5 has to come out as the unit vector East; the name lookup would give "?" for
    // any other length.
    auto* east = box("East", 1.5f, {5, 0, 0});
    // A zero direction has no unit vector. It is written as no direction at all, which replaces
    // the painted N with "0".
    auto* zero = box("Zero", 2.5f, {0, 0, 0});
    auto* off = box("Off", 4.5f, {-1, 0, 0});
    off->gameObject()->SetActive(false);
    flow->m_forcedNavigations = {east, zero, off};
    flow->CacheNavigation();
    // Copying has to come before the forced boxes: run the other way round, the copy would wipe
    // their directions.
    flow->RunRebuildStep(0);
    flow->RunRebuildStep(1);
    EXPECT_EQ(RowOf(*flow), "N E 0 N N N");
}

// The physics step may run several times in a frame. Preparation counts the steps, while steering
// is tied to the frame number.
TEST_F(TileFlow, TwoPhysicsStepsInOneFramePrepareTwiceAndSteerOnce) {
    auto* flow = Row(4, "E");
    flow->CacheNavigation();
    Agent agent;
    agent.at = {1.5f, 0.5f, 0};
    EventManager::Instance().Raise(GameEvents::FlowableInstantiated{.flowable = &agent});
    // Called directly, so the frame number doesn't move between the two calls and the second
    // counts as an extra step.
    flow->FixedUpdate();
    flow->FixedUpdate();
    EXPECT_EQ(agent.preFlows, 2);
    ASSERT_EQ(agent.received.size(), 1u);
    EXPECT_EQ(Name(agent.received[0]), "E");

    // With the switch off the same frame steers again, which brings the total to 2.
    T::skipExtraFrames = false;
    flow->FixedUpdate();
    EXPECT_EQ(agent.received.size(), 2u);
}

// An agent that hands out its step counter: the field counts on it and never calls its PreFlow.
class CountedAgent : public Agent {
public:
    int steps = 0;
    // The field adds to this integer through the pointer, so the agent must stay alive until it
    // has been withdrawn.
    int* StepCounter() override { return &steps; }
};

TEST_F(TileFlow, AnAgentsHandedOutCounterIsCountedInPlaceOfItsPreFlowUntilItLeaves) {
    auto* flow = Row(4, "E");
    flow->CacheNavigation();
    Agent called;
    CountedAgent counted;
    called.at = counted.at = {1.5f, 0.5f, 0};
    auto& bus = EventManager::Instance();
    bus.Raise(GameEvents::FlowableInstantiated{.flowable = &called});
    // Registered after the plain agent, so both ways of preparing are used side by side in one
    // list.
    bus.Raise(GameEvents::FlowableInstantiated{.flowable = &counted});
    flow->FixedUpdate();
    flow->FixedUpdate();
    EXPECT_EQ(called.preFlows, 2);
    EXPECT_EQ(counted.steps, 2);
    EXPECT_EQ(counted.preFlows, 0);
    ASSERT_EQ(counted.received.size(), 1u);
    // Withdrawn: the counter is left alone; the agent before it keeps its calls.
    bus.Raise(GameEvents::FlowableDeleted{.flowable = &counted});
    // Lets the next step steer within the same frame, so the unchanged count of 1 shows the agent
    // was withdrawn and not just throttled.
    T::skipExtraFrames = false;
    flow->FixedUpdate();
    EXPECT_EQ(counted.steps, 2);
    EXPECT_EQ(called.preFlows, 3);
    EXPECT_EQ(counted.received.size(), 1u);
}

// A counted agent that notes its counter when steered, and may change the list from inside its steering.
class NotingAgent : public CountedAgent {
public:
    std::vector<int> stepsWhenSteered;
    IFlowable* joins = nullptr;  // registered from inside this agent's first steering
    IFlowable* leaves = nullptr;  // withdrawn from inside it
    // Notes the counter first and clears it after, so stepsWhenSteered holds the steps since the
    // previous steering.
    void FlowDirection(Vector3 d) override {
        Agent::FlowDirection(d);
        stepsWhenSteered.push_back(steps);
        steps = 0;  // as a visitor starts its count again
        auto& bus = EventManager::Instance();
        // exchange clears the pointer before the event goes out, so the change to the list happens
        // once, in the first steering.
        if (joins) bus.Raise(GameEvents::FlowableInstantiated{.flowable = std::exchange(joins, nullptr)});
        if (leaves) bus.Raise(GameEvents::FlowableDeleted{.flowable = std::exchange(leaves, nullptr)});
    }
};

TEST_F(TileFlow, EveryCounterHoldsTheStepBeforeAnyAgentIsSteeredWhateverTheListDoesMeanwhile) {
    struct Case {
        const char* name;
        bool joinFromFirst, leaveFromFirst, withCalledAgent, idleOffScreen;
    };
    const Case cases[] = {
        {"plain", false, false, false, false},
        {"an agent joins from the first one's steering", true, false, false, false},
        {"the last agent leaves from the first one's steering", false, true, false, false},
        {"an agent told PreFlow is among them", false, false, true, false},
        {"the counted agents are idle off screen", false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::World::Instance().Reset();
        auto* flow = Row(4, "E");
        flow->CacheNavigation();
        NotingAgent first, second, last, newcomer;
        Agent called;
        for (NotingAgent* a : {&first, &second, &last, &newcomer}) {
            a->at = {1.5f, 0.5f, 0};
            // unused
            a->id = 3;  // idle, it steers on frames 3, 8, ... only
            // Both have to be off for the one-in-five throttle: an agent that is visible or
            // walking is steered each frame.
            a->walking = a->visible = !c.idleOffScreen;
        }
        if (c.joinFromFirst) first.joins = &newcomer;
        if (c.leaveFromFirst) first.leaves = &last;
        auto& bus = EventManager::Instance();
        if (c.withCalledAgent) bus.Raise(GameEvents::FlowableInstantiated{.flowable = &called});
        // The order of registration matters: "first" is steered before "last", so it can withdraw
        // it before its turn comes.
        for (NotingAgent* a : {&first, &second, &last}) bus.Raise(GameEvents::FlowableInstantiated{.flowable = a});
        // Two physics steps a frame: the first steers, the second only counts.
        Engine::World::Instance().SetManualFrameStep(Engine::Time::fixedDeltaTime() * 2.0);
        Engine::World::Instance().RunFrames(5);
        // Steered on its first step, each saw that step counted and nothing more; reset on each steering.
        if (!c.idleOffScreen) {
            // Frame 1: the first step counts 1, is noted and cleared, and the second step counts 1
            // again. From frame 2 on, the first step makes it 2, which is noted and cleared. The
            // last frame's second step leaves 1.
            EXPECT_EQ(first.stepsWhenSteered, (std::vector<int>{1, 2, 2, 2, 2}));
            // Equal although the second agent comes after the first one's steering: all the
            // counting is done before the steering begins.
            EXPECT_EQ(second.stepsWhenSteered, first.stepsWhenSteered);
            EXPECT_EQ(first.steps, 1);
        } else {
            // Steered on frame 3 alone (its id's turn), after the five steps of frames 1, 2 and 3.
            EXPECT_EQ(first.stepsWhenSteered, (std::vector<int>{5}));
            // After the reset on frame 3 come that frame's second step and two each on frames 4
            // and 5: 1 + 4 = 5.
            EXPECT_EQ(first.steps, 5);
        }
        EXPECT_EQ(second.steps, first.steps);
        // Withdrawn during the first steering: its first step was counted, no more.
        EXPECT_EQ(last.steps, c.leaveFromFirst ? 1 : first.steps);
        // Joined during the first steering: counted from the step after it, steered from the next frame.
        EXPECT_EQ(newcomer.steps, c.joinFromFirst ? 1 : 0);
        // Its first count is frame 1's second step, which doesn't steer. Frame 2 makes it 2 and
        // steers, so four frames give four entries of 2.
        EXPECT_EQ(newcomer.stepsWhenSteered, c.joinFromFirst ? (std::vector<int>{2, 2, 2, 2}) : std::vector<int>{});
        // Five frames of two steps make ten calls: PreFlow is told of each step, including those
        // that don't steer.
        EXPECT_EQ(called.preFlows, c.withCalledAgent ? 10 : 0);
    }
}

TEST_F(TileFlow, AnIdleAgentOffScreenSteersOnOneFrameInFiveByItsId) {
    auto* flow = Row(4, "E");
    Agent idle, walking;
    // 7 leaves a remainder of 2 when divided by 5, so frames 2, 7, 12 and so on are its turn. The
    // walking agent has the same id and is off screen too; walking is the one difference.
    idle.id = 7;
    idle.visible = false;
    idle.walking = false;
    walking.id = 7;
    walking.visible = false;
    auto& bus = EventManager::Instance();
    bus.Raise(GameEvents::FlowableInstantiated{.flowable = &idle});
    bus.Raise(GameEvents::FlowableInstantiated{.flowable = &walking});
    Engine::World::Instance().SetManualFrameStep(Engine::Time::fixedDeltaTime() * 1.05);  // one physics step a frame, now and then two
    Engine::World::Instance().RunFrames(30);
    // Without this the loop below would pass on an empty list.
    ASSERT_FALSE(idle.steeredOnFrames.empty());
    for (int frame : idle.steeredOnFrames) EXPECT_EQ(frame % 5, 2) << frame;
    // In 30 frames the idle agent gets about 6 turns and the walking one about 30, which leaves
    // ample room above three times as many.
    EXPECT_GT(walking.steeredOnFrames.size(), idle.steeredOnFrames.size() * 3);

    // Its turn follows its id's remainder, negative ids included; on screen it steers every frame.
    struct Turn { int id; bool visible; int turn; };
    // In C++ -3 % 5 is -3, so the field has to bring the remainder into 0..4, here 2. A turn of -1
    // marks the visible agent, which has no turn and steers each frame.
    for (const Turn& t : {Turn{-3, false, 2}, Turn{10, false, 0}, Turn{4, true, -1}}) {
        SCOPED_TRACE(t.id);
        Agent other;
        other.id = t.id;
        other.visible = t.visible;
        other.walking = false;
        bus.Raise(GameEvents::FlowableInstantiated{.flowable = &other});
        const int from = Engine::Time::frameCount();
        // Any ten frames in a row contain each remainder exactly twice, so the expected 2 doesn't
        // depend on the frame it starts from.
        Engine::World::Instance().RunFrames(10);
        // Withdrawn before the local agent goes out of scope, since the field keeps a pointer to
        // it.
        bus.Raise(GameEvents::FlowableDeleted{.flowable = &other});
        if (t.turn < 0) EXPECT_EQ(other.steeredOnFrames.size(), 10u);
        else {
            EXPECT_EQ(other.steeredOnFrames.size(), 2u);
            for (int frame : other.steeredOnFrames) EXPECT_EQ(frame % 5, t.turn) << frame;
        }
        for (int frame : other.steeredOnFrames) EXPECT_GT(frame, from);
    }

    T::optimizeInvisibleFlowables = false;
    const size_t before = idle.steeredOnFrames.size();
    Engine::World::Instance().RunFrames(10);
    // Ten more frames would bring a throttled agent 2 turns; more than 5 shows the throttle is
    // off.
    EXPECT_GT(idle.steeredOnFrames.size(), before + 5);
    (void)flow;
}

TEST_F(TileFlow, NoAgentIsCalledFromParkUnloadUntilTheNextParkStarts) {
    auto* flow = Row(4, "E");
    Agent agent;
    auto& bus = EventManager::Instance();
    bus.Raise(GameEvents::FlowableInstantiated{.flowable = &agent});
    Engine::World::Instance().RunFrames(3);
    ASSERT_GT(agent.preFlows, 0);
    // From here on agents may be destroyed with their park, so the field has to let go of its
    // pointers at once and not at the next step.
    bus.Raise(GameEvents::ParkUninitialised{.parkId = "main", .goingToWorldMap = false});
    const int prepared = agent.preFlows;
    const size_t steered = agent.received.size();
    Engine::World::Instance().RunFrames(5);
    EXPECT_EQ(agent.preFlows, prepared);
    EXPECT_EQ(agent.received.size(), steered);
    EXPECT_TRUE(flow->NavigationStopped());
    EXPECT_EQ(flow->FlowableCount(), 0u);

    bus.Raise(GameEvents::ParkInitialised{.parkId = "main", .listUnlockedExpansions = {}, .parkLayout = nullptr});
    EXPECT_TRUE(flow->RebuildRequested());
    // The unload emptied the list, so a new park doesn't bring earlier agents back; each has to
    // register again.
    bus.Raise(GameEvents::FlowableInstantiated{.flowable = &agent});
    Engine::World::Instance().RunFrames(3);
    EXPECT_GT(agent.received.size(), steered);
}

TEST_F(TileFlow, ARebuildSpreadsOverFiveFramesAndRepaintsTheTiles) {
    auto* registry = Engine::GameObject::Create("Obstacles")->AddComponent<ObstaclesManager>();
    auto* flow = Row(6, "S", registry);
    Engine::World::Instance().SetManualFrameStep(Engine::Time::fixedDeltaTime() * 1.05);  // one physics step a frame, now and then two
    // The controller asks for a rebuild on start. Five frames cover it, and eight make sure none
    // of its steps mix with the one under test.
    Engine::World::Instance().RunFrames(8);  // the start's own rebuild runs out
    auto* map = flow->GetComponent<Engine::Tilemap>();
    EventManager::Instance().Raise(GameEvents::ObstacleAdded{.collider = Block("bench", 2.1f, 2.9f, 0.5f)});
    EXPECT_TRUE(flow->RebuildRequested());
    // Frame 1 copies; 2 forced; 3 the obstacle grid; 4 steering past it; 5 the tiles.
    Engine::World::Instance().RunFrame();
    // The request is cleared as soon as the first step runs, so an obstacle that arrives during
    // the rebuild can ask for another one.
    EXPECT_FALSE(flow->RebuildRequested());
    EXPECT_EQ(RowOf(*flow), "S S S S S S");
    Engine::World::Instance().RunFrames(3);
    // The bench fills cell 2 alone, so that cell turns E and its neighbours 1 and 3 turn N.
    // Directions are ready one frame before the tiles show them.
    EXPECT_EQ(RowOf(*flow), "S N E N S S");
    EXPECT_EQ(map->GetTile({1, 0, 0})->name(), "Park/Tiles/Navigation/S");  // repainted by the start's rebuild
    Engine::World::Instance().RunFrame();
    EXPECT_EQ(map->GetTile({1, 0, 0})->name(), "Park/Tiles/Navigation/N");
    EXPECT_EQ(map->GetTile({2, 0, 0})->name(), "Park/Tiles/Navigation/E");
}

}  // namespace

namespace {
class Leaver : public Agent {
public:
    // Tells the field whether this walker wants the way out or the painted arrows; tests switch it
    // without touching anything else.
    bool leaving = false;
    bool IsLeaving() const override { return leaving; }
};
}  // namespace

TEST_F(TileFlow, WalkersDoneWithTheParkTakeTheShortestRoadToTheExitWhileTheOthersKeepTheArrows) {
    // A loop with a stub below its lower-left corner, where the exit stands.
    auto* flow = Controller({{"E", "E", "E", "E", "S"},
                             {"N", ".", ".", ".", "S"},
                             {"N", "W", "W", "W", "W"},
                             {"N", ".", ".", ".", "."}});
    auto* exit = Engine::GameObject::Create("Exit");
    exit->transform()->SetPosition({0.5f, 0.5f, 0});
    // Set before caching, because the way out is worked out along with the field and read straight
    // after it.
    flow->m_exit = exit;
    flow->m_navigationTilemap = flow->GetComponent<Engine::Tilemap>();
    flow->CacheNavigation();
    const auto& out = flow->DepartureDirections();
    ASSERT_EQ(out.SizeX(), 5);
    struct Case { int x, y; const char* way; };
    // Rows count from the bottom, so (2,3) is the middle of the top row. West from there takes 2 +
    // 3 = 5 steps to the exit, and following the arrows takes 2 + 2 + 4 + 1 = 9, so the way out is
    // W against the arrow E. The exit's own cell has no direction.
    for (const Case& c : {Case{2, 3, "W"}, Case{0, 2, "S"}, Case{0, 1, "S"}, Case{4, 2, "S"}, Case{3, 1, "W"}, Case{0, 0, "0"}})
        EXPECT_EQ(Name(out.At(c.x, c.y)), c.way) << c.x << "," << c.y;

    Leaver staying, leaving;
    // Both stand in the same spot, so the different answers can come only from IsLeaving().
    staying.at = leaving.at = {2.5f, 3.5f, 0};
    leaving.leaving = true;
    EventManager::Instance().Raise(GameEvents::FlowableInstantiated{.flowable = &staying});
    EventManager::Instance().Raise(GameEvents::FlowableInstantiated{.flowable = &leaving});
    flow->FixedUpdate();
    ASSERT_EQ(staying.received.size(), 1u);
    ASSERT_EQ(leaving.received.size(), 1u);
    EXPECT_EQ(Name(staying.received[0]), "E");
    EXPECT_EQ(Name(leaving.received[0]), "W");

    // Without an exit there is no way out: every walker follows the arrows.
    flow->m_exit = nullptr;
    flow->BuildDeparture();
    // An empty field, not one full of zero directions: its size is what tells that there is no way
    // out, and DirectionFor falls back to the arrows.
    EXPECT_EQ(flow->DepartureDirections().SizeX(), 0);
    EXPECT_EQ(Name(flow->DirectionFor(leaving, leaving.at)), "E");
}

TEST_F(TileFlow, TheWayOutStepsRoundADroppedObstacleWithoutCuttingItsCorner) {
    auto* registry = Engine::GameObject::Create("Obstacles")->AddComponent<ObstaclesManager>();
    auto* flow = Controller({{"W", "W", "W", "W", "W"}, {"W", "W", "W", "W", "W"}}, registry);
    auto* exit = Engine::GameObject::Create("Exit");
    exit->transform()->SetPosition({0.5f, 0.5f, 0});
    flow->m_exit = exit;
    flow->m_navigationTilemap = flow->GetComponent<Engine::Tilemap>();
    flow->CacheNavigation();
    EXPECT_EQ(Name(flow->DepartureDirections().At(3, 0)), "W");
    EventManager::Instance().Raise(GameEvents::ObstacleAdded{.collider = Block("bench", 2.1f, 2.9f, 0.5f)});
    for (int step = 0; step < 4; ++step) flow->RunRebuildStep(step);
    // From (3,0) the short cut to (2,1) would brush the blocked cell (2,0). The path therefore
    // goes north to (3,1) first and turns west there.
    EXPECT_EQ(Name(flow->DepartureDirections().At(3, 0)), "N") << "up past the bench, not diagonally over its corner";
    EXPECT_EQ(Name(flow->DepartureDirections().At(3, 1)), "W");
}

TEST_F(TileFlow, AWalkerLeavingWhereTheWayOutWasTheArrowFollowsTheWayOutOnceEitherChanges) {
    // One row of arrows pointing west, the exit at its west end: the way out is the arrow everywhere.
    T::skipExtraFrames = false;  // each step steers
    auto* registry = Engine::GameObject::Create("Obstacles")->AddComponent<ObstaclesManager>();
    auto* flow = Controller({{"W", "W", "W", "W", "W", "W"}}, registry);
    auto* exit = Engine::GameObject::Create("Exit");
    exit->transform()->SetPosition({0.5f, 0.5f, 0});
    flow->m_exit = exit;
    flow->m_navigationTilemap = flow->GetComponent<Engine::Tilemap>();
    flow->CacheNavigation();
    Leaver staying, leaving;
    staying.at = leaving.at = {3.5f, 0.5f, 0};
    leaving.leaving = true;
    EventManager::Instance().Raise(GameEvents::FlowableInstantiated{.flowable = &staying});
    EventManager::Instance().Raise(GameEvents::FlowableInstantiated{.flowable = &leaving});
    // Clears both records first, so that entry 0 is always this step's answer. An ASSERT that
    // fails in here leaves the lambda and not the test.
    auto steer = [&] {
        staying.received.clear();
        leaving.received.clear();
        flow->FixedUpdate();
        ASSERT_EQ(staying.received.size(), 1u);
        ASSERT_EQ(leaving.received.size(), 1u);
    };
    steer();
    EXPECT_EQ(Name(staying.received[0]), "W");
    EXPECT_EQ(Name(leaving.received[0]), "W");

    // The exit moves to the east end: the way out turns, the arrows stay.
    exit->transform()->SetPosition({5.5f, 0.5f, 0});
    // Moving the exit object isn't noticed by itself; the way out has to be built again before
    // walkers turn.
    flow->BuildDeparture();
    steer();
    EXPECT_EQ(Name(staying.received[0]), "W");
    EXPECT_EQ(Name(leaving.received[0]), "E");

    // Back west, then a bench east of the walkers: the arrows beside it turn north, the way out stays west.
    exit->transform()->SetPosition({0.5f, 0.5f, 0});
    flow->BuildDeparture();
    steer();
    EXPECT_EQ(Name(leaving.received[0]), "W");
    // Cell 1 is right beside the bench in cell 2, so its arrow becomes N. The exit lies on the
    // other side, in cell 0, and the way out isn't affected.
    staying.at = leaving.at = {1.5f, 0.5f, 0};
    EventManager::Instance().Raise(GameEvents::ObstacleAdded{.collider = Block("bench", 2.1f, 2.9f, 0.5f)});
    steer();  // starts the rebuild: its first step runs at once, the rest on the frames after
    // Starts at 1 because the step above already ran step 0; the remaining ones are run by hand
    // instead of waiting for frames.
    for (int step = 1; step < 4; ++step) flow->RunRebuildStep(step);
    steer();
    EXPECT_EQ(Name(staying.received[0]), "N");
    EXPECT_EQ(Name(leaving.received[0]), "W");
}
