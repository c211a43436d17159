#pragma once
// The bridge's log lines: straight to the engine log, prefixed "JVSDK: ".
#include <fmt/format.h>

#include <string>

namespace Qn::Extend {

class Log {
public:
    static constexpr const char* Pre = "JVSDK: ";
    enum class LogType { DEBUG = 0, INFO = 1, WARNING = 2, ERROR = 3 };

    static void Debug(const std::string& tag, const std::string& message);
    static void Error(const std::string& tag, const std::string& message);
    static void Debug(const std::string& message);
    static void Info(const std::string& tag, const std::string& message);
    static void Warning(const std::string& tag, const std::string& message);

    // Formatted forms ("{}" placeholders); the tag already carries the prefix
    // inside the formatted text, so the prefix shows twice in these lines.
    template <class... Args>
    static void DebugFormat(const std::string& tag, fmt::format_string<Args...> format, Args&&... args) {
        WriteInfo(GetFormatMessageWithTAG(std::string(Pre) + tag, LogType::DEBUG,
                                          fmt::format(format, std::forward<Args>(args)...)));
    }
    template <class... Args>
    static void InfoFormat(const std::string& tag, fmt::format_string<Args...> format, Args&&... args) {
        WriteInfo(GetFormatMessageWithTAG(std::string(Pre) + tag, LogType::INFO,
                                          fmt::format(format, std::forward<Args>(args)...)));
    }
    template <class... Args>
    static void WarningFormat(const std::string& tag, fmt::format_string<Args...> format, Args&&... args) {
        WriteWarning(GetFormatMessageWithTAG(std::string(Pre) + tag, LogType::WARNING,
                                             fmt::format(format, std::forward<Args>(args)...)));
    }
    template <class... Args>
    static void ErrorFormat(const std::string& tag, fmt::format_string<Args...> format, Args&&... args) {
        WriteError(GetFormatMessageWithTAG(std::string(Pre) + tag, LogType::ERROR,
                                           fmt::format(format, std::forward<Args>(args)...)));
    }

    // level name + "/" + "JVSDK: " + tag + ": " + message
    static std::string GetFormatMessageWithTAG(const std::string& tag, LogType type, const std::string& message);

private:
    static void WriteInfo(const std::string& text);
    static void WriteWarning(const std::string& text);
    static void WriteError(const std::string& text);
};

}  // namespace Qn::Extend
