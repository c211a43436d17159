#pragma once
// Small helpers on lists and dates.
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/Random.h"
#include "Engine/Time/DateTime.h"

namespace Bustlefield::Utilities {

class Extensions {
public:
    // Shuffles in place and returns the same list: for n from the length down
    // to 2, swap the element at a uniform k in [0, n - 1] with the one at n - 1.
    // The shuffling generator is seeded from the game's generator, so a fixed
    // seed gives a fixed order.
    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& list) {
        std::mt19937 rng(Engine::Random::NextUInt());
        for (size_t n = list.size(); n >= 2; --n) {
            std::uniform_int_distribution<size_t> pick(0, n - 1);
            size_t k = pick(rng);
            std::swap(list[k], list[n - 1]);
        }
        return list;
    }

    // Invariant-culture text of a date and time with the given pattern, or in
    // the general form ("MM/dd/yyyy HH:mm:ss") when there is none.
    static std::string ToStringInvariantCulture(Engine::DateTime dateTime, const std::optional<std::string>& format = {});
};

}  // namespace Bustlefield::Utilities
