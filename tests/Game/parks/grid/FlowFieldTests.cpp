// The computed flow field: cell lookup, the integration sweep, the flow pass's
// tie-break, road runs and straightening, and the obstacle pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/Tilemap.h"
#include "Game/parks/grid/FlowField.h"

using namespace Bustlefield::ParkGrid;
using Engine::Vector3;
using Engine::Vector3Int;

namespace {

using D = GridDirection;

std::string Name(const GridDirection* d) {
    struct Named { const GridDirection* d; const char* name; };
    static const Named names[] = {{&D::None, "None"}, {&D::North, "N"}, {&D::South, "S"}, {&D::East, "E"}, {&D::West, "W"},
                                  {&D::NorthEast, "NE"}, {&D::NorthWest, "NW"}, {&D::SouthEast, "SE"}, {&D::SouthWest, "SW"}};
    for (const auto& n : names)
        if (n.d == d) return n.name;
    return "?";
}

class TilemapField : public ::testing::Test {
protected:
    void SetUp() override { Engine::World::Instance().Reset(); }
    void TearDown() override { Engine::World::Instance().Reset(); }

    // A tilemap painted from text rows, the first row at the top: '=' road, 'o' another tile, ' ' bare ground.
    Engine::Tilemap* Paint(const std::vector<std::string>& rows) {
        auto* go = Engine::GameObject::Create("Roads");
        auto* map = go->AddComponent<Engine::Tilemap>();
        const int h = static_cast<int>(rows.size());
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < static_cast<int>(rows[r].size()); ++c) {
                const char ch = rows[r][c];
                if (ch == '=') map->SetTile({c, h - 1 - r, 0}, Engine::Tile::Named(TilemapFlowField::RoadTileName));
                if (ch == 'o') map->SetTile({c, h - 1 - r, 0}, Engine::Tile::Named("Park/Tiles/Green"));
            }
        return map;
    }
};

TEST(FlowFieldCells, CellsAreLaidFromTheStartOffsetAndPositionsOutsideTakeTheBorderCell) {
    FlowField field(0.5f, {4, 3, 0}, {10, 20, 0});
    EXPECT_EQ(field.At(2, 1).worldPos, Vector3(12.5f, 21.5f, 0));
    struct Case { Vector3 at; int x, y; };
    const Case cases[] = {
        {{12.2f, 21.9f, 0}, 2, 1},  // inside
        {{-50, 21.5f, 0}, 0, 1},    // left of the grid
        {{12.5f, 0, 0}, 2, 0},      // below
        {{99, 99, 0}, 3, 2},        // beyond the far corner
        {{14, 23, 0}, 3, 2},        // exactly on the far edge
    };
    for (const auto& c : cases) {
        Cell* cell = field.GetCellFromWorldPos(c.at);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->gridIndex, (CellPair{c.x, c.y})) << c.at.x << "," << c.at.y;
    }
    EXPECT_EQ(field.GetCellAtRelativePos({3, 2}, {1, 0, 0}), nullptr);
}

TEST(FlowFieldPasses, IntegrationCountsStepsAndWallsAndPocketsStayUnreached) {
    // 5x5 of road with a wall column at x = 2 (rows 0..3) and a pocket at (4, 0) walled in on all three sides.
    FlowField field(0.5f, {5, 5, 0}, {});
    for (int y = 0; y < 4; ++y) field.At(2, y).cost = Cell::WallCost;
    field.At(3, 0).cost = Cell::WallCost;
    field.At(3, 1).cost = Cell::WallCost;
    field.At(4, 1).cost = Cell::WallCost;
    field.CreateIntegrationField(field.At(0, 0));
    field.CreateFlowField();

    EXPECT_EQ(field.At(0, 0).bestCost, 0);
    EXPECT_EQ(field.At(1, 3).bestCost, 4);
    EXPECT_EQ(field.At(3, 3).bestCost, 4 + 3 + 1);  // up, across the top row and back down
    EXPECT_EQ(field.At(4, 0).bestCost, Cell::Unreached);
    EXPECT_EQ(field.At(4, 0).bestDirection, &D::None);
    EXPECT_EQ(field.At(2, 0).bestCost, Cell::Unreached);
    // The destination keeps None; a wall beside the reached road points into it.
    EXPECT_EQ(field.At(0, 0).bestDirection, &D::None);
    EXPECT_EQ(field.At(2, 0).bestDirection, &D::West);
}

