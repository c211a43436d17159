/*
 * Builds the popups around the pass and links them through popup requests and events, not direct
 * calls. Each Build makes a hidden dialog and hands its buttons to the component; OnShow binds the
 * taps and OnHide releases them. At the end of a pass, closing the deferral offer requests the
 * tip, and the tip requests either the offer again or the result. The result popup records the
 * end, notifies the pass manager's listeners and raises the claim event for what is left. Services
 * are resolved optionally, so handlers check them for null before use.
 */
#include "Game/screens/pass/PassEndPopups.h"

#include <string>

#include "Engine/UI/UI.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/progression/PassEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/PurchaseManagerService.h"
#include "Game/economy/RewardsViewFactory.h"
#include "Game/economy/VisualRewardElement.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "Game/progression/pass/IPassManager.h"
#include "Game/ui/PopupLayout.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::Tasks {

using namespace Engine::UI;
using VEventManager::EventManager;

namespace {
using VModules::Localization::Tr;
using VModules::Localization::TrData;
RectTransform* Rect(Engine::GameObject* go) { return go->GetComponent<RectTransform>(); }

// Opening goes through the event bus, so a popup here needs no pointer to the next one. Without
// `force` the request is an ordinary one; only the start notice's Go button sets it here.
void Request(Popups::Popup popup, bool force = false) {
    EventManager::Instance().Raise(
        Popups::OpenPopupRequest{.popup = popup, .force = force, .reason = Popups::PopupReason::ParksSystem});
}

// A dialog with a message and two buttons side by side: `left` (the dialog's own) and `right`.
struct TwoButtons {
    Popups::DialogLayout layout;
    VModules::Buttons::VButtonUI* right = nullptr;
};
// The title, text and labels arrive as localization keys, which TrData resolves here, while `name`
// and `rightName` are plain object names. The root is left inactive for the popup system to show.
// Callers add their own popup component to that root and keep both button pointers.
TwoButtons BuildTwoButtonDialog(const std::string& name, Engine::Transform* parent, const std::string& title, const std::string& text,
                                const std::string& leftLabel, const std::string& rightName, const std::string& rightLabel) {
    TwoButtons d;
    d.layout = Popups::BuildDialog(name, parent, TrData(title), TrData(leftLabel));
    d.layout.root->SetActive(false);
    d.layout.message->SetText(TrData(text));
    Rect(d.layout.button->gameObject())->anchoredPosition = {-200, 100};
    auto right = Popups::BuildButton(rightName, d.layout.panel->transform(), TrData(rightLabel), false);
    auto* rect = Rect(right.button->gameObject());
    // The right button is anchored to the middle of the panel's bottom edge, 200 units to the
    // right, to mirror the dialog's own button at -200.
    rect->anchorMin = rect->anchorMax = {0.5f, 0};
    rect->anchoredPosition = {200, 100};
    d.right = right.button;
    return d;
}

// Null stands for both a missing service and data not yet loaded, so one check at the caller
// covers both. Progress must not be read before loading is done.
Progress::ProgressData* ProgressOf(Progress::IPlayerService* players) {
    return players && players->IsPlayerDataLoaded() ? &players->Progress() : nullptr;
}

}  // namespace

// ---- start ----------------------------------------------------------------------------------

PassStartPopup* PassStartPopup::Build(Engine::Transform* parent) {
    auto d = BuildTwoButtonDialog("PassStartPopup", parent, "PASS_START_TITLE", "PASS_START_TEXT", "MENU_CLOSE", "GoButton", "PASS_START_GO");
    auto* popup = d.layout.root->AddComponent<PassStartPopup>();
    popup->m_closeButton = d.layout.button;
    popup->m_passButton = d.right;
    return popup;
}

void PassStartPopup::OnShow() {
    // Clearing before binding keeps a second OnShow without an OnHide between from firing the
    // handlers twice per tap. The other two-button popups do the same.
    m_taps.Clear();
    m_taps.Listen(m_closeButton, [this] { OnClickMiss(); });
    m_taps.Listen(m_passButton, [this] { OnClickPass(); });
}

void PassStartPopup::OnHide() {
    m_taps.Clear();
}

