#pragma once
// A scroll view: a content rectangle moved inside a viewport by dragging, the
// mouse wheel or code, gliding on after a drag with inertia (its velocity
// decays by the deceleration rate per second and stops below one unit per
// second), and kept inside the viewport. The normalised position is 0..1 per
// axis (x 0 = left edge shown, y 0 = bottom edge shown). A change of the
// content's position, whoever made it, is announced through onValueChanged
// in the frame's late update, once.
//
//   auto* sr = go->AddComponent<ScrollRect>();
//   sr->content = contentRect; sr->viewport = viewportRect;
//   sr->onValueChanged.push_back([](Vector2 p) { ... });
#include <functional>
#include <vector>

#include "Engine/UI/UI.h"

namespace Engine::UI {

class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler, public IScrollHandler {
public:
    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;  // null: the scroll view's own rectangle
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 30;
    std::vector<std::function<void(Vector2)>> onValueChanged;

    Vector2 velocity() const { return m_velocity; }
    void SetVelocity(Vector2 v) { m_velocity = v; }
    bool dragging() const { return m_dragging; }
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    // Moves the content (anchored position); the change is announced at the frame's end.
    void SetContentAnchoredPosition(Vector2 p);
    void StopMovement() { m_velocity = {0, 0}; }
    RectTransform* viewRect() const;

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void LateUpdate() override;

private:
    void Announce();
    Vector2 Clamped(Vector2 anchored) const;
    float PixelsPerUnit() const;
    Vector2 m_velocity{};
    Vector2 m_prevPosition{};
    bool m_dragging = false;
    bool m_havePrev = false;
    Vector2 m_announced{};
    bool m_haveAnnounced = false;
};

}  // namespace Engine::UI
