/*
 * Builds three gift dialogs and turns a tap on them into one payment through the currency ledger.
 * The base class owns the shared path: OnShow subscribes the buttons and picks the advertisement
 * or the free one, and both lead to the subclass's PayAdReward, after a successful advertisement
 * or at once. PayAdReward tests and sets a claim flag in the progress record, calls Pay and then
 * either refreshes the page or raises a finish event and hides the popup. Build only lays out the
 * dialog; Construct or InjectFrom must supply the ledger and the player service before a gift can
 * be paid.
 */
#include "Game/economy/popups/GiftPopups.h"

#include <algorithm>

#include "Engine/Core/Random.h"
#include "Engine/UI/UI.h"
#include "Game/events/park_features/GiftEvents.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/formatting/NumbersFormatter.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/persistence/PurchaseData.h"
#include "Game/economy/IAdsService.h"
#include "Game/economy/RewardVisuals.h"
#include "Game/ui/PopupLayout.h"
#include "VEventManager/EventManager.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::Currencies {

using VEventManager::EventManager;
using VModules::Buttons::VButtonUI;

namespace {
using VModules::Localization::Tr;
using VModules::Localization::TrData;
}  // namespace

// Answers false while the player service is null, its data is not loaded or there is no purchase
// list, so until then the popup offers the advertisement button.
bool AdsRemovedByPurchase(Progress::IPlayerService* playerService) {
    if (!playerService || !playerService->IsPlayerDataLoaded()) return false;
    const auto& bought = playerService->Purchases().purchases;
    if (!bought) return false;
    // Every no-advertisements product of the shop carries "NoAds" in its name.
    return std::any_of(bought->begin(), bought->end(), [](const std::string& p) { return p.find("NoAds") != std::string::npos; });
}

// ---- the advertisement-paid popup ---------------------------------------------------------------
void AdRewardPopup::InjectFrom(Engine::DI::Container& c) {
    Construct(c.TryResolve<IPlayerCurrencyManager>(), c.TryResolve<Progress::IPlayerService>());
    m_ads = c.TryResolve<Shops::IAdsService>();
}

// A set adsRemoved callback decides alone; the purchase list is searched only without one.
bool AdRewardPopup::AdsRemoved() const { return adsRemoved ? adsRemoved() : AdsRemovedByPurchase(m_playerService); }

// Null until the player's data is loaded. The pay methods then do nothing, while the display code
// treats null as not claimed.
Progress::ProgressData* AdRewardPopup::Progress() const {
    return m_playerService && m_playerService->IsPlayerDataLoaded() ? &m_playerService->Progress() : nullptr;
}

void AdRewardPopup::SetActive(VButtonUI* button, bool on) {
    if (button) button->gameObject()->SetActive(on);
}

// A claimed button stays visible but is disabled; SetActive above is what hides one.
void AdRewardPopup::SetClaimed(VButtonUI* button, bool claimed) {
    if (!button) return;
    if (claimed) button->button().Disable();
    else button->button().Enable();
}

// The Empty test keeps a second show without a hide between from subscribing twice, which would
// run each handler twice per tap. OnHide clears the list so that the next show subscribes again.
void AdRewardPopup::OnShow() {
    if (m_taps.Empty()) {
        m_taps.Listen(m_closeButton, [this] { OnCloseButton(); });
        m_taps.Listen(m_adButton, [this] { OnAdButton(); });
        m_taps.Listen(m_freeButton, [this] { OnFreeButton(); });
    }
    // Chosen anew on every show, so a purchase made since the last one swaps the buttons.
    ShowButtons();
}

void AdRewardPopup::ShowButtons() {
    const bool removed = AdsRemoved();
    SetActive(m_adButton, !removed);
    SetActive(m_freeButton, removed);
}

void AdRewardPopup::OnHide() {
    m_taps.Clear();
}

// Tests the claim before the advertisement starts, so nobody watches one for a gift already paid.
void AdRewardPopup::OnAdButton() {
    if (!AdRewardClaimed()) ShowAdvertisement();
}

void AdRewardPopup::ShowAdvertisement() {
    // The advertisement may end after this popup is gone, so the callback tests the object
    // reference before it touches `this`.
    auto onSuccess = [this, alive = Engine::Ref<Engine::GameObject>(gameObject())] {
        if (alive.Get()) PayAdReward();
    };
    // A set showRewardedAd callback takes the place of the advertisement service, which is then
    // not called.
    if (showRewardedAd) {
        showRewardedAd(AdPlacement(), onSuccess);
        return;
    }
    // A failed or cancelled advertisement pays nothing.
    if (m_ads) m_ads->OpenAD(AdPlacement(), onSuccess);
    else BFTLogger::LogError(std::string("[Gifts] no advertisement service: the ") + AdPlacement() + " ad is not shown");
}

