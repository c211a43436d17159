#pragma once
// The fireworks festival: its spinner, launch and boosts.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Game/types/Currency.h"
#include "Game/types/LikeType.h"
#include "VEventManager/EventManager.h"
#include "Game/core/events/EventTypes.h"
#include "Engine/Time/DateTime.h"
#include "VModules/GameConfiguration/Duration.h"

namespace VModules::GameConfiguration::ConfigLoader { class Offers; }
namespace Bustlefield::Gacha { class GachaBoxContentInfo; }

namespace GameEvents {

// The fireworks became ready to launch.
struct FireworksReady {};

// The fireworks boost spinner opened.
struct FireworksOpenSpinner {
    std::string reason{};  // "ads" or "free"
};

// The fireworks spinner chose its boost.
struct FireworksSpinner {
    Bustlefield::ParkFeatures::FireworksFestivalSpinnerItem* spinnerItem = nullptr;  // the chosen item
};

// The fireworks were launched.
struct FireworksLaunch {
    int32_t booster = 0;  // income boost (halved when it had been multiplied)
    const VModules::GameConfiguration::SpecialTypes::Duration* cooldown = nullptr;  // cooldown until the next launch
    float serviceTime = 0.f;  // service time
    bool multiplied = false;  // true when the boost was multiplied
};

// The fireworks show stopped and its cooldown began.
struct FireworksFinished {};

// The fireworks result popup shows or hides its doubling offer.
struct FireworksEnableResultPlateEvent {
    bool enable = false;
};

// The HUD countdown of the running fireworks shows or hides.
struct FireworksEnableTimerEvent {
    bool enable = false;
};

// The fireworks result popup went away: the festival drops the chosen wheel item.
struct FireworksHideResultPopupEvent {};

// The player pays to multiply the spun boost (always by 2).
struct FireworksMultiplySpinnerBoostEvent {
    int32_t multiplier = 0;
};

// The result popup was closed through its tap: the fireworks start.
struct FireworksRunEvent {};

// The result popup tells the festival the boost it shows.
struct FireworksSetIncomeBoostEvent {
    int32_t boost = 0;
};

}  // namespace GameEvents
