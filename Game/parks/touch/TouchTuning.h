#pragma once
// The touch thresholds every park control shares, read from the Settings row.
#include "Engine/Core/Math.h"

namespace VModules::GameConfiguration::ConfigLoader { class Settings; }

namespace Bustlefield::Touch {

struct TouchTuning {
    // Squared screen pixels a finger may slide and still tap:
    // MmToPixels x objectsMoveTolerance x objectsMoveTolerance.
    float moveToleranceSq = 0;
    // Seconds a finger rests on a draggable before its drag starts (objectsMoveTimeout).
    float pushThreshold = 0;
    // Seconds before a resting finger counts as a hold (touchHoldSeconds).
    float holdSeconds = 0;

    bool Within(Engine::Vector2 start, Engine::Vector2 now) const {
        float dx = now.x - start.x, dy = now.y - start.y;
        return dx * dx + dy * dy <= moveToleranceSq;
    }

    static TouchTuning Make(float mmToPixels, int objectsMoveTolerance, float objectsMoveTimeout, float touchHoldSeconds);
    // From the Settings row; without one the shipped values are used and an error logged.
    static TouchTuning FromSettings(const VModules::GameConfiguration::ConfigLoader::Settings* settings);
};

}  // namespace Bustlefield::Touch
