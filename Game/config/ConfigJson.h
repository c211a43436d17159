/*
 * Converts single field values between JSON and C++, with the form chosen at compile time from the
 * field's type. Read checks the JSON kind, and for integers and floating-point fields the range,
 * before it assigns; Write is the counterpart. Both call themselves for the entries of a list. A
 * failed check in Read travels back as false plus a text, and each list level puts the entry's
 * index in front of that text.
 */
#pragma once
// Reading and writing configuration field values as JSON. Included by .cpp
// files only (it pulls in the full JSON header).
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "Engine/Time/Invariant.h"
#include "Game/config/BoosterValue.h"
#include "Game/config/CurrencyValues.h"
#include "Game/config/Date.h"
#include "VModules/GameConfiguration/Duration.h"

namespace VModules::GameConfiguration::ConfigLoader::Json {

// Returns false so that a check can report and leave in one statement. The message is a separate
// string, which lets a caller build it from the old content of `error`.
inline bool Fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

// Reads `j` into `out`; on failure `out` is untouched and `error` says what was expected.
template <class J, class T>
bool Read(const J& j, T& out, std::string& error) {
    using SpecialTypes::Duration;
    // Comes before the integer branch because bool is an integral type too; here 0 and 1 are
    // refused.
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return Fail(error, "expected true or false");
        out = j.template get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
        using Int = std::conditional_t<std::is_enum_v<T>, int32_t, T>;
        // Enumerations take this path as int32_t. The range is checked, but not whether the number
        // belongs to an enumerator.
        if (!j.is_number_integer()) return Fail(error, "expected an integer");
        // The parser stores non-negative integers as unsigned. Reading them as uint64_t keeps huge
        // values from wrapping to negative ones: for an int32_t field 3000000000 is above
        // 2147483647 and fails.
        if (j.is_number_unsigned()) {
            auto v = j.template get<uint64_t>();
            if (v > static_cast<uint64_t>(std::numeric_limits<Int>::max())) return Fail(error, "integer out of range");
            out = static_cast<T>(static_cast<Int>(v));
            return true;
        }
        // Signed numbers, such as the negative ones of a parsed text, end up here: an int32_t
        // field takes -5 and refuses -3000000000.
        auto v = j.template get<int64_t>();
        if (v < std::numeric_limits<Int>::min() || v > std::numeric_limits<Int>::max()) {
            return Fail(error, "integer out of range");
        }
        out = static_cast<T>(static_cast<Int>(v));
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) return Fail(error, "expected a number");
        double v = j.template get<double>();
        // A finite double beyond the range of T has no defined conversion, so 1e39 is refused for
        // a float field. Infinity and NaN skip the test and are passed on.
        if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<T>::max()) return Fail(error, "number out of range");
        out = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (j.is_null()) {
            out.clear();
            return true;
        }
        if (!j.is_string()) return Fail(error, "expected a text");
        out = j.template get<std::string>();
        return true;
    } else if constexpr (std::is_same_v<T, Duration>) {
        // Seconds, or a duration text such as "2 h".
        if (j.is_null()) {
            out = Duration();
            return true;
        }
        if (j.is_number()) {
            out = Duration(static_cast<float>(j.template get<double>()));
            return true;
        }
        if (j.is_string()) {
            std::string why;
            // The parser's own reason goes into `why` first, so the final message can wrap it.
            auto parsed = Duration::TryParse(j.template get<std::string>(), &why);
            if (!parsed) return Fail(error, "expected seconds or a duration text (" + why + ")");
            out = *parsed;
            return true;
        }
        return Fail(error, "expected seconds or a duration text");
    } else if constexpr (std::is_same_v<T, ::CurrencyValues>) {
        if (j.is_null()) {
            out = ::CurrencyValues();
            return true;
        }
        if (!j.is_string()) return Fail(error, "expected a currency list text");
        // The text is not parsed here: a malformed item does not fail the read but is logged when
        // the amounts are asked for.
        out = ::CurrencyValues(j.template get<std::string>());
        return true;
    } else if constexpr (std::is_same_v<T, ::BoosterValue>) {
        if (j.is_null()) {
            out = ::BoosterValue();
            return true;
        }
        if (!j.is_string()) return Fail(error, "expected a booster text");
        out = ::BoosterValue(j.template get<std::string>());
        return true;
    } else if constexpr (std::is_same_v<T, ::Date>) {
        // The stored form: the UTC value in the invariant general form.
        if (j.is_null()) {
            out = ::Date();
            return true;
        }
        if (!j.is_string()) return Fail(error, "expected a date text");
        auto text = j.template get<std::string>();
        // The parse result serves as a check and is dropped; Date keeps the text and parses it
        // again on first use. Empty text passes and stands for no date.
        if (!text.empty() && !Engine::Invariant::ParseDateTime(text)) {
            return Fail(error, "expected a date in the form MM/dd/yyyy HH:mm:ss");
        }
        out = ::Date::FromStored(text);
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (j.is_null()) {
            out.clear();
            return true;
        }
        if (!j.is_array()) return Fail(error, "expected a list");
        // Filled apart from `out`, so a bad entry halfway through leaves the old list whole.
        T values;
        values.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            typename T::value_type v{};
            // A wrong third entry reports "entry 2: expected an integer"; nested lists put one
            // such prefix before another.
            if (!Read(j[i], v, error)) return Fail(error, "entry " + std::to_string(i) + ": " + error);
            values.push_back(std::move(v));
        }
        out = std::move(values);
        return true;
    } else {
        // The condition depends on T, so it fires when this branch is instantiated for an
        // unsupported type and not on every inclusion.
        static_assert(sizeof(T) == 0, "no JSON form for this field type");
    }
}

// J cannot be deduced from the value, so callers name it, as in Write<J>(v).
template <class J, class T>
J Write(const T& value) {
    using SpecialTypes::Duration;
    if constexpr (std::is_enum_v<T>) {
        return J(static_cast<int32_t>(value));
    } else if constexpr (std::is_same_v<T, Duration>) {
        return J(value.secondsValue);
    } else if constexpr (std::is_same_v<T, ::CurrencyValues> || std::is_same_v<T, ::BoosterValue>) {
        return J(value.valueString);
    } else if constexpr (std::is_same_v<T, ::Date>) {
        return J(value.dateTimeString);
    } else if constexpr (IsVector<T>::value) {
        // Started as an array because a default JSON value is null: an empty list is written as
        // [].
        J array = J::array();
        for (const auto& v : value) array.push_back(Write<J>(v));
        return array;
    } else {
        return J(value);
    }
}

}  // namespace VModules::GameConfiguration::ConfigLoader::Json
