#pragma once
// Seeded mutations of the game's data for the fuzz tests: a portable random
// source (the same seed gives the same mutations on every machine and
// compiler) and the wrong values a mutation writes. The suite runs a short
// round from a fixed seed; scripts/fuzz runs long rounds from other seeds:
//   BUSTLEFIELD_FUZZ_SEED=7 BUSTLEFIELD_FUZZ_ROUNDS=5000 <test binary>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace TestSupport {

// splitmix64: tiny, portable and good enough to pick mutations.
class FuzzRandom {
public:
    explicit FuzzRandom(uint64_t seed) : m_state(seed) {}
    uint64_t Next() {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. n-1 (n > 0).
    size_t Below(size_t n) { return static_cast<size_t>(Next() % n); }
    template <class T>
    const T& Pick(const std::vector<T>& from) { return from[Below(from.size())]; }

private:
    uint64_t m_state;
};

// The seed and the mutations per case: fixed for the suite, set from the
// environment for a longer run.
inline uint64_t FuzzSeed() {
    const char* text = std::getenv("BUSTLEFIELD_FUZZ_SEED");
    return text ? std::strtoull(text, nullptr, 10) : 20260101ull;
}
inline int FuzzRounds(int suiteRounds) {
    const char* text = std::getenv("BUSTLEFIELD_FUZZ_ROUNDS");
    const int rounds = text ? std::atoi(text) : 0;
    return rounds > 0 ? rounds : suiteRounds;
}

// A value no field of a row, a setting or a component takes: an object where
// a number, text, list or flag belongs.
inline nlohmann::json WrongShape() { return nlohmann::json{{"fuzz", 1}}; }

// The names of an object's members, in their order.
inline std::vector<std::string> Keys(const nlohmann::json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    return keys;
}

}  // namespace TestSupport
