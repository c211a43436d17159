#pragma once
// The press record and the base of the controls the touch chain offers a press to.
#include <climits>
#include <cstdint>

#include "Engine/Core/Math.h"

namespace Bustlefield::Touch {

enum class TouchPhase : int32_t { Started = 0, Moved = 1, Ended = 2 };

// No finger carries this id.
inline constexpr int kNoFingerId = INT_MIN;

struct BFTouch {
    int fingerId = kNoFingerId;
    Engine::Vector2 position;          // screen pixels, bottom-left origin
    Engine::Vector2 worldPosition;     // through the view camera, depth 0
    Engine::Vector2 deltaWorldPosition;  // world movement since the previous frame
    TouchPhase phase = TouchPhase::Ended;
};

// One control of the chain. The first that accepts a press owns it until the
// finger lifts; refusing a move hands the press on down the chain.
class Touchable {
public:
    virtual ~Touchable() = default;
    virtual bool TouchStarted(const BFTouch&) { return false; }
    virtual bool TouchMoved(const BFTouch&) { return false; }
    virtual void TouchEnded(const BFTouch&) {}
    // A press began over an interface element.
    virtual void UITouch() {}
    // Pinch offset of this frame, pixels (positive when the fingers close).
    virtual void ZoomGesture(float) {}
};

}  // namespace Bustlefield::Touch
