#pragma once
// A purchase refused for want of currency, as its opener hands it to the
// lack-of-currency popup (metadata key "blockedPurchase"): the popup converts
// gems into exactly what this purchase lacks and then completes this purchase,
// never one guessed from what another screen selected last.
#include <cstdint>
#include <string>

#include "Game/core/types/Currency.h"
#include "Game/core/types/CurrencyReason.h"

namespace Bustlefield::Currencies {

enum class BlockedPurchaseKind : int32_t {
    None = 0,
    PersistentPark = 1,  // id: park; completed by the world map's islands service
    Evolution = 2,       // id: building; completed with EvolutionStarted
    Upgrade = 3,         // id: building; completed with BuildingBeforeUpgraded
    Expansion = 4,       // id: area; completed with ParkBeforeExpanded
    Building = 5,        // id: building; completed with BuildingUnlocked
};

struct BlockedPurchase {
    static constexpr const char* METADATA_KEY = "blockedPurchase";
    BlockedPurchaseKind kind = BlockedPurchaseKind::None;
    std::string id;
    int64_t price = 0;
    Currency currency = Currency::Gold;
    CurrencyReason reason = CurrencyReason::Purchase;  // of the debit that completes it
};

}  // namespace Bustlefield::Currencies
