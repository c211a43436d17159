#pragma once
// An interface object on a screen canvas that stands over a point of the
// park: the anchor object's position plus an offset in world units, kept in
// place every frame as the camera pans and zooms. The in-park buttons and
// labels (a ride's open button, a construction site's countdown) are made
// of it, so a press on them reaches the interface before the park's touch.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"

namespace Bustlefield::UIWidgets {

class WorldAnchoredElement : public Engine::Behaviour {
public:
    Engine::Ref<Engine::GameObject> m_anchor;  // the object it stands over; none leaves it where it is
    Engine::Vector3 m_worldOffset{};

    // Moves the rectangle over the anchor now (its anchors to the canvas's lower left).
    void Place();
    void OnEnable() override { Place(); }
    void LateUpdate() override { Place(); }
};

void RegisterWorldAnchorKinds();

}  // namespace Bustlefield::UIWidgets
