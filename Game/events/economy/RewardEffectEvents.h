#pragma once
// What a granted reward asks of the services that own its effect (gacha boxes,
// builders' huts, big shows, friend referral, products): the reward catalogue
// raises these and the owning service carries the effect out.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "Engine/Time/DateTime.h"
#include "Game/core/events/EventTypes.h"
#include "Game/types/GachaOpenReason.h"
#include "Game/types/GachaVisualType.h"
#include "Game/types/PopupReason.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Gacha { class GachaResult; }

namespace GameEvents {

// Open a gacha box (the gacha service queues its opening).
struct OpenGachaRequestEvent {
    std::string gachaBoxId{};
    Bustlefield::Popups::PopupReason gachaSource{};
    Bustlefield::Gacha::GachaOpenReason gachaOpenReason{};
};

// Show a gacha box's content popup.
struct OpenGachaContentInfoRequestEvent {
    std::string gachaBoxId{};
    bool showGettingChestButton = false;
    Bustlefield::Popups::PopupReason gachaSource{};
};

// Play the queued box in the box-opening scene; answered by the finish event
// (at once when no box is queued).
struct GachaOpenSequenceTriggerStartEvent {};
struct GachaOpenSequenceTriggerFinishEvent {};

// A builders' hut was granted.
struct BuildersHutBoughtEvent {};

// A big-show section is restored by a reward.
struct BigShowSectionReward {
    std::string id{};  // the reward id
};

// The big show's income multiplier granted by a reward.
struct BigShowMultiplierReward {
    std::string id{};  // the reward id
    float multiplierValue = 0.f;
};

// Referrals granted by a reward.
struct AddFriendReferralEvent {
    int32_t newReferrals = 0;
};

// A product is recorded as bought without a payment.
struct PurchaseWithoutPaymentEvent {
    Purchase purchaseType{};
};

// A gacha box was rolled; its rewards follow. The drawn rewards are the box
// service's record (Game/economy/gacha/GachaRecords.h), shared so a listener
// may keep it.
struct SetupGachaResultSequenceEvent {
    std::string gachaBoxId{};
    Bustlefield::Gacha::GachaVisualType gachaVisualType{};
    bool isFree = false;  // the box was free when opened
    std::shared_ptr<const Bustlefield::Gacha::GachaResult> gachaResult = nullptr;
};

// A gacha box's free countdown ended.
struct FreeGachaBoxAvailableEvent {
    std::string gachaBoxId{};
};

// A box's free countdown got a new end (UTC).
struct FreeGachaBoxTimerStartedEvent {
    std::string gachaBoxId{};
    Engine::DateTime nextFreeDate{};
};

// A box opened after an advertisement has been paid for and moved on.
struct GachaBoxOpenedThroughAdsProcessedEvent {
    std::string gachaBoxId{};
};

// The box-opening show of a box started, and closed.
struct GachaOpenSequenceStartedEvent {
    std::string gachaBoxId{};
};
struct GachaOpenSequenceFinishedEvent {
    std::string gachaBoxId{};
};

// Drop every queued box-opening show.
struct ClearGachaOpenSequenceEvent {};

// A box's content popup closed (reported only).
struct GachaContentInfoClosedEvent {
    std::string gachaBoxId{};
};

}  // namespace GameEvents
