#include "Game/platform_bridge/Extend/Sound.h"

#include "Engine/Audio/Audio.h"
#include "Game/platform_bridge/Extend/Log.h"

namespace Qn::Extend {

namespace {
// The engine's listener: pausing it pauses the music and every effect that
// does not ignore the listener, and resuming brings back what was playing.
Sound::PauseAccess& Access() {
    static Sound::PauseAccess access{[] { return Engine::AudioListener::pause(); },
                                     [](bool p) { Engine::AudioListener::SetPause(p); }};
    return access;
}
}  // namespace

void Sound::SetPauseAccess(PauseAccess access) {
    if (access.get && access.set) Access() = std::move(access);
}

bool Sound::GlobalPause() { return Access().get(); }

void Sound::SoundMute() {
    Log::Debug("Sound 保存打开广告前，音效状态");
    s_audioListennerPause = Access().get();
    Access().set(true);
}

void Sound::SoundOpen() {
    Log::Debug("Sound 恢复打开广告前，音效状态");
    Access().set(s_audioListennerPause);
}

void Sound::SoundStatus() {
    Log::Debug("Sound 保存当前，音效状态");
    s_audioListennerPause = Access().get();
}

}  // namespace Qn::Extend
