/*
 * Runs a state machine of animation clips on one object. The controller half is a builder that
 * keeps states, parameters and transitions in insertion order; the animator half plays them with
 * its own copy of the parameter values. A frame goes through Update: enter the default state if
 * none is entered, advance the clip time, fire the events passed, pose the object, tell the
 * state's behaviours, then try the transitions. Every state change, by Play or by a transition,
 * goes through Enter, so exit and enter callbacks come in the same order. Event handlers and
 * behaviours may call back into the animator, so Update checks the state name again after them.
 */
#include "Engine/Render/Animator.h"

#include <algorithm>

#include "Engine/Core/Log.h"

namespace Engine {

namespace {
// In these modes clip time runs on past the length and is wrapped only for sampling; in the others
// Update clamps it.
bool Loops(WrapMode w) { return w == WrapMode::Loop || w == WrapMode::PingPong; }
}  // namespace

// ---- controller -------------------------------------------------------------------
AnimatorController::State& AnimatorController::AddState(const std::string& name, std::shared_ptr<AnimationClip> motion,
                                                        float speed) {
    // Adding a known name swaps its clip and speed in place, so its behaviours and its position
    // stay.
    for (auto& s : m_states)
        if (s.name == name) {
            s.motion = std::move(motion);
            s.speed = speed;
            return s;
        }
    m_states.push_back({name, std::move(motion), speed, {}});
    if (m_default.empty()) m_default = name;
    // The reference points into the vector: adding another state can move the elements and leave
    // it dangling.
    return m_states.back();
}

void AnimatorController::AddParameter(const std::string& name, AnimatorControllerParameterType type, float defaultValue) {
    for (auto& p : m_parameters)
        if (p.name == name) {
            p.type = type;
            p.defaultValue = defaultValue;
            return;
        }
    m_parameters.push_back({name, type, defaultValue});
}

AnimatorController::Transition& AnimatorController::AddTransition(const std::string& from, const std::string& to,
                                                                  std::vector<AnimatorCondition> conditions) {
    // TryTransitions scans in insertion order, so of two transitions that could both be taken the
    // one added earlier wins.
    m_transitions.push_back({from, to, std::move(conditions), false, 1});
    return m_transitions.back();
}

AnimatorController::Transition& AnimatorController::AddAnyStateTransition(const std::string& to,
                                                                          std::vector<AnimatorCondition> conditions) {
    return AddTransition("", to, std::move(conditions));
}

void AnimatorController::AddStateBehaviour(const std::string& state, std::shared_ptr<StateMachineBehaviour> behaviour) {
    for (auto& s : m_states)
        if (s.name == state) {
            s.behaviours.push_back(std::move(behaviour));
            return;
        }
    Log::Warning("AnimatorController: no state '" + state + "' in '" + m_name + "' for a behaviour");
}

const AnimatorController::State* AnimatorController::FindState(const std::string& name) const {
    for (auto& s : m_states)
        if (s.name == name) return &s;
    return nullptr;
}

// ---- animator -----------------------------------------------------------------------
void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    m_controller = std::move(controller);
    m_params.clear();
    if (m_controller)
        for (auto& p : m_controller->parameters()) {
            Value v{p.type};
            v.number = p.defaultValue;
            // The default fills both fields, whatever the type: 1 gives a Bool or Trigger that
            // starts raised and a Float of 1.
            v.flag = p.defaultValue != 0;
            m_params[p.name] = v;
        }
    // With no state entered, the next Update starts the new controller's default state, and the
    // old state gets no OnStateExit.
    m_entered = false;
    m_stateName.clear();
    m_time = 0;
}

void Animator::OnDisable() {
    // Enabled again, the animator starts over from its default state.
    m_entered = false;
    // Parameter values, speed and event handlers are kept.
    m_stateName.clear();
    m_time = 0;
}

const AnimatorController::State* Animator::Current() const {
    if (!m_controller) return nullptr;
    // Before the first entry this answers with the default state, so state info can already be
    // read then.
    return m_controller->FindState(m_entered ? m_stateName : m_controller->defaultState());
}

Animator::Value* Animator::Param(const std::string& name, AnimatorControllerParameterType type) {
    auto it = m_params.find(name);
    if (it == m_params.end()) {
        Log::Warning("Animator: parameter '" + name + "' does not exist on '" + this->name() + "'");
        return nullptr;
    }
    if (it->second.type != type) {
        Log::Warning("Animator: parameter '" + name + "' on '" + this->name() + "' is of another type");
        return nullptr;
    }
    return &it->second;
}

