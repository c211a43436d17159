/*
 * Keeps one offset, m_scroll, which both input handlers change through ScrollTo and which Layout
 * turns into row positions and visibility; Layout clamps it again because the number of rows can
 * change between frames.
 */
#include "Game/screens/ranking/RankListView.h"

#include <algorithm>

namespace Qn {

using namespace Engine::UI;

float RankListView::MaxScroll() const {
    if (!content) return 0;
    // Ten rows at step 140 in a viewport 860 high give 1400 - 860 = 540; a list shorter than the
    // viewport gives 0 and can't scroll.
    return std::max(0.0f, content->transform()->childCount() * rowStep - viewportHeight);
}

void RankListView::ScrollTo(float offset) {
    m_scroll = std::clamp(offset, 0.0f, MaxScroll());
    Layout();
}

void RankListView::Layout() {
    if (!content) return;
    m_scroll = std::clamp(m_scroll, 0.0f, MaxScroll());
    Engine::Transform* parent = content->transform();
    for (int i = 0; i < parent->childCount(); ++i) {
        Engine::GameObject* row = parent->GetChild(i)->gameObject();
        auto* rect = row->GetComponent<RectTransform>();
        if (!rect) continue;
        rect->anchorMin = rect->anchorMax = {0.5f, 1};
        rect->pivot = {0.5f, 1};
        const float top = i * rowStep - m_scroll;  // distance of the row's top below the viewport's top
        rect->anchoredPosition = {0, -top};
        // Judged by the middle of the row's step: with step 140 and height 860, a row shows while
        // top is between -70 and 790.
        const bool inside = top > -rowStep * 0.5f && top + rowStep * 0.5f < viewportHeight;
        auto* group = row->GetComponent<CanvasGroup>();
        if (!group) group = row->AddComponent<CanvasGroup>();
        group->alpha = inside ? 1.0f : 0.0f;
        group->blocksRaycasts = inside;
    }
}

void RankListView::OnDrag(PointerEventData& e) {
    // Screen y grows downwards: dragging up shows later rows.
    Canvas* canvas = content ? content->canvas() : nullptr;
    const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
    ScrollTo(m_scroll - e.delta.y / scale);
}

void RankListView::OnScroll(PointerEventData& e) { ScrollTo(m_scroll - e.scrollDelta * rowStep); }

}  // namespace Qn
