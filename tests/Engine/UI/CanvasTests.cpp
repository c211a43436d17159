/*
 * Exercises the interface without a visible window: layout, hit testing, clicks and drags, toggle
 * groups, and drawing read back pixel by pixel. Canvas coordinates run upwards from the lower
 * left, while screen pixels run downwards from the top, so nearly every expected number involves a
 * flip against the window height of 960. A scaled canvas is 1080 by 1920 units on a 540 by 960
 * window, which makes one unit half a pixel. World, main window and event system are shared, so
 * the fixture resets them around each test. Destroyed objects disappear at the end of a frame, and
 * several tests depend on whether a frame has run since.
 */
#include <gtest/gtest.h>
#include <functional>
#include <tuple>

#include "Engine/Window/Window.h"
#include "Engine/Core/World.h"
#include "Engine/UI/UI.h"

using namespace Engine;
using namespace Engine::UI;

namespace {
class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Instance().Reset();
        WindowOptions o;
        o.headless = true;
        // Exactly half the canvas reference in both directions, so positions convert with the
        // single factor 0.5.
        o.width = 540;
        o.height = 960;
        Window::Open(o);
        // A zero size makes the screen follow the window again, undoing any size an earlier test
        // has set.
        SetScreenSize({0, 0});
        // The event system outlives a test and may still hold a press or a hovered object from the
        // one before.
        EventSystem::Current().Reset();
    }
    void TearDown() override {
        World::Instance().Reset();
        Window::CloseMain();
    }
    // A panel of the given size centred at a canvas point.
    GameObject* Panel(Canvas* c, const char* name, Vector2 at, Vector2 size, Transform* parent = nullptr) {
        GameObject* go = CreateUIObject(name, parent ? parent : c->transform());
        auto* rt = go->GetComponent<RectTransform>();
        // Both anchors sit in the parent's lower left corner, so the position counts from there.
        // With a parent given, the point is relative to that parent and not to the canvas.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = at;
        rt->sizeDelta = size;
        // The image makes the panel visible and also lets taps hit it; a bare UI object is passed
        // through.
        go->AddComponent<Image>();
        return go;
    }
};

struct Clicks : Behaviour, IPointerClickHandler {
    int count = 0;
    void OnPointerClick(PointerEventData&) override { ++count; }
};
}  // namespace

TEST_F(CanvasTest, ScalerAndScreenRects) {
    Canvas* c = CreateCanvas("UI", 0);
    // 540x960 against 1080x1920: half size whatever the match.
    EXPECT_FLOAT_EQ(c->scaleFactor(), 0.5f);
    // 540 pixels divided by the factor 0.5 are 1080 canvas units.
    EXPECT_FLOAT_EQ(c->size().x, 1080);
    GameObject* p = Panel(c, "p", {100, 100}, {200, 100});
    Rect r = p->GetComponent<RectTransform>()->ScreenRect();
    // Canvas (0..200, 50..150) in canvas units, y up → pixels y down.
    EXPECT_FLOAT_EQ(r.x, 0);
    EXPECT_FLOAT_EQ(r.width, 100);
    // The upper edge is at 150 units, or 75 pixels above the bottom, and y names the upper edge on
    // screen.
    EXPECT_FLOAT_EQ(r.y, 960 - 75);
    EXPECT_FLOAT_EQ(r.height, 50);
    // Stretched child with offsets.
    GameObject* child = CreateUIObject("c", p->transform());
    auto* rt = child->GetComponent<RectTransform>();
    // The child first takes the parent's whole rectangle, 200 by 100; the two offsets then pull
    // each side in by 10, leaving 180 by 80.
    rt->Stretch();
    rt->SetOffsetMin({10, 10});
    rt->SetOffsetMax({-10, -10});
    Rect cr = rt->CanvasRect();
    EXPECT_FLOAT_EQ(cr.x, 10);
    EXPECT_FLOAT_EQ(cr.width, 180);
    EXPECT_FLOAT_EQ(cr.height, 80);
}

