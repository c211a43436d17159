#pragma once
// The interface's side of the tutorial highlight: while enabled it turns
// `ShowTutorialMaskRequest` into a guide (an overlay with a hole over the
// target, a pointing hand at the hole's edge and an optional text) and
// `HideTutorialMaskRequest` into its removal. A second request replaces the
// first highlight. A park object is framed at its point on the screen with the
// request's size; an interface element is framed by its own rectangle.
//
// It lives on the park's canvas (`Build`); its rectangles are laid out in that
// canvas's units from its lower-left corner. Main thread only.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/UI.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/tutorial/TutorialEvents.h"

namespace GameEvents {
struct ShowTutorialMaskRequest;
struct HideTutorialMaskRequest;
}  // namespace GameEvents

namespace Bustlefield::Tutorial {

class TutorialMask : public Engine::Behaviour {
public:
    // The hand's pictures: it points up at a hole above it, or down at one below.
    static constexpr const char* kHandUpSprite = "Glyphs/1F446@128";
    static constexpr const char* kHandDownSprite = "Glyphs/1F447@128";

    Engine::Ref<Engine::UI::RectTransform> m_mask;  // the highlight's rectangle
    Engine::Ref<Engine::UI::RectTransform> m_hand;
    Engine::Ref<Engine::UI::Text> m_text;
    Engine::Ref<Engine::Transform> m_maskCenter;  // at the highlight's centre
    Engine::Ref<Engine::Transform> m_textPos;     // where the text goes while the hand shows

    // Builds the mask's objects under a canvas (stretched over it) and the component on them.
    static TutorialMask* Build(Engine::Transform* canvas);

    void OnEnable() override;
    void OnDisable() override;
    void ShowTutorailGuidMask(const GameEvents::ShowTutorialMaskRequest& e);
    void HideTutorailGuidMask(const GameEvents::HideTutorialMaskRequest& e);

private:
    // Frames the target; false when it cannot be placed (no target, no camera for a park object).
    bool PlaceMask(const GameEvents::ShowTutorialMaskRequest& e);
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Tutorial
