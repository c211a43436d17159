#pragma once
// The Java call object: static methods of the publisher's bridge class by
// name, or, when the phone lacks that class, the same methods on the current
// activity; and activity methods by name.
#include <string>

#include "Engine/Android/JavaTypes.h"
#include "Game/platform_bridge/Records.h"

namespace Qn {

using JavaArgs = Engine::Android::JavaArgs;

class AndroidBridge {
public:
    static constexpr const char* kBridgeClassName = "com.sorvant.game.AndroidBridge";
    static constexpr const char* kFallbackClassName = "androidx.appcompat.app.nat.vm.AB";

    // The process's one call object, made on first use, when it looks up its
    // classes and the activity (thread-safe).
    static AndroidBridge& Instance();
    // Forgets the call object; the next use looks the classes up again (a
    // Java layer set up anew, as tests do).
    static void Reset();

    AndroidBridge(const AndroidBridge&) = delete;
    AndroidBridge& operator=(const AndroidBridge&) = delete;

    void CallFun(const std::string& funName) { Call(funName, {}); }
    void CallFun(const std::string& funName, const JavaArgs& args) { Call(funName, args); }
    template <class T>
    T CallFun(const std::string& funName, const JavaArgs& args = {}) {
        return Convert<T>(Call(funName, args));
    }

    void CallActivityFun(const std::string& funName) { CallActivity(funName, {}); }
    void CallActivityFun(const std::string& funName, const JavaArgs& args) { CallActivity(funName, args); }
    template <class T>
    T CallActivityFun(const std::string& funName, const JavaArgs& args = {}) {
        return Convert<T>(CallActivity(funName, args));
    }

    // A text map as a java.util.HashMap filled by one "put" per entry in order;
    // an absent map is a null argument.
    static Engine::Android::JavaValue DicToMap(const std::optional<TextMap>& map);

    const Engine::Android::JavaObject& curActivity() const { return m_curActivity; }
    const Engine::Android::JavaObject& androidBridgeClass() const { return m_androidBridgeClass; }

private:
    AndroidBridge();

    Engine::Android::JavaValue Call(const std::string& funName, const JavaArgs& args);
    Engine::Android::JavaValue CallActivity(const std::string& funName, const JavaArgs& args);

    template <class T>
    static T Convert(const Engine::Android::JavaValue& v) {
        namespace A = Engine::Android;
        if constexpr (std::is_same_v<T, bool>) return A::AsBool(v);
        else if constexpr (std::is_same_v<T, int32_t>) return A::AsInt(v);
        else if constexpr (std::is_same_v<T, int64_t>) return A::AsLong(v);
        else if constexpr (std::is_same_v<T, std::string>) return A::AsString(v);
        else if constexpr (std::is_same_v<T, std::vector<int32_t>>) return A::AsIntList(v);
        else if constexpr (std::is_same_v<T, std::vector<std::string>>) return A::AsStringList(v);
        else static_assert(sizeof(T) == 0, "unsupported Java result type");
    }

    Engine::Android::JavaObject m_curActivity;
    Engine::Android::JavaObject m_androidBridgeClass;
};

}  // namespace Qn
