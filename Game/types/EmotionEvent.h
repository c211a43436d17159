#pragma once
// The moments at which a building or the emotion chains change a mood.
#include <cstddef>
#include <cstdint>

namespace Bustlefield::Visitors {

enum class EmotionEvent : int32_t {
    OnEnter = 0,
    WhileQueueing = 1,
    OnService = 2,
    WhileServicing = 3,
    OnStopService = 4,
    OnRejected = 5,
    OnEmotionIncreased = 6,
    WhileEmotionPresent = 7,
    OnEmotionCritical = 8,
    WhileEmotionCritical = 9,
    ItemEffect = 10,
};

inline constexpr size_t EMOTION_EVENT_LENGTH = 11;
inline constexpr size_t MOOD_COMPONENT_LENGTH = 13;

}  // namespace Bustlefield::Visitors
