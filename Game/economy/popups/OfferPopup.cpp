/*
 * Runs a real-money offer from set-up to closing. OnSetup settles which product the button sells
 * and starts listening for the offer's content, OnShow announces the pack, and OnHide reports the
 * outcome. The ButtonPurchase widget places the order and calls back into OnPurchase on delivery.
 * The product has to be resolved before showing, because OnShow reads the pack that OnSetup
 * stored.
 */
#include "Game/economy/popups/OfferPopup.h"

#include "Engine/UI/UI.h"
#include "Game/config/Config.h"
#include "Game/config/EconomyRows.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/economy/OfferEvents.h"
#include "Game/economy/PurchaseManagerService.h"
#include "Game/ui/PopupLayout.h"
#include "Game/economy/popups/PurchaseWidgets.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::Shops {

using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {
using VModules::Localization::Tr;
using VModules::Localization::TrData;
}  // namespace

// Either pointer may be null: ResolveProduct then keeps the button's own product or leaves the
// pack empty. The button gets the same service so that it can draw its price.
void OfferPopup::Construct(Config* config, Shop::PurchaseManagerService* purchases) {
    m_config = config;
    m_purchases = purchases;
    if (m_buttonPurchase) m_buttonPurchase->Construct(purchases);
}

void OfferPopup::InjectFrom(Engine::DI::Container& c) {
    Construct(c.TryResolve<Config>(), c.TryResolve<Shop::PurchaseManagerService>());
}

Purchase OfferPopup::Sold() const { return m_buttonPurchase ? m_buttonPurchase->Purchase() : Purchase::None; }

void OfferPopup::Awake() {
    BasePopup::Awake();
    // The button filters deliveries by product, so OnPurchase does not compare ids itself.
    if (m_buttonPurchase)
        m_buttonPurchase->m_onPurchase.push_back([this](const GameEvents::ItemPurchased& e) { OnPurchase(e); });
    m_taps.Listen(m_closeButton, [this] { HidePopup(); });
}

// Creation: a shop row named by the popup sells its own product; the pack is the product's store id.
void OfferPopup::ResolveProduct() {
    if (!m_buttonPurchase) return;
    Purchase purchase = m_buttonPurchase->Purchase();
    // The first row with this id and a real product wins. A matching row whose product is None is
    // passed over and the search goes on.
    if (!m_shopId.empty() && m_config && m_config->HasData())
        for (const auto& row : m_config->Shop())
            if (row.id == m_shopId && row.priceIngame != Purchase::None) {
                purchase = row.priceIngame;
                m_buttonPurchase->SetPurchase(purchase);
                break;
            }
    const auto product = m_purchases ? m_purchases->GetProduct(purchase) : std::nullopt;
    // An unknown product leaves the pack empty, and OnShow then announces nothing.
    m_pack = product ? product->storeItemId : std::string();
}

void OfferPopup::OnSetup() {
    ResolveProduct();
    if (m_buttonPurchase) m_buttonPurchase->UpdateVisuals();
    m_subscriptions.Listen<GameEvents::SetupOfferContentEvent>(this, &OfferPopup::OnSetupOfferContent);
}

void OfferPopup::OnSetupOfferContent(const GameEvents::SetupOfferContentEvent& e) {
    m_offerId = e.offerId;
    m_autoTriggered = e.autoTriggered;
}

void OfferPopup::OnShow() {
    if (!m_pack.empty()) EventManager::Instance().Raise(GameEvents::OfferPopupShownEvent{.pack = m_pack});
    if (m_hardcodedOffer) SetHardcodedData();
}

void OfferPopup::SetHardcodedData() {
    // The Empty check keeps a second show from adding a second listener, which would report each
    // tap twice.
    if (!m_purchaseButton || !m_hardcodedTap.Empty()) return;
    m_hardcodedTap.Listen(m_purchaseButton,
                          [this] { EventManager::Instance().Raise(GameEvents::HardcodedOfferPressed{.id = m_shopId}); });
}

void OfferPopup::OnPurchase(const GameEvents::ItemPurchased&) {
    // Must be set before HidePopup, since OnHide sends the flag with the closing event.
    m_offerPurchased = true;
    HidePopup();
}

void OfferPopup::OnHide() {
    // From here on, content raised for another offer no longer overwrites this popup's id and
    // trigger flag.
    m_subscriptions.Clear();
    EventManager::Instance().Raise(GameEvents::OfferClosedEvent{
        .offerId = m_offerId, .autoTrigger = m_autoTriggered, .offerPurchased = m_offerPurchased});
    if (m_hardcodedOffer) m_hardcodedTap.Clear();
}

OfferPopup* OfferPopup::Build(Engine::Transform* parent, Popups::Popup popupType, Purchase purchase, const std::string& titleKey,
                              const std::string& descriptionKey) {
    auto dialog = Popups::BuildDialog("OfferPopup", parent, TrData(titleKey), "");
    // The root stays inactive until the fields below are filled, because Awake wires the buttons
    // through them.
    dialog.root->SetActive(false);
    // The back key closes the offer; it never buys it.
    dialog.button->m_respondToBackButton = false;
    if (dialog.message) dialog.message->SetText(TrData(descriptionKey));
    auto* buy = UIWidgets::AddOfferBuyButton(dialog.button, dialog.buttonLabel, false);
    buy->m_purchase = purchase;
    auto close = Popups::BuildButton("Close", dialog.panel->transform(), Tr(TextKeys::MENU_CLOSE), true);
    auto* cr = close.button->GetComponent<Engine::UI::RectTransform>();
    // Pins the button to the panel's top right corner. With a centred pivot, a width of 200 and an
    // offset of -110 leave 10 units to the right edge.
    cr->anchorMin = cr->anchorMax = {1, 1};
    cr->sizeDelta = {200, 84};
    cr->anchoredPosition = {-110, -50};
    close.label->fontSize = 32;
    auto* popup = dialog.root->AddComponent<OfferPopup>();
    popup->type = popupType;
    popup->m_purchaseButton = dialog.button;
    popup->m_buttonPurchase = buy;
    popup->m_closeButton = close.button;
    dialog.root->SetActive(true);
    return popup;
}

}  // namespace Bustlefield::Shops
