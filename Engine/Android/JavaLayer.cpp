/*
 * Keeps one process-wide state: classes by name, the current activity and the log of calls. The
 * public functions reach it through Ready, which installs the default device on first use, and
 * lock it for their own access. Calls on a class or an object meet in Run, which logs the call,
 * invokes the target with the lock released and turns a failure into an error message and a Java
 * null.
 */
#include "Engine/Android/JavaLayer.h"

#include <map>
#include <mutex>

#include "Engine/Android/Answers.h"
#include "Engine/Core/Log.h"

namespace Engine::Android {

namespace {

constexpr const char* kBuildClass = "android.os.Build";
constexpr const char* kBuildVersionClass = "android.os.Build$VERSION";

// The player class answers its activity through the field, read live so that
// tests may swap the activity.
class PlayerClass : public JavaObjectImpl {
public:
    PlayerClass() : JavaObjectImpl(kPlayerClass) {}
    // The player class has fields only; a call on it ends in Run as a missing method.
    std::optional<JavaValue> Invoke(const std::string&, const JavaArgs&) override { return std::nullopt; }
    std::optional<JavaValue> GetField(const std::string& name) const override;
};

struct State {
    std::recursive_mutex mutex;
    std::map<std::string, JavaObject> classes;
    JavaObject activity;
    std::vector<JavaCall> calls;
    uint64_t generation = 0;  // bumped when the record is cleared
    bool initialised = false;
};

State& S() {
    static State state;
    return state;
}

JavaObject BareActivity() { return std::make_shared<JavaMethodTable>("android.app.Activity"); }

// The caller holds the lock. All three entries are replaced by new objects, so a removed field
// comes back, while a handle found earlier keeps showing the old values.
void InstallDeviceClasses(State& s, const DeviceInfo& info) {
    auto build = std::make_shared<JavaMethodTable>(kBuildClass);
    build->SetField("MANUFACTURER", info.manufacturer);
    build->SetField("MODEL", info.model);
    build->SetField("BRAND", info.brand);
    auto version = std::make_shared<JavaMethodTable>(kBuildVersionClass);
    version->SetField("RELEASE", info.release);
    s.classes[kBuildClass] = build;
    s.classes[kBuildVersionClass] = version;
    s.classes[kPlayerClass] = std::make_shared<PlayerClass>();
}

// The lock is let go on return, so a caller locks again before it touches the state.
State& Ready() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    if (!s.initialised) {
        s.initialised = true;
        InstallDeviceClasses(s, DeviceInfo{});
        s.activity = BareActivity();
    }
    return s;
}

std::optional<JavaValue> PlayerClass::GetField(const std::string& name) const {
    if (name != kActivityField) return std::nullopt;
    State& s = S();
    std::lock_guard lock(s.mutex);
    // With no activity set the field is still there and holds an empty handle, unlike an unknown
    // field, which gives no value at all.
    return JavaValue{s.activity};
}

// The call is logged before it is invoked, so calls the method makes itself come after it: the
// outer one at index 0, the inner one at index 1. Whether the method was found is filled in
// afterwards.
JavaValue Run(JavaCall::Kind kind, const JavaObject& target, const std::string& method, const JavaArgs& args) {
    State& s = Ready();
    JavaCall call{kind, target ? target->ClassName() : std::string("null"), method, args, false};
    std::optional<JavaValue> result;
    if (target) {
        size_t index = 0;
        uint64_t generation = 0;
        {
            std::lock_guard lock(s.mutex);
            index = s.calls.size();
            generation = s.generation;
            s.calls.push_back(call);
        }
        // Outside the lock: the Java side may call back into the layer.
        result = target->Invoke(method, args);
        std::lock_guard lock(s.mutex);
        // The method may have cleared the log meanwhile, and its old index could now belong to
        // another call. If it was logged at index 0 in generation 4 and the log is now at 5,
        // nothing is written.
        if (s.generation == generation && index < s.calls.size()) s.calls[index].found = result.has_value();
    } else {
        std::lock_guard lock(s.mutex);
        s.calls.push_back(call);
    }
    if (!target) {
        Log::Error("Java: call of " + method + " on a null object");
        return JavaNull{};
    }
    if (!result) {
        Log::Error("Java: no method " + method + Describe(args) + " in " + target->ClassName());
        // The caller gets the same null as from a method that answers null; only the error and the
        // found flag tell them apart.
        return JavaNull{};
    }
    return *result;
}

}  // namespace

