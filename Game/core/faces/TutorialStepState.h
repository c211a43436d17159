#pragma once
// Whether a tutorial step runs now or is done, as features below the tutorial
// ask it (the expansion plate tells the expansion step that its purchase went
// through; the park's chests hand out their tutorial boxes). The tutorial
// director answers while it is set up; with none, no step runs or is done.
#include <functional>

#include "Game/types/MenuElement.h"
#include "Game/types/TutorialStep.h"

namespace Bustlefield::Tutorial {

class TutorialStepState {
public:
    using Query = bool (*)(TutorialStep);
    static void SetActiveQuery(Query query) { s_active = query; }
    static bool IsStepActive(TutorialStep step) { return s_active && s_active(step); }
    static void SetCompletedQuery(Query query) { s_completed = query; }
    static bool IsStepCompleted(TutorialStep step) { return s_completed && s_completed(step); }
    // A tutorial director answers the queries (none runs in some tests and tools).
    static bool HasQueries() { return s_completed != nullptr; }

    // A step that holds a menu back until it has been shown (the space entrance's upgrade panel);
    // the menu controller asks before it opens a menu. The step sets it while it waits.
    using MenuGate = std::function<bool(Menu::MenuElement)>;
    static void SetMenuGate(MenuGate gate) { s_menuGate = std::move(gate); }
    static bool ShouldIgnoreMenu(Menu::MenuElement id) { return s_menuGate && s_menuGate(id); }

private:
    static inline Query s_active = nullptr;
    static inline MenuGate s_menuGate;
    static inline Query s_completed = nullptr;
};

}  // namespace Bustlefield::Tutorial
