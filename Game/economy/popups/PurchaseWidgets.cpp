/*
 * Ties widgets to a real-money product through the shared purchase service. Construct or
 * SetPurchase redraws a label from the catalogue price, and a tap on the button places an order.
 * The answer comes later as an ItemPurchased event, which each enabled button or toggle compares
 * with its own product before reacting. Scene files create these widgets through the registered
 * kinds, and the popups through AddOfferBuyButton.
 */
#include "Game/economy/popups/PurchaseWidgets.h"

#include "Engine/Scenes/ComponentKinds.h"
#include "Engine/UI/UI.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/PurchaseManagerService.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"

namespace Bustlefield::UIWidgets {

using VEventManager::EventDelegate;
using VEventManager::EventManager;

std::string PurchasePriceText(const Shop::PurchaseManagerService* purchases, Shops::Purchase purchase,
                              const std::string& localization, bool* found) {
    // A widget not yet given its purchase has no product to ask the catalogue for.
    const auto product = purchases && purchase != Shops::Purchase::None ? purchases->GetProduct(purchase) : std::nullopt;
    // Tells the caller whether the product exists, since an empty string alone would not. The
    // labels use it to keep their old text.
    if (found) *found = product.has_value();
    if (!product) return {};
    const std::string price = Shop::PurchaseManagerService::GetPrice(*product);
    // Without a translation key the bare price is the whole text.
    if (localization.empty()) return price;
    std::string format = VModules::Localization::Localization::GetTranslation(localization);
    const auto at = format.find("{0}");
    // A format without the placeholder still shows the price, appended after a space. Otherwise
    // the first "{0}" is replaced.
    if (at == std::string::npos) return format + " " + price;
    return format.replace(at, 3, price);
}

// ---- PurchasePrice ----------------------------------------------------------------------------

void PurchasePrice::Construct(Shop::PurchaseManagerService* purchases) {
    m_purchaseManager = purchases;
    UpdatePrice();
}

void PurchasePrice::InjectFrom(Engine::DI::Container& c) { Construct(c.TryResolve<Shop::PurchaseManagerService>()); }

void PurchasePrice::Awake() {
    if (!m_text) m_text = GetComponent<Engine::UI::Text>();
}

void PurchasePrice::SetPurchase(Shops::Purchase purchase) {
    m_purchase = purchase;
    UpdatePrice();
}

void PurchasePrice::UpdatePrice() {
    // Looked up here as well as in Awake, because Construct or SetPurchase may run before it.
    if (!m_text) m_text = GetComponent<Engine::UI::Text>();
    bool found = false;
    const std::string text = PurchasePriceText(m_purchaseManager, m_purchase, m_localization, &found);
    if (found && m_text) m_text->SetText(text);
}

// ---- ButtonPurchase ---------------------------------------------------------------------------

void ButtonPurchase::Construct(Shop::PurchaseManagerService* purchases) {
    m_purchaseManager = purchases;
    UpdateVisuals();
}

void ButtonPurchase::InjectFrom(Engine::DI::Container& c) { Construct(c.TryResolve<Shop::PurchaseManagerService>()); }

void ButtonPurchase::Awake() {
    if (!m_vbutton) m_vbutton = GetComponent<VModules::Buttons::VButtonUI>();
    // Clearing first keeps a repeated Awake from ordering twice on one tap.
    m_taps.Clear();
    m_taps.Listen(m_vbutton, [this] { Buy(); });
    UpdateVisuals();
}

void ButtonPurchase::SetPurchase(Shops::Purchase purchase) {
    m_purchase = purchase;
    UpdateVisuals();
}

void ButtonPurchase::UpdateVisuals() {
    // The label is optional: a button without one still sells, it just draws no price.
    if (!m_text) return;
    bool found = false;
    const std::string text = PurchasePriceText(m_purchaseManager, m_purchase, m_localization, &found);
    if (found) m_text->SetText(text);
}

void ButtonPurchase::Buy() {
    // Without the service the tap is logged and dropped, so no order starts and no delivery
    // follows.
    if (!m_purchaseManager) {
        BFTLogger::LogError("no purchase manager: " + std::string(Shops::ToString(m_purchase)) + " is not ordered");
        return;
    }
    // An offer's order says so: the purchase's start keeps the offer it came from.
    m_purchaseManager->MakePurchase(m_purchase, m_isOffer);
}

void ButtonPurchase::OnEnable() {
    // The button hears deliveries from OnEnable until OnDisable, and its listeners are told of
    // nothing outside that span.
    m_subscriptions.Listen<GameEvents::ItemPurchased>(this, &ButtonPurchase::OnPurchased);
}

void ButtonPurchase::OnDisable() {
    m_subscriptions.Clear();
}

void ButtonPurchase::OnDestroy() {
    OnDisable();
    m_taps.Clear();
}

void ButtonPurchase::OnPurchased(const GameEvents::ItemPurchased& e) {
    // Every enabled button receives every delivery, so those of other products are dropped here.
    if (e.purchaseId != m_purchase) return;
    if (OnItemPurchased) OnItemPurchased(e.purchaseId);
    // A listener may close the screen: the list is copied first.
    const auto listeners = m_onPurchase;
    for (const auto& listener : listeners)
        if (listener) listener(e);
}

// ---- PurchaseObjectToggle ---------------------------------------------------------------------

void PurchaseObjectToggle::Construct(Shop::PurchaseManagerService* purchases) {
    m_purchaseManager = purchases;
    UpdateState();
}

void PurchaseObjectToggle::InjectFrom(Engine::DI::Container& c) { Construct(c.TryResolve<Shop::PurchaseManagerService>()); }

void PurchaseObjectToggle::UpdateState() {
    // Without a service the product counts as not bought, and the objects for before the purchase
    // are shown.
    const bool bought = m_purchaseManager && m_purchaseManager->IsItemPurchased(m_purchase);
    for (auto* go : m_beforePurchase)
        if (go) go->SetActive(!bought);
    for (auto* go : m_afterPurchase)
        if (go) go->SetActive(bought);
}

void PurchaseObjectToggle::OnEnable() {
    m_subscriptions.Listen<GameEvents::ItemPurchased>(this, &PurchaseObjectToggle::OnPurchased);
}

void PurchaseObjectToggle::OnDisable() {
    m_subscriptions.Clear();
}

void PurchaseObjectToggle::OnPurchased(const GameEvents::ItemPurchased& e) {
    // The state is asked of the service again instead of being taken from the event, so both
    // routes into UpdateState give the same result.
    if (e.purchaseId == m_purchase) UpdateState();
}

// ---- scene kinds ------------------------------------------------------------------------------

namespace {
// A misspelt name in a scene file is logged and becomes None. A price label or button with None
// asks the catalogue for nothing and keeps its text.
Shops::Purchase PurchaseNamed(const std::string& name) {
    const auto purchase = Shops::ParsePurchase(name);
    if (!purchase) BFTLogger::LogError("no product named \"" + name + "\"");
    return purchase.value_or(Shops::Purchase::None);
}
}  // namespace

// The setters only store values and draw nothing. The widgets show them once Construct, Awake or
// Start runs, so a value written after that needs a redraw of its own.
void RegisterPurchaseWidgetKinds() {
    using Engine::SceneFiles::ComponentKinds::Register;
    Register<PurchasePrice>("PurchasePrice")
        .Text("localization", "", [](PurchasePrice& p, const std::string& v) { p.m_localization = v; })
        .Text("purchase", "None", [](PurchasePrice& p, const std::string& v) { p.m_purchase = PurchaseNamed(v); });
    Register<ButtonPurchase>("ButtonPurchase")
        .Text("localization", "", [](ButtonPurchase& b, const std::string& v) { b.m_localization = v; })
        .Text("purchase", "None", [](ButtonPurchase& b, const std::string& v) { b.m_purchase = PurchaseNamed(v); })
        .Bool("isOffer", false, [](ButtonPurchase& b, bool v) { b.m_isOffer = v; })
        .Ref("text", [](ButtonPurchase& b, Engine::GameObject* go) { b.m_text = go ? go->GetComponent<Engine::UI::Text>() : nullptr; });
    Register<PurchaseObjectToggle>("PurchaseObjectToggle")
        .Text("purchase", "None", [](PurchaseObjectToggle& t, const std::string& v) { t.m_purchase = PurchaseNamed(v); })
        .RefList("beforePurchase", [](PurchaseObjectToggle& t, const std::vector<Engine::GameObject*>& v) { t.m_beforePurchase = v; })
        .RefList("afterPurchase", [](PurchaseObjectToggle& t, const std::vector<Engine::GameObject*>& v) { t.m_afterPurchase = v; });
}

// The button must not be null, as the widget is added to its object. The product is still None on
// return, so the caller sets it, and the price appears with the next UpdateVisuals that finds the
// service and the product.
ButtonPurchase* AddOfferBuyButton(VModules::Buttons::VButtonUI* button, Engine::UI::Text* label, bool isOffer) {
    auto* buy = button->gameObject()->AddComponent<ButtonPurchase>();
    buy->m_text = label;
    buy->m_localization = "OFFER_BUY_BUTTON";
    // Set directly, so Awake has no need to look the button up if it runs later.
    buy->m_vbutton = button;
    buy->m_isOffer = isOffer;
    return buy;
}

}  // namespace Bustlefield::UIWidgets
