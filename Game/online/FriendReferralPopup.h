#pragma once
// The friend-referral popup: the current stage's reward entries with their
// state (claimed, ready to claim, not yet), the number of friends referred,
// the claim button and the invite button (the platform's share record: the
// player's own code to give friends). A game-layer popup; it follows
// UpdateFriendReferralVisualsEvent.
#include <string>
#include <vector>

#include "Engine/DI/Container.h"
#include "Game/ui/BasePopup.h"
#include "VEventManager/Subscriptions.h"
#include "VModules/Buttons/VButtonUI.h"
#include "Game/parks/events/ParkEvents.h"

namespace GameEvents { struct UpdateFriendReferralVisualsEvent; }
namespace Bustlefield::Rewards { class IRewardsProvider; }

namespace Bustlefield::Online {

class IFriendReferralManager;
class IStageRewardsService;

// One reward entry: its friend count, its reward and its state.
struct FriendReferralRewardSlotUI {
    Engine::GameObject* root = nullptr;
    Engine::UI::Text* friendsText = nullptr;
    Engine::UI::Text* rewardText = nullptr;
    Engine::UI::Text* stateText = nullptr;
    int32_t friendsNum = 0;
    enum class State { NotAvailable, Available, Claimed } state = State::NotAvailable;
    void SetFriendsText(int32_t friends);
    void SetState(State s);
};

class FriendReferralPopup : public Popups::BasePopup, public Engine::DI::Injectable<FriendReferralPopup> {
public:
    static constexpr const char* kTemplateAddress = "Popups/FriendReferralPopup";
    static constexpr const char* OPENED_FROM_HUD = "OpenedFromHUD";
    static constexpr int kSlots = 5;

    FriendReferralPopup() { type = Popups::Popup::FriendReferralMenu; }
    static FriendReferralPopup* Build(Engine::Transform* parent);
    void Construct(IFriendReferralManager* manager, IStageRewardsService* stageRewards, Rewards::IRewardsProvider* rewards) {
        m_friendReferralManager = manager;
        m_stageRewardsService = stageRewards;
        m_rewardsProvider = rewards;
    }

    VModules::Buttons::VButtonUI* m_claimButton = nullptr;
    Engine::GameObject* m_claimButtonIdle = nullptr;
    VModules::Buttons::VButtonUI* m_inviteFriendButton = nullptr;
    VModules::Buttons::VButtonUI* m_closeButton = nullptr;
    Engine::UI::Text* m_friendsCountText = nullptr;
    Engine::UI::Text* m_ownCodeText = nullptr;
    std::vector<FriendReferralRewardSlotUI> m_slots;

    void Update() override;

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void SetUpSlots();
    void UpdateVisuals();
    void OnVisuals(const GameEvents::UpdateFriendReferralVisualsEvent&);
    void Claim();
    void Invite();
    void ShowCode();

    IFriendReferralManager* m_friendReferralManager = nullptr;
    IStageRewardsService* m_stageRewardsService = nullptr;
    Rewards::IRewardsProvider* m_rewardsProvider = nullptr;
    std::string m_shownOwnCode;
    std::vector<std::pair<VModules::Buttons::VButtonUI*, int>> m_listeners;
    VEventManager::Subscriptions m_subscriptions;
};

// The mark on a referral button (the main menu's, the referral attraction's):
// shown while a referral reward waits to be claimed.
class FriendReferralNotification : public Engine::Behaviour, public Engine::DI::Injectable<FriendReferralNotification> {
public:
    Engine::GameObject* m_mark = nullptr;
    void Construct(IFriendReferralManager* manager) { m_friendReferralManager = manager; }
    void OnEnable() override;
    void OnDisable() override { m_subscriptions.Clear(); }
    void SetNotificationActive(bool active) {
        if (m_mark) m_mark->SetActive(active);
    }

private:
    void OnVisuals(const GameEvents::UpdateFriendReferralVisualsEvent& e);
    IFriendReferralManager* m_friendReferralManager = nullptr;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Online
