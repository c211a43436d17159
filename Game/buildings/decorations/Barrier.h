#pragma once
// Buildings that steer the crowd by pushing visitors.
//
// Barrier: two posts joined by a rope; a wall (a box trigger) between them
// follows the posts as they are dragged. A visitor that touches the wall is
// pushed along it, the way it already heads (or towards the nearer post when
// it walks along the wall), and keeps that push until it leaves. A post may
// not be dropped 25 or more units from the other.
//
// Fan: a box trigger blowing the visitors inside it one of four ways,
// harder the closer they are: force 2.5 × 500 × max(1, width − distance).
// A quarter turn per press of the upgrade panel's fan button, stored per
// park and object name in the park's fansRotations.
//
// Both push every frame; a visitor that is gone or back in its pool is
// dropped (at most one per frame). Main thread only.
#include <map>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Game/buildings/placed/Building.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/parks/DraggableEvents.h"
#include "Game/events/buildings/BuildingEvents.h"

namespace Engine { class Animation; class Collider2D; class BoxCollider2D; class LineRenderer; }
namespace Bustlefield::Visitors { class VisitorGeneric; }
namespace Bustlefield::ParksSystem { class Draggable; class DraggableDecoration; class PositionSaver; class SubDecorations; }
namespace GameEvents { struct DraggableDrag; struct DraggableDragFinished; struct FanSwitchDirectionEvent; }

namespace Bustlefield::ParkBuildings {

struct VisitorDirection {
    Engine::Ref<Visitors::VisitorGeneric> visitor;
    Engine::Vector3 direction{0, 0, 0};
};

class Barrier : public Building {
public:
    float m_maxLength = 25.f;
    float m_force = 100.f;
    Engine::Vector3 m_connectionOffset{0, 0, 0};
    Engine::Transform* m_firstPart = nullptr;
    Engine::Transform* m_secondPart = nullptr;
    std::vector<Engine::Transform*> m_attachmentPoints;  // exactly two: A, then B
    Engine::LineRenderer* m_lineRenderer = nullptr;
    Engine::BoxCollider2D* m_barrierCollider = nullptr;
    Engine::BoxCollider2D* m_touchZone = nullptr;
    float m_width = 1.f;
    // Plays its clip while the rope is at its longest (the posts may go no farther).
    Engine::Animation* m_animation = nullptr;
    float m_touchZoneCoefficient = 0.5f;
    float m_angleTolerance = 0.5f;  // degrees
    float m_colliderSizeCoefficient = 1.f;
    int m_waitFrames = 2;

    // The posts may not stand this far apart (in 3D).
    bool IsMaxLength() const;
    void SetUp();
    void UpdateState();
    void KickVisitors() override;

    // The wall's turn about the view axis, in degrees, for posts at a and b.
    static float WallAngle(Engine::Vector3 a, Engine::Vector3 b);
    // The push chosen for a visitor touching the wall from a to b (z = 0).
    static Engine::Vector3 ChooseDirection(Engine::Vector3 a, Engine::Vector3 b, Engine::Vector2 visitorPosition,
                                           Engine::Vector2 visitorVelocity, float angleTolerance);

    bool WasPlaced() const { return m_wasPlaced; }
    size_t VisitorsTouching() const { return m_visitors.size(); }
    int PushesApplied() const { return m_pushes; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void OnWallEnter(Engine::Collider2D* other);
    void OnWallExit(Engine::Collider2D* other);

private:
    void UpdatePhysics();
    void UpdateVisuals();
    bool IsOwnDraggable(const ParksSystem::Draggable* draggable) const;
    void OnDraggableDrag(const GameEvents::DraggableDrag& e);
    void OnDraggableDragFinished(const GameEvents::DraggableDragFinished& e);
    void OnBarrierTapped(const GameEvents::DraggableTapped& e);
    Engine::Routine FirstLayoutRoutine();

    ParksSystem::DraggableDecoration* m_draggableDecoration = nullptr;
    ParksSystem::PositionSaver* m_positionSaver = nullptr;
    ParksSystem::SubDecorations* m_attachedSubDecor = nullptr;
    std::vector<ParksSystem::DraggableDecoration*> m_childDraggableDecorations;
    std::vector<ParksSystem::PositionSaver*> m_childPositionSavers;
    bool m_wasPlaced = false;
    std::map<const Visitors::VisitorGeneric*, VisitorDirection> m_visitors;
    bool m_checkersAdded = false;
    int m_pushes = 0;
    VEventManager::Subscriptions m_subscriptions;
};

enum class FanState : int32_t { Right = 0, Down = 1, Left = 2, Up = 3 };

struct FanSide {
    FanState fanState = FanState::Right;
    std::vector<Engine::GameObject*> fanObjects;
};

class Fan : public Building {
public:
    std::vector<FanSide> m_fanSides;
    FanState m_fanState = FanState::Right;
    Engine::BoxCollider2D* m_trigger = nullptr;
    float m_distanceCoefficient = 2.5f;
    float m_force = 500.f;
    std::vector<Engine::GameObject*> m_visualsObjects;
    // The blades: the clip of that name on the animation's object, played at m_animSpeed whatever way it blows.
    Engine::Animation* m_animation = nullptr;
    std::string m_animClip;
    float m_animSpeed = 1.f;

    static Engine::Vector3 Direction(FanState state);
    // max(1, width − distance): never less than 1.
    static float PushFactor(float triggerWidth, float distance) { return std::max(1.f, triggerWidth - distance); }

    void UpdateState();
    void RemoveVisitor(Visitors::VisitorGeneric* visitor);
    FanState State() const { return m_fanState; }
    size_t VisitorsInside() const { return m_visitors.size(); }
    int PushesApplied() const { return m_pushes; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    void OnTriggerEntered(Engine::Collider2D* other);
    void OnTriggerExited(Engine::Collider2D* other);
    void OnFanSwitchDirection(const GameEvents::FanSwitchDirectionEvent& e);

private:
    void ReadState();
    void ApplyVisuals();

    std::vector<Engine::Ref<Visitors::VisitorGeneric>> m_visitors;
    int m_pushes = 0;
    VEventManager::Subscriptions m_subscriptions;
};

// Registers "Barrier" and "Fan" with the scene-file reader.
void RegisterDecorationBuildingKinds();

}  // namespace Bustlefield::ParkBuildings
