#pragma once
// The colours the interface writes states in, chosen to read on the game's
// buttons and plates (each such label also has a dark outline).
#include "Engine/Core/Math.h"

namespace Bustlefield::TextColours {

// A price the player cannot pay yet: a light red that still says "too dear"
// on the green buy buttons and the grey disabled ones, where pure red does not read.
inline constexpr Engine::Color kUnaffordable{1.f, 0.45f, 0.4f, 1.f};

}  // namespace Bustlefield::TextColours
