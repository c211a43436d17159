#pragma once
// Tweens of numbers, vectors and colours through getters and setters, with
// eases, delays, loops and sequences (append, join, insert, interval,
// callback). Tweens play on their own from the frame after creation, in
// scaled time unless set to unscaled, and are killed when complete unless
// auto-kill is turned off (reusable animations are built once and restarted).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Math.h"

namespace Engine::Tweening {

enum class Ease { Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
                  InBack, OutBack, InOutBack, OutBounce, OutElastic };
enum class LoopType { Restart, Yoyo };

float Evaluate(Ease ease, float t);

class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;

    Tween& SetEase(Ease e) { m_ease = e; return *this; }
    Tween& SetDelay(float seconds) { m_delay = seconds < 0 ? 0 : seconds; return *this; }
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart) { m_loops = loops == 0 ? 1 : loops; m_loopType = type; return *this; }
    Tween& SetUpdate(bool unscaledTime) { m_unscaled = unscaledTime; return *this; }
    Tween& SetAutoKill(bool autoKill) { m_autoKill = autoKill; return *this; }
    Tween& SetTarget(const void* target) { m_target = target; return *this; }
    Tween& SetId(std::string id) { m_id = std::move(id); return *this; }
    Tween& OnStart(std::function<void()> f) { m_onStart = std::move(f); return *this; }
    Tween& OnUpdate(std::function<void()> f) { m_onUpdate = std::move(f); return *this; }
    Tween& OnComplete(std::function<void()> f) { m_onComplete = std::move(f); return *this; }
    Tween& OnKill(std::function<void()> f) { m_onKill = std::move(f); return *this; }

    void Play();
    void Pause();
    // Back to the start (delay included) and playing.
    void Restart();
    // Jumps to the end state and completes (infinite loops end their current loop).
    void Complete();
    void Kill(bool complete = false);
    // Advances the tween by a time step (the tween manager calls this each frame).
    void Advance(float dt);

    bool IsActive() const { return !m_killed; }
    bool IsPlaying() const { return !m_killed && m_playing && !m_complete; }
    bool IsComplete() const { return m_complete; }
    bool unscaled() const { return m_unscaled; }
    const void* target() const { return m_target; }
    const std::string& id() const { return m_id; }
    // One loop's length, without the delay.
    virtual float Duration() const = 0;
    float Elapsed() const { return m_elapsed; }
    bool nested() const { return m_nested; }

protected:
    friend class Sequence;
    // Applies the state at local time t in [0, Duration()].
    virtual void ApplyAt(float t) = 0;
    // Forgets captured start values and the progress of children (restart).
    virtual void ResetProgress() {}
    Ease m_ease = Ease::OutQuad;
    bool m_started = false;

private:
    void Finish();
    float m_delay = 0;
    int m_loops = 1;
    LoopType m_loopType = LoopType::Restart;
    bool m_unscaled = false;
    bool m_autoKill = true;
    const void* m_target = nullptr;
    std::string m_id;
    std::function<void()> m_onStart, m_onUpdate, m_onComplete, m_onKill;
    float m_elapsed = 0;  // since the start, delay included
    bool m_playing = true;
    bool m_complete = false;
    bool m_killed = false;
    bool m_nested = false;
    bool m_startCalled = false;
};

using TweenPtr = std::shared_ptr<Tween>;

// A tween of one value from its value at start to an end value.
template <class T>
class Tweener : public Tween {
public:
    Tweener(std::function<T()> getter, std::function<void(T)> setter, T end, float duration)
        : m_get(std::move(getter)), m_set(std::move(setter)), m_end(end), m_duration(duration < 0 ? 0 : duration) {}
    float Duration() const override { return m_duration; }
    // Starts from this value instead of the current one.
    Tweener& From(T start) { m_start = start; m_hasFrom = true; return *this; }

protected:
    void ApplyAt(float t) override {
        if (!m_captured) {
            m_start = m_hasFrom ? m_start : m_get();
            m_captured = true;
        }
        float k = m_duration <= 0 ? 1.f : Evaluate(m_ease, t / m_duration);
        m_set(Lerp(m_start, m_end, k));
    }
    void ResetProgress() override {}  // the start value is kept, so a restart replays the same motion

private:
    static float Lerp(float a, float b, float k) { return a + (b - a) * k; }
    static Vector2 Lerp(Vector2 a, Vector2 b, float k) { return a + (b - a) * k; }
    static Vector3 Lerp(Vector3 a, Vector3 b, float k) { return a + (b - a) * k; }
    static Color Lerp(Color a, Color b, float k) {
        return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k};
    }
    std::function<T()> m_get;
    std::function<void(T)> m_set;
    T m_start{};
    T m_end;
    float m_duration;
    bool m_captured = false;
    bool m_hasFrom = false;
};

class Sequence : public Tween {
public:
    Sequence() { m_ease = Ease::Linear; }
    Sequence& Append(TweenPtr t);
    Sequence& Join(TweenPtr t);  // at the start of the last appended one
    Sequence& Insert(float at, TweenPtr t);
    Sequence& Append(Tween& t) { return Append(t.shared_from_this()); }
    Sequence& Join(Tween& t) { return Join(t.shared_from_this()); }
    Sequence& Insert(float at, Tween& t) { return Insert(at, t.shared_from_this()); }
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float at, std::function<void()> fn);
    float Duration() const override { return m_duration; }

protected:
    void ApplyAt(float t) override;
    void ResetProgress() override;

private:
    struct Item {
        float at;
        TweenPtr tween;             // or a callback
        std::function<void()> callback;
        bool reached = false;
    };
    void Adopt(const TweenPtr& t);
    std::vector<Item> m_items;
    float m_duration = 0;
    float m_lastAppendStart = 0;
    float m_applied = -1;
};

using SequencePtr = std::shared_ptr<Sequence>;

std::shared_ptr<Tweener<float>> To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
std::shared_ptr<Tweener<Vector2>> To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration);
std::shared_ptr<Tweener<Vector3>> To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration);
std::shared_ptr<Tweener<Color>> To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
SequencePtr NewSequence();
// A tween doing nothing for a time, for delayed calls.
TweenPtr DelayedCall(float seconds, std::function<void()> fn, bool unscaled = false);

// Room for this many running tweens and sequences without growing.
void SetCapacity(int tweens, int sequences);
// How many tweens and sequences fit without growing.
int Capacity();

// The running tweens.
void Update(float dt, float unscaledDt);
int KillAll(bool complete = false);
int Kill(const void* target, bool complete = false);
int Kill(const std::string& id, bool complete = false);
int ActiveCount();

}  // namespace Engine::Tweening