void RegisterClass(const std::string& name, JavaObject statics) {
    State& s = Ready();
    std::lock_guard lock(s.mutex);
    s.classes[name] = std::move(statics);
}

void UnregisterClass(const std::string& name) {
    State& s = Ready();
    std::lock_guard lock(s.mutex);
    s.classes.erase(name);
}

JavaObject FindClass(const std::string& name) {
    State& s = Ready();
    std::lock_guard lock(s.mutex);
    auto it = s.classes.find(name);
    return it == s.classes.end() ? nullptr : it->second;
}

JavaValue CallStatic(const JavaObject& cls, const std::string& method, const JavaArgs& args) {
    return Run(JavaCall::Kind::Static, cls, method, args);
}

JavaValue CallMethod(const JavaObject& object, const std::string& method, const JavaArgs& args) {
    return Run(JavaCall::Kind::Instance, object, method, args);
}

JavaObject NewObject(const std::string& className, const JavaArgs& args) {
    JavaObject cls = FindClass(className);
    if (!cls) {
        State& s = Ready();
        {
            std::lock_guard lock(s.mutex);
            // Run is not reached without a class, so the attempt is logged here and still shows up
            // in Calls.
            s.calls.push_back({JavaCall::Kind::NewObject, className, "<init>", args, false});
        }
        Log::Error("Java: no class " + className);
        return nullptr;
    }
    // The result is also empty when "<init>" is missing or answers something other than an object.
    return AsObject(Run(JavaCall::Kind::NewObject, cls, "<init>", args));
}

// Field reads leave no trace in the log of calls. The shared handle keeps the class alive during
// the read, even if it is unregistered meanwhile.
JavaValue GetStaticField(const std::string& className, const std::string& field) {
    JavaObject cls = FindClass(className);
    if (!cls) return JavaNull{};
    auto value = cls->GetField(field);
    return value ? *value : JavaValue{JavaNull{}};
}

JavaObject GetStaticObjectField(const std::string& className, const std::string& field) {
    return AsObject(GetStaticField(className, field));
}

void SetCurrentActivity(JavaObject activity) {
    State& s = Ready();
    std::lock_guard lock(s.mutex);
    s.activity = std::move(activity);
}

JavaObject CurrentActivity() {
    State& s = Ready();
    std::lock_guard lock(s.mutex);
    return s.activity;
}

void SetDeviceInfo(const DeviceInfo& info) {
    State& s = Ready();
    std::lock_guard lock(s.mutex);
    InstallDeviceClasses(s, info);
}

void RemoveDeviceField(const std::string& field) {
    State& s = Ready();
    std::lock_guard lock(s.mutex);
    // Any name but RELEASE is looked for in the build class; one that neither class has is simply
    // not there to remove.
    const char* cls = field == "RELEASE" ? kBuildVersionClass : kBuildClass;
    // Nothing happens when the class was replaced by another kind of object. For an unregistered
    // class the lookup leaves an empty entry, which FindClass answers like a missing one.
    if (auto table = std::dynamic_pointer_cast<JavaMethodTable>(s.classes[cls])) table->RemoveField(field);
}

// Answers a copy, so the caller can walk it while further calls are logged.
std::vector<JavaCall> Calls() {
    State& s = Ready();
    std::lock_guard lock(s.mutex);
    return s.calls;
}

std::vector<JavaCall> CallsTo(const std::string& method) {
    std::vector<JavaCall> out;
    for (auto& c : Calls())
        if (c.method == method) out.push_back(c);
    return out;
}

void ClearCalls() {
    State& s = Ready();
    std::lock_guard lock(s.mutex);
    s.calls.clear();
    // Tells a call still running in Run that its index is no longer valid.
    ++s.generation;
}

void Reset() {
    State& s = Ready();
    {
        std::lock_guard lock(s.mutex);
        s.classes.clear();
        InstallDeviceClasses(s, DeviceInfo{});
        s.activity = BareActivity();
        s.calls.clear();
        ++s.generation;
    }
    // The answers have a mutex of their own and are cleared once this one is released, so the two
    // are not held together. A dispatcher set for the answers stays in place.
    ClearPendingAnswers();
    ClearPostedAnswers();
}

}  // namespace Engine::Android
