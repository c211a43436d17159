/*
 * Turns online events into analytics lines in the log. Initialize subscribes one handler per event
 * type; each handler formats its event's fields as "key=value" pairs and passes them to Report,
 * which writes name and pairs under the "Analytics" tag. The handlers keep no state and do not
 * call each other, so their order does not matter. The friend-referral popup reaches this code
 * through the result event it raises on closing and claiming.
 */
#include "Game/online/OnlineAnalytics.h"

#include <string>

#include "Game/events/screens/ScreenReportEvents.h"
#include "Game/events/online/OnlineEvents.h"
#include "Game/core/log/BFTLogger.h"

namespace Bustlefield::Online {

namespace {
void Report(const std::string& name, const std::string& parameters) { BFTLogger::Log(name + " {" + parameters + "}", "Analytics"); }
// Makes a std::string of the type's name so that the handlers can join it to literals with +.
std::string Type(Rewards::RewardType type) { return std::string(Rewards::ToString(type)); }
}  // namespace

void OnlineAnalytics::Initialize() {
    m_subscriptions.Listen<GameEvents::MaintenancePopupPressed>(this, &OnlineAnalytics::OnMaintenance);
    m_subscriptions.Listen<GameEvents::ProgressConflictPopupPressedEvent>(this, &OnlineAnalytics::OnProgressConflict);
    m_subscriptions.Listen<GameEvents::FriendReferralPopupResultEvent>(this, &OnlineAnalytics::OnReferralPopup);
    m_subscriptions.Listen<GameEvents::FriendReferralRewardCollectedEvent>(this, &OnlineAnalytics::OnRewardCollected);
    m_subscriptions.Listen<GameEvents::FriendReferralInviteRewardedEvent>(this, &OnlineAnalytics::OnInviteRewarded);
    m_subscriptions.Listen<GameEvents::AccountDeletionScreenPressedEvent>(this, &OnlineAnalytics::OnDeletionScreen);
}

void OnlineAnalytics::OnMaintenance(const GameEvents::MaintenancePopupPressed& e) {
    Report("MAINTENANCE_POPUP_PRESSED", "result=" + e.result);
}

void OnlineAnalytics::OnProgressConflict(const GameEvents::ProgressConflictPopupPressedEvent& e) {
    // The std::string at the front is needed because two character pointers cannot be added. The
    // brackets around the choice matter too: + binds tighter than ?:, so without them the joined
    // text would become the condition.
    Report("PROGRESS_CONFLICT_SELECTED", std::string("local_selected=") + (e.localSelected ? "true" : "false") +
                                             ", expansions_local=" + std::to_string(e.numberExpansionsLocal) +
                                             ", expansions_cloud=" + std::to_string(e.numberExpansionsCloud));
}

void OnlineAnalytics::OnReferralPopup(const GameEvents::FriendReferralPopupResultEvent& e) {
    // Indexed by the enum's numeric value, so the names must stand in the enum's order. A new
    // result needs its name here and a higher limit in the test below.
    static const char* const kResults[] = {"None", "Closed", "InviteFriend", "ClaimRewards"};
    const auto i = static_cast<size_t>(e.result);
    // A value outside the table is reported as "None" instead of reading past its end; a negative
    // one becomes a huge size_t and takes the same way.
    Report("FRIEND_REFERRAL_POPUP_RESULT", std::string("result=") + (i < 4 ? kResults[i] : "None"));
}

void OnlineAnalytics::OnRewardCollected(const GameEvents::FriendReferralRewardCollectedEvent& e) {
    Report("FRIEND_REFERRAL_REWARD_COLLECTED", "reward_type=" + Type(e.rewardType) + ", reward_info=" + e.rewardInfo);
}

void OnlineAnalytics::OnInviteRewarded(const GameEvents::FriendReferralInviteRewardedEvent& e) {
    Report("FRIEND_REFERRAL_INVITE_REWARDED", "reward_type=" + Type(e.rewardType) + ", reward_info=" + e.rewardInfo);
}

void OnlineAnalytics::OnDeletionScreen(const GameEvents::AccountDeletionScreenPressedEvent& e) {
    Report("ACCOUNT_DELETION_SCREEN_PRESSED", "screen_id=" + e.screenId + ", closed=" + (e.closed ? "true" : "false"));
}

}  // namespace Bustlefield::Online
