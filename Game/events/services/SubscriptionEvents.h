#pragma once
// Expiry timers: a feature asks for a timer with an end date, may withdraw it,
// and hears when it has expired. The timer service is reached only through
// these three events.
#include <string>
#include <utility>

#include "Engine/Time/DateTime.h"
#include "VEventManager/EventManager.h"

namespace GameEvents {

// The channel of an expiry timer.
enum class Subscription {
    Cinema = 0,
    AttractionShards = 1,
    Construction = 2,
    RevenueBooster = 3,
    TaskBoard = 4,
    BigShowCastleShow = 5,
    BigShowPyramidShow = 6,
    BigShowCastleCooldown = 7,
    BigShowPyramidCooldown = 8,
    VIP = 9,
    VIPCurrentDay = 10,
    Concert = 11,
};

// The channel's name ("TaskBoard", "BigShowCastleCooldown"); the number for a value outside the set.
inline std::string SubscriptionName(Subscription s) {
    switch (s) {
        case Subscription::Cinema: return "Cinema";
        case Subscription::AttractionShards: return "AttractionShards";
        case Subscription::Construction: return "Construction";
        case Subscription::RevenueBooster: return "RevenueBooster";
        case Subscription::TaskBoard: return "TaskBoard";
        case Subscription::BigShowCastleShow: return "BigShowCastleShow";
        case Subscription::BigShowPyramidShow: return "BigShowPyramidShow";
        case Subscription::BigShowCastleCooldown: return "BigShowCastleCooldown";
        case Subscription::BigShowPyramidCooldown: return "BigShowPyramidCooldown";
        case Subscription::VIP: return "VIP";
        case Subscription::VIPCurrentDay: return "VIPCurrentDay";
        case Subscription::Concert: return "Concert";
    }
    return std::to_string(static_cast<int>(s));
}

// Start a timer that ends at `date` (game-clock time), or replace the one with the same id.
// Without an id (or with an empty one) the channel's name is the id.
struct SubscriptionRequest {
    Engine::DateTime date{};
    Subscription subscription{};
    std::string id = SubscriptionName(subscription);

    // The timer's id: an empty one names the channel too.
    std::string Id() const { return id.empty() ? SubscriptionName(subscription) : id; }
};

// Withdraw a timer silently; the id is the one it was requested with.
struct SubscriptionCancel {
    Subscription subscription{};
    std::string id{};
};

// A timer's end date has been reached.
struct SubscriptionExpired {
    Subscription subscription{};
    std::string id{};
};

}  // namespace GameEvents
