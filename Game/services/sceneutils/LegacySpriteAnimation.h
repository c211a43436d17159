#pragma once
// Sprite-frame animation driven by a clip: the clip's frame curve moves
// m_frame, and each frame the sprite of that index is shown.
#include <memory>
#include <optional>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Render/Animation.h"
#include "Engine/Render/Renderer.h"

namespace Bustlefield::Utilities {

class LegacySpriteAnimation : public Engine::Behaviour {
public:
    Engine::Ref<Engine::SpriteRenderer> m_spriteRenderer;
    std::vector<std::shared_ptr<Engine::Sprite>> m_sprites;
    float m_frame = 0;
    std::shared_ptr<Engine::Sprite> sprite;  // kept for layouts that set it; unused
    Engine::Ref<Engine::Animation> m_animation;

    // The curve of the default clip that drives m_frame (time in clip seconds
    // to frame index). Without one m_frame is left as it is set.
    void SetFrameCurve(std::vector<Engine::Keyframe> keys) { m_frameCurve = std::move(keys); }

    void Awake() override;
    void Start() override { SetEnabled(false); }
    void Update() override;

    void Play();
    void Stop();
    bool IsPlaying() const { return enabled(); }
    void EnableAnimation(bool enable);

    // The frame step on its own: shows the sprite of the current frame index
    // when it is a valid index and not already shown.
    void ApplyFrame();

private:
    std::optional<float> SampleFrameCurve();
    std::vector<Engine::Keyframe> m_frameCurve;
};

}  // namespace Bustlefield::Utilities
