/*
 * Checks the colour gradient, the rectangle scaler and the invisible hit area of the UI goodies.
 * The blend arithmetic is tested as a plain function, while the other tests build objects under a
 * canvas that the fixture makes anew for each of them. Gradient tests put a small mesh graphic and
 * the gradient on one object, then read the vertex colours that UpdateGeometry returns.
 */
#include <gtest/gtest.h>

#include "Engine/Core/World.h"
#include "VModules/UIGoodies/UIGradient.h"

using namespace VModules::UIGoodies;
using namespace Engine;
using namespace Engine::UI;

TEST(UIGradient, BlendModes) {
    // Multiply scales each channel by gradient/255, alpha included: 200 * 128 / 255 gives 100.
    // Additive stops at 255, so 200 + 100 does not wrap. None takes the gradient's colour but
    // keeps the vertex alpha, 128 here, and a mode outside the enum leaves the vertex colour as it
    // was.
    struct Case { const char* name; UIGradient::BlendMode mode; Color32 vertex, gradient, expected; } cases[] = {
        {"multiply", UIGradient::BlendMode::Multiply, {200, 100, 50, 255}, {128, 255, 0, 128}, {100, 100, 0, 128}},
        {"additive", UIGradient::BlendMode::Additive, {200, 100, 50, 255}, {100, 100, 100, 255}, {255, 200, 150, 255}},
        {"none", UIGradient::BlendMode::None, {200, 100, 50, 128}, {10, 20, 30, 255}, {10, 20, 30, 128}},
        {"unknown mode", static_cast<UIGradient::BlendMode>(7), {1, 2, 3, 4}, {9, 9, 9, 9}, {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UIGradient::Blend(c.vertex, c.gradient, c.mode), c.expected);
    }
}

namespace {
class GoodiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The world and the screen size are shared by the whole process, so both are set before
        // the canvas is made and put back in TearDown.
        World::Instance().Reset();
        SetScreenSize({400, 400});
        canvas = CreateCanvas("UI", 0);
        canvas->scaleMode = ScaleMode::ConstantPixelSize;
    }
    void TearDown() override {
        World::Instance().Reset();
        SetScreenSize({0, 0});
    }
    Canvas* canvas = nullptr;
};

// A white quad, plus a vertex halfway up its left edge.
struct HalfwayQuad : MaskableGraphic {
    Vector2 size{100, 100};
    void OnPopulateMesh(VertexHelper& vh) override {
        vh.Clear();
        Color32 w{255, 255, 255, 255};
        vh.AddVert({0, 0, 0}, w, {});
        vh.AddVert({0, size.y, 0}, w, {});
        vh.AddVert({size.x, size.y, 0}, w, {});
        vh.AddVert({size.x, 0, 0}, w, {});
        // Vertex 4 exists to sample the gradient between its ends; its triangle lies along the
        // left edge and has no area.
        vh.AddVert({0, size.y / 2, 0}, w, {});
        vh.AddTriangle(0, 1, 2);
        vh.AddTriangle(2, 3, 0);
        vh.AddTriangle(0, 4, 1);
    }
};
}  // namespace

TEST_F(GoodiesTest, VerticalGradientOnAWhiteQuad) {
    GameObject* go = CreateUIObject("q", canvas->transform());
    auto* quad = go->AddComponent<HalfwayQuad>();
    auto* g = go->AddComponent<UIGradient>();
    g->bottomLeftColor({0, 0, 0, 255});
    g->bottomRightColor({0, 0, 0, 255});
    const auto& vh = quad->UpdateGeometry();
    EXPECT_EQ(vh.vertices()[0].color, (Color32{0, 0, 0, 255}));
    EXPECT_EQ(vh.vertices()[1].color, (Color32{255, 255, 255, 255}));
    // Halfway between black and white is 127.5, and the fraction is dropped.
    EXPECT_EQ(vh.vertices()[4].color, (Color32{127, 127, 127, 255}));
}

TEST_F(GoodiesTest, AMeshWithoutExtentTakesTheGradientMiddle) {
    GameObject* go = CreateUIObject("flat", canvas->transform());
    auto* quad = go->AddComponent<HalfwayQuad>();
    quad->size = {0, 100};  // no width: every x fraction would divide by zero
    auto* g = go->AddComponent<UIGradient>();
    g->topLeftColor({0, 0, 0, 255});
    g->topRightColor({200, 200, 200, 255});
    const auto& vh = quad->UpdateGeometry();
    // The middle between 0 and 200 shows that x counts as one half when the mesh has no width.
    EXPECT_EQ(vh.vertices()[1].color, (Color32{100, 100, 100, 255}));
}

TEST_F(GoodiesTest, WritingTheSameColourMarksTheGraphicOnce) {
    GameObject* go = CreateUIObject("q", canvas->transform());
    auto* quad = go->AddComponent<HalfwayQuad>();
    auto* g = go->AddComponent<UIGradient>();
    // Read after both components are added, so that only the two colour writes count.
    int before = quad->verticesDirtyCount();
    g->topLeftColor({1, 2, 3, 4});
    g->topLeftColor({1, 2, 3, 4});
    EXPECT_EQ(quad->verticesDirtyCount(), before + 1);
}

TEST_F(GoodiesTest, ScalerKeepsTheFootprintOnTheParent) {
    // The anchors lie 0.5 / scale either side of the centre: scale 2 gives 0.5 - 0.25 = 0.25 and
    // 0.5 + 0.25 = 0.75. The rect is then half the parent's width, and the doubled scale brings it
    // back to 200.
    struct Case { float scale; float anchorMin; float anchorMax; } cases[] = {{2, 0.25f, 0.75f}, {0.5f, -0.5f, 1.5f}};
    for (auto c : cases) {
        SCOPED_TRACE(c.scale);
        GameObject* parent = CreateUIObject("parent", canvas->transform());
        parent->GetComponent<RectTransform>()->sizeDelta = {200, 100};
        GameObject* go = CreateUIObject("content", parent->transform());
        auto* s = go->AddComponent<RectangleScaler>();
        s->scale(c.scale);
        auto* rt = go->GetComponent<RectTransform>();
        EXPECT_FLOAT_EQ(rt->anchorMin.x, c.anchorMin);
        EXPECT_FLOAT_EQ(rt->anchorMax.y, c.anchorMax);
        EXPECT_EQ(go->transform()->localScale(), (Vector3{c.scale, c.scale, 1}));
        Rect own = rt->CanvasRect(), p = parent->GetComponent<RectTransform>()->CanvasRect();
        EXPECT_NEAR(own.width, p.width, 1e-3);
        EXPECT_NEAR(own.x, p.x, 1e-3);
    }
}

TEST_F(GoodiesTest, AScaleOfZeroIsRefused) {
    GameObject* go = CreateUIObject("content", canvas->transform());
    auto* s = go->AddComponent<RectangleScaler>();
    s->scale(2);
    s->scale(0);
    s->scale(-1);
    EXPECT_EQ(s->scale(), 2);
    // The anchors still belong to scale 2, so a refused value changes neither the number nor the
    // layout.
    EXPECT_FLOAT_EQ(go->GetComponent<RectTransform>()->anchorMin.x, 0.25f);
}

TEST_F(GoodiesTest, RaycastTargetOnlyCatchesHits) {
    GameObject* go = CreateUIObject("hit", canvas->transform());
    go->GetComponent<RectTransform>()->Stretch();
    go->AddComponent<RaycastTarget>();
    EXPECT_EQ(EventSystem::Current().Raycast({200, 200}), go);
}