// What a graphic reads of the objects above it (the canvas it draws on, its
// rectangles, the groups' alpha) is kept between frames: each change of the
// hierarchy or of the screen must reach the very next read.
TEST_F(CanvasTest, WhatAGraphicReadsOfTheObjectsAboveItFollowsEveryChangeAtOnce) {
    Canvas* a = CreateCanvas("A", 0);  // 540 × 960 against 1080 × 1920: half size
    Canvas* b = CreateCanvas("B", 1);
    // One unit is one pixel on this canvas, so a move from A to B changes the screen rectangle
    // even where the canvas rectangle stays the same.
    b->scaleMode = ScaleMode::ConstantPixelSize;
    GameObject* holder = Panel(a, "holder", {300, 400}, {400, 400});  // canvas units 100..500 × 200..600
    GameObject* go = Panel(a, "graphic", {100, 100}, {100, 50});
    auto* image = go->GetComponent<Image>();
    auto* rt = go->GetComponent<RectTransform>();
    // Both pointers are filled in by later steps, so the lambdas capture them by reference and
    // read them when they run.
    CanvasGroup* own = nullptr;
    Canvas* nested = nullptr;
    struct Step {
        const char* what;
        std::function<void()> change;
        // A function and not a plain pointer, because the nested canvas does not exist yet when
        // the table is built.
        std::function<Canvas*()> canvas;
        Rect canvasRect, screen;
        float alpha;
    };
    // The steps build on each other and must stay in this order. At first the graphic is centred
    // at (100, 100), so it starts at (50, 75); its upper edge is at 125 units, or 62.5 pixels, and
    // 960 - 62.5 gives 897.5. Inside the holder, whose corner is at (100, 200), the same position
    // becomes (150, 275), and the upper edge at 325 units gives 797.5.
    const Step steps[] = {
        {"on canvas A", [] {}, [&] { return a; }, {50, 75, 100, 50}, {25, 897.5f, 50, 25}, 1},
        {"the screen as large as the canvas's reference", [] { SetScreenSize({1080, 1920}); }, [&] { return a; },
         {50, 75, 100, 50}, {50, 1795, 100, 50}, 1},
        {"the screen the window's again", [] { SetScreenSize({0, 0}); }, [&] { return a; }, {50, 75, 100, 50},
         {25, 897.5f, 50, 25}, 1},
        {"moved into the holder", [&] { go->transform()->SetParent(holder->transform(), false); }, [&] { return a; },
         {150, 275, 100, 50}, {75, 797.5f, 50, 25}, 1},
        {"a group on the holder", [&] { holder->AddComponent<CanvasGroup>()->alpha = 0.5f; }, [&] { return a; },
         {150, 275, 100, 50}, {75, 797.5f, 50, 25}, 0.5f},
        {"a group of its own that ignores those above",
         [&] {
             own = go->AddComponent<CanvasGroup>();
             own->alpha = 0.25f;
             // With the parents ignored the alpha is 0.25 alone; multiplied with the holder's
             // group it would be 0.125.
             own->ignoreParentGroups = true;
         },
         [&] { return a; }, {150, 275, 100, 50}, {75, 797.5f, 50, 25}, 0.25f},
        {"its own group destroyed", [&] {
             GameObject::Destroy(own);
             // The group is removed at the end of the frame, after which the holder's 0.5 counts
             // again.
             World::Instance().RunFrame();
         },
         [&] { return a; }, {150, 275, 100, 50}, {75, 797.5f, 50, 25}, 0.5f},
        {"the holder a canvas of its own, one pixel a unit",
         [&] {
             nested = holder->AddComponent<Canvas>();
             // The canvas rectangle stays as it was, but a unit is now a whole pixel: 960 - 325
             // gives 635. The holder's group still applies, so alpha stays at 0.5.
             nested->scaleMode = ScaleMode::ConstantPixelSize;
         },
         [&] { return nested; }, {150, 275, 100, 50}, {150, 635, 100, 50}, 0.5f},
        {"moved onto canvas B", [&] { go->transform()->SetParent(b->transform(), false); }, [&] { return b; },
         {50, 75, 100, 50}, {50, 835, 100, 50}, 1},
    };
    for (const Step& step : steps) {
        // The reads follow directly, with no frame in between unless the step runs one itself, so
        // a value kept too long shows up here. After the last step the graphic has left the
        // holder, and the alpha returns to 1.
        step.change();
        EXPECT_EQ(image->rectTransform(), rt) << step.what;
        EXPECT_EQ(rt->canvas(), step.canvas()) << step.what;
        const Rect canvasRect = rt->CanvasRect(), screen = rt->ScreenRect();
        EXPECT_FLOAT_EQ(canvasRect.x, step.canvasRect.x) << step.what;
        EXPECT_FLOAT_EQ(canvasRect.y, step.canvasRect.y) << step.what;
        EXPECT_FLOAT_EQ(canvasRect.width, step.canvasRect.width) << step.what;
        EXPECT_FLOAT_EQ(canvasRect.height, step.canvasRect.height) << step.what;
        EXPECT_FLOAT_EQ(screen.x, step.screen.x) << step.what;
        EXPECT_FLOAT_EQ(screen.y, step.screen.y) << step.what;
        EXPECT_FLOAT_EQ(screen.width, step.screen.width) << step.what;
        EXPECT_FLOAT_EQ(screen.height, step.screen.height) << step.what;
        EXPECT_FLOAT_EQ(image->EffectiveAlpha(), step.alpha) << step.what;
    }
}