// The raised event reaches the HUD button, which turns its new-content tip on, so a player who
// declines can still find the pass later.
void PassStartPopup::OnClickMiss() {
    EventManager::Instance().Raise(GameEvents::RefuseNowToPassPageEvent{.is_show = true});
    HidePopup();
}

void PassStartPopup::OnClickPass() {
    Request(Popups::Popup::Pass, true);
    HidePopup();
}

// ---- gift -----------------------------------------------------------------------------------

PassGiftPopup* PassGiftPopup::Build(Engine::Transform* parent) {
    auto d = BuildTwoButtonDialog("PassGiftPopup", parent, "PASS_GIFT_TITLE", "PASS_GIFT_TEXT", "MENU_CLOSE", "PayButton", "PASS_BUY_SUPER");
    auto* popup = d.layout.root->AddComponent<PassGiftPopup>();
    popup->m_btnClose = d.layout.button;
    popup->m_btnPay = d.right;
    return popup;
}

void PassGiftPopup::InjectFrom(Engine::DI::Container& c) {
    m_playerService = c.TryResolve<Progress::IPlayerService>();
    m_serverTimerManager = c.TryResolve<Clock::IServerTimerManager>();
    m_purchases = c.TryResolve<Shop::PurchaseManagerService>();
}

// The date is stamped on showing, not on closing, so the offer counts as made for the day however
// the player leaves it. Each opener has its own field, so "Pass" and "Screen" do not use up each
// other's day. With another or no "From" value, no progress or no clock, nothing is stamped, but
// the buttons still work.
void PassGiftPopup::OnShow() {
    auto* progress = ProgressOf(m_playerService);
    const std::string* from = MetadataValue<std::string>("From");
    if (progress && from && m_serverTimerManager) {
        // The date comes from the server timer manager and not from the device. Date() drops the
        // time of day, so 09:00 and 21:00 on one day give the same stamp.
        const auto today = m_serverTimerManager->GetCurrentDateTime().Date();
        if (*from == "Pass") progress->passGiftPopTimeFormPass = today;
        else if (*from == "Screen") progress->passGiftPopTime = today;
    }
    m_taps.Clear();
    m_taps.Listen(m_btnClose, [this] { OnClickClose(); });
    m_taps.Listen(m_btnPay, [this] { OnClickPay(); });
}

void PassGiftPopup::OnHide() {
    m_taps.Clear();
}

void PassGiftPopup::OnClickClose() { HidePopup(); }

// Closes at once, whether or not the purchase goes through. The deferral offer differs: it waits
// for the purchase event.
void PassGiftPopup::OnClickPay() {
    if (m_purchases) m_purchases->BuyProduct(Shops::Purchase::Pass_Super_Reward);
    else BFTLogger::LogError("the pass gift has no purchase manager: the super track cannot be bought", "Pass");
    HidePopup();
}

// ---- deferral offer -------------------------------------------------------------------------

OfferPassDeferPopup* OfferPassDeferPopup::Build(Engine::Transform* parent) {
    auto d = BuildTwoButtonDialog("OfferPassDeferPopup", parent, "PASS_DEFER_TITLE", "PASS_DEFER_TEXT", "MENU_CLOSE", "PurchaseButton",
                                  "PASS_DEFER_BUY");
    auto* popup = d.layout.root->AddComponent<OfferPassDeferPopup>();
    popup->closeButton = d.layout.button;
    popup->purchaseButton = d.right;
    return popup;
}

void OfferPassDeferPopup::InjectFrom(Engine::DI::Container& c) {
    m_passManager = c.TryResolve<IPassManager>();
    m_purchases = c.TryResolve<Shop::PurchaseManagerService>();
}

void OfferPassDeferPopup::OnShow() {
    m_taps.Clear();
    m_taps.Listen(purchaseButton, [this] { OnClickButton(); });
    m_taps.Listen(closeButton, [this] { OnClose(); });
    // Listens for purchases only while shown; OnHide drops the subscription, so a purchase made
    // elsewhere later does not reach a hidden popup.
    m_subscriptions.Listen<GameEvents::ItemPurchased>(this, &OfferPassDeferPopup::OnPurchased);
}

void OfferPassDeferPopup::OnHide() {
    m_taps.Clear();
    m_subscriptions.Clear();
}

