/*
 * Checks the seeded generator: a seed replays a mixed run of draws, integer ranges leave out their
 * maximum and float ranges stay within both ends.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "Engine/Core/Random.h"

using Engine::Random;

TEST(Random, AFixedSeedRepeatsTheSequence) {
    auto draw = [] {
        std::vector<float> out;
        // Odd turns draw floats and even ones integers, so the replay covers both kinds
        // interleaved.
        for (int i = 0; i < 50; ++i) out.push_back(i % 2 ? Random::Range(-5.f, 5.f) : float(Random::Range(0, 1000)));
        return out;
    };
    Random::InitState(42);
    EXPECT_EQ(Random::Seed(), 42u);
    auto first = draw();
    Random::InitState(42);
    EXPECT_EQ(draw(), first);
    Random::InitState(43);
    EXPECT_NE(draw(), first);
}

TEST(Random, IntegerRangeExcludesItsMaximumAndCoversTheRest) {
    Random::InitState(7);
    std::set<int> seen;
    // With five possible values, 2000 draws make a missed one practically impossible, and the
    // fixed seed repeats the outcome.
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    // An empty range answers its minimum.
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(9, 2), 9);
    // The widest range does not overflow.
    for (int i = 0; i < 100; ++i) {
        // The span here is 4294967295, more than a signed 32-bit int can hold.
        int v = Random::Range(INT32_MIN, INT32_MAX);
        ASSERT_LT(v, INT32_MAX);
    }
}

TEST(Random, FloatRangeStaysWithinBothEnds) {
    Random::InitState(11);
    for (int i = 0; i < 5000; ++i) {
        float v = Random::Range(1.5f, 2.5f);
        ASSERT_GE(v, 1.5f);
        ASSERT_LE(v, 2.5f);
        float w = Random::Value();
        ASSERT_GE(w, 0.f);
        ASSERT_LE(w, 1.f);
    }
    EXPECT_EQ(Random::Range(3.f, 3.f), 3.f);
}
