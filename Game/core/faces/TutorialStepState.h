#pragma once
// Whether a tutorial step runs now or is done, as features below the tutorial
// ask it (the expansion plate tells the expansion step that its purchase went
// through; the park's chests hand out their tutorial boxes). The tutorial
// director answers while it is set up; with none, no step runs or is done.
#include "Game/types/TutorialStep.h"

namespace Bustlefield::Tutorial {

class TutorialStepState {
public:
    using Query = bool (*)(TutorialStep);
    static void SetActiveQuery(Query query) { s_active = query; }
    static bool IsStepActive(TutorialStep step) { return s_active && s_active(step); }
    static void SetCompletedQuery(Query query) { s_completed = query; }
    static bool IsStepCompleted(TutorialStep step) { return s_completed && s_completed(step); }

private:
    static inline Query s_active = nullptr;
    static inline Query s_completed = nullptr;
};

}  // namespace Bustlefield::Tutorial
