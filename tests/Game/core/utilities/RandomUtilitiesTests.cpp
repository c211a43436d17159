/*
 * Checks weighted picking, random ranges, shuffling and the date text. PickWeighted receives its
 * draw from the caller, so boundary cases can be stated exactly, while WeightedRandom makes its
 * own draw and is checked by counting results. Random draws come from one shared generator, which
 * tests seed with InitState where the outcome must be repeatable. Empty or mismatched input is
 * checked through the returned value and, in several cases, the captured log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Game/core/utilities/Extensions.h"
#include "Game/core/utilities/RandomUtilities.h"

using Bustlefield::Utilities::Extensions;
using Bustlefield::Utilities::RandomUtilities;

namespace {
struct Box {
    std::string id;
    float weight;
    bool operator==(const Box&) const = default;
};
float WeightOf(const Box& b) { return b.weight; }
}  // namespace

TEST(WeightedRandom, DrawsOnABoundaryGoToTheEarlierElement) {
    struct Case {
        std::vector<float> weights;
        float draw;
        size_t expected;
    };
    // The chosen element is the first whose running sum reaches the draw. Weights {2, 2, 2} have
    // sums 2, 4, 6, so a draw of 4 stops at index 1. Weights {1, 0, 1} have sums 1, 1, 2, so
    // 1.0001 passes the first two and stops at index 2.
    const Case cases[] = {
        {{1, 0, 1}, 1.f, 0},       // exactly on the first boundary
        {{0, 5}, 0.f, 0},          // weight 0 wins only a draw of exactly 0
        {{1, 0, 1}, 1.0001f, 2},   // just past the boundary skips the empty one
        {{-3, 2}, 0.5f, 1},        // a negative weight counts as 0
        {{1, 1}, 7.f, 1},          // a draw past the sum falls to the last
        {{2, 2, 2}, 4.f, 1},
    };
    for (const auto& c : cases) {
        std::vector<Box> boxes;
        for (size_t i = 0; i < c.weights.size(); ++i) boxes.push_back({"b" + std::to_string(i), c.weights[i]});
        auto chosen = RandomUtilities::PickWeighted(boxes, c.draw, WeightOf);
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(chosen->id, "b" + std::to_string(c.expected)) << "draw " << c.draw;
    }
    EXPECT_FALSE(RandomUtilities::PickWeighted(std::vector<Box>{}, 0.f, WeightOf).has_value());
}

TEST(WeightedRandom, ParallelWeightsAreNotClampedAndBadListsAreLogged) {
    // With weights in a list of their own, the draw 0 is not above -1 or equal to it; taking -1
    // away leaves 1. Were -1 counted as 0, the draw 0 would already choose first.
    const std::vector<std::string> names = {"first", "second"};
    // Unclamped: -1 leaves the draw at 1, which the second weight meets.
    EXPECT_EQ(RandomUtilities::PickWeighted(names, std::vector<float>{-1, 1}, 0.f), "second");
    EXPECT_EQ(RandomUtilities::PickWeighted(names, std::vector<float>{1, 1}, 1.f), "first");

    Engine::Log::Capture log;
    EXPECT_FALSE(RandomUtilities::WeightedRandom(std::vector<std::string>{}, std::vector<float>{}).has_value());
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "no elements to choose from"));
    // Three elements against two weights is logged as an error, and the first element is still
    // returned instead of nothing.
    auto mismatch = RandomUtilities::WeightedRandom(std::vector<std::string>{"a", "b", "c"}, std::vector<float>{0, 1});
    EXPECT_EQ(mismatch, "a");
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "number of elements different from weights"));
}

TEST(WeightedRandom, FollowsTheWeightsOverManyDraws) {
    Engine::Random::InitState(2024);
    const std::vector<Box> boxes = {{"rare", 1}, {"common", 3}, {"never", -5}};
    // The weight -5 counts as 0, so the sum is 1 + 3 + 0 = 4; adding it as it stands would give
    // -1.
    EXPECT_FLOAT_EQ(RandomUtilities::GetSummaryWeight(boxes, WeightOf), 4.f);
    int common = 0;
    for (int i = 0; i < 4000; ++i) {
        auto b = RandomUtilities::WeightedRandom(boxes, WeightOf);
        ASSERT_TRUE(b.has_value());
        ASSERT_NE(b->id, "never");
        if (b->id == "common") ++common;
    }
    // The expected share is 3 / 4. Over 4000 draws its standard error is about 0.007, so 0.03
    // leaves room for more than four of them.
    EXPECT_NEAR(common / 4000.0, 0.75, 0.03);
    EXPECT_FALSE(RandomUtilities::WeightedRandom(std::vector<Box>{}, WeightOf).has_value());
}

TEST(RandomUtilities, RangesStayInsideTheirBounds) {
    Engine::Random::InitState(5);
    for (int i = 0; i < 1000; ++i) {
        float g = RandomUtilities::GaussianRandomRange(-2.f, 4.f);
        ASSERT_GE(g, -2.f);
        ASSERT_LE(g, 4.f);
        // The first vector is the centre and the second the full size: x is 10 with 2 / 2 either
        // way, y is 20 with 4 / 2, and a size of 0 leaves z fixed.
        auto p = RandomUtilities::RandomRange(Engine::Vector3{10, 20, 0}, Engine::Vector3{2, 4, 0});
        ASSERT_GE(p.x, 9.f);
        ASSERT_LE(p.x, 11.f);
        ASSERT_GE(p.y, 18.f);
        ASSERT_LE(p.y, 22.f);
        ASSERT_EQ(p.z, 0.f);
    }
    Engine::Log::Capture log;
    EXPECT_FALSE(RandomUtilities::RandomElement(std::vector<int>{}).has_value());
    EXPECT_EQ(log.Count("no elements to choose from"), 1u);
    EXPECT_EQ(RandomUtilities::RandomElement(std::vector<int>{7}), 7);
}

TEST(Shuffle, PermutesInPlaceAndRepeatsUnderAFixedSeed) {
    std::vector<int> list(20);
    std::iota(list.begin(), list.end(), 0);
    Engine::Random::InitState(99);
    auto first = list;
    auto& same = Extensions::Shuffle(first);
    EXPECT_EQ(&same, &first);
    EXPECT_NE(first, list);
    EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), list.begin()));
    // Seeding again restarts the sequence, so shuffling an equal list must give the same order.
    Engine::Random::InitState(99);
    auto second = list;
    Extensions::Shuffle(second);
    EXPECT_EQ(second, first);
    std::vector<int> empty, one{1};
    EXPECT_TRUE(Extensions::Shuffle(empty).empty());
    EXPECT_EQ(Extensions::Shuffle(one), std::vector<int>{1});
}

TEST(Extensions, DateTextInTheInvariantCulture) {
    // The default text puts the month before the day, so 7 March reads 03/07, with single digits
    // padded to two.
    auto when = *Engine::DateTime::FromCalendar(2024, 3, 7, 9, 5, 2);
    EXPECT_EQ(Extensions::ToStringInvariantCulture(when), "03/07/2024 09:05:02");
    EXPECT_EQ(Extensions::ToStringInvariantCulture(when, std::string("yyyy-MM-dd")), "2024-03-07");
}
