/*
 * Moves track vehicles by a running distance and lets path marks and collider zones act on them.
 * Initialize turns a vehicle's position into a distance; each UpdateLapsAndSpeed then pushes the
 * target further, and Update closes the gap, tests the triggers and redraws while the building is
 * shown. Zones act through components on the object that enters, and a speed zone ends in
 * SetSpeedCoefficient on the trains that wagon lists. The paths manager answers an evolution with
 * SetNewPath, which ends any run in progress. The fire animations follow start and end events
 * alone.
 */
#include "Game/buildings/rides/RideVehicles.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "Engine/Core/Time.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/Renderer.h"
#include "Game/buildings/catalogue/BuildingRecords.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/services/sceneutils/LegacySpriteAnimation.h"
#include "Game/services/sceneutils/SpriteLayerReplacer.h"
#include "Game/persistence/BuildingsData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::ParkBuildings {

namespace {
constexpr const char* kTag = "[RideVehicles]";
}  // namespace

// ---- PathTrigger ----------------------------------------------------------------------------

void PathTrigger::Awake() {
    // Only reported: HasTriggered compares fractions and never reads the path, so the trigger
    // still works without one.
    if (!m_path) BFTLogger::LogError(fmt::format("{} {}: the path reference of a path trigger must not be empty", kTag, name()));
}

// Tests the span after the previous fraction up to and including the current one, so a mark landed
// on exactly fires once and a standing train fires nothing. Fractions carry no lap count, so the
// move must be forward and shorter than a lap.
bool PathTrigger::HasTriggered(float previousPathTime, float currentPathTime) const {
    const float t = m_pathTime;
    // Past the end the span has two pieces: from 0.9 to 0.1, marks at 0.95 and 0.05 fire and one
    // at 0.5 does not.
    if (currentPathTime < previousPathTime) return t > previousPathTime || currentPathTime >= t;
    return currentPathTime >= t && t > previousPathTime;
}

// ---- RollercoasterTrain ---------------------------------------------------------------------

void RollercoasterTrain::SetPathTriggerObjects(const std::vector<Engine::GameObject*>& objects) {
    m_pathTriggerObjects.clear();
    for (auto* go : objects)
        if (go) m_pathTriggerObjects.emplace_back(go);
}

// Goes straight into the resolved list, so it works before or after Awake.
void RollercoasterTrain::AddPathTrigger(PathTrigger* trigger) {
    if (trigger) m_pathTriggers.emplace_back(trigger);
}

// Resolves the listed objects once, behind triggers already added through AddPathTrigger.
// SetPathTriggerObjects must therefore be called before this; later additions go through
// AddPathTrigger.
void RollercoasterTrain::Awake() {
    for (const auto& ref : m_pathTriggerObjects) {
        auto* trigger = ref ? ref->GetComponent<PathTrigger>() : nullptr;
        if (!trigger) {
            BFTLogger::LogError(fmt::format("{} {}: a listed path trigger object has no path trigger", kTag, name()));
            continue;
        }
        m_pathTriggers.emplace_back(trigger);
    }
    m_pathTriggerObjects.clear();
    // Held until OnDestroy rather than tied to enabling, so the flag keeps following the building
    // while the train is disabled.
    m_subscriptions.Listen(this, &RollercoasterTrain::OnVisibilityChange);
}

void RollercoasterTrain::OnDestroy() {
    m_subscriptions.Clear();
}

void RollercoasterTrain::OnVisibilityChange(const GameEvents::BuildingVisibilityChange& e) {
    if (e.buildingId == m_buildingId) m_isVisible = e.visible;
}

// Combines the last visibility event with the state of the ride's own renderer; either one is
// enough to draw. Without a building id there is nothing to search for, so only the event flag
// counts.
bool RollercoasterTrain::BuildingShown() {
    if (m_buildingId.empty()) return m_isVisible;
    if (m_visibilityFor != m_buildingId) {
        // Noted before the search, so a search that finds nothing is not repeated every frame; a
        // changed id starts a new one.
        m_visibilityFor = m_buildingId;
        m_visibilityRenderer = nullptr;
        // From the nearest ancestor up: the ride's own receiver that draws (its visibility), not a vehicle.
        for (Engine::Transform* at = transform(); at && !m_visibilityRenderer; at = at->parent())
            for (auto* receiver : at->gameObject()->GetComponentsInChildren<IBuildingIdReceiver>(true)) {
                // The receiver interface gives no way to its object, so a cross-cast to Component
                // is needed to reach the renderer beside it.
                auto* component = dynamic_cast<Engine::Component*>(receiver);
                auto* renderer = component ? component->gameObject()->GetComponent<Engine::Renderer>() : nullptr;
                // Trains are receivers too and may carry the same id, so they are ruled out by
                // type; otherwise a wagon's own renderer could be taken for the ride's.
                if (renderer && !dynamic_cast<RollercoasterTrain*>(receiver) && receiver->BuildingId() == m_buildingId) {
                    m_visibilityRenderer = renderer;
                    break;
                }
            }
    }
    auto* renderer = m_visibilityRenderer.Get();
    return m_isVisible || (renderer && renderer->isVisible());
}