// The getters come here: no warning and no type check, and a missing name reads as false or 0.
const Animator::Value* Animator::Param(const std::string& name) const {
    auto it = m_params.find(name);
    return it == m_params.end() ? nullptr : &it->second;
}

void Animator::SetTrigger(const std::string& n) {
    if (auto* v = Param(n, AnimatorControllerParameterType::Trigger)) v->flag = true;
}
void Animator::ResetTrigger(const std::string& n) {
    if (auto* v = Param(n, AnimatorControllerParameterType::Trigger)) v->flag = false;
}
void Animator::SetBool(const std::string& n, bool value) {
    if (auto* v = Param(n, AnimatorControllerParameterType::Bool)) v->flag = value;
}
bool Animator::GetBool(const std::string& n) const {
    auto* v = Param(n);
    return v && v->flag;
}
void Animator::SetInteger(const std::string& n, int value) {
    // Held as a float, so whole numbers are exact only up to 16,777,216 in size.
    if (auto* v = Param(n, AnimatorControllerParameterType::Int)) v->number = static_cast<float>(value);
}
int Animator::GetInteger(const std::string& n) const {
    auto* v = Param(n);
    return v ? static_cast<int>(v->number) : 0;
}
void Animator::SetFloat(const std::string& n, float value) {
    if (auto* v = Param(n, AnimatorControllerParameterType::Float)) v->number = value;
}
float Animator::GetFloat(const std::string& n) const {
    auto* v = Param(n);
    return v ? v->number : 0.f;
}

void Animator::SetEventHandler(const std::string& fn, std::function<void(const AnimationEvent&)> handler) {
    // Passing an empty function removes the handler.
    if (handler) m_handlers[fn] = std::move(handler);
    else m_handlers.erase(fn);
}

bool Animator::HasState(int, const std::string& stateName) const {
    return m_controller && m_controller->FindState(stateName);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    AnimatorStateInfo info;
    const auto* s = Current();
    if (!s) return info;
    info.name = s->name;
    info.speed = s->speed;
    info.length = s->motion ? s->motion->length() : 0;
    info.loop = s->motion && Loops(s->motion->wrapMode());
    // Not wrapped: 5 seconds into a 2-second clip gives 2.5. A state without length counts as
    // finished once entered, so a transition with exit time 1 can leave it at once.
    info.normalizedTime = info.length > 0 ? m_time / info.length : (m_entered ? 1.f : 0.f);
    return info;
}

void Animator::Enter(const std::string& state, float normalizedTime) {
    const auto* next = m_controller ? m_controller->FindState(state) : nullptr;
    if (!next) return;
    if (m_entered)
        if (const auto* old = Current()) {
            // Exit callbacks run before m_stateName changes, so the info still describes the state
            // being left. The list is copied so that a callback may alter it during the loop.
            auto info = GetCurrentAnimatorStateInfo();
            for (auto& b : std::vector<std::shared_ptr<StateMachineBehaviour>>(old->behaviours)) b->OnStateExit(*this, info);
        }
    m_stateName = state;
    m_entered = true;
    // Makes the next Update include events that sit exactly at the start time.
    m_fresh = true;
    float len = next->motion ? next->motion->length() : 0;
    m_time = normalizedTime * len;
    // Poses the object at once instead of leaving the old pose until the next Update.
    if (next->motion)
        next->motion->SampleAnimation(gameObject(), AnimationDetail::WrappedTime(m_time, len, next->motion->wrapMode()));
    auto info = GetCurrentAnimatorStateInfo();
    for (auto& b : std::vector<std::shared_ptr<StateMachineBehaviour>>(next->behaviours)) b->OnStateEnter(*this, info);
}

void Animator::Play(const std::string& stateName, int, float normalizedTime) {
    if (!m_controller || !m_controller->FindState(stateName)) {
        Log::Warning("Animator: no state '" + stateName + "' on '" + name() + "'");
        return;
    }
    // A negative time leaves the state running if it is already current, and otherwise starts from
    // 0. The default of 0 restarts even the current state.
    if (normalizedTime < 0) {
        if (m_entered && m_stateName == stateName) return;
        normalizedTime = 0;
    }
    Enter(stateName, normalizedTime);
}

void Animator::CrossFade(const std::string& stateName, float, int layer, float normalizedTime) {
    Play(stateName, layer, normalizedTime);
}

