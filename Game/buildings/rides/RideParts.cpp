/*
 * Moves the turning and swinging parts of rides and fits seats to the number in use. RotationRun
 * holds the lap arithmetic that Rotator applies per frame and PhysicsRotator per physics step;
 * PhysicsMover does the same for a back-and-forth path. Each tracks a signed distance and starts
 * over once its target distance is reached. SeatsBasedWidth and SeatsPositioner instead react to
 * building events and recompute their result from the currently active child objects.
 */
#include "Game/buildings/rides/RideParts.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "Engine/Core/Time.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Sprite.h"
#include "Game/buildings/catalogue/BuildingRecords.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/core/faces/IBuildingIdentity.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/persistence/BuildingsData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::ParkBuildings {

namespace {

constexpr const char* kTag = "[RideParts]";

// The sign a part keeps across runs; a part never turned counts as forwards.
float SignOf(float speed) { return speed < 0 ? -1.f : 1.f; }

// Zero laps are refused because the movers divide by them. Zero speed passes: the duration becomes
// infinite in float arithmetic and the part stands still.
bool ValidRun(int laps, float speed, const char* what) {
    if (laps > 0 && std::isfinite(speed) && speed >= 0) return true;
    BFTLogger::LogError(fmt::format("{} a {} was given {} laps at {} laps per second, ignored", kTag, what, laps, speed));
    return false;
}

}  // namespace

// ---- RotationRun ----------------------------------------------------------------------------

void RotationRun::UpdateLapsAndSpeed(int laps, float speed, float& signedSpeed) {
    // For 3 laps at 0.5 laps per second the run lasts 6 seconds, covers 1080 degrees and turns at
    // 180 degrees per second. A refused run changes nothing.
    if (!ValidRun(laps, speed, "rotating part")) return;
    m_duration = static_cast<float>(laps) / speed;
    m_targetDistance = static_cast<float>(laps) * kLapDegrees;
    m_laps = laps;
    signedSpeed = SignOf(signedSpeed) * kLapDegrees * speed;
}

// Changes the pace but leaves the target distance alone, so a run in progress keeps its length. If
// no target is set yet, Advance derives it from the laps stored here.
void RotationRun::UpdateSpeed(int laps, float speed, float& signedSpeed) {
    if (!ValidRun(laps, speed, "rotating part")) return;
    m_duration = static_cast<float>(laps) / speed;
    m_laps = laps;
    signedSpeed = SignOf(signedSpeed) * kLapDegrees * speed;
}

// Returns the absolute angle to show, not the change since the last call. signedSpeed is the
// caller's own field and is rewritten when the target has to be derived.
float RotationRun::Advance(float& signedSpeed, float step) {
    if (m_targetDistance <= 0) {
        // Never given a run: turn at the template's pace.
        m_targetDistance = static_cast<float>(m_laps) * kLapDegrees;
        const float pace = m_duration > 0 ? static_cast<float>(m_laps) / m_duration : 0.f;
        signedSpeed = pace * kLapDegrees * SignOf(signedSpeed);
    }
    // The distance is signed, so its size is compared and backward runs end as well. The test
    // comes before the addition: the last step may pass the target a little, and the call after it
    // returns 0.
    if (m_targetDistance > std::fabs(m_distanceTravelled))
        m_distanceTravelled += signedSpeed * step;
    else
        m_distanceTravelled = 0;  // a whole number of laps: the same pose
    return m_distanceTravelled;
}

// ---- Rotator --------------------------------------------------------------------------------

void Rotator::Update() { Step(Engine::Time::deltaTime()); }

// Only z takes part, and the rotation is set outright, so a turn given to this object elsewhere is
// overwritten at the next frame.
void Rotator::Step(float deltaTime) { transform()->SetRotation(m_run.Advance(m_speed.z, deltaTime)); }

// ---- PhysicsRotator -------------------------------------------------------------------------

void PhysicsRotator::Awake() { m_body = GetComponent<Engine::Rigidbody2D>(); }

