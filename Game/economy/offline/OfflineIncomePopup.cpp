/*
 * Shows an offline income, lets the player multiply it once, and pays it when the popup is
 * collected. Build creates the widgets and Construct hands in the services; then OnSetup reads the
 * OfflineInfo from the request, OnShow connects the buttons, OnShown starts the delay of the close
 * button, and OnHide and OnHidden undo this. m_validPark, decided in OnSetup, switches the later
 * steps between a real payout and an immediate close. m_multiplier at 1 means "not multiplied
 * yet"; gems, an advertisement or the free button raise it, and OnCollect turns it into coins and
 * reports OfflineIncomeCollected, which the manager is waiting for.
 */
#include "Game/economy/offline/OfflineIncomePopup.h"

#include "Engine/UI/TextOutline.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Time.h"
#include "Game/ui/attempt/Attempt.h"
#include "Game/core/faces/IPlayerActions.h"
#include "Game/config/Config.h"
#include "Game/events/economy/OfflineIncomeEvents.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/economy/AdsEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"
#include "Game/core/faces/IMoneyVaults.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/formatting/NumbersFormatter.h"
#include "Game/services/localization/TimeFormatter.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/persistence/AnalyticsUserData.h"
#include "Game/persistence/AdsData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "Game/economy/IAdsService.h"
#include "Game/economy/CurrencyViewFactory.h"
#include "Game/ui/PopupLayout.h"
#include "Game/ui/PopupSounds.h"
#include "Game/ui/widgets/CurrencyWidgets.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::OfflineIncome {

using Currencies::CurrencyReason;
using VEventManager::EventManager;

namespace {
using VModules::Localization::Tr;
using VModules::Localization::TrData;
// These helpers skip null widgets, so a layout without one of them loses that piece and the rest
// of the popup goes on working.
void SetText(Engine::UI::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}
void SetAmount(Currencies::CurrencyItem* label, int64_t value) {
    if (label) label->SetCurrencyValue(value, true, true);
}
void SetActive(Engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}
void SetActive(VModules::Buttons::VButtonUI* button, bool active) {
    if (button) button->gameObject()->SetActive(active);
}
// Null until the config has data. Callers then fall back to values that do no harm to the flow:
// price 0, factor 1, no delay, no growth animation.
const VModules::GameConfiguration::ConfigLoader::Settings* SettingsOf(Config* config) {
    return config && config->HasData() ? config->SettingsConfig() : nullptr;
}
}  // namespace

// Has to run before OnSetup, which needs the currencies, the player service and the vaults to
// accept the income. OnHidden drops those pointers, so another opening of the same object needs a
// new Construct; without it OnSetup finds the park invalid and the popup closes itself.
void OfflineIncomePopup::Construct(Config* config, Currencies::IPlayerCurrencyManager* currencies,
                                   Progress::IPlayerService* playerService, MoneyVaults::IMoneyVaults* moneyVaults,
                                   Actions::IPlayerActions* intents, Shops::IAdsService* ads) {
    m_config = config;
    m_ads = ads;
    m_intents = intents;
    m_currencies = currencies;
    m_playerService = playerService;
    m_moneyVaults = moneyVaults;
    // Build creates these texts before a config is known, so they receive it here.
    for (auto* text : {m_gemsFactorText, m_adFactorText, m_freeFactorText})
        if (text) text->Construct(config);
}

