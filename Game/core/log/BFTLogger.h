#pragma once
// The game's one logger: each line carries the device's local time
// ("[HH:mm:ss] message" or "[HH:mm:ss] [tag]: message").
#include <fmt/format.h>

#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>

namespace Bustlefield {

class BFTLogger {
public:
    static constexpr bool LogsEnabled = true;

    static std::string ProcessTimeMessage(const std::string& message, const std::optional<std::string>& tag);

    template <class M> static void Log(const M& message) { Write(0, Text(message), std::nullopt); }
    template <class M> static void Log(const M& message, const std::string& tag) { Write(0, Text(message), tag); }
    template <class M> static void LogWarning(const M& message) { Write(1, Text(message), std::nullopt); }
    template <class M> static void LogWarning(const M& message, const std::string& tag) { Write(1, Text(message), tag); }
    template <class M> static void LogError(const M& message) { Write(2, Text(message), std::nullopt); }
    template <class M> static void LogError(const M& message, const std::string& tag) { Write(2, Text(message), tag); }

private:
    static void Write(int level, const std::string& message, const std::optional<std::string>& tag);

    template <class M>
    static std::string Text(const M& m) {
        if constexpr (std::is_invocable_v<const M&>) {
            // A builder: called exactly once, here, before the line is formatted.
            return Text(m());
        } else if constexpr (std::is_convertible_v<const M&, std::string>) {
            return std::string(m);
        } else if constexpr (std::is_same_v<M, std::nullptr_t>) {
            return {};
        } else if constexpr (std::is_same_v<M, bool>) {
            return m ? "True" : "False";
        } else if constexpr (std::is_arithmetic_v<M>) {
            return fmt::format("{}", m);
        } else {
            std::ostringstream os;
            os << m;
            return os.str();
        }
    }
};

}  // namespace Bustlefield
