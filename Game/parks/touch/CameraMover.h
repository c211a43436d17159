#pragma once
// CameraMover: keeps the park camera inside the park. The touch controls pan
// it through MoveImmediately; UpdateBounds turns the park's box into the
// allowed camera positions for the current zoom. (Glides, following and the
// inertia glide after a flick build on this.)
#include <optional>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Render/Tilemap.h"

namespace Engine { class Camera; }

namespace Bustlefield::Touch {

class CameraMover : public Engine::Behaviour {
public:
    // levelBounds: the park's box; pixelsPerUnit: screen pixels per world unit.
    void UpdateBounds(const Engine::Bounds& levelBounds, float pixelsPerUnit);
    // A pan step: the camera goes to the closest allowed point at once
    // (ignored while a tutorial guide mask shows).
    void MoveImmediately(Engine::Vector3 position, std::optional<Engine::Vector2> deltaPosition = std::nullopt);
    void SetUnderInertia(bool underInertia);

    bool UnderInertia() const { return m_underInertia; }
    const Engine::Bounds& CameraBounds() const { return m_bounds; }
    bool HasBounds() const { return m_hasBounds; }
    Engine::Vector3 Clamp(Engine::Vector3 position) const;
    Engine::Camera* camera() const;

    void Awake() override;

private:
    Engine::Camera* m_camera = nullptr;
    Engine::Bounds m_bounds;
    bool m_hasBounds = false;
    bool m_underInertia = false;
    bool m_checkInertiaValues = false;
    Engine::Vector3 m_cameraDifPositions;
};

}  // namespace Bustlefield::Touch
