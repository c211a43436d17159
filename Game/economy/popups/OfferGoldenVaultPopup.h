#pragma once
// Popup::OfferGoldenVault: sells the next golden money vault (the product of
// the golden count bought so far) and shows the gems its rewards pay. The
// money-vault manager delivers the vault when it hears the purchase; this
// popup only reports the choice and closes.
#include <cstdint>

#include "Engine/DI/Container.h"
#include "Game/types/shop/Purchase.h"
#include "Game/ui/BasePopup.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/ui/TapSubscriptions.h"

namespace Engine::UI { class Text; }
namespace GameEvents { struct ItemPurchased; }
namespace VModules::Buttons { class VButtonUI; }
namespace Bustlefield::Rewards { class IRewardsManager; }
namespace Bustlefield::MoneyVaults { class IMoneyVaults; }
namespace Bustlefield::Shop { class PurchaseManagerService; }
namespace Bustlefield::UIWidgets { class ButtonPurchase; }

namespace Bustlefield::Shops {

class OfferGoldenVaultPopup : public Popups::BasePopup, public Engine::DI::IInjectable {
public:
    static constexpr const char* kTemplateAddress = "Popups/OfferGoldenVaultPopup";

    VModules::Buttons::VButtonUI* m_closeButton = nullptr;
    Engine::UI::Text* m_currency = nullptr;  // the gems the vault's rewards pay
    UIWidgets::ButtonPurchase* m_buttonPurchase = nullptr;

    OfferGoldenVaultPopup();
    void Construct(Rewards::IRewardsManager* rewardsManager, MoneyVaults::IMoneyVaults* moneyVaults,
                   Shop::PurchaseManagerService* purchases);
    void InjectFrom(Engine::DI::Container& c) override;
    static OfferGoldenVaultPopup* Build(Engine::Transform* parent);

    void OnIAPBought(const GameEvents::ItemPurchased& e);
    void OnCloseButtonTap();

    Purchase Sold() const;
    int64_t ShownGems() const { return m_gems; }

    void Awake() override;

protected:
    void OnShow() override;
    void OnHide() override;

private:
    Rewards::IRewardsManager* m_rewardsManager = nullptr;
    MoneyVaults::IMoneyVaults* m_moneyVaultsManager = nullptr;
    int64_t m_gems = 0;
    Popups::TapSubscriptions m_taps;
};

}  // namespace Bustlefield::Shops
