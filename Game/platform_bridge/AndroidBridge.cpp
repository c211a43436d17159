#include "Game/platform_bridge/AndroidBridge.h"

#include "Engine/Android/JavaLayer.h"
#include "Engine/Core/Log.h"

namespace Qn {

namespace A = Engine::Android;

void AndroidBridge::OnSingletonInit() {
    m_androidBridgeClass = A::FindClass(kBridgeClassName);
    if (!m_androidBridgeClass)
        Engine::Log::Warning("AndroidBridge:OnsingletonInit can't find 'com.sorvant.game.AndroidBridge'");
    if (!m_androidBridgeClass) {
        m_androidBridgeClass = A::FindClass(kFallbackClassName);
        if (!m_androidBridgeClass)
            Engine::Log::Warning("AndroidBridge:OnsingletonInit can't find 'androidx.appcompat.app.nat.vm.AB'");
    }
    m_curActivity = A::GetStaticObjectField(A::kPlayerClass, A::kActivityField);
    // Without an activity the bridge still calls its class; activity calls do nothing.
    if (!m_curActivity) Engine::Log::Error("AndroidManger curActivity is null !");
}

A::JavaValue AndroidBridge::Call(const std::string& funName, const JavaArgs& args) {
    if (m_androidBridgeClass) return A::CallStatic(m_androidBridgeClass, funName, args);
    if (m_curActivity) return A::CallMethod(m_curActivity, funName, args);
    Engine::Log::Error("JVSDK: no bridge class and no activity for " + funName);
    return A::JavaNull{};
}

A::JavaValue AndroidBridge::CallActivity(const std::string& funName, const JavaArgs& args) {
    if (!m_curActivity) return A::JavaNull{};
    return A::CallMethod(m_curActivity, funName, args);
}

A::JavaValue AndroidBridge::DicToMap(const std::optional<TextMap>& map) {
    if (!map) return A::JavaNull{};
    A::JavaMap out;
    for (auto& [k, v] : *map) out.Put(k, v);
    return out;
}

}  // namespace Qn
