/*
 * Places items inside a scroll rectangle as columns (horizontal) or lines (vertical), and handles
 * culling, focus, snapping and animated scrolling. Adding or removing items runs DoLayout, which
 * positions them, sizes the content and then refreshes visibility and centre distances. Scroll
 * changes repeat that refresh through OnScrollValueChanged, while LateUpdate advances the running
 * animation and snaps or focuses once movement has settled. The base class holds the shared list,
 * focus and animations; the two subclasses supply the geometry of their axis. Item positions are
 * measured from the content's top left corner, with y negative downwards.
 */
#include "VModules/BetterScrollRect/ScrollLayouter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Engine/Core/Time.h"

namespace VModules::BetterScrollRect {

using Engine::Vector2;
using Engine::UI::RectTransform;

// ---- helper ----------------------------------------------------------------------
Vector2 LayouterHelper::GetSize(RectTransform* rect) {
    if (!rect) return {0, 0};
    // The canvas rectangle already carries the rectangle's own scale.
    Engine::Rect r = rect->CanvasRect();
    return {r.width, r.height};
}

// The y axis points up, so the top edge is y + height and is the larger value. Items and viewport
// are both measured through CanvasRect, which lets Cull compare them directly.
Box LayouterHelper::GetBox(RectTransform* rect) {
    if (!rect) return {};
    Engine::Rect r = rect->CanvasRect();
    return {r.x, r.y + r.height, r.x + r.width, r.y};
}

// The comparisons are strict, so boxes that merely share an edge do not intersect: an item
// starting at x = 100 is outside a viewport that ends at 100.
bool LayouterHelper::AreIntersecting(const Box& a, const Box& b) {
    return a.left < b.right && a.right > b.left && a.bottom < b.top && a.top > b.bottom;
}

// ---- item ---------------------------------------------------------------------------
void ScrollLayoutItem::Awake() {
    m_rect = GetComponent<RectTransform>();
    m_canvasGroup = GetComponent<Engine::UI::CanvasGroup>();
    // Culling hides by the item's group alpha; an item without a group gets one.
    if (!m_canvasGroup) m_canvasGroup = gameObject()->AddComponent<Engine::UI::CanvasGroup>();
    // Show restores this value, so it has to be read before the first Hide sets the group's alpha
    // to 0.
    m_defaultAlpha = m_canvasGroup->alpha;
}

// Does nothing when already visible, so OnShow fires once per change although Cull calls this on
// each refresh. The flag is set before the event, so a listener already sees the new state.
void ScrollLayoutItem::Show() {
    if (m_isVisible) return;
    if (m_canvasGroup) m_canvasGroup->SetAlpha(m_defaultAlpha);
    m_isVisible = true;
    OnShow.Invoke();
}

void ScrollLayoutItem::Hide() {
    if (!m_isVisible) return;
    if (m_canvasGroup) m_canvasGroup->SetAlpha(0);
    m_isVisible = false;
    OnHide.Invoke();
}

// Handlers run only on a real change. They are called from a copy of the list, so a handler may
// add or remove entries without disturbing the loop, and the flag is already updated when they
// run.
void ScrollLayoutItem::SetFocus(bool value) {
    if (m_isFocus == value) return;
    m_isFocus = value;
    auto handlers = OnFocus;
    for (auto& h : handlers) h(value);
}

void ScrollLayoutItem::UpdateDistanceToCenter(float value) {
    auto handlers = OnUpdateDistanceToCenter;
    for (auto& h : handlers) h(value);
}

// The distance is 0 at the viewport centre and ±1 at its edges; the sign is ignored. With minAlpha
// 0.2 and maxAlpha 1, a distance of 0.5 or -0.5 gives 0.6, and anything from 1 outwards gives 0.2.
void AlphaEffector::OnUpdateDistanceToCenter(float d) {
    if (m_target) m_target->SetAlpha(minAlpha + Engine::Mathf::Clamp01(1 - std::fabs(d)) * (maxAlpha - minAlpha));
}

// Same falloff as the alpha effector, applied equally to x and y.
void ScaleEffector::OnUpdateDistanceToCenter(float d) {
    float s = minScale + Engine::Mathf::Clamp01(1 - std::fabs(d)) * (maxScale - minScale);
    if (m_target) m_target->transform()->SetLocalScale({s, s, 1});
}

// ---- layouter base -----------------------------------------------------------------------
void AScrollRectLayouter::Awake() {
    if (!scrollRect) scrollRect = GetComponent<Engine::UI::ScrollRect>();
    if (!scrollRect) return;
    scrollRect->onValueChanged.push_back([this](Vector2 v) { OnScrollValueChanged(v); });
    // Remembered because ForceStopScrolling and the inertia stopper overwrite the live rate with
    // 0; OnBeginDrag puts this value back.
    m_scrollRectDecelerationRate = scrollRect->decelerationRate;
    if (scrollRect->content) SetAlignment(scrollRect->content);
}

// Pins anchors and pivot to the top left corner. The position formulas of both layouters depend on
// this for the content as well as for the items.
void AScrollRectLayouter::SetAlignment(RectTransform* rect) {
    if (!rect) return;
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
}

float AScrollRectLayouter::ViewWidth() const {
    auto* v = scrollRectViewport();
    return v ? v->CanvasRect().width : 0;
}
float AScrollRectLayouter::ViewHeight() const {
    auto* v = scrollRectViewport();
    return v ? v->CanvasRect().height : 0;
}
Vector2 AScrollRectLayouter::ContentPosition() const {
    auto* c = scrollRectContent();
    return c ? c->anchoredPosition : Vector2{};
}
void AScrollRectLayouter::SetContentPosition(Vector2 p) {
    if (auto* c = scrollRectContent()) c->anchoredPosition = p;
}
Vector2 AScrollRectLayouter::ContentSize() const {
    auto* c = scrollRectContent();
    return c ? c->sizeDelta : Vector2{};
}
void AScrollRectLayouter::SetContentSize(Vector2 size) {
    if (auto* c = scrollRectContent()) c->sizeDelta = size;
}

// Common path of the add and insert calls. The index is clamped, so one past the end appends, and
// the layout runs once after the whole batch.
void AScrollRectLayouter::Insert(int index, const std::vector<ScrollLayoutItem*>& items) {
    // The first items to enter an empty list start from normalized position zero.
    if (m_allItems.empty() && scrollRect) scrollRect->SetNormalizedPosition({0, 0});
    index = std::clamp(index, 0, static_cast<int>(m_allItems.size()));
    m_allItems.insert(m_allItems.begin() + index, items.begin(), items.end());
    for (auto* item : items) {
        if (!item) continue;
        if (auto* content = scrollRectContent()) item->SetParent(content->transform(), false);
        SetAlignment(item->rect());
        // Stays set until LateUpdate finds the view at rest, so a new batch also triggers the snap
        // or focus step.
        m_newItemsAdded = true;
        // The first item becomes the focus when there is none yet. In NEVER mode SetItemFocus
        // returns without recording it.
        if (!m_currentFocus) SetItemFocus(item);
        else item->SetFocus(false);
    }
    DoLayout();
}

void AScrollRectLayouter::AddItem(ScrollLayoutItem* item) { Insert(static_cast<int>(m_allItems.size()), {item}); }
void AScrollRectLayouter::AddItem(const std::vector<ScrollLayoutItem*>& items) { Insert(static_cast<int>(m_allItems.size()), items); }
void AScrollRectLayouter::InsertItem(int index, ScrollLayoutItem* item) { Insert(index, {item}); }
void AScrollRectLayouter::InsertItem(int index, const std::vector<ScrollLayoutItem*>& items) { Insert(index, items); }

// Takes out the first match and closes the gap through a new layout; returns false, with no
// layout, when the item is not in the list.
bool AScrollRectLayouter::RemoveItem(ScrollLayoutItem* item) {
    auto it = std::find(m_allItems.begin(), m_allItems.end(), item);
    if (it == m_allItems.end()) return false;
    m_allItems.erase(it);
    DoLayout();
    return true;
}

bool AScrollRectLayouter::RemoveItemAt(int index) {
    if (index < 0 || index >= static_cast<int>(m_allItems.size())) return false;
    m_allItems.erase(m_allItems.begin() + index);
    DoLayout();
    return true;
}

void AScrollRectLayouter::RemoveAll() {
    m_allItems.clear();
    DoLayout();
}

// Finish clears the running flag and returns the end value, which is dropped here, so the content
// stays where it is instead of jumping to the target.
void AScrollRectLayouter::ForceStopAnimations() {
    m_scrollPositionAnimation.Finish();
    m_contentPositionAnimation.Finish();
}

// A rate of 0 ends the inertia glide. It remains 0 until the next drag begins.
void AScrollRectLayouter::ForceStopScrolling() {
    if (scrollRect) scrollRect->decelerationRate = 0;
}

// Keeps at most one item focused by clearing the old one before setting the new one. Focusing the
// current item again does nothing.
void AScrollRectLayouter::SetItemFocus(ScrollLayoutItem* item) {
    if (m_focusMode == EFocusOption::NEVER || !item || item == m_currentFocus) return;
    if (m_currentFocus) m_currentFocus->SetFocus(false);
    m_currentFocus = item;
    item->SetFocus(true);
}

void AScrollRectLayouter::FocusOnCentralItem() {
    int index = -1;
    if (GetIndexOfCentralItem(index)) SetItemFocus(m_allItems[static_cast<size_t>(index)]);
}

// ScrollToItemIndex also moves the focus, so a snap needs no separate focus step.
void AScrollRectLayouter::SnapToCentralItem() {
    int index = -1;
    if (GetIndexOfCentralItem(index)) ScrollToItemIndex(index, m_onSnapAnimationDuration, m_onSnapAnimationEase);
}

// Counts from the focused item, or from the central one when nothing is focused. The index is
// clamped, so at the last item the call targets that item again and does not wrap round.
void AScrollRectLayouter::ScrollToNextItem(float duration, Animation::Ease ease) {
    int start = -1;
    if (m_currentFocus) {
        auto it = std::find(m_allItems.begin(), m_allItems.end(), m_currentFocus);
        // A focused item that is no longer in the list gives -1, so the step forward lands on
        // index 0.
        start = it == m_allItems.end() ? -1 : static_cast<int>(it - m_allItems.begin());
    } else if (!GetIndexOfCentralItem(start)) {
        return;
    }
    // With an empty list the upper bound of the clamp would be -1, below its lower bound, which
    // std::clamp does not allow.
    if (m_allItems.empty()) return;
    ScrollToItemIndex(std::clamp(start + 1, 0, static_cast<int>(m_allItems.size()) - 1), duration, ease);
}

// Mirror of ScrollToNextItem. Stepping back from index 0 stays on 0, and so does a focus that has
// left the list.
void AScrollRectLayouter::ScrollToPreviousItem(float duration, Animation::Ease ease) {
    int start = -1;
    if (m_currentFocus) {
        auto it = std::find(m_allItems.begin(), m_allItems.end(), m_currentFocus);
        start = it == m_allItems.end() ? -1 : static_cast<int>(it - m_allItems.begin());
    } else if (!GetIndexOfCentralItem(start)) {
        return;
    }
    if (m_allItems.empty()) return;
    ScrollToItemIndex(std::clamp(start - 1, 0, static_cast<int>(m_allItems.size()) - 1), duration, ease);
}

// The user's finger takes over from any running animation, and inertia is enabled again for the
// glide after release.
void AScrollRectLayouter::OnBeginDrag(Engine::UI::PointerEventData&) {
    ForceStopAnimations();
    if (scrollRect) scrollRect->decelerationRate = m_scrollRectDecelerationRate;
}

// Makes LateUpdate wait for the velocity to reach zero before it snaps or focuses.
void AScrollRectLayouter::OnEndDrag(Engine::UI::PointerEventData&) { m_isScrolling = true; }

void AScrollRectLayouter::OnScrollValueChanged(Vector2 value) {
    if (m_useInertiaStopper && scrollRect && scrollRect->inertia) {
        // The threshold is in normalized scroll units and grows with frame time, so the speed
        // limit does not depend on frame rate. A sensitivity of 100 at 0.02 s gives 0.002, and
        // both axes must have moved less than that.
        float threshold = m_stopScrollStensitivity * Engine::Time::unscaledDeltaTime() * 0.001f;
        if (std::fabs(value.x - m_lastScrollValue.x) < threshold && std::fabs(value.y - m_lastScrollValue.y) < threshold)
            scrollRect->decelerationRate = 0;  // the glide stops at once
    }
    m_lastScrollValue = value;
    // Runs before the focus step because GetIndexOfCentralItem skips hidden items and so needs
    // current visibility.
    ApplyCullingAndReportDistance();
    if (m_focusMode == EFocusOption::ALWAYS) FocusOnCentralItem();
}

// Moves the content in canvas units; a duration of 0 or less jumps there at once.
void AScrollRectLayouter::StartContentAnimation(Vector2 target, float duration, Animation::Ease ease) {
    Vector2 current = ContentPosition();
    if (duration > 0) {
        m_contentPositionAnimation.Start(current, target, duration, ease);
        return;
    }
    SetContentPosition(target);
    // After a jump with new items pending, the scroll handler is called directly so that culling,
    // distances and focus match the new position.
    if (m_newItemsAdded && scrollRect) OnScrollValueChanged(scrollRect->normalizedPosition());
}

// The same as StartContentAnimation, but in normalized scroll position, as ScrollToPercent uses
// it.
void AScrollRectLayouter::StartScrollAnimation(Vector2 target, float duration, Animation::Ease ease) {
    if (!scrollRect) return;
    if (duration > 0) {
        m_scrollPositionAnimation.Start(scrollRect->normalizedPosition(), target, duration, ease);
        return;
    }
    scrollRect->SetNormalizedPosition(target);
    if (m_newItemsAdded) OnScrollValueChanged(scrollRect->normalizedPosition());
}

// Handles one source of movement per frame, in fixed order: content animation, scroll animation,
// glide after a drag, then newly added items. Unscaled time keeps animations running while the
// game's time scale is 0.
void AScrollRectLayouter::LateUpdate() {
    float dt = Engine::Time::unscaledDeltaTime();
    bool moving = false, settled = false;
    if (m_contentPositionAnimation.isAnimating) {
        SetContentPosition(m_contentPositionAnimation.Update(dt));
        moving = m_contentPositionAnimation.isAnimating;
        settled = m_newItemsAdded || !moving;
    } else if (m_scrollPositionAnimation.isAnimating) {
        Vector2 v = m_scrollPositionAnimation.Update(dt);
        if (scrollRect) scrollRect->SetNormalizedPosition(v);
        moving = m_scrollPositionAnimation.isAnimating;
        settled = m_newItemsAdded || !moving;
    } else if (m_isScrolling) {
        Vector2 v = scrollRect ? scrollRect->velocity() : Vector2{};
        // Still gliding: leaving here keeps both flags, so the check is repeated next frame.
        if (v.x != 0 || v.y != 0) return;
        m_isScrolling = false;
        settled = true;
    } else {
        settled = m_newItemsAdded;
    }
    // Also reached when a snap animation ends. ScrollToItemIndex ignores moves of one unit or
    // less, so an item already centred does not start another animation.
    if (settled && !moving) {
        if (m_snapOnCentralItem == ESnapOption::ON_STOP) SnapToCentralItem();
        else if (m_focusMode == EFocusOption::ON_STOP) FocusOnCentralItem();
        // Cleared last, because a snap without duration still reads the flag in
        // StartContentAnimation.
        m_newItemsAdded = false;
    }
}

void AScrollRectLayouter::Cull(ScrollLayoutItem* item, const Box& viewport) {
    if (!m_useCulling) return;
    if (LayouterHelper::AreIntersecting(LayouterHelper::GetBox(item->rect()), viewport)) item->Show();
    else item->Hide();
}

// ---- horizontal --------------------------------------------------------------------------
void HorizontalScrollRectLayouter::DoLayout() {
    const float H = ViewHeight();
    const Padding& P = m_padding;
    float x = static_cast<float>(P.left);
    m_currentColumn.clear();
    float colH = 0, colW = 0;
    const int n = static_cast<int>(m_allItems.size());
    for (int i = 0; i < n; ++i) {
        ScrollLayoutItem* item = m_allItems[static_cast<size_t>(i)];
        Vector2 size = item->GetSize();
        m_currentColumn.push_back(item);
        if (m_compactMode) {
            colH += (m_currentColumn.size() > 1 ? m_spacing.y : 0) + size.y;
            colW = std::max(colW, size.x);
            if (i + 1 < n) {
                float next = m_allItems[static_cast<size_t>(i + 1)]->GetSize().y;
                // Puts off placement while the next item still fits. With H = 100, no padding,
                // spacing 10 and items 40 high, two fit (90) and a third would need 140, so the
                // column closes at two.
                if (colH + m_spacing.y + next <= H - P.bottom - P.top) continue;
            }
        } else {
            colH = size.y;
            colW = size.x;
        }
        // Free height left by the finished column. In that example it is 10, so Middle puts the
        // items at y = -5 and y = -55.
        float avail = H - colH - P.bottom - P.top;
        float offset = m_contentAlignment == EHorizontalContentAlignment::Top      ? 0
                       : m_contentAlignment == EHorizontalContentAlignment::Middle ? avail * 0.5f
                                                                                   : avail;
        float y = -P.top - offset;
        for (auto* it : m_currentColumn) {
            Vector2 s = it->GetSize();
            // Narrower items are aligned within the width of the widest one in their column.
            float ix = x + (m_innerContentAlignment == EVerticalContentAlignment::Left     ? 0
                            : m_innerContentAlignment == EVerticalContentAlignment::Middle ? (colW - s.x) * 0.5f
                                                                                           : colW - s.x);
            it->SetPosition({ix, y});
            y -= s.y + m_spacing.y;
        }
        x += colW + m_spacing.x;
        m_currentColumn.clear();
        colH = colW = 0;
    }
    // Each column added spacing after itself, so the last one is taken off. Two columns 100 wide
    // with spacing 5 and side padding 10 give 220 - 5 + 10 = 225.
    SetContentSize({x - m_spacing.x + P.right, H});
    // Comes after all positions and the content size are set, since both refresh steps read them.
    ApplyCullingAndReportDistance();
}

void HorizontalScrollRectLayouter::ApplyCullingAndReportDistance() {
    if (m_allItems.empty()) return;
    const float W = ViewWidth();
    const float cx = ContentPosition().x;
    Box viewport = LayouterHelper::GetBox(scrollRectViewport());
    for (auto* item : m_allItems) {
        Vector2 p = item->GetPosition(), s = item->GetSize();
        // Signed distance in half viewport widths, positive when the item is left of the centre.
        // With W = 400, content at -100 and an item at 200 that is 100 wide, its centre shows at
        // 150, which gives 50 / 200 = 0.25. A viewport without width reports 0.
        item->UpdateDistanceToCenter(W > 0 ? (W / 2 - cx - p.x - s.x / 2) / (W / 2) : 0);
        Cull(item, viewport);
    }
}

// Finds the visible item whose centre is nearest the viewport centre; on a tie the earlier one
// wins. Returns false with index -1 when no item is visible.
bool HorizontalScrollRectLayouter::GetIndexOfCentralItem(int& index) {
    const float W = ViewWidth();
    const float cx = ContentPosition().x;
    float best = std::numeric_limits<float>::max(), largest = 0;
    index = -1;
    for (int i = 0; i < static_cast<int>(m_allItems.size()); ++i) {
        ScrollLayoutItem* item = m_allItems[static_cast<size_t>(i)];
        if (!item->IsVisible()) continue;
        Vector2 p = item->GetPosition(), s = item->GetSize();
        float d = std::fabs(W / 2 - cx - p.x - s.x / 2);
        // Columns run left to right, so distances fall and then rise. For columns at 300, 20 and
        // 280 the search stops at the third, while items sharing the largest x so far are still
        // compared.
        if (d < best) {
            best = d;
            index = i;
        } else if (d > best && p.x != largest) {
            break;  // further on and in another column: the centre is behind us
        }
        largest = std::max(largest, p.x);
    }
    return index >= 0;
}

// Brings the item's centre to the viewport centre as far as the content edges allow. An index out
// of range is clamped, and the item takes the focus even if nothing has to move.
void HorizontalScrollRectLayouter::ScrollToItemIndex(int index, float duration, Animation::Ease ease) {
    if (m_allItems.empty()) return;
    ForceStopScrolling();
    ForceStopAnimations();
    index = std::clamp(index, 0, static_cast<int>(m_allItems.size()) - 1);
    ScrollLayoutItem* item = m_allItems[static_cast<size_t>(index)];
    const float W = ViewWidth();
    float span = ContentSize().x - W;
    Vector2 current = ContentPosition(), target = current;
    // Content no longer than the viewport has nowhere to scroll.
    if (span > 0) {
        // With W = 400, content 1000 wide and an item at 500 that is 100 wide, t = 350 / 600 and
        // the target is x = -350, which shows the item's centre at 200. The clamp keeps the first
        // and last items from pulling the content past its ends.
        float t = (item->GetSize().x / 2 + item->GetPosition().x - W / 2) / span;
        target.x = -span * Engine::Mathf::Clamp01(t);
    }
    if (std::fabs(target.x - current.x) > 1) StartContentAnimation(target, duration, ease);
    SetItemFocus(item);
}

// Takes a fraction from 0 to 1, not 0 to 100, and leaves the vertical position as it is.
void HorizontalScrollRectLayouter::ScrollToPercent(float percentage, float duration, Animation::Ease ease) {
    if (m_allItems.empty() || !scrollRect) return;
    Vector2 now = scrollRect->normalizedPosition();
    Vector2 target{Engine::Mathf::Clamp01(percentage), now.y};
    ForceStopScrolling();
    // Needed before the new start, since LateUpdate serves a content animation first and would
    // hold the scroll animation back.
    ForceStopAnimations();
    if (std::fabs(target.x - now.x) <= 0.001f && std::fabs(target.y - now.y) <= 0.001f) return;
    StartScrollAnimation(target, duration, ease);
}

// ---- vertical ----------------------------------------------------------------------------
void VerticalScrollRectLayouter::DoLayout() {
    const float W = ViewWidth();
    const Padding& P = m_padding;
    float y = static_cast<float>(P.top);
    m_currentLine.clear();
    float lineW = 0, lineH = 0;
    const int n = static_cast<int>(m_allItems.size());
    for (int i = 0; i < n; ++i) {
        ScrollLayoutItem* item = m_allItems[static_cast<size_t>(i)];
        Vector2 size = item->GetSize();
        m_currentLine.push_back(item);
        if (m_compactMode) {
            lineW += (m_currentLine.size() > 1 ? m_spacing.x : 0) + size.x;
            lineH = std::max(lineH, size.y);
            if (i + 1 < n) {
                float next = m_allItems[static_cast<size_t>(i + 1)]->GetSize().x;
                // With W = 300, no padding, spacing 10 and items 90 wide, three fit in 290 and a
                // fourth would need 390. Middle alignment then starts the line at x = 5.
                if (lineW + m_spacing.x + next <= W - P.left - P.right) continue;
            }
        } else {
            lineW = size.x;
            lineH = size.y;
        }
        float avail = W - lineW - P.left - P.right;
        float x = (m_contentAlignment == EVerticalContentAlignment::Left     ? 0
                   : m_contentAlignment == EVerticalContentAlignment::Middle ? avail * 0.5f
                                                                             : avail) +
                  P.left;
        for (auto* it : m_currentLine) {
            Vector2 s = it->GetSize();
            float inner = m_innerContentAlignment == EHorizontalContentAlignment::Top      ? 0
                          : m_innerContentAlignment == EHorizontalContentAlignment::Middle ? (lineH - s.y) * 0.5f
                                                                                           : lineH - s.y;
            it->SetPosition({x, -(y + inner)});
            x += s.x + m_spacing.x;
        }
        y += lineH + m_spacing.y;
        m_currentLine.clear();
        lineW = lineH = 0;
    }
    // Takes off the spacing added after the last line, as the horizontal layout does for its last
    // column.
    SetContentSize({W, y - m_spacing.y + P.bottom});
    ApplyCullingAndReportDistance();
}

void VerticalScrollRectLayouter::ApplyCullingAndReportDistance() {
    if (m_allItems.empty()) return;
    const float H = ViewHeight();
    const float cy = ContentPosition().y;
    Box viewport = LayouterHelper::GetBox(scrollRectViewport());
    for (auto* item : m_allItems) {
        Vector2 p = item->GetPosition(), s = item->GetSize();
        // Negative above the centre and positive below. With H = 400, content at 100 and an item
        // at -200 that is 100 high, its centre is at -150, 50 above the middle, which gives -0.25.
        item->UpdateDistanceToCenter(H > 0 ? (-cy - H / 2 - p.y + s.y / 2) / (H / 2) : 0);
        Cull(item, viewport);
    }
}

bool VerticalScrollRectLayouter::GetIndexOfCentralItem(int& index) {
    const float H = ViewHeight();
    const float cy = ContentPosition().y;
    float best = std::numeric_limits<float>::max(), largest = 0;
    index = -1;
    for (int i = 0; i < static_cast<int>(m_allItems.size()); ++i) {
        ScrollLayoutItem* item = m_allItems[static_cast<size_t>(i)];
        if (!item->IsVisible()) continue;
        Vector2 p = item->GetPosition(), s = item->GetSize();
        // Measured from the item's centre, which lies half its height below its position because
        // the pivot is at the top.
        float d = std::fabs(-H / 2 - cy - p.y + s.y / 2);
        if (d < best) {
            best = d;
            index = i;
        } else if (d > best && p.y != largest) {
            break;
        }
        largest = std::max(largest, p.y);
    }
    return index >= 0;
}

void VerticalScrollRectLayouter::ScrollToItemIndex(int index, float duration, Animation::Ease ease) {
    if (m_allItems.empty()) return;
    ForceStopScrolling();
    ForceStopAnimations();
    index = std::clamp(index, 0, static_cast<int>(m_allItems.size()) - 1);
    ScrollLayoutItem* item = m_allItems[static_cast<size_t>(index)];
    const float H = ViewHeight();
    float span = ContentSize().y - H;
    Vector2 current = ContentPosition(), target = current;
    if (span > 0) {
        float t = (item->GetSize().y / 2 - item->GetPosition().y - H / 2) / span;
        // Positive, unlike the horizontal case, because the content moves up to reveal lower
        // items. With H = 400, content 1000 high and an item at -500 that is 100 high, the target
        // is 350 and the item's centre lands at -200.
        target.y = span * Engine::Mathf::Clamp01(t);
    }
    if (std::fabs(target.y - current.y) > 1) StartContentAnimation(target, duration, ease);
    SetItemFocus(item);
}

void VerticalScrollRectLayouter::ScrollToPercent(float percentage, float duration, Animation::Ease ease) {
    if (m_allItems.empty() || !scrollRect) return;
    Vector2 now = scrollRect->normalizedPosition();
    Vector2 target{now.x, Engine::Mathf::Clamp01(percentage)};
    ForceStopScrolling();
    ForceStopAnimations();
    // Skips moves too small to matter. Neither this path nor the animation sets the focus itself;
    // that is left to the scroll handler and LateUpdate.
    if (std::fabs(target.x - now.x) <= 0.001f && std::fabs(target.y - now.y) <= 0.001f) return;
    StartScrollAnimation(target, duration, ease);
}

}  // namespace VModules::BetterScrollRect
