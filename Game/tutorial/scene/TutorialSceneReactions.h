#pragma once
// Scene components that tie objects of a level or a screen to one tutorial
// step without code: objects switched on and off, animations started and
// stopped, the camera brought to a spot, a button that reopens a step's
// popup, and a condition on completed steps. Each reacts to its own step's
// TutorialStarted and TutorialFinished only, while it is enabled.
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Game/core/faces/GameEventCondition.h"
#include "Game/types/TutorialStep.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"

namespace Engine { class Animation; class Camera; }
namespace GameEvents { struct TutorialStarted; struct TutorialFinished; struct ParkInitialised; }

namespace Bustlefield::Tutorial {

class TutorialObjectsToggler : public Engine::Behaviour {
public:
    TutorialStep m_tutorial = TutorialStep::None;
    std::vector<Engine::Ref<Engine::GameObject>> m_objectsToActivateOnStart;
    std::vector<Engine::Ref<Engine::GameObject>> m_objectsToDeactivateOnStart;
    std::vector<Engine::Ref<Engine::GameObject>> m_objectsToActivateOnFinished;
    std::vector<Engine::Ref<Engine::GameObject>> m_objectsToDeactivateOnFinished;

    // The start state (true) or the finished state (false); activation comes first.
    void UpdateState(bool start);
    static void UpdateListState(const std::vector<Engine::Ref<Engine::GameObject>>& list, bool activate);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void OnTutorialStarted(const GameEvents::TutorialStarted& e);
    void OnTutorialFinished(const GameEvents::TutorialFinished& e);
    void OnParkInitialised(const GameEvents::ParkInitialised& e);

private:
    VEventManager::Subscriptions m_subscriptions;
};

class TutorialAnimationToggler : public Engine::Behaviour {
public:
    TutorialStep m_tutorial = TutorialStep::None;
    std::vector<Engine::Ref<Engine::Animation>> m_animationsToPlay;
    std::vector<Engine::Ref<Engine::Animation>> m_animationsToStop;

    void UpdateState(bool tutorialActive);

    void OnEnable() override;
    void OnDisable() override;
    void OnTutorialStarted(const GameEvents::TutorialStarted& e);
    void OnTutorialFinished(const GameEvents::TutorialFinished& e);

private:
    VEventManager::Subscriptions m_subscriptions;
};

class TutorialCameraMover : public Engine::Behaviour {
public:
    static constexpr float kOpenAttractionMaskSize = 700;

    TutorialStep m_step = TutorialStep::None;
    bool m_onTutorialStarted = true;  // react to the start, else to the finish

    // The main camera jumps here (through the park camera, within the park); for the opening step the spot is then masked.
    void MoveCamera();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTutorialStarted(const GameEvents::TutorialStarted& e);
    void OnTutorialFinished(const GameEvents::TutorialFinished& e);

private:
    Engine::Ref<Engine::Camera> m_camera;
    VEventManager::Subscriptions m_subscriptions;
};

class OpenTutorialButton : public Engine::Behaviour {
public:
    TutorialStep m_step = TutorialStep::None;
    bool m_emotions = false;  // the emotion tutorial popup, else the video one

    void Start() override;
    void OnTap();
};

// True when every listed step's completion equals m_isStepCompleted (an empty list: true).
// A condition of the event-to-action bridge, so a level's mappings can wait for steps.
class TutorialCondition : public Logic::GameEventCondition {
public:
    std::vector<TutorialStep> m_tutorialSteps;
    bool m_isStepCompleted = false;

    bool CheckCondition() override;
};

// The components as level and screen files name them.
void RegisterTutorialSceneKinds();

}  // namespace Bustlefield::Tutorial
