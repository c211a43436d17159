/*
 * Runs two boost popups that share one confirm button, which either starts an advertisement or
 * pays at once. BoostPopup builds the common texts and button views, and asks NeedsAdvertisement
 * both when it shows the views and when the button is tapped. Each subclass fills its texts in
 * OnShow and gives the boost in PayAdReward, which also writes the day's date and use count into
 * the current park's record. The park, the progress and the clock may all be missing: showing
 * copes with that, while paying stops without a park record.
 */
#include "Game/economy/popups/InvestorRocketPopups.h"

#include <algorithm>

#include "Engine/UI/UI.h"
#include "Engine/UI/TextOutline.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/events/park_features/GiftEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/core/faces/IParkIncomeEstimate.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/formatting/NumbersFormatter.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/services/sound/SoundManager.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/ui/PopupLayout.h"
#include "VEventManager/EventManager.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::Currencies {

using VEventManager::EventManager;

namespace {
using VModules::Localization::Tr;
using VModules::Localization::TrData;
// Replaces the first {0} only and returns the text unchanged when it has none, so a translation
// without the placeholder simply shows no number.
std::string With0(std::string text, const std::string& value) {
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}
Engine::UI::Text* AddText(const char* name, Engine::Transform* panel, Engine::Vector2 at, int size) {
    auto* go = Engine::UI::CreateUIObject(name, panel);
    auto* rect = go->GetComponent<Engine::UI::RectTransform>();
    rect->anchoredPosition = at;
    rect->sizeDelta = {760, 70};
    auto* t = go->AddComponent<Engine::UI::Text>();
    Engine::UI::SetOutline(t);
    t->fontSize = size;
    return t;
}
// Fills the whole button with a text object of its own, so that two such views can lie on one
// button and be switched by activating one of them.
Engine::GameObject* ButtonView(const char* name, Engine::Transform* button, const std::string& text) {
    auto* go = Engine::UI::CreateUIObject(name, button);
    go->GetComponent<Engine::UI::RectTransform>()->Stretch();
    auto* t = go->AddComponent<Engine::UI::Text>();
    Engine::UI::SetOutline(t);
    t->fontSize = 34;
    t->alignment = Engine::UI::TextAnchor::MiddleCenter;
    t->SetText(text);
    return go;
}
}  // namespace

// ---- the boost popup ----------------------------------------------------------------------------
void BoostPopup::InjectFrom(Engine::DI::Container& c) {
    AdRewardPopup::InjectFrom(c);
    m_clock = c.TryResolve<Clock::IServerTimerManager>();
}

// Falls back to the device's clock when no server timer was injected, so the dates written on
// payment then follow the device.
Engine::DateTime BoostPopup::Now() const {
    return m_clock ? m_clock->GetCurrentDateTimeUtc() : Engine::DateTime::FromSystemTime(std::chrono::system_clock::now());
}

// Null when there is no progress or no current park; callers must check. The pointer is borrowed
// from the progress record, so fetch it anew for each use rather than storing it.
Progress::ParkData* BoostPopup::Park() const {
    auto* progress = Progress();
    return progress ? progress->currentParkData.get() : nullptr;
}

void BoostPopup::ShowButtons() {
    // One confirm button; its views tell whether an advertisement comes first.
    SetActive(m_adButton, true);
    SetActive(m_freeButton, false);
    ShowViews(!NeedsAdvertisement());
}

// The two views are opposites: exactly one is active whenever both exist.
void BoostPopup::ShowViews(bool noAdvertisement) {
    if (m_adView) m_adView->SetActive(!noAdvertisement);
    if (m_noAdView) m_noAdView->SetActive(noAdvertisement);
}

// The need for an advertisement is asked again at the tap, so a change since the popup was shown
// counts here even if the button's view is older.
void BoostPopup::OnAdButton() {
    // A failed or cancelled advertisement changes nothing and leaves the popup open.
    if (NeedsAdvertisement()) ShowAdvertisement();
    else PayAdReward();
}