void PhysicsRotator::FixedUpdate() {
    auto* body = m_body.Get();
    // While dragged, the run is not advanced, so afterwards it continues from the angle where it
    // paused.
    if (!body || m_dragging) return;
    body->MoveRotation(m_run.Advance(m_speed, Engine::Time::fixedDeltaTime()));
}

// ---- PhysicsMover ---------------------------------------------------------------------------

void PhysicsMover::Start() {
    m_body = GetComponent<Engine::Rigidbody2D>();
    // A zero target makes the first Step derive target and speed from laps and duration, by which
    // time m_length is known.
    m_distanceTravelled = m_targetDistance = 0;
    const Engine::Vector3 worldScale = transform()->lossyScale();
    // The displacement in world units: a moveTo of 2 along x under a world scale of 1.5 gives 3.
    m_scale = {m_moveTo.x * worldScale.x, m_moveTo.y * worldScale.y, m_moveTo.z * worldScale.z};
    if (auto* body = m_body.Get())
        m_startPos = body->position();
    else
        m_startPos = transform()->position();
    m_length = m_scale.Magnitude();
}

// The length of one leg, the same value Step uses: a length of 8 with 2 laps gives 8 / 4 = 2.
float PhysicsMover::GetPathLength() const { return m_laps > 0 ? m_length / (2.f * static_cast<float>(m_laps)) : 0.f; }

void PhysicsMover::UpdateLapsAndSpeed(int laps, float speed) {
    if (!ValidRun(laps, speed, "swinging part")) return;
    m_duration = static_cast<float>(laps) / speed;
    const float segment = m_length / (2.f * static_cast<float>(laps));
    m_targetDistance = segment * static_cast<float>(laps);
    m_laps = laps;
    m_speed = SignOf(m_speed) * segment * speed;
}

// The target distance needs no change here: a leg is m_length / (2 * laps), so the legs together
// come to half of m_length for any number of laps.
void PhysicsMover::UpdateSpeed(int laps, float speed) {
    if (!ValidRun(laps, speed, "swinging part")) return;
    m_duration = static_cast<float>(laps) / speed;
    m_laps = laps;
    m_speed = SignOf(m_speed) * (m_length / (2.f * static_cast<float>(laps))) * speed;
}

void PhysicsMover::FixedUpdate() {
    if (!m_body || m_dragging) return;
    Step(Engine::Time::fixedDeltaTime());
}

void PhysicsMover::Step(float fixedDeltaTime) {
    // The leg length below divides by the laps.
    if (m_laps <= 0) return;
    const float laps = static_cast<float>(m_laps);
    if (m_targetDistance <= 0) {
        const float segment = m_length / (2.f * laps);
        m_targetDistance = segment * laps;
        const float pace = m_duration > 0 ? laps / m_duration : 0.f;
        m_speed = pace * segment * SignOf(m_speed);
    }
    if (m_targetDistance > std::fabs(m_distanceTravelled))
        m_distanceTravelled += m_speed * fixedDeltaTime;
    else
        m_distanceTravelled = 0;
    // With no displacement the legs have length zero, and the division below would have no usable
    // result.
    if (m_targetDistance <= 0) return;  // nothing to travel
    const float segment = m_targetDistance / laps;
    // Folds the distance travelled into a position on one leg: even legs lead away from the start,
    // odd ones back. With legs of 2 and 3 travelled, k is 1 and within is 1, so the offset is 2 -
    // 1 = 1 on the way back.
    const float k = std::trunc(m_distanceTravelled / segment);
    const float within = m_distanceTravelled - k * segment;
    const bool even = std::fmod(std::fabs(k), 2.f) < 0.5f;
    m_offset = even ? within : segment - within;
    const float length = m_scale.Magnitude();
    const Engine::Vector3 direction = length > 0.00001f ? m_scale / length : Engine::Vector3{};
    // Measured from the stored start each time, so the rounding of earlier positions does not add
    // up.
    const Engine::Vector3 target = m_startPos + direction * m_offset;
    if (auto* body = m_body.Get()) body->MovePosition(target);
}

// ---- SeatsBasedWidth ------------------------------------------------------------------------

void SeatsBasedWidth::SetSprite(Engine::SpriteRenderer* sprite) { m_sprite = sprite; }

