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
class OpenGachaRequestEvent : public VEventManager::GameEvent {
public:
    OpenGachaRequestEvent(std::string gachaBoxId_, Bustlefield::Popups::PopupReason gachaSource_,
                          Bustlefield::Gacha::GachaOpenReason gachaOpenReason_)
        : gachaBoxId(std::move(gachaBoxId_)), gachaSource(gachaSource_), gachaOpenReason(gachaOpenReason_) {}

    std::string gachaBoxId;
    Bustlefield::Popups::PopupReason gachaSource{};
    Bustlefield::Gacha::GachaOpenReason gachaOpenReason{};
};

// Show a gacha box's content popup.
class OpenGachaContentInfoRequestEvent : public VEventManager::GameEvent {
public:
    OpenGachaContentInfoRequestEvent(std::string gachaBoxId_, bool showGettingChestButton_,
                                     Bustlefield::Popups::PopupReason gachaSource_)
        : gachaBoxId(std::move(gachaBoxId_)), showGettingChestButton(showGettingChestButton_), gachaSource(gachaSource_) {}

    std::string gachaBoxId;
    bool showGettingChestButton = false;
    Bustlefield::Popups::PopupReason gachaSource{};
};

// Play the queued box in the box-opening scene; answered by the finish event
// (at once when no box is queued).
class GachaOpenSequenceTriggerStartEvent : public VEventManager::GameEvent {};
class GachaOpenSequenceTriggerFinishEvent : public VEventManager::GameEvent {};

// A builders' hut was granted.
class BuildersHutBoughtEvent : public VEventManager::GameEvent {};

// A big-show section is restored by a reward.
class BigShowSectionReward : public VEventManager::GameEvent {
public:
    explicit BigShowSectionReward(std::string id_) : id(std::move(id_)) {}
    std::string id;  // the reward id
};

// The big show's income multiplier granted by a reward.
class BigShowMultiplierReward : public VEventManager::GameEvent {
public:
    BigShowMultiplierReward(std::string id_, float multiplierValue_) : id(std::move(id_)), multiplierValue(multiplierValue_) {}
    std::string id;  // the reward id
    float multiplierValue = 0.f;
};

// Referrals granted by a reward.
class AddFriendReferralEvent : public VEventManager::GameEvent {
public:
    explicit AddFriendReferralEvent(int32_t newReferrals_) : newReferrals(newReferrals_) {}
    int32_t newReferrals = 0;
};

// A product is recorded as bought without a payment.
class PurchaseWithoutPaymentEvent : public VEventManager::GameEvent {
public:
    explicit PurchaseWithoutPaymentEvent(Purchase purchaseType_) : purchaseType(purchaseType_) {}
    Purchase purchaseType{};
};

// A gacha box was rolled; its rewards follow. The drawn rewards are the box
// service's record (Game/economy/gacha/GachaRecords.h), shared so a listener
// may keep it.
class SetupGachaResultSequenceEvent : public VEventManager::GameEvent {
public:
    SetupGachaResultSequenceEvent(std::string gachaBoxId_, Bustlefield::Gacha::GachaVisualType gachaVisualType_, bool isFree_,
                                  std::shared_ptr<const Bustlefield::Gacha::GachaResult> gachaResult_ = nullptr)
        : gachaBoxId(std::move(gachaBoxId_)), gachaVisualType(gachaVisualType_), isFree(isFree_),
          gachaResult(std::move(gachaResult_)) {}
    std::string gachaBoxId;
    Bustlefield::Gacha::GachaVisualType gachaVisualType{};
    bool isFree = false;  // the box was free when opened
    std::shared_ptr<const Bustlefield::Gacha::GachaResult> gachaResult;
};

// A gacha box's free countdown ended.
class FreeGachaBoxAvailableEvent : public VEventManager::GameEvent {
public:
    explicit FreeGachaBoxAvailableEvent(std::string gachaBoxId_) : gachaBoxId(std::move(gachaBoxId_)) {}
    std::string gachaBoxId;
};

// A box's free countdown got a new end (UTC).
class FreeGachaBoxTimerStartedEvent : public VEventManager::GameEvent {
public:
    FreeGachaBoxTimerStartedEvent(std::string gachaBoxId_, Engine::DateTime nextFreeDate_)
        : gachaBoxId(std::move(gachaBoxId_)), nextFreeDate(nextFreeDate_) {}
    std::string gachaBoxId;
    Engine::DateTime nextFreeDate;
};

// A box opened after an advertisement has been paid for and moved on.
class GachaBoxOpenedThroughAdsProcessedEvent : public VEventManager::GameEvent {
public:
    explicit GachaBoxOpenedThroughAdsProcessedEvent(std::string gachaBoxId_) : gachaBoxId(std::move(gachaBoxId_)) {}
    std::string gachaBoxId;
};

// The box-opening show of a box started, and closed.
class GachaOpenSequenceStartedEvent : public VEventManager::GameEvent {
public:
    explicit GachaOpenSequenceStartedEvent(std::string gachaBoxId_) : gachaBoxId(std::move(gachaBoxId_)) {}
    std::string gachaBoxId;
};
class GachaOpenSequenceFinishedEvent : public VEventManager::GameEvent {
public:
    explicit GachaOpenSequenceFinishedEvent(std::string gachaBoxId_) : gachaBoxId(std::move(gachaBoxId_)) {}
    std::string gachaBoxId;
};

// Drop every queued box-opening show.
class ClearGachaOpenSequenceEvent : public VEventManager::GameEvent {};

// A box's content popup closed (reported only).
class GachaContentInfoClosedEvent : public VEventManager::GameEvent {
public:
    explicit GachaContentInfoClosedEvent(std::string gachaBoxId_) : gachaBoxId(std::move(gachaBoxId_)) {}
    std::string gachaBoxId;
};

}  // namespace GameEvents
