#include "Game/parks/touch/CameraMover.h"

#include <algorithm>

#include "Engine/Render/Renderer.h"
#include "Game/tutorial/GuideManager.h"

namespace Bustlefield::Touch {

void CameraMover::Awake() {
    m_camera = GetComponent<Engine::Camera>();
    if (!m_camera) m_camera = Engine::Camera::main();
}

Engine::Camera* CameraMover::camera() const { return m_camera ? m_camera : Engine::Camera::main(); }

void CameraMover::UpdateBounds(const Engine::Bounds& levelBounds, float pixelsPerUnit) {
    Engine::Camera* cam = camera();
    if (!cam || pixelsPerUnit <= 0) return;
    const float hw = static_cast<float>(cam->pixelWidth()) / pixelsPerUnit * 0.5f;
    const float hh = static_cast<float>(cam->pixelHeight()) / pixelsPerUnit * 0.5f;
    const Engine::Vector3 mn = levelBounds.min(), mx = levelBounds.max();
    const float a = mn.x + hw, b = mx.x - hw, c = mn.y + hh, d = mx.y - hh;
    // A park narrower than the view gives the range between the inward edges.
    Engine::Vector3 lo{std::min(a, b), std::min(c, d), mn.z};
    Engine::Vector3 hi{std::max(a, b), std::max(c, d), mx.z};
    m_bounds.center = (lo + hi) * 0.5f;
    m_bounds.extents = (hi - lo) * 0.5f;
    m_hasBounds = true;
}

Engine::Vector3 CameraMover::Clamp(Engine::Vector3 p) const {
    if (!m_hasBounds) return p;
    const Engine::Vector3 mn = m_bounds.min(), mx = m_bounds.max();
    // The camera keeps its own depth: the bounds only limit x and y.
    return {std::clamp(p.x, mn.x, mx.x), std::clamp(p.y, mn.y, mx.y), p.z};
}

void CameraMover::MoveImmediately(Engine::Vector3 position, std::optional<Engine::Vector2>) {
    if (Tutorial::GuideManager::inst().isShowing()) return;
    Engine::Camera* cam = camera();
    if (!cam) return;
    Engine::Vector3 before = cam->transform()->position();
    cam->transform()->SetPosition(Clamp(position));
    if (m_checkInertiaValues) m_cameraDifPositions = cam->transform()->position() - before;
}

void CameraMover::SetUnderInertia(bool underInertia) {
    m_underInertia = underInertia;
    m_checkInertiaValues = !underInertia;
    if (!underInertia) m_cameraDifPositions = {};
}

}  // namespace Bustlefield::Touch
