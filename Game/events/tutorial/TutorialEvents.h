#pragma once
// The tutorial's highlight requests: the steps ask the guide mask to frame a
// target (with a pointing hand and a short text) and to go away again; the
// screens that own a target raise the step-specific requests when the target
// appears, and the step forwards their values to the mask unchanged.
#include <string>

#include "Engine/Core/Math.h"
#include "VEventManager/EventManager.h"
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>
#include "Game/types/Currency.h"
#include "Game/types/LikeType.h"
#include "Game/core/events/EventTypes.h"
#include "Engine/Time/DateTime.h"
#include "VModules/GameConfiguration/Duration.h"

namespace VModules::GameConfiguration::ConfigLoader { class Offers; }
namespace Bustlefield::Gacha { class GachaBoxContentInfo; }

namespace Engine {
class Transform;
}

namespace GameEvents {

// The seven values every highlight request carries; a request holds them as
// its base, so that a step forwards them unchanged:
//   Raise(ShowTutorialMaskRequest{{.m_rect = target, .m_showHand = true}});
struct TutorialMaskValues {
    Engine::Transform* m_rect = nullptr;  // the target (a world object or an interface rectangle)
    bool m_worldObj = false;              // the target lives in the park, not on the canvas
    float m_rectSize_x = 0;               // the highlight's size; zero takes the target's own
    float m_rectSize_y = 0;
    bool m_showHand = false;   // a pointing hand goes with the highlight
    bool m_handtop = false;    // the hand points from above
    std::string m_tutorailText{};  // the text beside the hand
};

// Put the guide mask on a target.
struct ShowTutorialMaskRequest : TutorialMaskValues {
    Engine::Vector2 m_rectSize() const { return {m_rectSize_x, m_rectSize_y}; }
};

// Remove the guide mask.
struct HideTutorialMaskRequest {};

// The slots manager started a building preview: the first-build step masks its confirm control.
struct BuildAttractionTutoralMaskRequest : TutorialMaskValues {};

// The opening step's target (the built ride's open control) is ready to be masked.
struct OpenAttractionTutoralMaskRequest : TutorialMaskValues {};

// The area-expansion plate shows its confirm button: the expansion step masks it.
struct TreeMoveShowMaskRequest : TutorialMaskValues {};

// The expansion step's text is read: the area-expansion button masks itself.
struct AreaExpandShowMaskRequest {};

}  // namespace GameEvents

namespace GameEvents {

// A tutorial button prepared its step.
struct PrepareTutorialPopup {
    TutorialStep step{};  // the step
};

// A tutorial step became active.
struct TutorialStarted {
    TutorialStep step{};  // the step
};

// A tutorial step was completed (also for each step completed by the developers' panel).
struct TutorialFinished {
    TutorialStep step{};  // the step
};

// Show the tutorial popup of a step.
struct RequestTutorialPopup {
    TutorialStep step{};  // the step
    bool emotionsTutorial = false;  // true for the paged emotions tutorial
    std::string picture{};  // shown on every page in place of the pages' own (the mascot just placed); empty keeps theirs
};

// The tutorial popup a step asked for will not come: the popup layer refused
// it, could not make it, or dropped it from its queue before it showed. The
// step asks again when it may.
struct TutorialPopupNotShown {
    TutorialStep step{};  // the step that asked
};

// A tutorial panel was set up and shown.
struct OnTutorialShown {
    TutorialStep step{};  // the step
    std::string analyticsId{};  // id reported to analytics
};

// A tutorial panel was hidden.
struct OnTutorialHidden {
    TutorialStep step{};  // the step
};

// A page of the emotions tutorial was shown.
struct OnEmotionTutorialIndex {
    TutorialStep step{};  // the step
    int32_t index = 0;  // page index
};

// Developers' panel: complete every tutorial step.
struct CompleteAllTutorials {};

// The tooltip step's guide mask was shown.
struct CompleToolTipEvent {};

// The task tutorial step asks the player to look at the task board.
struct LookTaskEvent {};

// The task board closed while the task tutorial step is open.
struct CompleLookTaskEvent {};

// The park-first-full tutorial mask was shown.
struct ParkFirstFullToRocketEvent {};

}  // namespace GameEvents
