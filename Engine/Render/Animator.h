#pragma once
// State-machine animation: a controller holds named states (each plays a
// clip at a speed), parameters (floats, ints, bools and triggers) and
// transitions between states with conditions on the parameters and an
// optional exit time. An Animator runs one controller on its object: it
// starts in the default state, follows the first transition whose
// conditions hold (a trigger is used up by the transition that takes it),
// or jumps where Play/CrossFade sends it. Behaviours attached to a state hear
// when it is entered, updated and left. Transitions and cross-fades switch at
// once: there is no blending between poses.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Animation.h"

namespace Engine {

class Animator;

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0;  // keeps growing on looping states: 2.5 is half-way through the third loop
    float length = 0;
    float speed = 1;
    bool loop = false;
    bool IsName(const std::string& n) const { return name == n; }
};

// Script attached to a state.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
};

class AnimatorController {
public:
    struct State {
        std::string name;
        std::shared_ptr<AnimationClip> motion;  // may be empty: the state only waits
        float speed = 1;
        std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;
    };
    struct Transition {
        std::string from;  // empty: from any state
        std::string to;
        std::vector<AnimatorCondition> conditions;
        bool hasExitTime = false;
        float exitTime = 1;  // normalised time of the source state
    };
    struct Parameter {
        std::string name;
        AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
        float defaultValue = 0;
    };

    explicit AnimatorController(std::string name = "controller") : m_name(std::move(name)) {}
    const std::string& name() const { return m_name; }

    // The first state added is the default one unless another is chosen.
    State& AddState(const std::string& name, std::shared_ptr<AnimationClip> motion = nullptr, float speed = 1);
    void SetDefaultState(const std::string& name) { m_default = name; }
    const std::string& defaultState() const { return m_default; }
    void AddParameter(const std::string& name, AnimatorControllerParameterType type, float defaultValue = 0);
    Transition& AddTransition(const std::string& from, const std::string& to, std::vector<AnimatorCondition> conditions = {});
    Transition& AddAnyStateTransition(const std::string& to, std::vector<AnimatorCondition> conditions = {});
    void AddStateBehaviour(const std::string& state, std::shared_ptr<StateMachineBehaviour> behaviour);

    const State* FindState(const std::string& name) const;
    const std::vector<State>& states() const { return m_states; }
    const std::vector<Transition>& transitions() const { return m_transitions; }
    const std::vector<Parameter>& parameters() const { return m_parameters; }

private:
    std::string m_name;
    std::string m_default;
    std::vector<State> m_states;
    std::vector<Transition> m_transitions;
    std::vector<Parameter> m_parameters;
};

class Animator : public Behaviour {
public:
    std::shared_ptr<AnimatorController> runtimeAnimatorController() const { return m_controller; }
    void SetController(std::shared_ptr<AnimatorController> controller);

    float speed() const { return m_speed; }
    void SetSpeed(float s) { m_speed = s; }

    // Jumps to a state at a normalised time (-1 keeps the current time when it is the same state).
    void Play(const std::string& stateName, int layer = -1, float normalizedTime = 0);
    void CrossFade(const std::string& stateName, float /*transitionDuration*/, int layer = -1, float normalizedTime = 0);
    bool HasState(int layer, const std::string& stateName) const;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    // Handlers of clip events by function name (besides IAnimationEventReceiver behaviours).
    void SetEventHandler(const std::string& functionName, std::function<void(const AnimationEvent&)> handler);
    // Advances by the given time: the frame loop calls it with each frame's delta.
    void Update(float deltaTime);

    void OnDisable() override;
    void Update() override { Update(Time::deltaTime()); }

private:
    struct Value {
        AnimatorControllerParameterType type;
        float number = 0;
        bool flag = false;
    };
    void Enter(const std::string& state, float normalizedTime);
    bool Holds(const AnimatorCondition& c) const;
    void Consume(const std::vector<AnimatorCondition>& conditions);
    bool TryTransitions();
    Value* Param(const std::string& name, AnimatorControllerParameterType type);
    const Value* Param(const std::string& name) const;
    const AnimatorController::State* Current() const;

    std::shared_ptr<AnimatorController> m_controller;
    std::map<std::string, Value> m_params;
    std::map<std::string, std::function<void(const AnimationEvent&)>> m_handlers;
    std::string m_stateName;
    float m_time = 0;
    float m_speed = 1;
    bool m_entered = false;
    bool m_fresh = false;
};

}  // namespace Engine
