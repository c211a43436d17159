#include "Game/core/log/BFTLogger.h"

#include <mutex>
#include <set>

#include "Engine/Core/LocalClock.h"
#include "Engine/Core/Log.h"

namespace Bustlefield {

namespace {
// Lines already written once: what the log has said, not game state.
bool FirstTime(int level, const std::string& message, const std::optional<std::string>& tag) {
    static std::mutex mutex;
    static std::set<std::string> written;
    std::lock_guard lock(mutex);
    return written.insert(std::to_string(level) + (tag ? *tag : std::string()) + '\n' + message).second;
}
}  // namespace

bool BFTLogger::LogWarningOnce(const std::string& message, const std::optional<std::string>& tag) {
    if (!FirstTime(1, message, tag)) return false;
    Write(1, message, tag);
    return true;
}

bool BFTLogger::LogErrorOnce(const std::string& message, const std::optional<std::string>& tag) {
    if (!FirstTime(2, message, tag)) return false;
    Write(2, message, tag);
    return true;
}

std::string BFTLogger::ProcessTimeMessage(const std::string& message, const std::optional<std::string>& tag) {
    auto t = Engine::LocalClock::LocalNow();
    std::string time = fmt::format("{:02}:{:02}:{:02}", t.hour, t.minute, t.second);
    if (tag) return fmt::format("[{}] [{}]: {}", time, *tag, message);
    return fmt::format("[{}] {}", time, message);
}

void BFTLogger::Write(int level, const std::string& message, const std::optional<std::string>& tag) {
    Engine::Log::Write(static_cast<Engine::Log::Level>(level), ProcessTimeMessage(message, tag));
}

}  // namespace Bustlefield
