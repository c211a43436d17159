#pragma once
// Currency balances, the token feedback and the lack popups.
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

// A currency balance changed (non-zero change, stored).
struct CurrencyChanged {
    std::string parkId{};  // current park
    Currency currency{};  // the currency
    int64_t delta = 0;  // signed change
    CurrencyReason reason{};  // reason of the change
    Metadata metadata{};      // extra report data, or none
    int64_t before = 0;       // the balance before the change
    int64_t after = 0;        // the balance stored (a debit stops at 0, a credit at the top)
};

// Play the token-gain feedback animation.
struct ShowTokenFeedback {
    bool expansion = false;  // true for expansion tokens
    std::string attractionId{};  // the attraction
    int32_t value = 0;  // tokens shown
};

// A gem pack the lack-of-gems popup offers, as its tile shows it.
struct GemOptionShown {
    Purchase purchase{};  // the store item the tile sells
    std::string priceString;  // the tile's price text
    int64_t amount = 0;  // the gems it pays
    bool operator==(const GemOptionShown&) const = default;
};

// The lack-of-gems popup showed its gem offers or closed.
struct ShowLackGemsPopupEvent {
    bool show = false;  // true when shown
    std::string reason{};  // the popup metadata entry "name" (what the gems were missing for)
    std::optional<std::vector<GemOptionShown>> listGemOptionsShown{};  // the offers shown, or none
};

// A gacha box was opened from its content popup: close the lack-of-building-shards popup too.
struct CloseLackBuildChipPopEvent {};

// The box-opening summary closed: build-menu buttons refresh their missing-shards state.
struct RefreshBuildChipPopEvent {};

// The star amount changed.
struct RefreshStarAmountEvent {};

}  // namespace GameEvents
