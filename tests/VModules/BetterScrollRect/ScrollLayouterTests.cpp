/*
 * Checks the easing curves, the value animations built on them, and the horizontal and vertical
 * scroll layouters. The layouter tests share a fixture that empties the one World, sets a 1000 by
 * 1000 screen and builds a viewport with an empty content rectangle for each list. A test sets the
 * layouter's options first and adds items afterwards, because adding is what lays the list out
 * here and no test asks for a new layout. Scrolls with duration 0 are read back at once, while
 * animated scrolls, culling and snapping are read after the World has run frames.
 */
#include <gtest/gtest.h>

#include "Engine/Core/World.h"
#include "VModules/BetterScrollRect/ScrollLayouter.h"

using namespace VModules::BetterScrollRect;
using namespace VModules::BetterScrollRect::Animation;
using namespace Engine;
using namespace Engine::UI;

// Goes through the enum by number, 0 to 30, so a curve added beyond 30 needs a higher bound here.
// The duration is 2 rather than 1 so that an Evaluate which forgot to divide time by duration
// would fail.
TEST(EaseManager, EveryCurveRunsFromZeroToOne) {
    for (int e = 0; e <= 30; ++e) {
        SCOPED_TRACE(e);
        EXPECT_NEAR(EaseManager::Evaluate(static_cast<Ease>(e), 0, 2), 0, 1e-4);
        EXPECT_NEAR(EaseManager::Evaluate(static_cast<Ease>(e), 2, 2), 1, 1e-4);
    }
    // Values come from the usual formulas at half time: OutQuad is 1 - 0.5 * 0.5 = 0.75 and
    // InCubic is 0.5 cubed = 0.125. OutBack gives about 1.088, which shows that Evaluate itself
    // doesn't clamp to 1.
    struct Case { Ease ease; float t; float value; } cases[] = {
        {Ease::Linear, 0.25f, 0.25f}, {Ease::InQuad, 0.5f, 0.25f}, {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f}, {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutBack, 0.5f, 1.0876975f}, {static_cast<Ease>(99), 0.5f, 0.75f} /* outside: OutQuad */};
    for (auto c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(EaseManager::Evaluate(c.ease, c.t, 1), c.value, 1e-4);
    }
}

TEST(AnimationData, VectorsStopAtTheEndValue) {
    AnimationDataVector2 a;
    a.Start({0, 0}, {10, 0}, 1, Ease::OutBack);
    // Update takes a time step, not a point in time. At 0.6 of the second OutBack stands near 1.1,
    // which would give about 11, so the vector is held at 10 while the animation still counts as
    // running.
    EXPECT_LE(a.Update(0.6f).x, 10.f);  // would overshoot past 10
    EXPECT_TRUE(a.isAnimating);
    // The steps add up to 1.1, past the duration of 1, so the value must be exactly the end value
    // and the animation must finish.
    EXPECT_EQ(a.Update(0.5f).x, 10.f);
    EXPECT_FALSE(a.isAnimating);
}

namespace {
class ScrollTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Instance().Reset();
        SetScreenSize({1000, 1000});
        canvas = CreateCanvas("UI", 0);
        canvas->scaleMode = ScaleMode::ConstantPixelSize;
    }
    void TearDown() override {
        World::Instance().Reset();
        SetScreenSize({0, 0});
    }
    // Builds a scroll view in the order the layouter needs: the ScrollRect gets its content before
    // the layouter is added beside it. Each call points sr at the newest list, so a test with two
    // lists must read the first one's content before making the second.
    template <class L>
    L* MakeList(Vector2 viewport) {
        GameObject* view = CreateUIObject("list", canvas->transform());
        auto* rt = view->GetComponent<RectTransform>();
        // With both anchors on one point the sizeDelta is the real size, so the viewport is
        // exactly what the caller passed.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->sizeDelta = viewport;
        sr = view->AddComponent<ScrollRect>();
        GameObject* content = CreateUIObject("content", view->transform());
        sr->content = content->GetComponent<RectTransform>();
        return view->AddComponent<L>();
    }
    // The item starts out under the canvas. AddItem is what moves it below the content, so an item
    // that was never added isn't part of any list.
    ScrollLayoutItem* Item(Vector2 size) {
        GameObject* go = CreateUIObject("item" + std::to_string(++count), canvas->transform());
        go->GetComponent<RectTransform>()->sizeDelta = size;
        return go->AddComponent<ScrollLayoutItem>();
    }
    Canvas* canvas = nullptr;
    ScrollRect* sr = nullptr;
    int count = 0;
};
}  // namespace

