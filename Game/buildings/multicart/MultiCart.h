#pragma once
// Rides with several carts on one shared track. One cart loads at a time at
// the station; a full (or timed-out) cart departs on its own while the next
// cart in line moves up and starts loading, so several carts can be out on
// the track at once. Each cart runs its own copy of the ride cycle
// (Inactive → Charging → Service → Exiting → Inactive); a cart's Service ends
// only at a state trigger on the track, never by a timer. Waiting carts glide
// to fixed slots behind the station, each frame covering a share of the gap.
//
// `MultiCartAttraction` is the ride: it replaces the ride's per-frame step
// and its state, load and seat-face bookkeeping; building, queue, admission,
// exit zone and animation stay the ride's own. Its carts are
// `MultiCartTrain`s (vehicles on the track), one per seat object, in order.
// Track zones (`MultiCartBlocker`) hold a charging cart at the station while
// another cart is inside them. Cart c owns the face slots c × its maximum
// seats up to (c + 1) × its maximum seats − 1.
//
// Main thread: the per-frame callbacks.
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/UI.h"
#include "Game/buildings/attractions/Attraction.h"
#include "Game/buildings/rides/RideVehicles.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/buildings/BuildingEvents.h"

namespace Engine { class SpriteRenderer; class Collider2D; }
namespace GameEvents { struct EvolutionStarted; struct EvolutionFinished; }
namespace Bustlefield::Visitors { class VisitorGeneric; }

namespace Bustlefield::MultiCart {

using ParkBuildings::AttractionState;

class MultiCartAttraction;

// An extra behaviour of a cart, told when the cart starts and stops moving.
class MultiCartAttractionAdditionalBehaviour : public Engine::Behaviour {
public:
    virtual void OnStartMoving() {}
    virtual void OnFinishMoving() {}
};

// A track zone that must be free before a charging cart may leave.
class MultiCartBlocker : public Engine::Behaviour {
public:
    void Reset() { m_isBlocked = false; }
    bool IsBlocked() const { return m_isBlocked; }
    void OnTriggerEnter2D(Engine::Collider2D* other) override;
    void OnTriggerExit2D(Engine::Collider2D* other) override;

private:
    bool m_isBlocked = false;
};

// One cart: a vehicle on the ride's track with its own cycle state, seats and riders.
class MultiCartTrain : public ParkBuildings::RollercoasterTrain {
public:
    float m_defaultSpeed = 10;
    float m_queueSpeedCoeff = 0.1f;
    // Where the seats go for 1 to 4 seats (local positions in the cart).
    Engine::Vector3 m_topLeft, m_topRight, m_bottomLeft, m_bottomRight, m_topCentre, m_centre, m_leftCentre, m_rightCentre;
    std::vector<Engine::Ref<Engine::GameObject>> m_seatVisuals;
    bool m_realignSeats = true;
    std::vector<Engine::Ref<MultiCartAttractionAdditionalBehaviour>> m_additionalBehaviours;

    int CurrentSeats() const { return m_currentSeats; }
    AttractionState State() const { return m_activeState; }
    const std::vector<Engine::Ref<Visitors::VisitorGeneric>>& Visitors() const { return m_visitors; }

    int Load = 0;
    float StateTime = 0;
    float UnloadCooldown = 0;
    float UnloadTime = 0;

    void SetSeats(int seats);
    int GetMaxSeats() const { return static_cast<int>(m_seatVisuals.size()); }
    bool IsFullyOccupied() const { return m_currentSeats == Load; }
    // One frame of gliding towards `targetDistance` (a queue slot): a fixed
    // share of the gap; `force` moves it even at no speed of its own.
    void QueueUpdate(float targetDistance, float deltaTime, bool force = false);
    // Load 0, back at the end of its last run, riders dropped, Inactive.
    void Reset();
    void RealignSeats();

    void Awake() override;
    // Moves along the track only while the cart is in Service.
    void Update() override;

private:
    friend class MultiCartAttraction;
    void EnterState(AttractionState state);

    int m_currentSeats = 0;
    bool m_seatsSet = false;
    AttractionState m_activeState = AttractionState::Inactive;
    std::vector<Engine::Ref<Visitors::VisitorGeneric>> m_visitors;
};

// What a seat shows for a rider: its face and, with a VR ride, its glasses.
struct RiderLook {
    std::string faceSprite;  // empty: the seat keeps its own picture
    std::string glassesSprite;
    Engine::Vector3 glassesPosition;
};

class MultiCartAttraction : public ParkBuildings::Attraction {
public:
    // ---- set on the object ----
    std::vector<Engine::Ref<MultiCartBlocker>> m_pathBlockers;
    // One per face slot, in the face slots' order (optional).
    std::vector<Engine::SpriteRenderer*> m_glassesSlots;
    std::string m_glassesSprite;

