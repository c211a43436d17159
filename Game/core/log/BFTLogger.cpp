/*
 * Stamps log messages with the local time and hands them to the engine log. The once-only variants
 * first ask a process-wide set whether the same level, tag and message were seen, and write only
 * if not. The time is added after that check, so a repeat at a later hour still counts as the same
 * line.
 */
#include "Game/core/log/BFTLogger.h"

#include <mutex>
#include <set>

#include "Engine/Core/LocalClock.h"
#include "Engine/Core/Log.h"

namespace Bustlefield {

namespace {
// Lines already written once: what the log has said, not game state.
bool FirstTime(BFTLogger::Level level, const std::string& message, const std::optional<std::string>& tag) {
    static std::mutex mutex;
    static std::set<std::string> written;
    std::lock_guard lock(mutex);
    // The newline separates tag from message, so tag "ab" with "c" differs from "a" with "bc". No
    // tag and an empty tag give the same key.
    return written.insert(std::to_string(static_cast<int>(level)) + (tag ? *tag : std::string()) + '\n' + message).second;
}
}  // namespace

bool BFTLogger::LogWarningOnce(const std::string& message, const std::optional<std::string>& tag) {
    if (!FirstTime(Level::Warning, message, tag)) return false;
    Write(Level::Warning, message, tag);
    return true;
}

bool BFTLogger::LogErrorOnce(const std::string& message, const std::optional<std::string>& tag) {
    if (!FirstTime(Level::Error, message, tag)) return false;
    Write(Level::Error, message, tag);
    return true;
}

std::string BFTLogger::ProcessTimeMessage(const std::string& message, const std::optional<std::string>& tag) {
    auto t = Engine::LocalClock::LocalNow();
    std::string time = fmt::format("{:02}:{:02}:{:02}", t.hour, t.minute, t.second);
    if (tag) return fmt::format("[{}] [{}]: {}", time, *tag, message);
    return fmt::format("[{}] {}", time, message);
}

void BFTLogger::Write(Level level, const std::string& message, const std::optional<std::string>& tag) {
    Engine::Log::Write(level, ProcessTimeMessage(message, tag));
}

}  // namespace Bustlefield
