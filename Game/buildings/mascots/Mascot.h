#pragma once
// A mascot placed in the park like a decoration (`Bustlefield::Mascot::Mascot`,
// a building). Its values come from the mascot's row at its saved level
// (`MascotInfo`). By the row's influence type it works either on visitors or on
// the buildings in its aura:
//   - Visitor: visitors that walk into the aura and may enter it wait in
//     arrival order; once per influence rate the oldest few (the level's items
//     per turn) are served: the mascot's hat and hand object, its mood effect
//     (one random choice for the whole group), its blocked moods and its
//     effect (cold protection, a food-consumption boost, a clone). A visitor is
//     served once by the same mascot, and never when its own kind wears a hat;
//   - FoodStand or Attraction: each building of that kind inside the aura gets
//     the mascot's ticket or service boost (the placed trophies' table), taken
//     back when it leaves, when the mascot is removed, and updated at a level-up.
//     Buildings and a placed mascot carry no body, so no contact between them is
//     ever reported: the aura is looked over once a second and at confirmation.
// A visitor mascot that makes visitors wait (its row's `visitorsWait`) draws
// them from its whole influence area through a second trigger
// (`m_visitorsAttractionAura`), while its own aura only gathers those that
// touch it; one that serves one visitor a turn serves a visitor the moment it
// touches the mascot, once its turn is due.
// It plays its idle clip, and its action clip while it works (visitors or
// buildings in its aura); with `m_syncAnimationAndVisitorEffect` a turn's
// effect waits for the next action cycle (queued, first in first out) and an
// area turn's effect comes `m_secondsDelayToApplyEffectAfterAction` after that
// cycle begins.
// Tapping it selects it and opens the upgrade panel on it. Removal (the remove
// popup, or a bad spot found by its draggable) takes its boosts back, deletes
// its decoration entry and stored position, saves ("回收吉祥物") and destroys
// the object; the mascot's progress is untouched. `ParkUninitialised` stops
// its turns for good. Main thread only.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Game/buildings/Boosts.h"
#include "Game/buildings/mascots/MascotInfo.h"
#include "Game/buildings/placed/Building.h"
#include "Game/types/MoodComponent.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/buildings/MascotPlacementEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/economy/MascotEvents.h"

namespace GameEvents {
struct MascotPlaced;
struct MascotRemoved;
struct ParkUninitialised;
}  // namespace GameEvents
namespace Engine { class Animation; class AnimationClip; class CircleCollider2D; class Collider2D; }
namespace Bustlefield::Visitors { class MoodAffector; class VisitorGeneric; }
namespace Bustlefield::Mascot { struct UpdateMascotLevelEvent; class IMascotsManager; }

namespace Bustlefield::Mascot {

class Mascot : public ParkBuildings::Building {
public:
    // ---- set on the object (template file) ----
    std::string m_mascotId;
    // Seconds between the start of a turn and its effect.
    float m_secondsDelayToApplyEffectAfterAction = 0.f;
    // Plays the two clips (both required for a mascot that animates).
    Engine::Animation* m_animation = nullptr;
    std::shared_ptr<Engine::AnimationClip> m_idleAnimationClip;
    std::shared_ptr<Engine::AnimationClip> m_actionAnimationClip;
    // Visitor effects wait for the action clip.
    bool m_syncAnimationAndVisitorEffect = false;
    // Optional: reaches as far as the influence area, to draw visitors to a mascot they must touch.
    Engine::CircleCollider2D* m_visitorsAttractionAura = nullptr;

    // A visitor effect waiting for the next action cycle: an area turn's (no visitor) or one visitor's.
    struct SynchronizationAnimationRequest {
        float delaySecondsToApplyEffect = 0.f;
        Engine::Ref<Visitors::VisitorGeneric> specificVisitor;
        bool forVisitor = false;
    };

    const std::string& MascotId() const { return m_mascotId; }
    const MascotInfo* Info() const { return m_info.get(); }
    int32_t GetLevel() const;
    // Visitors waiting in the aura for a turn, oldest first.
    std::vector<Visitors::VisitorGeneric*> WaitingVisitors() const;
    const std::vector<ParkBuildings::IBoostable*>& BoostedBuildings() const { return m_listMascotEffectsBoostable; }
    float InfluenceTimer() const { return m_influenceRateTimer; }
    // The mood components this mascot blocks on the visitors it serves.
    const std::vector<Visitors::MoodComponent>& EmotionsToBlock() const { return m_emotionsToBlock; }
    // The mood effect it gives at its level (null for a mascot without one): the upgrade panel shows it.
    const Visitors::MoodAffector* GetMoodAffector() const { return m_moodAffector.get(); }
    bool AttractVisitorsByConfig() const;
    // A visitor mascot that serves one visitor a turn.
    bool OnlyAffectsSingleVisitor() const;
    // A turn is under way (waiting for its delay or its action cycle).
    bool TurnRunning() const { return m_applyingMascotEffectOnVisitors; }
    // The clip the next animation cycle plays, and the action cycles played so far.
    const std::shared_ptr<Engine::AnimationClip>& RequestedClip() const { return m_currentAnimationClipRequested; }
    int32_t ActionCyclesPlayed() const { return m_actionCyclesPlayed; }
    size_t QueuedSynchronizedEffects() const { return m_listSynchronizationAnimationRequest.size(); }

