#pragma once
// The time-limited parks: tokens won, and the results of a park that ended.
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

// A special park's tokens were increased and stored.
struct SpecialParkTokenGainedEvent {
    int32_t value = 0;  // tokens added
    std::string action{};  // the park action id
};

// The results of a finished special park were shown.
struct SpecialParkFinished {
    int32_t numberRewardsGained = 0;  // rewards gained
    int32_t numberBoostersActivated = 0;  // boosters activated
    std::string parkId{};                 // the park
};

}  // namespace GameEvents
