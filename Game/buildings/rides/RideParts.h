#pragma once
// Parts a ride moves while it serves, and its seat layout: a spinning part
// (its own object each frame, or a physics body each fixed step), a part that
// swings to and fro along a line, a sprite stretched to the visible seats and
// seats spread on a circle by evolution level. Main thread only.
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/DI/Container.h"
#include "Game/core/faces/IDraggable.h"
#include "Game/core/faces/RideMotion.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/parks/ParkEvents.h"

namespace Engine { class Rigidbody2D; class SpriteRenderer; }
namespace GameEvents { struct BuildingUpgraded; struct EvolutionFinished; struct ParkInitialised; }
namespace Bustlefield::Progress { class IPlayerService; }

namespace Bustlefield::ParkBuildings {

// A run of laps of 360 degrees; the lap count and the pace an idle part turns
// at come from the template.
class RotationRun {
public:
    static constexpr float kLapDegrees = 360.f;
    int m_laps = 2;
    float m_duration = 10.f;   // seconds for m_laps laps when idle
    float m_distanceTravelled = 0;
    float m_targetDistance = 0;

    void UpdateLapsAndSpeed(int laps, float speed, float& signedSpeed);
    void UpdateSpeed(int laps, float speed, float& signedSpeed);
    // Advances one step and answers the angle to show.
    float Advance(float& signedSpeed, float step);
};

class Rotator : public Engine::Behaviour, public IRideMotion {
public:
    Engine::Vector3 m_speed{};  // degrees per second on z; its sign turns the part the other way

    int Laps() const { return m_run.m_laps; }
    void SetLaps(int laps) { m_run.m_laps = laps; }
    void SetDuration(float seconds) { m_run.m_duration = seconds; }
    float DistanceTravelled() const { return m_run.m_distanceTravelled; }
    float TargetDistance() const { return m_run.m_targetDistance; }

    void UpdateLapsAndSpeed(int laps, float speed) override { m_run.UpdateLapsAndSpeed(laps, speed, m_speed.z); }
    void UpdateSpeed(int laps, float speed) override { m_run.UpdateSpeed(laps, speed, m_speed.z); }
    float GetPathLength() const override { return RotationRun::kLapDegrees; }

    void Update() override;
    void Step(float deltaTime);

private:
    RotationRun m_run;
};

class PhysicsRotator : public Engine::Behaviour, public IRideMotion, public ParksSystem::IDraggable {
public:
    float m_speed = 0;  // degrees per second; its sign turns the part the other way

    void SetLaps(int laps) { m_run.m_laps = laps; }
    void SetDuration(float seconds) { m_run.m_duration = seconds; }
    float DistanceTravelled() const { return m_run.m_distanceTravelled; }
    bool IsDragging() const { return m_dragging; }

    void UpdateLapsAndSpeed(int laps, float speed) override { m_run.UpdateLapsAndSpeed(laps, speed, m_speed); }
    void UpdateSpeed(int laps, float speed) override { m_run.UpdateSpeed(laps, speed, m_speed); }
    float GetPathLength() const override { return RotationRun::kLapDegrees; }
    void OnDragStarted() override { m_dragging = true; }
    void OnDragStopped() override { m_dragging = false; }

    void Awake() override;
    void FixedUpdate() override;

private:
    Engine::Ref<Engine::Rigidbody2D> m_body;
    RotationRun m_run;
    bool m_dragging = false;
};

// Swings its body from its start out along m_moveTo and back, `laps`
// half-swings of length ÷ (2 × laps) per run.
class PhysicsMover : public Engine::Behaviour, public IRideMotion, public ParksSystem::IDraggable {
public:
    Engine::Vector3 m_moveTo{};  // the full travel in local units
    float m_speed = 0;           // sign gives the direction

    void SetLaps(int laps) { m_laps = laps; }
    void SetDuration(float seconds) { m_duration = seconds; }
    float DistanceTravelled() const { return m_distanceTravelled; }
    float TargetDistance() const { return m_targetDistance; }
    float Length() const { return m_length; }
    // How far from the start the body was last sent.
    float Offset() const { return m_offset; }
    bool IsDragging() const { return m_dragging; }

    void UpdateLapsAndSpeed(int laps, float speed) override;
    void UpdateSpeed(int laps, float speed) override;
    float GetPathLength() const override;
    void OnDragStarted() override { m_dragging = true; }
    void OnDragStopped() override { m_dragging = false; }

    void Start() override;
    void FixedUpdate() override;
    void Step(float fixedDeltaTime);

private:
    Engine::Ref<Engine::Rigidbody2D> m_body;
    float m_distanceTravelled = 0;
    float m_targetDistance = 0;
    int m_laps = 2;
    float m_duration = 10;
    float m_length = 0;
    Engine::Vector3 m_startPos{};
    Engine::Vector3 m_scale{};
    float m_offset = 0;
    bool m_dragging = false;
};

// Stretches a sprite to the number of visible seats (its own object's active children).
class SeatsBasedWidth : public Engine::Behaviour {
public:
    void SetSprite(Engine::SpriteRenderer* sprite);
    void SetWidths(std::vector<float> widths) { m_widths = std::move(widths); }
    void SetBuildingId(std::string id) { m_buildingId = std::move(id); }
    // The sprite's drawn width for the visible seats now.
    void UpdateValues();

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnParkInitialised(const GameEvents::ParkInitialised& e);
    void OnBuildingUpgraded(const GameEvents::BuildingUpgraded& e);
    void OnEvolutionFinished(const GameEvents::EvolutionFinished& e);

    Engine::Ref<Engine::SpriteRenderer> m_sprite;
    std::vector<float> m_widths;
    std::string m_buildingId;
    VEventManager::Subscriptions m_subscriptions;
};

// Spreads its visible children (the seats) evenly on a circle whose radius and
// centre follow the building's evolution level.
class SeatsPositioner : public Engine::Behaviour, public Engine::DI::Injectable<SeatsPositioner> {
public:
    Engine::Vector3 m_centerOffset{};
    float m_initialAngle = 0;     // degrees, the first seat's
    bool m_rotationOnly = false;  // only turn the seats
    bool m_lookCenter = false;    // turn each seat towards the centre
    float m_seatAngle = 90;       // added to the facing angle
    std::vector<float> m_evolutionRadiusChange;                // index = evolution level - 1
    std::vector<Engine::Vector3> m_evolutionPositionOffset;    // index = evolution level - 1

    void Construct(Progress::IPlayerService* playerService);
    const std::string& BuildingId() const { return m_buildingId; }
    float Radius() const { return m_radius; }

    void Layout();

    void Start() override;
    void OnDestroy() override;

private:
    void OnBuildingUpgraded(const GameEvents::BuildingUpgraded& e);
    void OnEvolutionFinished(const GameEvents::EvolutionFinished& e);

    float m_radius = 0;
    bool m_initialRadiusSet = false;
    float m_initialRadius = 0;
    Engine::Vector3 m_initialPos{};
    std::string m_buildingId;
    Progress::IPlayerService* m_playerService = nullptr;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::ParkBuildings
