#pragma once
// The HUD's gifts: the opening gift, the extension gift, the build gift, the investor's and the rocket's awards.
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

// The opening gift is offered.
struct OpenGiftStartEvent {};

// The ad part of the opening gift was claimed.
struct OpenGiftFinishEvent {};

// The expansion gift became available.
struct ExtendGiftStartEvent {};

// The expansion gift's reward was applied.
struct ExtendGiftFinishEvent {};

// The unlock-build gift is offered.
struct UnlockBuildGiftStartEvent {};

// The unlock-build gift's reward was applied.
struct UnlockBuildGiftFinishEvent {};

// The daily investor reward was received.
struct ReceiveInvestorAwardEvent {};

// The rocket boost timer started or stopped.
struct ReceiveRocketAwardEvent {};

}  // namespace GameEvents
