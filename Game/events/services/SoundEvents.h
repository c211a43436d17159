#pragma once
// Music and sound requests (all heard by the sound player).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "VEventManager/EventManager.h"
#include "Game/core/events/EventTypes.h"

namespace GameEvents {

// Music or sound settings may have changed (settings popup; after a rewarded ad that was not shown or not watched to the end).
struct MusicStateChanged {};

// Asks whether sound effects are on (the settings' sound switch); the sound player answers by
// filling `enabled`. A button's own audio source follows the switch through it.
struct SoundEffectsStateRequest {
    bool* enabled = nullptr;  // left as it is when nobody answers
};

// Switch the background playlist.
struct MusicRequest {
    std::string
        playlist{};  // playlist name (park playlist at park start and after a big show, show playlist during a show)
};

// Fade an audio mixer bus.
struct SoundFadeRequest {
    std::string bus{};     // bus name (the box-opening sequence uses "Ambience")
    float duration = 0.f;  // seconds (0.5 there)
    float from = 0.f;  // start volume factor
    float to = 0.f;  // end volume factor
};

}  // namespace GameEvents
