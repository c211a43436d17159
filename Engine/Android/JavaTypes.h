#pragma once
// Values that cross into our stand-in for the phone's Java layer: the boxed
// arguments of a call (texts, boxed integers, longs, booleans, doubles, hash
// maps, objects) and what a call answers (nothing, a box, or a list).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Engine::Android {

class JavaObjectImpl;
// A Java object or class handle; empty means null.
using JavaObject = std::shared_ptr<JavaObjectImpl>;

struct JavaNull {
    bool operator==(const JavaNull&) const = default;
};

// A java.util.HashMap of texts. The entries keep the order of the "put" calls
// so that a test can read back what was sent; a repeated key replaces its value.
struct JavaMap {
    std::vector<std::pair<std::string, std::string>> entries;

    void Put(const std::string& key, const std::string& value);
    const std::string* Get(const std::string& key) const;
    size_t size() const { return entries.size(); }
    bool operator==(const JavaMap&) const = default;
};

using JavaValue = std::variant<JavaNull, std::string, int32_t, int64_t, bool, double, JavaMap, JavaObject,
                               std::vector<int32_t>, std::vector<std::string>>;
using JavaArgs = std::vector<JavaValue>;

// Readable form of a value for logs and test messages ("\"abc\"", "3", "3L", "true", "{a=1}", "null").
std::string Describe(const JavaValue& value);
std::string Describe(const JavaArgs& args);

// Conversions of a call's answer, with the default of the type when the Java
// side answered something else (a missing method answers null).
bool AsBool(const JavaValue& value);
int32_t AsInt(const JavaValue& value);
int64_t AsLong(const JavaValue& value);
double AsDouble(const JavaValue& value);
std::string AsString(const JavaValue& value);
std::vector<int32_t> AsIntList(const JavaValue& value);
std::vector<std::string> AsStringList(const JavaValue& value);
JavaObject AsObject(const JavaValue& value);

// Reading arguments inside a Java-side implementation: a missing argument
// reads as null, and the As* conversions give the type's default for it.
bool IsNull(const JavaValue& value);
const JavaValue& ArgAt(const JavaArgs& args, size_t index);

// The behaviour of one Java object, or of a class's static side.
class JavaObjectImpl {
public:
    explicit JavaObjectImpl(std::string className) : m_className(std::move(className)) {}
    virtual ~JavaObjectImpl() = default;
    const std::string& ClassName() const { return m_className; }

    // Runs a method; nullopt when the object has no method of that name.
    virtual std::optional<JavaValue> Invoke(const std::string& method, const JavaArgs& args) = 0;
    // Reads a field; nullopt when there is none.
    virtual std::optional<JavaValue> GetField(const std::string& /*name*/) const { return std::nullopt; }

private:
    std::string m_className;
};

// A Java object made of a method table and fields: the common way to write a
// class of the emulated phone.
class JavaMethodTable : public JavaObjectImpl {
public:
    using Method = std::function<JavaValue(const JavaArgs&)>;
    using JavaObjectImpl::JavaObjectImpl;

    void Define(const std::string& method, Method body) { m_methods[method] = std::move(body); }
    void Remove(const std::string& method) { m_methods.erase(method); }
    bool Has(const std::string& method) const { return m_methods.count(method) != 0; }
    void SetField(const std::string& name, JavaValue value) { m_fields[name] = std::move(value); }
    void RemoveField(const std::string& name) { m_fields.erase(name); }

    std::optional<JavaValue> Invoke(const std::string& method, const JavaArgs& args) override;
    std::optional<JavaValue> GetField(const std::string& name) const override;

private:
    std::map<std::string, Method> m_methods;
    std::map<std::string, JavaValue> m_fields;
};

}  // namespace Engine::Android
