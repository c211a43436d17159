#include "Game/platform_bridge/Extend/Log.h"

#include "Engine/Core/Log.h"

namespace Qn::Extend {

namespace {
const char* Name(Log::LogType type) {
    switch (type) {
        case Log::LogType::DEBUG: return "DEBUG";
        case Log::LogType::INFO: return "INFO";
        case Log::LogType::WARNING: return "WARNING";
        case Log::LogType::ERROR: return "ERROR";
    }
    return "DEBUG";
}
}  // namespace

void Log::Debug(const std::string& tag, const std::string& message) {
    Engine::Log::Info(std::string(Pre) + tag + " " + message);
}

void Log::Error(const std::string& tag, const std::string& message) {
    Engine::Log::Error(std::string(Pre) + tag + " " + message);
}

void Log::Debug(const std::string& message) { Engine::Log::Info(std::string(Pre) + message); }

void Log::Info(const std::string& tag, const std::string& message) {
    WriteInfo(GetFormatMessageWithTAG(std::string(Pre) + tag, LogType::INFO, message));
}

void Log::Warning(const std::string& tag, const std::string& message) {
    WriteWarning(GetFormatMessageWithTAG(std::string(Pre) + tag, LogType::WARNING, message));
}

std::string Log::GetFormatMessageWithTAG(const std::string& tag, LogType type, const std::string& message) {
    return std::string(Name(type)) + "/" + Pre + tag + ": " + message;
}

void Log::WriteInfo(const std::string& text) { Engine::Log::Info(text); }
void Log::WriteWarning(const std::string& text) { Engine::Log::Warning(text); }
void Log::WriteError(const std::string& text) { Engine::Log::Error(text); }

}  // namespace Qn::Extend
