#pragma once
// Clip animations played forwards or backwards from their first frame, and
// stopped showing their last frame.
#include <functional>
#include <memory>

#include "Engine/Render/Animation.h"
#include "Game/core/IAsyncProcessor.h"

namespace Bustlefield::Utilities {

class AnimationHelper {
public:
    enum class Direction {
        Straight = 0,  // forwards from time 0 at speed 1
        Inversed = 1,  // backwards from normalized time 1 at speed -1
    };

    static int DirectionToSign(Direction direction) { return direction == Direction::Straight ? 1 : -1; }
    static float DirectionToTime(Direction direction) { return direction == Direction::Straight ? 0.f : 1.f; }
    static Direction ChangeDirection(Direction direction) {
        return direction == Direction::Straight ? Direction::Inversed : Direction::Straight;
    }

    // Every operation works on the default clip and does nothing without one
    // (or without an animation); each returns the animation.

    // Shows the first frame of the direction and leaves the clip stopped.
    static Engine::Animation* MoveToFirstFrame(Engine::Animation* animation, Direction direction);
    // Plays from the first frame of the direction.
    static Engine::Animation* PlayFromFirstFrame(Engine::Animation* animation, Direction direction);
    // Leaves the object showing the clip's last frame: plays it from its end
    // for one frame on the runner, stops it at the end of that frame, puts the
    // clip back to speed 1 and time 0, then calls the callback (if any).
    static Engine::Animation* StopInLastFrameAsync(Engine::Animation* animation, IAsyncProcessor* routineRunner,
                                                   std::function<void()> callback);

private:
    static Engine::AnimationState* DefaultState(Engine::Animation* animation);
};

}  // namespace Bustlefield::Utilities
