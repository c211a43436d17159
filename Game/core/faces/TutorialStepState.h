#pragma once
// Whether a tutorial step runs now, as features below the tutorial ask it (the
// expansion plate tells the expansion step that its purchase went through).
// The tutorial director answers while it is set up; with none, no step runs.
#include "Game/types/TutorialStep.h"

namespace Bustlefield::Tutorial {

class TutorialStepState {
public:
    using Query = bool (*)(TutorialStep);
    static void SetActiveQuery(Query query) { s_active = query; }
    static bool IsStepActive(TutorialStep step) { return s_active && s_active(step); }

private:
    static inline Query s_active = nullptr;
};

}  // namespace Bustlefield::Tutorial