// Starts from the gift popup's layout and adds what the boosts share. P must be a BoostPopup type,
// since its text and view fields are filled here.
template <class P>
P* BoostPopup::BuildBoost(const char* name, Engine::Transform* parent, const std::string& title) {
    auto* popup = BuildGift<P>(name, parent, title, "");
    auto* panel = popup->m_title->transform()->parent();
    popup->m_remainingText = AddText("RemainingText", panel, {0, -10}, 28);
    popup->m_amountText = AddText("AmountText", panel, {0, 50}, 40);
    auto* confirm = popup->m_adButton->transform();
    // The button's own label would show through the two views placed on it, so it is switched off.
    if (auto* label = confirm->Find("Label")) label->gameObject()->SetActive(false);
    popup->m_adView = ButtonView("AdView", confirm, Tr(TextKeys::POPUP_BUTTON_WATCH));
    popup->m_noAdView = ButtonView("NoAdView", confirm, Tr(TextKeys::CLAIM_REWARDS));
    return popup;
}

// ---- the investor -------------------------------------------------------------------------------
InvestorPopup* InvestorPopup::Build(Engine::Transform* parent) {
    auto* popup = BuildBoost<InvestorPopup>("InvestorPopup", parent, Tr(TextKeys::POPUP_INVESTOR_TITLE));
    auto* panel = popup->m_title->transform()->parent();
    // The three icons lie on the same spot and start hidden; OnShow activates the one that matches
    // the park's soft currency.
    auto icon = [panel](const char* iconName, const char* sprite) {
        auto* go = Engine::UI::CreateUIObject(iconName, panel);
        auto* rect = go->GetComponent<Engine::UI::RectTransform>();
        rect->anchoredPosition = {-220, 50};
        rect->sizeDelta = {64, 64};
        go->AddComponent<Engine::UI::Image>()->sprite = sprite;
        go->SetActive(false);
        return go;
    };
    popup->m_coinIcon = icon("CoinIcon", "UI/Currencies/Gold");
    popup->m_cashIcon = icon("CashIcon", "UI/Currencies/Cash");
    popup->m_winterIcon = icon("WinterIcon", "UI/Currencies/WinterCash");
    if (popup->m_message) popup->m_message->SetText(Tr(TextKeys::POPUP_INVESTOR_MESSAGE));
    return popup;
}

void InvestorPopup::InjectFrom(Engine::DI::Container& c) {
    BoostPopup::InjectFrom(c);
    if (estimateIncomePerMinute) return;  // one set by the caller stays
    if (auto* estimate = c.TryResolve<IParkIncomeEstimate>())
        estimateIncomePerMinute = [estimate] { return estimate->EstimateIncomePerMinute(); };
}

// The product is computed in float and its fraction cut off: 12.5 a minute over 5 minutes gives
// 62, not 63.
int64_t InvestorPopup::Reward(float incomePerMinute, int minutes) {
    return static_cast<int64_t>(incomePerMinute * static_cast<float>(minutes));
}

// Raises small rewards to the minimum: 62 pays 1,000, while 4,000 stays 4,000. OnShow and
// PayAdReward both go through here, so the amount shown is the amount paid.
int64_t InvestorPopup::PaidAmount(int64_t reward) {
    // In single precision as the reward itself, then truncated.
    return static_cast<int64_t>(std::max(static_cast<float>(reward), static_cast<float>(kMinimumReward)));
}

void InvestorPopup::OnShow() {
    BoostPopup::OnShow();
    auto* park = Park();
    float income = park ? park->parkIncomePerMinute : 0.0f;
    // A recorded income of exactly zero counts as unknown and is replaced by the estimate, if
    // there is one.
    if (income == 0.0f && estimateIncomePerMinute) income = estimateIncomePerMinute();
    // Kept before the minimum is applied; PayAdReward pays from this stored value and does not
    // read the income again.
    totalGoldCollected = Reward(income, Qn::GlobalDate::checkNetData.InvesorIncomeMinute);
    const Currency soft = m_ledger ? m_ledger->CurrentPark().SoftCurrency() : Currency::Gold;
    // The coin stands for any currency other than the two cash kinds, so exactly one of the three
    // icons is on.
    if (m_coinIcon) m_coinIcon->SetActive(soft != Currency::Cash && soft != Currency::WinterCash);
    if (m_cashIcon) m_cashIcon->SetActive(soft == Currency::Cash);
    if (m_winterIcon) m_winterIcon->SetActive(soft == Currency::WinterCash);
    const int used = park ? park->investorCount : 0;
    // With one use recorded today the text shows 2, that is kDailyUses minus the count.
    if (m_remainingText) m_remainingText->SetText(With0(Tr(TextKeys::REMAINING_USES_TODAY), std::to_string(kDailyUses - used)));
    if (m_amountText) m_amountText->SetText(NumbersFormatter::ToKMBBold(PaidAmount(totalGoldCollected)));
}

