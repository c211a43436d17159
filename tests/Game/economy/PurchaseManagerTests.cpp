// The purchase manager's catalogue and the choices of its lost-order handler.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/core/events/EconomyEvents.h"
#include "Game/economy/PurchaseManagerService.h"
#include "VEventManager/EventManager.h"

using namespace Bustlefield;
using Shop::ProductType;
using Shop::PurchaseManagerService;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

TEST(ShopInventory, KeepsOnlyEntriesWithANamedProductAndAPayId) {
    const auto items = PurchaseManagerService::ParseInventory(R"({"m_items": [
        {"gameItemId": "Gems1", "productType": 0, "pricePoint": "6", "payId": "142001", "storeIds": [{"id": "g1", "store": 7}]},
        {"gameItemId": "OfferNoAds", "productType": 1, "payId": "140004"},
        {"gameItemId": "Gems2"},
        {"gameItemId": "NoSuchProduct", "payId": "1"},
        {"payId": "2"},
        "not an entry"]})");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].gameItemId, "Gems1");
    EXPECT_EQ(items[0].payId, "142001");
    EXPECT_EQ(items[0].storeItemId, "g1");
    EXPECT_EQ(items[0].productType, ProductType::Consumable);
    EXPECT_EQ(items[1].productType, ProductType::NonConsumable);

    // The former member name is read too; a broken file gives an empty catalogue.
    EXPECT_EQ(PurchaseManagerService::ParseInventory(R"({"m_inventory": [{"gameItemId": "Gems3", "payId": "3"}]})").size(), 1u);
    EXPECT_TRUE(PurchaseManagerService::ParseInventory("{not json").empty());
    EXPECT_TRUE(PurchaseManagerService::ParseInventory(R"({"m_items": 4})").empty());
}

namespace {

struct PurchaseEvents {
    std::vector<std::string> seen;
    void OnPurchased(const GameEvents::ItemPurchased& e) {
        seen.push_back("purchased:" + std::to_string(static_cast<int>(e.purchaseId)) + ":" + e.orderId +
                       (e.isLostOrder ? ":lost" : ""));
    }
    void OnLost(const GameEvents::LostTradeItemPurchaser& e) {
        seen.push_back("lost:" + std::to_string(static_cast<int>(e.purchaseId)) + ":" + e.tradeId);
    }
};

}  // namespace

// Without a configuration no product has a direct reward, so the choice rests
// on the product type: a non-consumable not yet recorded is delivered here,
// a consumable is left to the services that deliver what it bought.
TEST(LostOrders, DeliverOnlyPaidOrdersOfKnownProducts) {
    PurchaseManagerService manager(nullptr, nullptr, nullptr);
    manager.SetItems(PurchaseManagerService::ParseInventory(R"({"m_items": [
        {"gameItemId": "Offer1", "productType": 0, "payId": "57"},
        {"gameItemId": "OfferNoAds", "productType": 1, "payId": "140004"}]})"));
    PurchaseEvents events;
    auto& bus = EventManager::Instance();
    bus.AddListener(EventDelegate<GameEvents::ItemPurchased>(&events, &PurchaseEvents::OnPurchased));
    bus.AddListener(EventDelegate<GameEvents::LostTradeItemPurchaser>(&events, &PurchaseEvents::OnLost));

    const std::string noAds = std::to_string(static_cast<int>(Shops::Purchase::OfferNoAds));
    const std::string offer1 = std::to_string(static_cast<int>(Shops::Purchase::Offer1));
    struct Row {
        Qn::PayStatus status;
        int32_t payId;
        std::vector<std::string> expected;
    } rows[] = {
        {Qn::PayStatus::PayFail, 140004, {}},
        {Qn::PayStatus::PayCancel, 140004, {}},
        {Qn::PayStatus::PaySuccess, 999, {}},  // names no product
        {Qn::PayStatus::PaySuccess, 140004, {"purchased:" + noAds + ":T1:lost"}},
        {Qn::PayStatus::PaySuccess, 57, {"lost:" + offer1 + ":T1"}},
    };
    for (const auto& row : rows) {
        events.seen.clear();
        manager.OnLostOrder(row.status, row.payId, "", "T1");
        EXPECT_EQ(events.seen, row.expected) << "pay id " << row.payId;
        EXPECT_FALSE(manager.m_purchaseInProgress);
    }
    bus.RemoveListener(EventDelegate<GameEvents::ItemPurchased>(&events, &PurchaseEvents::OnPurchased));
    bus.RemoveListener(EventDelegate<GameEvents::LostTradeItemPurchaser>(&events, &PurchaseEvents::OnLost));
}
