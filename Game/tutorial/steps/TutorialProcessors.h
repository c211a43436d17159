#pragma once
// The step-to-processor table the director builds its processors from.
#include <memory>

#include "Game/tutorial/director/TutorialProcessor.h"

namespace Bustlefield::Tutorial {

// The processor of a step, or none for a step without one (steps 2, 3, 4, 11,
// 14 and 16, and an emotion step without pages, which is logged).
std::shared_ptr<TutorialProcessor> CreateTutorialProcessor(TutorialStep step, const TutorialProcessorContext& context);

}  // namespace Bustlefield::Tutorial
