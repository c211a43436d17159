/*
 * Plays keyframe clips on a game object and its children, writing poses and firing timed events. A
 * clip holds curves and events, while a state holds the playing time, speed and wrap mode of one
 * named clip. Play enables a state, and each Update then passes the enabled ones to Advance, which
 * moves the time, fires the events crossed and samples the pose, in that order. State time is kept
 * unwrapped for looping modes and is folded into the clip's length just for sampling, which lets
 * the event search count whole cycles.
 */
#include "Engine/Render/Animation.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Renderer.h"

namespace Engine {

namespace {

// Expects keys sorted by time, as SetCurve leaves them. Outside the keys the end values hold, and
// no keys at all give 0. Between two keys the value is linear, or the earlier one when stepped:
// keys (0, 0) and (2, 10) at t = 0.5 give 2.5, or 0 when stepped.
float Evaluate(const std::vector<Keyframe>& keys, float t, bool stepped) {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t < keys[i].time) {
            const Keyframe& a = keys[i - 1];
            const Keyframe& b = keys[i];
            if (stepped || b.time <= a.time) return a.value;
            return a.value + (b.value - a.value) * (t - a.time) / (b.time - a.time);
        }
    }
    return keys.back().value;
}

// An empty path means the root itself, and a path that matches nothing gives null, which sampling
// skips.
GameObject* Target(GameObject* root, const std::string& path) {
    if (!root) return nullptr;
    if (path.empty()) return root;
    Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

void SetAxis(Vector3& v, char axis, float value) {
    if (axis == 'x') v.x = value;
    else if (axis == 'y') v.y = value;
    else if (axis == 'z') v.z = value;
}

}  // namespace

// ---- clips --------------------------------------------------------------------
float AnimationClip::length() const {
    if (m_length >= 0) return m_length;
    float l = 0;
    for (auto& c : m_curves)
        if (!c.keys.empty()) l = std::max(l, c.keys.back().time);
    for (auto& c : m_spriteCurves)
        if (!c.keys.empty()) l = std::max(l, c.keys.back().first);
    for (auto& e : m_events) l = std::max(l, e.time);
    return l;
}

void AnimationClip::SetCurve(const std::string& path, const std::string& property, std::vector<Keyframe> keys,
                             bool stepped) {
    // Sorting is stable, so keys sharing a time keep the order they were given in.
    std::stable_sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    for (auto& c : m_curves)
        if (c.path == path && c.property == property) {
            c.keys = std::move(keys);
            c.stepped = stepped;
            return;
        }
    m_curves.push_back({path, property, std::move(keys), stepped});
}

void AnimationClip::SetSpriteCurve(const std::string& path, std::vector<std::pair<float, std::string>> keys) {
    std::stable_sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.first < b.first; });
    SpriteCurve sc{path, {}};
    // Sprites are loaded here, so sampling merely picks among pointers the clip already holds.
    for (auto& [t, address] : keys) sc.keys.emplace_back(t, Sprite::Load(address));
    m_spriteCurves.push_back(std::move(sc));
}

