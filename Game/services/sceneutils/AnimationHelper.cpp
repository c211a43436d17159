/*
 * Poses or plays an animation's default clip from either end by setting the speed and normalized
 * time of its state. The methods look the state up through DefaultState and return the animation
 * they were given, unchanged when there is no state.
 */
#include "Game/services/sceneutils/AnimationHelper.h"

#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"

namespace Bustlefield::Utilities {

Engine::AnimationState* AnimationHelper::DefaultState(Engine::Animation* animation) {
    if (!animation || animation->IsDestroyed() || !animation->clip()) return nullptr;
    return animation->State(animation->clip()->name());
}

Engine::Animation* AnimationHelper::MoveToFirstFrame(Engine::Animation* animation, Direction direction) {
    auto* state = DefaultState(animation);
    if (!state) return animation;
    animation->Stop();
    state->SetSpeed(static_cast<float>(DirectionToSign(direction)));
    state->SetNormalizedTime(DirectionToTime(direction));
    // Played only so that Sample has a running clip to apply at the chosen time, then stopped at
    // once so it does not run on.
    animation->Play();
    animation->Sample();
    animation->Stop();
    return animation;
}

Engine::Animation* AnimationHelper::PlayFromFirstFrame(Engine::Animation* animation, Direction direction) {
    auto* state = DefaultState(animation);
    if (!state) return animation;
    state->SetSpeed(static_cast<float>(DirectionToSign(direction)));
    state->SetNormalizedTime(DirectionToTime(direction));
    animation->Play();
    return animation;
}

namespace {
// The parameters are taken by value because the routine outlives the call that starts it. The
// animation may be destroyed during the wait, so the reference is resolved again afterwards; the
// callback runs either way.
Engine::Routine StopInLastFrame(Engine::Ref<Engine::Animation> animation, std::function<void()> callback) {
    if (auto* a = animation.Get()) {
        a->Play();
        a->Sample();
    }
    co_await Engine::Wait::EndOfFrame();
    if (auto* a = animation.Get(); a && a->clip()) {
        if (auto* state = a->State(a->clip()->name())) {
            // The frame's update moved the clip off its end: show the end again before stopping.
            state->SetNormalizedTime(1);
            a->Sample();
            a->Stop();
            // Undoes the reversed speed and end position set by StopInLastFrameAsync, so a later
            // Play runs forward from the start.
            state->SetSpeed(1);
            state->SetTime(0);
        }
    }
    if (callback) callback();
}
}  // namespace

// The callback is run by the routine alone, so without a default state or a runner it is not
// called.
Engine::Animation* AnimationHelper::StopInLastFrameAsync(Engine::Animation* animation, IAsyncProcessor* routineRunner,
                                                         std::function<void()> callback) {
    auto* state = DefaultState(animation);
    if (!state) return animation;
    animation->Stop();
    animation->Rewind(state->name());
    state->SetSpeed(-1);
    state->SetNormalizedTime(1);
    if (routineRunner) routineRunner->StartRoutine(StopInLastFrame(Engine::Ref<Engine::Animation>(animation), std::move(callback)));
    return animation;
}

}  // namespace Bustlefield::Utilities
