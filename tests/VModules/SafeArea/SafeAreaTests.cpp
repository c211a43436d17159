/*
 * Checks the way from the screen's safe area to a laid out rectangle. Pixel insets are taken from
 * screen size and safe area, divided by the canvas scale, adjusted by the container's margins and
 * then applied to its edges when a frame runs. A separate detector decides whether a canvas has
 * changed enough to matter. Screen size and safe area are global, so the fixture sets them before
 * each test and clears them afterwards.
 */
#include <gtest/gtest.h>

#include "Engine/Core/World.h"
#include "VModules/SafeArea/SafeArea.h"

using namespace VModules::SafeArea;
using namespace Engine;
using namespace Engine::UI;

namespace {
class SafeAreaTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Instance().Reset();
        SetScreenSize({1080, 2340});
        SetSafeArea({0, 90, 1080, 2160});  // y 90 .. 2250
    }
    void TearDown() override {
        World::Instance().Reset();
        SetScreenSize({0, 0});
        SetSafeArea({});
    }
    // A canvas of scale factor 2.
    Canvas* MakeCanvas() {
        Canvas* c = CreateCanvas("UI", 0);
        // Both ratios are 2, 1080 / 540 and 2340 / 1170, so the scale does not depend on which
        // side it is matched to.
        c->referenceResolution = {540, 1170};
        return c;
    }
};
}  // namespace

TEST_F(SafeAreaTest, InsetsInPixelsAndCanvasUnits) {
    SafeAreaOffsets px = Utils::GetSafeAreaOffsets();
    EXPECT_EQ(px, SafeAreaOffsets(0, 0, 90, 90));
    Canvas* c = MakeCanvas();
    ASSERT_FLOAT_EQ(c->scaleFactor(), 2);
    GameObject* go = CreateUIObject("panel", c->transform());
    EXPECT_EQ(Utils::GetScaledSafeAreaOffsets(c, go->transform()), SafeAreaOffsets(0, 0, 45, 45));
    // Past the right edge gives 0, a negative left stays negative.
    SetSafeArea({-10, 0, 1200, 2340});
    // The right edge lies at -10 + 1200 = 1190, which is 110 past the 1080 wide screen, and that
    // side is cut to 0.
    SafeAreaOffsets odd = Utils::GetSafeAreaOffsets();
    EXPECT_EQ(odd.right, 0);
    EXPECT_EQ(odd.left, -10);
}

TEST_F(SafeAreaTest, MarginsPerSide) {
    // An enabled side gets the larger of inset and minimum, plus the added margin: max(0, 20) + 10
    // = 30 and max(45, 20) + 10 = 55. A disabled side gets 0, whatever its margins.
    struct Case { bool enabled; float inset; float expected; } cases[] = {{true, 0, 30}, {true, 45, 55}, {false, 45, 0}};
    Canvas* c = MakeCanvas();
    GameObject* go = CreateUIObject("area", c->transform());
    auto* area = go->AddComponent<SafeAreaContainer>();
    area->m_minTopMargin = 20;
    area->m_addTopMargin = 10;
    for (auto k : cases) {
        SCOPED_TRACE(k.inset);
        area->m_hasTopSafeArea = k.enabled;
        EXPECT_FLOAT_EQ(area->CalculateOffsets({0, 0, 0, k.inset}).top, k.expected);
    }
    // Invalid insets keep the last valid ones.
    area->m_hasTopSafeArea = true;
    // The loop ended on a disabled side with offset 0, so a valid 55 is stored again before the
    // NaN arrives.
    area->CalculateOffsets({0, 0, 0, 45});
    area->CalculateOffsets({0, 0, 0, std::nanf("")});
    EXPECT_FLOAT_EQ(area->offset().top, 55);
    EXPECT_EQ(SafeAreaOffsets(1, 2, 3, 4).ToString(), "(left: 1 right: 2 bottom: 3 top: 4");
    EXPECT_EQ(Utils::GenerateName("Safe", false, true, false, true), "Safe (right, top)");
    EXPECT_EQ(Utils::GenerateName("Safe", false, false, false, false), "Safe");
}

TEST_F(SafeAreaTest, TheContainerPullsItsEdgesIn) {
    Canvas* c = MakeCanvas();
    GameObject* go = CreateUIObject("area", c->transform());
    auto* area = go->AddComponent<SafeAreaContainer>();
    area->m_hasTopSafeArea = area->m_hasBottomSafeArea = true;
    World::Instance().RunFrame();
    World::Instance().RunFrame();
    Rect r = go->GetComponent<RectTransform>()->CanvasRect();
    // The 90 pixel insets become 45 units each at scale 2, so the bottom edge rises by 45 and the
    // height loses both.
    EXPECT_FLOAT_EQ(r.y, 45);
    EXPECT_FLOAT_EQ(r.height, 1170 - 90);
    EXPECT_TRUE(area->drivesRectangle());
}

TEST_F(SafeAreaTest, DetectorCountsOnlyChangesOfAUnitOrMore) {
    Canvas* c = MakeCanvas();
    c->scaleMode = ScaleMode::ConstantPixelSize;  // a pixel is a canvas unit
    auto* d = CanvasChangeDetector::GetDetector(c);
    EXPECT_EQ(CanvasChangeDetector::GetDetector(c), d);
    EXPECT_TRUE(d->CheckChanged());  // the first frame always counts
    EXPECT_FALSE(d->CheckChanged());
    c->transform()->SetLocalScale({1.5f, 1.5f, 1});
    EXPECT_FALSE(d->CheckChanged());
    SetScreenSize({1080.5f, 2340});
    EXPECT_FALSE(d->CheckChanged());
    // The width is compared with the last one that counted, 1080, and not with the 1080.5 just
    // ignored. Small changes therefore add up until they reach one unit.
    SetScreenSize({1081, 2340});  // one unit wider
    EXPECT_TRUE(d->CheckChanged());
    SetScreenSize({2340, 1082});
    EXPECT_TRUE(d->CheckChanged());  // the screen turned
}

TEST_F(SafeAreaTest, AnElementPlacedUnderACanvasLaterFollowsInItsNextFrame) {
    GameObject* go = CreateUIObject("late", nullptr);
    auto* area = go->AddComponent<SafeAreaContainer>();
    area->m_hasTopSafeArea = true;
    // This frame must run while there is no parent, so that the container has already looked for a
    // canvas and found none before it is moved.
    World::Instance().RunFrame();
    EXPECT_EQ(area->rootCanvas(), nullptr);
    Canvas* c = MakeCanvas();
    go->transform()->SetParent(c->transform(), false);
    World::Instance().RunFrame();
    EXPECT_EQ(area->rootCanvas(), c);
    EXPECT_FLOAT_EQ(area->offset().top, 45);
}
