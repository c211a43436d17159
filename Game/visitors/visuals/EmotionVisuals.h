#pragma once
// How moods show: the emotion bar of the visitor panel (a radial fill that
// moves toward its value a fixed step per frame), the arrow that pops over a
// visitor whose emotion changed (one at a time, 1.1 s), the glow of a visitor
// in a positive critical state and the ice of a frozen one. The visitor's
// add-on (VisitorEmotionVisuals) shows them at the mood's moments. Main thread.
#include <functional>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/HeldRef.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/DI/Container.h"
#include "Game/types/MoodComponent.h"
#include "Game/visitors/body/VisitorAddOn.h"
#include "Game/visitors/visuals/EmotionVisualSettings.h"

namespace Engine { class SpriteRenderer; }
namespace Engine::UI { class Image; class Text; class RectTransform; }

namespace Bustlefield::Visitors {

class EmotionManager;

// One bar of the visitor panel: a dial whose radial fill follows the value,
// with the emotion's icon, its name (or the locked text) and a tip on the rim.
// The interface parts are optional: without them the bar keeps its values only.
class EmotionVisual : public Engine::Behaviour {
public:
    Engine::UI::Image* m_emotionIcon = nullptr;
    Engine::UI::Image* m_backFill = nullptr;
    Engine::UI::Image* m_mainFill = nullptr;  // radial fill
    Engine::UI::RectTransform* m_fillTip = nullptr;
    Engine::UI::Text* m_emotionText = nullptr;
    Engine::Color m_lockedTextColour{0.55f, 0.55f, 0.55f, 1};
    float m_ratePerSecond = 0.5f;  // a step per rendered frame, not scaled by time
    float max = 100;
    float m_fipPositionRadius = 0.5f;
    // The developers' nudges of this emotion (the panel makes them; shown for
    // unlocked emotions; their holder hides outside a development build).
    Engine::GameObject* m_debugAdd = nullptr;
    Engine::GameObject* m_debugRm = nullptr;

    // The dial under parent: back ring, radial fill, tip, icon and name below.
    static EmotionVisual* Build(Engine::Transform* parent);

    // Values to 0, not inited; unlocked decides the icon, the fill and the tip;
    // the park's icon set gives the icons and the colour. Without a set it logs and stops.
    void Init(EmotionManager* emotionManager, MoodComponent component, const EmotionVisualSettings* settings);
    // Ignored when inited and equal to the value shown last; instant jumps there.
    void SetValue(float value, bool instant);
    void Update() override { Step(); }
    // One frame: the shown value moves toward the target by at most the rate.
    void Step();
    void SetCurrentValue(float value);

    MoodComponent Component() const { return m_moodComponent; }
    bool Unlocked() const { return m_unlocked; }
    const std::string& Icon() const { return m_icon; }
    float CurrentValue() const { return m_currentValue; }
    float TargetValue() const { return m_targetValue; }
    float FillAmount() const { return m_fillAmount; }
    bool TipShown() const { return m_tipShown; }
    bool BackFillShown() const { return m_backFillShown; }
    bool FullAnimationPlaying() const { return m_fullAnimation; }
    Engine::Vector2 TipPosition() const { return m_tipPosition; }

private:
    MoodComponent m_moodComponent = MoodComponent::None;
    bool m_unlocked = false;
    bool m_inited = false;
    float m_lastValue = 0;
    float m_currentValue = 0;
    float m_targetValue = 0;
    float m_fillAmount = 0;
    bool m_tipShown = false;
    bool m_backFillShown = true;
    bool m_fullAnimation = false;
    Engine::Vector2 m_tipPosition{};
    std::string m_icon;
};

// The arrow over a visitor whose emotion changed: up or down, green when the
// change is good (a positive emotion rising or a negative one falling), else red.
class EmotionChangeEffect : public Engine::Behaviour {
public:
    static constexpr float kShowTime = 1.1f;
    static constexpr const char* kArrowUp = "Glyphs/2B06";
    static constexpr const char* kArrowDown = "Glyphs/2B07";
    Engine::Color m_arrowPositiveColor{0, 1, 0, 1};
    Engine::Color m_arrowNegativeColor{1, 0, 0, 1};

    // Ignored (false) while playing.
    bool ShowEmotionEffect(const std::string& emotionSprite, bool positiveEmotion, bool increasing);
    // Where Playing reads its answer (a queue's mood pass asks for the line ahead).
    const void* PlayingAddress() const { return &m_animationPlaying; }
    void Update() override;
    void Advance(float deltaTime);
    void EmotionEffectEnded();
    void OnDisable() override { m_animationPlaying = false; }

