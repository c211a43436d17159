#pragma once
// Pauses all audio around an advertisement and restores the state it found.
#include <functional>

namespace Qn::Extend {

class Sound {
public:
    static constexpr bool USE_AUDIO_LISTENER = true;

    static void SoundMute();
    static void SoundOpen();
    static void SoundStatus();

    static bool audioListennerPause() { return s_audioListennerPause; }

    // The global audio pause: the engine listener's unless a test puts its own.
    struct PauseAccess {
        std::function<bool()> get;
        std::function<void(bool)> set;
    };
    static void SetPauseAccess(PauseAccess access);
    static bool GlobalPause();

private:
    static inline bool s_audioListennerPause = true;
};

}  // namespace Qn::Extend
