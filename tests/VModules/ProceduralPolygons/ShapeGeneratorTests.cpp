/*
 * Checks the outline that polygon meshes are built on, from corner definitions to points with
 * normals and uv. CalculateShape tests the order and convexity of the corners, cuts each rounding
 * to the room its edges leave, and splits the arcs into segments; the tests take these steps apart
 * with sizes small enough to work out by hand. Output goes into a vector that the caller owns.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "VModules/ProceduralPolygons/ShapeGenerator.h"

using namespace VModules::ProceduralPolygons;
using Engine::Vector2;
using Corner = ShapeGenerator::Corner;

TEST(ShapeGenerator, SharpDefaultSquareStartsAtTheLastCorner) {
    std::vector<ShapeGenerator::Vertex> v;
    ShapeGenerator::CalculateShape(v, ShapeGenerator::DefaultCorners(), {100, 50}, false, 10, 32);
    ASSERT_EQ(v.size(), 4u);
    // The rectangle is centred on the origin with y pointing up, and the outline runs clockwise
    // from the lower right. Each normal is the unit diagonal of its corner, 1 / sqrt 2 on both
    // axes.
    const Vector2 expected[] = {{50, -25}, {-50, -25}, {-50, 25}, {50, 25}};
    const Vector2 normals[] = {{0.70710677f, -0.70710677f}, {-0.70710677f, -0.70710677f},
                               {-0.70710677f, 0.70710677f}, {0.70710677f, 0.70710677f}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(v[i].position.x, expected[i].x);
        EXPECT_FLOAT_EQ(v[i].position.y, expected[i].y);
        EXPECT_FLOAT_EQ(v[i].normal.x, normals[i].x);
        EXPECT_FLOAT_EQ(v[i].normal.y, normals[i].y);
        EXPECT_FLOAT_EQ(v[i].deviationRatio, 1);
    }
    // Without tiling the uv is the place inside the rectangle.
    EXPECT_FLOAT_EQ(v[0].uv.x, 1);
    EXPECT_FLOAT_EQ(v[0].uv.y, 0);
}

// The arc length divided by the units is rounded to the nearest whole number, then held between 4
// and the maximum: 31.4 gives 31, 62.8 is cut to 32, and 3.14 is raised to 4.
TEST(ShapeGenerator, ArcSegmentsFollowTheArcLength) {
    // A right angle of tangent 20: radius 20, arc 31.4159.
    struct Case { float units; int maxVertices; int segments; } cases[] = {
        {10, 32, 4}, {1, 32, 31}, {0.5f, 32, 32}, {0, 32, 4} /* not finite */, {10, 2, 4} /* the minimum wins */};
    for (auto c : cases) {
        SCOPED_TRACE(c.units);
        EXPECT_EQ(ShapeGenerator::ArcSegments(90, 20, c.units, c.maxVertices), c.segments);
    }
}

TEST(ShapeGenerator, RoundingIsLimitedByHalfTheShorterEdge) {
    // 100 × 40: L is 20 at every corner.
    struct Case { float value; bool percent; size_t vertices; } cases[] = {
        // tangent 10: radius 10, arc 15.7 → 16 segments of 1 → 17 points per corner
        {0.5f, true, 4 * 17},
        // tangent 20 = L: full arcs, 31 segments; shared end points written once
        {1, true, 4 * 31},
        // absolute 30 is cut to 20: the same full arcs
        {30, false, 4 * 31},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.value);
        auto corners = ShapeGenerator::DefaultCorners();
        // Only the rounding changes; the anchors stay those of the default rectangle. A percent
        // value is a share of L, so 0.5 means 0.5 * 20 = 10.
        for (auto& k : corners) { k.value = c.value; k.isPercentValue = c.percent; }
        std::vector<ShapeGenerator::Vertex> v;
        ShapeGenerator::CalculateShape(v, corners, {100, 40}, false, 1, 64);
        EXPECT_EQ(v.size(), c.vertices);
        for (auto& p : v) {  // every point stays on or inside the rectangle
            EXPECT_LE(std::fabs(p.position.x), 50.001f);
            EXPECT_LE(std::fabs(p.position.y), 20.001f);
        }
    }
}

TEST(ShapeGenerator, TiledUvRunsOnceRoundTheOutline) {
    std::vector<ShapeGenerator::Vertex> v;
    ShapeGenerator::CalculateShape(v, ShapeGenerator::DefaultCorners(), {100, 50}, true, 10, 32);
    // The first corner needs u = 0 where the outline starts and u = 1 where it ends, and one
    // vertex cannot hold both. The perimeter is 2 * (100 + 50) = 300, so the first edge, 100 long,
    // ends at a third.
    ASSERT_EQ(v.size(), 5u);  // the closing copy of the first vertex
    EXPECT_FLOAT_EQ(v[0].uv.x, 0);
    EXPECT_FLOAT_EQ(v[1].uv.x, 100.f / 300.f);
    EXPECT_FLOAT_EQ(v[4].uv.x, 1);
    EXPECT_FLOAT_EQ(ShapeGenerator::GetLength(v, 4), 300);
    EXPECT_FLOAT_EQ(ShapeGenerator::GetLength(v, 0), 0);
}

TEST(ShapeGenerator, OrderAndConvexity) {
    auto reversed = ShapeGenerator::DefaultCorners();
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(ShapeGenerator::CheckPolygonIsConvex(reversed, {100, 50}), ShapeGenerator::ConvexStatus::ReversedConvex);
    std::vector<ShapeGenerator::Vertex> v;
    // Reversed corners raise, unlike dented ones or too few corners, which just give an empty
    // result. A caller has to handle both outcomes.
    try {
        ShapeGenerator::CalculateShape(v, reversed, {100, 50}, false, 10, 32);
        FAIL() << "reversed corners must raise";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Incorrect vertices ordering in convex polygon");
    }

    // Points on one line turn neither way, so they show no wrong order and count as convex.
    std::vector<Corner> collinear(3);
    collinear[0].anchor = {0, 0};
    collinear[1].anchor = {0.5f, 0.5f};
    collinear[2].anchor = {1, 1};
    EXPECT_EQ(ShapeGenerator::CheckPolygonIsConvex(collinear, {100, 100}), ShapeGenerator::ConvexStatus::Convex);

    // An arrow head: one corner pushed inside.
    auto dented = ShapeGenerator::DefaultCorners();
    // The new corner sits between the two upper ones, 40 below the middle of the top edge: y = 50
    // - 40 = 10, well inside the square.
    dented.insert(dented.begin() + 2, Corner{{0, -40}, {0.5f, 1}});
    EXPECT_EQ(ShapeGenerator::CheckPolygonIsConvex(dented, {100, 100}), ShapeGenerator::ConvexStatus::NonConvex);
    ShapeGenerator::CalculateShape(v, dented, {100, 100}, false, 10, 32);
    EXPECT_TRUE(v.empty());
    ShapeGenerator::CalculateShape(v, std::vector<Corner>(2), {100, 100}, false, 10, 32);
    EXPECT_TRUE(v.empty());
}

TEST(ShapeGenerator, CornersWithoutStoredColourDrawWhite) {
    // Data stored without a colour would otherwise draw with whatever the field holds, here a
    // fully transparent one. AfterLoad puts white in its place and sets the flag, so the corner
    // then counts as having a colour.
    Corner c;
    c.color = Engine::Color::Clear();
    c.m_hasColorSerializedData = false;
    c.AfterLoad();
    EXPECT_EQ(c.color, Engine::Color::White());
    EXPECT_TRUE(c.m_hasColorSerializedData);
}
