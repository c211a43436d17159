/*
 * Scrolls by writing one value, the content's anchoredPosition. Drag, wheel and glide each work
 * out a new position, pass it through Clamped and store it with SetContentAnchoredPosition, which
 * holds a locked axis still. LateUpdate samples the drag's speed or moves the glide on, then
 * compares the position with the last one announced and tells the listeners if it differs.
 */
#include "Engine/UI/ScrollRect.h"

#include <cmath>

#include "Engine/Core/Time.h"

namespace Engine::UI {

RectTransform* ScrollRect::viewRect() const { return viewport ? viewport : GetComponent<RectTransform>(); }

float ScrollRect::PixelsPerUnit() const {
    Canvas* c = content ? content->canvas() : nullptr;
    return c ? c->scaleFactor() : 1.f;
}

Vector2 ScrollRect::normalizedPosition() const {
    RectTransform* view = viewRect();
    if (!content || !view) return {0, 0};
    Rect c = content->CanvasRect(), v = view->CanvasRect();
    float dx = c.width - v.width, dy = c.height - v.height;
    // For content 300 wide in a viewport 100 wide, dx is 200; a left edge 50 units left of the
    // viewport's gives 50 / 200 = 0.25. An axis with nothing to scroll reports 0.
    return {dx > 0 ? (v.x - c.x) / dx : 0.f, dy > 0 ? (v.y - c.y) / dy : 0.f};
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    RectTransform* view = viewRect();
    if (!content || !view) return;
    Rect c = content->CanvasRect(), v = view->CanvasRect();
    float dx = c.width - v.width, dy = c.height - v.height;
    Vector2 pos = content->anchoredPosition;
    if (dx > 0) pos.x += (v.x - dx * p.x) - c.x;
    if (dy > 0) pos.y += (v.y - dy * p.y) - c.y;
    SetContentAnchoredPosition(pos);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    if (!content) return;
    if (!horizontal) p.x = content->anchoredPosition.x;
    if (!vertical) p.y = content->anchoredPosition.y;
    content->anchoredPosition = p;
}

void ScrollRect::Announce() {
    // Recorded before the handlers run, so a move made by one of them differs from it and is
    // announced in the next LateUpdate.
    m_announced = content->anchoredPosition;
    m_haveAnnounced = true;
    Vector2 n = normalizedPosition();
    auto handlers = onValueChanged;
    for (auto& h : handlers) h(n);
}

// The anchored position moved back so that the content covers the viewport
// where it is larger, or sits at the viewport's top-left where it is smaller.
Vector2 ScrollRect::Clamped(Vector2 anchored) const {
    RectTransform* view = viewRect();
    if (!content || !view) return anchored;
    Vector2 old = content->anchoredPosition;
    // CanvasRect reads the live anchored position, so the trial one is put in place, measured and
    // taken out again.
    content->anchoredPosition = anchored;
    Rect c = content->CanvasRect(), v = view->CanvasRect();
    content->anchoredPosition = old;
    Vector2 fix{0, 0};
    if (c.width <= v.width) fix.x = v.x - c.x;
    else if (c.x > v.x) fix.x = v.x - c.x;
    else if (c.x + c.width < v.x + v.width) fix.x = v.x + v.width - (c.x + c.width);
    // Y runs up, so the top edge is y + height: content 60 tall at 0 in a viewport 100 tall at 0
    // is raised by 40.
    if (c.height <= v.height) fix.y = v.y + v.height - (c.y + c.height);
    else if (c.y + c.height < v.y + v.height) fix.y = v.y + v.height - (c.y + c.height);
    else if (c.y > v.y) fix.y = v.y - c.y;
    return anchored + fix;
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
    m_dragging = true;
    m_velocity = {0, 0};
    m_havePrev = false;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!content) return;
    float ppu = PixelsPerUnit();
    // Screen pixels run y down; canvas units y up.
    Vector2 d{horizontal ? e.delta.x / ppu : 0.f, vertical ? -e.delta.y / ppu : 0.f};
    SetContentAnchoredPosition(Clamped(content->anchoredPosition + d));
}

void ScrollRect::OnEndDrag(PointerEventData&) { m_dragging = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!content) return;
    Vector2 d = vertical ? Vector2{0, -e.scrollDelta * scrollSensitivity} : Vector2{e.scrollDelta * scrollSensitivity, 0};
    SetContentAnchoredPosition(Clamped(content->anchoredPosition + d));
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    float dt = Time::unscaledDeltaTime();
    Vector2 pos = content->anchoredPosition;
    if (m_dragging) {
        // The drag's own speed becomes the glide's start.
        if (m_havePrev && dt > 0) {
            Vector2 v = (pos - m_prevPosition) / dt;
            // At 0.02 s a frame the velocity moves 20% of the way to the newest sample, so one
            // uneven frame does not decide the glide.
            m_velocity = Vector2::Lerp(m_velocity, v, std::min(1.f, dt * 10));
        }
    } else if (m_velocity.x != 0 || m_velocity.y != 0) {
        if (!inertia) {
            m_velocity = {0, 0};
        } else {
            // Raising the rate to the power dt makes the decay independent of the frame rate: at
            // 0.135, a speed of 1000 is about 135 after one second. A negative rate counts as 0,
            // since pow would give NaN for a fractional dt.
            float k = std::pow(std::max(decelerationRate, 0.f), dt);
            m_velocity = m_velocity * k;
            if (std::fabs(m_velocity.x) < 1) m_velocity.x = 0;
            if (std::fabs(m_velocity.y) < 1) m_velocity.y = 0;
            Vector2 next = pos + m_velocity * dt;
            Vector2 clamped = Clamped(next);
            if (clamped.x != next.x) m_velocity.x = 0;
            if (clamped.y != next.y) m_velocity.y = 0;
            SetContentAnchoredPosition(clamped);
        }
    }
    m_prevPosition = content->anchoredPosition;
    m_havePrev = true;
    // Whoever moved the content this frame (drag, glide, code), listeners hear it once.
    if (!m_haveAnnounced || content->anchoredPosition != m_announced) Announce();
}

}  // namespace Engine::UI
