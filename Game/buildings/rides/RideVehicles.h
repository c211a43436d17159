#pragma once
// Ride vehicles that travel a drawn track by distance (coasters, trains,
// boats): each service runs whole laps from the previous stop point, actions
// placed at fractions of the path fire as a vehicle passes them, trigger zones
// on the track change a wagon's drawing order, sprites, parts or its train's
// speed, and a ride with one path per evolution moves its vehicles when it
// evolves. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/DI/Container.h"
#include "Engine/Spline/Spline.h"
#include "Engine/UI/UI.h"
#include "Game/core/faces/IBuildingIdentity.h"
#include "Game/core/faces/RideMotion.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/buildings/BuildingEvents.h"

namespace Engine { class SpriteRenderer; class Sprite; class Collider2D; class Renderer; }
namespace GameEvents { struct BuildingVisibilityChange; struct EvolutionFinished; struct AttractionAnimationStart; struct AttractionAnimationEnd; }
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::Utilities { class LegacySpriteAnimation; }
namespace Bustlefield::Staff { class StaffMagicalGirl; }

namespace Bustlefield::ParkBuildings {

class RollercoasterTrain;

// An action at a fixed fraction of a path; the concrete kinds say what it does.
class PathTrigger : public Engine::Behaviour {
public:
    void SetPath(Engine::Spline::SplinePath* path) { m_path = path; }
    Engine::Spline::SplinePath* Path() const { return m_path.Get(); }
    void SetPathTime(float fraction) { m_pathTime = fraction; }
    float PathTime() const { return m_pathTime; }

    void Awake() override;
    virtual void DoTriggerAction(RollercoasterTrain& train) = 0;
    // Flying staff turn at the same marks; nothing happens here.
    virtual void DoTriggerRotatetion(Staff::StaffMagicalGirl* /*staff*/) {}

    // Whether a follower that moved from `previousPathTime` to
    // `currentPathTime` (fractions 0 to 1) crossed this trigger; a move whose
    // fraction went down wrapped past the end of the path.
    bool HasTriggered(float previousPathTime, float currentPathTime) const;

private:
    Engine::Ref<Engine::Spline::SplinePath> m_path;
    float m_pathTime = 0;
};

class RollercoasterTrain : public Engine::Behaviour, public IBuildingIdReceiver, public IRidePathVehicle {
public:
    // ---- set up by the template ----
    void SetPath(Engine::Spline::SplinePath* path) { m_path = path; }
    Engine::Spline::SplinePath* Path() const { return m_path.Get(); }
    void SetRotate(bool rotate) { m_rotate = rotate; }
    void SetEndOfPathInstruction(Engine::Spline::EndOfPathInstruction end) { m_endOfPathInstruction = end; }
    void SetFrontWagon(bool front) { m_isFrontWagon = front; }
    // Objects carrying a PathTrigger, tested in list order (resolved on creation).
    void SetPathTriggerObjects(const std::vector<Engine::GameObject*>& objects);
    void AddPathTrigger(PathTrigger* trigger);

    const std::string& BuildingId() const override { return m_buildingId; }
    void SetBuildingId(const std::string& buildingId) override { m_buildingId = buildingId; }

    // ---- the ride's calls ----
    void Initialize() override;
    void UpdateLapsAndSpeed(int laps, float speed) override;
    void UpdateSpeed(int laps, float speed) override;
    float GetPathLength() const override;
    // speed := the speed the ride set × coefficient (coefficients do not compound).
    void SetSpeedCoefficient(float coefficient);
    void SetNewPath(Engine::Spline::SplinePath* newPath);

