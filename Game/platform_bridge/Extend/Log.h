#pragma once
// The bridge's log lines: the game's one log (`Engine::Log`, its three
// levels), each line carrying the bridge's prefix "JVSDK: " and none of the
// game logger's clock stamp, so that they read as the platform layer's own
// lines. Debug lines are info-level lines.
#include <fmt/format.h>

#include <string>

#include "Engine/Core/Log.h"

namespace Qn::Extend {

class Log {
public:
    static constexpr const char* Pre = "JVSDK: ";
    using Level = Engine::Log::Level;

    // "JVSDK: message" / "JVSDK: tag message"
    static void Debug(const std::string& message);
    static void Debug(const std::string& tag, const std::string& message);
    static void Error(const std::string& message);
    static void Error(const std::string& tag, const std::string& message);
    // The platform's tagged form, GetFormatMessageWithTAG of the prefixed tag.
    static void Info(const std::string& tag, const std::string& message);
    static void Warning(const std::string& tag, const std::string& message);

    // Formatted form ("{}" placeholders) of Info.
    template <class... Args>
    static void InfoFormat(const std::string& tag, fmt::format_string<Args...> format, Args&&... args) {
        Info(tag, fmt::format(format, std::forward<Args>(args)...));
    }

    // level name + "/" + "JVSDK: " + tag + ": " + message
    static std::string GetFormatMessageWithTAG(const std::string& tag, Level level, const std::string& message);
};

}  // namespace Qn::Extend
