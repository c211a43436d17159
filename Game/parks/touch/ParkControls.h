#pragma once
// The controls of the park's touch chain, in their priority order: the
// blocker tutorials use to swallow touches, the draggable park objects, the
// rides (by a ray down the depth axis), the visitors (by overlap) and the
// camera (pan, pinch and scripted zoom). Plain objects, owned by the chain;
// those that select or deselect are handed the park's session (the world
// map's camera has none: a tap there deselects nothing).
#include <optional>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/Render/Tilemap.h"
#include "Game/core/faces/TouchTargets.h"
#include "Game/parks/touch/TouchTuning.h"
#include "Game/ui/touch/Touchable.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/core/events/EventTypes.h"

namespace Engine { class Camera; }
namespace GameEvents { struct BlockUITouches; struct CameraZoom; }
namespace Bustlefield::ParksSystem { class Draggable; }
namespace Bustlefield::Session { class ParkSession; }

namespace Bustlefield::Touch {

class CameraMover;

// Physics layer masks of the park scenes.
namespace ParkLayers {
inline constexpr int kDraggables = 0x94000;   // layers 14, 16 and 19
inline constexpr int kRides = 2097152;        // layer 21
inline constexpr int kRideSlots = 512;        // layer 9
inline constexpr int kCrowd = 1024;           // layer 10
inline constexpr int kGhosts = 4194304;       // layer 22
}  // namespace ParkLayers

// Swallows every press while a tutorial asks it to (BlockUITouches).
class UIBlockerControls : public Touchable {
public:
    UIBlockerControls();
    ~UIBlockerControls() override;
    bool TouchStarted(const BFTouch& touch) override;
    bool TouchMoved(const BFTouch& touch) override;
    void OnBlockTouches(const GameEvents::BlockUITouches& e);
    // Stops listening; the camera settings call it when they tear the chain down.
    void Release();
    bool Blocking() const { return m_block; }

private:
    bool m_block = false;
    bool m_closeUI = false;
    VEventManager::Subscriptions m_subscriptions;
};

// Taps, holds and drags of the draggable park objects.
class DraggablesControl : public Touchable {
public:
    explicit DraggablesControl(const TouchTuning& tuning);
    bool TouchStarted(const BFTouch& touch) override;
    bool TouchMoved(const BFTouch& touch) override;
    void TouchEnded(const BFTouch& touch) override;
    void UITouch() override {}
    ParksSystem::Draggable* Pressed() const;

    static constexpr float kTouchRadius = 0.3f;

private:
    TouchTuning m_tuning;
    int m_raycastLayerMask = ParkLayers::kDraggables;
    Engine::Ref<ParksSystem::Draggable> m_draggable;
    Engine::Vector3 m_offset;
    Engine::Vector2 m_touchStart;
    float m_touchTime = 0;
    bool m_isMovement = false;
    bool m_isHold = false;
};

// Opens the ride under the press, unless the press slides away.
class AttractionsDragControl : public Touchable {
public:
    AttractionsDragControl(const TouchTuning& tuning, int layerMask, Session::ParkSession* session);
    bool TouchStarted(const BFTouch& touch) override;
    bool TouchMoved(const BFTouch& touch) override;
    void TouchEnded(const BFTouch& touch) override;
    // The object itself or its nearest ancestor with that tag, or none.
    int LayerMask() const { return m_raycastLayerMask; }
    static Engine::GameObject* FindParentWithTag(Engine::GameObject* object, const std::string& tag);
    static constexpr const char* kAttractionTag = "Attraction";

private:
    TouchTuning m_tuning;
    Engine::Vector2 m_touchStart;
    Engine::Ref<Engine::GameObject> m_attractionObject;
    IRideTapTarget* m_attraction = nullptr;
    int m_raycastLayerMask;
    Session::ParkSession* m_session;
    bool m_isMovementAction = false;
};

// Picks the visitor under the press and opens its panel.
class VisitorControl : public Touchable {
public:
    VisitorControl(const TouchTuning& tuning, Session::ParkSession* session);
    bool TouchStarted(const BFTouch& touch) override;
    bool TouchMoved(const BFTouch& touch) override;
    void TouchEnded(const BFTouch& touch) override;
    ITouchableVisitor* CheckForGenericVisitor(const BFTouch& touch) const;
    void OnSelectVisitor(ITouchableVisitor* visitor);
    void UnselectVisitor();
    VisitorGenericType LastSelectedVisitorType() const { return m_lastSelectedVisitorType; }

    static constexpr float kTouchRadius = 1.f;

private:
    TouchTuning m_tuning;
    int m_raycastLayerMaskCrowd = ParkLayers::kCrowd;
    int m_raycastLayerMaskGhost = ParkLayers::kGhosts;
    Engine::Vector2 m_touchStart;
    Engine::Ref<Engine::GameObject> m_visitorObject;
    ITouchableVisitor* m_visitor = nullptr;
    LikeTapTargets::Handle m_like;  // the like bubble under the press
    Session::ParkSession* m_session;
    VisitorGenericType m_lastSelectedVisitorType = VisitorGenericType::None;
};

// Pans the camera with the finger, zooms it with a pinch (or the wheel) and
// runs the scripted zooms of CameraZoom.
class CameraControl : public Touchable {
public:
    static constexpr float kScriptedZoomSeconds = 0.5f;

    CameraControl(const TouchTuning& tuning, CameraMover* cameraMover, Session::ParkSession* session);
    ~CameraControl() override;
    void SetVisibleSize(float units, float minSize, float maxSize, float zoomFactor);
    void SetBounds(const Engine::Bounds& bounds);
    void UpdateBounds();
    void MoveCamera(Engine::Vector3 position, std::optional<Engine::Vector2> delta = std::nullopt);
    void UpdatePixelPerUnit();
    // Stops the camera's tweens and the scripted-zoom listener (teardown).
    void Clear();

    bool TouchStarted(const BFTouch& touch) override;
    bool TouchMoved(const BFTouch& touch) override;
    void TouchEnded(const BFTouch& touch) override;
    void ZoomGesture(float offset) override;
    void OnCameraZoom(const GameEvents::CameraZoom& e);

    float PixelsPerUnit() const { return m_unitsPerPixel; }
    float MinSize() const { return m_minCameraSize; }
    float MaxSize() const { return m_maxCameraSize; }
    bool Panning() const { return m_moving; }
    float RememberedSize() const { return m_initCameraSize; }

private:
    Engine::Camera* camera() const;

    TouchTuning m_tuning;
    Engine::Ref<CameraMover> m_cameraMover;
    Session::ParkSession* m_session;
    Engine::Ref<Engine::Camera> m_camera;
    Engine::Vector2 m_touchStartPos;
    Engine::Vector2 m_lastTouchPos;
    Engine::Vector3 m_cameraStartPos;
    bool m_moving = false;
    // Screen pixels per world unit (the name is the game's).
    float m_unitsPerPixel = 1;
    Engine::Rect m_touchBounds;
    float m_minCameraSize = 0, m_maxCameraSize = 0, m_zoomFactor = 1;
    Engine::Bounds m_levelBounds;
    float m_initCameraSize = 0;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Touch
