#include "Game/platform_bridge/Extend/Sound.h"

#include "Game/platform_bridge/Extend/Log.h"

namespace Qn::Extend {

namespace {
bool g_pause = false;  // used until the audio area installs its own access
Sound::PauseAccess& Access() {
    static Sound::PauseAccess access{[] { return g_pause; }, [](bool p) { g_pause = p; }};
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