bool AdRewardPopup::Pay(Currency currency, int64_t amount, const char* animationId) {
    if (!m_ledger) {
        BFTLogger::LogError(std::string("[Gifts] no ledger: the ") + animationId + " gift pays nothing", "Currencies");
        return false;
    }
    // Stays false unless the ledger runs the success callback. The callback captures this local by
    // reference, so it must run before ChangeCurrencyValue returns. The reward animation is raised
    // only for a change that went through.
    bool paid = false;
    m_ledger->ChangeCurrencyValue(currency, amount, CurrencyReason::OpenGift, [&paid] { paid = true; });
    if (paid)
        EventManager::Instance().Raise(Rewards::PlayDynamicRewardVFXEvent{
            .listRewardId = {animationId}, .currency = currency, .value = amount, .secondsDelay = 0});
    return paid;
}

VButtonUI* AdRewardPopup::AddButton(const char* name, Engine::Transform* panel, const std::string& label, Engine::Vector2 at) {
    auto b = Popups::BuildButton(name, panel, label, false);
    auto* rect = b.button->GetComponent<Engine::UI::RectTransform>();
    // Both anchors sit at the middle of the panel's bottom edge, so `at` is an offset from there:
    // {200, 100} is 200 to the right and 100 up.
    rect->anchorMin = rect->anchorMax = {0.5f, 0};
    rect->anchoredPosition = at;
    return b.button;
}

Popups::DialogLayout AdRewardPopup::GiftLayout(const char* name, Engine::Transform* parent, const std::string& title) {
    auto layout = Popups::BuildDialog(name, parent, title, Tr(TextKeys::POPUP_BUTTON_WATCH));
    // Switched off before BuildGift adds the popup component and AttachGift fills it, so the
    // unfinished dialog is not on screen.
    layout.root->SetActive(false);
    return layout;
}

// Reuses the dialog's own button as the advertisement button and adds the free and close buttons
// beside it. The caller passes a layout whose button and panel exist; only the message may be
// null.
void AdRewardPopup::AttachGift(AdRewardPopup* popup, const Popups::DialogLayout& layout, const std::string& message) {
    popup->m_title = layout.title;
    popup->m_message = layout.message;
    if (layout.message) layout.message->SetText(message);
    popup->m_adButton = layout.button;
    auto* adRect = layout.button->GetComponent<Engine::UI::RectTransform>();
    adRect->anchorMin = adRect->anchorMax = {0.5f, 0};
    adRect->anchoredPosition = {200, 100};
    auto* panel = layout.panel->transform();
    // Same place as the advertisement button: ShowButtons shows exactly one of the two.
    popup->m_freeButton = AddButton("FreeButton", panel, Tr(TextKeys::CLAIM_REWARDS), {200, 100});
    auto close = Popups::BuildButton("CloseButton", panel, Tr(TextKeys::MENU_CLOSE), true);
    auto* closeRect = close.button->GetComponent<Engine::UI::RectTransform>();
    closeRect->anchorMin = closeRect->anchorMax = {0.5f, 0};
    closeRect->anchoredPosition = {-200, 100};
    popup->m_closeButton = close.button;
}

