#pragma once
// The last press of the pointer on the interface: where what a tap set off
// came from (a claim's coins leave from the button that claimed them).
#include <optional>

#include "Engine/Core/Math.h"

namespace Engine::UI {

// Where the last press went down (pixels, y down), when it was at most
// `withinSeconds` of unscaled time ago.
std::optional<Vector2> RecentPress(float withinSeconds);
// The event system's record of a press; its reset forgets it.
void RememberPress(Vector2 screen);
void ForgetPress();

}  // namespace Engine::UI
