#pragma once
// A ride standing in a park: the placed building that runs its four-state
// cycle every frame. Idle (Inactive) until a visitor boards from the last
// slot of its queue; boarding goes on while it charges (Charging) until the
// seats are full or the time runs out; its moving parts run the ride's laps
// (Service); then its riders get off one at a time into the hub's exit zone
// (Exiting), and it starts again. Riders are hidden from the park and shown
// as figures on the seats. At most one visitor boards and one leaves per
// frame. The ride answers its queue (working, ticket), sends away visitors
// who went mad in the queue, and opens its upgrades menu on a tap.
//
// Staff working at the ride (MagicalGirlWorkerEvent) multiply the ticket and
// the cycle speed. The speed-up rocket (GlobalDate.gameSpeed) shortens every
// state taken on entry.
//
// Removal and the start of an evolution send every seated rider back to the
// pool, so no rider body is lost. Main thread: the per-frame callback.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Game/buildings/placed/Building.h"
#include "Game/core/faces/RideService.h"
#include "Game/core/faces/TouchTargets.h"

namespace Engine { class SpriteRenderer; class Animation; class AnimationClip; }
namespace GameEvents { class MagicalGirlWorkerEvent; class EvolutionStarted; }

namespace Bustlefield::ParkBuildings {

class BuildingModule;
class IRideMotion;

enum class AttractionState : int32_t { Inactive = 0, Charging = 1, Service = 2, Exiting = 3 };

class Attraction : public Building, public IRideTapTarget, public IRideService {
public:
    struct StateSettings {
        AttractionState state = AttractionState::Inactive;
        float time = 0;  // seconds
    };

    // ---- set on the object ----
    std::vector<StateSettings> m_stateSettings{{AttractionState::Inactive, 0},
                                               {AttractionState::Charging, 0},
                                               {AttractionState::Service, 0},
                                               {AttractionState::Exiting, 0}};
    std::vector<Engine::SpriteRenderer*> m_attractionVisitors;  // the rider figures; their count is MaxLoad
    std::vector<Engine::Ref<Engine::GameObject>> m_attractionSeats;
    bool m_putVRHelmet = false;
    bool m_switchStateOnLoad = true;
    BuildingModule* m_buildingModule = nullptr;  // the hub on the parent object when empty
    // The ride's main animation (optional): one clip while it serves (a clip cycle per lap), one outside.
    Engine::Animation* m_animation = nullptr;
    std::shared_ptr<Engine::AnimationClip> m_attractionWithVisitorsAnimationClip;
    std::shared_ptr<Engine::AnimationClip> m_attractionWithoutVisitorsAnimationClip;

    // ---- state ----
    AttractionState State() const { return m_activeState; }
    int Load() const { return m_load; }
    int MaxLoad() const { return static_cast<int>(m_attractionVisitors.size()); }
    float StateTime() const { return m_stateTime; }
    float UnloadCooldown() const { return m_unloadCooldown; }
    const std::vector<Engine::Ref<Visitors::VisitorGeneric>>& VisitorsOnAttraction() const { return m_visitorsOnAttraction; }
    int TicketPriceMultiplier() const { return magicalTicketPriceMultiplier; }
    int ServerTimeFactor() const { return magicalServerTime; }
    bool IsInitialized() const { return m_isInitialized; }

    // ---- what the queue asks ----
    bool IsWorking() const;
    int64_t TicketPrice() const;
    bool RideIsWorking() const override { return IsWorking(); }
    int64_t RideTicketPrice() const override { return TicketPrice(); }

    // ---- tap ----
    using Building::OnTap;
    void OnTap() override;

    // ---- cycle ----
    virtual void SetState(AttractionState state, bool evolutionStarted = false);
    void NextState();
    void UpdateState(float deltaTime);
    virtual void SetLoad(int load);
    virtual bool TryAddVisitor(Visitors::VisitorGeneric* forcedVisitor);
    bool AddVisitor(Visitors::VisitorGeneric* forcedVisitor);
    bool CanBeServed(Visitors::VisitorGeneric* visitor) const;
    void ReleaseVisitor();
    void ApplyMoodToVisitor(Visitors::VisitorGeneric* visitor) const;
    void AssignVisitorExitZone(Visitors::VisitorGeneric* visitor);
    void KickMadVisitorsOnQueue();
    virtual void SetVisitorMood(int index, const std::string& sprite);
    void ResetVisitors();
    virtual void OnVisitorAdded(Visitors::VisitorGeneric* visitor);
    // Every seated rider back to the pool, the load 0 (removal, evolution start).
    void DropSeatedVisitors();

    // ---- motion and values ----
    void SetAttractionOperationTime();
    virtual void ApplyModuleValues();
    float GetAttractionSpeed() const;
    void SetAttractionAnimation(bool enabled, bool evolutionStarted);

    // One frame of the cycle (Update passes the frame time).
    virtual void Tick(float deltaTime);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnMagicalGirlWorkerEvent(const GameEvents::MagicalGirlWorkerEvent& e);
    void OnEvolutionStartedEvent(const GameEvents::EvolutionStarted& e);

private:
    AttractionState m_activeState = AttractionState::Inactive;
    std::vector<Engine::Ref<Visitors::VisitorGeneric>> m_visitorsOnAttraction;
    std::vector<Visitors::VisitorGeneric*> m_listMadVisitorsKicked;
    std::vector<IRideMotion*> m_motions;
    int m_load = 0;
    float m_stateTime = 0;
    float m_unloadTime = 0;
    float m_unloadCooldown = 0;
    int magicalTicketPriceMultiplier = 1;
    int magicalServerTime = 1;
    bool m_isInitialized = false;
    bool m_subscribed = false;
};

}  // namespace Bustlefield::ParkBuildings
