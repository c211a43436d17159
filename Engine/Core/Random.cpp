/*
 * One Mersenne Twister in a function-local static feeds every draw, with its seed kept beside it.
 * Integers and floats consume the same stream, so one extra draw shifts all later results.
 */
#include "Engine/Core/Random.h"

#include <algorithm>
#include <random>

namespace Engine {
namespace {

struct State {
    std::mt19937 generator;
    uint64_t seed;
    State() : seed((uint64_t(std::random_device{}()) << 32) | std::random_device{}()) { Reseed(seed); }
    void Reseed(uint64_t s) {
        seed = s;
        // Both halves go in, so seeds differing only in their high 32 bits still give different
        // sequences.
        std::seed_seq seq{uint32_t(s), uint32_t(s >> 32)};
        generator.seed(seq);
    }
};

State& GetState() {
    static State state;
    return state;
}

}  // namespace

void Random::InitState(uint64_t seed) { GetState().Reseed(seed); }

uint64_t Random::Seed() { return GetState().seed; }

uint32_t Random::NextUInt() { return static_cast<uint32_t>(GetState().generator()); }

int32_t Random::Range(int32_t min, int32_t max) {
    if (max <= min) return min;
    const uint32_t span = static_cast<uint32_t>(int64_t(max) - int64_t(min));
    // Rejection keeps every value equally likely (no modulo bias).
    const uint32_t threshold = static_cast<uint32_t>(-span) % span;
    // For a span of 10 the threshold is 2^32 mod 10 = 6: draws 0 to 5 are retried, leaving a
    // multiple of 10.
    uint32_t r;
    do {
        r = NextUInt();
    } while (r < threshold);
    return static_cast<int32_t>(int64_t(min) + int64_t(r % span));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 steps: both 0 and 1 can come out exactly.
    return static_cast<float>(NextUInt() >> 8) / static_cast<float>(0xFFFFFF);
}

float Random::Range(float min, float max) {
    const float t = Value();
    const float v = min + (max - min) * t;
    // Callers may pass min above max, but clamp needs ordered bounds.
    const float lo = std::min(min, max), hi = std::max(min, max);
    return std::clamp(v, lo, hi);
}

}  // namespace Engine