// What each object holds for the interface's passes (a nested canvas, masks,
// graphics) is kept between frames too: a mask or a graphic that comes or
// goes must change what a tap finds at once.
TEST_F(CanvasTest, AMaskOrGraphicThatComesOrGoesChangesWhatATapFindsAtOnce) {
    Canvas* c = CreateCanvas("UI", 0);
    GameObject* holder = Panel(c, "holder", {500, 500}, {200, 200});  // canvas units 400..600
    GameObject* child = Panel(c, "child", {200, 200}, {200, 200}, holder->transform());  // canvas units 500..700
    // The cover fills the child but has no graphic at first, so taps go through it to the child.
    GameObject* cover = CreateUIObject("cover", child->transform());
    cover->GetComponent<RectTransform>()->Stretch();
    // Canvas point (650, 650) flipped and halved is pixel (325, 635).
    const Vector2 outside = Vector2{650, 1920 - 650} * 0.5f;  // over the child, past the holder's edge
    // Canvas point (550, 550) lies where holder and child overlap, so a mask on the holder leaves
    // it reachable.
    const Vector2 inside = Vector2{550, 1920 - 550} * 0.5f;
    RectMask2D* mask = nullptr;
    Image* coverImage = nullptr;
    struct Step {
        const char* what;
        std::function<void()> change;
        // The object expected to be hit at each point; null means that the tap finds nothing.
        GameObject* atOutside;
        GameObject* atInside;
    };
    // The steps are cumulative: a mask or graphic added in one stays until a later one switches it
    // off or destroys it. In the last step the child's canvas has order -1, below the outer canvas
    // at 0, so the holder wins where both overlap and the child is found only beyond the holder's
    // edge.
    const Step steps[] = {
        {"no mask", [] {}, child, child},
        {"the holder masks its children", [&] { mask = holder->AddComponent<RectMask2D>(); }, nullptr, child},
        {"its mask switched off", [&] { mask->SetEnabled(false); }, child, child},
        {"a graphic on the cover", [&] { coverImage = cover->AddComponent<Image>(); }, cover, cover},
        {"the mask on again", [&] { mask->SetEnabled(true); }, nullptr, cover},
        {"the cover's graphic destroyed", [&] {
             GameObject::Destroy(coverImage);
             World::Instance().RunFrame();
         },
         nullptr, child},
        {"the mask destroyed", [&] {
             GameObject::Destroy(mask);
             // Destroy takes the mask away at the end of the frame, so one frame has to pass
             // before the points are tried.
             World::Instance().RunFrame();
         },
         child, child},
        {"the child a canvas of its own, under the outer one: the holder over it", [&] { child->AddComponent<Canvas>()->sortingOrder = -1; },
         child, holder},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(EventSystem::Current().Raycast(outside), step.atOutside) << step.what;
        EXPECT_EQ(EventSystem::Current().Raycast(inside), step.atInside) << step.what;
    }
}