TEST_F(ScrollTest, CompactColumnsTakeWhatFitsTheViewportHeight) {
    // With height 140 the second item sits at y = -(140 + 10) = -150, as y points up, and the
    // third opens a column at x = 100 + 10 = 110, making the width 110 + 100 = 210. With height
    // 150 each item has its own column, and the width is 3 * 100 + 2 * 10 = 320.
    struct Case { float itemHeight; std::vector<Vector2> positions; float contentWidth; } cases[] = {
        {140, {{0, 0}, {0, -150}, {110, 0}}, 210},      // 140 + 10 + 140 <= 300
        {150, {{0, 0}, {110, 0}, {220, 0}}, 320},       // 150 + 10 + 150 > 300
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.itemHeight);
        auto* l = MakeList<HorizontalScrollRectLayouter>({300, 300});
        l->m_compactMode = true;
        l->m_spacing = {10, 10};
        for (int i = 0; i < 3; ++i) l->AddItem(Item({100, c.itemHeight}));
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(l->allItems()[i]->GetPosition().x, c.positions[i].x);
            EXPECT_FLOAT_EQ(l->allItems()[i]->GetPosition().y, c.positions[i].y);
        }
        EXPECT_FLOAT_EQ(sr->content->sizeDelta.x, c.contentWidth);
        // Across the scroll direction the content keeps the viewport's height, whatever the
        // columns fill.
        EXPECT_FLOAT_EQ(sr->content->sizeDelta.y, 300);
    }
}

TEST_F(ScrollTest, VerticalLinesPackAcrossTheWidth) {
    auto* l = MakeList<VerticalScrollRectLayouter>({300, 300});
    l->m_compactMode = true;
    l->m_spacing = {10, 20};
    l->m_contentAlignment = EVerticalContentAlignment::Left;
    // Two items fit on a line, as 140 + 10 + 140 = 290 <= 300. The third goes to y = -(50 + 20) =
    // -70, and the content is 50 + 20 + 50 = 120 high.
    for (int i = 0; i < 3; ++i) l->AddItem(Item({140, 50}));
    EXPECT_EQ(l->allItems()[1]->GetPosition(), (Vector2{150, 0}));
    EXPECT_EQ(l->allItems()[2]->GetPosition(), (Vector2{0, -70}));
    EXPECT_FLOAT_EQ(sr->content->sizeDelta.y, 120);
}

TEST_F(ScrollTest, TheFirstItemResetsThePositionAndTakesTheFocus) {
    auto* l = MakeList<HorizontalScrollRectLayouter>({300, 300});
    ScrollLayoutItem* first = Item({200, 100});
    ScrollLayoutItem* second = Item({200, 100});
    int focusNotices = 0;
    // Listens before the item is added, so a focus change caused by adding a second item would be
    // counted.
    second->OnFocus.push_back([&](bool) { ++focusNotices; });
    l->AddItem(first);
    l->AddItem(second);
    EXPECT_EQ(l->currentFocus(), first);
    EXPECT_TRUE(first->isFocus());
    EXPECT_EQ(first->transform()->parent(), sr->content->transform());
    EXPECT_EQ(focusNotices, 0);

    auto* never = MakeList<HorizontalScrollRectLayouter>({300, 300});
    // In this mode neither being the first item nor being scrolled to may send a focus notice.
    never->m_focusMode = EFocusOption::NEVER;
    ScrollLayoutItem* lonely = Item({100, 100});
    int notices = 0;
    lonely->OnFocus.push_back([&](bool) { ++notices; });
    never->AddItem(lonely);
    never->ScrollToItemIndex(0, 0, Ease::Linear);
    EXPECT_EQ(notices, 0);
}

