#pragma once
// The friend-referral popup: the current stage's reward entries with their
// state (claimed, ready to claim, not yet), the number of friends referred,
// the claim button and the invite button. Two plates: the first stage (loop
// 0, whose rewards bring the referral attraction) and every later stage,
// each with its own buttons and slots; the stage is fixed when the popup
// shows. A game-layer popup; it follows UpdateFriendReferralVisualsEvent.
#include <optional>
#include <string>
#include <vector>

#include "Engine/DI/Container.h"
#include "Game/types/Currency.h"
#include "Game/ui/BasePopup.h"
#include "VEventManager/Subscriptions.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/ProceduralPolygons/ProceduralPolygon.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/ui/TapSubscriptions.h"

namespace GameEvents { struct UpdateFriendReferralVisualsEvent; }
namespace Bustlefield::Rewards { class IRewardsProvider; }
namespace Bustlefield::Progress { class IPlayerService; }
namespace Qn {
class IPlayerLogin;
class IUserDataServer;
}  // namespace Qn

namespace Bustlefield::Online {

class IFriendReferralManager;
class IStageRewardsService;

// The pictures of a currency's rewards, one per slot position.
struct RewardsSprites {
    Currencies::Currency type = Currencies::Currency::Gold;
    std::vector<std::string> sprites;
};

// One reward entry of a plate: its friend count and its state.
class FriendReferralRewardSlotUI : public Engine::Behaviour {
public:
    Engine::UI::Text* m_rewardFriendsText = nullptr;

    // Keeps n and shows "n friends" in the current language, following language changes.
    void SetFriendsText(int32_t friendsNum);
    virtual void SetNewSprite(const std::string& sprite) = 0;
    virtual void SetRewardAmountText(const std::string& text) = 0;
    virtual void SetNotClaimedAndNotAvailableToClaim() = 0;
    virtual void SetClaimed() = 0;
    virtual void SetAvailableToClaim() = 0;

    int32_t FriendsNum() const { return m_friendsNum; }
    const std::string& LocalizationIdentifier() const { return m_localizationIdentifier; }
    void OnDestroy() override;

private:
    void ShowFriendsText();
    std::string m_localizationIdentifier;
    int32_t m_friendsNum = 0;
    bool m_following = false;
};

// A first-stage slot: its badges say claimed, how many friends, or ready.
class FriendReferralAttractionRewardSlotUI : public FriendReferralRewardSlotUI {
public:
    Engine::GameObject* m_availableToClaimBadge = nullptr;
    Engine::GameObject* m_claimedBadge = nullptr;
    Engine::GameObject* m_friendsBadge = nullptr;

    // The first stage shows the attraction, not the amounts.
    void SetNewSprite(const std::string&) override {}
    void SetRewardAmountText(const std::string&) override {}
    void SetNotClaimedAndNotAvailableToClaim() override;
    void SetClaimed() override;
    void SetAvailableToClaim() override;
};

// A later-stage slot: the reward's picture and amount on a claimed or a not-claimed face.
class FriendReferralOtherRewardSlotUI : public FriendReferralRewardSlotUI {
public:
    Engine::GameObject* m_notClaimedSlot = nullptr;
    Engine::GameObject* m_claimedSlot = nullptr;
    Engine::GameObject* m_availableToClaimBadge = nullptr;
    Engine::UI::Image* m_rewardImageNotClaimed = nullptr;
    Engine::UI::Image* m_rewardImageClaimed = nullptr;
    Engine::UI::Text* m_rewardAmountText = nullptr;
    VModules::ProceduralPolygons::ProceduralPolygon* m_rewardAmountBackground = nullptr;
    float m_alphaColor = 0.5f;
    float m_initialAlphaColorBackground = 1;
    float m_initialAlphaColorAmoundText = 1;

