#pragma once
// The edition's process-wide switches shared by unrelated features.
#include <cstdint>

namespace Qn {

class GlobalDate {
public:
    enum class Channel : int32_t { VIVO = 0, OPPO = 1, OPPOSD = 2, XiaoMi = 3, HuaWei = 4, Google_HuaWei = 5, MeiZu = 6,
                                   Ad4399 = 7, CSJ = 8, XINGTU = 9 };

    static inline bool debug_localTime = false;
    static inline float gameSpeed = 1.0f;
    // True while a blocking system popup ends the player session; no local save then.
    static inline bool exitPlayerSession = false;
    static inline bool canReportPlayDate = true;
    static inline bool deletlUserData = false;
    static inline bool startRoketTutorial = false;
    static inline bool unlockStaffCameraMove = false;
    // Fraction of the content download shown by the loading bar.
    static inline float downloadPercent = 1.0f;
    static inline Channel gameChannel = Channel::CSJ;

    // An interface panel or popup is on screen; park taps are ignored meanwhile.
    static bool uiPopActive() { return uiActive; }
    static void SetUiPopActive(bool active) { uiActive = active; }

private:
    static inline bool uiActive = false;
};

}  // namespace Qn