// Checks that the income still fits the park on screen and fills the widgets. The shared pointer
// is copied from the metadata, which keeps the info alive for as long as the popup needs it, even
// if the request is gone.
void OfflineIncomePopup::OnSetup() {
    if (const auto* info = MetadataValue<std::shared_ptr<OfflineInfo>>(CURRENT_OFFLINE_INFO)) m_info = *info;
    m_offlineIncome = m_info ? m_info->regularIncome : 0;
    const bool currentPark = m_currencies && m_currencies->IsCurrentParkAvailable();
    // The park may have changed between the calculation and the opening. An absent current park id
    // equals no parkId, so it fails this test too.
    const bool samePark = m_info && m_playerService && m_playerService->IsPlayerDataLoaded() &&
                          m_playerService->Progress().currentParkId == std::optional<std::string>(m_info->parkId);
    // The slot loop below asks for the vault state of each slot, so the list must be there and
    // have exactly as many entries as Build made slots.
    const bool vaultsMatch = m_moneyVaults && m_moneyVaults->HasVaultList() && m_moneyVaults->VaultCount() == m_vaultStates.size();
    m_validPark = currentPark && samePark && vaultsMatch;
    // The remaining setup is skipped here. OnShow then connects nothing, and the routine started
    // in OnShown reports and hides the popup.
    if (!m_validPark) {
        BFTLogger::LogWarning("Offline income popup closes: the income is not for this park or its vaults", "OfflineIncome");
        return;
    }
    const auto* s = SettingsOf(m_config);
    m_growthProgress = 0;
    m_growing = true;
    for (auto* price : {m_multiplierCurrencyItem, m_multiplierCurrencyItem_share}) SetAmount(price, s ? s->offlineGemsMultiplierPrice : 0);
    ShowGrowth(0);
    SetText(m_capText, TimeFormatter::ApplyTemplate(Tr(TextKeys::POPUP_OFFLINE_INCOME_CAP),
                                                    static_cast<int64_t>(m_info->MaxHoursForCurrentPlayer())));
    for (size_t i = 0; i < m_vaultStates.size(); ++i) {
        for (auto* child : m_vaultStates[i]) SetActive(child, false);
        // The state's number is used as an index into the slot's children, so the order in which
        // Build creates them has to follow the values of VaultStates. A number beyond the list
        // leaves the slot with no picture instead of reading past its end.
        const auto state = static_cast<size_t>(m_moneyVaults->VaultStateAt(i));
        if (state < m_vaultStates[i].size()) SetActive(m_vaultStates[i][state], true);
    }
    if (m_filledBar) {
        // The bar shows how much of the player's own cap was used: 7200 s of 14400 s on a bar 600
        // wide gives 300. With a cap of 0 the bar is full, which also avoids the division.
        float width = m_info->maxSecondsForCurrentPlayer > 0
                          ? m_fullBarWidth * m_info->clampedSecondsPassed / m_info->maxSecondsForCurrentPlayer
                          : m_fullBarWidth;
        // The lower limit keeps a short absence visible. std::clamp needs the minimum size to be
        // no larger than the full width.
        width = std::clamp(width, m_filledBarMinimumSize, m_fullBarWidth);
        if (auto* rect = m_filledBar->GetComponent<Engine::UI::RectTransform>()) rect->sizeDelta = {width, rect->sizeDelta.y};
    }
    // The text is limited by the cap of a player with all vaults, not by this player's. With 2 of
    // 3 vaults at 2 h each and no VIP time, 5 h away reads as 5 h although the bar is full at 4 h,
    // and 10 h away reads as 6 h.
    SetText(m_timeText, TimeFormatter::ShortFormat(std::min(m_info->unclampedSecondsPassed, m_info->maxSeconds)));
    // The event carries a plain pointer into m_info, which OnHidden releases; a listener that
    // needs the data later has to copy it.
    EventManager::Instance().Raise(GameEvents::OfflineIncomeShown{.offlineInfo = m_info.get()});
}

// Draws the amounts for a progress from 0 to 1. For an income of 1000 at progress 0.5 the labels
// read 500 and 250, the second being half of the first. Display only: OnCollect pays from
// m_offlineIncome, so collecting during the animation still pays in full.
void OfflineIncomePopup::ShowGrowth(float progress) {
    const double income = static_cast<double>(m_info ? m_info->regularIncome : 0);
    SetAmount(m_incomeCurrencyItem, static_cast<int64_t>(income * progress));
    SetAmount(m_extraCurrencyItem, static_cast<int64_t>(progress * income * 0.5));
}