    void SetNewSprite(const std::string& sprite) override;
    void SetRewardAmountText(const std::string& text) override;
    void SetNotClaimedAndNotAvailableToClaim() override;
    void SetClaimed() override;
    void SetAvailableToClaim() override;

private:
    void SetOpacities(float background, float amountText);
};

class FriendReferralPopup : public Popups::BasePopup, public Engine::DI::Injectable<FriendReferralPopup> {
public:
    static constexpr const char* kTemplateAddress = "Popups/FriendReferralPopup";
    static constexpr const char* OPENED_FROM_HUD = "OpenedFromHUD";
    static constexpr int kSlots = 5;

    FriendReferralPopup() { type = Popups::Popup::FriendReferralMenu; }
    static FriendReferralPopup* Build(Engine::Transform* parent);
    void Construct(Progress::IPlayerService* playerService, IFriendReferralManager* manager, IStageRewardsService* stageRewards,
                   Rewards::IRewardsProvider* rewards, Qn::IPlayerLogin* login, Qn::IUserDataServer* userData) {
        m_playerService = playerService;
        m_login = login;
        m_userData = userData;
        m_friendReferralManager = manager;
        m_stageRewardsService = stageRewards;
        m_rewardsProvider = rewards;
    }

    // The first stage's plate and its set.
    Engine::GameObject* m_plateFirstStage = nullptr;
    Engine::GameObject* m_claimButtonIdleFirstStage = nullptr;
    VModules::Buttons::VButtonUI* m_claimButtonFirstStage = nullptr;
    VModules::Buttons::VButtonUI* m_inviteFriendButtonFirstStage = nullptr;
    VModules::Buttons::VButtonUI* m_closeButtonFirstStage = nullptr;
    Engine::UI::Text* m_friendsCountTextFirstStage = nullptr;
    std::vector<FriendReferralRewardSlotUI*> rewardsAttractionSlots;
    // The later stages' plate and its set.
    Engine::GameObject* m_plateOtherStages = nullptr;
    Engine::GameObject* m_claimButtonIdleOtherStages = nullptr;
    VModules::Buttons::VButtonUI* m_claimButtonOtherStages = nullptr;
    VModules::Buttons::VButtonUI* m_inviteFriendButtonOtherStages = nullptr;
    VModules::Buttons::VButtonUI* m_closeButtonOtherStages = nullptr;
    Engine::UI::Text* m_friendsCountTextOtherStages = nullptr;
    std::vector<RewardsSprites> m_rewardSprites;
    std::vector<FriendReferralRewardSlotUI*> rewardsOtherSlots;

    bool m_isFirstStage = false;
    // The set chosen for the stage shown.
    Engine::GameObject* m_claimButtonIdle = nullptr;
    VModules::Buttons::VButtonUI* m_claimButton = nullptr;
    VModules::Buttons::VButtonUI* m_inviteFriendButton = nullptr;
    VModules::Buttons::VButtonUI* m_closeButton = nullptr;
    Engine::UI::Text* m_friendsCountText = nullptr;
    // The player's own code to give friends, once the platform has told it.
    Engine::UI::Text* m_ownCodeText = nullptr;

    // The slots of the plate shown.
    const std::vector<FriendReferralRewardSlotUI*>& ShownSlots() const {
        return m_isFirstStage ? rewardsAttractionSlots : rewardsOtherSlots;
    }
    // The last share record the platform gave for an invitation, if any.
    const std::optional<std::string>& LastSharePos() const { return m_lastSharePos; }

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
    std::string LoginId() const;

    Progress::IPlayerService* m_playerService = nullptr;
    IFriendReferralManager* m_friendReferralManager = nullptr;
    IStageRewardsService* m_stageRewardsService = nullptr;
    Rewards::IRewardsProvider* m_rewardsProvider = nullptr;
    Qn::IPlayerLogin* m_login = nullptr;
    Qn::IUserDataServer* m_userData = nullptr;
    std::string m_shownOwnCode;
    std::optional<std::string> m_lastSharePos;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    Popups::TapSubscriptions m_taps;
    VEventManager::Subscriptions m_subscriptions;
};

// The mark on the main menu's referral button: shown while a referral reward waits to be claimed.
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
