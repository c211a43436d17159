#pragma once
// The piggy bank.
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

// The piggy bank's jar reached its maximum when a tossed gem landed.
struct PiggyBankFullEvent {};

// The piggy-bank product was bought from its popup: the jar pays out.
struct PiggyBankPopUpBuyEvent {
    std::string orderId{};  // the publisher's order, reported as delivered after the payout
    bool isLostOrder = false;
};

enum class PiggyBankPopUpResult : int32_t { None = 0, Open = 1, Closed = 2 };

// The piggy-bank popup's outcome (Closed on every hide).
struct PiggyBankPopupResultEvent {
    PiggyBankPopUpResult result = PiggyBankPopUpResult::None;
};

}  // namespace GameEvents
