#pragma once
// What the park earned while the player was away, as the offline income
// popup shows and pays it.
#include <cmath>
#include <cstdint>
#include <string>

namespace Bustlefield::OfflineIncome {

class OfflineInfo {
public:
    std::string parkId;
    float maxSeconds = 0;
    float maxSecondsForCurrentPlayer = 0;
    float clampedSecondsPassed = 0;
    float unclampedSecondsPassed = 0;
    int64_t regularIncome = 0;

    bool HasData() const { return clampedSecondsPassed > 0; }
    int32_t MaxMinutesForCurrentPlayer() const { return static_cast<int32_t>(std::ceil(maxSecondsForCurrentPlayer / 60.0f)); }
    int32_t MaxHoursForCurrentPlayer() const {
        return static_cast<int32_t>(std::ceil(static_cast<float>(MaxMinutesForCurrentPlayer()) / 60.0f));
    }
    int64_t totalIncome() const { return regularIncome; }
};

}  // namespace Bustlefield::OfflineIncome