void OfflineIncomePopup::Update() {
    if (!m_growing) return;
    const auto* s = SettingsOf(m_config);
    const float length = s ? static_cast<float>(s->offlineIncomeGrowthAnimLength) : 0.0f;
    // With a length of 2 s, a frame of 0.1 s adds 0.05. The limit of 1 makes the last frame show
    // the exact income instead of overshooting. A length of 0, or no settings, jumps straight to
    // the end.
    m_growthProgress = length > 0 ? std::min(1.0f, m_growthProgress + Engine::Time::deltaTime() / length) : 1.0f;
    ShowGrowth(m_growthProgress);
    if (m_growthProgress >= 1.0f) m_growing = false;
}

void OfflineIncomePopup::WelcomeCounterSound() { Popups::PlayPopupSound("WelcomeScreenCounter"); }

// Does nothing for an invalid park, so no button can start a payout before the popup closes
// itself. For a valid one it resets what an earlier opening may have left: the multiplier, the
// result and the connection flag.
void OfflineIncomePopup::OnShow() {
    if (!m_validPark) return;
    SetActive(m_noShareButtonGroup, true);
    SetActive(m_shareButtonGroup, false);
    m_retryConnectionEvent = false;
    AddListeners();
    const bool removed = AdsRemoved();
    // Once advertisements are removed the ad button is never offered and the free button takes its
    // place, so the two do not show together. If no advertisement is ready and they are not
    // removed, neither shows and gems remain.
    const bool adReady = !removed && isAdReady && isAdReady("out_mfzs");
    for (auto* free : {m_freeButton, m_freeButtonShare}) SetActive(free, removed);
    for (auto* ad : {m_adButton, m_adButtonShare}) SetActive(ad, adReady);
    m_multiplier = 1;
    // The result reported with the collection, unless an advertisement or gems replace it.
    result = "close";
    SetPopupState(true);
    EventManager::Instance().Raise(
        GameEvents::SetPurchasePlacementEvent{.placement = GameEvents::PurchasePlacement::offline_income_popup});
}

// The adsRemoved hook, when set, decides alone and the saved purchase flag is not read. Before the
// player data is loaded the answer is false.
bool OfflineIncomePopup::AdsRemoved() const {
    if (adsRemoved) return adsRemoved();
    return m_playerService && m_playerService->IsPlayerDataLoaded() && m_playerService->Ads().remove_ads_purchased;
}

void OfflineIncomePopup::OnShown() { m_closeDelay = StartCoroutine(CloseDelayRoutine()); }

// Two jobs, depending on m_validPark: closing a popup whose income does not fit the park, or
// holding back the close button for the configured time. OnHide stops the routine, so neither part
// continues on a hidden popup.
Engine::Routine OfflineIncomePopup::CloseDelayRoutine() {
    if (!m_validPark) {
        // The wait moves the report and the hiding out of the OnShown call into a later frame. The
        // report goes out although nothing is paid, because the manager would otherwise keep the
        // period pending.
        co_await Engine::Wait::NextFrame();
        EventManager::Instance().Raise(GameEvents::OfflineIncomeCollected{
            .validPark = false, .result = "", .totalGoldCollected = 0, .secondsPassed = 0, .totalIncome = 0});
        HidePopup();
        co_return;
    }
    SetActive(m_closeButton, false);
    const auto* s = SettingsOf(m_config);
    co_await Engine::Wait::Seconds(s ? static_cast<float>(s->offlineIncomeCloseButtonDelay) : 0.0f);
    SetActive(m_closeButton, true);
    // Sent only after the delay has run out; a popup hidden earlier never sends it.
    EventManager::Instance().Raise(GameEvents::OfflineIncomeCalculated());
}