float RollercoasterTrain::GetPathLength() const {
    auto* path = m_path.Get();
    return path ? path->Length() : 0.f;
}

// Reduces the running distance to a fraction of the lap. On a path of length 100, distance 250
// gives 0.5, and -25 gives -0.25, which is lifted to 0.75. A missing or zero-length path gives 0
// instead of a division by zero.
float RollercoasterTrain::GetCurrentPathTime() const {
    const float length = GetPathLength();
    if (!(length > 0)) return 0.f;
    float t = std::fmod(m_distanceTravelled, length) / length;
    if (t < 0) t += 1.f;
    return t;
}

// Snaps the vehicle to the path point nearest to where it was placed. Distance and target become
// equal, so it stands still until UpdateLapsAndSpeed sets a run. Step does nothing before this
// call.
void RollercoasterTrain::Initialize() {
    if (auto* path = m_path.Get()) {
        const float closest = path->GetClosestDistanceAlongPath(transform()->position());
        m_distanceTravelled = m_targetDistance = closest;
        UpdateVisuals();
        m_initialDistance = closest;
    }
    m_isInitialized = true;
    // Taken after the distance is set: a train starting at 0.4 with the clock still at 0 would
    // fire a mark at 0.2 that it never passed.
    m_previousPathTime = GetCurrentPathTime();
}

void RollercoasterTrain::UpdateLapsAndSpeed(int laps, float speed) {
    const float length = GetPathLength();
    // Every run starts from where the last one was meant to stop, so the
    // overshoot of a run's last frame never adds up.
    m_initialDistance = m_targetDistance;
    // With length 50, an old target of 30 and 2 laps, the new target is 130. A train that stopped
    // at 31 keeps that distance and has 99 left to go.
    m_targetDistance = length * static_cast<float>(laps) + m_initialDistance;
    // The given speed is in laps per second: 0.2 on a length of 50 is 10 units per second. Setting
    // both fields also drops any zone coefficient.
    m_speed = m_initialSpeed = length * speed;
}

// Changes the pace but leaves the target alone, so a run in progress keeps its stopping point.
void RollercoasterTrain::UpdateSpeed(int /*laps*/, float speed) { m_speed = m_initialSpeed = GetPathLength() * speed; }

// Scales the ride's own speed, not the current one: from 10, a coefficient of 1.5 gives 15 and a
// following 0.5 gives 5, not 7.5.
void RollercoasterTrain::SetSpeedCoefficient(float coefficient) { m_speed = m_initialSpeed * coefficient; }

// Carries the train over from the start of its run, not from where it is now: it goes back to that
// point on the old path, then to the nearest point on the new one. A null path changes nothing.
void RollercoasterTrain::SetNewPath(Engine::Spline::SplinePath* newPath) {
    if (!newPath) {
        BFTLogger::LogError(fmt::format("{} {}: no path to move the train onto, it stays on its track", kTag, name()));
        return;
    }
    auto* t = transform();
    if (auto* current = m_path.Get()) {
        // Zero is read as a start not yet recorded, so the start is taken from the train's
        // position.
        if (m_initialDistance == 0) m_initialDistance = current->GetClosestDistanceAlongPath(t->position());
        t->SetPosition(current->GetPointAtDistance(m_initialDistance, m_endOfPathInstruction));
        m_previousPathTime = GetCurrentPathTime();
    }
    m_path = newPath;
    const float closest = newPath->GetClosestDistanceAlongPath(t->position());
    // Equal distance and target end the run in progress; the train waits here for the next
    // UpdateLapsAndSpeed.
    m_distanceTravelled = m_targetDistance = closest;
    UpdateVisuals();
    m_initialDistance = closest;
    t->SetPosition(newPath->GetPointAtDistance(m_initialDistance, m_endOfPathInstruction));
}

void RollercoasterTrain::Update() { Step(Engine::Time::deltaTime()); }

