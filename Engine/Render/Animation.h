#pragma once
// Keyframed clip animation: clips hold curves of object properties (by a
// child path and a property name) and timed events; an Animation component
// plays clips by name with a speed, a wrap mode and a normalised time, and
// samples them each frame in its Update.
//
// Properties: "localPosition.x|y|z", "localScale.x|y|z", "localRotation",
// "color.r|g|b|a" (the sprite renderer's colour), "active" (0 or 1),
// "enabled" (the object's renderer); sprite curves swap the sprite.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Render/Sprite.h"

namespace Engine {

enum class WrapMode { Once, Loop, PingPong, ClampForever };

struct Keyframe {
    float time = 0;
    float value = 0;
};

struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
};

// Behaviours that want a clip's events implement this; the event's function name says what happened.
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& e) = 0;
};

class AnimationClip {
public:
    explicit AnimationClip(std::string name = "clip") : m_name(std::move(name)) {}
    const std::string& name() const { return m_name; }
    // The clip's length: the set one, else its last key or event.
    float length() const;
    void SetLength(float l) { m_length = l; }
    WrapMode wrapMode() const { return m_wrap; }
    void SetWrapMode(WrapMode w) { m_wrap = w; }

    // Linear between keys, or held until the next key when stepped.
    void SetCurve(const std::string& path, const std::string& property, std::vector<Keyframe> keys, bool stepped = false);
    void SetSpriteCurve(const std::string& path, std::vector<std::pair<float, std::string>> keys);
    void AddEvent(AnimationEvent e);
    const std::vector<AnimationEvent>& events() const { return m_events; }

    // Applies the pose at the time to the object (time in clip seconds, already wrapped).
    void SampleAnimation(GameObject* root, float time) const;

private:
    struct Curve {
        std::string path, property;
        std::vector<Keyframe> keys;
        bool stepped = false;
    };
    struct SpriteCurve {
        std::string path;
        std::vector<std::pair<float, std::shared_ptr<Sprite>>> keys;
    };
    std::string m_name;
    float m_length = -1;
    WrapMode m_wrap = WrapMode::Once;
    std::vector<Curve> m_curves;
    std::vector<SpriteCurve> m_spriteCurves;
    std::vector<AnimationEvent> m_events;
};

class Animation;

namespace AnimationDetail {
// The events of a clip passed when its time moves from one point to another
// (in playing order; periodic clips count every cycle crossed).
std::vector<const AnimationEvent*> EventsBetween(const AnimationClip& clip, WrapMode wrap, float from, float to,
                                                 bool includeFrom);
// Hands an event to the object's IAnimationEventReceiver behaviours.
void Deliver(GameObject* go, const AnimationEvent& e);
// A clip time brought into [0, length] by the wrap mode.
float WrappedTime(float time, float length, WrapMode wrap);
}  // namespace AnimationDetail

class AnimationState {
public:
    const std::string& name() const { return m_name; }
    float time() const { return m_time; }
    void SetTime(float t) { m_time = t; }
    float length() const { return m_clip ? m_clip->length() : 0; }
    float normalizedTime() const { return length() > 0 ? m_time / length() : 0; }
    void SetNormalizedTime(float n) { m_time = n * length(); }
    float speed() const { return m_speed; }
    void SetSpeed(float s) { m_speed = s; }
    WrapMode wrapMode() const { return m_wrap; }
    void SetWrapMode(WrapMode w) { m_wrap = w; }
    bool enabled() const { return m_enabled; }
    const std::shared_ptr<AnimationClip>& clip() const { return m_clip; }

private:
    friend class Animation;
    std::string m_name;
    std::shared_ptr<AnimationClip> m_clip;
    float m_time = 0;
    float m_speed = 1;
    WrapMode m_wrap = WrapMode::Once;
    bool m_enabled = false;
    bool m_fresh = false;  // just started: events at its start time still fire
};

class Animation : public Behaviour {
public:
    // The clip played by Play() without a name, and automatically at start when asked.
    void SetClip(std::shared_ptr<AnimationClip> clip);
    std::shared_ptr<AnimationClip> clip() const { return m_default; }
    bool playAutomatically = true;

    void AddClip(std::shared_ptr<AnimationClip> clip, const std::string& name = "");
    void RemoveClip(const std::string& name);
    int GetClipCount() const { return static_cast<int>(m_states.size()); }
    // The state of a clip by name, or null.
    AnimationState* operator[](const std::string& name);
    AnimationState* State(const std::string& name) { return (*this)[name]; }

    // Starts a clip from its beginning (stopping the others); false when there is no such clip.
    bool Play(const std::string& name = "");
    bool CrossFade(const std::string& name, float /*fadeLength*/ = 0.3f) { return Play(name); }
    void Stop();
    void Stop(const std::string& name);
    void Rewind(const std::string& name);
    bool isPlaying() const;
    bool IsPlaying(const std::string& name) const;
    // Applies the current pose of the playing clips without advancing time.
    void Sample();

    // Handlers for events by function name (besides IAnimationEventReceiver behaviours).
    void SetEventHandler(const std::string& functionName, std::function<void(const AnimationEvent&)> handler);

    void Start() override;
    void Update() override;

private:
    void Advance(AnimationState& s, float dt);
    void FireBetween(const AnimationState& s, float from, float to, bool includeFrom);
    void Fire(const AnimationEvent& e);
    static float Wrapped(const AnimationState& s);

    std::shared_ptr<AnimationClip> m_default;
    std::vector<std::unique_ptr<AnimationState>> m_states;
    std::map<std::string, std::function<void(const AnimationEvent&)>> m_handlers;
    bool m_autoPlayed = false;
};

}  // namespace Engine
