#pragma once
// Events of the online services: the connection and account popups and the
// friend referral.
#include <cstdint>
#include <string>

#include "Game/types/RewardType.h"
#include "VEventManager/EventManager.h"

namespace GameEvents {

// The maintenance popup's button was pressed.
struct MaintenancePopupPressed {
    std::string result{};  // "retry"
};

// The progress-conflict popup was confirmed with one copy chosen.
struct ProgressConflictPopupPressedEvent {
    bool localSelected = false;
    int32_t numberExpansionsLocal = 0;
    int32_t numberExpansionsCloud = 0;
};

// Friends were referred (the count grew by newReferrals).
struct FriendReferralUpdatedEvent {
    int32_t newReferrals = 0;
};

// The referral manager chose the stage of the login.
struct FriendReferralCurrentStageProcessedEvent {};

// The stage-rewards service has built its lists.
struct FriendReferralStageRewardsInitializedEvent {};

// The entry for the stage's last friend was claimed.
struct FriendReferralStageFinishedEvent {};

// One reward id of a claimed referral entry was paid.
struct FriendReferralRewardCollectedEvent {
    Bustlefield::Rewards::RewardType rewardType{};
    std::string rewardInfo{};
};

// A newly referred friend made an entry reachable (one per reward id).
struct FriendReferralInviteRewardedEvent {
    Bustlefield::Rewards::RewardType rewardType{};
    std::string rewardInfo{};
};

enum class FriendReferralPopupResult : int32_t { None = 0, Closed = 1, InviteFriend = 2, ClaimRewards = 3 };

struct FriendReferralPopupResultEvent {
    FriendReferralPopupResult result = FriendReferralPopupResult::None;
};

// The HUD's referral entry entered its entry state (its animation started again).
struct FriendReferralEntryTriggerStateEvent {};

// An invitation went out through a share medium. Nothing in this game raises
// it (the platform answers no share request); analytics counts it when raised.
struct FriendReferralInviteSentEvent {
    std::string media{};  // the share medium
};

// An account of another service was linked to or unlinked from the player's.
// This game offers no such account, so nothing raises them; analytics
// reports each when raised.
struct ThirdPartyAccountLinked {
    std::string source{};  // the other service
};
struct ThirdPartyAccountUnlinked {
    std::string source{};  // the other service
};

// The player swapped to another account. Nothing in this game raises it (no
// account can be linked); the offline income stops stamping the leave time
// until the next park starts when it is raised.
struct SwapAccountEvent {};

}  // namespace GameEvents
