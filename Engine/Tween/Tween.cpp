/*
 * Runs tweens from one shared list. Creating a tween lists it and, the first time, hooks Update
 * into the world's late update; Update then calls Advance, which turns elapsed time into a local
 * time within one loop and hands it to ApplyAt. A sequence takes its children off the list and
 * drives them from its own ApplyAt. Finish and Kill take top-level tweens off the list, and
 * Restart puts a finished one back. Passes over the list work on a copy, because callbacks may
 * change it.
 */
#include "Engine/Tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"

namespace Engine::Tweening {
namespace {
std::vector<TweenPtr>& Running() {
    static std::vector<TweenPtr> running;
    return running;
}

void EnsureHooked() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    World::Instance().AddPersistentHook("lateUpdate", World::HookPlace::Tweens, [] { Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
    // A reset empties the list directly, so OnComplete and OnKill do not run for the dropped
    // tweens.
    World::Instance().AddResetListener([] { Running().clear(); });
}

template <class T>
T Track(T t) {
    EnsureHooked();
    Running().push_back(t);
    return t;
}

// Four arcs of one parabola, shifted so they meet at 1 and the last ends there: at t = 1, t
// becomes 0.125 / 2.75 and the result is 0.015625 + 0.984375 = 1.
float BounceOut(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
}  // namespace

// Input is clamped to 0..1, but Back and Elastic results can leave that range: InBack at 0.5 is
// about -0.088. Setters must accept such values.
float Evaluate(Ease ease, float t) {
    t = Mathf::Clamp01(t);
    const float s = 1.70158f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * Mathf::PI / 2);
        case Ease::OutSine: return std::sin(t * Mathf::PI / 2);
        case Ease::InOutSine: return -(std::cos(Mathf::PI * t) - 1) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.f);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
        case Ease::InBack: return (s + 1) * t * t * t - s * t * t;
        case Ease::OutBack: return 1 + (s + 1) * std::pow(t - 1, 3.f) + s * std::pow(t - 1, 2.f);
        case Ease::InOutBack: {
            const float c = s * 1.525f;
            return t < 0.5f ? (std::pow(2 * t, 2.f) * ((c + 1) * 2 * t - c)) / 2
                            : (std::pow(2 * t - 2, 2.f) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
        }
        case Ease::OutBounce: return BounceOut(t);
        case Ease::OutElastic: {
            // The formula alone would give about 1.0005 at t = 1, so the ends are returned
            // exactly.
            if (t == 0 || t == 1) return t;
            return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * Mathf::PI / 3)) + 1;
        }
    }
    return t;
}

// ---- Tween ---------------------------------------------------------------------
void Tween::Play() { m_playing = true; }
void Tween::Pause() { m_playing = false; }

void Tween::Restart() {
    if (m_killed) return;
    m_elapsed = 0;
    m_complete = false;
    m_playing = true;
    m_startCalled = false;
    ResetProgress();
    if (!m_nested) {
        auto& run = Running();
        // A tween finished with auto-kill off has left the list and must be listed again, but a
        // running one must not be listed twice.
        if (std::find(run.begin(), run.end(), shared_from_this()) == run.end()) Track(shared_from_this());
    }
    // Without a delay the start state shows at once; with one, the old value stays until the delay
    // has passed.
    if (m_delay <= 0) Advance(0);
}

void Tween::Advance(float dt) {
    if (m_killed || m_complete || !m_playing) return;
    m_elapsed += dt;
    if (m_elapsed < m_delay) return;
    if (!m_startCalled) {
        m_startCalled = true;
        m_started = true;
        if (m_onStart) m_onStart();
    }
    float d = Duration();
    float t = m_elapsed - m_delay;
    bool done = false;
    // A loop count below zero fails this test and repeats without end. The end time is set
    // outright because fmod would give 0 there; an even number of Yoyo loops does end back at 0.
    if (m_loops > 0 && (d <= 0 || t >= d * m_loops)) {
        t = d;
        done = true;
        if (m_loopType == LoopType::Yoyo && m_loops % 2 == 0) t = 0;
    } else if (d > 0) {
        int loop = static_cast<int>(t / d);
        // For duration 2 and t = 3.5, loop is 1 and local 1.5; Yoyo plays odd loops backwards, so
        // local becomes 0.5.
        float local = std::fmod(t, d);
        if (m_loopType == LoopType::Yoyo && loop % 2 == 1) local = d - local;
        else if (loop > 0 && local < 1e-6f) local = 0;
        t = local;
    }
    ApplyAt(t);
    if (m_onUpdate) m_onUpdate();
    if (done) Finish();
}

