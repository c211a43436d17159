/*
 * Declares the moving parts of a builders' hut: the state objects that a ParkBuilder owns and runs
 * through its StateMachine, the BuildersHutDraggable that holds a list of such builders, and the
 * service that matches huts to constructions. Hut and service keep no pointer to each other here;
 * both have handlers for the purchase, first-stage, built and evolved events, and they name huts
 * and buildings by string id. Their pointers to outside services start out null, so Construct or
 * injection has to come before use.
 */
#pragma once
// Builders' huts and their crews. Each park level has huts standing in the
// park; a hut is active once the player owns at least its unlock order
// (order 0 is free). The level's BuildersHutService pairs free huts with
// constructions waiting for a crew, oldest first; a paired hut sends its
// builders one after another to the site (ParkBuilder, five states), or,
// for a construction already under way, hides them. The hut is free again
// when its target is built or evolved. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Game/events/buildings/ConstructionEvents.h"
#include "Game/types/OrderedMap.h"
#include "Game/parks/draggables/Draggable.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/economy/RewardEffectEvents.h"
#include "Game/events/buildings/BuildingEvents.h"

class Config;
namespace Engine { class Animation; }
namespace Engine::DI { class Container; }
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::Sound { class ISoundPlayer; }
namespace GameEvents { struct BuildingBuilt; struct BuildingEvolvedEvent; struct BuildersHutBoughtEvent; }

namespace Bustlefield::Builders {

// ---- the builder's state machine ------------------------------------------------------------

class IState {
public:
    // States are handled through IState pointers, and deleting one that way would be undefined
    // behaviour without a virtual destructor.
    virtual ~IState() = default;
    virtual void Enter() = 0;
    virtual void Execute() = 0;
    virtual void Exit() = 0;
};

class StateMachine {
public:
    // Owns nothing. The states belong to the ParkBuilder's unique_ptr members, so replacing one of
    // those while it is still current here would leave this pointer aimed at a destroyed object.
    IState* currentState = nullptr;
    void ChangeState(IState* newState);
    void Update();
};

// Declared ahead because the states below keep a reference to their builder, while ParkBuilder
// holds the states as members further down. The inline bodies in the state classes therefore
// cannot call the builder's methods.
class ParkBuilder;

class BuilderWaitingState : public IState {
public:
    BuilderWaitingState(ParkBuilder& builder, Engine::Vector3 position) : m_builder(builder), m_position(position) {}
    void Enter() override;
    void Execute() override {}
    void Exit() override {}

private:
    ParkBuilder& m_builder;
    Engine::Vector3 m_position;
};

class BuilderReadyToFlyState : public IState {
public:
    BuilderReadyToFlyState(ParkBuilder& builder, float timeToWait) : m_builder(builder), m_timeToWait(timeToWait) {}
    void Enter() override;
    void Execute() override;
    void Exit() override {}
    float Elapsed() const { return m_elapsed; }

private:
    ParkBuilder& m_builder;
    float m_timeToWait;
    float m_elapsed = 0;
};

class BuilderTakeOffState : public IState {
public:
    explicit BuilderTakeOffState(ParkBuilder& builder) : m_builder(builder) {}
    void Enter() override;
    void Execute() override;
    void Exit() override {}

private:
    ParkBuilder& m_builder;
};

class BuilderFlyingState : public IState {
public:
    // Target, speed and number are copied in and have no setters, so a new destination needs a new
    // state object and not an edit of this one.
    BuilderFlyingState(ParkBuilder& builder, Engine::Vector3 target, float speed, int builderNum)
        : m_builder(builder), m_target(target), m_speed(speed), m_builderNum(builderNum) {}
    void Enter() override;
    void Execute() override;
    void Exit() override {}

private:
    ParkBuilder& m_builder;
    Engine::Vector3 m_target;
    float m_speed;
    int m_builderNum;
};

class BuilderLandingState : public IState {
public:
    BuilderLandingState(ParkBuilder& builder, int builderNum) : m_builder(builder), m_builderNum(builderNum) {}
    void Enter() override;
    void Execute() override;
    void Exit() override {}

private:
    ParkBuilder& m_builder;
    int m_builderNum;
};

// One builder figure of a hut's crew.
class ParkBuilder : public Engine::Behaviour {
public:
    Engine::Animation* m_animation = nullptr;  // optional: without it every clip counts as finished
    std::string m_waitingAnimationClipName = "Waiting";
    std::string m_readyToFlyAnimationClipName = "ReadyToFly";
    std::string m_takeOffAnimationClipName = "TakeOff";
    std::string m_flyingAnimationClipName = "Flying";
    std::string m_landingAnimationClipName = "Landing";

    // These five own the states and are empty until a state is made, so code that reaches for one
    // directly has to allow for null.
    std::unique_ptr<BuilderWaitingState> WaitingState;
    std::unique_ptr<BuilderReadyToFlyState> ReadyToFlyState;
    std::unique_ptr<BuilderTakeOffState> TakeOffState;
    std::unique_ptr<BuilderFlyingState> FlyingState;
    std::unique_ptr<BuilderLandingState> LandingState;

    void SetupBuilderToFly(int builderNum, Engine::Vector3 targetPosition, float speed, float waitingTimeBetweenBuildersTakeOf);
    void SetBuilderWaiting();
    void ChangeAnimation(const std::string& clipName);
    bool AnimationPlaying() const;
    void ChangeState(IState* newState);
    void SetObjectActive(bool active);
    // Null has two causes: there is no machine yet, or the machine has no current state.
    IState* CurrentState() const { return m_stateMachine ? m_stateMachine->currentState : nullptr; }
    Engine::Vector3 PositionInBuildersHut() const { return m_positionInBuildersHut; }
    // One frame of the given length (Update passes the scaled frame time).
    void Tick(float deltaTime);
    // Execute takes no argument, so a state that needs the length of the frame has to ask its
    // builder for it.
    float FrameTime() const { return m_frameTime; }
    // The crew's take-off and landing sounds go to the hut's sound player.
    void SetSoundPlayer(Sound::ISoundPlayer* sounds) { m_sounds = sounds; }
    void PlaySound(const char* id) const;

