#pragma once
// The cinema: its cycles and rewards.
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

// The cinema cycle and its rewards were recomputed.
struct CinemaCycleUpdated {};

// A cinema reward was applied and recorded.
struct CinemaRewardClaimed {
    std::string rewardId{};  // the reward
};

// The last cinema reward of the cycle was claimed.
struct CinemaAllRewardsClaimed {};

// A new cinema cycle began.
struct CinemaNewCycleStarted {};

// The cinema popup laid out its reward plates.
struct CinemaRewardsShown {
    std::vector<Bustlefield::Rewards::VisualRewardElement*> listVisualRewardElements{};  // the plates' rewards
};

// A cinema reward plate was claimed.
struct CinemaRewardPressed {
    bool isFree = false;  // true for the free plate
    int32_t index = 0;  // plate index
    Bustlefield::Rewards::VisualRewardElement* visualRewardElement = nullptr;  // its reward
    int64_t softCoinsFromAd = 0;  // soft currency granted by the ad plate
};

}  // namespace GameEvents