// Switches between the view with the multiplier buttons and the view with the multiplied amount.
// The second view shows the close button at once, so a player who multiplies during the opening
// delay need not wait for the rest of it.
void OfflineIncomePopup::SetPopupState(bool preAd) {
    SetActive(m_preMultiplier, preAd);
    SetActive(m_postMultiplier, !preAd);
    if (!preAd) {
        SetActive(m_closeButton, true);
        SetText(m_multiplierDescription,
                TimeFormatter::ApplyTemplate(Tr(TextKeys::POPUP_OFFLINE_INCOME_EARNING_MULTIPLIED), static_cast<int64_t>(m_multiplier)));
        SetAmount(m_incomeBeforeCurrencyItem, m_offlineIncome);
        // The same sum that OnCollect pays: 1000 at factor 3 shows 1000 + 2000 = 3000. If one
        // formula changes, the other must follow.
        SetAmount(m_incomeAfterCurrencyItem, m_offlineIncome + m_offlineIncome * (m_multiplier - 1));
    }
    RefreshGoldenVaultOffer();
}

void OfflineIncomePopup::RefreshGoldenVaultOffer() {
    // The golden-vault offer shows while some bought vault is not golden yet.
    const bool offer = m_moneyVaults && m_moneyVaults->GoldenVaultsBought() < m_moneyVaults->MoneyVaultsBought();
    SetActive(m_offlineIncomeIAP, offer);
}

void OfflineIncomePopup::OnPurchaseManagerInitialized(const GameEvents::PurchaseManagerInitialized&) { RefreshGoldenVaultOffer(); }

void OfflineIncomePopup::OnAdButton() {
    if (!showRewardedAd) return;
    // The answer may come after the popup was collected, hidden or destroyed:
    // it then finds no popup (or one no longer shown) and changes nothing.
    Engine::Ref<OfflineIncomePopup> self(this);
    showRewardedAd("out_mfzs", [self] {
        auto* popup = self.Get();
        if (!popup || popup->IsDestroyed() || !popup->IsShown() || !popup->gameObject()->activeInHierarchy()) {
            BFTLogger::Log("The advertisement was answered after the offline income popup closed: nothing is multiplied", "OfflineIncome");
            return;
        }
        // The routine runs on the popup itself and leaves one frame before multiplying. A collect
        // can happen in that frame, which is why OnAdWatched tests the state again.
        popup->StartCoroutine(popup->AdSuccessNextFrame());
    });
}

Engine::Routine OfflineIncomePopup::AdSuccessNextFrame() {
    co_await Engine::Wait::NextFrame();
    OnAdWatched();
}

void OfflineIncomePopup::OnAdWatched() {
    // One multiplier per opening, and only while there is still something to multiply.
    if (m_multiplier != 1 || !m_validPark || m_offlineIncome <= 0 || !IsShown()) return;
    const auto* s = SettingsOf(m_config);
    result = "watch_ad";
    m_multiplier = s ? s->adOfflineIncomeFactor : 1;
    // Statistics are written when the advertisement is watched, before OnCollect pays the coins.
    // Only the added part counts: an income of 1000 at factor 3 adds 2000 here.
    if (m_playerService && m_playerService->IsPlayerDataLoaded()) {
        auto& analytics = m_playerService->AnalyticsUserData();
        analytics.total_ads_offline_income_watched += 1;
        // The coins the advertisement adds count among the session's coins gained by advertisements.
        if (analytics.session) analytics.session->soft_ads_gained += m_offlineIncome * (m_multiplier - 1);
    }
    SetPopupState(false);
}

// Gives the same factor as a watched advertisement without showing one. The test on the multiplier
// ignores further presses once a factor above 1 is in place, whichever button set it.
void OfflineIncomePopup::OnFreeButton() {
    if (m_multiplier != 1) return;
    const auto* s = SettingsOf(m_config);
    m_multiplier = s ? s->adOfflineIncomeFactor : 1;
    SetPopupState(false);
    EventManager::Instance().Raise(GameEvents::AdFreeWatchEvent());
}

void OfflineIncomePopup::OnGemsButton() {
    if (!Multipliable() || !m_currencies) return;
    if (!m_intents) {
        BFTLogger::LogError("[OfflineIncomePopup] no player intents in this context: the income is not multiplied", "OfflineIncome");
        return;
    }
    // The lack popup may finish the purchase once gems are bought: only while this popup still waits unmultiplied.
    const Engine::Ref<OfflineIncomePopup> self(this);
    // The first function is the condition for the purchase: it answers Unavailable when the popup
    // is gone or can no longer be multiplied. The second applies the factor and uses self without
    // a check, so it relies on the first having just answered None.
    auto multiply = m_intents->MultiplyOfflineIncome(
        [self] { return self && self->Multipliable() ? Actions::ActionRefusal::None : Actions::ActionRefusal::Unavailable; },
        [self] { self->OnGemsPaid(); });
    Actions::Attempt(multiply, m_currencies, "offline_income");
}

