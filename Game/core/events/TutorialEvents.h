#pragma once
// The tutorial's highlight requests: the steps ask the guide mask to frame a
// target (with a pointing hand and a short text) and to go away again; the
// screens that own a target raise the step-specific requests when the target
// appears, and the step forwards their values to the mask unchanged.
#include <string>

#include "Engine/Core/Math.h"
#include "VEventManager/EventManager.h"

namespace Engine {
class Transform;
}

namespace GameEvents {

// The seven values every highlight request carries.
struct TutorialMaskValues {
    Engine::Transform* m_rect = nullptr;  // the target (a world object or an interface rectangle)
    bool m_worldObj = false;              // the target lives in the park, not on the canvas
    float m_rectSize_x = 0;               // the highlight's size; zero takes the target's own
    float m_rectSize_y = 0;
    bool m_showHand = false;   // a pointing hand goes with the highlight
    bool m_handtop = false;    // the hand points from above
    std::string m_tutorailText;  // the text beside the hand
};

// Put the guide mask on a target.
class ShowTutorialMaskRequest : public VEventManager::GameEvent, public TutorialMaskValues {
public:
    ShowTutorialMaskRequest() = default;
    explicit ShowTutorialMaskRequest(TutorialMaskValues values) : TutorialMaskValues(std::move(values)) {}
    ShowTutorialMaskRequest(Engine::Transform* rect, bool worldObj, Engine::Vector2 size, bool showHand, bool handtop,
                            std::string text)
        : TutorialMaskValues{rect, worldObj, size.x, size.y, showHand, handtop, std::move(text)} {}
    Engine::Vector2 m_rectSize() const { return {m_rectSize_x, m_rectSize_y}; }
};

// Remove the guide mask.
class HideTutorialMaskRequest : public VEventManager::GameEvent {};

// The slots manager started a building preview: the first-build step masks its confirm control.
class BuildAttractionTutoralMaskRequest : public VEventManager::GameEvent, public TutorialMaskValues {
public:
    BuildAttractionTutoralMaskRequest() = default;
    explicit BuildAttractionTutoralMaskRequest(TutorialMaskValues values) : TutorialMaskValues(std::move(values)) {}
};

// The opening step's target (the built ride's open control) is ready to be masked.
class OpenAttractionTutoralMaskRequest : public VEventManager::GameEvent, public TutorialMaskValues {
public:
    OpenAttractionTutoralMaskRequest() = default;
    explicit OpenAttractionTutoralMaskRequest(TutorialMaskValues values) : TutorialMaskValues(std::move(values)) {}
};

// The area-expansion plate shows its confirm button: the expansion step masks it.
class TreeMoveShowMaskRequest : public VEventManager::GameEvent, public TutorialMaskValues {
public:
    TreeMoveShowMaskRequest() = default;
    explicit TreeMoveShowMaskRequest(TutorialMaskValues values) : TutorialMaskValues(std::move(values)) {}
};

// The expansion step's text is read: the area-expansion button masks itself.
class AreaExpandShowMaskRequest : public VEventManager::GameEvent {};

}  // namespace GameEvents
