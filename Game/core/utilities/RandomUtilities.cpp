/*
 * Builds averaged and per-axis random values from the uniform float draw.
 */
#include "Game/core/utilities/RandomUtilities.h"

#include "Game/core/log/BFTLogger.h"

namespace Bustlefield::Utilities {

float RandomUtilities::GaussianRandomRange(float min, float max) {
    float sum = 0;
    for (int i = 0; i < 4; ++i) sum += RandomRange(min, max);
    return sum / 4.f;
}

Engine::Vector3 RandomUtilities::RandomRange(Engine::Vector3 position, Engine::Vector3 size) {
    // Separate statements fix the order of the draws, so a seed repeats the same point. A size.x
    // of 4 around position.x 10 gives 8 to 12.
    float x = RandomRange(-size.x / 2.f, size.x / 2.f);
    float y = RandomRange(-size.y / 2.f, size.y / 2.f);
    float z = RandomRange(-size.z / 2.f, size.z / 2.f);
    return {position.x + x, position.y + y, position.z + z};
}

void RandomUtilities::LogError(const std::string& message) { BFTLogger::LogError(message); }

}  // namespace Bustlefield::Utilities
