#pragma once
// Rewarded advertisements and the personalized-ads popup.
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

// A rewarded ad was watched and counted.
struct AdSeenEvent {
    int32_t level = 0;  // ads watched towards the ads popup
};

// An ad reward was granted without an ad (ads removed or item free).
struct AdFreeWatchEvent {};

// The personalized-ads popup opened.
struct PersonalizedAdsPopupEnabled {};

// The personalized-ads popup closed.
struct PersonalizedAdsPopupDisabled {};

}  // namespace GameEvents
