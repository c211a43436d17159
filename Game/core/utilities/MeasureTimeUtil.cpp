/*
 * Keeps one start time per stage name in a static map and turns it into elapsed ticks on stopping.
 */
#include "Game/core/utilities/MeasureTimeUtil.h"

#include "Engine/Core/LocalClock.h"

namespace Bustlefield::Utilities {

void MeasureTimeUtil::StartTimeStage(const std::string& stage) {
    initTimeStage.try_emplace(stage, Engine::DateTime::FromSystemTime(Engine::LocalClock::Now()));
}

int64_t MeasureTimeUtil::StopTimeStage(const std::string& stage) {
    auto it = initTimeStage.find(stage);
    if (it == initTimeStage.end()) return 0;
    // Copied out before the erase, which invalidates the iterator.
    int64_t started = it->second.Ticks();
    initTimeStage.erase(it);
    return Engine::DateTime::FromSystemTime(Engine::LocalClock::Now()).Ticks() - started;
}

}  // namespace Bustlefield::Utilities
