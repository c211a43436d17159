#pragma once
// CameraMover: moves the scene's camera. The touch controls pan it through
// MoveImmediately; other parts of the game glide or jump it with CameraMove
// and make it follow a transform with CameraFollow. Every move keeps the
// camera inside the allowed positions that UpdateBounds derives from the
// level's box and the current zoom (a glide may be let out of them). After a
// flick the camera keeps gliding and brakes frame by frame (inertia), when
// the scene gives it inertia settings.
#include <memory>
#include <optional>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/Render/Tilemap.h"
#include "VEventManager/Subscriptions.h"
#include "Game/core/events/EventTypes.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/events/parks/ParkEvents.h"

namespace Engine { class Camera; }
namespace GameEvents {
struct CameraMove;
struct CameraFollow;
struct ParkInitialised;
struct ParkUninitialised;
}  // namespace GameEvents

namespace Bustlefield::Touch {

// The camera's inertia tuning, a settings file of the game's resources.
struct CameraInertiaSettings {
    static constexpr const char* DefaultPath = "Configs/CameraInertiaSettings";

    float brakeSpeedFactorPerFrame = 0;  // 0..1, the speed kept each frame; 0 switches inertia off
    float minSpeedToKeepInertia = 0;     // inertia stops at or below this speed

    // A malformed file is logged and gives no settings (inertia off).
    static std::shared_ptr<CameraInertiaSettings> FromJson(const std::string& text);
    static std::shared_ptr<CameraInertiaSettings> Load(const std::string& resourcePath = DefaultPath);
};

class CameraMover : public Engine::Behaviour {
public:
    // May stay empty: the camera then has no inertia.
    std::shared_ptr<CameraInertiaSettings> m_inertiaSettings;

    // One step toward pos: at once when immediate, else a glide step of this
    // frame. Bounded unless tempUnlockBounds. Ignored while a guide mask shows.
    void Move(Engine::Vector3 pos, bool immediate, bool tempUnlockBounds);
    // levelBounds: the level's box; unitsPerPixel: screen pixels per world unit.
    void UpdateBounds(const Engine::Bounds& levelBounds, float unitsPerPixel);
    // A pan step: the camera goes to the closest allowed point at once and,
    // while a finger pans, the step is remembered for the inertia after it lifts.
    // deltaPosition: the finger's movement of this step, when the input has it.
    void MoveImmediately(Engine::Vector3 position, std::optional<Engine::Vector2> deltaPosition = std::nullopt);
    // False when a finger starts panning, true when it lifts.
    void SetUnderInertia(bool underInertia);
    // Developer tuning: adds delta to the brake factor (kept in 0..1) and returns it.
    float SetDeltaSpeedFactor(float delta);
    void CancelInertia();
    bool EnableInertia() const { return m_inertiaSettings && m_inertiaSettings->brakeSpeedFactorPerFrame > 0; }

    bool UnderInertia() const { return m_underIntertia; }
    float InertiaSpeed() const { return m_inertiaSpeed; }
    bool Gliding() const { return m_moveToTargetPos; }
    bool Following() const { return static_cast<bool>(m_followTransform); }
    bool Blocked() const { return m_blockCameraMovement; }
    float CameraSpeed() const { return m_cameraSpeed; }
    void SetCameraSpeed(float speed) { m_cameraSpeed = speed; }
    const Engine::Bounds& CameraBounds() const { return m_bounds; }
    bool HasBounds() const { return m_hasBounds; }
    // The closest allowed point; the camera keeps its own depth.
    Engine::Vector3 Clamp(Engine::Vector3 position) const;
    Engine::Camera* camera() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnCameraMove(const GameEvents::CameraMove& e);
    void OnCameraFollow(const GameEvents::CameraFollow& e);
    void OnParkInitialised(const GameEvents::ParkInitialised& e);
    void OnParkUninitialised(const GameEvents::ParkUninitialised& e);
    void InertiaStep();

    Engine::Camera* m_camera = nullptr;
    Engine::Bounds m_bounds;
    bool m_hasBounds = false;
    Engine::Ref<Engine::Transform> m_followTransform;
    float m_cameraSpeed = 0;
    Engine::Vector3 m_targetPos;
    bool m_moveToTargetPos = false;
    bool m_tempUnlockBounds = false;
    float m_prevDistance = 0;
    bool m_underIntertia = false;
    Engine::Vector3 m_cameraDifPositions;
    float m_inertiaSpeed = 0;
    bool m_checkInertiaValues = false;
    bool m_blockCameraMovement = false;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Touch
