#pragma once
// The reward-open sequence: granters wrap their ApplyReward calls between the
// start and finish events; the sequence then shows the granted rewards one at
// a time (PlayRewardVFXEvent, answered by RewardVFXFinishedEvent) and tells the
// modal queues when everything has been shown. A sequence whose park goes ends
// there, and one that no presenter hears moves on: nothing waits on a scene
// that is gone.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Game/types/Currency.h"
#include "Game/types/CurrencyReason.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Currencies { class CurrencyItem; }

namespace Bustlefield::Rewards {

// A granter is about to apply rewards.
struct RewardOpenSequenceStartProcessEvent {
    Currencies::CurrencyReason currencyReason{};
};

// The granter applied them; true shows them now, false keeps collecting.
struct RewardOpenSequenceFinishProcessEvent {
    bool rewardOpenSequenceFinish = false;
};

// Every reward of the sequence has been shown.
struct RewardOpenSequenceShownEvent {};

// Show configured rewards: a tile is made for the first id only; later ids add waiting time.
struct PlayRewardVFXEvent {
    std::vector<std::string> listRewardId{};
    std::string title{};  // empty: no ribbon
    float secondsDelay = 0.f;
    // Set by a presenter that hears the request, busy or not: a request that
    // stays unheard (its park's level is gone) has no end to wait for.
    bool presenterListening = false;
};

// Show a currency amount that is not a configured reward.
struct PlayDynamicRewardVFXEvent {
    std::vector<std::string> listRewardId{};  // only counted
    Currencies::Currency currency{};
    int64_t value = 0;
    float secondsDelay = 0.f;
};

// The presenter's presentation is over: shown to the end, or cut short
// (stopped, or its presenter disabled or destroyed with its level).
struct RewardVFXFinishedEvent {};
// Cut the presentation short.
struct StopRewardVFXEvent {};
struct StopDynamicRewardVFXEvent {};

// A claimed currency amount joined the sequence's queue: it is already in the
// balance, and its coins will fly to its counter when its tile is shown.
struct ClaimedCurrencyQueuedEvent {
    Currencies::Currency currency{};
    int64_t amount = 0;
};

// Asks for the on-screen counter of a currency; the counter showing it answers.
struct CurrencyCounterQuery {
    Currencies::Currency currency{};
    Currencies::CurrencyItem* counter = nullptr;  // set by the answering counter
};

}  // namespace Bustlefield::Rewards