TEST_F(ScrollTest, ScrollToPercentClampsAndIgnoresTinyMoves) {
    auto* l = MakeList<HorizontalScrollRectLayouter>({300, 300});
    for (int i = 0; i < 5; ++i) l->AddItem(Item({100, 100}));
    l->ScrollToPercent(1.5f, 0, Ease::Linear);
    EXPECT_FLOAT_EQ(sr->normalizedPosition().x, 1);
    // Five items with the default spacing of 10 make 5 * 100 + 4 * 10 = 540, so the content can
    // travel 240 and 1.5 is cut to the far end.
    EXPECT_FLOAT_EQ(sr->content->anchoredPosition.x, -(540 - 300));
    Vector2 before = sr->content->anchoredPosition;
    // The target is only 0.0005 of the range away, about 0.12 units, so the content must not move
    // at all.
    l->ScrollToPercent(0.9995f, 0, Ease::Linear);
    EXPECT_EQ(sr->content->anchoredPosition, before);
    // With a duration the animation moves it frame by frame.
    l->ScrollToPercent(0, 0.5, Ease::OutQuad);
    World::Instance().RunSeconds(0.25);
    float mid = sr->normalizedPosition().x;
    EXPECT_GT(mid, 0);
    EXPECT_LT(mid, 1);
    // By now 0.75 seconds have run for an animation of 0.5, so it must have landed exactly on its
    // target.
    World::Instance().RunSeconds(0.5);
    EXPECT_FLOAT_EQ(sr->normalizedPosition().x, 0);
}

TEST_F(ScrollTest, ScrollToItemMovesTheFocusEvenWithoutMoving) {
    auto* l = MakeList<HorizontalScrollRectLayouter>({300, 300});
    for (int i = 0; i < 5; ++i) l->AddItem(Item({100, 100}));
    // Item 1's centre (160) is 10 from the viewport's (150): the content moves.
    l->ScrollToItemIndex(1, 0, Ease::Linear);
    EXPECT_FLOAT_EQ(sr->content->anchoredPosition.x, -10);
    EXPECT_EQ(l->currentFocus(), l->allItems()[1]);
    sr->content->anchoredPosition.x = -10.5f;
    l->ScrollToItemIndex(1, 0, Ease::Linear);
    EXPECT_FLOAT_EQ(sr->content->anchoredPosition.x, -10.5f);  // within a unit: stays
    l->ScrollToNextItem(0, Ease::Linear);
    EXPECT_EQ(l->currentFocus(), l->allItems()[2]);
    // Removing the focused item keeps it recorded; the next item then starts from index 0.
    ScrollLayoutItem* focused = l->currentFocus();
    // The focus pointer is compared after the removal, so RemoveItem must neither clear it nor
    // pass the focus to a neighbour.
    EXPECT_TRUE(l->RemoveItem(focused));
    EXPECT_EQ(l->currentFocus(), focused);
    l->ScrollToNextItem(0, Ease::Linear);
    EXPECT_EQ(l->currentFocus(), l->allItems()[0]);
    EXPECT_FALSE(l->RemoveItemAt(17));
}