    // ---- state ----
    MultiCartTrain* LoadingTrain() const { return m_addVisitorsTrain.Get(); }
    std::vector<MultiCartTrain*> ReleaseTrains() const;
    std::vector<MultiCartTrain*> QueueTrains() const;
    std::vector<MultiCartTrain*> Trains() const;
    const std::vector<float>& InitialDistances() const { return m_initialDistances; }
    int CartsInService() const { return m_cartsInService; }

    // ---- the cart cycle ----
    using Attraction::SetState;
    void SetState(AttractionState state, bool evolutionStarted) override;
    void SetState(AttractionState state, MultiCartTrain* cart);
    void NextState(MultiCartTrain* cart);
    void SetLoad(int load) override;
    void SetLoad(int load, MultiCartTrain* cart);
    bool AddVisitor(MultiCartTrain* cart);
    std::vector<MultiCartTrain*> GetActiveTrains() const;
    void ResetQueue();
    void ResetBlockers();
    bool IsPathBlocked() const;
    void SetVisitorMood(int index, const std::string& sprite) override;
    void SetVisitorMoodAndGlasses(int index, const RiderLook& look);
    void ApplyModuleValues() override;
    void ApplyBoostSpeedValues() override;
    void OnEvolutionStarted();
    void OnEvolutionUpgraded();

    void Tick(float deltaTime) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnMultiCartEvolutionStarted(const GameEvents::EvolutionStarted& e);
    void OnMultiCartEvolutionFinished(const GameEvents::EvolutionFinished& e);

    // The cart's face slots: [first, first + count).
    int FirstSlotOf(const MultiCartTrain* cart) const;

private:
    bool IsUnderWork() const;
    void CartStep(MultiCartTrain* cart, float deltaTime);
    void ReleaseRiders(MultiCartTrain* cart);
    void ShowCartFaces(MultiCartTrain* cart);
    bool AwaitsRelease(const MultiCartTrain* cart) const;
    int IndexOf(const MultiCartTrain* cart) const;
    float StateSetting(AttractionState state) const;
    void DropAllRiders();

    Engine::Ref<MultiCartTrain> m_addVisitorsTrain;
    std::vector<Engine::Ref<MultiCartTrain>> m_releaseVisitorsTrains;
    std::vector<Engine::Ref<MultiCartTrain>> m_queueTrains;
    std::vector<float> m_initialDistances;
    std::vector<Engine::Ref<MultiCartTrain>> m_multiCartTrains;
    int m_cartsInService = 0;
    // Counts down to taking the queue slots, once the carts stand where the track put them.
    float m_slotsTimer = -1;
    VEventManager::Subscriptions m_subscriptions;
};

// Ends the state of a cart passing its mark on the track (Service by default).
class MultiCartTrainTriggerState : public ParkBuildings::PathTrigger {
public:
    AttractionState m_attractionState = AttractionState::Service;
    Engine::Ref<MultiCartAttraction> m_multiCartAttraction;
    void DoTriggerAction(ParkBuildings::RollercoasterTrain& train) override;
};

// The same as a zone a cart's collider enters.
class TriggerState : public Engine::Behaviour {
public:
    AttractionState m_attractionState = AttractionState::Service;
    Engine::Ref<MultiCartAttraction> m_multiCartAttraction;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;
};

// Changes the speed of a vehicle passing its mark.
class MultiCartTriggerSpeed : public ParkBuildings::PathTrigger {
public:
    float m_speedCoefficient = 1;
    void DoTriggerAction(ParkBuildings::RollercoasterTrain& train) override;
};

class TriggerSpeed : public Engine::Behaviour {
public:
    float m_speedCoefficient = 1;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;
};

// Invokes its event list when a cart enters.
class TriggerAction : public Engine::Behaviour {
public:
    Engine::UI::UnityEvent m_sceneEvent;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;
};

// Registers the multi-cart and shooting-wagon kinds with the scene-file reader.
void RegisterMultiCartKinds();

}  // namespace Bustlefield::MultiCart