TEST_F(CanvasTest, RaycastOrderAndBlocking) {
    Canvas* low = CreateCanvas("Low", 0);
    Canvas* high = CreateCanvas("High", 10);
    GameObject* a = Panel(low, "a", {500, 500}, {400, 400});
    GameObject* b = Panel(low, "b", {500, 500}, {200, 200});  // drawn after a: on top
    // All panels here share this centre, so the result depends on drawing order and flags alone.
    Vector2 centre = a->GetComponent<RectTransform>()->ScreenRect().center();
    EXPECT_EQ(EventSystem::Current().Raycast(centre), b);
    // The canvas with the higher order wins over both panels of the lower one, whatever their
    // order among themselves.
    GameObject* blocker = Panel(high, "blocker", {500, 500}, {50, 50});
    EXPECT_EQ(EventSystem::Current().Raycast(centre), blocker);
    // The image is still there, but a tap now falls through to the next panel below.
    blocker->GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(EventSystem::Current().Raycast(centre), b);
    auto* group = b->AddComponent<CanvasGroup>();
    // The group takes b out of hit testing although its image still accepts taps, which leaves a.
    group->blocksRaycasts = false;
    EXPECT_EQ(EventSystem::Current().Raycast(centre), a);
    high->gameObject()->SetActive(false);
    // What remains at this point is b, and its group lets taps through, so nothing is hit.
    a->SetActive(false);
    EXPECT_EQ(EventSystem::Current().Raycast(centre), nullptr);
}

// A panel destroyed this frame goes at the frame's end; one built in its place the same frame
// takes the taps at once, and a child of the destroyed one goes with it.
TEST_F(CanvasTest, APanelDestroyedThisFrameTakesNoTapsFromTheOneBuiltInItsPlace) {
    Canvas* c = CreateCanvas("UI", 0);
    GameObject* below = Panel(c, "below", {500, 500}, {400, 400});
    GameObject* old = Panel(c, "old", {500, 500}, {200, 200});
    GameObject* oldChild = CreateUIObject("oldChild", old->transform());
    // The child covers its parent completely and lies above it, so it is the one hit while both
    // are alive.
    oldChild->GetComponent<RectTransform>()->Stretch();
    oldChild->AddComponent<Image>();
    const Vector2 centre = old->GetComponent<RectTransform>()->ScreenRect().center();
    EXPECT_EQ(EventSystem::Current().Raycast(centre), oldChild);
    // No frame runs in this test, so the object is still waiting for its removal when the next
    // taps are tried.
    GameObject::Destroy(old);
    EXPECT_EQ(EventSystem::Current().Raycast(centre), below) << "neither it nor its child is hit";
    GameObject* replacement = Panel(c, "new", {500, 500}, {200, 200});
    // With the panel below condemned too, the replacement is the one panel left that may answer.
    GameObject::Destroy(below);
    EXPECT_EQ(EventSystem::Current().Raycast(centre), replacement);
}

TEST_F(CanvasTest, ClicksBubbleToHandlerAndRespectInteractable) {
    Canvas* c = CreateCanvas("UI", 0);
    GameObject* btnObj = Panel(c, "button", {300, 300}, {200, 100});
    auto* button = btnObj->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    GameObject* label = Panel(c, "label", {0, 0}, {50, 50}, btnObj->transform());
    // The label is anchored to the middle of the button, since Panel would otherwise put it at the
    // lower left corner.
    label->GetComponent<RectTransform>()->anchorMin = label->GetComponent<RectTransform>()->anchorMax = {0.5f, 0.5f};
    EXPECT_TRUE(EventSystem::Current().ClickObject(label));  // child of the button: the button hears it
    EXPECT_EQ(clicks, 1);
    button->interactable = false;
    // The click is still sent, but a button that is not interactable must not call its listeners.
    EventSystem::Current().ClickObject(btnObj);
    EXPECT_EQ(clicks, 1);
    button->interactable = true;
    // The button's own flag is on again, so this time it is the group alone that blocks the click.
    btnObj->AddComponent<CanvasGroup>()->interactable = false;
    EventSystem::Current().ClickObject(btnObj);
    EXPECT_EQ(clicks, 1);

    // Pressing on one object and releasing on another is no click.
    GameObject* other = Panel(c, "other", {800, 800}, {100, 100});
    auto* counter = other->AddComponent<Clicks>();
    auto& es = EventSystem::Current();
    es.PointerDown(other->GetComponent<RectTransform>()->ScreenRect().center());
    // Pixel (1, 1) is the upper left corner of the window, far from the panel that was pressed.
    es.PointerUp({1, 1});
    EXPECT_EQ(counter->count, 0);
    // The same panel does count a full press and release, so the zero above comes from the release
    // elsewhere and not from a deaf handler.
    es.ClickObject(other);
    EXPECT_EQ(counter->count, 1);
    EXPECT_TRUE(es.IsPointerOverGameObject());
}

