#pragma once
// Counterparts of the bridge for the publisher's other platforms and
// editions. This build always uses the Android forms; these carry no
// behaviour and nothing creates or reads them.
#include <string>

#include "Game/platform_bridge/ADManager.h"
#include "Game/platform_bridge/CoreBase.h"
#include "Game/platform_bridge/TjManager.h"

namespace Qn {

// For an operation: the lowest publisher-library and Android versions that
// support it, its name in the web edition and whether that edition has it.
class QnVersionAttribute {
public:
    const std::string& MinJVAndroidVersion() const { return m_minJVAndroidVersion; }
    void SetMinJVAndroidVersion(std::string v) { m_minJVAndroidVersion = std::move(v); }
    double MinAndroidOSVersion() const { return m_minAndroidOSVersion; }
    void SetMinAndroidOSVersion(double v) { m_minAndroidOSVersion = v; }
    const std::string& WebGLMethod() const { return m_webGLMethod; }
    void SetWebGLMethod(std::string v) { m_webGLMethod = std::move(v); }
    bool IsSupportWebGL() const { return m_isSupportWebGL; }
    void SetIsSupportWebGL(bool v) { m_isSupportWebGL = v; }

private:
    std::string m_minJVAndroidVersion;
    double m_minAndroidOSVersion = 0;
    std::string m_webGLMethod;
    bool m_isSupportWebGL = false;
};

class IosBridge {};
class MiniGameBridge {};
class AssemblyCreate {};
// The web edition's core and statistics interfaces keep every default.
class CoreWeb : public CoreBase {};
class TjWeb : public TjBase {};
// The desktop social and web advertisement interfaces keep every default too.
class SocialPc : public SocialBase {};
class ADWeb : public ADBase {};

namespace MiniDY {
// Switches of the publisher's mini-game edition.
struct Common {
    static inline bool isActiveTrigger = false;
    static inline int32_t adStatus = 1;
    static inline int32_t trackStatus = 2;
};
}  // namespace MiniDY

}  // namespace Qn
