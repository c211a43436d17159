#pragma once
// The popup of a fixed real-money offer (a premium ride, the helipad, a
// bundle): its text and one purchase button. It reports its showing and
// closing, and a hard-coded offer's buy tap; the delivery closes it.
//
//   auto* popup = OfferPopup::Build(layer, Popup::HelipadOffer, Purchase::HelipadOffer,
//                                   "OFFER_HELIPAD_TITLE", "OFFER_HELIPAD_DESCRIPTION");
#include <string>

#include "Engine/DI/Container.h"
#include "Game/types/Popup.h"
#include "Game/types/shop/Purchase.h"
#include "Game/ui/BasePopup.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/economy/OfferEvents.h"
#include "Game/ui/TapSubscriptions.h"

class Config;
namespace GameEvents { struct ItemPurchased; struct SetupOfferContentEvent; }
namespace VModules::Buttons { class VButtonUI; }
namespace Bustlefield::Shop { class PurchaseManagerService; }
namespace Bustlefield::UIWidgets { class ButtonPurchase; }

namespace Bustlefield::Shops {

class OfferPopup : public Popups::BasePopup, public Engine::DI::IInjectable {
public:
    std::string m_shopId;  // a shop row whose product replaces the button's, or empty
    std::string m_pack;    // the store item id of the product sold
    VModules::Buttons::VButtonUI* m_purchaseButton = nullptr;
    UIWidgets::ButtonPurchase* m_buttonPurchase = nullptr;
    VModules::Buttons::VButtonUI* m_closeButton = nullptr;
    bool m_hardcodedOffer = true;
    std::string m_offerId;
    bool m_autoTriggered = false;
    bool m_offerPurchased = false;

    void Construct(Config* config, Shop::PurchaseManagerService* purchases);
    void InjectFrom(Engine::DI::Container& c) override;

    // The offer popup's layout under parent.
    static OfferPopup* Build(Engine::Transform* parent, Popups::Popup type, Purchase purchase, const std::string& titleKey,
                             const std::string& descriptionKey);

    void OnPurchase(const GameEvents::ItemPurchased& e);
    void OnSetupOfferContent(const GameEvents::SetupOfferContentEvent& e);
    Purchase Sold() const;

    void Awake() override;

protected:
    void OnSetup() override;
    void OnShow() override;
    void OnHide() override;

private:
    void SetHardcodedData();
    void ResolveProduct();
    Config* m_config = nullptr;
    Shop::PurchaseManagerService* m_purchases = nullptr;
    Popups::TapSubscriptions m_taps;
    Popups::TapSubscriptions m_hardcodedTap;  // the hand-made offer's purchase, while shown
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Shops