TEST_F(CanvasTest, ToggleGroupKeepsOneOn) {
    Canvas* c = CreateCanvas("UI", 0);
    auto* group = c->gameObject()->AddComponent<ToggleGroup>();
    Toggle* t1 = Panel(c, "t1", {100, 100}, {50, 50})->AddComponent<Toggle>();
    Toggle* t2 = Panel(c, "t2", {300, 100}, {50, 50})->AddComponent<Toggle>();
    // Toggles join the group through an explicit call; being placed under the group's object is
    // not relied on here.
    group->Register(t1);
    group->Register(t2);
    std::vector<bool> changes;
    // Records t1 alone: true when it is set, then false when the group turns it off because t2 was
    // clicked.
    t1->onValueChanged.push_back([&](bool on) { changes.push_back(on); });
    t1->SetIsOn(true);
    EventSystem::Current().ClickObject(t2->gameObject());
    EXPECT_FALSE(t1->isOn());
    EXPECT_TRUE(t2->isOn());
    // A click would normally flip the toggle off, but the group would then have none on.
    EventSystem::Current().ClickObject(t2->gameObject());  // the last one on stays on
    EXPECT_TRUE(t2->isOn());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(CanvasTest, DrawsImagesAndChineseTextHeadless) {
    Canvas* c = CreateCanvas("UI", 0);
    // Centred on the canvas and as large as it, so the red covers the whole window.
    GameObject* p = Panel(c, "red", {540, 960}, {1080, 1920});
    p->GetComponent<Image>()->color = Color(1, 0, 0, 1);
    GameObject* label = CreateUIObject("label", p->transform());
    auto* rt = label->GetComponent<RectTransform>();
    rt->sizeDelta = {900, 200};
    auto* text = label->AddComponent<Text>();
    // The tags are markup: they affect how the text is drawn and do not appear in PlainText.
    text->SetText("<b>当前网络异常</b>");
    text->fontSize = 80;
    text->color = Color(1, 1, 1, 1);
    EXPECT_EQ(text->PlainText(), "当前网络异常");
    Install();
    Window::Main()->Render();
    unsigned char r, g, b;
    // This corner lies outside the label, so it shows the pure red of the panel.
    ASSERT_TRUE(Window::Main()->ReadPixel(5, 5, r, g, b));
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 0);
    // Some pixel of the label's area is light: the glyphs were drawn.
    Rect area = rt->ScreenRect();
    int light = 0;
    // Red has no green in it and white has full green, so a high green value tells a glyph from
    // the background. Every second pixel in both directions is enough: the 450 by 100 pixel area
    // still gives about 11,000 samples.
    for (int y = int(area.y); y < int(area.yMax()); y += 2)
        for (int x = int(area.x); x < int(area.xMax()); x += 2)
            if (Window::Main()->ReadPixel(x, y, r, g, b) && g > 200) ++light;
    // A low bar on purpose of the check: it proves that glyphs appear without depending on the
    // exact shapes of a font.
    EXPECT_GT(light, 50);
}

