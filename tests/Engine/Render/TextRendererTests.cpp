// A line of text in the world: drawn where its object stands, as high as its
// world height at the camera's scale, nothing for an empty text; its bounds
// follow what was drawn.
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Window/Window.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/TextRenderer.h"

using namespace Engine;

namespace {

class WorldText : public ::testing::Test {
protected:
    void SetUp() override {
        World::Instance().Reset();
        World::Instance().SetManualFrameStep(0.1);
        WindowOptions o;
        o.headless = true;
        o.width = 200;
        o.height = 100;
        Window::Open(o);
        GameObject::Create("cam")->AddComponent<Camera>();  // 10 pixels per unit
    }
    void TearDown() override {
        Window::CloseMain();
        World::Instance().Reset();
    }
    // Lit pixels (any channel above the clear colour's) in a column range of one row.
    static int LitIn(int y, int x0, int x1) {
        int lit = 0;
        for (int x = x0; x < x1; ++x) {
            unsigned char r, g, b;
            if (Window::Main()->ReadPixel(x, y, r, g, b) && (r > 120 || g > 120)) ++lit;
        }
        return lit;
    }
    static int LitRows(int x0, int x1) {
        int rows = 0;
        for (int y = 0; y < 100; ++y) rows += LitIn(y, x0, x1) > 0;
        return rows;
    }
};

TEST_F(WorldText, ALineIsDrawnAroundItsObjectAtItsWorldHeight) {
    auto* go = GameObject::Create("label");
    go->transform()->SetPosition({-5, 0, 0});  // 50 pixels left of the centre
    auto* text = go->AddComponent<TextRenderer>();
    text->SetHeight(3);  // 30 pixels high
    text->SetColor({1, 1, 0, 1});
    text->SetText("+1.5K");
    World::Instance().RunFrame();

    EXPECT_GT(LitRows(0, 100), 8) << "the glyphs stand in the left half";
    EXPECT_EQ(LitRows(100, 200), 0) << "nothing right of the centre";
    EXPECT_LE(LitRows(0, 100), 32) << "no taller than its line";
    const Rect drawn = text->bounds();
    EXPECT_NEAR(drawn.height, 3.f, 1e-4);
    EXPECT_NEAR(drawn.x + drawn.width / 2, -5.f, 1e-4);
    EXPECT_GT(drawn.width, 1.f);

    text->SetText("");
    World::Instance().RunFrame();
    EXPECT_EQ(LitRows(0, 200), 0) << "an empty text draws nothing";
    EXPECT_EQ(text->bounds(), Rect{});
}

TEST_F(WorldText, ACountdownsBoldTagsAreDrawnNotShown) {
    auto* plain = GameObject::Create("plain")->AddComponent<TextRenderer>();
    plain->SetHeight(3);
    plain->SetText("7时 0分");
    auto* tagged = GameObject::Create("tagged")->AddComponent<TextRenderer>();
    tagged->SetHeight(3);
    tagged->SetText("<b>7</b>时 <b>0</b>分");
    tagged->transform()->SetPosition({0, -3, 0});
    World::Instance().RunFrame();

    EXPECT_EQ(tagged->PlainText(), "7时 0分");
    // Bold digits are a little wider; the five characters of each tag are not there at all.
    EXPECT_GE(tagged->bounds().width, plain->bounds().width);
    EXPECT_LT(tagged->bounds().width, plain->bounds().width * 1.2f);
}

TEST_F(WorldText, AColourTagColoursItsPartOfTheLine) {
    auto* go = GameObject::Create("label");
    auto* text = go->AddComponent<TextRenderer>();
    text->SetHeight(4);
    text->SetColor({1, 1, 1, 1});
    text->SetText("<color=#00FF00>国国</color>");
    World::Instance().RunFrame();
    int green = 0, white = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            unsigned char r, g, b;
            if (!Window::Main()->ReadPixel(x, y, r, g, b)) continue;
            if (g > 180 && r < 80 && b < 80) ++green;
            if (r > 180 && g > 180 && b > 180) ++white;
        }
    EXPECT_GT(green, 30);
    EXPECT_EQ(white, 0) << "the tag's colour, not the label's";
}

}  // namespace
