#pragma once
// The reward-open sequence: granters wrap their ApplyReward calls between the
// start and finish events; the sequence then shows the granted rewards one at
// a time (PlayRewardVFXEvent, answered by RewardVFXFinishedEvent) and tells the
// modal queues when everything has been shown.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Game/types/Currency.h"
#include "Game/types/CurrencyReason.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Rewards {

// A granter is about to apply rewards.
class RewardOpenSequenceStartProcessEvent : public VEventManager::GameEvent {
public:
    explicit RewardOpenSequenceStartProcessEvent(Currencies::CurrencyReason currencyReason_ = {})
        : currencyReason(currencyReason_) {}
    Currencies::CurrencyReason currencyReason{};
};

// The granter applied them; true shows them now, false keeps collecting.
class RewardOpenSequenceFinishProcessEvent : public VEventManager::GameEvent {
public:
    explicit RewardOpenSequenceFinishProcessEvent(bool rewardOpenSequenceFinish_)
        : rewardOpenSequenceFinish(rewardOpenSequenceFinish_) {}
    bool rewardOpenSequenceFinish = false;
};

// Every reward of the sequence has been shown.
class RewardOpenSequenceShownEvent : public VEventManager::GameEvent {};

// Show configured rewards: a tile is made for the first id only; later ids add waiting time.
class PlayRewardVFXEvent : public VEventManager::GameEvent {
public:
    PlayRewardVFXEvent(std::vector<std::string> listRewardId_, std::string title_, float secondsDelay_)
        : listRewardId(std::move(listRewardId_)), title(std::move(title_)), secondsDelay(secondsDelay_) {}
    std::vector<std::string> listRewardId;
    std::string title;  // empty: no ribbon
    float secondsDelay = 0.f;
};

// Show a currency amount that is not a configured reward.
class PlayDynamicRewardVFXEvent : public VEventManager::GameEvent {
public:
    PlayDynamicRewardVFXEvent(std::vector<std::string> listRewardId_, Currencies::Currency currency_, int64_t value_,
                              float secondsDelay_)
        : listRewardId(std::move(listRewardId_)), currency(currency_), value(value_), secondsDelay(secondsDelay_) {}
    std::vector<std::string> listRewardId;  // only counted
    Currencies::Currency currency{};
    int64_t value = 0;
    float secondsDelay = 0.f;
};

// The presenter showed its request to the end.
class RewardVFXFinishedEvent : public VEventManager::GameEvent {};
// Cut the presentation short (no finished event follows).
class StopRewardVFXEvent : public VEventManager::GameEvent {};
class StopDynamicRewardVFXEvent : public VEventManager::GameEvent {};

}  // namespace Bustlefield::Rewards