    bool Playing() const { return m_animationPlaying; }
    bool ArrowUp() const { return m_arrowUp; }
    // The emotion's icon it shows (the park's icon set).
    const std::string& EmotionSprite() const { return m_emotionSprite; }
    Engine::Color ArrowColor() const { return m_arrowColor; }
    std::function<void()> onEnded;

private:
    void FindParts();
    Engine::Ref<Engine::SpriteRenderer> m_emotionSpriteRenderer;
    Engine::Ref<Engine::SpriteRenderer> m_arrowSpriteRenderer;
    bool m_animationPlaying = false;
    bool m_arrowUp = true;
    std::string m_emotionSprite;
    Engine::Color m_arrowColor{1, 1, 1, 1};
    float m_left = 0;
};

// The glow over a visitor in a positive critical state: one picture, tinted
// with the emotion's colour in the park's icon set. Pooled (the shared
// `emotionAnim` effect); the visitor hands it back when the state ends.
class EmotionAnimationState : public Engine::Behaviour {
public:
    // The park's icon set the glow takes its colour from (set by the visitor).
    const EmotionVisualSettings* m_emotionVisualSettings = nullptr;

    void StartEmotionAnim(MoodComponent component);
    void StopEmotionAnim();
    bool Playing() const { return m_playing; }
    MoodComponent Component() const { return m_component; }
    Engine::Color GlowColor() const;

private:
    // The template's "Glow" picture (made when the object has none).
    Engine::SpriteRenderer* Glow();
    Engine::Ref<Engine::SpriteRenderer> m_emotionAnimGlow;
    MoodComponent m_component = MoodComponent::None;
    bool m_playing = false;
};

// What a visitor shows of its mood: the change arrow, the glow of a happy
// critical state and the ice of a frozen one. Never for ghosts.
class VisitorEmotionVisuals final : public Engine::Behaviour,
                              public VisitorAddOn,
                              public Engine::DI::Injectable<VisitorEmotionVisuals> {
public:
    void Construct(EmotionManager* emotionManager);
    void Awake() override;
    void OnDestroy() override;

    void StartEmotionAnim(MoodComponent component) override;
    void StopEmotionAnim(bool force) override;
    void ShowEmotionChangeEffect(MoodComponent component, bool increasing) override;
    void OnNewCriticalState(MoodComponent component) override;
    void OnRemovedCriticalState(MoodComponent component) override;
    void OnVisitorShown(bool active) override;
    // A frozen visitor going back to its pool hands its ice back first.
    void OnVisitorRecycled() override;
    uint8_t HooksHeard() const override { return HooksOf<VisitorEmotionVisuals>(); }

    bool IsPlayingEmotionAnim() const { return m_isPlayEmotionAnim; }
    MoodComponent CurrentEmotionAnim() const { return curMood; }
    bool GlowShown() const;
    // The tint of the glow: the emotion's colour in the park's icon set.
    Engine::Color GlowColor() const;
    bool Frozen() const { return m_frozen; }
    // The pooled ice over a frozen visitor (the shared `coldVisitor` effect); none while not frozen.
    Engine::GameObject* Ice() const { return m_ice.Get(); }
    static const std::string& IceEffectAddress();
    // The pooled glow and change arrow (the shared `emotionAnim` and `emotionChangeEffect` effects).
    static const std::string& EmotionAnimAddress();
    static const std::string& ChangeEffectAddress();
    EmotionAnimationState* EmotionAnimation() const { return m_emotionAnimation.Get(); }
    EmotionChangeEffect* ChangeEffect() const { return m_emotionChangeEffect.Get(); }
    int ArrowsShown() const { return m_arrowsShown; }

private:
    bool IsGhost() const;
    Engine::GameObject* Picture(Engine::Ref<Engine::GameObject>& slot, const char* name, Engine::Vector3 at, float scale,
                                int order);
    void ReleaseIce();
    void ReleaseEmotionAnim();
    void ReleaseChangeEffect();
    // Tells the visitor's mood which lines a change arrow's call reads here and on the arrow.
    void NoteLookLines(const EmotionChangeEffect* effect);

    EmotionManager* m_emotionManager = nullptr;
    AddOnOwner m_visitor;
    // Read on every mood change a queue gives its waiting visitors: held with its pointer, read without the lock.
    Engine::HeldRef<EmotionChangeEffect> m_emotionChangeEffect;
    Engine::Ref<EmotionAnimationState> m_emotionAnimation;
    Engine::Ref<Engine::GameObject> m_ice;
    bool m_isPlayEmotionAnim = false;
    MoodComponent curMood = MoodComponent::None;
    bool m_frozen = false;
    bool m_icePooled = false;
    bool m_emotionAnimPooled = false;
    bool m_changeEffectPooled = false;
    int m_arrowsShown = 0;
};

void RegisterVisualsKinds();

}  // namespace Bustlefield::Visitors