TEST_F(ScrollTest, CulledItemsFadeOutAndBackOnce) {
    auto* l = MakeList<HorizontalScrollRectLayouter>({300, 300});
    for (int i = 0; i < 6; ++i) l->AddItem(Item({100, 100}));
    ScrollLayoutItem* first = l->allItems()[0];
    auto* group = first->GetComponent<CanvasGroup>();
    group->alpha = 0.8f;  // changed after creation: showing restores the creation-time alpha
    int hides = 0, shows = 0;
    first->OnHide.AddListener([&] { ++hides; });
    first->OnShow.AddListener([&] { ++shows; });
    // The content is 650 wide and moves by 350, which puts the first item at -350 to -250, wholly
    // outside the viewport.
    l->ScrollToPercent(1, 0, Ease::Linear);
    World::Instance().RunFrame();
    World::Instance().RunFrame();
    EXPECT_FALSE(first->IsVisible());
    EXPECT_EQ(group->alpha, 0);
    // Hiding works through the CanvasGroup's alpha alone; the object stays active.
    EXPECT_TRUE(first->gameObject()->activeSelf());
    // The item is still outside at 0.99, so a further frame must not send OnHide again.
    l->ScrollToPercent(0.99f, 0, Ease::Linear);
    World::Instance().RunFrame();
    EXPECT_EQ(hides, 1);
    l->ScrollToPercent(0, 0, Ease::Linear);
    World::Instance().RunFrame();
    EXPECT_TRUE(first->IsVisible());
    EXPECT_EQ(group->alpha, 1);
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(hides, 1);
}

TEST_F(ScrollTest, DistanceToCentreDrivesEffectors) {
    auto* l = MakeList<HorizontalScrollRectLayouter>({300, 300});
    l->m_padding.left = 100;
    ScrollLayoutItem* item = Item({100, 100});
    auto* alpha = item->gameObject()->AddComponent<AlphaEffector>();
    alpha->m_target = item->GetComponent<CanvasGroup>();
    auto* scale = item->gameObject()->AddComponent<ScaleEffector>();
    scale->m_target = item->GetComponent<RectTransform>();
    // A value the layouter wouldn't report here, so the check for 0 proves that the callback ran.
    float reported = -9;
    item->OnUpdateDistanceToCenter.push_back([&](float d) {
        reported = d;
        alpha->OnUpdateDistanceToCenter(d);
        scale->OnUpdateDistanceToCenter(d);
    });
    l->AddItem(item);
    EXPECT_FLOAT_EQ(reported, 0);  // centred: 100 + 50 = 150
    EXPECT_FLOAT_EQ(alpha->m_target->alpha, 1);
    EXPECT_FLOAT_EQ(item->transform()->localScale().x, 1);
    // Calls the listener directly with 0.5, which tests the effectors' falloff without moving the
    // list.
    item->OnUpdateDistanceToCenter.back()(0.5f);
    EXPECT_FLOAT_EQ(alpha->m_target->alpha, 0.7f);
    EXPECT_FLOAT_EQ(item->transform()->localScale().x, 0.85f);
}

TEST_F(ScrollTest, AGlideSettlesOnTheCentralItemWhenSnapping) {
    auto* l = MakeList<HorizontalScrollRectLayouter>({300, 300});
    l->m_snapOnCentralItem = ESnapOption::ON_STOP;
    l->m_useInertiaStopper = false;
    for (int i = 0; i < 8; ++i) l->AddItem(Item({100, 100}));
    World::Instance().RunFrame();
    PointerEventData e;
    l->OnBeginDrag(e);  // restores the deceleration the first snap zeroed
    l->OnEndDrag(e);
    // Set after the drag has ended, so the glide runs with the restored deceleration. Negative x
    // moves the content left, towards later items.
    sr->SetVelocity({-400, 0});
    World::Instance().RunFrame();
    EXPECT_LT(sr->content->anchoredPosition.x, -10);  // gliding
    World::Instance().RunSeconds(4);
    EXPECT_EQ(sr->velocity().x, 0);
    int central = -1;
    // Must stop the test on failure, because -1 cast to size_t below would index far outside the
    // list.
    ASSERT_TRUE(l->GetIndexOfCentralItem(central));
    float centre = sr->content->anchoredPosition.x + l->allItems()[static_cast<size_t>(central)]->GetPosition().x + 50;
    // Content offset plus item position plus half the width gives the centre, for example -230 +
    // 330 + 50 = 150. The tolerance allows for a snap that leaves the content alone when it's
    // within one unit.
    EXPECT_NEAR(centre, 150, 1.01);
}