void RollercoasterTrain::Step(float deltaTime) {
    if (!m_path || !m_isInitialized) return;
    // No clamp: the last step may pass the target by a frame's travel.
    if (m_distanceTravelled < m_targetDistance) m_distanceTravelled += m_speed * deltaTime;
    // Runs after the move, so marks crossed in this step fire in the same step, whether or not the
    // train is drawn.
    CheckTriggers();
    // Off screen the train keeps its distance and its triggers but is not redrawn.
    if (m_speed > 0 && BuildingShown()) UpdateVisuals();
}

void RollercoasterTrain::CheckTriggers() {
    const float now = GetCurrentPathTime();
    // Indexed, with the size read again each time, because an action receives the train and may
    // add a trigger to this list while it is being walked.
    for (size_t i = 0; i < m_pathTriggers.size(); ++i) {
        auto* trigger = m_pathTriggers[i].Get();
        if (trigger && trigger->HasTriggered(m_previousPathTime, now)) trigger->DoTriggerAction(*this);
    }
    // Moved on only after the loop, so all triggers are tested against the same span.
    m_previousPathTime = now;
}

void RollercoasterTrain::UpdateVisuals() {
    auto* path = m_path.Get();
    if (!path) return;
    auto* t = transform();
    // The distance keeps growing over laps and is passed on unreduced; the end-of-path
    // instruction, Loop by default, decides what lies beyond the path's end.
    t->SetPosition(path->GetPointAtDistance(m_distanceTravelled, m_endOfPathInstruction));
    // Turned about the view axis only.
    if (m_rotate) t->SetRotation(path->GetRotationAtDistance(m_distanceTravelled, m_endOfPathInstruction));
}

// ---- AttractionMultiplePathsManager ---------------------------------------------------------

void AttractionMultiplePathsManager::Construct(Progress::IPlayerService* playerService) {
    m_playerService = playerService;
}

// Null is accepted and brings back the search on this object; a component without an identity is
// refused and the earlier one kept.
void AttractionMultiplePathsManager::SetBuilding(Engine::Component* building) {
    if (building && !dynamic_cast<IBuildingIdentity*>(building)) {
        BFTLogger::LogError(fmt::format("{} {}: the building component has no building id", kTag, name()));
        return;
    }
    m_building = building;
}

// The position in the list decides the evolution, and a skipped entry leaves no gap: if the second
// of three has no path, the third serves evolution 2.
void AttractionMultiplePathsManager::SetPaths(const std::vector<Engine::GameObject*>& paths) {
    m_paths.clear();
    for (auto* go : paths) {
        auto* path = go ? go->GetComponent<Engine::Spline::SplinePath>() : nullptr;
        if (!path) {
            BFTLogger::LogError(fmt::format("{} {}: a listed path object has no path", kTag, name()));
            continue;
        }
        m_paths.emplace_back(path);
    }
}

void AttractionMultiplePathsManager::SetTrains(const std::vector<Engine::GameObject*>& trains) {
    m_trains.clear();
    for (auto* go : trains) {
        auto* train = go ? go->GetComponent<RollercoasterTrain>() : nullptr;
        if (!train) {
            BFTLogger::LogError(fmt::format("{} {}: a listed train object has no train", kTag, name()));
            continue;
        }
        m_trains.emplace_back(train);
    }
}

// Looked up afresh on each call: the set building first, then the first component on this object
// with an identity. Empty when neither exists.
std::string AttractionMultiplePathsManager::BuildingIdOf() const {
    if (auto* identity = dynamic_cast<IBuildingIdentity*>(m_building.Get())) return identity->CatalogueBuildingId();
    if (auto* go = gameObject())
        for (auto* c : go->GetComponents<Engine::Component>())
            if (auto* identity = dynamic_cast<IBuildingIdentity*>(c)) return identity->CatalogueBuildingId();
    return {};
}

void AttractionMultiplePathsManager::OnEnable() {
    m_subscriptions.Listen(this, &AttractionMultiplePathsManager::OnEvolutionFinished);
}

void AttractionMultiplePathsManager::OnDisable() {
    m_subscriptions.Clear();
}

// Puts the trains on the path of the saved evolution; evolutions finished later arrive by event.
// Without loaded player data or a record for the building, the trains stay on the path they have.
void AttractionMultiplePathsManager::Start() {
    const std::string buildingId = BuildingIdOf();
    if (buildingId.empty() || !m_playerService || !m_playerService->IsPlayerDataLoaded()) return;
    auto park = m_playerService->Progress().currentParkData;
    auto record = park ? park->GetBuildingData(buildingId) : nullptr;
    if (!record) return;
    ApplyEvolution(record->evolutionLevel);
}

