/*
 * Builds the golden vault offer's layout and runs it from opening to closing. Build creates the
 * widgets and hands them to the popup, and Construct supplies the managers and passes the purchase
 * service on to the buy button. Each OnShow reads the bought count afresh, and that one number
 * picks both the product put on the button and the rewards whose gems are added up. A purchase and
 * a tap on close each raise a screen event and hide the popup. Nothing here grants the vault or
 * its gems.
 */
#include "Game/economy/popups/OfferGoldenVaultPopup.h"

#include "Engine/UI/UI.h"
#include "Engine/UI/TextOutline.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/core/faces/IMoneyVaults.h"
#include "Game/core/formatting/NumbersFormatter.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/PurchaseManagerService.h"
#include "Game/economy/RewardInfo.h"
#include "Game/economy/RewardsManager.h"
#include "Game/economy/popups/PurchaseWidgets.h"
#include "Game/ui/PopupLayout.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::Shops {

using VEventManager::EventManager;

namespace {
using VModules::Localization::Tr;
using VModules::Localization::TrData;
// Shared by both exits, so their events differ only in the result: "spend_money" or "close".
constexpr const char* kScreenId = "offer";
}  // namespace

OfferGoldenVaultPopup::OfferGoldenVaultPopup() { type = Popups::Popup::OfferGoldenVault; }

// The purchase service is not kept here, only forwarded, so m_buttonPurchase has to be set before
// this call or the button never receives it from here.
void OfferGoldenVaultPopup::Construct(Rewards::IRewardsManager* rewardsManager, MoneyVaults::IMoneyVaults* moneyVaults,
                                      Shop::PurchaseManagerService* purchases) {
    m_rewardsManager = rewardsManager;
    m_moneyVaultsManager = moneyVaults;
    if (m_buttonPurchase) m_buttonPurchase->Construct(purchases);
}

void OfferGoldenVaultPopup::InjectFrom(Engine::DI::Container& c) {
    Construct(c.TryResolve<Rewards::IRewardsManager>(), c.TryResolve<MoneyVaults::IMoneyVaults>(),
              c.TryResolve<Shop::PurchaseManagerService>());
}

// Read from the button rather than stored, so it follows whatever the last OnShow put there.
Purchase OfferGoldenVaultPopup::Sold() const { return m_buttonPurchase ? m_buttonPurchase->Purchase() : Purchase::None; }

// The purchase handler is added here and not in OnShow, which would append another one at every
// showing and report a single purchase several times.
void OfferGoldenVaultPopup::Awake() {
    BasePopup::Awake();
    if (m_buttonPurchase)
        m_buttonPurchase->m_onPurchase.push_back([this](const GameEvents::ItemPurchased& e) { OnIAPBought(e); });
}

void OfferGoldenVaultPopup::OnShow() {
    // Dropping old taps first keeps a repeated OnShow from closing and reporting twice on one tap.
    m_taps.Clear();
    m_taps.Listen(m_closeButton, [this] { OnCloseButtonTap(); });
    const int32_t bought = m_moneyVaultsManager ? m_moneyVaultsManager->GoldenVaultsBought() : 0;
    // A negative count is treated as zero before the cast, since -1 as size_t would become a huge
    // index. With two vaults bought, n is 2 for both the product and the rewards.
    const size_t n = static_cast<size_t>(bought < 0 ? 0 : bought);
    const Purchase purchase = m_moneyVaultsManager ? m_moneyVaultsManager->GoldenVaultPurchase(n) : Purchase::None;
    // Past the last product the button sells nothing (the plate is not offered then).
    if (purchase == Purchase::None) BFTLogger::LogWarning("[OfferGoldenVault] no golden vault left to sell");
    if (m_buttonPurchase) m_buttonPurchase->SetPurchase(purchase);
    // Starts from zero at each showing, so totals don't pile up. Rewards paying 50 and 20 gems
    // show 70; an id with no reward adds nothing, and without either manager the total stays 0.
    m_gems = 0;
    if (m_moneyVaultsManager && m_rewardsManager)
        for (const auto& id : m_moneyVaultsManager->GoldenVaultRewards(n))
            if (auto reward = m_rewardsManager->GetReward(id)) m_gems += reward->GetCurrency(Currencies::Currency::Gems);
    if (m_currency) m_currency->SetText(NumbersFormatter::ToKMB(m_gems));
}

void OfferGoldenVaultPopup::OnIAPBought(const GameEvents::ItemPurchased&) {
    EventManager::Instance().Raise(
        GameEvents::MoneyVaultScreenPressedEvent{.screenId = kScreenId, .result = "spend_money"});
    HidePopup();
}

void OfferGoldenVaultPopup::OnCloseButtonTap() {
    HidePopup();
    EventManager::Instance().Raise(GameEvents::MoneyVaultScreenPressedEvent{.screenId = kScreenId, .result = "close"});
}

void OfferGoldenVaultPopup::OnHide() {
    m_taps.Clear();
}

OfferGoldenVaultPopup* OfferGoldenVaultPopup::Build(Engine::Transform* parent) {
    auto dialog = Popups::BuildDialog("OfferGoldenVaultPopup", parent, Tr(TextKeys::OFFER_GOLDEN_VAULT_TITLE), "");
    // Kept inactive until the fields below are filled: if Awake ran with m_buttonPurchase still
    // null, it would skip the handler, and a purchase would neither be reported nor close the
    // popup.
    dialog.root->SetActive(false);
    // The back key closes the offer; it never buys it.
    dialog.button->m_respondToBackButton = false;
    if (dialog.message) dialog.message->SetText(Tr(TextKeys::OFFER_GOLDEN_VAULT_DESCRIPTION));
    auto* buy = UIWidgets::AddOfferBuyButton(dialog.button, dialog.buttonLabel, false);
    auto* gems = Engine::UI::CreateUIObject("Gems", dialog.panel->transform());
    auto* gemsRect = gems->GetComponent<Engine::UI::RectTransform>();
    gemsRect->anchorMin = gemsRect->anchorMax = {0.5f, 0.5f};
    gemsRect->anchoredPosition = {0, -60};
    gemsRect->sizeDelta = {400, 60};
    auto* gemsText = gems->AddComponent<Engine::UI::Text>();
    Engine::UI::SetOutline(gemsText);
    gemsText->fontSize = 40;
    auto close = Popups::BuildButton("Close", dialog.panel->transform(), Tr(TextKeys::MENU_CLOSE), true);
    auto* cr = close.button->GetComponent<Engine::UI::RectTransform>();
    cr->anchorMin = cr->anchorMax = {1, 1};
    cr->sizeDelta = {200, 84};
    cr->anchoredPosition = {-110, -50};
    close.label->fontSize = 32;
    auto* popup = dialog.root->AddComponent<OfferGoldenVaultPopup>();
    popup->m_closeButton = close.button;
    popup->m_currency = gemsText;
    popup->m_buttonPurchase = buy;
    dialog.root->SetActive(true);
    return popup;
}

}  // namespace Bustlefield::Shops
