/*
 * Brings the camera to a tutorial object and asks for a mask on it, and plays a looping swipe hint
 * on two sprites. The hint is split in two: Sample turns a time into a Pose, and Apply writes that
 * Pose onto the sprites relative to the placement Start recorded. Update does nothing until Start
 * has set m_playing, so no pose is applied before that placement is known.
 */
#include "Game/tutorial/scene/TutorialAnimations.h"

#include <cmath>
#include <numbers>

#include "Engine/Core/Time.h"
#include "Engine/Render/Renderer.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Tutorial {

using VEventManager::EventManager;

// ---- TutorialMove ------------------------------------------------------------------------------
void TutorialMove::OnEnable() {
    // Through the park camera when the level has one (it keeps the park's bounds), else the camera itself.
    const Engine::Vector3 at = transform()->position();
    auto& bus = EventManager::Instance();
    if (bus.ListenerCountOf<GameEvents::CameraMove>() > 0) {
        bus.Raise(GameEvents::CameraMove{.pos = at, .immediately = true, .tempUnlockBounds = false});
    } else if (auto* camera = Engine::Camera::main()) {
        // Takes just x and y and keeps the camera's own z. With neither a listener nor a camera
        // nothing moves, yet the mask is still asked for below.
        camera->transform()->SetPosition({at.x, at.y, camera->transform()->position().z});
    }
    BFTLogger::Log("[Tutorial] the camera comes to " + gameObject()->name() + ", which the opening ride's step highlights");
    bus.Raise(GameEvents::OpenAttractionTutoralMaskRequest{{.m_rect = transform(),
                                                            .m_worldObj = true,
                                                            .m_rectSize_x = kMaskSize,
                                                            .m_rectSize_y = kMaskSize,
                                                            .m_showHand = false,
                                                            .m_handtop = false}});
}

// ---- TutorialFingerAnimation -------------------------------------------------------------------
namespace {
float InOutSine(float x) { return -(std::cos(std::numbers::pi_v<float> * Engine::Mathf::Clamp01(x)) - 1) / 2; }

// Where t falls on a track of timed segments: the value at its end once past it.
struct Segment {
    float seconds;
    float from, to;
    bool eased;
};
// Takes each segment's length off t until t falls inside one. For {0.3 s, 0 to 0} then {0.7 s, 0
// to 4.3, eased}, t = 0.65 leaves 0.35 in the second, half way, which eases to 0.5 and gives 2.15.
// The list must not be empty, as its first entry is read before the loop.
float Track(std::initializer_list<Segment> segments, float t) {
    float value = segments.begin()->from;
    for (const auto& s : segments) {
        if (t < s.seconds) {
            const float x = s.seconds > 0 ? t / s.seconds : 1;
            return Engine::Mathf::Lerp(s.from, s.to, s.eased ? InOutSine(x) : x);
        }
        t -= s.seconds;
        value = s.to;
    }
    return value;
}
}  // namespace

TutorialFingerAnimation::Pose TutorialFingerAnimation::Sample(float t) {
    t = std::fmod(std::max(0.0f, t), kLoopSeconds);
    Pose p;
    p.fingerAlpha = Track({{1.0f / 15, 0, 1, true}, {0.5333f, 1, 1, false}, {0.4f, 1, 0, true}}, t);
    p.offsetX = -Track({{0.3f, 0, 0, false}, {0.7f, 0, kSlide, true}}, t);
    // Pressed at once, then settling.
    p.fingerScale = Track({{0.1667f, 1.187f, 1.056f, false}, {1.0f / 15, 1.056f, 1.067f, false}}, t);
    p.attractionVisible = t >= 0.2f;
    p.attractionAlpha = t < 0.2f ? 0 : Track({{1.0f / 30, 0, 1, true}, {0.3667f, 1, 1, false}, {0.4f, 1, 0, true}}, t - 0.2f);
    return p;
}

void TutorialFingerAnimation::Start() {
    if (auto* element = m_element.Get()) transform()->SetPosition(element->position());
    if (m_finger) {
        // The resting values must be read before the first Apply, because each frame sets position
        // and scale from them; read afterwards, they would already contain a pose.
        m_fingerStart = m_finger->transform()->localPosition();
        m_fingerScale = m_finger->transform()->localScale();
    }
    if (m_attraction) m_attractionStart = m_attraction->transform()->localPosition();
    m_time = 0;
    m_playing = true;
    BFTLogger::Log("[Tutorial] the swipe hint " + gameObject()->name() + " plays");
    Apply(Sample(0));
}

void TutorialFingerAnimation::Update() {
    if (!m_playing) return;
    // Wrapping keeps the remainder, so a long frame does not upset the rhythm: 1.2 s plus 0.2 s
    // becomes about 0.067 s.
    m_time = std::fmod(m_time + Engine::Time::deltaTime(), kLoopSeconds);
    Apply(Sample(m_time));
}

void TutorialFingerAnimation::Apply(const Pose& pose) {
    if (m_finger) {
        Engine::Color c = m_finger->color();
        c.a = pose.fingerAlpha;
        m_finger->SetColor(c);
        m_finger->transform()->SetLocalPosition({m_fingerStart.x + pose.offsetX, m_fingerStart.y, m_fingerStart.z});
        m_finger->transform()->SetLocalScale(
            {m_fingerScale.x * pose.fingerScale, m_fingerScale.y * pose.fingerScale, m_fingerScale.z});
    }
    if (m_attraction) {
        Engine::Color c = m_attraction->color();
        c.a = pose.attractionAlpha;
        m_attraction->SetColor(c);
        m_attraction->SetEnabled(pose.attractionVisible);
        m_attraction->transform()->SetLocalPosition(
            {m_attractionStart.x + pose.offsetX, m_attractionStart.y, m_attractionStart.z});
    }
}

}  // namespace Bustlefield::Tutorial