    float GetCurrentPathTime() const;
    float DistanceTravelled() const { return m_distanceTravelled; }
    float TargetDistance() const { return m_targetDistance; }
    float InitialDistance() const { return m_initialDistance; }
    float Speed() const { return m_speed; }
    float InitialSpeed() const { return m_initialSpeed; }
    bool IsInitialized() const override { return m_isInitialized; }
    bool IsVisible() const { return m_isVisible; }
    bool IsFrontWagon() const { return m_isFrontWagon; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    // Puts the train at its distance on the path (and turns it along the path).
    virtual void UpdateVisuals();

    // One frame's step of `deltaTime` seconds (Update uses the frame's).
    void Step(float deltaTime);

    // For rides that move their vehicles outside a run (carts gliding up a
    // station queue): the distance, the run's start, and the trigger clock
    // taken from where the vehicle stands now, so a glide fires no trigger.
    void SetDistanceTravelled(float distance) { m_distanceTravelled = distance; }
    void SetInitialDistance(float distance) { m_initialDistance = distance; }
    void ResyncPathTime() { m_previousPathTime = GetCurrentPathTime(); }

protected:
    // Whether the ride's picture is in view: as the last change said, or as its own renderer says now,
    // so a train made after the picture came into view (a park loaded again) is drawn without a change.
    bool BuildingShown();

private:
    void OnVisibilityChange(const GameEvents::BuildingVisibilityChange& e);
    void CheckTriggers();

    Engine::Ref<Engine::Spline::SplinePath> m_path;
    bool m_rotate = true;
    Engine::Spline::EndOfPathInstruction m_endOfPathInstruction = Engine::Spline::EndOfPathInstruction::Loop;
    bool m_isFrontWagon = false;
    std::vector<Engine::Ref<PathTrigger>> m_pathTriggers;
    std::vector<Engine::Ref<Engine::GameObject>> m_pathTriggerObjects;
    std::string m_buildingId;
    float m_speed = 0;
    float m_distanceTravelled = 0;
    float m_targetDistance = 0;
    float m_initialDistance = 0;
    float m_initialSpeed = 0;
    bool m_isInitialized = false;
    float m_previousPathTime = 0;
    bool m_isVisible = false;
    // The renderer that tells the ride's visibility (its other building-id receiver with a renderer),
    // looked up once per building id.
    Engine::Ref<Engine::Renderer> m_visibilityRenderer;
    std::string m_visibilityFor;
    VEventManager::Subscriptions m_subscriptions;
};

// Picks the path of the ride's evolution level and moves its trains onto it.
class AttractionMultiplePathsManager : public Engine::Behaviour,
                                       public Engine::DI::Injectable<AttractionMultiplePathsManager> {
public:
    void Construct(Progress::IPlayerService* playerService);

    // The placed building (must implement IBuildingIdentity); the object's own when not set.
    void SetBuilding(Engine::Component* building);
    // Path i is for evolution i + 1.
    void SetPaths(const std::vector<Engine::GameObject*>& paths);
    void SetTrains(const std::vector<Engine::GameObject*>& trains);
    size_t PathCount() const { return m_paths.size(); }

    // Moves every train onto the path for `evolution`; logs and keeps the
    // trains where they are when there is no path at all for it.
    void ApplyEvolution(int evolution);

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    std::string BuildingIdOf() const;
    void OnEvolutionFinished(const GameEvents::EvolutionFinished& e);

    Engine::Ref<Engine::Component> m_building;
    std::vector<Engine::Ref<Engine::Spline::SplinePath>> m_paths;
    std::vector<Engine::Ref<RollercoasterTrain>> m_trains;
    Progress::IPlayerService* m_playerService = nullptr;
    VEventManager::Subscriptions m_subscriptions;
};

// ---- the wagon-side parts the track zones look for ----

class RollercoasterWagonObjectsToTrigger : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> m_rightWagonObject;
    Engine::Ref<Engine::GameObject> m_leftWagonObject;
};

class RollercoasterWagonRenderers : public Engine::Component {
public:
    bool m_isFrontWagon = false;
    bool m_isBackWagon = false;
    Engine::Ref<Engine::SpriteRenderer> m_rightWagonRenderer;
    Engine::Ref<Engine::SpriteRenderer> m_leftWagonRenderer;
};

class RollercoasterWagonSpeedChanger : public Engine::Component {
public:
    std::vector<Engine::Ref<RollercoasterTrain>> m_rollercoasterTrains;
    void ChangeRollercoasterTrainsSpeed(float speedCoefficient);
};

// ---- the track-side zones (trigger colliders on the track) ----

// The effects the zones share; each acts on what the entering wagon carries.
namespace WagonEffects {
void SetObjectsActive(Engine::GameObject& wagon, bool active);
void ChangeLayers(Engine::GameObject& wagon, bool orderUp, bool pushLayers, int layers);
void ChangeSpeed(Engine::GameObject& wagon, float coefficient);
void ChangeSprite(Engine::GameObject& wagon, const std::shared_ptr<Engine::Sprite>& wagonSprite,
                  const std::shared_ptr<Engine::Sprite>& frontSprite, const std::shared_ptr<Engine::Sprite>& backSprite);
}  // namespace WagonEffects

class RollercoasterWagonTriggerObject : public Engine::Behaviour {
public:
    bool m_setObjectsActive = false;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;
};

class RollercoasterWagonTriggerLayer : public Engine::Behaviour {
public:
    bool m_changeLayersOrderUp = true;
    bool m_pushLayers = false;
    int m_layers = 0;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;
};

class RollercoasterWagonTriggerSpeed : public Engine::Behaviour {
public:
    float m_speedCoefficient = 1;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;
};

class RollercoasterWagonTriggerSprite : public Engine::Behaviour {
public:
    std::shared_ptr<Engine::Sprite> m_wagonSprite, m_frontWagonSprite, m_backWagonSprite;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;
};

class RollercoasterWagonTriggerLayerSpeedObjectsSprite : public Engine::Behaviour {
public:
    bool m_triggerLayer = true;
    bool m_changeLayersOrderUp = true;
    bool m_pushLayers = false;
    int m_layers = 0;
    bool m_triggerSpeed = true;
    float m_speedCoefficient = 1;
    bool m_triggerObject = true;
    bool m_setObjectsActive = false;
    bool m_triggerSprite = true;
    std::shared_ptr<Engine::Sprite> m_wagonSprite, m_frontWagonSprite, m_backWagonSprite;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;
};

// Fires its event list when the front wagon of a train enters.
class TriggerActionRollercoaster : public Engine::Behaviour {
public:
    Engine::UI::UnityEvent m_sceneEvent;
    // Objects switched on by the event, as a template wires it.
    void SetObjectsToActivate(const std::vector<Engine::GameObject*>& objects);
    void OnTriggerEnter2D(Engine::Collider2D* other) override;
};

// The bull ride's fire: plays while the ride's "bull" animation is on. Another
// ride that carries the fire names its own row id (the volcano's flames burst
// while the volcano serves).
class BullFireAnimation : public Engine::Behaviour {
public:
    static constexpr const char* kAnimationId = "bull";
    void SetAnimations(const std::vector<Engine::GameObject*>& objects);
    void SetAnimationId(std::string id) { m_animationId = std::move(id); }
    const std::string& AnimationId() const { return m_animationId; }
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnAnimationStart(const GameEvents::AttractionAnimationStart& e);
    void OnAnimationEnd(const GameEvents::AttractionAnimationEnd& e);
    std::vector<Engine::Ref<Utilities::LegacySpriteAnimation>> m_animations;
    std::string m_animationId = kAnimationId;
    VEventManager::Subscriptions m_subscriptions;
};

// Registers the ride vehicle and ride part kinds with the scene-file reader.
void RegisterRideKinds();

}  // namespace Bustlefield::ParkBuildings