    void OnEnable() override;
    void Update() override;

private:
    Engine::Vector3 m_positionInBuildersHut;
    // Declared after the states it points into. Members are destroyed in reverse order, so the
    // machine goes first and its currentState does not outlive the state it names.
    std::unique_ptr<StateMachine> m_stateMachine;
    std::unique_ptr<StateMachine> m_retiredMachine;
    std::unique_ptr<BuilderWaitingState> m_retiredWaiting;
    float m_frameTime = 0;
    // Not owned and null until SetSoundPlayer is called; the player has to outlive the builder or
    // be unset first.
    Sound::ISoundPlayer* m_sounds = nullptr;
};

// ---- the hut -------------------------------------------------------------------------------

class BuildersHutDraggable : public ParksSystem::Draggable {
public:
    int m_buildersHutUnlockOrder = 0;
    Engine::Ref<Engine::GameObject> m_activeVisuals;
    Engine::Ref<Engine::GameObject> m_buySign;
    // Plain pointers: emptying or destroying this list does not delete the builders, and a builder
    // destroyed elsewhere has to be taken out of it.
    std::vector<ParkBuilder*> m_builders;
    Engine::Ref<Engine::GameObject> m_buildingOpen;
    Engine::Ref<Engine::GameObject> m_buildingClosed;

    void InjectFrom(Engine::DI::Container& container) override;
    void Construct(Progress::IPlayerService* playerService, Config* config, Sound::ISoundPlayer* sounds = nullptr);

    // The hut's identity is the name of its game object, so renaming the object changes the id,
    // and two huts with one name cannot be told apart by it.
    const std::string& HutId() const { return gameObject()->name(); }
    bool BuildingBought() const;
    // Returns the stored flag without asking the player service, so it is as fresh as the last
    // write to m_hutBought and false before the first.
    bool HutBought() const { return m_hutBought; }
    // Empty until a target has been stored.
    const std::string& TargetId() const { return m_buildingTargetId; }
    void OnTap() override;
    void BuildersWaiting();
    void BuildersMovement(const TargetBuildingsData& data);
    void BuildersHide();
    void SetOpenClosedVisuals(bool open);
    void SetBuildingActive(bool active);
    void UpdateTotalBuildersHut();
    void CheckIfBuildingBought();
    void ShowBuyNewBuildersHutPopup();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnBuildersHutBought(const GameEvents::BuildersHutBoughtEvent& e);
    void OnTargetSet(const BuildersHutTargetSetEvent& e);
    void OnFirstStageFinished(const ConstructionFirstStageFinishedEvent& e);
    void OnBuildingBuilt(const GameEvents::BuildingBuilt& e);
    void OnBuildingEvolved(const GameEvents::BuildingEvolvedEvent& e);

private:
    Progress::IPlayerService* m_playerService = nullptr;
    Config* m_config = nullptr;
    Sound::ISoundPlayer* m_sounds = nullptr;
    std::string m_buildingTargetId;
    bool m_hutBought = false;
    VEventManager::Subscriptions m_subscriptions;
};

void RegisterBuilderKinds();

}  // namespace Bustlefield::Builders

// The level's pairing of free huts with constructions waiting for a crew.
class BuildersHutService {
public:
    void Construct(Bustlefield::Progress::IPlayerService* playerService, Config* config);
    void Initialize();
    void Dispose();

    // A reference to the live list, not a copy. Code that raises events while looping over it
    // should copy it first, since the service's handlers may change the list.
    const std::vector<std::string>& FreeHuts() const { return m_buildersHutWithoutTarget; }
    const std::vector<std::string>& InUse() const { return m_buildingsInUse; }
    // Counts the constructions still in the waiting map; those listed in m_buildingsInUse are not
    // part of it.
    size_t Waiting() const { return m_buildingsWithoutBuilders.size(); }

    void OnConstructionJustStarted(const Bustlefield::Builders::ConstructionJustStartedEvent& e);
    void OnConstructionInProcess(const Bustlefield::Builders::ConstructionInProcessEvent& e);
    void OnBuildersHutReady(const Bustlefield::Builders::BuildersHutReadyEvent& e);
    void OnFirstStageFinished(const Bustlefield::Builders::ConstructionFirstStageFinishedEvent& e);
    void OnBuildingBuilt(const GameEvents::BuildingBuilt& e);
    void OnBuildingEvolved(const GameEvents::BuildingEvolvedEvent& e);
    void OnBuildersHutBought(const GameEvents::BuildersHutBoughtEvent& e);

private:
    // The positions are taken by value, so the caller can move its vector in and keeps no share in
    // the stored one.
    void Add(const std::string& buildingId, bool justStarted, std::vector<Engine::Vector3> positions);
    void Pair();
    void Release(const std::string& buildingId);

    Bustlefield::Progress::IPlayerService* m_playerService = nullptr;
    Config* m_config = nullptr;
    std::vector<std::string> m_buildersHutWithoutTarget;
    Bustlefield::Progress::OrderedMap<std::string, Bustlefield::Builders::TargetBuildingsData> m_buildingsWithoutBuilders;
    std::vector<std::string> m_buildingsInUse;
    VEventManager::Subscriptions m_subscriptions;
};
