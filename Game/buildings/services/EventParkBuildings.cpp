/*
 * Runs the small park pieces that react to spawning, waking and trigger contacts. Spawned ghosts
 * and ordinary visitors entering the graveyard are handed to the park session through a session
 * link, and a missing session just skips that step. The ghost spawner takes its services and its
 * wake-up in either order, and the light circle can be sized before it has woken. The remaining
 * code places a grave, leaves entry decisions to the visitor and logs aura contacts.
 */
#include "Game/buildings/services/EventParkBuildings.h"

#include <algorithm>

#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/ParticleSystem.h"
#include "Game/buildings/services/ServiceBuildings.h"
#include "Game/config/Config.h"
#include "Game/config/Settings.h"
#include "Game/core/faces/IBuildingAura.h"
#include "Game/core/log/BFTLogger.h"

namespace Bustlefield::ParkBuildings {

using Visitors::VisitorGeneric;

// ---- ghost spawner ------------------------------------------------------------------------------

void GhostSpawner::Construct(Config* config, Engine::DI::Container* container, Session::ParkSession* session) {
    m_session.Set(session);
    m_config = config;
    m_container = container;
    // Woken before its services came: the ghosts' pace is set now.
    if (m_woken) ApplyPace();
}

// If this runs before Construct there is no config yet, so ApplyPace changes nothing and m_woken
// tells Construct to apply the pace later. If Construct came first, the pace is set here.
void GhostSpawner::OnCreation() {
    AObjectSpawner::OnCreation();
    m_woken = true;
    ApplyPace();
}

void GhostSpawner::ApplyPace() {
    const auto* settings = m_config ? m_config->SettingsConfig() : nullptr;
    if (settings) SetSpawnDelay(settings->ghostsSpawnDelayTime, settings->ghostsSpawnSpreadTime);
}

// A null from the base spawn is passed on without touching the session. A missing session does not
// stop the ghost either: it is still logged and returned.
VisitorGeneric* GhostSpawner::Spawn() {
    auto* ghost = AObjectSpawner::Spawn();
    if (ghost) {
        if (auto* session = m_session.Get("GhostSpawner")) session->SetGhostVisitor(ghost);
        const auto at = ghost->Position();
        BFTLogger::Log("[GhostSpawner] a ghost rises from the grave at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")");
    }
    return ghost;
}

// Dereferences newObject unchecked, so the caller must pass a live visitor.
void GhostSpawner::SetValues(VisitorGeneric* newObject, Engine::Vector3 position, float rotation, Engine::Vector3 velocity) {
    newObject->Initialize(position, rotation, velocity);
}

void GhostSpawner::PrepareNew(Engine::GameObject* made) {
    if (m_container) m_container->InjectGameObject(made);
}

// ---- grave --------------------------------------------------------------------------------------

int GhostsSpawnerVisuals::GraveIndex(int graveNumber, int graves) {
    // This must come before the clamp: with no graves the upper bound would be -1, below the lower
    // bound, and std::clamp is undefined for that. With 3 graves, -2 gives 0, 1 gives 1 and 7
    // gives 2.
    if (graves <= 0) return -1;
    return std::clamp(graveNumber, 0, graves - 1);
}

void GhostsSpawnerVisuals::Start() {
    const int index = GraveIndex(m_graveNumber, static_cast<int>(m_graves.size()));
    if (index < 0) return;
    const auto& prefab = m_graves[static_cast<size_t>(index)].Get();
    if (!prefab) return;
    auto* grave = prefab->Instantiate(transform());
    if (!grave) return;
    // Placed at the spawner explicitly, so an offset stored in the prefab does not shift the
    // grave.
    grave->transform()->SetPosition(transform()->position());
    m_grave = grave;
    BFTLogger::Log("[GhostSpawner] grave " + std::to_string(index) + " (" + grave->name() + ") stands at the spawner");
}

// ---- graveyard and tree -------------------------------------------------------------------------

bool Graveyard::VisitorCanEnter(VisitorGeneric* visitor, bool alreadyInQueue) {
    // A null visitor is refused; otherwise the visitor's own check on this building is the whole
    // answer.
    return visitor && visitor->CanEnterBuilding(this, alreadyInQueue);
}

bool Tree::VisitorCanEnter(VisitorGeneric* visitor, bool alreadyInQueue) {
    return visitor && visitor->CanEnterBuilding(this, alreadyInQueue);
}

bool GraveyardTriggerCollider::VisitorEntered(VisitorGeneric* visitor) {
    // Tested before the session is fetched, so a ghost or an alien cannot replace the remembered
    // visitor.
    if (!visitor || visitor->VisitorType() != VisitorGenericType::Visitor) return false;
    auto* session = m_session.Get("GraveyardTriggerCollider");
    if (!session) return false;
    session->SetGraveyardVisitor(visitor);
    return true;
}

void GraveyardTriggerCollider::OnTriggerEnter2D(Engine::Collider2D* other) { VisitorEntered(TouchingVisitor(other)); }

// ---- light --------------------------------------------------------------------------------------

void LightpostAura::Awake() {
    if (!m_collider) m_collider = gameObject()->GetComponentInChildren<Engine::CircleCollider2D>(true);
}

void LightpostAura::Init(float radius) {
    // Init may be called before the engine wakes this object, so the collider search is run here
    // if it has not found one yet.
    if (!m_collider) Awake();
    if (m_collider) m_collider->SetRadius(radius);
    // The scale equals the radius, so the picture matches the trigger when its unscaled radius is
    // one unit: radius 3 gives a scale of 3, 3, 1.
    if (auto* visual = m_visual.Get()) visual->transform()->SetLocalScale({radius, radius, 1});
    if (m_vfx) m_vfx->shape.radius = radius;
}

void LightpostAuraTrri::OnTriggerEnter2D(Engine::Collider2D* other) {
    auto* object = other ? other->gameObject() : nullptr;
    // Searches upwards because the touching collider may sit on a child of the aura's object.
    auto* aura = object ? object->GetComponentInParent<IBuildingAura>() : nullptr;
    if (!aura) return;
    BFTLogger::Log("lightPostAura :" + object->name());
    BFTLogger::Log("lightPostAura layer:" + std::to_string(object->layer()));
    BFTLogger::Log("this layer:" + std::to_string(gameObject()->layer()));
    auto* auraObject = aura->GetSceneObject();
    BFTLogger::Log("buildingAura :" + (auraObject ? auraObject->name() : std::string()));
}

}  // namespace Bustlefield::ParkBuildings
