/*
 * Builds the bridge's lines and hands them to the engine's log. Debug and Error put the prefix
 * straight before the text, while Info and Warning go through Tagged, which adds the level name as
 * well.
 */
#include "Game/platform_bridge/Extend/Log.h"

namespace Qn::Extend {

namespace {
const char* Name(Log::Level level) {
    switch (level) {
        case Log::Level::Info: return "INFO";
        case Log::Level::Warning: return "WARNING";
        case Log::Level::Error: return "ERROR";
    }
    // Reached for a value outside the three cases, which then reads as info.
    return "INFO";
}

// The tagged form names the prefix twice: once before the level's tag and
// once inside it, as the platform's own lines do.
void Tagged(Log::Level level, const std::string& tag, const std::string& message) {
    // Info with tag "AD" and message "ok" gives "INFO/JVSDK: JVSDK: AD: ok".
    Engine::Log::Write(level, Log::GetFormatMessageWithTAG(std::string(Log::Pre) + tag, level, message));
}
}  // namespace

void Log::Debug(const std::string& message) { Engine::Log::Info(std::string(Pre) + message); }
void Log::Debug(const std::string& tag, const std::string& message) { Engine::Log::Info(std::string(Pre) + tag + " " + message); }
void Log::Error(const std::string& message) { Engine::Log::Error(std::string(Pre) + message); }
void Log::Error(const std::string& tag, const std::string& message) { Engine::Log::Error(std::string(Pre) + tag + " " + message); }
void Log::Info(const std::string& tag, const std::string& message) { Tagged(Level::Info, tag, message); }
void Log::Warning(const std::string& tag, const std::string& message) { Tagged(Level::Warning, tag, message); }

// Adds the prefix once itself, so a bare tag passed in directly shows it a single time.
std::string Log::GetFormatMessageWithTAG(const std::string& tag, Level level, const std::string& message) {
    return std::string(Name(level)) + "/" + Pre + tag + ": " + message;
}

}  // namespace Qn::Extend