void AttractionMultiplePathsManager::OnEvolutionFinished(const GameEvents::EvolutionFinished& e) {
    if (e.buildingId != BuildingIdOf()) return;
    if (e.evolutions.empty() || !e.evolutions.front()) {
        BFTLogger::LogError(fmt::format("{} {}: evolution of {} finished without an evolution, ignored", kTag, name(),
                                       e.buildingId));
        return;
    }
    // The level comes from the event's first evolution, not from the park record that Start reads.
    ApplyEvolution(e.evolutions.front()->evolutionStep());
}

void AttractionMultiplePathsManager::ApplyEvolution(int evolution) {
    int number = evolution;
    const int paths = static_cast<int>(m_paths.size());
    // Too few trains also gives the warning, but only the path count limits the number: with 3
    // paths and 2 trains, evolution 3 still uses path 3, and evolution 4 falls back to it.
    if (paths < number || static_cast<int>(m_trains.size()) < number) {
        BFTLogger::LogWarning(fmt::format("No path or train reference for evolution number '{}' for building with id: '{}'",
                                         evolution, BuildingIdOf()));
        // The last path there is; never a later one than the evolution asks for.
        number = std::min(number, paths);
    }
    // Reached with no paths at all, or with an evolution below 1; number - 1 would otherwise index
    // before the first path.
    if (number < 1) {
        BFTLogger::LogError(fmt::format("{} {}: no path for evolution {} of {}, the trains stay where they are", kTag,
                                       name(), evolution, BuildingIdOf()));
        return;
    }
    auto* path = m_paths[static_cast<size_t>(number - 1)].Get();
    for (const auto& ref : m_trains)
        if (auto* train = ref.Get()) train->SetNewPath(path);
}

// ---- wagons and zones -----------------------------------------------------------------------

void RollercoasterWagonSpeedChanger::ChangeRollercoasterTrainsSpeed(float speedCoefficient) {
    for (const auto& ref : m_rollercoasterTrains)
        if (auto* train = ref.Get()) train->SetSpeedCoefficient(speedCoefficient);
}

namespace WagonEffects {

// Like the other effects, looks for its component on the entering object itself and does nothing
// when it is absent, so other colliders may pass through a zone.
void SetObjectsActive(Engine::GameObject& wagon, bool active) {
    auto* objects = wagon.GetComponent<RollercoasterWagonObjectsToTrigger>();
    if (!objects) return;
    if (auto* right = objects->m_rightWagonObject.Get()) right->SetActive(active);
    if (auto* left = objects->m_leftWagonObject.Get()) left->SetActive(active);
}

void ChangeLayers(Engine::GameObject& wagon, bool orderUp, bool pushLayers, int layers) {
    auto* replacer = wagon.GetComponent<Utilities::SpriteLayerReplacer>();
    if (!replacer) return;
    if (orderUp)
        replacer->ChangeOrderUp(pushLayers, layers);        // raise, or undo the raise
    else
        replacer->ChangeOrderDown(pushLayers, layers);      // undo the lowering, or lower
}

void ChangeSpeed(Engine::GameObject& wagon, float coefficient) {
    if (auto* changer = wagon.GetComponent<RollercoasterWagonSpeedChanger>())
        changer->ChangeRollercoasterTrainsSpeed(coefficient);
}

void ChangeSprite(Engine::GameObject& wagon, const std::shared_ptr<Engine::Sprite>& wagonSprite,
                  const std::shared_ptr<Engine::Sprite>& frontSprite, const std::shared_ptr<Engine::Sprite>& backSprite) {
    auto* renderers = wagon.GetComponent<RollercoasterWagonRenderers>();
    if (!renderers) return;
    // Front is tested first, so a wagon marked both front and back gets the front sprite. The
    // choice is made once for both sides.
    const auto& sprite = renderers->m_isFrontWagon ? frontSprite : (renderers->m_isBackWagon ? backSprite : wagonSprite);
    if (auto* right = renderers->m_rightWagonRenderer.Get()) right->SetSprite(sprite);
    if (auto* left = renderers->m_leftWagonRenderer.Get()) left->SetSprite(sprite);
}

}  // namespace WagonEffects

namespace {
Engine::GameObject* Entering(Engine::Collider2D* other) { return other ? other->gameObject() : nullptr; }
}  // namespace

void RollercoasterWagonTriggerObject::OnTriggerEnter2D(Engine::Collider2D* other) {
    if (auto* wagon = Entering(other)) WagonEffects::SetObjectsActive(*wagon, m_setObjectsActive);
}