// Reached through the second function given to MultiplyOfflineIncome. Gems have a factor of their
// own in the settings, separate from the one shared by the advertisement and the free button.
void OfflineIncomePopup::OnGemsPaid() {
    const auto* s = SettingsOf(m_config);
    result = "pay_gems";
    m_multiplier = s ? s->offlineGemsMultiplierFactor : 1;
    SetPopupState(false);
}

// Pays the income and hides the popup; the close button and an empty vault slot both lead here.
// After a retry of the connection, or with nothing left to pay, it hides without paying and
// without reporting, so in the manager the period is not marked as collected.
void OfflineIncomePopup::OnCollect() {
    if (!m_retryConnectionEvent && m_validPark && m_currencies && m_offlineIncome > 0) {
        const auto soft = m_currencies->CurrentPark().SoftCurrency();
        const int64_t base = m_offlineIncome;
        // The base and the added part are booked separately, each with its own reason: 1000 at
        // factor 3 gives one change of 1000 and one of 2000. At factor 1 the second is left out.
        const int64_t extra = m_multiplier > 1 ? base * (m_multiplier - 1) : 0;
        m_currencies->ChangeCurrencyValue(soft, base, CurrencyReason::OfflineIncome);
        if (extra > 0) m_currencies->ChangeCurrencyValue(soft, extra, CurrencyReason::OfflineIncomeGemsMultiplied);
        // Set to 0 before the event goes out, so a second collect, or an advertisement answered
        // late, finds nothing to pay or multiply.
        m_offlineIncome = 0;
        if (m_playerService && m_playerService->IsPlayerDataLoaded()) m_playerService->Progress().offlineCollectCounter += 1;
        BFTLogger::Log("Offline income collected: " + std::to_string(base + extra) + " (" + result + ")", "OfflineIncome");
        // Has to follow the currency changes and the counter: the manager answers this event by
        // clearing the stamp and saving, and that save should hold the paid coins as well.
        // totalGoldCollected includes the multiplier, while totalIncome is the amount before it.
        EventManager::Instance().Raise(GameEvents::OfflineIncomeCollected{
            .validPark = true,
            .result = result,
            .totalGoldCollected = base + extra,
            .secondsPassed = static_cast<int32_t>(m_info ? m_info->clampedSecondsPassed : 0),
            .totalIncome = m_info ? m_info->regularIncome : 0});
        Popups::PlayPopupSound("UIgoldGet");
    }
    HidePopup();
}

// An empty slot leads to the popup for a new vault. The state is asked again at the tap, because
// the vault may have been bought since the listener was added. The income is collected first, as
// this popup closes on the way.
void OfflineIncomePopup::OnVaultButton(size_t slot) {
    if (!m_moneyVaults || m_moneyVaults->VaultStateAt(slot) != MoneyVaults::VaultStates::None) return;
    OnCollect();
    EventManager::Instance().Raise(Popups::OpenPopupRequest{
        .popup = Popups::Popup::MoneyVaultNew, .force = true, .reason = Popups::PopupReason::Screen});
}