void Tween::Finish() {
    m_complete = true;
    auto self = shared_from_this();  // callbacks may drop the last reference
    if (m_onComplete) m_onComplete();
    if (m_nested) return;
    if (m_autoKill) {
        Kill(false);
    } else {
        // Kept for a restart, but no longer stepped.
        auto& run = Running();
        run.erase(std::remove(run.begin(), run.end(), self), run.end());
    }
}

void Tween::Complete() {
    if (m_killed || m_complete) return;
    if (!m_startCalled) {
        m_startCalled = true;
        m_started = true;
        if (m_onStart) m_onStart();
    }
    ApplyAt(m_loopType == LoopType::Yoyo && m_loops > 0 && m_loops % 2 == 0 ? 0 : Duration());
    // Endless loops count as one here; delay 1, duration 2 and 3 loops give 7.
    m_elapsed = m_delay + Duration() * std::max(1, m_loops);
    Finish();
}

void Tween::Kill(bool complete) {
    if (m_killed) return;
    if (complete) Complete();
    // Complete() already kills a tween with auto-kill on; without this second test OnKill would
    // run twice.
    if (m_killed) return;
    m_killed = true;
    auto self = shared_from_this();
    auto& run = Running();
    run.erase(std::remove(run.begin(), run.end(), self), run.end());
    if (m_onKill) m_onKill();
}

// ---- Sequence --------------------------------------------------------------------
void Sequence::Adopt(const TweenPtr& t) {
    t->m_nested = true;
    t->m_delay = 0;  // a nested tween's delay is its position
    auto& run = Running();
    // Off the list, the child is no longer stepped by Update as well as by its sequence.
    run.erase(std::remove(run.begin(), run.end(), t), run.end());
}

Sequence& Sequence::Append(TweenPtr t) {
    if (!t) return *this;
    // Read before Adopt clears the delay. With m_duration 2, a delay of 0.5 and two loops of 1,
    // the item starts at 2.5 and m_duration becomes 4.5.
    float at = m_duration + t->m_delay;
    Adopt(t);
    m_lastAppendStart = at;
    m_items.push_back({at, t, nullptr});
    m_duration = std::max(m_duration, at + t->Duration() * std::max(1, t->m_loops));
    return *this;
}

// m_lastAppendStart includes the appended tween's delay and is 0 before the first Append;
// intervals and callbacks do not move it.
Sequence& Sequence::Join(TweenPtr t) { return Insert(m_lastAppendStart, std::move(t)); }

Sequence& Sequence::Insert(float at, TweenPtr t) {
    if (!t) return *this;
    at += t->m_delay;
    Adopt(t);
    m_items.push_back({at, t, nullptr});
    m_duration = std::max(m_duration, at + t->Duration() * std::max(1, t->m_loops));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    m_duration += std::max(0.f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) { return InsertCallback(m_duration, std::move(fn)); }

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    m_items.push_back({at, nullptr, std::move(fn)});
    m_duration = std::max(m_duration, at);
    return *this;
}

