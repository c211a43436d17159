#pragma once
// The colours a visitor's balloon is tinted with, read once from the built-in
// resource "Visitors/BalloonColors" (Data/Visitors/README.md). A missing or
// unreadable list is logged once and leaves balloons untinted.
#include <string>
#include <vector>

#include "Engine/Core/Math.h"

namespace Bustlefield::Visitors {

class BalloonColors {
public:
    static constexpr const char* ResourcePath = "Visitors/BalloonColors";
    static const std::vector<Engine::Color>& Get();
    // Reads a list text; an empty list when it is not one (the reason in `error`).
    static std::vector<Engine::Color> Parse(const std::string& text, std::string& error);
};

}  // namespace Bustlefield::Visitors
