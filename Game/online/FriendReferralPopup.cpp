/*
 * Builds the referral dialog in code, fills it when it is shown and keeps its slots, claim button
 * and counter in step with the referral manager. Build makes two plates with one set of parts
 * each; OnShow picks a plate by the stage loop number and points the working fields
 * (m_claimButton, m_closeButton and so on) at its parts, which the later steps then use.
 * SetUpSlots writes what stays fixed while the popup is open and UpdateVisuals what can change, so
 * the visuals event reruns just the latter. Taps and events are connected in OnShow and dropped in
 * OnHide. A small behaviour at the end drives the menu's mark from the same event.
 */
#include "Game/online/FriendReferralPopup.h"

#include "Engine/UI/UI.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/online/OnlineEvents.h"
#include "Game/core/formatting/NumbersFormatter.h"
#include "Game/services/localization/Localization.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/RewardInfo.h"
#include "Game/economy/RewardsManager.h"
#include "Game/online/FriendReferral.h"
#include "Game/platform_bridge/CoreManager.h"
#include "Game/platform_bridge/InviteShareRecords.h"
#include "Game/platform_bridge/Records.h"
#include "Game/platform_bridge/IPlayerLogin.h"
#include "Game/ui/PopupLayout.h"
#include "Game/ui/PopupParts.h"
#include "VEventManager/EventManager.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

using VModules::Localization::Tr;