bool Animator::Holds(const AnimatorCondition& c) const {
    const Value* v = Param(c.parameter);
    // A missing parameter fails every mode, IfNot included.
    if (!v) return false;
    switch (c.mode) {
        case AnimatorConditionMode::If: return v->flag;
        case AnimatorConditionMode::IfNot: return !v->flag;
        case AnimatorConditionMode::Greater: return v->number > c.threshold;
        case AnimatorConditionMode::Less: return v->number < c.threshold;
        case AnimatorConditionMode::Equals: return v->number == c.threshold;
        case AnimatorConditionMode::NotEqual: return v->number != c.threshold;
    }
    return false;
}

// Lowers only triggers; bools and numbers keep their values for later checks.
void Animator::Consume(const std::vector<AnimatorCondition>& conditions) {
    for (auto& c : conditions)
        if (auto it = m_params.find(c.parameter); it != m_params.end() && it->second.type == AnimatorControllerParameterType::Trigger)
            it->second.flag = false;
}

bool Animator::TryTransitions() {
    if (!m_controller || !m_entered) return false;
    float nt = GetCurrentAnimatorStateInfo().normalizedTime;
    for (const auto& t : m_controller->transitions()) {
        bool fromAny = t.from.empty();
        if (!fromAny && t.from != m_stateName) continue;
        if (fromAny && t.to == m_stateName) continue;  // would restart the state every frame
        // A transition without conditions waits for its exit time even when hasExitTime is false;
        // otherwise it would be taken at the first check.
        bool needsExit = t.hasExitTime || t.conditions.empty();
        // Compared with the unwrapped time: on a looping state an exit time of 0.5 also passes at
        // 1.2. A clamped clip with a length stops at 1, so a larger exit time is not reached
        // there.
        if (needsExit && nt < t.exitTime) continue;
        if (!std::all_of(t.conditions.begin(), t.conditions.end(), [&](auto& c) { return Holds(c); })) continue;
        // Used up before Enter, so a trigger raised again by an exit or enter callback survives.
        Consume(t.conditions);
        Enter(t.to, 0);
        return true;
    }
    return false;
}

void Animator::Update(float dt) {
    if (!m_controller) return;
    if (!m_entered) {
        if (m_controller->defaultState().empty()) return;
        Enter(m_controller->defaultState(), 0);
    }
    const auto* s = Current();
    if (!s) return;
    // Copied, because handlers and behaviours below can change m_stateName.
    std::string state = m_stateName;
    if (s->motion) {
        const AnimationClip& clip = *s->motion;
        float len = clip.length();
        WrapMode wrap = clip.wrapMode();
        float from = m_time;
        float to = from + dt * m_speed * s->speed;
        // With length 2, from 1.9 and a step of 0.2, time stops at 2, while a looping clip goes on
        // to 2.1. A negative speed stops at 0.
        if (!Loops(wrap)) to = std::clamp(to, 0.f, len);
        bool includeFrom = m_fresh;
        // Cleared before any handler runs, so a Play inside one can set it again.
        m_fresh = false;
        m_time = to;
        auto motion = s->motion;  // a handler may change the controller
        for (const AnimationEvent* e : AnimationDetail::EventsBetween(*motion, wrap, from, to, includeFrom)) {
            if (auto it = m_handlers.find(e->functionName); it != m_handlers.end()) {
                // A copy, so that the handler may replace or remove itself while it runs.
                auto handler = it->second;
                handler(*e);
            }
            AnimationDetail::Deliver(gameObject(), *e);
            if (IsDestroyed() || m_stateName != state || !m_entered) return;  // a handler moved the animator on
        }
        // Reads m_time rather than the local value, since a handler that replayed this same state
        // has reset it.
        motion->SampleAnimation(gameObject(), AnimationDetail::WrappedTime(m_time, len, wrap));
    } else {
        m_fresh = false;
        m_time += dt * m_speed * s->speed;
    }
    // Looked up again, as the handlers may have changed the controller's states.
    if (const auto* cur = Current()) {
        auto info = GetCurrentAnimatorStateInfo();
        for (auto& b : std::vector<std::shared_ptr<StateMachineBehaviour>>(cur->behaviours)) b->OnStateUpdate(*this, info);
    }
    // Skipped when a behaviour has already switched state; the new state's transitions wait for
    // the next Update. At most one transition is taken per call.
    if (m_stateName == state) TryTransitions();
}

}  // namespace Engine
