#include "Game/online/FriendReferralPopup.h"

#include "Engine/UI/UI.h"
#include "Game/parks/events/ParkEvents.h"
#include "Game/online/events/OnlineEvents.h"
#include "Game/core/formatting/NumbersFormatter.h"
#include "Game/services/localization/Localization.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/RewardInfo.h"
#include "Game/economy/RewardsManager.h"
#include "Game/online/FriendReferral.h"
#include "Game/ui/PopupLayout.h"
#include "Game/ui/PopupParts.h"
#include "VEventManager/EventManager.h"
#include "VModules/Localization/TextKeys.h"

using VModules::Localization::Tr;

namespace Bustlefield::Online {

namespace {
constexpr const char* kTag = "FriendReferral";
const Engine::Color kInk(0.25f, 0.18f, 0.1f, 1);
auto& Bus() { return VEventManager::EventManager::Instance(); }

Engine::UI::Text* Label(const char* name, Engine::Transform* parent, Engine::Vector2 size, Engine::Vector2 at, int font) {
    auto* text = Popups::AddText(name, parent, size, at, font);
    text->color = kInk;
    return text;
}
}  // namespace

void FriendReferralRewardSlotUI::SetFriendsText(int32_t friends) {
    friendsNum = friends;
    const char* id = friends == 1 ? "POPUP_FRIEND_REFERRAL_FRIEND" : friends > 4 ? "POPUP_FRIEND_REFERRAL_FRIENDS_5" : "POPUP_FRIEND_REFERRAL_FRIENDS";
    if (friendsText) friendsText->SetText(std::to_string(friends) + " " + Localization::GetText(id));
}

void FriendReferralRewardSlotUI::SetState(State s) {
    state = s;
    if (!stateText) return;
    stateText->SetText(s == State::Claimed   ? Tr(TextKeys::POPUP_FRIEND_REFERRAL_CLAIMED)
                       : s == State::Available ? Tr(TextKeys::POPUP_FRIEND_REFERRAL_REWARD_AVAILABLE)
                                               : std::string());
}

FriendReferralPopup* FriendReferralPopup::Build(Engine::Transform* parent) {
    auto layout = Popups::BuildDialog("FriendReferralPopup", parent, Tr(TextKeys::POPUP_FRIEND_REFERRAL_TITLE),
                                      Tr(TextKeys::POPUP_FRIEND_REFERRAL_CLAIM_BUTTON));
    layout.root->SetActive(false);
    Popups::Place(layout.panel->gameObject(), {900, 1500}, {0, 0});
    auto* panel = layout.panel->transform();
    auto* popup = layout.root->AddComponent<FriendReferralPopup>();
    layout.message->SetText(Tr(TextKeys::POPUP_FRIEND_REFERRAL_REWARDS_DESCRIPTION));
    layout.message->fontSize = 30;
    Popups::Place(layout.message->gameObject(), {800, 100}, {0, 590});
    popup->m_closeButton = Popups::AddButton("CloseButton", panel, Tr(TextKeys::MENU_CLOSE), {200, 80}, {320, 690}, nullptr, true);
    popup->m_friendsCountText = Label("FriendsCount", panel, {800, 60}, {0, 510}, 34);
    for (int i = 0; i < kSlots; ++i) {
        FriendReferralRewardSlotUI slot;
        slot.root = Popups::AddImage("RewardSlot", panel, {800, 90}, {0, 420.f - 100.f * i}, Engine::Color(1, 0.97f, 0.9f, 1))->gameObject();
        slot.friendsText = Label("Friends", slot.root->transform(), {260, 80}, {-260, 0}, 30);
        slot.rewardText = Label("Reward", slot.root->transform(), {260, 80}, {0, 0}, 30);
        slot.stateText = Label("State", slot.root->transform(), {260, 80}, {260, 0}, 28);
        popup->m_slots.push_back(slot);
    }
    // The claim button is the dialog's own; its idle look shows while nothing can be claimed.
    popup->m_claimButton = layout.button;
    layout.button->gameObject()->SetName("ClaimButton");
    Popups::Place(layout.button->gameObject(), {360, 110}, {-200, -110});
    auto* idle = Popups::AddImage("ClaimButtonIdle", panel, {360, 110}, {-200, -110}, Engine::Color(0.6f, 0.6f, 0.6f, 1));
    Label("Label", idle->transform(), {360, 110}, {}, 40)->SetText(Tr(TextKeys::POPUP_FRIEND_REFERRAL_CLAIM_BUTTON));
    popup->m_claimButtonIdle = idle->gameObject();
    popup->m_inviteFriendButton =
        Popups::AddButton("InviteButton", panel, Tr(TextKeys::POPUP_FRIEND_REFERRAL_INVITE_BUTTON), {360, 110}, {200, -110});
    popup->m_ownCodeText = Label("OwnCode", panel, {800, 60}, {0, -200}, 30);

    return popup;
}

void FriendReferralPopup::OnShow() {
    BFTLogger::Log("拉取好友邀请配置: " + (m_friendReferralManager ? m_friendReferralManager->OwnCode() : std::string()), kTag);
    m_subscriptions.Listen<GameEvents::UpdateFriendReferralVisualsEvent>(this, &FriendReferralPopup::OnVisuals);
    auto listen = [this](VModules::Buttons::VButtonUI* button, std::function<void()> fn) {
        if (button) m_listeners.emplace_back(button, button->OnTap().AddListener(std::move(fn)));
    };
    listen(m_claimButton, [this] { Claim(); });
    listen(m_inviteFriendButton, [this] { Invite(); });
    listen(m_closeButton, [this] {
        HidePopup();
        Bus().Raise(
            GameEvents::FriendReferralPopupResultEvent{.result = GameEvents::FriendReferralPopupResult::Closed});
    });
    SetUpSlots();
    UpdateVisuals();
    // The share record tells the player's own code and any friend who joined meanwhile.
    if (m_friendReferralManager) m_friendReferralManager->CheckFriendReferralsReceived();
}

void FriendReferralPopup::OnHide() {
    m_subscriptions.Clear();
    for (auto& [button, id] : m_listeners)
        if (button) button->OnTap().RemoveListener(id);
    m_listeners.clear();
}

void FriendReferralPopup::SetUpSlots() {
    std::vector<FriendReferralStageReward> entries;
    if (m_stageRewardsService) entries = m_stageRewardsService->RewardsCurrentStage();
    const int32_t before = m_friendReferralManager ? m_friendReferralManager->GetCurrentStageInitialFriends() : 0;
    const size_t n = entries.size();
    for (size_t i = 0; i < m_slots.size(); ++i) {
        auto& slot = m_slots[i];
        const bool used = i < n;
        if (slot.root) slot.root->SetActive(used);
        if (!used) continue;
        // Slot 0 holds the entry for one friend: the text lists them from the most friends down.
        const auto& entry = entries[n - 1 - i];
        slot.SetFriendsText(before + entry.friends);
        std::string reward;
        if (!entry.rewards.empty() && m_rewardsProvider) {
            if (auto info = m_rewardsProvider->GetReward(entry.rewards.front()); info && info->Currency)
                reward = NumbersFormatter::ToKMB(info->GetCurrency(*info->Currency)) + " " +
                         Localization::GetText(*info->Currency == Currencies::Currency::Gems ? "SHOP_HEADER_GEMS" : "SHOP_HEADER_GOLD");
        }
        if (slot.rewardText) slot.rewardText->SetText(reward);
    }
}

void FriendReferralPopup::UpdateVisuals() {
    if (!m_friendReferralManager) return;
    const bool available = m_friendReferralManager->RewardsAvailableToClaim();
    if (m_claimButton) m_claimButton->gameObject()->SetActive(available);
    if (m_claimButtonIdle) m_claimButtonIdle->SetActive(!available);
    std::vector<FriendReferralStageReward> entries;
    if (m_stageRewardsService) entries = m_stageRewardsService->RewardsCurrentStage();
    const int32_t k = m_friendReferralManager->GetCurrentStageRewardsClaimed();
    const int32_t m = m_friendReferralManager->GetCurrentStageRewardsToClaim();
    for (size_t i = 0; i < m_slots.size() && i < entries.size(); ++i) {
        const int32_t friends = entries[entries.size() - 1 - i].friends;
        m_slots[i].SetState(friends <= k       ? FriendReferralRewardSlotUI::State::Claimed
                            : friends <= k + m ? FriendReferralRewardSlotUI::State::Available
                                               : FriendReferralRewardSlotUI::State::NotAvailable);
    }
    if (m_friendsCountText)
        m_friendsCountText->SetText(Tr(TextKeys::POPUP_FRIEND_REFERRAL_FRIENDS_COUNTER) + " " +
                                    std::to_string(m_friendReferralManager->TotalFriendsReferred()));
    ShowCode();
}

void FriendReferralPopup::ShowCode() {
    if (m_ownCodeText && m_friendReferralManager) {
        const std::string& own = m_friendReferralManager->OwnCode();
        m_ownCodeText->SetText(own.empty() ? std::string() : Tr(TextKeys::POPUP_FRIEND_REFERRAL_OWN_CODE) + " " + own);
    }
}

void FriendReferralPopup::Update() {
    // The platform tells the player's own code a few frames after the popup asked.
    if (m_friendReferralManager && m_friendReferralManager->OwnCode() != m_shownOwnCode) {
        m_shownOwnCode = m_friendReferralManager->OwnCode();
        ShowCode();
    }
}

void FriendReferralPopup::OnVisuals(const GameEvents::UpdateFriendReferralVisualsEvent&) {
    SetUpSlots();
    UpdateVisuals();
}

void FriendReferralPopup::Claim() {
    if (m_stageRewardsService) m_stageRewardsService->ClaimStageRewards();
    HidePopup();
    Bus().Raise(
        GameEvents::FriendReferralPopupResultEvent{.result = GameEvents::FriendReferralPopupResult::ClaimRewards});
}

void FriendReferralPopup::Invite() {
    if (!m_friendReferralManager) return;
    m_friendReferralManager->CheckFriendReferralsReceived();
    ShowCode();
}

void FriendReferralNotification::OnEnable() {
    m_subscriptions.Listen<GameEvents::UpdateFriendReferralVisualsEvent>(this, &FriendReferralNotification::OnVisuals);
    SetNotificationActive(m_friendReferralManager && m_friendReferralManager->RewardsAvailableToClaim());
}

void FriendReferralNotification::OnVisuals(const GameEvents::UpdateFriendReferralVisualsEvent& e) {
    SetNotificationActive(e.rewardAvailable);
}

}  // namespace Bustlefield::Online