void AnimationClip::AddEvent(AnimationEvent e) {
    m_events.push_back(std::move(e));
    std::stable_sort(m_events.begin(), m_events.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

// Applies the pose at a time already folded into the clip and fires no events. Vectors and colours
// are read, changed in one component and written back, so a curve on "localPosition.x" leaves y
// and z as they are.
void AnimationClip::SampleAnimation(GameObject* root, float time) const {
    for (const auto& c : m_curves) {
        GameObject* go = Target(root, c.path);
        if (!go) continue;
        float v = Evaluate(c.keys, time, c.stepped);
        Transform* t = go->transform();
        const std::string& p = c.property;
        // The last letter of the property picks the component: 'x' for "localPosition.x", 'a' for
        // "color.a".
        char axis = p.empty() ? 0 : p.back();
        if (p.rfind("localPosition.", 0) == 0) {
            Vector3 lp = t->localPosition();
            SetAxis(lp, axis, v);
            t->SetLocalPosition(lp);
        } else if (p.rfind("localScale.", 0) == 0) {
            Vector3 ls = t->localScale();
            SetAxis(ls, axis, v);
            t->SetLocalScale(ls);
        } else if (p == "localRotation") {
            t->SetLocalRotation(v);
        } else if (p.rfind("color.", 0) == 0) {
            if (auto* sr = go->GetComponent<SpriteRenderer>()) {
                Color col = sr->color();
                if (axis == 'r') col.r = v;
                else if (axis == 'g') col.g = v;
                else if (axis == 'b') col.b = v;
                else if (axis == 'a') col.a = v;
                sr->SetColor(col);
            }
        } else if (p == "active") {
            // Switches are stored as numbers, so a value interpolated between 0 and 1 flips at
            // 0.5.
            go->SetActive(v >= 0.5f);
        } else if (p == "enabled") {
            if (auto* r = go->GetComponent<Renderer>()) r->SetEnabled(v >= 0.5f);
        }
    }
    for (const auto& sc : m_spriteCurves) {
        GameObject* go = Target(root, sc.path);
        auto* sr = go ? go->GetComponent<SpriteRenderer>() : nullptr;
        if (!sr || sc.keys.empty()) continue;
        // Before the first key the first sprite shows. After that the last key reached wins, and
        // the small tolerance lets a time that rounding left just short of a key still count as
        // reaching it.
        const std::shared_ptr<Sprite>* chosen = &sc.keys.front().second;
        for (auto& [t, s] : sc.keys)
            if (t <= time + 1e-6f) chosen = &s;
        sr->SetSprite(*chosen);
    }
}

// ---- the component --------------------------------------------------------------
void Animation::SetClip(std::shared_ptr<AnimationClip> clip) {
    m_default = clip;
    if (clip && !(*this)[clip->name()]) AddClip(clip);
}

void Animation::AddClip(std::shared_ptr<AnimationClip> clip, const std::string& name) {
    if (!clip) return;
    std::string n = name.empty() ? clip->name() : name;
    // Reusing a name swaps the clip inside the existing state. Its time, speed and enabled flag
    // carry on, while the wrap mode is taken from the new clip.
    for (auto& s : m_states)
        if (s->m_name == n) {
            s->m_clip = clip;
            s->m_wrap = clip->wrapMode();
            return;
        }
    auto s = std::make_unique<AnimationState>();
    s->m_name = n;
    s->m_clip = clip;
    s->m_wrap = clip->wrapMode();
    m_states.push_back(std::move(s));
}

// Destroys the state, so a pointer obtained earlier through operator[] for this name is no longer
// valid.
void Animation::RemoveClip(const std::string& name) {
    m_states.erase(std::remove_if(m_states.begin(), m_states.end(), [&](auto& s) { return s->m_name == name; }),
                   m_states.end());
}

AnimationState* Animation::operator[](const std::string& name) {
    for (auto& s : m_states)
        if (s->m_name == name) return s.get();
    return nullptr;
}

// An empty name plays the default clip. Other states are switched off but keep their time. The
// target restarts even if it was already playing, and with negative speed it begins at its end: a
// clip of length 2 starts at time 2.
bool Animation::Play(const std::string& name) {
    AnimationState* target = name.empty() ? (m_default ? (*this)[m_default->name()] : nullptr) : (*this)[name];
    if (!target) {
        Log::Warning("Animation: no clip '" + (name.empty() ? std::string("<default>") : name) + "' on '" + this->name() + "'");
        return false;
    }
    for (auto& s : m_states)
        if (s.get() != target) s->m_enabled = false;
    target->m_enabled = true;
    // Makes the first Advance include events lying exactly at the starting time, which the
    // interval test would otherwise leave out.
    target->m_fresh = true;
    target->m_time = target->m_speed < 0 ? target->length() : 0;
    return true;
}

// Resets times without sampling, so the objects keep the pose they last had.
void Animation::Stop() {
    for (auto& s : m_states) {
        s->m_enabled = false;
        s->m_time = 0;
    }
}

void Animation::Stop(const std::string& name) {
    if (auto* s = (*this)[name]) {
        s->m_enabled = false;
        s->m_time = 0;
    }
}

void Animation::Rewind(const std::string& name) {
    if (auto* s = (*this)[name]) s->m_time = 0;
}

bool Animation::isPlaying() const {
    for (auto& s : m_states)
        if (s->m_enabled) return true;
    return false;
}

bool Animation::IsPlaying(const std::string& name) const {
    for (auto& s : m_states)
        if (s->m_name == name) return s->m_enabled;
    return false;
}

void Animation::SetEventHandler(const std::string& fn, std::function<void(const AnimationEvent&)> handler) {
    // An empty function removes the handler for that name.
    if (handler) m_handlers[fn] = std::move(handler);
    else m_handlers.erase(fn);
}

float Animation::Wrapped(const AnimationState& s) { return AnimationDetail::WrappedTime(s.m_time, s.length(), s.m_wrap); }

// Applies the current pose of the enabled states without moving time or firing events. When
// several animate the same property, the later state in the list wins.
void Animation::Sample() {
    for (auto& s : m_states)
        if (s->m_enabled && s->m_clip) s->m_clip->SampleAnimation(gameObject(), Wrapped(*s));
}

void Animation::Start() {
    // Auto-play happens at most once, and not when a clip is already playing as Start runs.
    if (playAutomatically && m_default && !m_autoPlayed && !isPlaying()) {
        m_autoPlayed = true;
        Play();
    }
}

void Animation::Update() {
    float dt = Time::deltaTime();
    // Event handlers run inside Advance and may add clips, which can reallocate the list. Indexing
    // survives that, and the state itself does not move because the list holds pointers to it.
    for (size_t i = 0; i < m_states.size(); ++i) {
        AnimationState* s = m_states[i].get();
        if (!s->m_enabled || !s->m_clip) continue;
        Advance(*s, dt);
        // A handler may have destroyed or deactivated the object, so the remaining states are not
        // advanced.
        if (IsDestroyed() || !gameObject()->activeInHierarchy()) return;
    }
}

void Animation::Fire(const AnimationEvent& e) {
    if (auto it = m_handlers.find(e.functionName); it != m_handlers.end()) {
        // The handler is copied because it may replace or remove itself through SetEventHandler
        // while it runs.
        auto handler = it->second;
        handler(e);
    }
    AnimationDetail::Deliver(gameObject(), e);
}

namespace AnimationDetail {
// Finds the events crossed between two unwrapped times, in playing order. The starting time is
// left out and the end included, so an event on the border of two frames fires once; includeFrom
// adds the start for a fresh clip. The result points into the clip's own event list.
std::vector<const AnimationEvent*> EventsBetween(const AnimationClip& clip, WrapMode wrap, float from, float to,
                                                 bool includeFrom) {
    std::vector<const AnimationEvent*> result;
    const auto& events = clip.events();
    if (events.empty() || (from == to && !includeFrom)) return result;
    float len = clip.length();
    float lo = std::min(from, to), hi = std::max(from, to);
    bool forward = to >= from;
    std::vector<std::pair<float, const AnimationEvent*>> due;
    auto consider = [&](float t, const AnimationEvent* e) {
        bool in = forward ? ((t > lo || (includeFrom && t >= lo)) && t <= hi)
                          : (t >= lo && (t < hi || (includeFrom && t <= hi)));
        if (in) due.emplace_back(t, e);
    };
    bool periodic = (wrap == WrapMode::Loop || wrap == WrapMode::PingPong) && len > 0;
    if (!periodic) {
        for (auto& e : events) consider(e.time, &e);
    } else {
        float period = wrap == WrapMode::Loop ? len : 2 * len;
        // Covers each cycle the step touches. In a Loop of length 1, an event at 0.25 and a step
        // from 0.9 to 2.3 give cycles 0 to 2 and candidates 0.25, 1.25 and 2.25, of which the last
        // two fire.
        long k0 = static_cast<long>(std::floor(lo / period)), k1 = static_cast<long>(std::floor(hi / period));
        for (long k = k0; k <= k1; ++k)
            for (auto& e : events) {
                float base = k * period;
                // An event later than a length set on the clip counts as lying at its end.
                consider(base + std::min(e.time, len), &e);
                // PingPong passes an inner event again on the way back: with length 1, an event at
                // 0.25 also falls at 1.75. Events at the ends are not mirrored, since the copy
                // would coincide with the event itself or with the next cycle's start.
                if (wrap == WrapMode::PingPong && e.time < len && e.time > 0) consider(base + 2 * len - e.time, &e);
            }
    }
    std::stable_sort(due.begin(), due.end(), [forward](auto& a, auto& b) { return forward ? a.first < b.first : a.first > b.first; });
    for (auto& [t, e] : due) result.push_back(e);
    return result;
}

void Deliver(GameObject* go, const AnimationEvent& e) {
    if (!go) return;
    // Iterates over a copy of the list, so a receiver may add or remove components. The enabled
    // check runs at each component's turn, so one switched off by an earlier receiver is skipped.
    for (auto& c : std::vector<std::shared_ptr<Component>>(go->components())) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (!b || !b->isActiveAndEnabled()) continue;
        if (auto* r = dynamic_cast<IAnimationEventReceiver*>(b)) r->OnAnimationEvent(e);
    }
}

// Folds a running time into the clip. With length 2, time 3 gives 1 in both Loop and PingPong,
// while 2.5 gives 0.5 in Loop and 1.5 in PingPong. Negative times from reverse play are shifted up
// by one period, and an empty clip gives 0 before fmod could divide by zero.
float WrappedTime(float time, float len, WrapMode wrap) {
    if (len <= 0) return 0;
    switch (wrap) {
        case WrapMode::Loop: {
            float t = std::fmod(time, len);
            return t < 0 ? t + len : t;
        }
        case WrapMode::PingPong: {
            float t = std::fmod(time, 2 * len);
            if (t < 0) t += 2 * len;
            return t > len ? 2 * len - t : t;
        }
        default: return std::clamp(time, 0.f, len);
    }
}
}  // namespace AnimationDetail

// Needs a state that has a clip; Update skips those without one.
void Animation::FireBetween(const AnimationState& s, float from, float to, bool includeFrom) {
    for (const AnimationEvent* e : AnimationDetail::EventsBetween(*s.m_clip, s.m_wrap, from, to, includeFrom)) {
        if (!s.m_enabled) break;  // a handler stopped the clip
        Fire(*e);
    }
}

void Animation::Advance(AnimationState& s, float dt) {
    float len = s.length();
    float from = s.m_time;
    float to = from + dt * s.m_speed;
    bool includeFrom = s.m_fresh;
    // Cleared before events fire, so a handler that calls Play can set it again for the next step.
    s.m_fresh = false;
    bool ended = false;
    if (s.m_wrap == WrapMode::Once || s.m_wrap == WrapMode::ClampForever) {
        float clamped = std::clamp(to, 0.f, len);
        // The end is judged on the unclamped time: length 1, from 0.9 with a step of 0.2 gives
        // 1.1, so the clip ends and its time is held at 1. ClampForever is held there too but
        // stays enabled, and later steps cross no more events.
        ended = s.m_wrap == WrapMode::Once && ((s.m_speed >= 0 && to >= len) || (s.m_speed < 0 && to <= 0));
        to = clamped;
    }
    // Stored before the events fire, so handlers see the new time, and a time they set is what the
    // sampling below uses.
    s.m_time = to;
    FireBetween(s, from, to, includeFrom);
    if (!s.m_enabled) return;  // an event stopped it
    if (s.m_clip) s.m_clip->SampleAnimation(gameObject(), Wrapped(s));
    if (ended) {
        // A clip played once stops at its last pose and rewinds.
        s.m_enabled = false;
        s.m_time = 0;
    }
}

}  // namespace Engine
