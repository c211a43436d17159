#include "Game/core/log/BFTLogger.h"

#include "Engine/Core/LocalClock.h"
#include "Engine/Core/Log.h"

namespace Bustlefield {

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
