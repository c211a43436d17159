/*
 * Checks how a polygon mesh is built from its settings and how finished meshes are shared. The
 * first tests go from settings to ring offsets, then through a Key and FillMesh to vertices,
 * indices and colours. The fixture tests drive the cache with AddMesh and RemoveMesh: the Key
 * picks the entry, and the owners claiming it decide how long it is kept. Cache and clock are
 * static state, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include "Engine/Core/World.h"
#include "VModules/ProceduralPolygons/MeshGenerator.h"
#include "VModules/ProceduralPolygons/ProceduralPolygon.h"
#include "VModules/ProceduralPolygons/Styles.h"

using namespace VModules::ProceduralPolygons;
using Engine::Color;
using Engine::Vector2;

TEST(MeshGenerator, RingOffsets) {
    // Offsets run outwards from the outline, negative ones lying inside it. In the last row an
    // outside stroke of width 4 covers 0 to 4, and each of its edges has a fade one unit wide
    // centred on it: -0.5 to 0.5 and 3.5 to 4.5. A stroke that is off leaves its four offsets at
    // 0.
    struct Case {
        const char* name;
        BodySettings body;
        StrokeSettings stroke;
        MeshGenerator::RingOffsets expected;  // body, bodyAA, strokeInnerAA, strokeInner, strokeOuter, strokeOuterAA
    } cases[] = {
        {"defaults", BodySettings::DefaultValues(), StrokeSettings::DefaultValues(), {-3, -2, -2, -2, -0.5f, 0.5f}},
        {"body only", BodySettings::DefaultValues(), StrokeSettings::WithoutStroke(), {0, 1, 0, 0, 0, 0}},
        {"outside stroke alone", BodySettings::WithoutBody(), StrokeSettings::Colored(Color::Black(), 4, OutlinePosition::Outside),
         {0, 1, -0.5f, 0.5f, 3.5f, 4.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = MeshGenerator::CalculateRingOffsets(c.body, c.stroke);
        EXPECT_FLOAT_EQ(r.body, c.expected.body);
        EXPECT_FLOAT_EQ(r.bodyAntialiasing, c.expected.bodyAntialiasing);
        EXPECT_FLOAT_EQ(r.strokeInnerAntialiasing, c.expected.strokeInnerAntialiasing);
        EXPECT_FLOAT_EQ(r.strokeInner, c.expected.strokeInner);
        EXPECT_FLOAT_EQ(r.strokeOuter, c.expected.strokeOuter);
        EXPECT_FLOAT_EQ(r.strokeOuterAntialiasing, c.expected.strokeOuterAntialiasing);
    }
}

// The six default offsets, -3, -2, -2, -2, -0.5 and 0.5, hold only four distinct values, because
// the body's fade ends where the stroke begins. Four rings are therefore enough.
TEST(MeshGenerator, DefaultLookHasBodyFanBandStrokeAndOuterFade) {
    MeshGenerator::Key key(BodySettings::DefaultValues(), StrokeSettings::DefaultValues(), ShadowSettings::DefaultValues(),
                           VerticesSettings::DefaultValues(), ShapeGenerator::DefaultCorners(), {100, 50});
    CustomVertexHelper h;
    MeshGenerator::FillMesh(h, key);
    // Rings: body, stroke inner, stroke outer, stroke outer fade; 4 vertices each.
    ASSERT_EQ(h.vertices.size(), 16u);
    // Fan (2) + body-to-stroke band (8) + stroke (8) + fade (8) triangles.
    EXPECT_EQ(h.indices.size(), (2u + 8 + 8 + 8) * 3);
    // The lower-right corner of the body sits at -3 along the diagonal, pushed by sqrt 2.
    EXPECT_NEAR(h.vertices[0].position.x, 50 - 3, 1e-4);
    EXPECT_NEAR(h.vertices[0].position.y, -25 + 3, 1e-4);
    EXPECT_EQ(h.vertices[0].color, (Engine::UI::Color32{255, 255, 255, 255}));
    // Rings are stored one after another, so 3 * 4 = 12 is the first vertex of the fourth ring, at
    // the same corner as vertex 0.
    EXPECT_EQ(h.vertices[12].color.a, 0);  // the outer fade is transparent
    EXPECT_NEAR(h.vertices[12].position.x, 50.5f, 1e-4);
}

TEST(MeshGenerator, ShadowMovesByItsOffsetAtItsAngle) {
    // Distance 5 at 90 degrees is a shift of (0, 5), which takes the corner at (50, -25) to (50,
    // -20). With body and stroke off and no fade line, the shadow's four vertices are the whole
    // mesh.
    ShadowSettings shadow = ShadowSettings::Custom(0, 5, 90, Color::Black(), LineWidth::WithoutLine());
    MeshGenerator::Key key(BodySettings::WithoutBody(), StrokeSettings::WithoutStroke(), shadow, VerticesSettings::DefaultValues(),
                           ShapeGenerator::DefaultCorners(), {100, 50});
    CustomVertexHelper h;
    MeshGenerator::FillMesh(h, key);
    ASSERT_EQ(h.vertices.size(), 4u);
    EXPECT_NEAR(h.vertices[0].position.x, 50, 1e-4);
    EXPECT_NEAR(h.vertices[0].position.y, -25 + 5, 1e-4);
}

namespace {
float g_now = 0;
float Now() { return g_now; }

class CacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        MeshGenerator::ClearAll();
        // The cache takes its time from this function, so a test sets the age of entries by
        // writing g_now and never has to wait.
        MeshGenerator::SetTimeSource(&Now);
        g_now = 0;
    }
    void TearDown() override {
        MeshGenerator::ClearAll();
        MeshGenerator::SetTimeSource(nullptr);
    }
    static MeshGenerator::Key Look(int i) {
        return MeshGenerator::Key(BodySettings::Colored(Color(i / 100.f, 0, 0, 1)), StrokeSettings::WithoutStroke(),
                                  ShadowSettings::DefaultValues(), VerticesSettings::DefaultValues(),
                                  ShapeGenerator::DefaultCorners(), {100, 50});
    }
    // Distinct owners: only their addresses are used.
    const ProceduralPolygon* Owner(int i) { return reinterpret_cast<const ProceduralPolygon*>(&owners[i]); }
    // One byte per owner gives 64 different addresses, so i must stay in 0 to 63. No polygon lives
    // there, so the pointers must not be dereferenced.
    char owners[64] = {};
};
}  // namespace

TEST_F(CacheTest, TheLeastRecentlyUsedSingleOwnerEntryIsEvicted) {
    for (int i = 0; i < 21; ++i) {
        g_now = static_cast<float>(i);
        MeshGenerator::AddMesh(Owner(i), nullptr, Look(i));
        // Look 0 has two owners: look 1 is the oldest with a single one.
        if (i == 0) MeshGenerator::AddMesh(Owner(40), nullptr, Look(0));
    }
    EXPECT_EQ(MeshGenerator::CacheSize(), 21);
    // The new look takes the place of look 1, last used at time 1. Look 0 is older still, but its
    // second owner protects it, so the size stays at 21.
    g_now = 31;
    MeshGenerator::AddMesh(Owner(21), nullptr, Look(21));
    EXPECT_EQ(MeshGenerator::CacheSize(), 21);
    EXPECT_TRUE(MeshGenerator::Contains(Look(0)));
    EXPECT_FALSE(MeshGenerator::Contains(Look(1)));
    EXPECT_TRUE(MeshGenerator::Contains(Look(2)));
    EXPECT_TRUE(MeshGenerator::Contains(Look(21)));
    EXPECT_EQ(MeshGenerator::SparePoolSize(), 0);  // evicted data is dropped, not pooled
}

TEST_F(CacheTest, EqualLooksShareAndTheLastOwnerFreesToThePool) {
    const auto& a = MeshGenerator::AddMesh(Owner(0), nullptr, Look(1));
    const auto& b = MeshGenerator::AddMesh(Owner(1), nullptr, Look(1));
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(MeshGenerator::OwnerCount(Look(1)), 2);
    // Owner 0 changes its look: its claim on the old entry goes.
    MeshGenerator::Key one = Look(1);
    // Passing the previous key lets one call swap claims: look 1 drops from two owners to one and
    // stays cached, while look 2 gets an entry of its own.
    MeshGenerator::AddMesh(Owner(0), &one, Look(2));
    EXPECT_EQ(MeshGenerator::OwnerCount(Look(1)), 1);
    MeshGenerator::RemoveMesh(Owner(1), Look(1));
    EXPECT_FALSE(MeshGenerator::Contains(Look(1)));
    EXPECT_EQ(MeshGenerator::SparePoolSize(), 1);
    const auto& c = MeshGenerator::AddMesh(Owner(2), nullptr, Look(3));
    EXPECT_EQ(MeshGenerator::SparePoolSize(), 0);  // the spare store was reused
    EXPECT_FALSE(c.vertices.empty());
}

TEST_F(CacheTest, SwitchedOffLayersOnlySplitEntriesThroughTheRawHash) {
    StrokeSettings offA = StrokeSettings::WithoutStroke(), offB = StrokeSettings::WithoutStroke();
    // The stroke is off in both keys, yet its colour still counts in the comparison, so two looks
    // that differ only there do not share an entry.
    offB.m_color = Color(1, 0, 0, 1);
    MeshGenerator::Key a(BodySettings::DefaultValues(), offA, ShadowSettings::DefaultValues(), VerticesSettings::DefaultValues(),
                         ShapeGenerator::DefaultCorners(), {10, 10});
    MeshGenerator::Key b(BodySettings::DefaultValues(), offB, ShadowSettings::DefaultValues(), VerticesSettings::DefaultValues(),
                         ShapeGenerator::DefaultCorners(), {10, 10});
    EXPECT_FALSE(a == b);  // hashes differ
    MeshGenerator::Key a2 = a;
    EXPECT_TRUE(a == a2);
}
