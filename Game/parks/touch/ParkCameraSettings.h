#pragma once
// TilemapCameraSettings: the park level's camera settings. When the level
// starts it measures the park between its two marker points, adds the touch
// reader and builds the park's control chain in priority order (blocker,
// draggables, rides on layer 21, ride slots on layer 9, visitors, camera);
// it re-measures when an area opens or is previewed, and tears the chain
// down with the level.
#include <memory>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Render/Tilemap.h"

namespace GameEvents { class ParkExpanded; class ParkPreviewExpansionEvent; class ParkCancelPreviewExpansionEvent; }

namespace Bustlefield::Touch {

class CameraControl;
class CameraMover;
class TouchControls;
class UIBlockerControls;

class TilemapCameraSettings : public Engine::Behaviour {
public:
    Engine::GameObject* m_lowestPoint = nullptr;
    Engine::GameObject* m_highestPoint = nullptr;
    // Optional: the park's ground, whose width in cells is the park's width.
    Engine::GameObject* m_tilemap = nullptr;
    int m_cameraVisibleUnits = 18;
    float m_cameraMinSize = 10;
    float m_cameraMaxSize = 30;
    float m_cameraZoomFactor = 0.05f;
    Engine::Vector3 m_offset;

    // The controls, built on first use.
    CameraControl* cameraControls();
    TouchControls* touchControls() const { return m_touchControls; }
    const Engine::Bounds& LevelBounds() const { return m_levelBounds; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Measure();
    void SetUpControls();
    void Remeasure();
    void OnParkExpanded(const GameEvents::ParkExpanded&) { Remeasure(); }
    void OnPreview(const GameEvents::ParkPreviewExpansionEvent&) { Remeasure(); }
    void OnCancelPreview(const GameEvents::ParkCancelPreviewExpansionEvent&) { Remeasure(); }
    CameraMover* SceneCameraMover();

    Engine::Bounds m_levelBounds;
    std::shared_ptr<CameraControl> m_cameraControl;
    std::shared_ptr<UIBlockerControls> m_blocker;
    TouchControls* m_touchControls = nullptr;
    bool m_listening = false;
};

// Registers the camera and touch kinds with the scene-file reader (Data/Scenes).
void RegisterTouchKinds();

}  // namespace Bustlefield::Touch
