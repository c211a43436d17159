#pragma once
// Random choices of the game, all drawn from the engine's seedable generator.
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Core/Random.h"

namespace Bustlefield::Utilities {

class RandomUtilities {
public:
    // Uniform integer, min inclusive, max exclusive.
    static int RandomRange(int min, int max) { return Engine::Random::Range(min, max); }
    // Uniform float, both ends inclusive.
    static float RandomRange(float min, float max) { return Engine::Random::Range(min, max); }
    // The mean of four uniform floats in [min, max]: a bell around the middle.
    static float GaussianRandomRange(float min, float max);
    // position plus, per axis (x, y, z in that order), a uniform offset
    // between minus and plus half of size on that axis.
    static Engine::Vector3 RandomRange(Engine::Vector3 position, Engine::Vector3 size);

    // The element at RandomRange(0, count). An empty list has no element to
    // give: that is logged as an error and answers nothing.
    template <class T>
    static std::optional<T> RandomElement(const std::vector<T>& list) {
        if (list.empty()) {
            LogError("RandomElement: no elements to choose from");
            return std::nullopt;
        }
        return list[static_cast<size_t>(RandomRange(0, static_cast<int>(list.size())))];
    }

    // Sum of the weights, each weight below 0 counted as 0.
    template <class T, class W>
    static float GetSummaryWeight(const std::vector<T>& elements, W getWeight) {
        float sum = 0;
        for (const auto& e : elements) sum += Clamped(getWeight(e));
        return sum;
    }

    template <class T, class W>
    static std::optional<T> WeightedRandom(const std::vector<T>& elements, W getWeight) {
        return WeightedRandom(elements, GetSummaryWeight(elements, getWeight), getWeight);
    }

    // Draws r in [0, summaryWeight] and walks the elements: the first whose
    // weight (below 0 as 0) is at least the remaining draw, else the last.
    template <class T, class W>
    static std::optional<T> WeightedRandom(const std::vector<T>& elements, float summaryWeight, W getWeight) {
        return PickWeighted(elements, RandomRange(0.f, summaryWeight), getWeight);
    }

    // The same over a parallel list of weights, summed as they are (a
    // negative weight is not clamped here). No elements: logged, nothing; a
    // length mismatch: logged, the first element.
    template <class T>
    static std::optional<T> WeightedRandom(const std::vector<T>& elements, const std::vector<float>& weights) {
        if (elements.empty()) {
            LogError("no elements to choose from");
            return std::nullopt;
        }
        if (elements.size() != weights.size()) {
            LogError("number of elements different from weights");
            return elements.front();
        }
        float sum = 0;
        for (float w : weights) sum += w;
        return PickWeighted(elements, weights, RandomRange(0.f, sum));
    }

    // The walks of the two weighted choices for a given draw.
    template <class T, class W>
    static std::optional<T> PickWeighted(const std::vector<T>& elements, float draw, W getWeight) {
        if (elements.empty()) return std::nullopt;
        for (const auto& e : elements) {
            float w = Clamped(getWeight(e));
            if (draw <= w) return e;
            draw -= w;
        }
        return elements.back();
    }
    template <class T>
    static std::optional<T> PickWeighted(const std::vector<T>& elements, const std::vector<float>& weights, float draw) {
        if (elements.empty()) return std::nullopt;
        for (size_t i = 0; i < elements.size() && i < weights.size(); ++i) {
            if (weights[i] >= draw) return elements[i];
            draw -= weights[i];
        }
        return elements.back();
    }

private:
    static float Clamped(float w) { return w < 0 ? 0.f : w; }
    static void LogError(const std::string& message);
};

}  // namespace Bustlefield::Utilities