namespace Bustlefield::Online {

namespace {
constexpr const char* kTag = "FriendReferral";
const Engine::Color kInk(0.25f, 0.18f, 0.1f, 1);
const Engine::Color kSlotFace(1, 0.97f, 0.9f, 1);
const Engine::Color kClaimedFace(0.82f, 0.93f, 0.8f, 1);
auto& Bus() { return VEventManager::EventManager::Instance(); }

Engine::UI::Text* Label(const char* name, Engine::Transform* parent, Engine::Vector2 size, Engine::Vector2 at, int font) {
    auto* text = Popups::AddText(name, parent, size, at, font);
    text->color = kInk;
    return text;
}

// Returns the text, not the coloured box around it. A caller that wants to show or hide the whole
// badge has to climb to the text's parent, as the slot builders do. A null identifier leaves the
// text without a localized string.
Engine::UI::Text* Badge(const char* name, Engine::Transform* parent, Engine::Vector2 size, Engine::Vector2 at, Engine::Color color,
                        const char* identifier) {
    auto* box = Popups::AddImage(name, parent, size, at, color);
    auto* text = Label("Label", box->transform(), size, {}, 26);
    if (identifier) Popups::Localize(text, identifier);
    return text;
}

// Tolerates a null object, so the slot and popup code can switch parts that were not assigned.
void SetShown(Engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// A plate filling the panel below its title: everything of one stage kind.
Engine::GameObject* Plate(const char* name, Engine::Transform* panel) {
    auto* plate = Engine::UI::CreateUIObject(name, panel);
    plate->GetComponent<Engine::UI::RectTransform>()->Stretch();
    return plate;
}

// The share-configuration answer: the first configured position as a share record.
std::optional<Qn::GameSystemShareInfo> ShareRecord(const std::string& answer, const std::string& loginId) {
    auto info = Qn::GameSystemInviteShareInfo::FromJson(answer);
    // Both an answer that does not parse and one without any position end here. The check must
    // come before front(), which is undefined on an empty list.
    if (!info || info->data.configInfo.empty()) return std::nullopt;
    const auto& config = info->data.configInfo.front();
    Qn::GameSystemShareInfo share;
    share.sharePos = config.posId;
    share.title = config.title;
    // The login id is not part of the answer; it is the one the caller sent with its request.
    share.shareLoginId = loginId;
    share.imageUrl = config.imageUrl;
    share.imageUrlId = config.imageUrlId;
    return share;
}
}  // namespace

// ---- slots --------------------------------------------------------------------------------------

void FriendReferralRewardSlotUI::SetFriendsText(int32_t friendsNum) {
    m_friendsNum = friendsNum;
    // A slot is given a new count each time the popup shows, so the earlier listener is removed
    // first; otherwise every showing would add another one for the same slot.
    if (m_following) VModules::Localization::Localization::RemoveLanguageChangedListener(this);
    // Picks the word form by count: 1 takes FRIEND, 2 to 4 take FRIENDS, 5 and more take
    // FRIENDS_5. Zero falls through to FRIENDS as well. The number itself is put in front by
    // ShowFriendsText.
    m_localizationIdentifier = friendsNum == 1 ? "POPUP_FRIEND_REFERRAL_FRIEND"
                               : friendsNum > 4 ? "POPUP_FRIEND_REFERRAL_FRIENDS_5"
                                                : "POPUP_FRIEND_REFERRAL_FRIENDS";
    // The callback holds a bare pointer to the slot, so the registration must not outlive it;
    // m_following tells OnDestroy that there is one to remove.
    VModules::Localization::Localization::AddLanguageChangedListener(this, [this] { ShowFriendsText(); });
    m_following = true;
    ShowFriendsText();
}

// Looks the word up again on each call instead of keeping the translated text, which is what lets
// the language listener simply call it.
void FriendReferralRewardSlotUI::ShowFriendsText() {
    if (m_rewardFriendsText)
        m_rewardFriendsText->SetText(std::to_string(m_friendsNum) + " " + Localization::GetText(m_localizationIdentifier));
}

void FriendReferralRewardSlotUI::OnDestroy() {
    if (m_following) VModules::Localization::Localization::RemoveLanguageChangedListener(this);
    m_following = false;
}

// Like the two setters below, it writes all three badges, so a slot can go from any state to any
// other without a reset in between. The badges share one place on the slot, so exactly one may be
// on.
void FriendReferralAttractionRewardSlotUI::SetNotClaimedAndNotAvailableToClaim() {
    SetShown(m_claimedBadge, false);
    SetShown(m_friendsBadge, true);
    SetShown(m_availableToClaimBadge, false);
}

void FriendReferralAttractionRewardSlotUI::SetClaimed() {
    SetShown(m_claimedBadge, true);
    SetShown(m_friendsBadge, false);
    SetShown(m_availableToClaimBadge, false);
}

void FriendReferralAttractionRewardSlotUI::SetAvailableToClaim() {
    SetShown(m_claimedBadge, false);
    SetShown(m_friendsBadge, false);
    SetShown(m_availableToClaimBadge, true);
}

// Both faces get the picture, so a later change between claimed and not claimed needs no second
// call.
void FriendReferralOtherRewardSlotUI::SetNewSprite(const std::string& sprite) {
    if (m_rewardImageNotClaimed) m_rewardImageNotClaimed->sprite = sprite;
    if (m_rewardImageClaimed) m_rewardImageClaimed->sprite = sprite;
}

void FriendReferralOtherRewardSlotUI::SetRewardAmountText(const std::string& text) {
    if (m_rewardAmountText) m_rewardAmountText->SetText(text);
}

// Fades the amount's label and its text separately. Just the alpha is replaced; red, green and
// blue keep the values set in BuildOtherSlot.
void FriendReferralOtherRewardSlotUI::SetOpacities(float background, float amountText) {
    if (m_rewardAmountBackground) {
        // Only the body's colour changes; the rest of its settings stay.
        auto body = m_rewardAmountBackground->GetBodySettings();
        auto color = body.color();
        color.a = background;
        body.color(color);
        m_rewardAmountBackground->SetBodySettings(body);
    }
    if (m_rewardAmountText) m_rewardAmountText->color.a = amountText;
}

// The available state differs from this one by its badge alone: both use the not-claimed face and
// the full opacities.
void FriendReferralOtherRewardSlotUI::SetNotClaimedAndNotAvailableToClaim() {
    SetShown(m_claimedSlot, false);
    SetShown(m_notClaimedSlot, true);
    SetShown(m_availableToClaimBadge, false);
    SetOpacities(m_initialAlphaColorBackground, m_initialAlphaColorAmoundText);
}

void FriendReferralOtherRewardSlotUI::SetClaimed() {
    SetShown(m_claimedSlot, true);
    SetShown(m_notClaimedSlot, false);
    SetShown(m_availableToClaimBadge, false);
    // One value dims both label and text; the other two setters have to put the initial opacities
    // back, or a slot reused for an unclaimed entry would stay faded.
    SetOpacities(m_alphaColor, m_alphaColor);
}

void FriendReferralOtherRewardSlotUI::SetAvailableToClaim() {
    SetShown(m_claimedSlot, false);
    SetShown(m_notClaimedSlot, true);
    SetShown(m_availableToClaimBadge, true);
    SetOpacities(m_initialAlphaColorBackground, m_initialAlphaColorAmoundText);
}

// ---- the popup's template -----------------------------------------------------------------------

namespace {

// Carries one plate's parts from BuildPlateButtons to Build, which copies them into the popup's
// fields for that stage. It owns nothing.
struct PlateSet {
    Engine::GameObject* idle = nullptr;
    VModules::Buttons::VButtonUI* claim = nullptr;
    VModules::Buttons::VButtonUI* invite = nullptr;
    Engine::UI::Text* count = nullptr;
};

// The counter, the claim button with its idle look and the invite button of a plate.
PlateSet BuildPlateButtons(Engine::Transform* plate) {
    PlateSet set;
    set.count = Label("FriendsCount", plate, {800, 60}, {0, 470}, 34);
    set.claim = Popups::AddButton("ClaimButton", plate, Tr(TextKeys::POPUP_FRIEND_REFERRAL_CLAIM_BUTTON), {360, 110},
                                  {-200, -520});
    // The idle look has the claim button's size and position but is a plain image with no tap
    // handler. UpdateVisuals keeps one of the two active, so they never show together.
    auto* idle = Popups::AddImage("ClaimButtonIdle", plate, {360, 110}, {-200, -520}, Engine::Color(0.6f, 0.6f, 0.6f, 1));
    Popups::Localize(Label("Label", idle->transform(), {360, 110}, {}, 40), "POPUP_FRIEND_REFERRAL_CLAIM_BUTTON");
    set.idle = idle->gameObject();
    set.invite = Popups::AddButton("InviteButton", plate, Tr(TextKeys::POPUP_FRIEND_REFERRAL_INVITE_BUTTON), {360, 110},
                                   {200, -520});
    return set;
}

FriendReferralAttractionRewardSlotUI* BuildAttractionSlot(Engine::Transform* plate, int i) {
    // Slots run downwards in steps of 125: slot 0 sits at y 270, slot 4 at 270 - 500 = -230. With
    // a height of 110 this leaves a gap of 15 between neighbours.
    auto* face = Popups::AddImage("RewardSlot", plate, {800, 110}, {0, 270.f - 125.f * i}, kSlotFace);
    auto* slot = face->gameObject()->AddComponent<FriendReferralAttractionRewardSlotUI>();
    slot->m_rewardFriendsText = Label("Friends", face->transform(), {300, 90}, {-230, 0}, 30);
    // Badge hands back the label, so the step to its parent gets the coloured box; switching the
    // label alone would leave an empty box on the slot.
    slot->m_friendsBadge = Badge("FriendsBadge", face->transform(), {220, 70}, {270, 0}, Engine::Color(0.95f, 0.85f, 0.6f, 1),
                                 "SLOT_FRIEND_REFERRAL_INVITE_BUTTON")->transform()->parent()->gameObject();
    slot->m_availableToClaimBadge = Badge("AvailableBadge", face->transform(), {220, 70}, {270, 0},
                                          Engine::Color(0.55f, 0.85f, 0.45f, 1), "POPUP_FRIEND_REFERRAL_REWARD_AVAILABLE")
                                        ->transform()->parent()->gameObject();
    slot->m_claimedBadge = Badge("ClaimedBadge", face->transform(), {220, 70}, {270, 0}, kClaimedFace, "POPUP_FRIEND_REFERRAL_CLAIMED")
                               ->transform()->parent()->gameObject();
    // Gives the slot a valid look before any data arrives. It has to follow the three assignments,
    // since the setter skips badges that are still null.
    slot->SetNotClaimedAndNotAvailableToClaim();
    return slot;
}

FriendReferralOtherRewardSlotUI* BuildOtherSlot(Engine::Transform* plate, int i) {
    auto* root = Engine::UI::CreateUIObject("RewardSlot", plate);
    Popups::Place(root, {800, 110}, {0, 270.f - 125.f * i});
    auto* slot = root->AddComponent<FriendReferralOtherRewardSlotUI>();
    // The two faces lie on the same spot and the state setters show one of them. What belongs to a
    // single state hangs under its face; the friends text and the amount hang under the root, so
    // they stay visible in both.
    auto* notClaimed = Popups::AddImage("NotClaimed", root->transform(), {800, 110}, {}, kSlotFace);
    auto* claimed = Popups::AddImage("Claimed", root->transform(), {800, 110}, {}, kClaimedFace);
    slot->m_notClaimedSlot = notClaimed->gameObject();
    slot->m_claimedSlot = claimed->gameObject();
    slot->m_rewardImageNotClaimed = Popups::AddImage("RewardImage", notClaimed->transform(), {80, 80}, {-20, 0}, Engine::Color::White());
    slot->m_rewardImageClaimed = Popups::AddImage("RewardImage", claimed->transform(), {80, 80}, {-20, 0}, Engine::Color::White());
    Popups::Localize(Label("ClaimedLabel", claimed->transform(), {220, 70}, {270, 0}, 26), "POPUP_FRIEND_REFERRAL_CLAIMED");
    slot->m_rewardFriendsText = Label("Friends", root->transform(), {300, 90}, {-230, 0}, 30);
    // The amount on its own rounded label, which fades once the reward is claimed.
    auto* amount = Engine::UI::CreateUIObject("RewardAmount", root->transform());
    Popups::Place(amount, {150, 60}, {110, 0});
    slot->m_rewardAmountBackground = amount->AddComponent<VModules::ProceduralPolygons::ProceduralPolygon>();
    slot->m_rewardAmountBackground->SetCorners(VModules::ProceduralPolygons::RoundedCorners(18));
    slot->m_rewardAmountBackground->SetBodySettings(
        VModules::ProceduralPolygons::BodySettings::Colored(Engine::Color(0.98f, 0.9f, 0.7f, 1)));
    slot->m_rewardAmountText = Label("Amount", amount->transform(), {150, 60}, {}, 30);
    // Full opacity for an unclaimed reward, half for a claimed one. These must be in place before
    // the state setter at the end of this function, which applies them to the label and text.
    slot->m_initialAlphaColorBackground = 1;
    slot->m_initialAlphaColorAmoundText = 1;
    slot->m_alphaColor = 0.5f;
    slot->m_availableToClaimBadge = Badge("AvailableBadge", root->transform(), {220, 70}, {270, 0}, Engine::Color(0.55f, 0.85f, 0.45f, 1),
                                          "POPUP_FRIEND_REFERRAL_REWARD_AVAILABLE")
                                        ->transform()->parent()->gameObject();
    slot->SetNotClaimedAndNotAvailableToClaim();
    return slot;
}

}  // namespace

// Makes the whole popup once, for both stage kinds, and returns it inactive. No referral data is
// read here; that is left to OnShow, so the same object can be shown again at a later stage.
FriendReferralPopup* FriendReferralPopup::Build(Engine::Transform* parent) {
    auto layout = Popups::BuildDialog("FriendReferralPopup", parent, Tr(TextKeys::POPUP_FRIEND_REFERRAL_TITLE),
                                      Tr(TextKeys::MENU_CLOSE));
    layout.root->SetActive(false);
    Popups::Place(layout.panel->gameObject(), {900, 1500}, {0, 0});
    Popups::Localize(layout.title, "POPUP_FRIEND_REFERRAL_TITLE");
    auto* panel = layout.panel->transform();
    auto* popup = layout.root->AddComponent<FriendReferralPopup>();
    // The dialog's own text stays empty: each plate says what its stage brings.
    layout.message->gameObject()->SetActive(false);

    // First stage: the entries lead to the referral attraction.
    auto* first = Plate("PlateFirstStage", panel);
    popup->m_plateFirstStage = first;
    auto* unlock = Label("Heading", first->transform(), {800, 60}, {0, 600}, 34);
    Popups::Localize(unlock, "POPUP_FRIEND_REFERRAL_UNLOCK_ATTRACTION");
    auto* about = Label("Description", first->transform(), {800, 100}, {0, 535}, 28);
    Popups::Localize(about, "POPUP_FRIEND_REFERRAL_ATTRACTION_DESCRIPTION");
    auto firstSet = BuildPlateButtons(first->transform());
    // The dialog's button closes the first plate (it answers the back key).
    popup->m_closeButtonFirstStage = layout.button;
    layout.button->gameObject()->SetName("CloseButton");
    Popups::Localize(layout.buttonLabel, "MENU_CLOSE");
    // The dialog's button moves under the first plate, so it disappears together with that plate.
    layout.button->transform()->SetParent(first->transform(), false);
    auto* closeRect = Popups::Place(layout.button->gameObject(), {200, 80}, {330, 675});
    // Centre anchors make the position count from the middle of the plate. On the 900 by 1500
    // panel the button then spans x 230 to 430 and y 635 to 715, inside the top right corner.
    closeRect->anchorMin = closeRect->anchorMax = {0.5f, 0.5f};
    popup->m_claimButtonIdleFirstStage = firstSet.idle;
    popup->m_claimButtonFirstStage = firstSet.claim;
    popup->m_inviteFriendButtonFirstStage = firstSet.invite;
    popup->m_friendsCountTextFirstStage = firstSet.count;
    // The push order matters: a slot's index in the list is also its row from the top, and
    // SetUpSlots and UpdateVisuals rely on it to match slots with entries.
    for (int i = 0; i < kSlots; ++i) popup->rewardsAttractionSlots.push_back(BuildAttractionSlot(first->transform(), i));

    // Later stages: each entry shows its reward's picture and amount.
    auto* other = Plate("PlateOtherStages", panel);
    popup->m_plateOtherStages = other;
    auto* rewardsAbout = Label("Description", other->transform(), {800, 100}, {0, 570}, 30);
    Popups::Localize(rewardsAbout, "POPUP_FRIEND_REFERRAL_REWARDS_DESCRIPTION");
    auto otherSet = BuildPlateButtons(other->transform());
    // This plate needs a close button of its own, because the dialog's one is hidden along with
    // the first plate.
    popup->m_closeButtonOtherStages =
        Popups::AddButton("CloseButton", other->transform(), Tr(TextKeys::MENU_CLOSE), {200, 80}, {330, 675}, nullptr, true);
    popup->m_claimButtonIdleOtherStages = otherSet.idle;
    popup->m_claimButtonOtherStages = otherSet.claim;
    popup->m_inviteFriendButtonOtherStages = otherSet.invite;
    popup->m_friendsCountTextOtherStages = otherSet.count;
    for (int i = 0; i < kSlots; ++i) popup->rewardsOtherSlots.push_back(BuildOtherSlot(other->transform(), i));
    // The currencies' reward pictures, one per slot position.
    for (auto currency : {Currencies::Currency::Gold, Currencies::Currency::Gems}) {
        RewardsSprites sprites{currency, {}};
        const std::string address = currency == Currencies::Currency::Gold ? "UI/Currencies/Gold" : "UI/Currencies/Gems";
        // The same address is repeated for each of the kSlots positions. SetUpSlots looks pictures
        // up by slot index, so a position can be given a different picture here without touching
        // that code.
        sprites.sprites.assign(kSlots, address);
        popup->m_rewardSprites.push_back(std::move(sprites));
    }
    // Neither plate shows until OnShow knows the stage.
    first->SetActive(false);
    other->SetActive(false);

    // The code label hangs on the panel instead of a plate, so one label serves both stage kinds.
    popup->m_ownCodeText = Label("OwnCode", panel, {800, 60}, {0, -640}, 30);
    return popup;
}

// ---- showing ------------------------------------------------------------------------------------

std::string FriendReferralPopup::LoginId() const { return m_login ? m_login->LoginId() : std::string(); }

// The order counts: the stage picks the working fields and the slot list first, then taps are
// attached to those fields, then the slots are filled and their states set. Filling earlier would
// write to the plate of the previous showing.
void FriendReferralPopup::OnShow() {
    BFTLogger::Log("拉取好友邀请配Zhi:" + LoginId(), kTag);
    m_subscriptions.Listen<GameEvents::UpdateFriendReferralVisualsEvent>(this, &FriendReferralPopup::OnVisuals);
    // Without a manager this is false, so the later-stages plate is shown.
    m_isFirstStage = m_friendReferralManager && m_friendReferralManager->GetCurrentStageLoopNumber() == 0;
    m_claimButtonIdle = m_isFirstStage ? m_claimButtonIdleFirstStage : m_claimButtonIdleOtherStages;
    m_claimButton = m_isFirstStage ? m_claimButtonFirstStage : m_claimButtonOtherStages;
    m_inviteFriendButton = m_isFirstStage ? m_inviteFriendButtonFirstStage : m_inviteFriendButtonOtherStages;
    m_closeButton = m_isFirstStage ? m_closeButtonFirstStage : m_closeButtonOtherStages;
    m_friendsCountText = m_isFirstStage ? m_friendsCountTextFirstStage : m_friendsCountTextOtherStages;
    // Handlers go through m_taps so that OnHide can drop them all at once; the next showing may
    // attach them to the other plate's buttons.
    auto listen = [this](VModules::Buttons::VButtonUI* button, std::function<void()> fn) {
        m_taps.Listen(button, std::move(fn));
    };
    listen(m_claimButton, [this] { Claim(); });
    listen(m_inviteFriendButton, [this] { Invite(); });
    // The popup is hidden before the result is raised, so whoever handles the event finds it
    // already closed. Claim keeps the same order.
    listen(m_closeButton, [this] {
        HidePopup();
        Bus().Raise(
            GameEvents::FriendReferralPopupResultEvent{.result = GameEvents::FriendReferralPopupResult::Closed});
    });
    SetShown(m_plateFirstStage, m_isFirstStage);
    SetShown(m_plateOtherStages, !m_isFirstStage);
    SetUpSlots();
    UpdateVisuals();
    ShowCode();
}

// Undoes what OnShow connected. A hidden popup gets no visuals events, which is why OnShow calls
// UpdateVisuals itself to catch up.
void FriendReferralPopup::OnHide() {
    m_subscriptions.Clear();
    m_taps.Clear();
}

void FriendReferralPopup::SetUpSlots() {
    std::vector<FriendReferralStageReward> entries;
    if (m_stageRewardsService) entries = m_stageRewardsService->RewardsCurrentStage();
    // Entries count friends within their stage; this offset turns that into the player's overall
    // count. With 5 friends before the stage, the entry for 2 friends reads 7.
    const int32_t before = m_friendReferralManager ? m_friendReferralManager->GetCurrentStageInitialFriends() : 0;
    const auto& slots = ShownSlots();
    const size_t n = entries.size();
    for (size_t i = 0; i < slots.size(); ++i) {
        auto* slot = slots[i];
        if (!slot) continue;
        const bool used = i < n;
        // Slots beyond the entries are switched off. With 3 entries, slots 0 to 2 show and 3 and 4
        // are hidden. Used slots are switched on again, as an earlier stage may have hidden them.
        slot->gameObject()->SetActive(used);
        if (!used) continue;
        // Slot 0 holds the entry for one friend.
        const auto& entry = entries[n - 1 - i];
        slot->SetFriendsText(before + entry.friends);
        // From here on the slot's picture and amount are set, from the entry's first reward and
        // just when that is a currency. Otherwise the friends text is all that is written.
        // First-stage slots ignore both calls.
        if (entry.rewards.empty() || !m_rewardsProvider) continue;
        auto info = m_rewardsProvider->GetReward(entry.rewards.front());
        if (!info || !info->Currency) continue;
        const auto currency = *info->Currency;
        slot->SetRewardAmountText(NumbersFormatter::ToKMB(info->GetCurrency(currency)));
        for (const auto& sprites : m_rewardSprites)
            if (sprites.type == currency && i < sprites.sprites.size()) slot->SetNewSprite(sprites.sprites[i]);
    }
}

// Safe to repeat at any time while the popup is shown: it reads everything afresh from the manager
// and the service and keeps no state of its own. Without a manager the visuals stay as they are.
void FriendReferralPopup::UpdateVisuals() {
    if (!m_friendReferralManager) return;
    const bool available = m_friendReferralManager->RewardsAvailableToClaim();
    if (m_claimButton) m_claimButton->gameObject()->SetActive(available);
    SetShown(m_claimButtonIdle, !available);
    if (m_friendsCountText)
        m_friendsCountText->SetText(Tr(TextKeys::POPUP_FRIEND_REFERRAL_FRIENDS_COUNTER) + " " +
                                    std::to_string(m_friendReferralManager->TotalFriendsReferred()));
    std::vector<FriendReferralStageReward> entries;
    if (m_stageRewardsService) entries = m_stageRewardsService->RewardsCurrentStage();
    const int32_t k = m_friendReferralManager->GetCurrentStageRewardsClaimed();
    const int32_t m = m_friendReferralManager->GetCurrentStageRewardsToClaim();
    const auto& slots = ShownSlots();
    for (size_t i = 0; i < slots.size() && i < entries.size(); ++i) {
        if (!slots[i]) continue;
        const int32_t friends = entries[entries.size() - 1 - i].friends;
        // Friend counts are compared within the stage, without the offset shown in the text. With
        // k = 2 and m = 1, the entries for 1 and 2 friends are claimed, 3 is ready to claim (3 <=
        // 2 + 1), and 4 and 5 are still to come. The claimed test must come first, since those
        // entries pass the second test too.
        if (friends <= k)
            slots[i]->SetClaimed();
        else if (friends <= k + m)
            slots[i]->SetAvailableToClaim();
        else
            slots[i]->SetNotClaimedAndNotAvailableToClaim();
    }
}

void FriendReferralPopup::ShowCode() {
    if (m_ownCodeText && m_friendReferralManager) {
        const std::string& own = m_friendReferralManager->OwnCode();
        // With no code yet the label is blanked, so its caption does not stand there alone.
        m_ownCodeText->SetText(own.empty() ? std::string() : Tr(TextKeys::POPUP_FRIEND_REFERRAL_OWN_CODE) + " " + own);
    }
}

void FriendReferralPopup::Update() {
    // The platform tells the player's own code a few frames after it was asked.
    if (m_friendReferralManager && m_friendReferralManager->OwnCode() != m_shownOwnCode) {
        m_shownOwnCode = m_friendReferralManager->OwnCode();
        ShowCode();
    }
}

// The event serves as a signal; its contents are ignored and the state is read from the manager.
void FriendReferralPopup::OnVisuals(const GameEvents::UpdateFriendReferralVisualsEvent&) { UpdateVisuals(); }

// The claim is passed on before the popup hides and the result is raised. With no service the
// popup still closes and still reports ClaimRewards.
void FriendReferralPopup::Claim() {
    if (m_stageRewardsService) m_stageRewardsService->ClaimStageRewards();
    HidePopup();
    Bus().Raise(
        GameEvents::FriendReferralPopupResultEvent{.result = GameEvents::FriendReferralPopupResult::ClaimRewards});
}

void FriendReferralPopup::Invite() {
    if (!m_userData) {
        BFTLogger::LogError("no user-data server: the invitation is not shared", kTag);
        return;
    }
    const std::string loginId = LoginId();
    // The answer may arrive after the popup is gone, so the callback carries its own copy of the
    // login id and a weak reference to m_alive. That reference expires when the popup object is
    // destroyed, not when it is merely hidden; a hidden popup still records the position.
    m_userData->gameSystemInviteShare(loginId, [alive = std::weak_ptr<int>(m_alive), this, loginId](bool ok, const std::string& answer) {
        if (!ok) {
            BFTLogger::Log("获取好友邀请配置失败", kTag);
            return;
        }
        BFTLogger::Log("result:" + answer, kTag);
        auto share = ShareRecord(answer, loginId);
        // A failed request or an unusable answer returns early, so m_lastSharePos keeps the value
        // of the last successful one.
        if (!share) {
            BFTLogger::LogError("the invitation-share answer has no share position: " + answer, kTag);
            return;
        }
        BFTLogger::Log("sharePos:" + share->sharePos, kTag);
        // A popup closed meanwhile keeps nothing.
        if (!alive.expired()) m_lastSharePos = share->sharePos;
    });
}

// ---- the main menu's mark -----------------------------------------------------------------------

void FriendReferralNotification::OnEnable() {
    m_subscriptions.Listen<GameEvents::UpdateFriendReferralVisualsEvent>(this, &FriendReferralNotification::OnVisuals);
    // The event tells of later changes, so the state at this moment is read from the manager.
    // Without one the mark is off.
    SetNotificationActive(m_friendReferralManager && m_friendReferralManager->RewardsAvailableToClaim());
}

void FriendReferralNotification::OnVisuals(const GameEvents::UpdateFriendReferralVisualsEvent& e) {
    // Here the event's own flag is used, so an update needs no manager, unlike in OnEnable.
    SetNotificationActive(e.rewardAvailable);
}

}  // namespace Bustlefield::Online
