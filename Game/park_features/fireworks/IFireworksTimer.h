#pragma once
// The HUD countdown of running fireworks as the festival asks it: the
// countdown's target date (the end of the show) and the boost label.
#include <cstdint>
#include <string>

#include "Engine/Time/DateTime.h"

namespace Bustlefield::ParkFeatures {

class IFireworksTimer {
public:
    virtual ~IFireworksTimer() = default;
    // Restyles the boost label in the colour tier of that boost (the text is set apart).
    virtual void ReplaceIncomeBoostTextComponent(int32_t boost) = 0;
    virtual void SetBoostText(const std::string& text) = 0;
    // The countdown's target date; meaningful while IsTimerActive.
    virtual Engine::DateTime GetTimer() const = 0;
    virtual bool IsTimerActive() const = 0;
    // Counts down to that date of the game clock (UTC), refreshed every second.
    virtual void SetTimer(Engine::DateTime date) = 0;
    // Puts the target ten years back and stops counting.
    virtual void StopTimer() = 0;
};

}  // namespace Bustlefield::ParkFeatures