// Updates before listening, which catches up on seat changes made while the component was
// disabled.
void SeatsBasedWidth::OnEnable() {
    UpdateValues();
    m_subscriptions.Listen(this, &SeatsBasedWidth::OnParkInitialised);
    m_subscriptions.Listen(this, &SeatsBasedWidth::OnBuildingUpgraded);
    m_subscriptions.Listen(this, &SeatsBasedWidth::OnEvolutionFinished);
}

void SeatsBasedWidth::OnDisable() {
    m_subscriptions.Clear();
}

void SeatsBasedWidth::OnParkInitialised(const GameEvents::ParkInitialised&) { UpdateValues(); }

void SeatsBasedWidth::OnBuildingUpgraded(const GameEvents::BuildingUpgraded& e) {
    if (e.buildingId == m_buildingId) UpdateValues();
}

void SeatsBasedWidth::OnEvolutionFinished(const GameEvents::EvolutionFinished& e) {
    if (e.buildingId == m_buildingId) UpdateValues();
}

void SeatsBasedWidth::UpdateValues() {
    auto* sprite = m_sprite.Get();
    if (!sprite) return;
    if (m_widths.empty()) {
        BFTLogger::LogError(fmt::format("{} {}: no widths to choose from, the seat sprite keeps its size", kTag, name()));
        return;
    }
    size_t visible = 0;
    for (auto* child : transform()->children())
        if (child->gameObject()->activeSelf()) ++visible;
    // The count of active children is the index, held to the last entry: with widths 1, 1.5 and 2,
    // one seat gives 1.5 and five seats give 2.
    const float width = m_widths[std::min(visible, m_widths.size() - 1)];
    // The sprite is drawn `width` units wide at its object's scale: the
    // object's x scale stretches the sprite's own width to it.
    auto art = sprite->sprite();
    // Pixels divided by pixels per unit: art 200 pixels wide at 100 per unit is 2 units, so a
    // wanted width of 3 needs an x scale of 1.5. Starting from the art and not from the current
    // scale keeps repeated updates from compounding.
    const float natural = art && art->pixelsPerUnit() > 0 ? static_cast<float>(art->width()) / art->pixelsPerUnit() : 0.f;
    if (!(natural > 0)) {
        BFTLogger::LogError(fmt::format("{} {}: the seat sprite has no width to stretch", kTag, name()));
        return;
    }
    auto* t = sprite->transform();
    Engine::Vector3 scale = t->localScale();
    scale.x = width / natural;
    t->SetLocalScale(scale);
}

// ---- SeatsPositioner ------------------------------------------------------------------------

void SeatsPositioner::Construct(Progress::IPlayerService* playerService) { m_playerService = playerService; }

// Looks for the building id on this object and then on each parent in turn, going on past an
// identity whose id is empty. The id has to be known before Layout, which uses it to find the
// evolution level.
void SeatsPositioner::Start() {
    m_subscriptions.Listen(this, &SeatsPositioner::OnBuildingUpgraded);
    m_subscriptions.Listen(this, &SeatsPositioner::OnEvolutionFinished);
    m_buildingId.clear();
    for (auto* t = transform(); t && m_buildingId.empty(); t = t->parent())
        for (auto* c : t->gameObject()->GetComponents<Engine::Component>())
            if (auto* identity = dynamic_cast<IBuildingIdentity*>(c)) {
                m_buildingId = identity->CatalogueBuildingId();
                break;
            }
    m_initialRadiusSet = false;
    // Taken before the first Layout moves the object, so evolution offsets count from the starting
    // position and do not pile up.
    m_initialPos = transform()->position();
    Layout();
}

// Listening lasts from Start to here, so disabling the component does not stop the seats from
// being laid out on events.
void SeatsPositioner::OnDestroy() {
    m_subscriptions.Clear();
}

void SeatsPositioner::OnBuildingUpgraded(const GameEvents::BuildingUpgraded& e) {
    if (e.buildingId != m_buildingId || !e.moduleInfo) return;
    // An upgrade module can change two stats; the seats are laid out again if either is the number
    // of seats.
    if (e.moduleInfo->statModified() == ModuleStat::SeatsAmount || e.moduleInfo->statModified2() == ModuleStat::SeatsAmount)
        Layout();
}

