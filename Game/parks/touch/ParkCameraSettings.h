#pragma once
// The camera settings of a park level (TilemapCameraSettings) and of the
// world map (WorldMapCameraSettings). When their scene starts they measure the
// level between two marker points, add the touch reader and build its chain
// of controls in priority order: in a park the blocker, the draggables, the
// rides on layer 21, the ride slots on layer 9, the visitors and the camera;
// on the world map the camera alone. A park re-measures when an area opens or
// is previewed, and announces each box it measures (ParkUpdatedBounds). The
// chain is torn down with the scene.
#include <memory>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/DI/Container.h"
#include "Engine/Render/Tilemap.h"
#include "VEventManager/Subscriptions.h"
#include "Game/core/events/EventTypes.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/parks/ParkEvents.h"

namespace GameEvents { struct ParkExpanded; struct ParkPreviewExpansionEvent; struct ParkCancelPreviewExpansionEvent; }

namespace Bustlefield::Session { class ParkSession; }

namespace Bustlefield::Touch {

class CameraControl;
class CameraMover;
class TouchControls;
class UIBlockerControls;
struct TouchTuning;

class CameraSettingsBase : public Engine::Behaviour {
public:
    Engine::GameObject* m_lowestPoint = nullptr;
    Engine::GameObject* m_highestPoint = nullptr;
    int m_cameraVisibleUnits = 18;
    float m_cameraMinSize = 10;
    float m_cameraMaxSize = 30;
    float m_cameraZoomFactor = 0.05f;
    // Taken off every side of the level's box.
    Engine::Vector3 m_offset;

    // The camera control, built with the chain on first use.
    CameraControl* cameraControls();
    TouchControls* touchControls() const { return m_touchControls; }
    const Engine::Bounds& LevelBounds() const { return m_levelBounds; }

    void Start() override;
    void OnDestroy() override;

protected:
    // The level's box from the two marker points; false when a marker is missing.
    bool MarkerBox(Engine::Vector3& centre, Engine::Vector3& size) const;
    void SetBox(Engine::Vector3 centre, Engine::Vector3 size);
    virtual void Measure() = 0;
    // The controls that come before the camera in the chain.
    virtual void AddControlsBeforeCamera(TouchControls&, const TouchTuning&) {}
    virtual void ReleaseControls() {}
    void SetUpControls();

    Engine::Bounds m_levelBounds;
    // The park's session the selecting controls are handed; none on the world map.
    Session::ParkSession* m_session = nullptr;
    std::shared_ptr<CameraControl> m_cameraControl;
    TouchControls* m_touchControls = nullptr;

private:
    CameraMover* SceneCameraMover();
};

class TilemapCameraSettings : public CameraSettingsBase, public Engine::DI::Injectable<TilemapCameraSettings> {
public:
    void Construct(Session::ParkSession* session) { m_session = session; }

    // Optional: the park's ground, whose width in cells is the park's width.
    Engine::GameObject* m_tilemap = nullptr;
    // Optional: the park's grid layout; when set, its box over the open
    // areas replaces the markers' box.
    Engine::GameObject* m_gridLayout = nullptr;

    void OnEnable() override;
    void OnDisable() override;

protected:
    void Measure() override;
    void AddControlsBeforeCamera(TouchControls& touch, const TouchTuning& tuning) override;
    void ReleaseControls() override;

private:
    void Remeasure();
    void OnParkExpanded(const GameEvents::ParkExpanded&) { Remeasure(); }
    void OnPreview(const GameEvents::ParkPreviewExpansionEvent&) { Remeasure(); }
    void OnCancelPreview(const GameEvents::ParkCancelPreviewExpansionEvent&) { Remeasure(); }

    std::shared_ptr<UIBlockerControls> m_blocker;
    VEventManager::Subscriptions m_subscriptions;
};

class WorldMapCameraSettings : public CameraSettingsBase {
public:
    // The map's width in world units.
    float m_sizeX = 0;

protected:
    void Measure() override;
};

// Registers the camera and touch kinds with the scene-file reader (Data/Scenes).
void RegisterTouchKinds();

}  // namespace Bustlefield::Touch
