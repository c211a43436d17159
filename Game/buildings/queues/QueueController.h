#pragma once
// A queue in front of a ride (or the exit path of a ride's exit zone). It
// catches passing visitors with its trigger, pulls the nearest one to the
// first slot, walks the queued ones slot by slot, charges the ticket at the
// charging slot, applies the queue's mood while visitors stand, kicks those
// who became too unhappy and hands the visitor on the last slot to whoever
// dequeues it (the ride, or the exit zone every physics step).
//
// Work runs at most once per rendered frame (the first physics step of it,
// with the physics time gathered since) while the flow field skips extra
// frames, and only while the park is initialised and the provider works (or
// m_processOnCloseState). Invariants: a slot is busy exactly while one
// element stands on or walks to it; m_queueLoad is the number of elements;
// a queued visitor carries this queue's id and a kinematic body.
// Main thread: physics step and trigger callbacks.
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/DI/Container.h"
#include "Game/visitors/body/ColliderVisitors.h"
#include "Game/core/session/ParkSession.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/parks/ParkEvents.h"

namespace GameEvents { struct ParkInitialised; struct ParkUninitialised; }
namespace Bustlefield::Visitors { class VisitorGeneric; class BuildingMoodData; }

namespace Bustlefield::ParkBuildings {

class QueueProvider;
class QueuePath;

class QueueController : public Engine::Behaviour, public Engine::DI::Injectable<QueueController> {
public:
    struct QueueElement {
        Engine::Ref<Visitors::VisitorGeneric> visitor;
        int currentSlot = 0;
        bool reached = false;         // standing on its slot
        bool stoppedInQueue = false;  // cannot advance
    };

    // ---- set on the object ----
    QueueProvider* m_queueProvider = nullptr;
    QueuePath* m_path = nullptr;  // looked up on this object when empty
    float m_queueSpeed = 3;       // units per second from slot to slot
    float m_attractionSpeed = 4;  // pull toward the first slot
    float m_kickTimeout = 1;      // seconds of critical mood before the kick check applies
    Engine::Ref<Engine::GameObject> m_queueTip;
    bool m_isAttractionQueue = true;
    bool m_processOnCloseState = false;
    bool m_rejectVisitors = true;
    bool m_chargeAtFirstSlot = true;

    // The session gives the park's speed and keeps the visitor turned away for its food.
    void Construct(Session::ParkSession* session) { m_session.Set(session); }

    QueueProvider* GetQueueProvider() const { return m_queueProvider; }
    void SetQueueProvider(QueueProvider* provider) { m_queueProvider = provider; }
    int LastSlot() const { return m_queueLength; }
    int MaxQueueLength() const;
    Engine::Vector3 GetSlotPosition(int index) const;
    void SetMoodData(const Visitors::BuildingMoodData* data) { m_buildingMoodData = data; }
    void SetQueueId(std::string id) { m_queueId = std::move(id); }
    const std::string& QueueId() const { return m_queueId; }
    int QueueLoad() const { return m_queueLoad; }
    const std::vector<QueueElement>& Elements() const { return m_elements; }
    size_t TriggeredCount() const { return m_triggeredVisitors.size(); }
    bool IsTriggered(const Visitors::VisitorGeneric* visitor) const;
    bool Contains(const Visitors::VisitorGeneric* visitor) const;

    // Lengths beyond the path are clamped to its last slot (logged); the tip follows.
    void SetQueueLength(int length);
    bool AddVisitor(Visitors::VisitorGeneric* visitor);
    // The visitor on the last slot, its element removed; null when none stands there.
    Visitors::VisitorGeneric* DequeueLastSlotVisitor();
    void KickMadVisitors(std::vector<Visitors::VisitorGeneric*>& kicked);
    void KickVanishedVisitors();
    void KickAllVisitors();

    // One physics step of the given length (FixedUpdate passes the engine's).
    void Step(float fixedDeltaTime, int frameCount);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;
    // A visitor refused as it walked in (it was waiting on a mascot beside the
    // queue's mouth, or the ride was not open yet) is caught once it may enter,
    // if it still stands in the trigger: checked on entry alone it would stand
    // at the mouth and never join. One turned away is not pulled again during
    // the same stay (two overlapping queues would pull it to and fro).
    void OnTriggerStay2D(Engine::Collider2D* other) override;
    void OnTriggerExit2D(Engine::Collider2D* other) override;