// Only starts the purchase. The popup stays open, so after a cancelled or failed purchase the
// player still has the offer in front of them; OnPurchased closes it.
void OfferPassDeferPopup::OnClickButton() {
    if (m_purchases) m_purchases->BuyProduct(Shops::Purchase::Pass_Panda_Defer);
    else BFTLogger::LogError("the pass deferral has no purchase manager: it cannot be bought", "Pass");
}

void OfferPassDeferPopup::OnPurchased(const GameEvents::ItemPurchased& e) {
    // The event reports purchases of other products too, so the id is compared before closing.
    if (e.purchaseId == Shops::Purchase::Pass_Panda_Defer) HidePopup();
}

// The tip follows only while the pass still counts as finished; otherwise the popup just closes.
// OnPurchased hides the popup directly and so never leads to the tip.
void OfferPassDeferPopup::OnClose() {
    if (m_passManager && m_passManager->HasPassFinish()) Request(Popups::Popup::PassFinshiTip);
    HidePopup();
}

// ---- tip ------------------------------------------------------------------------------------

PassFinishTipPopup* PassFinishTipPopup::Build(Engine::Transform* parent) {
    auto d = BuildTwoButtonDialog("PassFinishTipPopup", parent, "PASS_TIP_TITLE", "PASS_TIP_TEXT", "PASS_TIP_MISS", "RegretButton",
                                  "PASS_TIP_REGRET");
    auto* popup = d.layout.root->AddComponent<PassFinishTipPopup>();
    popup->m_missButton = d.layout.button;
    popup->m_regretButton = d.right;
    return popup;
}

void PassFinishTipPopup::InjectFrom(Engine::DI::Container& c) { m_passManager = c.TryResolve<IPassManager>(); }

void PassFinishTipPopup::OnShow() {
    m_taps.Clear();
    m_taps.Listen(m_missButton, [this] { OnClickMiss(); });
    m_taps.Listen(m_regretButton, [this] { OnClickRegret(); });
}

void PassFinishTipPopup::OnHide() {
    m_taps.Clear();
}

// Both answers check HasPassFinish again at the tap, since the state may have changed while the
// tip was open. If the pass is no longer finished, the tip closes and nothing follows.
void PassFinishTipPopup::OnClickMiss() {
    if (m_passManager && m_passManager->HasPassFinish()) Request(Popups::Popup::PassResult);
    HidePopup();
}

// Leads back to the deferral offer, whose close button leads here again, so the player can go
// round until they buy or choose to miss.
void PassFinishTipPopup::OnClickRegret() {
    if (m_passManager && m_passManager->HasPassFinish()) Request(Popups::Popup::OfferPassDeferPack);
    HidePopup();
}

// ---- result ---------------------------------------------------------------------------------

PassResultPopup* PassResultPopup::Build(Engine::Transform* parent) {
    // The button label starts empty because this popup has two labels, both set further down.
    auto layout = Popups::BuildDialog("PassResultPopup", parent, Tr(TextKeys::PASS_RESULT_TITLE), "");
    layout.root->SetActive(false);
    Rect(layout.panel->gameObject())->sizeDelta = {900, 1100};
    auto* panel = layout.panel->transform();
    auto* popup = layout.root->AddComponent<PassResultPopup>();
    popup->m_parentContainer = layout.panel->gameObject();
    layout.message->SetText(Tr(TextKeys::PASS_RESULT_REWARDS));
    popup->m_descriptionRewards = layout.message->gameObject();
    // The no-rewards text copies the place, size, font size and colour of the rewards text, so
    // switching between the two moves nothing. A change to the message's layout has to come before
    // these lines to be copied.
    auto* none = CreateUIObject("DescriptionNoRewards", panel);
    Rect(none)->anchoredPosition = Rect(layout.message->gameObject())->anchoredPosition;
    Rect(none)->sizeDelta = Rect(layout.message->gameObject())->sizeDelta;
    auto* noneText = none->AddComponent<Text>();
    noneText->fontSize = layout.message->fontSize;
    noneText->color = layout.message->color;
    noneText->SetText(Tr(TextKeys::PASS_RESULT_NO_REWARDS));
    popup->m_descriptionNoRewards = none;
    // Two labels on the confirm button; one shows.
    popup->m_okButton = layout.button;
    popup->m_confirmationButtonTextRewards = layout.buttonLabel->gameObject();
    layout.buttonLabel->SetText(Tr(TextKeys::PASS_RESULT_CONFIRM_REWARDS));
    auto* okLabel = CreateUIObject("LabelNoRewards", layout.button->transform());
    Rect(okLabel)->Stretch();
    auto* okText = okLabel->AddComponent<Text>();
    okText->fontSize = layout.buttonLabel->fontSize;
    okText->color = layout.buttonLabel->color;
    okText->SetText(Tr(TextKeys::BUTTON_GOT_IT));
    popup->m_confirmationButtonTextNoRewards = okLabel;
    auto* plate = CreateUIObject("RewardsPlate", panel);
    Rect(plate)->anchoredPosition = {0, 20};
    // The height starts at zero; CheckRewardsPlateMaxHeight sets it from the number of tiles once
    // the popup shows.
    Rect(plate)->sizeDelta = {800, 0};
    plate->AddComponent<Image>()->color = Engine::Color(0.95f, 0.92f, 0.85f, 1);
    popup->m_rewardsPlateRectTransform = Rect(plate);
    popup->m_rewardsContainer = plate->transform();
    Rect(layout.button->gameObject())->anchoredPosition = {0, 100};
    return popup;
}

