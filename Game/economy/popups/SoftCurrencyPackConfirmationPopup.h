#pragma once
// Popup::SoftCurrencyPackConfirmation: asks before gems are paid for a pack
// of soft currency from the shop. The opener hands the shop row of the tapped
// tile in the metadata ("shopItemElement"); its reward is what is bought and
// its price reward what is paid. The shop tile also hands its purchase
// action (`kBlockedActionKey`); confirming executes it.
#include <cstdint>

#include "Game/config/EconomyRows.h"
#include "Game/economy/popups/CurrencyPopups.h"

namespace Bustlefield::Currencies {

class SoftCurrencyPackConfirmationPopup : public CurrencyDialogPopup {
public:
    using ShopRow = VModules::GameConfiguration::ConfigLoader::Shop;
    static constexpr const char* SHOP_ITEM_ELEMENT = "shopItemElement";

    SoftCurrencyPackConfirmationPopup() { type = Popups::Popup::SoftCurrencyPackConfirmation; }
    static SoftCurrencyPackConfirmationPopup* Build(Engine::Transform* parent);
    // Executes the handed purchase, or pays the row's price without opening the shop; paid, grants the pack. Closes in every case.
    void OnAction() override;

    int64_t Price() const { return m_price; }
    Currency PriceCurrency() const { return m_priceCurrency; }
    bool HasPrice() const { return m_hasPrice; }

protected:
    void OnSetup() override;
    void OnHide() override;

private:
    const ShopRow* m_item = nullptr;
    Engine::GameObject* m_copy = nullptr;  // the tile shown, destroyed on hide
    int64_t m_price = 0;
    Currency m_priceCurrency = Currency::Gems;
    bool m_hasPrice = false;
};

}  // namespace Bustlefield::Currencies
