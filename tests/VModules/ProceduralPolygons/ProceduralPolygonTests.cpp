/*
 * Drives the polygon component on a real canvas, from its settings through UpdateGeometry to the
 * drawn vertices and the claim it holds in the mesh cache. Setting a value changes the look, and
 * UpdateGeometry then fetches the mesh for it and moves the claim; disabling gives the claim up.
 * The last test changes the polygon through stylizers instead of direct calls. World, screen size
 * and cache are shared between tests, so the fixture resets them before and after each one.
 */
#include <gtest/gtest.h>

#include "Engine/Core/World.h"
#include "VModules/ProceduralPolygons/ProceduralPolygon.h"
#include "VModules/ProceduralPolygons/Styles.h"

using namespace VModules::ProceduralPolygons;
using namespace Engine;
using namespace Engine::UI;

namespace {
class PolygonTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Instance().Reset();
        MeshGenerator::ClearAll();
        SetScreenSize({800, 800});
        canvas = CreateCanvas("UI", 0);
        canvas->scaleMode = ScaleMode::ConstantPixelSize;
    }
    void TearDown() override {
        World::Instance().Reset();
        MeshGenerator::ClearAll();
        SetScreenSize({0, 0});
    }
    ProceduralPolygon* Make(Vector2 pivot = {0.5f, 0.5f}) {
        GameObject* go = CreateUIObject("poly", canvas->transform());
        auto* rt = go->GetComponent<RectTransform>();
        rt->sizeDelta = {100, 50};
        rt->pivot = pivot;
        return go->AddComponent<ProceduralPolygon>();
    }
    Canvas* canvas = nullptr;
};

// The limits start beyond any expected coordinate so that the first vertex replaces them. An empty
// mesh would leave them in place and give a negative width and height, so callers pass only meshes
// that draw something.
Rect Bounds(const VertexHelper& vh) {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (auto& v : vh.vertices()) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}
}  // namespace

TEST_F(PolygonTest, SettersClampWidthsAndCounts) {
    ProceduralPolygon* p = Make();
    // Each value is read back through the component, so the checks hold for what the polygon
    // really uses: -2 and -4 become 0, and a round keeps at least one vertex even when 0 is asked
    // for.
    BodySettings body = BodySettings::DefaultValues();
    body.antialiasingWidth(-2);
    p->SetBodySettings(body);
    EXPECT_EQ(p->GetBodySettings().antialiasingWidth(), 0);
    p->SetVerticesSettings(VerticesSettings::Custom(-1, 0));
    EXPECT_EQ(p->GetVerticesSettings().unitsPerVertexInRounds(), 0);
    EXPECT_EQ(p->GetVerticesSettings().maxVerticesInRound(), 1);
    StrokeSettings stroke = StrokeSettings::Colored(Color::Black(), -4, OutlinePosition::Inside);
    p->SetStrokeSettings(stroke);
    EXPECT_EQ(p->GetStrokeSettings().width(), 0);
    EXPECT_FALSE(p->raycastTarget);
}

// The pivot is not part of the key, so both polygons claim one entry and the shift is added per
// polygon. With pivot (0, 0) the centre of a 100 by 50 rectangle lies (50, 25) from the pivot,
// which is the difference expected here.
TEST_F(PolygonTest, APivotOffTheCentreShiftsTheSharedMesh) {
    ProceduralPolygon* corner = Make({0, 0});
    ProceduralPolygon* centred = Make();
    Rect a = Bounds(corner->UpdateGeometry());
    Rect b = Bounds(centred->UpdateGeometry());
    EXPECT_NEAR(a.x - b.x, 50, 1e-4);
    EXPECT_NEAR(a.y - b.y, 25, 1e-4);
    EXPECT_NEAR(a.width, b.width, 1e-4);
    ASSERT_TRUE(corner->key().has_value());
    EXPECT_EQ(MeshGenerator::OwnerCount(*corner->key()), 2);  // one entry for both
    // The shared data stayed centred: a third polygon still draws centred.
    ProceduralPolygon* third = Make();
    EXPECT_NEAR(Bounds(third->UpdateGeometry()).x, b.x, 1e-4);
}