void PassResultPopup::InjectFrom(Engine::DI::Container& c) {
    m_passManager = c.TryResolve<IPassManager>();
    m_playerService = c.TryResolve<Progress::IPlayerService>();
    m_rewardsViewFactory = c.TryResolve<Rewards::IRewardsViewFactory>();
}

// Rewards already claimed count as well as those still open, so a player who has claimed
// everything still sees the tiles and not the no-rewards text. An absent list counts as empty, and
// without the manager or loaded progress the answer is no.
bool PassResultPopup::HasAtLeastOneReward() const {
    const auto* progress = ProgressOf(m_playerService);
    if (!m_passManager || !progress) return false;
    const auto some = [](const auto& list) { return list && !list->empty(); };
    return m_passManager->HasReardCanClaim(false) || m_passManager->HasReardCanClaim(true) ||
           some(progress->currentPassNormalRewardsClaimed) || some(progress->currentPassSuperRewardsClaimed);
}

// Has to run before OnShow, which sizes the plate from the tiles made here.
void PassResultPopup::OnSetup() {
    if (HasAtLeastOneReward()) SetUpRewards();
    else SetUpNoRewards();
}

void PassResultPopup::SetUpNoRewards() {
    // Rewards and no-rewards objects are switched as pairs, the exact reverse of SetUpRewards, so
    // one description and one button label show at a time.
    for (auto [go, on] : {std::pair{m_descriptionRewards, false}, {m_confirmationButtonTextRewards, false},
                          {m_descriptionNoRewards, true}, {m_confirmationButtonTextNoRewards, true}})
        if (go) go->SetActive(on);
    if (m_rewardsPlateRectTransform) m_rewardsPlateRectTransform->gameObject()->SetActive(false);
}

void PassResultPopup::SetUpRewards() {
    for (auto [go, on] : {std::pair{m_descriptionRewards, true}, {m_confirmationButtonTextRewards, true},
                          {m_descriptionNoRewards, false}, {m_confirmationButtonTextNoRewards, false}})
        if (go) go->SetActive(on);
    const auto* progress = ProgressOf(m_playerService);
    if (!progress || !m_passManager) return;
    std::vector<std::string> ids;
    // Tiles follow this order: claimed normal rewards, claimed super rewards, then what can still
    // be claimed.
    for (const auto* list : {&progress->currentPassNormalRewardsClaimed, &progress->currentPassSuperRewardsClaimed})
        if (*list) ids.insert(ids.end(), (*list)->begin(), (*list)->end());
    for (const auto& id : m_passManager->GetAllToClaimReward()) ids.push_back(id);
    // A setting of zero or less becomes one tile per row, which keeps the divisions below valid.
    const int perRow = m_tilesPerRow > 0 ? m_tilesPerRow : 1;
    for (size_t i = 0; i < ids.size(); ++i) {
        auto* tile = m_rewardsViewFactory ? m_rewardsViewFactory->CreateVisualReward(ids[i], true, m_rewardsContainer) : nullptr;
        if (!tile) continue;
        tile->transform()->SetLocalScale({1, 1, 1});
        tile->SetKeyArtClaimedOffset(m_offsetClaimedKeyArtReward.x, m_offsetClaimedKeyArtReward.y);
        if (auto* rect = tile->gameObject()->GetComponent<RectTransform>()) {
            const int row = static_cast<int>(i) / perRow, column = static_cast<int>(i) % perRow;
            rect->anchorMin = rect->anchorMax = {0.5f, 1};
            // Rows are centred on the plate and counted down from its top edge. With 4 per row and
            // a height of 170, tile 5 is in row 1, column 1: x = (1 - 1.5) * 190 = -95 and y =
            // -1.5 * 170 = -255, the middle of the second row.
            rect->anchoredPosition = {(column - (perRow - 1) / 2.f) * 190.f, -(row + 0.5f) * m_tileHeight};
        }
        m_listVisualRewardElement.push_back(tile);
    }
}

