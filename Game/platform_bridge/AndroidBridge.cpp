#include "Game/platform_bridge/AndroidBridge.h"

#include <memory>
#include <mutex>

#include "Engine/Android/JavaLayer.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/platform_bridge/Extend/Log.h"

namespace Qn {

namespace A = Engine::Android;

namespace {
std::mutex& BridgeLock() {
    static std::mutex lock;
    return lock;
}
std::unique_ptr<AndroidBridge>& BridgeSlot() {
    static std::unique_ptr<AndroidBridge> bridge;
    return bridge;
}
}  // namespace

AndroidBridge& AndroidBridge::Instance() {
    std::lock_guard lock(BridgeLock());
    auto& bridge = BridgeSlot();
    if (!bridge) bridge.reset(new AndroidBridge());
    return *bridge;
}

void AndroidBridge::Reset() {
    std::unique_ptr<AndroidBridge> old;
    std::lock_guard lock(BridgeLock());
    old = std::move(BridgeSlot());
}

AndroidBridge::AndroidBridge() {
    m_androidBridgeClass = A::FindClass(kBridgeClassName);
    if (!m_androidBridgeClass)
        Bustlefield::BFTLogger::LogWarning("AndroidBridge:OnsingletonInit can't find 'com.sorvant.game.AndroidBridge'");
    if (!m_androidBridgeClass) {
        m_androidBridgeClass = A::FindClass(kFallbackClassName);
        if (!m_androidBridgeClass)
            Bustlefield::BFTLogger::LogWarning("AndroidBridge:OnsingletonInit can't find 'androidx.appcompat.app.nat.vm.AB'");
    }
    m_curActivity = A::GetStaticObjectField(A::kPlayerClass, A::kActivityField);
    // Without an activity the bridge still calls its class; activity calls do nothing.
    if (!m_curActivity) Bustlefield::BFTLogger::LogError("AndroidManger curActivity is null !");
}

A::JavaValue AndroidBridge::Call(const std::string& funName, const JavaArgs& args) {
    if (m_androidBridgeClass) return A::CallStatic(m_androidBridgeClass, funName, args);
    if (m_curActivity) return A::CallMethod(m_curActivity, funName, args);
    Extend::Log::Error("no bridge class and no activity for " + funName);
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
