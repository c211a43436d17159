#pragma once
// The field dictionary of a configuration row: field name -> the field's value,
// in declaration order, filled once after the row is loaded. Values keep their
// exact type: a 32-bit float read as a 64-bit float is a failure, an
// enumeration also reads as a 32-bit integer, and texts, lists and parsed
// values are "reference" types that read as empty when the name is absent.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Engine/Core/Math.h"

namespace VModules::GameConfiguration::ConfigLoader {

// A 4-component float vector (the engine has 2 and 3 components only).
struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    constexpr bool operator==(const Vector4&) const = default;
};

// A failed read of a field: absent name asked as a value type, a value of
// another type, or a row without a dictionary.
class ConfigValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Value types must be present and of exactly the asked type; every other type
// (texts, lists, parsed values) reads as empty when the name is absent.
// The float vectors count as value types too.
template <class T>
struct IsConfigValueType : std::bool_constant<std::is_arithmetic_v<T> || std::is_enum_v<T>> {};
template <>
struct IsConfigValueType<Engine::Vector2> : std::true_type {};
template <>
struct IsConfigValueType<Engine::Vector3> : std::true_type {};
template <>
struct IsConfigValueType<Vector4> : std::true_type {};

// One stored value. Copies share the stored object, so a row copied with its
// dictionary stays cheap and never points into another row.
class ConfigValue {
public:
    ConfigValue() : m_type(typeid(void)) {}

    template <class T>
    static ConfigValue Of(const T& value) {
        ConfigValue v;
        v.m_value = std::make_shared<const T>(value);
        v.m_type = std::type_index(typeid(T));
        if constexpr (std::is_enum_v<T>) v.m_enumNumber = static_cast<int32_t>(value);
        return v;
    }

    bool HasValue() const { return m_value != nullptr; }
    std::type_index Type() const { return m_type; }
    // Exactly a T, or null.
    template <class T>
    const T* As() const {
        if (!m_value || m_type != std::type_index(typeid(T))) return nullptr;
        return static_cast<const T*>(m_value.get());
    }
    // The number of an enumeration value.
    std::optional<int32_t> EnumNumber() const { return m_enumNumber; }

private:
    std::shared_ptr<const void> m_value;
    std::type_index m_type;
    std::optional<int32_t> m_enumNumber;
};

class FieldDictionary {
public:
    using Entry = std::pair<std::string, ConfigValue>;

    // Adds a field once; a second value for the same name is ignored.
    template <class T>
    void Add(std::string name, const T& value) {
        if (m_index.count(name)) return;
        m_index.emplace(name, m_entries.size());
        m_entries.emplace_back(std::move(name), ConfigValue::Of(value));
    }
    const ConfigValue* Find(std::string_view name) const {
        auto it = m_index.find(std::string(name));
        return it == m_index.end() ? nullptr : &m_entries[it->second].second;
    }
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

private:
    std::vector<Entry> m_entries;
    std::unordered_map<std::string, size_t> m_index;
};

// Reads a field by name: true when the name is present. A value type that is
// absent or of another type, a reference value of another type, and a row
// without dictionary throw ConfigValueError (the document's lookups catch it).
template <class T>
bool TryGetFieldValue(const std::optional<FieldDictionary>& dict, std::string_view fieldName, T& value) {
    if (!dict) throw ConfigValueError("the row has no field dictionary");
    const ConfigValue* stored = dict->Find(fieldName);
    if constexpr (IsConfigValueType<T>::value) {
        if (!stored) {
            value = T{};
            throw ConfigValueError("The given key '" + std::string(fieldName) + "' was not present in the dictionary.");
        }
        if (const T* exact = stored->As<T>()) {
            value = *exact;
            return true;
        }
        if constexpr (std::is_same_v<T, int32_t>) {
            if (auto number = stored->EnumNumber()) {
                value = *number;
                return true;
            }
        }
        value = T{};
        throw ConfigValueError("Specified cast is not valid: field '" + std::string(fieldName) + "' is not a " +
                               typeid(T).name());
    } else {
        if (!stored) {
            value = T{};
            return false;
        }
        if (const T* exact = stored->As<T>()) {
            value = *exact;
            return true;
        }
        value = T{};
        throw ConfigValueError("Specified cast is not valid: field '" + std::string(fieldName) + "' is not a " +
                               typeid(T).name());
    }
}

}  // namespace VModules::GameConfiguration::ConfigLoader
