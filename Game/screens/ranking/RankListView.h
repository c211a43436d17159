#pragma once
// The ranking list's scrolling: the rows under the content object are stacked
// from the top one step apart, dragged or scrolled within the viewport, and
// rows outside the viewport are faded out and ignore touches.
#include "Engine/Core/GameObject.h"
#include "Engine/UI/UI.h"

namespace Qn {

class RankListView : public Engine::Behaviour, public Engine::UI::IDragHandler, public Engine::UI::IScrollHandler {
public:
    Engine::UI::RectTransform* content = nullptr;  // holds the rows
    float rowStep = 140;                           // canvas units from one row's top to the next
    float viewportHeight = 1000;

    float scroll() const { return m_scroll; }
    void ScrollTo(float offset);
    // Places the rows now (also done every frame).
    void Layout();

    void OnDrag(Engine::UI::PointerEventData& e) override;
    void OnScroll(Engine::UI::PointerEventData& e) override;
    void LateUpdate() override { Layout(); }

private:
    float MaxScroll() const;
    float m_scroll = 0;
};

}  // namespace Qn
