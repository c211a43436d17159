#pragma once
// The colours a visitor's balloon is tinted with: the designers' colour list
// "Configs/Lists/ColorList", read once. A missing or unreadable list is logged
// once and leaves balloons untinted.
#include <vector>

#include "Engine/Core/Math.h"

namespace Bustlefield::Visitors {

class BalloonColors {
public:
    static const std::vector<Engine::Color>& Get();
};

}  // namespace Bustlefield::Visitors