TEST_F(PolygonTest, ReversedCornersDrawNothingAndReleaseTheOldClaim) {
    ProceduralPolygon* p = Make();
    p->UpdateGeometry();
    ASSERT_TRUE(p->key().has_value());
    MeshGenerator::Key old = *p->key();
    auto reversed = ShapeGenerator::DefaultCorners();
    std::reverse(reversed.begin(), reversed.end());
    // Corners in reverse order give no mesh. The polygon still drops its claim on the old entry,
    // which had no other owner and so leaves the cache, while key() keeps the last look that was
    // drawn. A key with a value is thus no proof that an entry exists.
    p->SetCorners(reversed);
    EXPECT_EQ(p->UpdateGeometry().currentVertCount(), 0);
    EXPECT_FALSE(MeshGenerator::Contains(old));
    ASSERT_TRUE(p->key().has_value());
    EXPECT_TRUE(*p->key() == old);
}

TEST_F(PolygonTest, DisablingReleasesTheEntry) {
    ProceduralPolygon* p = Make();
    p->UpdateGeometry();
    // Copied first, because disabling empties the polygon's own key and the cache could not be
    // asked about it afterwards.
    MeshGenerator::Key key = *p->key();
    p->SetEnabled(false);
    EXPECT_FALSE(p->key().has_value());
    EXPECT_FALSE(MeshGenerator::Contains(key));
}

TEST_F(PolygonTest, StylesApplyTheirPartsInOrder) {
    ProceduralPolygon* p = Make();
    p->GetComponent<RectTransform>()->sizeDelta = {100, 40};

    auto rounding = std::make_shared<RoundingStyle>();
    rounding->cornersRoundings.assign(4, {true, 0.5f});
    auto* rs = p->gameObject()->AddComponent<RoundingStylizer>();
    // The stylizer needs its target before SetStyle, which applies the style to the polygon at
    // once.
    rs->m_proceduralPolygon = p;
    rs->SetStyle(rounding);
    for (auto& c : p->corners()) {
        EXPECT_TRUE(c.isPercentValue);
        EXPECT_EQ(c.value, 0.5f);
    }
    // Half of half the shorter edge: tangent 10, 17 points per corner at one unit per point.
    p->SetVerticesSettings(VerticesSettings::Custom(1, 64));
    // Stroke and body fade are switched off so that only the body's ring is left and the count is
    // just the outline: 4 * 17 = 68.
    p->SetStrokeSettings(StrokeSettings::WithoutStroke());
    p->SetBodySettings(BodySettings::Custom(Color::White(), LineWidth::WithoutLine()));
    EXPECT_EQ(p->UpdateGeometry().currentVertCount(), 4 * 17);

    auto corners = std::make_shared<CornersStyle>();
    corners->cornersColors = {Color(1, 0, 0, 1), Color(0, 1, 0, 1)};
    auto body = std::make_shared<BodyStyle>();
    body->body = BodySettings::Colored(Color(0, 0, 1, 1));
    auto all = std::make_shared<ProceduralPolygonStyle>();
    all->bodyStyle = body;
    all->cornersStyle = corners;
    auto* ps = p->gameObject()->AddComponent<ProceduralPolygonStylizer>();
    ps->m_proceduralPolygon = p;
    bool sawAll = false;
    // The listener looks at both parts while the notice is being sent, so it proves that body and
    // corners are already applied by then and not merely once SetStyle has returned.
    ps->OnStyleChanged.Add([&] {
        sawAll = p->GetBodySettings().color() == Color(0, 0, 1, 1) && p->corners()[1].color == Color(0, 1, 0, 1);
    });
    ps->SetStyle(all);
    EXPECT_TRUE(sawAll);
    EXPECT_EQ(p->corners()[0].color, Color(1, 0, 0, 1));
    EXPECT_EQ(p->corners()[2].color, Color::White());  // beyond the style's entries
    int notices = 0;
    // Added after the first style was set, so the count covers only the null style, which must
    // raise no notice.
    ps->OnStyleChanged.Add([&] { ++notices; });
    ps->SetStyle(nullptr);
    EXPECT_EQ(notices, 0);
}