TEST_F(CanvasTest, AnImageOfAGlyphAddressDrawsThePicture) {
    Canvas* c = CreateCanvas("UI", 0);
    GameObject* glyph = Panel(c, "icon", {540, 960}, {400, 400});
    glyph->GetComponent<Image>()->sprite = "Glyphs/1F7E5@64";  // a red square
    GameObject* plain = Panel(c, "panel", {100, 100}, {100, 100});
    plain->GetComponent<Image>()->sprite = "Panels/Plain";      // no glyph: the name's colour as before
    Install();
    Window::Main()->Render();
    unsigned char r, g, b;
    // The centre of the icon: canvas point (540, 960) is pixel (270, 480).
    ASSERT_TRUE(Window::Main()->ReadPixel(270, 480, r, g, b));
    // Wide limits, because the exact shade of red belongs to the picture.
    EXPECT_GT(r, 150);
    EXPECT_LT(g, 120);
    EXPECT_LT(b, 120);
    // The picture's transparent corner shows the clear colour, not a filled panel.
    unsigned char r0, g0, b0;
    // Outside both panels, so this pixel holds the clear colour that the others are compared with.
    ASSERT_TRUE(Window::Main()->ReadPixel(5, 5, r0, g0, b0));
    unsigned char cr, cg, cb;
    // The icon covers pixels 170 to 370 across and 380 to 580 down, so (172, 382) lies just inside
    // its upper left corner.
    ASSERT_TRUE(Window::Main()->ReadPixel(271 - 99, 481 - 99, cr, cg, cb));
    EXPECT_EQ(std::tie(cr, cg, cb), std::tie(r0, g0, b0));
    // The middle of the plain panel: canvas point (100, 100) is pixel (50, 910).
    ASSERT_TRUE(Window::Main()->ReadPixel(50, 910, r, g, b));
    EXPECT_FALSE(r == r0 && g == g0 && b == b0);  // the plain panel is filled
}

// A popup that closes under a held finger is destroyed between the press's
// frames: the rest of the press (drag, release) reaches no dead object.
TEST_F(CanvasTest, APressOutlivesTheObjectItStartedOn) {
    struct Drags : Behaviour, IBeginDragHandler, IDragHandler, IEndDragHandler, IPointerClickHandler {
        int begun = 0, dragged = 0, ended = 0, clicks = 0;
        void OnBeginDrag(PointerEventData&) override { ++begun; }
        void OnDrag(PointerEventData&) override { ++dragged; }
        void OnEndDrag(PointerEventData&) override { ++ended; }
        void OnPointerClick(PointerEventData&) override { ++clicks; }
    };
    Canvas* c = CreateCanvas("UI", 0);
    // Lies under the popup and reaches further: it spans 200 pixels and the popup 100, so the
    // finger can leave the popup's area and still be over this one.
    GameObject* below = Panel(c, "below", {300, 300}, {400, 400});
    auto* belowDrags = below->AddComponent<Drags>();
    // The popup dies once while merely pressed and once with a drag already under way, since the
    // event system may hold a different object in each case.
    for (bool dragFirst : {false, true}) {
        GameObject* popup = Panel(c, "popup", {300, 300}, {200, 200});
        popup->AddComponent<Drags>();
        auto& es = EventSystem::Current();
        const Vector2 at = popup->GetComponent<RectTransform>()->ScreenRect().center();
        es.PointerDown(at);
        if (dragFirst) es.PointerMove(at + Vector2{40, 0}, 0);
        GameObject::Destroy(popup);
        // The frame really removes the popup while the press is still held; without it the object
        // would only be marked.
        World::Instance().RunFrame();
        // 80 pixels from the centre is past the popup's old edge at 50 but within the 100 of the
        // panel below.
        es.PointerMove(at + Vector2{80, 0}, 0);
        es.PointerUp(at + Vector2{80, 0}, 0);
        // The release happens over this panel, but the press began on the popup, so it must not
        // count as a click here.
        EXPECT_EQ(belowDrags->clicks, 0) << dragFirst;
    }
    // The next press works as ever.
    EventSystem::Current().ClickObject(below);
    // Exactly one click shows that nothing of the two broken presses was left behind or delivered
    // late.
    EXPECT_EQ(belowDrags->clicks, 1);
}
