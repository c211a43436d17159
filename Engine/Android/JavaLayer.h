#pragma once
// Our stand-in for the phone's Java layer. Classes are registered by name
// (the emulated publisher registers its bridge class); game code finds a class
// by name, calls its static methods or the current activity's methods by name
// with boxed arguments, and reads static fields. Every call is recorded so that
// tests can assert exactly what was sent and in which order.
#include <string>
#include <vector>

#include "Engine/Android/JavaTypes.h"

namespace Engine::Android {

// The engine's player class, whose static field "currentActivity" holds the activity.
inline constexpr const char* kPlayerClass = "engine.android.Player";
inline constexpr const char* kActivityField = "currentActivity";

struct JavaCall {
    enum class Kind { Static, Instance, NewObject };
    Kind kind = Kind::Static;
    std::string className;  // class called, or the class of the object called
    std::string method;
    JavaArgs args;
    bool found = false;  // false when the Java side had no such method
};

// Registers (or replaces) the static side of a class.
void RegisterClass(const std::string& name, JavaObject statics);
void UnregisterClass(const std::string& name);

// The class of that name, or an empty handle when the phone has no such class.
JavaObject FindClass(const std::string& name);

// Static call on a class handle; a null handle or a missing method logs an
// error and answers null (the failure stays inside the Java layer).
JavaValue CallStatic(const JavaObject& cls, const std::string& method, const JavaArgs& args = {});
// Instance call on an object (for example the current activity).
JavaValue CallMethod(const JavaObject& object, const std::string& method, const JavaArgs& args = {});
// A new object of a class: the class's "<init>" method answers the object.
JavaObject NewObject(const std::string& className, const JavaArgs& args = {});

// Static field of a class (null when the class or field is missing).
JavaValue GetStaticField(const std::string& className, const std::string& field);
JavaObject GetStaticObjectField(const std::string& className, const std::string& field);

// The activity the player class reports; null means none.
void SetCurrentActivity(JavaObject activity);
JavaObject CurrentActivity();

// The device's static "android.os.Build" fields.
struct DeviceInfo {
    std::string manufacturer = "Bustlefield";
    std::string model = "Emulated Phone";
    std::string brand = "bustlefield";
    std::string release = "13";
};
void SetDeviceInfo(const DeviceInfo& info);
// Removes one of "MANUFACTURER", "MODEL", "BRAND" (android.os.Build) or "RELEASE"
// (android.os.Build$VERSION), the way an odd device lacks one.
void RemoveDeviceField(const std::string& field);

// The record of calls, oldest first.
std::vector<JavaCall> Calls();
// The calls of one method name (any class), oldest first.
std::vector<JavaCall> CallsTo(const std::string& method);
void ClearCalls();

// Back to a bare phone: only the device classes and a bare activity, no
// recorded calls and no pending answers. For tests and for a fresh run.
void Reset();

}  // namespace Engine::Android