    ParkBuildings::BoostType GetBoostType() const;
    float GetBoostValue() const;

    void InjectFrom(Engine::DI::Container& container) override;

    // ---- overrides of the building ----
    bool VisitorCanEnter(Visitors::VisitorGeneric* visitor, bool alreadyInQueue) override;
    float GetWaitingTime() const override;
    float GetColliderRadius() const override { return 0.f; }
    bool ShouldShowAreaOnPlacement() const override { return m_info && m_info->InfluenceArea() > 0; }
    void OnSelected() override;
    bool TryRemoveBuilding() override;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;
    // A visitor touching the mascot (each physics step of the contact).
    void OnTriggerEnter2D(Engine::Collider2D* other) override;
    void OnTriggerStay2D(Engine::Collider2D* other) override;
    void OnDisable() override;
    void OnDestroy() override;

    // What the aura reports entering and leaving (a visitor or a boostable building).
    void OnEnterAura(Engine::Component* component);
    void OnExitAura(Engine::Component* component);
    // Serves one visitor now; false when it was refused.
    bool ApplyEffectToVisitor(Visitors::VisitorGeneric* visitor);
    // The touch of a visitor, for a mascot that serves one a turn: served now once its turn is due
    // (or queued for the next action cycle with synchronization); false when nothing was done.
    bool ServeOnContact(Visitors::VisitorGeneric* visitor);

    void OnUpdateMascotLevel(const UpdateMascotLevelEvent& e);
    void OnMascotPlaced(const GameEvents::MascotPlaced& e);
    void OnMascotRemoved(const GameEvents::MascotRemoved& e);
    void OnParkUninitialised(const GameEvents::ParkUninitialised& e);

private:
    void SetUp();
    void UpdateValues();
    void ResetTimer();
    void ServeTurn();
    void StartAreaTurn(float delay);
    void RequestClip(const std::shared_ptr<Engine::AnimationClip>& clip);
    void StartAnimationRoutine();
    void StopAnimationRoutine();
    Engine::Routine AnimationRoutine();
    void ApplyBoosts();
    // The buildings now in the aura enter it, those no longer in it leave it (a building-influence mascot).
    void ScanBuildingsInAura();
    void RemoveMascot();
    ParkBuildings::IBoostable* BoostableOf(Engine::Component* component) const;

    IMascotsManager* m_mascotsManager = nullptr;
    bool m_mascotIdChecked = false;
    std::unique_ptr<MascotInfo> m_info;
    std::unique_ptr<Visitors::MoodAffector> m_moodAffector;
    std::vector<Visitors::MoodComponent> m_emotionsToBlock;
    std::vector<ParkBuildings::IBoostable*> m_listMascotEffectsBoostable;
    std::vector<Engine::Ref<Building>> m_boostedOwners;  // beside each boosted entry: its building, empty once gone
    std::vector<ParkBuildings::IBoostable*> m_pendingBoostableToApplyBoosts;
    std::deque<Engine::Ref<Visitors::VisitorGeneric>> m_listMascotEffectsVisitors;
    float m_influenceRateTimer = 0.f;
    // Seconds left until a started turn applies its effect; empty while no turn runs.
    std::optional<float> m_turnDelay;
    bool m_applyingMascotEffectOnVisitors = false;
    std::optional<Engine::RoutineHandle> m_animationRoutine;
    std::shared_ptr<Engine::AnimationClip> m_currentAnimationClipRequested;
    std::deque<SynchronizationAnimationRequest> m_listSynchronizationAnimationRequest;
    int32_t m_actionCyclesPlayed = 0;
    static constexpr float kAuraScanSeconds = 1.f;
    float m_nextAuraScan = 0.f;
    bool m_parkInitialised = true;
    bool m_setUp = false;
    bool m_removed = false;
    VEventManager::Subscriptions m_subscriptions;
};

void RegisterMascotKinds();

}  // namespace Bustlefield::Mascot
