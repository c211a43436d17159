#pragma once
// Events of the online services: the connection and account popups and the
// friend referral.
#include <cstdint>
#include <string>

#include "Game/types/RewardType.h"
#include "VEventManager/EventManager.h"

namespace GameEvents {

// The maintenance popup's button was pressed.
class MaintenancePopupPressed : public VEventManager::GameEvent {
public:
    explicit MaintenancePopupPressed(std::string result_) : result(std::move(result_)) {}
    std::string result;  // "retry"
};

// The progress-conflict popup was confirmed with one copy chosen.
class ProgressConflictPopupPressedEvent : public VEventManager::GameEvent {
public:
    ProgressConflictPopupPressedEvent(bool localSelected_, int32_t numberExpansionsLocal_, int32_t numberExpansionsCloud_)
        : localSelected(localSelected_), numberExpansionsLocal(numberExpansionsLocal_), numberExpansionsCloud(numberExpansionsCloud_) {}
    bool localSelected = false;
    int32_t numberExpansionsLocal = 0;
    int32_t numberExpansionsCloud = 0;
};

// Friends were referred (the count grew by newReferrals).
class FriendReferralUpdatedEvent : public VEventManager::GameEvent {
public:
    explicit FriendReferralUpdatedEvent(int32_t newReferrals_) : newReferrals(newReferrals_) {}
    int32_t newReferrals = 0;
};

// The referral manager chose the stage of the login.
class FriendReferralCurrentStageProcessedEvent : public VEventManager::GameEvent {};

// The stage-rewards service has built its lists.
class FriendReferralStageRewardsInitializedEvent : public VEventManager::GameEvent {};

// The entry for the stage's last friend was claimed.
class FriendReferralStageFinishedEvent : public VEventManager::GameEvent {};

// One reward id of a claimed referral entry was paid.
class FriendReferralRewardCollectedEvent : public VEventManager::GameEvent {
public:
    FriendReferralRewardCollectedEvent(Bustlefield::Rewards::RewardType rewardType_, std::string rewardInfo_)
        : rewardType(rewardType_), rewardInfo(std::move(rewardInfo_)) {}
    Bustlefield::Rewards::RewardType rewardType{};
    std::string rewardInfo;
};

// A newly referred friend made an entry reachable (one per reward id).
class FriendReferralInviteRewardedEvent : public VEventManager::GameEvent {
public:
    FriendReferralInviteRewardedEvent(Bustlefield::Rewards::RewardType rewardType_, std::string rewardInfo_)
        : rewardType(rewardType_), rewardInfo(std::move(rewardInfo_)) {}
    Bustlefield::Rewards::RewardType rewardType{};
    std::string rewardInfo;
};

enum class FriendReferralPopupResult : int32_t { None = 0, Closed = 1, InviteFriend = 2, ClaimRewards = 3 };

class FriendReferralPopupResultEvent : public VEventManager::GameEvent {
public:
    explicit FriendReferralPopupResultEvent(FriendReferralPopupResult result_) : result(result_) {}
    FriendReferralPopupResult result = FriendReferralPopupResult::None;
};

// A friend's referral code was taken by the platform and its reward paid.
class FriendReferralCodeRedeemedEvent : public VEventManager::GameEvent {
public:
    FriendReferralCodeRedeemedEvent(std::string code_, std::string rewardId_) : code(std::move(code_)), rewardId(std::move(rewardId_)) {}
    std::string code;
    std::string rewardId;
};

}  // namespace GameEvents