TEST(FlowFieldPasses, TiesGoToTheFirstNeighbourClockwiseFromNorth) {
    // The centre of a 3x3 grid sees two equally cheap neighbours; the earlier one clockwise wins.
    struct Case { std::vector<Vector3Int> cheap; const GridDirection* expected; };
    const Case cases[] = {
        {{{1, 2, 0}, {2, 2, 0}}, &D::North},      // N before NE
        {{{2, 2, 0}, {2, 1, 0}}, &D::NorthEast},  // NE before E
        {{{2, 0, 0}, {1, 0, 0}}, &D::SouthEast},  // SE before S
        {{{0, 1, 0}, {0, 2, 0}}, &D::West},       // W before NW
        {{{0, 2, 0}, {1, 2, 0}}, &D::North},      // wraps: N before NW
    };
    for (const auto& c : cases) {
        FlowField field(0.5f, {3, 3, 0}, {});
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 3; ++y) field.At(x, y).bestCost = 10;
        for (auto at : c.cheap) field.At(at.x, at.y).bestCost = 3;
        field.CreateFlowField();
        EXPECT_EQ(Name(field.At(1, 1).bestDirection), Name(c.expected));
    }
}

TEST_F(TilemapField, CostsFollowTheTilesAndRunsMeasureTheRoads) {
    auto* map = Paint({
        "  ==o",
        "=====",
    });
    TilemapFlowField field(map);
    ASSERT_EQ(field.gridSize, Vector3Int(5, 2, 0));
    field.ResetField();
    field.CreateCostField();
    EXPECT_EQ(field.At(0, 1).cost, Cell::GroundCost);
    EXPECT_EQ(field.At(2, 1).cost, Cell::RoadCost);
    EXPECT_EQ(field.At(4, 1).cost, Cell::TileCost);
    field.ProcessGroups();
    EXPECT_EQ(field.At(0, 0).groupSize.x, 5);
    EXPECT_EQ(field.At(2, 1).groupSize.x, 2);
    EXPECT_EQ(field.At(2, 0).groupSize.y, 2);
    EXPECT_EQ(field.At(0, 0).groupSize.y, 1);
}

// The flow on road cells toward the destination, before and after straightening.
struct Straightened {
    int diagonalBefore = 0, diagonalAfter = 0;
};
Straightened FlowOn(TilemapFlowField& field, Vector3Int destination) {
    field.ResetField();
    field.CreateCostField();
    field.CreateIntegrationField(field.At(destination.x, destination.y));
    field.FlowField::CreateFlowField();
    Straightened s;
    auto countDiagonals = [&field] {
        int n = 0;
        for (int x = 0; x < field.gridSize.x; ++x)
            for (int y = 0; y < field.gridSize.y; ++y)
                if (field.At(x, y).cost == Cell::RoadCost && field.At(x, y).bestDirection->IsDiagonal()) ++n;
        return n;
    };
    s.diagonalBefore = countDiagonals();
    field.ProcessGroups();
    field.StraigthenPath();
    s.diagonalAfter = countDiagonals();
    return s;
}

TEST_F(TilemapField, DiagonalsOnARoadNarrowerThanSevenGoStraightAndAWideCrossingKeepsThem) {
    // A six-wide vertical road, twelve high; the destination at its top-left.
    std::vector<std::string> narrow(12, "======");
    TilemapFlowField road(Paint(narrow));
    const auto s = FlowOn(road, {0, 11, 0});
    EXPECT_GT(s.diagonalBefore, 0);
    EXPECT_EQ(s.diagonalAfter, 0);
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 11; ++y) EXPECT_TRUE(road.At(x, y).bestDirection == &D::North) << x << "," << y;

    Engine::World::Instance().Reset();
    // A seven-by-seven square of road: walkers may cut across it.
    std::vector<std::string> square(7, "=======");
    TilemapFlowField crossing(Paint(square));
    const auto c = FlowOn(crossing, {6, 6, 0});
    EXPECT_GT(c.diagonalAfter, 0);
    EXPECT_EQ(c.diagonalAfter, c.diagonalBefore);
    EXPECT_EQ(crossing.At(0, 0).bestDirection, &D::NorthEast);
}