// m_subscriptions also serves as the sign that the button taps are connected: if it is not empty,
// nothing is added a second time. At least one subscription must therefore be made here, or
// RemoveListeners would return early and leave the taps in place.
void OfflineIncomePopup::AddListeners() {
    if (!m_subscriptions.Empty()) return;
    auto add = [this](VModules::Buttons::VButtonUI* button, std::function<void()> fn) {
        m_taps.Listen(button, std::move(fn));
    };
    for (auto* ad : {m_adButton, m_adButtonShare}) add(ad, [this] { OnAdButton(); });
    for (auto* free : {m_freeButton, m_freeButtonShare}) add(free, [this] { OnFreeButton(); });
    for (auto* gems : {m_gemsButton, m_gemsButtonShare}) add(gems, [this] { OnGemsButton(); });
    add(m_shareButton, [this] { OnShareButton(); });
    add(m_closeButton, [this] { OnCollect(); });
    // Slots that already hold a vault get no listener. The index is captured by value, so each
    // button keeps its own slot number after the loop has moved on.
    for (size_t i = 0; i < m_vaultButtons.size(); ++i)
        if (m_moneyVaults && m_moneyVaults->VaultStateAt(i) == MoneyVaults::VaultStates::None)
            add(m_vaultButtons[i], [this, i] { OnVaultButton(i); });
    m_subscriptions.Listen<Lifecycle::RetryConnectionEvent>(this, &OfflineIncomePopup::OnRetryConnection);
    m_subscriptions.Listen<GameEvents::PurchaseManagerInitialized>(this, &OfflineIncomePopup::OnPurchaseManagerInitialized);
}

void OfflineIncomePopup::RemoveListeners() {
    if (m_subscriptions.Empty()) return;
    m_taps.Clear();
    m_subscriptions.Clear();
}

// From now until the next OnShow, OnCollect only hides the popup and pays nothing.
void OfflineIncomePopup::OnRetryConnection(const Lifecycle::RetryConnectionEvent&) { m_retryConnectionEvent = true; }

void OfflineIncomePopup::OnHide() {
    if (m_closeDelay) {
        StopCoroutine(*m_closeDelay);
        m_closeDelay.reset();
    }
    // Listeners go first, so a collect cannot run twice.
    RemoveListeners();
    m_growing = false;
    // Undoes the placement set in OnShow. An invalid park never set it, so it is left alone then.
    if (m_validPark)
        EventManager::Instance().Raise(
            GameEvents::SetPurchasePlacementEvent{.placement = GameEvents::PurchasePlacement::screen_feature});
}

// Releasing the info keeps an opening without metadata from showing the previous income again.
void OfflineIncomePopup::OnHidden() {
    m_info.reset();
    m_config = nullptr;
    m_currencies = nullptr;
    m_playerService = nullptr;
    m_moneyVaults = nullptr;
}

