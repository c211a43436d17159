#pragma once
// A special-park goal: a token threshold and the rewards it grants, in order.
// The save keeps the goals reached and not yet claimed.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Bustlefield::ParksSystem {

class ParkGoal {
public:
    int32_t tokens = 0;
    std::optional<std::vector<std::string>> rewards;

    ParkGoal(int32_t tokens_, std::optional<std::vector<std::string>> rewards_)
        : tokens(tokens_), rewards(std::move(rewards_)) {}

    void Dispose() { rewards.reset(); }

    bool operator==(const ParkGoal&) const = default;
};

}  // namespace Bustlefield::ParksSystem
