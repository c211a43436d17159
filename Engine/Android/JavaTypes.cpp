/*
 * Turns boxed Java values into log text and into C++ values, and implements a Java object backed
 * by tables of methods and fields. The conversions do not fail: a value of the wrong kind gives
 * false, zero, an empty result or an empty handle, so a caller that must tell a real zero from a
 * mismatch has to check the kind itself.
 */
#include "Engine/Android/JavaTypes.h"

#include <fmt/format.h>

namespace Engine::Android {

// Replacing keeps the key's place: a=1, b=2, then a=3 reads {a=3, b=2}.
void JavaMap::Put(const std::string& key, const std::string& value) {
    for (auto& [k, v] : entries)
        if (k == key) {
            v = value;
            return;
        }
    entries.emplace_back(key, value);
}

// The pointer leads into the map itself, so copy the text before the map is changed or goes away.
const std::string* JavaMap::Get(const std::string& key) const {
    for (auto& [k, v] : entries)
        if (k == key) return &v;
    return nullptr;
}

namespace {
// One overload for each kind, marked so that kinds stay apart in the log: 5 is an int, 5L a long,
// 2.5d a double and "5" a string. Quotes inside a text are not escaped.
struct Describer {
    std::string operator()(const JavaNull&) const { return "null"; }
    std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    std::string operator()(int32_t v) const { return fmt::format("{}", v); }
    std::string operator()(int64_t v) const { return fmt::format("{}L", v); }
    std::string operator()(bool v) const { return v ? "true" : "false"; }
    std::string operator()(double v) const { return fmt::format("{}d", v); }
    std::string operator()(const JavaMap& m) const {
        std::string out = "{";
        for (size_t i = 0; i < m.entries.size(); ++i) {
            if (i) out += ", ";
            out += m.entries[i].first + "=" + m.entries[i].second;
        }
        return out + "}";
    }
    // Shows the class alone; an empty handle reads the same as a Java null.
    std::string operator()(const JavaObject& o) const { return o ? "<" + o->ClassName() + ">" : "null"; }
    std::string operator()(const std::vector<int32_t>& v) const {
        std::string out = "[";
        for (size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + fmt::format("{}", v[i]);
        return out + "]";
    }
    std::string operator()(const std::vector<std::string>& v) const {
        std::string out = "[";
        // The separator also carries the next opening quote: a and b give ["a", "b"].
        for (size_t i = 0; i < v.size(); ++i) out += (i ? ", \"" : "\"") + v[i] + "\"";
        return out + "]";
    }
};
}  // namespace

std::string Describe(const JavaValue& value) { return std::visit(Describer{}, value); }

// Written to follow a method name directly, as in open(5, "x"); no arguments give ().
std::string Describe(const JavaArgs& args) {
    std::string out = "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) out += ", ";
        out += Describe(args[i]);
    }
    return out + ")";
}

// Numbers are not read as truth values: an int of 1 gives false.
bool AsBool(const JavaValue& value) {
    if (auto* b = std::get_if<bool>(&value)) return *b;
    return false;
}

// A long is not narrowed, even when it would fit: 5L gives 0.
int32_t AsInt(const JavaValue& value) {
    if (auto* v = std::get_if<int32_t>(&value)) return *v;
    return 0;
}

// An int widens without loss, so callers may box either size.
int64_t AsLong(const JavaValue& value) {
    if (auto* v = std::get_if<int64_t>(&value)) return *v;
    if (auto* v = std::get_if<int32_t>(&value)) return *v;
    return 0;
}

double AsDouble(const JavaValue& value) {
    if (auto* v = std::get_if<double>(&value)) return *v;
    if (auto* v = std::get_if<int32_t>(&value)) return *v;
    // Above 2^53 a double cannot hold every whole number, so a large long may come out rounded.
    if (auto* v = std::get_if<int64_t>(&value)) return static_cast<double>(*v);
    return 0;
}

// Only a boxed string passes; the number 5 gives an empty text and not "5".
std::string AsString(const JavaValue& value) {
    if (auto* v = std::get_if<std::string>(&value)) return *v;
    return {};
}

std::vector<int32_t> AsIntList(const JavaValue& value) {
    if (auto* v = std::get_if<std::vector<int32_t>>(&value)) return *v;
    return {};
}

std::vector<std::string> AsStringList(const JavaValue& value) {
    if (auto* v = std::get_if<std::vector<std::string>>(&value)) return *v;
    return {};
}

JavaObject AsObject(const JavaValue& value) {
    if (auto* v = std::get_if<JavaObject>(&value)) return *v;
    return nullptr;
}

// An empty object handle counts as null too, while an empty string, list or map does not.
bool IsNull(const JavaValue& value) {
    if (std::holds_alternative<JavaNull>(value)) return true;
    if (auto* o = std::get_if<JavaObject>(&value)) return !*o;
    return false;
}

// An index past the end gives one shared null, so a method can read optional arguments without
// checking the count. Otherwise the reference points into args and lives no longer than they do.
const JavaValue& ArgAt(const JavaArgs& args, size_t index) {
    static const JavaValue null{JavaNull{}};
    return index < args.size() ? args[index] : null;
}

std::optional<JavaValue> JavaMethodTable::Invoke(const std::string& method, const JavaArgs& args) {
    auto it = m_methods.find(method);
    // No value means that there is no such method, which differs from a method that answers a Java
    // null.
    if (it == m_methods.end()) return std::nullopt;
    // A copy, so that a method may redefine the table while it runs.
    Method body = it->second;
    return body(args);
}

std::optional<JavaValue> JavaMethodTable::GetField(const std::string& name) const {
    auto it = m_fields.find(name);
    if (it == m_fields.end()) return std::nullopt;
    return it->second;
}

}  // namespace Engine::Android
