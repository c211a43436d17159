#pragma once
// Controls of one real-money product: its price label, the button that orders
// it and a switch between the objects shown before and after it is bought.
//
//   auto* buy = button->gameObject()->AddComponent<ButtonPurchase>();
//   buy->m_localization = "OFFER_BUY_FOR";   // "{0}" is the price
//   buy->SetPurchase(Shops::Purchase::DogOffer);
#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/DI/Container.h"
#include "Game/types/shop/Purchase.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/ui/TapSubscriptions.h"

namespace GameEvents { struct ItemPurchased; }
namespace Engine::UI { class Text; }
namespace VModules::Buttons { class VButtonUI; }
namespace Bustlefield::Shop { class PurchaseManagerService; }

namespace Bustlefield::UIWidgets {

// The product's price in a translated format with one placeholder; without the
// product the text keeps what it shows.
std::string PurchasePriceText(const Shop::PurchaseManagerService* purchases, Shops::Purchase purchase,
                              const std::string& localization, bool* found = nullptr);

class PurchasePrice : public Engine::Behaviour, public Engine::DI::IInjectable {
public:
    std::string m_localization;
    Shops::Purchase m_purchase = Shops::Purchase::None;
    Shop::PurchaseManagerService* m_purchaseManager = nullptr;
    Engine::UI::Text* m_text = nullptr;  // the text on the same object

    void Construct(Shop::PurchaseManagerService* purchases);
    void InjectFrom(Engine::DI::Container& c) override;
    void SetPurchase(Shops::Purchase purchase);

    void Awake() override;
    void Start() override { UpdatePrice(); }

private:
    void UpdatePrice();
};

class ButtonPurchase : public Engine::Behaviour, public Engine::DI::IInjectable {
public:
    Shops::Purchase m_purchase = Shops::Purchase::None;
    std::string m_localization;
    Engine::UI::Text* m_text = nullptr;
    // Told of the delivery of this button's product, after OnItemPurchased.
    std::vector<std::function<void(const GameEvents::ItemPurchased&)>> m_onPurchase;
    VModules::Buttons::VButtonUI* m_vbutton = nullptr;  // on the same object
    bool m_isOffer = false;
    std::function<void(Shops::Purchase)> OnItemPurchased;

    void Construct(Shop::PurchaseManagerService* purchases);
    void InjectFrom(Engine::DI::Container& c) override;
    Shops::Purchase Purchase() const { return m_purchase; }
    void SetPurchase(Shops::Purchase purchase);
    void UpdateVisuals();
    // The tap: the product is ordered from the publisher.
    void Buy();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnPurchased(const GameEvents::ItemPurchased& e);
    Shop::PurchaseManagerService* m_purchaseManager = nullptr;
    Popups::TapSubscriptions m_taps;
    VEventManager::Subscriptions m_subscriptions;
};

// The popups' buy button: the price, with "OFFER_BUY_BUTTON" as its format,
// shown on the button's label; an offer's button also reports its presses as an offer.
ButtonPurchase* AddOfferBuyButton(VModules::Buttons::VButtonUI* button, Engine::UI::Text* label, bool isOffer);

class PurchaseObjectToggle : public Engine::Behaviour, public Engine::DI::IInjectable {
public:
    Shops::Purchase m_purchase = Shops::Purchase::None;
    std::vector<Engine::GameObject*> m_beforePurchase;
    std::vector<Engine::GameObject*> m_afterPurchase;

    void Construct(Shop::PurchaseManagerService* purchases);
    void InjectFrom(Engine::DI::Container& c) override;
    void UpdateState();

    void Awake() override { UpdateState(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

private:
    void OnPurchased(const GameEvents::ItemPurchased& e);
    Shop::PurchaseManagerService* m_purchaseManager = nullptr;
    VEventManager::Subscriptions m_subscriptions;
};

// Registers the widgets above with the scene-file reader (Data/Scenes).
void RegisterPurchaseWidgetKinds();

}  // namespace Bustlefield::UIWidgets