TEST_F(TilemapField, EastWestMeetingsArePartedIntoNorthWestAndNorthEast) {
    std::vector<std::string> row(1, "=======");
    TilemapFlowField field(Paint(row));
    const GridDirection* before[] = {&D::North, &D::East, &D::East, &D::West, &D::West, &D::North, &D::South};
    for (int x = 0; x < 7; ++x) field.At(x, 0).bestDirection = before[x];
    field.ProcessObstacles();
    std::string got;
    for (int x = 0; x < 7; ++x) got += Name(field.At(x, 0).bestDirection) + " ";
    EXPECT_EQ(got, "NW W W E E NE S ");

    // A walk that reaches the first column sets no diagonal, and the last column is never touched.
    const GridDirection* edge[] = {&D::East, &D::West, &D::West, &D::West, &D::West, &D::West, &D::North};
    for (int x = 0; x < 7; ++x) field.At(x, 0).bestDirection = edge[x];
    field.ProcessObstacles();
    got.clear();
    for (int x = 0; x < 7; ++x) got += Name(field.At(x, 0).bestDirection) + " ";
    EXPECT_EQ(got, "W E E E E E N ");
}

TEST_F(TilemapField, CellsAroundAnObstacleGoNorthOrSidewaysAwayFromItsCentre) {
    std::vector<std::string> rows(9, "=========");
    TilemapFlowField field(Paint(rows));
    auto* rock = Engine::GameObject::Create("Rock");
    rock->SetLayer(14);
    rock->transform()->SetPosition({4.5f, 6.5f, 0});
    rock->AddComponent<Engine::BoxCollider2D>()->SetSize({0.8f, 0.8f});
    auto* ignored = Engine::GameObject::Create("Ignored");
    ignored->SetLayer(3);
    ignored->transform()->SetPosition({1.5f, 1.5f, 0});
    ignored->AddComponent<Engine::BoxCollider2D>()->SetSize({0.8f, 0.8f});

    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) field.At(x, y).bestDirection = &D::South;
    field.ProcessObstacles();
    // Cells whose box (1.5 cells wide) touches the rock: at or above its centre or less than a diameter below go north.
    EXPECT_EQ(field.At(4, 6).bestDirection, &D::North);
    EXPECT_EQ(field.At(4, 7).bestDirection, &D::North);
    EXPECT_EQ(field.At(3, 6).bestDirection, &D::North);
    EXPECT_EQ(field.At(4, 8).bestDirection, &D::South);  // too far to overlap
    EXPECT_EQ(field.At(1, 1).bestDirection, &D::South);  // layer 3 is no obstacle
}

TEST_F(TilemapField, ACellAFullDiameterBelowTheObstacleStepsAsideAwayFromItsCentre) {
    std::vector<std::string> rows(9, "=========");
    TilemapFlowField field(Paint(rows));
    // A tall obstacle: cells two rows below its centre still overlap it.
    auto* wall = Engine::GameObject::Create("Wall");
    wall->SetLayer(17);
    wall->transform()->SetPosition({4.5f, 5.0f, 0});
    wall->AddComponent<Engine::BoxCollider2D>()->SetSize({2.8f, 5.0f});
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) field.At(x, y).bestDirection = &D::South;
    field.ProcessObstacles();
    EXPECT_EQ(field.At(5, 3).bestDirection, &D::East);   // right of the centre
    EXPECT_EQ(field.At(3, 3).bestDirection, &D::West);   // left of it
    EXPECT_EQ(field.At(4, 3).bestDirection, &D::West);   // straight below: equal goes West
    EXPECT_EQ(field.At(4, 4).bestDirection, &D::North);  // less than a diameter below
}

}  // namespace