void RollercoasterWagonTriggerLayer::OnTriggerEnter2D(Engine::Collider2D* other) {
    if (auto* wagon = Entering(other)) WagonEffects::ChangeLayers(*wagon, m_changeLayersOrderUp, m_pushLayers, m_layers);
}

// Nothing here resets the speed on leaving: the coefficient holds until another zone or the ride
// sets a speed. Several wagons entering in turn set the same speed again, as coefficients start
// from the ride's speed.
void RollercoasterWagonTriggerSpeed::OnTriggerEnter2D(Engine::Collider2D* other) {
    if (auto* wagon = Entering(other)) WagonEffects::ChangeSpeed(*wagon, m_speedCoefficient);
}

void RollercoasterWagonTriggerSprite::OnTriggerEnter2D(Engine::Collider2D* other) {
    if (auto* wagon = Entering(other))
        WagonEffects::ChangeSprite(*wagon, m_wagonSprite, m_frontWagonSprite, m_backWagonSprite);
}

// The switches are independent, and each effect checks for its own component, so a wagon lacking
// one still gets the others.
void RollercoasterWagonTriggerLayerSpeedObjectsSprite::OnTriggerEnter2D(Engine::Collider2D* other) {
    auto* wagon = Entering(other);
    if (!wagon) return;
    if (m_triggerLayer) WagonEffects::ChangeLayers(*wagon, m_changeLayersOrderUp, m_pushLayers, m_layers);
    if (m_triggerSpeed) WagonEffects::ChangeSpeed(*wagon, m_speedCoefficient);
    if (m_triggerObject) WagonEffects::SetObjectsActive(*wagon, m_setObjectsActive);
    if (m_triggerSprite) WagonEffects::ChangeSprite(*wagon, m_wagonSprite, m_frontWagonSprite, m_backWagonSprite);
}

// Adds listeners without removing earlier ones, so a second call extends the set. The event only
// switches objects on; nothing here switches them off again.
void TriggerActionRollercoaster::SetObjectsToActivate(const std::vector<Engine::GameObject*>& objects) {
    for (auto* go : objects) {
        if (!go) continue;
        Engine::Ref<Engine::GameObject> ref(go);
        // Captures the reference by value because the event fires long after this loop has ended,
        // and checks it then in case the object is gone.
        m_sceneEvent.AddListener([ref] {
            if (auto* target = ref.Get()) target->SetActive(true);
        });
    }
}

void TriggerActionRollercoaster::OnTriggerEnter2D(Engine::Collider2D* other) {
    auto* wagon = Entering(other);
    auto* train = wagon ? wagon->GetComponent<RollercoasterTrain>() : nullptr;
    // Only the head of a train counts, so a train passes the zone once.
    if (train && train->IsFrontWagon()) m_sceneEvent.Invoke();
}

// ---- BullFireAnimation ----------------------------------------------------------------------

void BullFireAnimation::SetAnimations(const std::vector<Engine::GameObject*>& objects) {
    m_animations.clear();
    for (auto* go : objects) {
        auto* animation = go ? go->GetComponent<Utilities::LegacySpriteAnimation>() : nullptr;
        if (!animation) {
            BFTLogger::LogError(fmt::format("{} {}: a listed fire object has no sprite animation", kTag, name()));
            continue;
        }
        m_animations.emplace_back(animation);
    }
}

// Events count only while this is enabled; a start sent while it is disabled is missed, and the
// fire waits for the next one.
void BullFireAnimation::OnEnable() {
    m_subscriptions.Listen(this, &BullFireAnimation::OnAnimationStart);
    m_subscriptions.Listen(this, &BullFireAnimation::OnAnimationEnd);
}

void BullFireAnimation::OnDisable() {
    m_subscriptions.Clear();
}

void BullFireAnimation::OnAnimationStart(const GameEvents::AttractionAnimationStart& e) {
    if (e.id != m_animationId) return;
    for (const auto& ref : m_animations)
        if (auto* animation = ref.Get()) {
            animation->SetEnabled(true);
            animation->EnableAnimation(true);
            animation->Play();
        }
}

// Undoes both switches set at the start; the next start event calls Play again.
void BullFireAnimation::OnAnimationEnd(const GameEvents::AttractionAnimationEnd& e) {
    if (e.id != m_animationId) return;
    for (const auto& ref : m_animations)
        if (auto* animation = ref.Get()) {
            animation->SetEnabled(false);
            animation->EnableAnimation(false);
        }
}

}  // namespace Bustlefield::ParkBuildings