    void OnParkInitialised(const GameEvents::ParkInitialised&) { m_parkInitialized = true; }
    void OnParkUninitialised(const GameEvents::ParkUninitialised&) { m_parkInitialized = false; }

private:
    void ProcessQueue(float t);
    void AttractTriggeredVisitors(float t);
    void ProcessVisitorsMood(float t);
    void RemoveQueueElement(size_t index);
    void RemoveTriggered(const Visitors::VisitorGeneric* visitor);
    // Drops the caught entries whose visitor is gone, in one pass over the list.
    void DropGoneCaught();
    // The trigger's acceptance of a visitor: its waiting second set and it caught; false when refused.
    bool TryCatch(Visitors::VisitorGeneric* visitor);
    // Visitors standing in the trigger, asked about by every one that stays
    // or is pulled: found by address in a sorted list, not by a scan of every
    // handle (with hundreds refused in a packed crowd's trigger, the scans were
    // the queues' largest cost). The handles keep gone visitors' addresses
    // from being taken by anyone new until their entries are swept.
    class VisitorSet {
    public:
        // Asked of live visitors only (a gone one's entry may still stand).
        bool Holds(const Visitors::VisitorGeneric* visitor) const;
        void Add(Visitors::VisitorGeneric* visitor);
        // A null visitor drops only the entries whose visitor is gone.
        void Drop(const Visitors::VisitorGeneric* visitor);
        bool empty() const { return m_keys.empty(); }
        void clear() {
            m_keys.clear();
            m_refs.clear();
        }

    private:
        size_t Find(const Visitors::VisitorGeneric* visitor) const;  // the first place not before it
        std::vector<const Visitors::VisitorGeneric*> m_keys;       // ascending addresses
        std::vector<Engine::Ref<Visitors::VisitorGeneric>> m_refs;  // the handle of each, at its key's place
        size_t m_pruneAt = 64;  // entries of gone visitors are swept once the set has grown this far
    };
    bool ProviderWorks() const;

    const Visitors::BuildingMoodData* m_buildingMoodData = nullptr;
    Session::SessionLink m_session;
    std::string m_queueId;
    int m_queueLoad = 0;
    int m_queueLength = 0;
    std::vector<QueueElement> m_elements;
    std::vector<Engine::Ref<Visitors::VisitorGeneric>> m_visitors;
    // A visitor the trigger caught: its handle, and beside it the visitor and
    // its transform as they were then, used only while the handle is alive
    // (the pull reads the whole list every step: no handle is taken hold of,
    // and a gone visitor's pointers are never followed). Its body as it was
    // then is a prefetch hint alone: the pull moves the body the visitor has.
    struct Caught {
        Engine::Ref<Visitors::VisitorGeneric> ref;
        Visitors::VisitorGeneric* visitor = nullptr;
        Engine::Transform* transform = nullptr;
        const void* bodyHint = nullptr;
        Visitors::VisitorGeneric* Live() const { return ref ? visitor : nullptr; }
    };
    std::vector<Caught> m_triggeredVisitors;
    size_t m_caughtSweepAt = 64;  // the caught list is swept of gone visitors once it has grown this far
    // In the trigger now: refused as they walked in (asked again while they stay), and
    // turned away during this stay (pulled no more until they walk in anew).
    VisitorSet m_refusedAtEntry;
    VisitorSet m_turnedAway;
    // The visitor of each collider standing in the trigger: a stay finds it
    // here, not on the walker's object, before it is even known to be asked about.
    Visitors::ColliderVisitors m_standing;
    // The pull's copy of what is left of the triggered list once something may
    // reach back into the queue, kept between steps so that no step allocates one.
    std::vector<Caught> m_pullCopy;
    bool m_inPull = false;
    // The visitor of the element on the last slot (compared, never followed).
    const Visitors::VisitorGeneric* m_lastSlotVisitor = nullptr;
    bool m_parkInitialized = false;
    int m_lastFrame = -1;
    float m_cumulativeFixedDeltaTime = 0;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::ParkBuildings