// ---- the opening gift ---------------------------------------------------------------------------
OpenGiftPopup* OpenGiftPopup::Build(Engine::Transform* parent) {
    auto* popup = BuildGift<OpenGiftPopup>("OpenGiftPopup", parent, Tr(TextKeys::POPUP_OPEN_GIFT_TITLE), Tr(TextKeys::POPUP_OPEN_GIFT_MESSAGE));
    // The envelopes and the extra button must go on the dialog's panel, which is reached here as
    // the title's parent.
    auto* panel = popup->m_title->transform()->parent();
    // Two red envelopes: sealed while their gift waits, opened once it is claimed. The amount stands
    // under its envelope, in the panel's dark text, not over the picture.
    auto packet = [panel](const char* name, Engine::Vector2 at, const char* picture, const std::string& text) {
        auto* go = Engine::UI::CreateUIObject(name, panel);
        auto* rect = go->GetComponent<Engine::UI::RectTransform>();
        rect->anchoredPosition = at;
        rect->sizeDelta = {300, 120};
        auto* image = go->AddComponent<Engine::UI::Image>();
        image->sprite = picture;
        image->preserveAspect = true;
        auto* label = Engine::UI::CreateUIObject("Label", go->transform());
        auto* labelRect = label->GetComponent<Engine::UI::RectTransform>();
        // Stretches the label along the picture's bottom edge and hangs it by its top: with offset
        // -6 and height 48 it covers 6 to 54 units below the envelope.
        labelRect->anchorMin = {0, 0};
        labelRect->anchorMax = {1, 0};
        labelRect->pivot = {0.5f, 1};
        labelRect->anchoredPosition = {0, -6};
        labelRect->sizeDelta = {0, 48};
        auto* t = label->AddComponent<Engine::UI::Text>();
        t->fontSize = 34;
        t->alignment = Engine::UI::TextAnchor::MiddleCenter;
        t->color = Engine::Color(0.45f, 0.25f, 0.1f, 1);
        t->SetText(text);
        return go;
    };
    // The message reads between the title and the envelopes, not behind them.
    if (popup->m_message) {
        auto* rect = popup->m_message->GetComponent<Engine::UI::RectTransform>();
        rect->anchorMin = rect->anchorMax = {0.5f, 1};
        rect->anchoredPosition = {0, -150};
        rect->sizeDelta = {780, 80};
        popup->m_message->fontSize = 36;
    }
    const char* const closed = "UI/Gifts/PacketClosed";
    const char* const open = "UI/Gifts/PacketOpen";
    const std::string gold = Rewards::CurrencySpriteCode(Currency::Gold);
    // The labels use the same constants that ClaimFree and PayAdReward pay, so the shown and paid
    // amounts change together.
    const std::string free = gold + NumbersFormatter::ToKMB(kFreeReward), ad = gold + NumbersFormatter::ToKMB(kAdReward);
    // The closed and open envelope of a packet share one position, and UpdatePage shows one of
    // them at a time.
    popup->m_freeClosed = packet("FreePacketClosed", {-170, 30}, closed, free);
    popup->m_freeOpen = packet("FreePacketOpen", {-170, 30}, open, Tr(TextKeys::GIFT_CLAIMED));
    popup->m_adClosed = packet("AdPacketClosed", {170, 30}, closed, ad);
    popup->m_adOpen = packet("AdPacketOpen", {170, 30}, open, Tr(TextKeys::GIFT_CLAIMED));
    // Takes the spot where AttachGift put the close button.
    popup->m_claimFreeButton = AddButton("ClaimFreeButton", panel, Tr(TextKeys::CLAIM_REWARDS), {-200, 100});
    // The close button moves up to leave the bottom row to the two packets' buttons.
    auto* closeRect = popup->m_closeButton->GetComponent<Engine::UI::RectTransform>();
    closeRect->anchorMin = closeRect->anchorMax = {1, 1};
    closeRect->anchoredPosition = {-120, -70};
    closeRect->sizeDelta = {180, 90};
    return popup;
}

void OpenGiftPopup::OnShow() {
    AdRewardPopup::OnShow();
    // The free packet's button has its own subscription list, because the base class fills and
    // clears a private one.
    if (m_claimTaps.Empty()) m_claimTaps.Listen(m_claimFreeButton, [this] { ClaimFree(); });
    UpdatePage();
}

void OpenGiftPopup::OnHide() {
    m_claimTaps.Clear();
    AdRewardPopup::OnHide();
}

// Needs no advertisement and leaves the popup open, so the other packet can still be claimed.
void OpenGiftPopup::ClaimFree() {
    auto* progress = Progress();
    if (!progress || progress->openGiftClaimFree) return;
    progress->openGiftClaimFree = true;
    Pay(Currency::Gold, kFreeReward, "OpenGift");
    UpdatePage();
}

bool OpenGiftPopup::AdRewardClaimed() const {
    auto* progress = Progress();
    return progress && progress->openGiftClaimAD;
}

void OpenGiftPopup::PayAdReward() {
    auto* progress = Progress();
    // Tested here as well as in OnAdButton, because the free button calls this method directly.
    if (!progress || progress->openGiftClaimAD) return;
    progress->openGiftClaimAD = true;
    Pay(Currency::Gold, kAdReward, "OpenGift");
    UpdatePage();
}

