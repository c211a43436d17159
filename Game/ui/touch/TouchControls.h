#pragma once
// TouchControls: the single reader of the touch screen for the park and the
// world map. Each frame it follows one active finger (and a second while a
// pinch lasts), builds the press record, announces the press on the event bus
// and offers it to its chain of controls in priority order. Presses that begin
// over an interface element never reach the chain. The desktop's wheel reaches
// the wheel control (the camera) as a pinch step when not over the interface.
#include <array>
#include <memory>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Input/Input.h"
#include "Game/ui/touch/Touchable.h"

namespace Engine { class Camera; }

namespace Bustlefield::Touch {

class TouchControls : public Engine::Behaviour {
public:
    // Pinch pixels of one wheel notch (a notch away from the player zooms in).
    static constexpr float kWheelPixels = 40.f;

    void AddControls(std::shared_ptr<Touchable> control);
    void SetWheelControl(Touchable* control) { m_wheelControl = control; }
    const std::vector<std::shared_ptr<Touchable>>& Controls() const { return m_touchables; }

    static Engine::Touch GetTouchByFingerId(int id);
    static Engine::Touch GetTouchDifferentFromFingerId(int id);
    // The pointer of the active finger is over an interface element.
    bool TouchStartedOnUI() const;

    const BFTouch& ActiveTouch() const { return m_activeTouch; }
    Touchable* ActiveTouchable() const { return m_activeTouchable; }
    bool IsPressed() const { return m_pressed; }
    bool IsZooming() const { return m_zooming; }
    float ZoomOffset() const { return m_zoomOffset; }

    void Update() override;
    void UpdateMobile();

private:
    void CleanFingerId();
    void HandleTouchEvent(bool handleZoom);
    void HandleWheel();
    Engine::Vector2 ToWorld(Engine::Vector2 screen) const;

    std::vector<std::shared_ptr<Touchable>> m_touchables;
    BFTouch m_activeTouch;
    Touchable* m_activeTouchable = nullptr;
    Touchable* m_wheelControl = nullptr;
    bool m_pressed = false;
    bool m_zooming = false;
    float m_zoomOffset = 0;
    std::array<Engine::Vector2, 2> m_lastZoom{};
    int m_lastFingerId = kNoFingerId;
    std::array<int, 2> m_fingerIdsZoom{kNoFingerId, kNoFingerId};
    Engine::Camera* m_camera = nullptr;
};

}  // namespace Bustlefield::Touch