// Builds the whole popup in code and returns it inactive; showing it is up to the caller.
// vaultSlots must equal the number of vaults in the park, because OnSetup rejects the income when
// the two differ.
OfflineIncomePopup* OfflineIncomePopup::Build(Engine::Transform* parent, int vaultSlots) {
    auto layout = Popups::BuildDialog("OfflineIncomePopup", parent, Tr(TextKeys::POPUP_OFFLINE_INCOME_TITLE), Tr(TextKeys::BUTTON_COLLECT));
    layout.root->SetActive(false);
    auto* panel = layout.panel->transform();
    auto text = [panel](const char* name, Engine::Vector2 at, int size) {
        auto* go = Engine::UI::CreateUIObject(name, panel);
        auto* rect = go->GetComponent<Engine::UI::RectTransform>();
        rect->anchoredPosition = at;
        rect->sizeDelta = {640, 60};
        auto* t = go->AddComponent<Engine::UI::Text>();
        Engine::UI::SetOutline(t);
        t->fontSize = size;
        return t;
    };
    auto* popup = layout.root->AddComponent<OfflineIncomePopup>();
    // Rewarded advertisements of the platform; only a success multiplies.
    popup->isAdReady = [popup](const std::string& placement) { return popup->m_ads && popup->m_ads->IsAdReady(placement); };
    // Both hooks read m_ads when they are called and not now, since Construct sets it only after
    // Build. Without an ad service the success function is never called, so nothing is multiplied.
    popup->showRewardedAd = [popup](const std::string& placement, std::function<void()> onSuccess) {
        if (popup->m_ads) popup->m_ads->OpenAD(placement, std::move(onSuccess));
    };
    // The dialog's main button, captioned as the collect button, serves as the close button:
    // closing the popup and collecting the income are one action.
    popup->m_closeButton = layout.button;
    // The amounts carry the icon of the park's soft currency; the gem prices that of its hard currency.
    auto amount = [panel](Engine::Vector2 at, Engine::Transform* parent = nullptr) {
        // parent is the lambda's own argument here and hides the one given to Build; when it is
        // null the label goes directly on the panel.
        auto* label = Currencies::CurrencyItem::Build(parent ? parent : panel, Currencies::CurrencyType::Soft, true,
                                                      Currencies::CurrencyIconPosition::Left);
        label->GetComponent<Engine::UI::RectTransform>()->anchoredPosition = at;
        return label;
    };
    auto price = [](VModules::Buttons::VButtonUI* button) {
        auto* label = Currencies::CurrencyItem::Build(button->transform(), Currencies::CurrencyType::Hard, true,
                                                      Currencies::CurrencyIconPosition::Left);
        label->GetComponent<Engine::UI::RectTransform>()->anchoredPosition = {0, -40};
        return label;
    };
    // The dialog's message text is emptied and the income label is put in its place, or at a fixed
    // position if the dialog has no message.
    if (layout.message) layout.message->SetText("");
    popup->m_incomeCurrencyItem = amount(layout.message ? layout.message->GetComponent<Engine::UI::RectTransform>()->anchoredPosition
                                                        : Engine::Vector2{0, 20});
    popup->m_timeText = text("TimeText", {0, 150}, 28);
    popup->m_capText = text("CapText", {0, 100}, 24);
    popup->m_extraCurrencyItem = amount({0, -40});
    auto* pre = Engine::UI::CreateUIObject("PreMultiplier", panel);
    auto* post = Engine::UI::CreateUIObject("PostMultiplier", panel);
    popup->m_preMultiplier = pre;
    popup->m_postMultiplier = post;
    popup->m_multiplierDescription = text("MultiplierText", {0, -90}, 24);
    // The before and after amounts belong to the post-multiplier view.
    popup->m_incomeBeforeCurrencyItem = amount({-150, -140}, post->transform());
    popup->m_incomeAfterCurrencyItem = amount({150, -140}, post->transform());
    // Both button groups hang under the pre-multiplier object, so SetPopupState hides all the
    // multiplier buttons with one switch.
    auto* plainSet = Engine::UI::CreateUIObject("NoShareButtonGroup", pre->transform());
    auto* shareSet = Engine::UI::CreateUIObject("ShareButtonGroup", pre->transform());
    shareSet->SetActive(false);
    popup->m_noShareButtonGroup = plainSet;
    popup->m_shareButtonGroup = shareSet;
    auto gems = Popups::BuildButton("GemsButton", plainSet->transform(), Tr(TextKeys::POPUP_OFFLINE_INCOME_GEMS_BUTTON), false);
    popup->m_gemsButton = gems.button;
    popup->m_multiplierCurrencyItem = price(gems.button);
    popup->m_adButton = Popups::BuildButton("AdButton", plainSet->transform(), Tr(TextKeys::POPUP_OFFLINE_INCOME_ADS_BUTTON), false).button;
    popup->m_freeButton = Popups::BuildButton("FreeButton", plainSet->transform(), Tr(TextKeys::POPUP_OFFLINE_INCOME_ADS_BUTTON), false).button;
    auto gemsShare = Popups::BuildButton("GemsButton", shareSet->transform(), Tr(TextKeys::POPUP_OFFLINE_INCOME_GEMS_BUTTON), false);
    popup->m_gemsButtonShare = gemsShare.button;
    popup->m_multiplierCurrencyItem_share = price(gemsShare.button);
    popup->m_adButtonShare = Popups::BuildButton("AdButton", shareSet->transform(), Tr(TextKeys::POPUP_OFFLINE_INCOME_ADS_BUTTON), false).button;
    popup->m_freeButtonShare = Popups::BuildButton("FreeButton", shareSet->transform(), Tr(TextKeys::POPUP_OFFLINE_INCOME_ADS_BUTTON), false).button;
    popup->m_shareButton = Popups::BuildButton("ShareButton", shareSet->transform(), Tr(TextKeys::POPUP_EVOLVED_SHARE), false).button;
    // Each multiplier button names its factor as the settings give it, in the player's language.
    auto factor = [](VModules::Buttons::VButtonUI* button, UIWidgets::ConfigValue value) {
        auto* go = Engine::UI::CreateUIObject("FactorText", button->transform());
        auto* rect = go->GetComponent<Engine::UI::RectTransform>();
        rect->anchoredPosition = {0, 80};
        rect->sizeDelta = {200, 40};
        auto* text = go->AddComponent<Engine::UI::Text>();
        Engine::UI::SetOutline(text);
        text->fontSize = 28;
        auto* config = go->AddComponent<UIWidgets::ConfigText>();
        config->m_text = text;
        config->m_textKey = TextKeys::POPUP_OFFLINE_INCOME_FACTOR.id;
        config->m_configValue = value;
        return config;
    };
    popup->m_gemsFactorText = factor(popup->m_gemsButton, UIWidgets::ConfigValue::OfflineIncomeGemsFactor);
    // The advertisement and the free button name the same setting, because OnAdWatched and
    // OnFreeButton both multiply by adOfflineIncomeFactor.
    popup->m_adFactorText = factor(popup->m_adButton, UIWidgets::ConfigValue::OfflineIncomeAdsFactor);
    popup->m_freeFactorText = factor(popup->m_freeButton, UIWidgets::ConfigValue::OfflineIncomeAdsFactor);
    auto* bar = Engine::UI::CreateUIObject("FullBar", panel);
    bar->GetComponent<Engine::UI::RectTransform>()->sizeDelta = {popup->m_fullBarWidth, 24};
    bar->AddComponent<Engine::UI::Image>()->color = Engine::Color(0.2f, 0.2f, 0.3f, 1);
    auto* filled = Engine::UI::CreateUIObject("FilledBar", bar->transform());
    // A starting width only; OnSetup sets the real one from the time that passed.
    filled->GetComponent<Engine::UI::RectTransform>()->sizeDelta = {popup->m_filledBarMinimumSize, 24};
    filled->AddComponent<Engine::UI::Image>()->color = Engine::Color(1, 0.8f, 0.2f, 1);
    popup->m_fullBar = bar;
    popup->m_filledBar = filled;
    for (int i = 0; i < vaultSlots; ++i) {
        auto* slot = Engine::UI::CreateUIObject("VaultSlot " + std::to_string(i + 1), panel);
        // Slots stand 120 apart, starting at -120: three of them lie at -120, 0 and 120, centred
        // on the panel. Further slots extend to the right.
        slot->GetComponent<Engine::UI::RectTransform>()->anchoredPosition = {-120.0f + 120.0f * static_cast<float>(i), 40};
        std::vector<Engine::GameObject*> states;
        // OnSetup picks a child by the number of the vault's state, so reordering these names
        // would show the wrong picture.
        for (const char* name : {"None", "Normal", "Golden"}) {
            auto* child = Engine::UI::CreateUIObject(name, slot->transform());
            child->GetComponent<Engine::UI::RectTransform>()->sizeDelta = {80, 80};
            auto* image = child->AddComponent<Engine::UI::Image>();
            image->color = std::string(name) == "Golden" ? Engine::Color(1, 0.8f, 0.1f, 1)
                           : std::string(name) == "Normal" ? Engine::Color(0.6f, 0.6f, 0.7f, 1)
                                                           : Engine::Color(0.3f, 0.3f, 0.3f, 0.5f);
            states.push_back(child);
        }
        // States and buttons are added in the same pass, so one index means the same slot in both
        // lists, and the size check in OnSetup covers the buttons too.
        popup->m_vaultStates.push_back(states);
        popup->m_vaultButtons.push_back(slot->AddComponent<VModules::Buttons::VButtonUI>());
    }
    return popup;
}

}  // namespace Bustlefield::OfflineIncome
