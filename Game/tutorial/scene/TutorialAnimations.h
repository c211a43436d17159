#pragma once
// Two small pieces of the tutorial's staging in a level:
// - TutorialMove: when its object becomes active the camera jumps to it and
//   it asks the opening ride's step to highlight it (a 700 x 700 world
//   highlight without a hand or text). A step's objects toggler switches it
//   on when that step starts.
// - TutorialFingerAnimation: a looping swipe hint. It stands at its element
//   and plays, again and again: the finger fades in and out while both
//   sprites slide 4.3 units to the left, the finger pressing down (a quick
//   scale) and the ride's picture showing under it for a moment, then a
//   short pause. Sample(t) says where the loop stands t seconds in.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"

namespace Engine { class Camera; class SpriteRenderer; }

namespace Bustlefield::Tutorial {

class TutorialMove : public Engine::Behaviour {
public:
    static constexpr float kMaskSize = 700;
    void OnEnable() override;
};

class TutorialFingerAnimation : public Engine::Behaviour {
public:
    static constexpr float kSlide = 4.3f;
    static constexpr float kLoopSeconds = 1.0f + 1.0f / 3.0f;  // the longest track (1 s) and the pause

    struct Pose {
        float fingerAlpha = 0;
        float offsetX = 0;  // both sprites, from their starting x
        float fingerScale = 1;
        float attractionAlpha = 0;
        bool attractionVisible = false;
    };
    // The pose t seconds into a loop (t is taken modulo the loop's length).
    static Pose Sample(float t);

    Engine::Ref<Engine::Transform> m_element;  // where the hint stands; none: where it was placed
    Engine::SpriteRenderer* m_finger = nullptr;
    Engine::SpriteRenderer* m_attraction = nullptr;

    void Start() override;
    void Update() override;
    void OnDestroy() override { m_playing = false; }

    bool Playing() const { return m_playing; }

private:
    void Apply(const Pose& pose);
    bool m_playing = false;
    float m_time = 0;
    Engine::Vector3 m_fingerStart{}, m_attractionStart{};
    Engine::Vector3 m_fingerScale{1, 1, 1};
};

}  // namespace Bustlefield::Tutorial
