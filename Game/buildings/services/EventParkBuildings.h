#pragma once
// The small pieces of the themed parks: the ghost spawner and the grave drawn
// at it, the graveyard and tree auras (no one-visit rule), the graveyard
// trigger that remembers the last ordinary visitor walking in (the graveyard
// tutorial points at it), the light circle of a visitor carrying a light and
// its diagnostic probe. Main thread.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/DI/Container.h"
#include "Game/core/faces/ILightAura.h"
#include "Game/buildings/placed/Building.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "Game/visitors/spawning/AObjectSpawner.h"

class Config;
namespace Engine { class Collider2D; class CircleCollider2D; class ParticleSystem; }

namespace Bustlefield::ParkBuildings {

// Keeps releasing ghosts into a spooky park, paced by ghostsSpawnDelayTime and its spread.
class GhostSpawner : public Visitors::AObjectSpawner<Visitors::VisitorGeneric>, public Engine::DI::Injectable<GhostSpawner> {
public:
    void Construct(Config* config, Engine::DI::Container* container, Session::ParkSession* session);
    // The base spawn; the ghost becomes the session's ghost (the ghost tutorial follows it).
    Visitors::VisitorGeneric* Spawn() override;
    void SetValues(Visitors::VisitorGeneric* newObject, Engine::Vector3 position, float rotation, Engine::Vector3 velocity) override;

protected:
    void OnCreation() override;
    void PrepareNew(Engine::GameObject* made) override;

private:
    void ApplyPace();
    Config* m_config = nullptr;
    Engine::DI::Container* m_container = nullptr;
    Session::SessionLink m_session;
    bool m_woken = false;
};

// The grave drawn at a ghost spawner: grave m_graveNumber of the list, clamped to it.
class GhostsSpawnerVisuals : public Engine::Behaviour {
public:
    std::vector<Visitors::SpawnTemplate> m_graves;
    int m_graveNumber = 0;
    void Start() override;
    // The grave's index for a number: below 0 the first, past the end the last; -1 for no graves.
    static int GraveIndex(int graveNumber, int graves);
    Engine::GameObject* Grave() const { return m_grave.Get(); }

private:
    Engine::Ref<Engine::GameObject> m_grave;
};

// A graveyard aura: visitors enter by the aura's rules, as often as they like.
class Graveyard : public Building {
public:
    bool VisitorCanEnter(Visitors::VisitorGeneric* visitor, bool alreadyInQueue) override;
};

// A tree aura: the same.
class Tree : public Building {
public:
    bool VisitorCanEnter(Visitors::VisitorGeneric* visitor, bool alreadyInQueue) override;
};

// Remembers the last ordinary visitor (not a ghost or alien) walking into the graveyard.
class GraveyardTriggerCollider : public Engine::Behaviour, public Engine::DI::Injectable<GraveyardTriggerCollider> {
public:
    void Construct(Session::ParkSession* session) { m_session.Set(session); }
    void OnTriggerEnter2D(Engine::Collider2D* other) override;
    // The visitor's entry (the trigger's handler; public for tests). True when the session remembers it.
    bool VisitorEntered(Visitors::VisitorGeneric* visitor);

private:
    Session::SessionLink m_session;
};

// The light circle around a visitor carrying a light: trigger, picture and particle ring share the radius.
class LightpostAura : public Engine::Behaviour, public ILightAura {
public:
    Engine::CircleCollider2D* m_collider = nullptr;  // found among the children when not set
    Engine::Ref<Engine::GameObject> m_visual;
    Engine::ParticleSystem* m_vfx = nullptr;
    void Awake() override;
    void Init(float radius) override;
};

// A diagnostic probe: a building aura's collider entering it is written to the error log.
class LightpostAuraTrri : public Engine::Behaviour {
public:
    void OnTriggerEnter2D(Engine::Collider2D* other) override;
};

}  // namespace Bustlefield::ParkBuildings
