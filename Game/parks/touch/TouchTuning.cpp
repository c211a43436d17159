/*
 * Builds the touch thresholds from a settings row, or from fixed fallback numbers when the row is
 * null; both paths end in Make, so the derived tolerance is computed in one place.
 */
#include "Game/parks/touch/TouchTuning.h"

#include "Game/config/Settings.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/platform_bridge/Device.h"

namespace Bustlefield::Touch {

TouchTuning TouchTuning::Make(float mmToPixels, int objectsMoveTolerance, float objectsMoveTimeout,
                              float touchHoldSeconds) {
    TouchTuning t;
    t.moveToleranceSq = mmToPixels * static_cast<float>(objectsMoveTolerance) * static_cast<float>(objectsMoveTolerance);
    t.pushThreshold = objectsMoveTimeout;
    t.holdSeconds = touchHoldSeconds;
    return t;
}

TouchTuning TouchTuning::FromSettings(const VModules::GameConfiguration::ConfigLoader::Settings* settings) {
    // Read before the null check because the fallback needs the device's pixel scale as much as
    // the settings row does.
    const float mm = Utilities::Device::MmToPixels();
    if (!settings) {
        // The shipped values: taps still work and drags need a rest.
        BFTLogger::LogError("[TouchControls] no Settings row: touch thresholds fall back to 3 mm, 0.3 s, 0.4 s", "UI");
        return Make(mm, 3, 0.3f, 0.4f);
    }
    return Make(mm, settings->objectsMoveTolerance, settings->objectsMoveTimeout, settings->touchHoldSeconds);
}

}  // namespace Bustlefield::Touch