void InvestorPopup::PayAdReward() {
    auto* park = Park();
    // Checked before anything is changed, so a failure pays nothing, counts no use and leaves the
    // popup open.
    if (!park || !m_ledger) {
        BFTLogger::LogError("[InvestorPopup] no park record or ledger: nothing paid", "Currencies");
        return;
    }
    const int64_t amount = PaidAmount(totalGoldCollected);
    const Currency soft = m_ledger->CurrentPark().SoftCurrency();
    m_ledger->ChangeCurrencyValue(soft, amount, CurrencyReason::Investor);
    // Only plays the effect for the amount; the balance itself was changed by the ledger call
    // above.
    EventManager::Instance().Raise(Rewards::PlayDynamicRewardVFXEvent{
        .listRewardId = {"Investor"}, .currency = soft, .value = amount, .secondsDelay = 0});
    park->investorDateTime = Now().Date();
    ++park->investorCount;
    if (auto* sound = Sound::SoundManager::Instance()) sound->PlaySound("UIgoldGet");
    EventManager::Instance().Raise(GameEvents::ReceiveInvestorAwardEvent{});
    HidePopup();
}

// ---- the rocket ---------------------------------------------------------------------------------
RocketPopup* RocketPopup::Build(Engine::Transform* parent) {
    return BuildBoost<RocketPopup>("RocketPopup", parent, Tr(TextKeys::POPUP_ROCKET_TITLE));
}

void RocketPopup::InjectFrom(Engine::DI::Container& c) {
    BoostPopup::InjectFrom(c);
    m_session.Set(c.TryResolve<Session::ParkSession>());
}

bool RocketPopup::TutorialPending() const {
    const auto* session = m_session.Get("RocketPopup");
    return session && session->rocketTutorialPending;
}

// Narrower than TutorialPending: the mask also needs a progress record whose first-full flag is
// still unset.
bool RocketPopup::FirstFullTutorial() const {
    auto* progress = Progress();
    return TutorialPending() && progress && !progress->parkFirstFull;
}

// A pending tutorial makes the rocket free even for players who still see advertisements.
bool RocketPopup::NeedsAdvertisement() const { return !AdsRemoved() && !TutorialPending(); }

void RocketPopup::OnShow() {
    BoostPopup::OnShow();
    if (m_message) m_message->SetText(With0(kDescription, std::to_string(Qn::GlobalDate::checkNetData.RocketTime)));
    auto* park = Park();
    const int used = park ? park->rocketCount : 0;
    if (m_remainingText) m_remainingText->SetText(With0(Tr(TextKeys::REMAINING_USES_TODAY), std::to_string(kDailyUses - used)));
    if (m_amountText) m_amountText->SetText("");
    // The mask points at the confirm button, which is why it needs the button's transform.
    if (FirstFullTutorial() && m_adButton)
        EventManager::Instance().Raise(GameEvents::ShowTutorialMaskRequest{{.m_rect = m_adButton->transform(),
                                                                            .m_worldObj = false,
                                                                            .m_showHand = true,
                                                                            .m_handtop = false,
                                                                            .m_tutorailText = VModules::Localization::Tr(TextKeys::HAND_TEXT_FREE_SPEED_UP)}});
}

void RocketPopup::PayAdReward() {
    auto* park = Park();
    auto* progress = Progress();
    if (!park || !progress) {
        BFTLogger::LogError("[RocketPopup] no park record: no rocket", "Currencies");
        return;
    }
    // Read once, so the recorded day and the stop time come from the same moment even around
    // midnight.
    const Engine::DateTime now = Now();
    park->rocketDateTime = now.Date();
    park->rocketStopTime = now.AddSeconds(Qn::GlobalDate::checkNetData.RocketTime);
    ++park->rocketCount;
    // Ends the tutorial: with the pending flag cleared and parkFirstFull set, FirstFullTutorial is
    // false from now on and the next rocket follows the normal advertisement rule.
    if (!progress->parkFirstFull) {
        if (auto* session = m_session.Get("RocketPopup")) session->rocketTutorialPending = false;
        EventManager::Instance().Raise(GameEvents::HideTutorialMaskRequest{});
        progress->parkFirstFull = true;
    }
    HidePopup();
}

}  // namespace Bustlefield::Currencies
