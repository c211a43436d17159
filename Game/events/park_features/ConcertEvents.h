#pragma once
// The star concert.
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

// Start a star concert with a chosen star (from the concert popup's OK).
struct ChooseStarConcertEvents {
    std::string m_star{};    // the star
    bool m_addTime = false;  // true starts a new concert time
};

}  // namespace GameEvents
