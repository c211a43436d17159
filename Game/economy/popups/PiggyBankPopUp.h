#pragma once
// The piggy bank's popup: how many gems the jar holds, the bonus a purchase
// adds (it grows with every earlier purchase, up to a cap), what the jar is
// worth against its price, and the purchase button that breaks it. Below
// the least content the buy button is off and a tap on it says how much more
// must be saved. Buying raises the payout event; every hide reports Closed.
//
//   PiggyBankPopUp::OfferValue(250, 0, 100) == 2;   // 2.5 rounds to the even neighbour
#include <cstdint>

#include "Engine/DI/Container.h"
#include "Game/ui/BasePopup.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/ui/TapSubscriptions.h"

class Config;
namespace Engine::UI { class Text; }
namespace GameEvents { struct ItemPurchased; }
namespace VModules::Buttons { class VButtonUI; }
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::Shop { class PurchaseManagerService; }
namespace Bustlefield::UIWidgets { class ButtonPurchase; }

namespace Bustlefield::Shops {

class PiggyBankPopUp : public Popups::BasePopup, public Engine::DI::IInjectable {
public:
    static constexpr const char* kTemplateAddress = "Popups/PiggyBankPopUp";

    UIWidgets::ButtonPurchase* m_purchaseButton = nullptr;
    VModules::Buttons::VButtonUI* m_buyButton = nullptr;
    VModules::Buttons::VButtonUI* m_disabledButton = nullptr;
    VModules::Buttons::VButtonUI* m_closeButton = nullptr;
    Engine::UI::Text* m_totalCollectedText = nullptr;
    Engine::UI::Text* m_freeBonusText = nullptr;
    Engine::UI::Text* m_offerValueText = nullptr;
    Engine::UI::Text* m_tierText = nullptr;
    Engine::GameObject* m_freeBonusObj = nullptr;
    Engine::GameObject* m_offerObj = nullptr;

    static PiggyBankPopUp* Build(Engine::Transform* parent);
    // (collected + bonus) / currencyOffer in single precision, halves to the even neighbour.
    static int32_t OfferValue(int32_t collected, int32_t bonus, int32_t currencyOffer);

    void Construct(Progress::IPlayerService* playerService, Config* config, Shop::PurchaseManagerService* purchases);
    void InjectFrom(Engine::DI::Container& c) override;
    void Awake() override;
    void OnIAPBought(const GameEvents::ItemPurchased& e);
    void OnDisabledButton();

    int32_t Collected() const { return m_collected; }
    int32_t ShownBonus() const { return m_bonus; }

protected:
    void OnShow() override;
    void OnHide() override;
    void OnDestroy() override;

private:
    Progress::IPlayerService* m_playerService = nullptr;
    Config* m_config = nullptr;
    int32_t m_collected = 0;
    int32_t m_bonus = 0;
    Popups::TapSubscriptions m_taps;
};

}  // namespace Bustlefield::Shops