void SeatsPositioner::OnEvolutionFinished(const GameEvents::EvolutionFinished& e) {
    if (e.buildingId == m_buildingId) Layout();
}

// Places the active children evenly on a circle. Without player data, a building id or a building
// record, the radius and position changes stay zero.
void SeatsPositioner::Layout() {
    float radiusChange = 0;
    Engine::Vector3 positionOffset{};
    if (m_playerService && m_playerService->IsPlayerDataLoaded() && !m_buildingId.empty()) {
        auto park = m_playerService->Progress().currentParkData;
        if (auto record = park ? park->GetBuildingData(m_buildingId) : nullptr) {
            // Levels past the lists use their last entries; a level below 1 the first.
            const size_t level = static_cast<size_t>(std::max(record->evolutionLevel - 1, 0));
            if (!m_evolutionRadiusChange.empty())
                radiusChange = m_evolutionRadiusChange[std::min(level, m_evolutionRadiusChange.size() - 1)];
            if (!m_evolutionPositionOffset.empty())
                positionOffset = m_evolutionPositionOffset[std::min(level, m_evolutionPositionOffset.size() - 1)];
        }
    }
    auto* self = transform();
    if (!m_evolutionPositionOffset.empty()) self->SetPosition(m_initialPos + positionOffset);
    // Measured once from the first child, since the code below moves that child; measuring again
    // would take in the last radius change and add the next on top. Without children it waits for
    // a later call.
    if (!m_initialRadiusSet && self->childCount() > 0) {
        const Engine::Vector3 first = self->GetChild(0)->localPosition();
        m_initialRadius = Engine::Vector2::Distance(Engine::Vector2(first), Engine::Vector2(m_centerOffset));
        m_initialRadiusSet = true;
    }
    m_radius = m_initialRadius + radiusChange;

    std::vector<Engine::Transform*> seats;
    for (auto* child : self->children())
        if (child->gameObject()->activeSelf()) seats.push_back(child);
    // Also guards the step below, which divides by the number of seats. Inactive children are left
    // out of the count, so they leave no gap: four active seats stand 90 degrees apart.
    if (seats.empty()) return;
    const float step = 2.f * Engine::Mathf::PI / static_cast<float>(seats.size());
    const float ownRotation = self->rotation() * Engine::Mathf::Deg2Rad;
    const float c = std::cos(ownRotation), s = std::sin(ownRotation);
    float z = 0;
    for (size_t k = 0; k < seats.size(); ++k) {
        auto* seat = seats[k];
        const float angle = m_initialAngle * Engine::Mathf::Deg2Rad + static_cast<float>(k) * step;
        if (m_rotationOnly) {
            // Only the seats' rotation changes in this mode; their positions stay as they were and
            // the radius has no effect.
            seat->SetLocalRotation(angle * Engine::Mathf::Rad2Deg);
            continue;
        }
        // Adds up from seat to seat: a centre z of 0.1 puts the seats at 0.1, 0.2, 0.3 and so on.
        z += m_centerOffset.z;
        const float x = std::cos(angle) * m_radius + m_centerOffset.x;
        const float y = std::sin(angle) * m_radius + m_centerOffset.y;
        seat->SetLocalPosition({c * x - s * y, s * x + c * y, z});
        if (m_lookCenter) {
            // Reads the seat's world position, so it must follow the SetLocalPosition above.
            const Engine::Vector3 toSeat = seat->position() - self->position() +
                                           Engine::Vector3{m_centerOffset.x, m_centerOffset.y, 0};
            // A world rotation, unlike the local one in the rotation-only mode. With no centre
            // offset, a seat straight above the object lies at 90 degrees, and a seat angle of 90
            // turns it to 180.
            seat->SetRotation(std::atan2(toSeat.y, toSeat.x) * Engine::Mathf::Rad2Deg + m_seatAngle);
        }
    }
}

}  // namespace Bustlefield::ParkBuildings
