#pragma once
// The online services' analytics: what the player did in the connection,
// account and referral popups, one record a line in the log with the
// analytics names (upper case) and parameter keys (lower case), for the
// analytics module to send.
#include "Engine/DI/Hooks.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/screens/ScreenReportEvents.h"
#include "Game/events/online/OnlineEvents.h"

namespace GameEvents {
struct MaintenancePopupPressed;
struct ProgressConflictPopupPressedEvent;
struct FriendReferralPopupResultEvent;
struct FriendReferralRewardCollectedEvent;
struct FriendReferralInviteRewardedEvent;
struct AccountDeletionScreenPressedEvent;
}  // namespace GameEvents

namespace Bustlefield::Online {

class OnlineAnalytics : public Engine::DI::IInitializable, public Engine::DI::IDisposable {
public:
    using Interfaces = Engine::DI::Interfaces<Engine::DI::IInitializable, Engine::DI::IDisposable>;
    void Initialize() override;
    void Dispose() override { m_subscriptions.Clear(); }

private:
    void OnMaintenance(const GameEvents::MaintenancePopupPressed& e);
    void OnProgressConflict(const GameEvents::ProgressConflictPopupPressedEvent& e);
    void OnReferralPopup(const GameEvents::FriendReferralPopupResultEvent& e);
    void OnRewardCollected(const GameEvents::FriendReferralRewardCollectedEvent& e);
    void OnInviteRewarded(const GameEvents::FriendReferralInviteRewardedEvent& e);
    void OnDeletionScreen(const GameEvents::AccountDeletionScreenPressedEvent& e);
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Online
