/*
 * Adjusts interface rectangles and measures them against the screen. The four edge setters change
 * one component of an offset and read the other back, so they work in any order. The visibility
 * counts all end in InsideScreen, which tests a point in screen pixels. PlaceOverWorldPoint goes
 * the other way, from a world point through the main camera to canvas units.
 */
#include "Game/ui/RectTransformExtensions.h"

#include "Engine/UI/TextOutline.h"

#include "Engine/Render/Renderer.h"

namespace Bustlefield::Utilities {

void RectTransformExtensions::SetLeft(Engine::UI::RectTransform* rt, float left) {
    if (rt) rt->SetOffsetMin({left, rt->offsetMin().y});
}
// Right and top insets are stored negated: SetRight(rt, 20) writes offsetMax.x = -20, which under
// a stretched anchor leaves the edge 20 units inside its parent.
void RectTransformExtensions::SetRight(Engine::UI::RectTransform* rt, float right) {
    if (rt) rt->SetOffsetMax({-right, rt->offsetMax().y});
}
void RectTransformExtensions::SetTop(Engine::UI::RectTransform* rt, float top) {
    if (rt) rt->SetOffsetMax({rt->offsetMax().x, -top});
}
void RectTransformExtensions::SetBottom(Engine::UI::RectTransform* rt, float bottom) {
    if (rt) rt->SetOffsetMin({rt->offsetMin().x, bottom});
}

bool RectTransformExtensions::InsideScreen(Engine::Vector2 p) {
    auto size = Engine::UI::ScreenSize();
    return Engine::Rect(0, 0, size.x, size.y).Contains(p);
}

void RectTransformExtensions::PlaceOverWorldPoint(Engine::UI::RectTransform* rt, const Engine::Vector3& world) {
    auto* camera = Engine::Camera::main();
    if (!rt || !camera) return;
    const Engine::Vector3 screen = camera->WorldToScreenPoint(world);
    auto* canvas = rt->canvas();
    // The scale is a divisor below, so a missing canvas or a scale of zero counts as 1.
    const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.f;
    // Window pixels to the canvas's units: the camera's view fills the window.
    const Engine::Vector2 screenSize = Engine::UI::ScreenSize();
    // For example, a screen 1920 wide over a camera view 960 wide gives sx = 2; a point at x = 300
    // becomes 600 screen pixels, and a canvas scale of 1.5 makes that 400 units.
    const float sx = camera->pixelWidth() > 0 ? screenSize.x / camera->pixelWidth() : 1.f;
    const float sy = camera->pixelHeight() > 0 ? screenSize.y / camera->pixelHeight() : 1.f;
    // The position set below is a distance from the anchors, so both must sit at the canvas's
    // bottom left, where screen coordinates start.
    rt->anchorMin = rt->anchorMax = {0, 0};
    Engine::UI::MarkOverWorld(rt->gameObject());
    rt->anchoredPosition = {screen.x * sx / scale, screen.y * sy / scale};
}

int RectTransformExtensions::CountCornersVisible(const Engine::UI::RectTransform* rt) {
    if (!rt) return 0;
    // The canvas lays interface rectangles out in screen pixels.
    Engine::Rect r = rt->ScreenRect();
    const Engine::Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    int count = 0;
    for (auto c : corners)
        if (InsideScreen(c)) ++count;
    return count;
}

// Needs a non-null rectangle; CountCornersVisibleFrom checks that before it calls here.
std::array<Engine::Vector3, 4> RectTransformExtensions::WorldCorners(const Engine::UI::RectTransform* rt) {
    Engine::Rect r = rt->rect();
    const Engine::Transform* t = rt->transform();
    return {t->TransformPoint({r.xMin(), r.yMin(), 0}), t->TransformPoint({r.xMin(), r.yMax(), 0}),
            t->TransformPoint({r.xMax(), r.yMax(), 0}), t->TransformPoint({r.xMax(), r.yMin(), 0})};
}

}  // namespace Bustlefield::Utilities
