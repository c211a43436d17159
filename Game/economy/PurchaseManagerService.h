#pragma once
// The purchase manager as far as the game needs it now: the product catalogue
// (pay id -> product), the product's reward from the configuration's shop
// sheet, and the lost-order handler that delivers orders the platform still
// holds as paid but undelivered.
#include <functional>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Game/platform_bridge/PayManager.h"
#include "Game/shop/Purchase.h"
#include "Game/shop/PurchaseManager.h"
#include "Game/shop/ShopItemData.h"

class Config;
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::Currencies { class IPlayerCurrencyManager; }

namespace Bustlefield::Rewards {
class IRewardsManager;
}

namespace Bustlefield::Shop {

class PurchaseManagerService : public PurchaseManager {
public:
    static constexpr const char* kInventoryPath = "Shopcore/Inventory.json";
    static constexpr const char* kSaveReason = "购买完成";

    // The exchange codes that stand for a sum of the Special currency, by pay id.
    static constexpr std::pair<const char*, int64_t> kSpecialCurrencyCodes[] = {
        {"67994858", 50}, {"81670327", 100}, {"57323799", 500}};

    PurchaseManagerService(Config* config, Rewards::IRewardsManager* rewards, Progress::IPlayerService* players,
                           Currencies::IPlayerCurrencyManager* currencies = nullptr);

    void GetLostTradeInfoList() override;
    // The settings' restore: the platform is asked again for the orders it
    // holds as paid and not yet delivered, and each is delivered once (this
    // edition's purchases are all paid out at once; nothing else is restored).
    void RestorePurchases();
    // Grants what an accepted exchange code's pay id stands for: a sum of the
    // Special currency, a product (delivered as a paid order without an order
    // id), else the player is told there is no such prize.
    void KeyCode(const std::string& payId);

    // The catalogue as read from its JSON text; bad entries are logged and left out.
    static std::vector<ShopItemData> ParseInventory(const std::string& text);

    std::optional<ShopItemData> GetProduct(const std::string& payId) const;
    std::optional<ShopItemData> GetProduct(Shops::Purchase purchase) const;
    // The reward of the first shop row that sells the purchase.
    std::optional<std::string> GetRewardForPurchase(Shops::Purchase purchase) const;
    bool IsItemPurchased(Shops::Purchase purchase) const;
    // The price a product is shown with: its currency sign and price ("￥6").
    static std::string GetPrice(const ShopItemData& product) { return product.priceCurrencyCode + product.pricePoint; }

    // Orders the product from the publisher; a paid order is delivered as a
    // lost one is (reward, record, ItemPurchased, save). `done` hears whether
    // it was delivered; false at once when the product is unknown, already
    // owned, or another order still waits.
    bool BuyProduct(Shops::Purchase purchase, std::function<void(bool delivered)> done = {});
    // A one-time product already bought cannot be sold again.
    bool IsAvailable(Shops::Purchase purchase) const;

    // One answer of the lost-order replay.
    void OnLostOrder(Qn::PayStatus status, int32_t payId, const std::string& userData, const std::string& orderId);

    const std::vector<ShopItemData>& Items() const { return m_items; }
    void SetItems(std::vector<ShopItemData> items) { m_items = std::move(items); }

private:
    // Reward, purchase record, the purchase event and the save, then the
    // platform is told the order is delivered. `lostOrder`: paid in an earlier
    // run and replayed now (the purchase event says so).
    void Deliver(Shops::Purchase purchase, const ShopItemData& product, const std::optional<std::string>& reward,
                 const std::string& orderId, bool lostOrder);

    Config* m_config;
    Rewards::IRewardsManager* m_rewards;
    Progress::IPlayerService* m_players;
    Currencies::IPlayerCurrencyManager* m_currencies;
    std::vector<ShopItemData> m_items;
    Qn::OrderPayCallbackHandler m_lostOrderHandler;  // made once, handed over on every call
};

}  // namespace Bustlefield::Shop
