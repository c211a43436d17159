/*
 * Shows the state of the piggy bank and sells its contents. Each OnShow reads the saved jar and
 * the settings afresh, works out bonus, value and tier, and switches between the buy button and
 * its disabled twin. A tap on the twin leads to a floating message, while a delivered purchase
 * raises the payout event and hides the popup. The popup itself does not change the saved jar.
 */
#include "Game/economy/popups/PiggyBankPopUp.h"

#include <cmath>

#include "Engine/UI/UI.h"
#include "Game/config/Config.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/buildings/PiggyBankEvents.h"
#include "Game/economy/PurchaseManagerService.h"
#include "Game/economy/popups/PurchaseWidgets.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/ui/PopupLayout.h"
#include "Game/ui/PopupParts.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/TextKeys.h"
#include "VModules/Localization/Tr.h"

namespace Bustlefield::Shops {

using VEventManager::EventManager;

namespace {
// The key into parksData: the gems and the opened count are read from this park's entry.
constexpr const char* kMainPark = "main";
constexpr VModules::Localization::TextKey kSaveKey = TextKeys::PIGGY_BANK_POPUP_SAVE;
using VModules::Localization::Tr;
// Replaces every "{0}" and searches from the start each time, so the value must not contain "{0}"
// itself or the loop would not end. The caller here passes digits.
std::string Format(std::string text, const std::string& value) {
    for (size_t at; (at = text.find("{0}")) != std::string::npos;) text.replace(at, 3, value);
    return text;
}
}  // namespace

int32_t PiggyBankPopUp::OfferValue(int32_t collected, int32_t bonus, int32_t currencyOffer) {
    // Without a reference amount there is no ratio. The 0 also keeps the value badge hidden, as
    // OnShow shows it from 2 upwards.
    if (currencyOffer == 0) return 0;
    const float ratio = static_cast<float>(collected + bonus) / static_cast<float>(currencyOffer);
    // With an offer of 100, a total of 350 gives 3.5 and becomes 4, while 250 gives 2.5 and
    // becomes 2.
    return static_cast<int32_t>(std::nearbyint(ratio));  // the default rounding: halves to even
}

void PiggyBankPopUp::Construct(Progress::IPlayerService* playerService, Config* config, Shop::PurchaseManagerService* purchases) {
    m_playerService = playerService;
    m_config = config;
    // The purchase service is not kept here; the button alone needs it, for its price and its
    // order.
    if (m_purchaseButton) m_purchaseButton->Construct(purchases);
}

void PiggyBankPopUp::InjectFrom(Engine::DI::Container& c) {
    Construct(c.TryResolve<Progress::IPlayerService>(), c.TryResolve<Config>(), c.TryResolve<Shop::PurchaseManagerService>());
}

void PiggyBankPopUp::Awake() {
    BasePopup::Awake();
    if (m_purchaseButton) m_purchaseButton->m_onPurchase.push_back([this](const GameEvents::ItemPurchased& e) { OnIAPBought(e); });
}

void PiggyBankPopUp::OnShow() {
    // Listeners are added on every show, so old ones are dropped first; otherwise one tap would
    // run its handler several times.
    m_taps.Clear();
    m_taps.Listen(m_disabledButton, [this] { OnDisabledButton(); });
    m_taps.Listen(m_closeButton, [this] { HidePopup(); });
    // Null until the config has data. Every use below then falls back to a default: 0 for the
    // amounts and Purchase::PiggyBank for the product.
    const auto* settings = m_config && m_config->HasData() ? m_config->SettingsConfig() : nullptr;
    // A shared pointer of its own keeps the park's data alive while it is read. It stays null when
    // the player data is not loaded or the park has no entry, and the jar then counts as empty.
    std::shared_ptr<Progress::ParkData> main;
    if (m_playerService && m_playerService->IsPlayerDataLoaded()) {
        auto& parks = m_playerService->Progress().parksData;
        if (auto* entry = parks ? parks->TryGet(kMainPark) : nullptr) main = *entry;
    }
    m_collected = main ? main->piggyAcumulatedGems : 0;
    const int32_t opened = main ? main->piggyOpenedTimes : 0;
    // The opened count is held between 0 and the limit. With 10 gems a step and a limit of 5, 3
    // openings give 30, and 7 openings give 50 instead of 70.
    m_bonus = settings ? settings->piggybankBonusBuy * std::max(0, std::min(opened, settings->piggybankBonusLimitTimes)) : 0;
    if (m_totalCollectedText) m_totalCollectedText->SetText(std::to_string(m_collected));
    if (m_freeBonusText) m_freeBonusText->SetText("+" + std::to_string(m_bonus));
    if (m_freeBonusObj) m_freeBonusObj->SetActive(m_bonus > 0);
    const int32_t minimum = settings ? settings->piggybankMinAcummulate : 0;
    // The bonus does not count towards the minimum; the saved gems alone decide.
    const bool canBuy = m_collected >= minimum;
    if (m_purchaseButton) {
        m_purchaseButton->SetPurchase(settings ? settings->piggybankPriceIngame : Purchase::PiggyBank);
        m_purchaseButton->UpdateVisuals();
    }
    // Exactly one of the two buttons is active at a time. m_purchaseButton sits on the same object
    // as m_buyButton, so it is switched along with it.
    if (m_buyButton) m_buyButton->gameObject()->SetActive(canBuy);
    if (m_disabledButton) m_disabledButton->gameObject()->SetActive(!canBuy);
    const int32_t value = OfferValue(m_collected, m_bonus, settings ? settings->piggybankCurrencyOffer : 0);
    if (m_offerValueText) m_offerValueText->SetText("x" + std::to_string(value));
    // A value of 0 or 1 is no gain worth showing. 250 gems with a bonus of 50 against an offer of
    // 100 give "x3".
    if (m_offerObj) m_offerObj->SetActive(value > 1);
    if (m_tierText) {
        const int32_t maximum = settings ? settings->piggybankMaxAcummulate : 0;
        // Full is tested first, because a full jar normally reaches the minimum too. With a
        // minimum of 100 and a maximum of 500, 50 gems read as saved, 300 as break it and 500 as
        // full.
        const VModules::Localization::TextKey key = m_collected >= maximum ? TextKeys::PIGGY_BANK_FULL
                                                    : canBuy                ? TextKeys::PIGGY_BANK_BREAK_IT
                                                                            : TextKeys::PIGGY_BANK_SAVED;
        m_tierText->SetText(Tr(key));
    }
}

void PiggyBankPopUp::OnDisabledButton() {
    const auto* settings = m_config && m_config->HasData() ? m_config->SettingsConfig() : nullptr;
    const std::string minimum = std::to_string(settings ? settings->piggybankMinAcummulate : 0);
    // The finished text travels in customString, since the translation needs the minimum filled
    // in; the key goes along as the message's identifier.
    EventManager::Instance().Raise(GameEvents::ShowFloatingMessage{.key = kSaveKey.id,
                                                                   .identifier = kSaveKey.id,
                                                                   .secondsToShow = 0.f,
                                                                   .customString = Format(Tr(kSaveKey), minimum)});
}

void PiggyBankPopUp::OnIAPBought(const GameEvents::ItemPurchased& e) {
    // Raised before hiding, so the payout request goes out ahead of the Closed result that OnHide
    // sends. The order id ties the payout to its order.
    EventManager::Instance().Raise(GameEvents::PiggyBankPopUpBuyEvent{.orderId = e.orderId, .isLostOrder = false});
    HidePopup();
}

void PiggyBankPopUp::OnHide() {
    EventManager::Instance().Raise(
        GameEvents::PiggyBankPopupResultEvent{.result = GameEvents::PiggyBankPopUpResult::Closed});
    m_taps.Clear();
}

void PiggyBankPopUp::OnDestroy() {
    BasePopup::OnDestroy();
    // OnShow checks both pointers for null, so clearing them leaves no dangling access to the
    // services.
    m_playerService = nullptr;
    m_config = nullptr;
}

PiggyBankPopUp* PiggyBankPopUp::Build(Engine::Transform* parent) {
    auto dialog = Popups::BuildDialog("PiggyBankPopUp", parent, Tr(TextKeys::PIGGY_BANK_POPUP_TITLE), "");
    // Kept inactive while the parts are added, so that Awake finds m_purchaseButton set and can
    // register for its delivery.
    dialog.root->SetActive(false);
    // The back key must not press the button that buys.
    dialog.button->m_respondToBackButton = false;
    if (dialog.message) dialog.message->SetText(Tr(TextKeys::PIGGY_BANK_POPUP_DESCRIPTION_0));
    auto* panel = dialog.panel->transform();
    auto* popup = dialog.root->AddComponent<PiggyBankPopUp>();
    popup->type = Popups::Popup::PiggyPankPopUp;
    popup->m_totalCollectedText = Popups::AddText("Collected", panel, {400, 70}, {0, 40}, 56);
    popup->m_tierText = Popups::AddText("Tier", panel, {600, 44}, {0, -20}, 28);
    // The bonus text is a child of this object, so OnShow hides both with one switch. The value
    // badge below is built the same way.
    popup->m_freeBonusObj = Engine::UI::CreateUIObject("FreeBonus", panel);
    Popups::Place(popup->m_freeBonusObj, {300, 44}, {-180, -70});
    popup->m_freeBonusText = Popups::AddText("Bonus", popup->m_freeBonusObj->transform(), {300, 44}, {0, 0}, 30);
    popup->m_offerObj = Engine::UI::CreateUIObject("Value", panel);
    Popups::Place(popup->m_offerObj, {200, 44}, {200, -70});
    popup->m_offerValueText = Popups::AddText("ValueText", popup->m_offerObj->transform(), {200, 44}, {0, 0}, 30);
    popup->m_purchaseButton = UIWidgets::AddOfferBuyButton(dialog.button, dialog.buttonLabel, false);
    popup->m_buyButton = dialog.button;
    auto disabled = Popups::BuildButton("Disabled", panel, Tr(TextKeys::PIGGY_BANK_SAVED), false);
    if (auto* r = disabled.button->GetComponent<Engine::UI::RectTransform>()) {
        r->anchorMin = r->anchorMax = {0.5f, 0};
        r->anchoredPosition = {0, 100};
    }
    // Starts hidden; OnShow decides which of the two buttons appears.
    disabled.button->gameObject()->SetActive(false);
    popup->m_disabledButton = disabled.button;
    auto close = Popups::BuildButton("CloseButton", panel, Tr(TextKeys::MENU_CLOSE), true);
    auto* cr = close.button->GetComponent<Engine::UI::RectTransform>();
    cr->anchorMin = cr->anchorMax = {1, 1};
    cr->sizeDelta = {200, 84};
    cr->anchoredPosition = {-110, -50};
    close.label->fontSize = 32;
    popup->m_closeButton = close.button;
    dialog.root->SetActive(true);
    return popup;
}

}  // namespace Bustlefield::Shops
