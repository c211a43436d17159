#pragma once
// The park entrance: a ride that never runs the ride cycle. Its modules set
// the entrance spawner's group size (its seats, with a BoostBusVisitors
// boost) and the pause between groups (its service time, with a ServiceTime
// boost), its ticket is what a visitor pays passing its trigger, and it
// drives the visitor bus in step with the spawner: the bus drives away when
// the pause after a group starts and comes back shortly before the next one.
//
//   Arrived --cooldown > 0--> Leaving --drive done--> Left
//   Left --nothing of the next group spawned, cooldown < 3 s--> Arriving --drive done--> Arrived ("BusHonk")
#include <memory>

#include "Engine/Core/Ref.h"
#include "Engine/Tween/Tween.h"
#include "Game/buildings/attractions/Attraction.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/buildings/BuildingEvents.h"

namespace Engine { class ParticleSystem; }
namespace GameEvents { struct BoostEffectUpdatedEvent; }

namespace Bustlefield::Visitors { class IVisitorGroupSchedule; }

namespace Bustlefield::ParkBuildings {

enum class BusState : int32_t { Arriving = 0, Arrived = 1, Leaving = 2, Left = 3 };

class Entrance : public Attraction {
public:
    // The bus comes back this long before the pause after a group ends.
    static constexpr float kReturnBeforeGroup = 3.0f;

    // ---- set on the object ----
    Engine::Ref<Engine::GameObject> m_bus;
    Engine::Ref<Engine::GameObject> m_busAmbientSound;
    float m_busOffset = 90;     // horizontal driving distance
    float m_busAnimTimer = 3;   // seconds of each drive
    // The spawner's object in the level; its schedule is taken on the first frame when Setup was not called.
    Engine::Ref<Engine::GameObject> m_spawnerObject;

    // The spawner whose groups the bus brings (the level sets it up).
    void Setup(Visitors::IVisitorGroupSchedule* spawner);
    Visitors::IVisitorGroupSchedule* Spawner() const { return m_spawner; }
    int GetBusSpawnGroup();
    BusState State() const { return m_state; }
    Engine::Vector3 InitialPosition() const { return m_initialPosition; }

    void ApplyModuleValues() override;
    void OnUpgrade() override;
    // The ride hears the event for it; the entrance takes bus and ticket boosts and shows no marker.
    void OnBoostEffectUpdatedEvent(const GameEvents::BoostEffectUpdatedEvent& e) override;
    void CheckBoostAffected() override {}

    // The entrance stands open from the park's first day: it is never placed, opened or
    // reopened as a ride is, so a tap while it works only asks for its upgrade panel.
    void OnTap() override;
    // The bus's step replaces the ride's.
    void Tick(float deltaTime) override;
    void Start() override;
    // The entrance lets visitors in; nobody rides it.
    bool BoardsRiders() const override { return false; }
    void OnDestroy() override;

private:
    void BuildSequences();
    void SetBusPosition(Engine::Vector3 p);
    Engine::Vector3 BusPosition() const;

    BusState m_state = BusState::Arrived;
    Visitors::IVisitorGroupSchedule* m_spawner = nullptr;
    Engine::Ref<Engine::ParticleSystem> m_busParticles;
    Engine::Vector3 m_initialPosition;
    Engine::Tweening::SequencePtr m_leaveAnim;
    Engine::Tweening::SequencePtr m_arriveAnim;
};

}  // namespace Bustlefield::ParkBuildings
