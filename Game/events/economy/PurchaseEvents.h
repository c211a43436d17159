#pragma once
// Payments, store orders and the purchasable features.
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

// Where the purchase the player may make next is offered: reported with that purchase.
enum class PurchasePlacement : int32_t { screen_feature = 0, store = 1, gems_instant_purchase = 2, offline_income_popup = 3 };

struct SetPurchasePlacementEvent {
    PurchasePlacement placement = PurchasePlacement::screen_feature;
};

// The builders' hut purchase screen was answered.
struct BuilderScreenPressedEvent {
    std::string screenId{};  // "buy_builders_hut"
    std::string result{};    // "spend_gems" or "close"
};

// The money vault purchase screen was answered.
struct MoneyVaultScreenPressedEvent {
    std::string screenId{};  // "buy_money_vault"
    std::string result{};    // "spend_gems" or "close"
};

// The store set-up ended.
struct PurchaseManagerInitialized {
    bool success = false;  // true when initialised
};

// A purchasable building offer became visible in the park.
struct PurchaseFeatureAppeared {
    Purchase purchase{};  // the store item
};

// A feature became available.
struct FeatureAppeared {
    std::string name{};  // feature name ("fireworks")
};

// A payment started.
struct ItemPurchaseStarted {
    Purchase purchaseId{};  // the store item
    bool isOffer = false;  // true for an offer
};

// A payment order is about to go to the platform: what it is for is saved now
// (the order is sent once the writes queued by the listeners have landed), so
// that a run that stops before the payment's answer still knows it.
struct PurchaseOrderSending {
    Purchase purchaseId{};  // the store item
    bool isOffer = false;  // true for an offer
};

// A paid item was recorded (then saved with reason "购买完成"); listeners deliver their own contents.
struct ItemPurchased {
    Purchase purchaseId{};  // the store item
    std::string orderId{};  // the publisher's order id
    bool isLostOrder = false;  // true for an order paid earlier and delivered after start-up
    bool restoredPurchase = false;  // true for a restored purchase
    bool isFinish = false;  // true when the order is complete
};

// An order paid earlier and delivered after start-up (or an exchange-code grant) whose item has no direct reward or is already owned.
struct LostTradeItemPurchaser {
    Purchase purchaseId{};  // the store item
    bool restoredPurchase = false;  // false
    bool isFinish = false;  // true
    std::string tradeId{};  // the order id (empty for an exchange-code grant)
};

// A premium slot is enabled with its store item.
struct PremiumRideAvailableEvent {
    Purchase purchase{};  // the store item
};

// The remove-ads purchase was recorded.
struct NoAdsPurchasedEvent {
    bool noAdsPurchased = false;  // new remove-ads state
    bool restored = false;  // true for a restored purchase
};

}  // namespace GameEvents
