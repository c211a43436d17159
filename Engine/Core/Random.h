#pragma once
// The game's one pseudo-random generator. Every random choice of the game goes
// through it, so that a test (or a replay) fixes the seed and gets the same
// run. Main thread only, like the rest of the game logic.
#include <cstdint>

namespace Engine {

class Random {
public:
    // Restarts the sequence from a seed. Until the first call the generator is
    // seeded from the device's entropy source.
    static void InitState(uint64_t seed);
    static uint64_t Seed();

    // Uniform integer in [min, max): min inclusive, max exclusive; min when
    // the range is empty (max <= min).
    static int32_t Range(int32_t min, int32_t max);
    // Uniform float in [min, max], both ends inclusive and reachable.
    static float Range(float min, float max);
    // Uniform float in [0, 1], both ends inclusive.
    static float Value();
    // 32 raw bits, for seeding a generator of one's own.
    static uint32_t NextUInt();
};

}  // namespace Engine
