/*
 * Sorts the shop's rows by id, park, category and currency, so that queries for the current park
 * are lookups instead of scans. Initialize subscribes to two events: a loaded configuration
 * rebuilds all the indexes, and a connection retry empties them until the next load. The indexes
 * hold plain pointers to configuration rows, and the shared handle in m_configData keeps that data
 * alive beside them. Queries hand out copies of the lists, but the rows in them still belong to
 * the configuration.
 */
#include "Game/economy/shop/ShopService.h"

#include <algorithm>

#include "Game/config/Config.h"
#include "Game/config/ConfigEvents.h"
#include "Game/config/EconomyRows.h"
#include "Game/config/ParksRows.h"
#include "Game/config/Settings.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/economy/RewardInfo.h"
#include "Game/economy/RewardsManager.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Shops {

using Currencies::Currency;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {
// Used to give each park an empty list per currency up front; a currency missing here would get
// its list only once a row gives it.
constexpr Currency kAllCurrencies[] = {Currency::Gold, Currency::Gems, Currency::Special, Currency::Cash,
                                       Currency::Emeralds, Currency::WinterCash, Currency::Star};
}

ShopService::ShopService(Config* config, ParksSystem::ICurrentParkProvider* parksManager, Currencies::IPlayerCurrencyManager* ledger,
                         Rewards::IRewardsProvider* rewards)
    : m_config(config), m_parksManager(parksManager), m_ledger(ledger), m_rewards(rewards) {}

// Unsubscribes, so that no event is delivered to a destroyed service.
ShopService::~ShopService() { Dispose(); }

void ShopService::Initialize() {
    // The subscriptions double as the mark that this has already run; a second call would
    // otherwise register both handlers twice.
    if (!m_subscriptions.Empty()) return;
    m_subscriptions.Listen<Configs::ConfigLoadedEvent>(this, &ShopService::OnConfigLoaded);
    m_subscriptions.Listen<Lifecycle::RetryConnectionEvent>(this, &ShopService::OnRetryConnection);
    // A configuration loaded before this service existed is not announced again.
    if (::Config::ConfigLoaded && m_config && m_config->HasData()) OnConfigLoaded(Configs::ConfigLoadedEvent{});
}

void ShopService::Dispose() {
    if (m_subscriptions.Empty()) return;
    // Emptying them also lets Initialize run again. The indexes are left as they are.
    m_subscriptions.Clear();
}

void ShopService::OnConfigLoaded(const Configs::ConfigLoadedEvent&) {
    // An event without usable data leaves the earlier indexes in place.
    if (!m_config || !m_config->HasData()) return;
    // Taken before any row pointer is stored, so the rows outlive a later change of the
    // configuration's own data.
    m_configData = m_config->DataShared();
    const auto* settings = m_config->SettingsConfig();
    // Without settings no category is prepared in advance, but rows still create their own
    // category below.
    m_categories = settings ? settings->shopCategoryOrder : std::vector<ShopCategory>{};
    // Emplacing replaces the previous map with an empty one. Appending to the old lists on a
    // reload would duplicate rows and keep pointers into the former data.
    m_shopItems.emplace();
    m_byPark.emplace();
    m_byCategory.emplace();
    m_byCurrency.emplace();
    for (const auto& park : m_config->Parks()) {
        (*m_byPark)[park.id];
        auto& tabs = (*m_byCategory)[park.id];
        // The bare index expression creates an empty list for the category.
        for (ShopCategory tab : m_categories) tabs[tab];
        auto& currencies = (*m_byCurrency)[park.id];
        for (Currency c : kAllCurrencies) currencies[c];
    }
    for (const auto& row : m_config->Shop()) {
        (*m_shopItems)[row.id] = &row;
        // Stays empty unless the reward resolves to a currency; such a row is still filed by park
        // and by category.
        std::optional<Currency> gives;
        if (!row.reward.empty() && m_rewards)
            if (auto reward = m_rewards->GetReward(row.reward); reward && reward->rewardType == Rewards::RewardType::Currency)
                gives = reward->Currency;
        // A row listed by two parks is filed under both, and one listed by none is found only by
        // its id or through GetShopElements. With the shop's rows in the outer loop, the lists
        // keep the shop's order.
        for (const auto& content : m_config->ParksContent()) {
            if (std::find(content.shopItemIds.begin(), content.shopItemIds.end(), row.id) == content.shopItemIds.end()) continue;
            (*m_byPark)[content.id].push_back(&row);
            (*m_byCategory)[content.id][row.category].push_back(&row);
            if (gives) (*m_byCurrency)[content.id][*gives].push_back(&row);
        }
    }
}

void ShopService::OnRetryConnection(const Lifecycle::RetryConnectionEvent&) {
    m_shopItems.reset();
    m_byPark.reset();
    m_byCategory.reset();
    m_byCurrency.reset();
    m_categories.clear();
    // Released last, after the pointers into the data are gone.
    m_configData.reset();
}

std::optional<std::string> ShopService::CurrentParkId() const {
    return m_parksManager ? m_parksManager->CurrentParkId() : std::nullopt;
}

// Searches the whole shop, whatever the current park, and returns rows in the shop's order, not
// that of the argument. The id index serves only as the sign that a configuration is loaded.
std::vector<const ShopRow*> ShopService::GetShopElements(const std::vector<Purchase>& purchases) const {
    std::vector<const ShopRow*> rows;
    if (!m_config || !m_shopItems) return rows;
    for (const auto& row : m_config->Shop())
        if (std::find(purchases.begin(), purchases.end(), row.priceIngame) != purchases.end()) rows.push_back(&row);
    return rows;
}

std::vector<const ShopRow*> ShopService::GetShopItemsByCategoryInCurrentPark(ShopCategory category) const {
    const auto park = CurrentParkId();
    // No current park, nothing loaded, an unknown park and an unknown category all give an empty
    // list, so callers cannot tell them apart.
    if (!park || !m_byCategory) return {};
    const auto it = m_byCategory->find(*park);
    if (it == m_byCategory->end()) return {};
    const auto tab = it->second.find(category);
    return tab == it->second.end() ? std::vector<const ShopRow*>{} : tab->second;
}

// Packs whose reward is not a currency never appear here, even when the park sells them.
std::vector<const ShopRow*> ShopService::GetShopItemsByCurrencyRewardInCurrentPark(Currency currency) const {
    const auto park = CurrentParkId();
    if (!park || !m_byCurrency) return {};
    const auto it = m_byCurrency->find(*park);
    if (it == m_byCurrency->end()) return {};
    const auto list = it->second.find(currency);
    return list == it->second.end() ? std::vector<const ShopRow*>{} : list->second;
}

std::vector<const ShopRow*> ShopService::GetShopItemsCurrentPark() const {
    const auto park = CurrentParkId();
    if (!park || !m_byPark) return {};
    const auto it = m_byPark->find(*park);
    // Covers each row the park's content lists, including those in categories outside the
    // configured order.
    return it == m_byPark->end() ? std::vector<const ShopRow*>{} : it->second;
}

}  // namespace Bustlefield::Shops
