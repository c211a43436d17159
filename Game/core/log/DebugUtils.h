/*
 * Turns single values, collections and maps into short text, with ElementText choosing the form of
 * each element at compile time and the two printers adding brackets and separators.
 */
#pragma once
// Short texts of collections and maps for log lines.
#include <fmt/format.h>

#include <sstream>
#include <string>
#include <type_traits>

namespace Bustlefield::Utilities {

// Enumerations print by name when a name function is found by lookup:
//   std::string_view ToString(MyEnum)
template <class T>
std::string ElementText(const T& v) {
    // The order of the branches matters, since a type can satisfy several; the first match
    // decides. The stream output at the end takes whatever is left, so such a type needs an
    // operator<<.
    if constexpr (std::is_enum_v<T>) {
        if constexpr (requires { ToString(v); }) {
            return std::string(ToString(v));
        } else {
            // Without a name function the enumeration prints as its underlying value.
            return fmt::format("{}", static_cast<std::underlying_type_t<T>>(v));
        }
    } else if constexpr (std::is_convertible_v<const T&, std::string>) {
        return std::string(v);
    } else if constexpr (std::is_same_v<T, bool>) {
        // Tested before the arithmetic case, which bool also satisfies and where fmt would print
        // "true" instead of "True".
        return v ? "True" : "False";
    } else if constexpr (std::is_floating_point_v<T>) {
        return fmt::format("{}", v);
    } else if constexpr (std::is_arithmetic_v<T>) {
        return fmt::format("{}", v);
    } else {
        std::ostringstream os;
        os << v;
        return os.str();
    }
}

class DebugUtils {
public:
    // A missing collection (null pointer) gives "null".
    template <class C>
    static std::string PrintCollection(const C* collection, const std::string& separator) {
        if (!collection) return "null";
        return PrintCollection(*collection, separator);
    }
    template <class C>
    static std::string PrintCollection(const C& collection, const std::string& separator) {
        std::string text = "[";
        for (const auto& e : collection) text += ElementText(e) + separator;
        // Each element is followed by a separator, so the last one is cut: with ", " the text "[1,
        // 2, " becomes "[1, 2". An empty collection holds only the bracket, skips the cut and
        // gives "[]".
        if (text.size() > 1) text.resize(text.size() - 2);
        return text + "]";
    }

    template <class M>
    static std::string PrintDictionary(const M& map) {
        std::string text = "{";
        bool first = true;
        for (const auto& [k, v] : map) {
            // The comma goes before every entry but the first, giving "{a=1,b=2}", or "{}" for an
            // empty map.
            if (!first) text += ",";
            first = false;
            text += ElementText(k) + "=" + ElementText(v);
        }
        return text + "}";
    }
};

}  // namespace Bustlefield::Utilities
