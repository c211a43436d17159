#pragma once
// The game's one logger: Game code logs through it (the platform bridge's
// Java-side lines through `Qn::Extend::Log`). Each line carries the device's
// local time ("[HH:mm:ss] message" or "[HH:mm:ss] [tag]: message") and goes to
// the engine log at one of its three levels: Log is info, a routine step;
// LogWarning, something odd the game works around; LogError, something failed.
#include <fmt/format.h>

#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>

#include "Engine/Core/Log.h"

namespace Bustlefield {

class BFTLogger {
public:
    static constexpr bool LogsEnabled = true;

    static std::string ProcessTimeMessage(const std::string& message, const std::optional<std::string>& tag);

    using Level = Engine::Log::Level;

    template <class M> static void Log(const M& message) { Emit(Level::Info, message, std::nullopt); }
    template <class M> static void Log(const M& message, const std::string& tag) { Emit(Level::Info, message, tag); }
    template <class M> static void LogWarning(const M& message) { Emit(Level::Warning, message, std::nullopt); }
    template <class M> static void LogWarning(const M& message, const std::string& tag) { Emit(Level::Warning, message, tag); }
    template <class M> static void LogError(const M& message) { Emit(Level::Error, message, std::nullopt); }
    template <class M> static void LogError(const M& message, const std::string& tag) { Emit(Level::Error, message, tag); }

    // Data warnings: a broken value in the configuration or a template is
    // met again at every park set-up or ride cycle; each distinct line is
    // written once per run. False when the line was already written.
    static bool LogWarningOnce(const std::string& message, const std::optional<std::string>& tag = std::nullopt);
    static bool LogErrorOnce(const std::string& message, const std::optional<std::string>& tag = std::nullopt);

private:
    // A null text or an empty builder has nothing to say: no line at all,
    // rather than a crash inside the logger.
    template <class M>
    static void Emit(Level level, const M& message, const std::optional<std::string>& tag) {
        if constexpr (std::is_pointer_v<M> || std::is_same_v<M, std::nullptr_t>) {
            if (message == nullptr) return;
        } else if constexpr (std::is_constructible_v<bool, const M&> && std::is_invocable_v<const M&>) {
            if (!static_cast<bool>(message)) return;
        }
        Write(level, Text(message), tag);
    }

    static void Write(Level level, const std::string& message, const std::optional<std::string>& tag);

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