void Sequence::ApplyAt(float t) {
    // Items apply in the order they were added, each at its own local time,
    // so later steps on one value win as time passes them.
    for (auto& item : m_items) {
        if (t + 1e-6f < item.at) continue;
        if (item.callback) {
            if (!item.reached) {
                item.reached = true;
                item.callback();
            }
            continue;
        }
        auto& tw = *item.tween;
        float local = t - item.at;
        float total = tw.Duration() * std::max(1, tw.m_loops);
        if (item.reached && local > total + 1e-6f) continue;  // already at its end
        item.reached = true;
        if (!tw.m_startCalled) {
            tw.m_startCalled = true;
            tw.m_started = true;
            if (tw.m_onStart) tw.m_onStart();
        }
        float d = tw.Duration();
        // A long frame can pass a whole tween: at 1, total 0.5 and t = 1.7 give local 0.7, cut to
        // 0.5, so its end state is still applied once.
        float clamped = std::min(local, total);
        // fmod(total, d) would be 0 and show the start, so the end uses d itself.
        float inLoop = d > 0 ? (clamped >= total ? d : std::fmod(clamped, d)) : 0;
        tw.ApplyAt(inLoop);
        if (local >= total && !tw.m_complete) {
            tw.m_complete = true;
            if (tw.m_onComplete) tw.m_onComplete();
        }
    }
    m_applied = t;
}

void Sequence::ResetProgress() {
    for (auto& item : m_items) {
        item.reached = false;
        if (item.tween) {
            item.tween->m_complete = false;
            item.tween->m_startCalled = false;
            item.tween->ResetProgress();
        }
    }
    m_applied = -1;
}

// ---- factory and manager ---------------------------------------------------------------
std::shared_ptr<Tweener<float>> To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    return Track(std::make_shared<Tweener<float>>(std::move(get), std::move(set), end, duration));
}
std::shared_ptr<Tweener<Vector2>> To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration) {
    return Track(std::make_shared<Tweener<Vector2>>(std::move(get), std::move(set), end, duration));
}
std::shared_ptr<Tweener<Vector3>> To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration) {
    return Track(std::make_shared<Tweener<Vector3>>(std::move(get), std::move(set), end, duration));
}
std::shared_ptr<Tweener<Color>> To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    return Track(std::make_shared<Tweener<Color>>(std::move(get), std::move(set), end, duration));
}
// Listed while still empty, so its items must be added before the next Update, which would finish
// an empty sequence.
SequencePtr NewSequence() { return Track(std::make_shared<Sequence>()); }

TweenPtr DelayedCall(float seconds, std::function<void()> fn, bool unscaled) {
    auto s = NewSequence();
    s->AppendInterval(seconds).AppendCallback(std::move(fn));
    s->SetUpdate(unscaled);
    return s;
}

void Update(float dt, float unscaledDt) {
    // Tweens made by callbacks during this pass wait for the next Update; ones killed or adopted
    // meanwhile are skipped by the test below.
    auto snapshot = Running();
    for (auto& t : snapshot)
        if (t->IsActive() && !t->nested()) t->Advance(t->unscaled() ? unscaledDt : dt);
}

int KillAll(bool complete) {
    auto snapshot = Running();
    for (auto& t : snapshot) t->Kill(complete);
    return static_cast<int>(snapshot.size());
}

// Null matches the tweens without a target, since that is the default. Children of a sequence are
// not listed and so not found.
int Kill(const void* target, bool complete) {
    int n = 0;
    auto snapshot = Running();
    for (auto& t : snapshot)
        if (t->target() == target) { t->Kill(complete); ++n; }
    return n;
}

int Kill(const std::string& id, bool complete) {
    int n = 0;
    auto snapshot = Running();
    for (auto& t : snapshot)
        if (t->id() == id) { t->Kill(complete); ++n; }
    return n;
}

void SetCapacity(int tweens, int sequences) {
    // Both kinds share one list, and reserve never shrinks it; negative counts are taken as 0.
    Running().reserve(static_cast<size_t>(std::max(0, tweens) + std::max(0, sequences)));
}

int Capacity() { return static_cast<int>(Running().capacity()); }

// Paused tweens count; nested ones and those finished but kept do not.
int ActiveCount() { return static_cast<int>(Running().size()); }

}  // namespace Engine::Tweening
