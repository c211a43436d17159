#pragma once
// The shop's read-only catalogue: the shop sheet's rows by id, by park, by park
// and tab, and by park and the currency a row gives, rebuilt at each
// configuration load; and the spending of a row's in-game price.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/DI/Hooks.h"
#include "Game/core/faces/IOffersService.h"
#include "Game/types/RewardType.h"
#include "VEventManager/Subscriptions.h"

class Config;
namespace Bustlefield::ParksSystem { class ICurrentParkProvider; }
namespace Bustlefield::Currencies { class IPlayerCurrencyManager; }
namespace Bustlefield::Rewards { class IRewardsProvider; }
namespace Bustlefield::Configs { struct ConfigLoadedEvent; }
namespace Bustlefield::Lifecycle { struct RetryConnectionEvent; }

namespace Bustlefield::Shops {

// Names shared by the shop, the offers and the buildings catalogue.
namespace ShopConstants {
inline constexpr const char* OFFER_BUILDING_1_FIELD = "buildingId";
inline constexpr const char* OFFER_BUILDING_2_FIELD = "buildingId2";
inline constexpr const char* OFFER_PURCHASE_FIELD = "purchase";
inline constexpr const char* PREMIUM_RIDE_ROLLERCOASTER = "serpent";
inline constexpr const char* PREMIUM_RIDE_TOWER = "tower";
inline constexpr const char* PREMIUM_RIDE_VOLCANO = "volcano";
inline constexpr int SHARDS_LEVEL_TO_GIVE_ON_PREMIUM_RIDES_PURCHASE = 2;
inline constexpr const char* SHOP_CATEGORY = "shopCategory";
// The reason a shop tile reports when currency is lacking for a reward of that kind.
inline constexpr std::pair<Rewards::RewardType, const char*> SHOP_REWARD_LACK_CURRENCY_REASON[] = {
    {Rewards::RewardType::RevenueBooster, "buy_revenue_booster"},
    {Rewards::RewardType::TokenBooster, "buy_token_booster"},
    {Rewards::RewardType::Builders, "buy_builders"},
};
}  // namespace ShopConstants

class ShopService : public IShopService, public Engine::DI::IInitializable, public Engine::DI::IDisposable {
public:
    using Interfaces = Engine::DI::Interfaces<IShopService>;
    using ByCurrency = std::map<Currencies::Currency, std::vector<const ShopRow*>>;
    using ByCategory = std::map<ShopCategory, std::vector<const ShopRow*>>;

    ShopService(Config* config, ParksSystem::ICurrentParkProvider* parksManager, Currencies::IPlayerCurrencyManager* ledger,
                Rewards::IRewardsProvider* rewards);
    ~ShopService() override;
    void Initialize() override;
    void Dispose() override;

    const std::map<std::string, const ShopRow*>* ShopItems() const override { return m_shopItems ? &*m_shopItems : nullptr; }
    const std::map<std::string, std::vector<const ShopRow*>>* ShopItemsByPark() const { return m_byPark ? &*m_byPark : nullptr; }
    const std::map<std::string, ByCategory>* ShopItemsByParkAndCategory() const { return m_byCategory ? &*m_byCategory : nullptr; }
    const std::map<std::string, ByCurrency>* ShopItemsByParkAndCurrencyReward() const { return m_byCurrency ? &*m_byCurrency : nullptr; }
    const std::vector<ShopCategory>& GetShopCategories() const override { return m_categories; }
    std::vector<const ShopRow*> GetShopElements(const std::vector<Purchase>& purchases) const override;
    std::vector<const ShopRow*> GetShopItemsByCategoryInCurrentPark(ShopCategory category) const override;
    std::vector<const ShopRow*> GetShopItemsByCurrencyRewardInCurrentPark(Currencies::Currency currency) const override;
    std::vector<const ShopRow*> GetShopItemsCurrentPark() const override;

    void OnConfigLoaded(const Configs::ConfigLoadedEvent& e);
    void OnRetryConnection(const Lifecycle::RetryConnectionEvent& e);

private:
    std::optional<std::string> CurrentParkId() const;

    Config* m_config;
    ParksSystem::ICurrentParkProvider* m_parksManager;
    Currencies::IPlayerCurrencyManager* m_ledger;
    Rewards::IRewardsProvider* m_rewards;
    VEventManager::Subscriptions m_subscriptions;
    std::shared_ptr<const void> m_configData;  // the rows pointed at live until the next build
    std::optional<std::map<std::string, const ShopRow*>> m_shopItems;
    std::optional<std::map<std::string, std::vector<const ShopRow*>>> m_byPark;
    std::optional<std::map<std::string, ByCategory>> m_byCategory;
    std::optional<std::map<std::string, ByCurrency>> m_byCurrency;
    std::vector<ShopCategory> m_categories;
};

}  // namespace Bustlefield::Shops
