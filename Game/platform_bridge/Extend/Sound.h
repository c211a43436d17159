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

    // The engine's global audio pause; the audio area installs its own on start.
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