void PassResultPopup::CheckRewardsPlateMaxHeight() {
    if (!m_rewardsPlateRectTransform) return;
    const int perRow = m_tilesPerRow > 0 ? m_tilesPerRow : 1;
    // Rounds up to whole rows: 9 tiles at 4 per row give (9 + 3) / 4 = 3 rows, 510 high and under
    // the cap of 520. 13 tiles give 4 rows, 680 high, so the plate stops at 520 and m_scrolls is
    // set. No tiles give height 0.
    const int rows = (static_cast<int>(m_listVisualRewardElement.size()) + perRow - 1) / perRow;
    const float height = rows * m_tileHeight;
    // Past the cap the plate keeps its width, stops at the cap and its tiles scroll.
    m_scrolls = height > m_plateMaxHeight;
    m_rewardsPlateRectTransform->sizeDelta = {m_rewardsPlateRectTransform->sizeDelta.x, m_scrolls ? m_plateMaxHeight : height};
}

void PassResultPopup::OnShow() {
    if (!m_passManager || !m_passManager->HasPassFinish()) return;
    // Set before the notice below goes out, so its listeners find the end already recorded.
    if (auto* progress = ProgressOf(m_playerService)) progress->passFinish = true;
    // The HUD button and the pass building listen to this and refresh their visuals.
    m_passManager->PassCountdownFinished().Invoke();
    // The flag keeps a repeated OnShow from binding the button twice; a tap and OnHide both reset
    // it.
    if (!m_listenersAdded && m_okButton) {
        m_taps.Listen(m_okButton, [this] { OnOkButtonClicked(); });
        m_listenersAdded = true;
    }
    CheckRewardsPlateMaxHeight();
}

void PassResultPopup::OnOkButtonClicked() {
    // Unbinding first means a second quick tap cannot raise the claim event again.
    m_taps.Clear();
    m_listenersAdded = false;
    if (!m_passManager || m_passManager->GetAllToClaimReward().empty()) {
        HidePopup();
        return;
    }
    // Only the panel is hidden, so the reward presentation is not covered. The popup itself must
    // stay open, because OnHide would drop the subscription made next and the closing event would
    // go unheard.
    if (m_parentContainer) m_parentContainer->SetActive(false);
    // Subscribed before the claim is raised, so a presentation that reports back during that call
    // is not missed.
    m_subscriptions.Listen<Rewards::RewardOpenSequenceShownEvent>(this, &PassResultPopup::OnRewardOpenSequenceShownEvent);
    EventManager::Instance().Raise(GameEvents::PassFinishClaimAllRewardEvent{});
}

void PassResultPopup::OnRewardOpenSequenceShownEvent(const Rewards::RewardOpenSequenceShownEvent&) { HidePopup(); }

void PassResultPopup::OnHide() {
    m_taps.Clear();
    m_listenersAdded = false;
    m_subscriptions.Clear();
}

void PassResultPopup::OnDestroy() {
    // The list holds plain pointers for layout and counting; clearing it forgets the tiles without
    // destroying them.
    m_listVisualRewardElement.clear();
    Popups::BasePopup::OnDestroy();
}

}  // namespace Bustlefield::Tasks