// Redraws everything from the two saved flags, so a popup opened again shows what was claimed
// earlier.
void OpenGiftPopup::UpdatePage() {
    auto* progress = Progress();
    const bool freeClaimed = progress && progress->openGiftClaimFree;
    const bool adClaimed = progress && progress->openGiftClaimAD;
    auto show = [](Engine::GameObject* go, bool on) {
        if (go) go->SetActive(on);
    };
    show(m_freeOpen, freeClaimed);
    show(m_freeClosed, !freeClaimed);
    show(m_adOpen, adClaimed);
    show(m_adClosed, !adClaimed);
    SetClaimed(m_claimFreeButton, freeClaimed);
    // Both buttons are set, since either may be the visible one.
    SetClaimed(m_adButton, adClaimed);
    SetClaimed(m_freeButton, adClaimed);
    // Raised on every refresh while the flag is set: claiming the advertisement packet first and
    // the free one second raises it twice, so listeners must accept repeats.
    if (adClaimed) EventManager::Instance().Raise(GameEvents::OpenGiftFinishEvent{});
}

// ---- the extend gift ----------------------------------------------------------------------------
ExtendGiftPopup* ExtendGiftPopup::Build(Engine::Transform* parent) {
    return BuildGift<ExtendGiftPopup>("ExtendGiftPopup", parent, Tr(TextKeys::POPUP_EXTEND_GIFT_TITLE), Tr(TextKeys::POPUP_EXTEND_GIFT_MESSAGE));
}

// The cast drops the fraction: 12.5 per minute for 11 minutes is 137.5 and pays 137.
int64_t ExtendGiftPopup::Reward(float incomePerMinute, int minutes) {
    return static_cast<int64_t>(incomePerMinute * static_cast<float>(minutes));
}

// The claim state is applied only on show; no later refresh is needed, because paying hides the
// popup.
void ExtendGiftPopup::OnShow() {
    AdRewardPopup::OnShow();
    auto* progress = Progress();
    const bool claimed = progress && progress->extendGiftClaim;
    SetClaimed(m_adButton, claimed);
    SetClaimed(m_freeButton, claimed);
}

bool ExtendGiftPopup::AdRewardClaimed() const {
    auto* progress = Progress();
    return progress && progress->extendGiftClaim;
}

void ExtendGiftPopup::PayAdReward() {
    auto* progress = Progress();
    if (!progress || progress->extendGiftClaim) return;
    progress->extendGiftClaim = true;
    // Without a current park the income counts as zero. The minutes are drawn for each payment,
    // with the upper argument one above kMaxMinutes so that 14 can come up: an income of 200 and a
    // draw of 12 pay 2,400 Gold.
    const float income = progress->currentParkData ? progress->currentParkData->parkIncomePerMinute : 0.0f;
    // A park earning nothing asks for a zero change, which the ledger refuses; the claim still ends the gift.
    Pay(Currency::Gold, Reward(income, Engine::Random::Range(kMinMinutes, kMaxMinutes + 1)), "ExtendGift");
    EventManager::Instance().Raise(GameEvents::ExtendGiftFinishEvent{});
    HidePopup();
}

// ---- the unlock-build gift ----------------------------------------------------------------------
UnlockBuildGiftPopup* UnlockBuildGiftPopup::Build(Engine::Transform* parent) {
    return BuildGift<UnlockBuildGiftPopup>("UnlockBuildGiftPopup", parent, Tr(TextKeys::POPUP_UNLOCK_BUILD_GIFT_TITLE),
                                           Tr(TextKeys::POPUP_UNLOCK_BUILD_GIFT_MESSAGE));
}

// The base runs first to subscribe and choose the buttons; the saved flag then decides whether
// they can be pressed.
void UnlockBuildGiftPopup::OnShow() {
    AdRewardPopup::OnShow();
    auto* progress = Progress();
    const bool claimed = progress && progress->unlockBuildGiftClaim;
    SetClaimed(m_adButton, claimed);
    SetClaimed(m_freeButton, claimed);
}

bool UnlockBuildGiftPopup::AdRewardClaimed() const {
    auto* progress = Progress();
    return progress && progress->unlockBuildGiftClaim;
}

// Same order as the extend gift, but with a fixed amount in Gems. Pay's result is not used, so the
// finish event and the hide follow even when the ledger refuses.
void UnlockBuildGiftPopup::PayAdReward() {
    auto* progress = Progress();
    if (!progress || progress->unlockBuildGiftClaim) return;
    progress->unlockBuildGiftClaim = true;
    Pay(Currency::Gems, kReward, "UnlockBuildGift");
    EventManager::Instance().Raise(GameEvents::UnlockBuildGiftFinishEvent{});
    HidePopup();
}

}  // namespace Bustlefield::Currencies
