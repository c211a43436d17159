// The purchase manager: its catalogue, what each pay answer and each version
// check answer does, the order sent for a product, and when a delivered
// order is reported to the publisher.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "Game/config/Config.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/core/events/LoadingEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/economy/PurchaseHandler.h"
#include "Game/economy/PurchaseManagerService.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "VEventManager/EventManager.h"
#include "tests/support/FakePlayerService.h"
#include "tests/support/LoadedConfig.h"
#include "Engine/Core/Log.h"

using namespace Bustlefield;
using Shop::ProductType;
using Shop::PurchaseManagerService;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {

constexpr const char* kCatalogue = R"({"m_items": [
    {"gameItemId": "Gems1", "productType": 0, "pricePoint": "6", "payId": "142001", "storeIds": [{"id": "g1", "store": 1}]},
    {"gameItemId": "Offer1", "productType": 0, "pricePoint": "6", "payId": "57", "storeIds": [{"id": "o1", "store": 1}]},
    {"gameItemId": "OfferNoAds", "productType": 1, "pricePoint": "12", "payId": "140004", "storeIds": [{"id": "na", "store": 1}]}]})";

std::string Id(Shops::Purchase p) { return std::to_string(static_cast<int>(p)); }

// Everything the manager tells the rest of the game, in order.
struct Heard {
    std::vector<std::string> seen;
    void OnPurchased(const GameEvents::ItemPurchased& e) {
        seen.push_back("purchased:" + Id(e.purchaseId) + ":" + e.orderId + (e.isLostOrder ? ":lost" : "") +
                       (e.restoredPurchase ? ":restored" : ""));
    }
    void OnLost(const GameEvents::LostTradeItemPurchaser& e) { seen.push_back("lost:" + Id(e.purchaseId) + ":" + e.tradeId); }
    void OnToast(const GameEvents::ShowFloatingMessage& e) { seen.push_back("toast:" + e.customString); }
    void OnLoading(const GameEvents::LoadingAnimationRequest& e) { seen.push_back(e.show ? "loading" : "loaded"); }
    void OnPopup(const Popups::OpenSystemPopupRequest& e) {
        std::string text;
        if (e.metadata)
            if (auto it = e.metadata->find("TipsText"); it != e.metadata->end()) text = std::any_cast<std::string>(it->second);
        seen.push_back("popup:" + std::to_string(static_cast<int>(e.popup)) + ":" + text);
    }
};

// The manager with its restore flag in the test's hands (no shop module runs a restore here).
struct RestoringManager : PurchaseManagerService {
    using PurchaseManagerService::PurchaseManagerService;
    void Restoring(bool on) { *m_restoring = on; }
};

class PurchaseManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager.SetItems(PurchaseManagerService::ParseInventory(kCatalogue));
        auto& bus = EventManager::Instance();
        bus.AddListener(EventDelegate<GameEvents::ItemPurchased>(&heard, &Heard::OnPurchased));
        bus.AddListener(EventDelegate<GameEvents::LostTradeItemPurchaser>(&heard, &Heard::OnLost));
        bus.AddListener(EventDelegate<GameEvents::ShowFloatingMessage>(&heard, &Heard::OnToast));
        bus.AddListener(EventDelegate<GameEvents::LoadingAnimationRequest>(&heard, &Heard::OnLoading));
        bus.AddListener(EventDelegate<Popups::OpenSystemPopupRequest>(&heard, &Heard::OnPopup));
    }
    void TearDown() override {
        auto& bus = EventManager::Instance();
        bus.RemoveListener(EventDelegate<GameEvents::ItemPurchased>(&heard, &Heard::OnPurchased));
        bus.RemoveListener(EventDelegate<GameEvents::LostTradeItemPurchaser>(&heard, &Heard::OnLost));
        bus.RemoveListener(EventDelegate<GameEvents::ShowFloatingMessage>(&heard, &Heard::OnToast));
        bus.RemoveListener(EventDelegate<GameEvents::LoadingAnimationRequest>(&heard, &Heard::OnLoading));
        bus.RemoveListener(EventDelegate<Popups::OpenSystemPopupRequest>(&heard, &Heard::OnPopup));
        Qn::GlobalDate::gameChannel = Qn::GlobalDate::Channel::CSJ;
    }
    TestSupport::FakePlayerService player;
    RestoringManager manager{nullptr, nullptr, &player};
    Heard heard;
};

}  // namespace

TEST(ShopInventory, KeepsOnlyEntriesWithANamedProductAPayIdAndAStoreId) {
    const auto items = PurchaseManagerService::ParseInventory(R"({"m_items": [
        {"gameItemId": "Gems1", "productType": 0, "pricePoint": "6", "payId": "142001", "storeIds": [{"id": "g1", "store": 1}]},
        {"gameItemId": "OfferNoAds", "productType": 1, "pricePoint": "12", "payId": "140004", "storeIds": [{"id": "na", "store": 1}]},
        {"gameItemId": "Gems2", "pricePoint": "30", "storeIds": [{"id": "g2", "store": 1}]},
        {"gameItemId": "Gems3", "pricePoint": "68", "payId": "142003", "storeIds": [{"id": "g3", "store": 5}]},
        {"gameItemId": "NoSuchProduct", "pricePoint": "1", "payId": "1", "storeIds": [{"id": "x", "store": 1}]}]})");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].gameItemId, "Gems1");
    EXPECT_EQ(items[0].storeItemId, "g1");
    EXPECT_EQ(items[0].productType, ProductType::Consumable);
    EXPECT_EQ(items[1].productType, ProductType::NonConsumable);
    EXPECT_TRUE(PurchaseManagerService::ParseInventory("{not json").empty());
    EXPECT_TRUE(PurchaseManagerService::ParseInventory(R"({"m_items": 4})").empty());
}

TEST(PurchaseOrder, TheProductIsOrderedInCentsWithItsTitleAndTheChannelsPayCode) {
    Shop::ShopItemData expansion;
    expansion.payId = "140014";
    expansion.price = *VModules::ShopCore::Decimal::Parse("6");
    Qn::GlobalDate::gameChannel = Qn::GlobalDate::Channel::XiaoMi;
    const auto param = PurchaseManagerService::MakePayParam(expansion, "10000001");
    EXPECT_EQ(param.PayId(), 140014);
    EXPECT_EQ(param.Price(), 600);
    EXPECT_EQ(param.GiftPrice(), 600);
    EXPECT_EQ(param.PayDesc(), "购买6元扩建礼包");
    EXPECT_EQ(param.PayCode(), "xm140014");
    EXPECT_EQ(param.GiftId(), "140014");
    EXPECT_EQ(param.UserId(), "10000001");
    Qn::GlobalDate::gameChannel = Qn::GlobalDate::Channel::HuaWei;
    EXPECT_EQ(PurchaseManagerService::GetPayCode("140014"), "ss140014");
    Qn::GlobalDate::gameChannel = Qn::GlobalDate::Channel::VIVO;
    EXPECT_EQ(PurchaseManagerService::GetPayCode("140014"), "140014");
    Qn::GlobalDate::gameChannel = Qn::GlobalDate::Channel::CSJ;

    Shop::ShopItemData unknown = expansion;
    unknown.payId = "999999";
    EXPECT_EQ(PurchaseManagerService::GetIosPayTitle(unknown), "购买6元");
    // Prices show with the sign and no blank, unless the currency has a display text of its own.
    unknown.priceCurrencyCode = "\xEF\xBF\xA5";
    EXPECT_EQ(PurchaseManagerService::GetPrice(unknown), "\xEF\xBF\xA5" "6");
    unknown.priceCurrencyCode = "USD";
    unknown.priceString = "$0.99";
    EXPECT_EQ(PurchaseManagerService::GetPrice(unknown), "$0.99");
}

TEST(PurchaseVersion, TheServersSaveCounterIsReadFromTheRecord) {
    EXPECT_EQ(PurchaseManagerService::GetItemList(R"({"body": {"player": {"itemList": {"jorv_version": 55}}}})"), "55");
    EXPECT_EQ(PurchaseManagerService::GetItemList(R"({"body": {"player": {"itemList": "{\"jorv_version\": \"7\"}"}}})"), "7");
    EXPECT_EQ(PurchaseManagerService::GetItemList(R"({"body": {"player": {}}})"), "");
    EXPECT_EQ(PurchaseManagerService::GetItemList("not json"), "");
}

TEST_F(PurchaseManagerTest, EachPayAnswerTellsThePlayerAndOnlyASuccessDelivers) {
    const std::string gems = Id(Shops::Purchase::Gems1);
    struct Row {
        Qn::PayStatus status;
        std::vector<std::string> expected;
    } rows[] = {
        {Qn::PayStatus::PayCancel, {"loaded", "toast:支付取消!"}},
        {Qn::PayStatus::PayFail, {"loaded", "toast:支付失败!"}},
        {Qn::PayStatus::PayNetError, {"loaded", "toast:支付失败!"}},
        {Qn::PayStatus::PaySuccess, {"toast:支付成功!", "purchased:" + gems + ":T20260101000001", "loaded"}},
    };
    for (const auto& row : rows) {
        heard.seen.clear();
        player.saves.clear();
        manager.OnPayResult(row.status, 142001, "", row.status == Qn::PayStatus::PaySuccess ? "T20260101000001" : "", false);
        EXPECT_EQ(heard.seen, row.expected) << static_cast<int>(row.status);
        EXPECT_FALSE(manager.m_purchaseInProgress);
    }
    // Only the success recorded anything, and saved it as a purchase.
    EXPECT_EQ(player.purchases.consumablePurchases.value_or(std::vector<std::string>{}), std::vector<std::string>{"Gems1"});
    EXPECT_EQ(player.saves, std::vector<std::string>{"购买完成"});
}

TEST_F(PurchaseManagerTest, AFreshPurchaseIsNoLostOrderAndCarriesTheRestoreFlag) {
    manager.OnPayResult(Qn::PayStatus::PaySuccess, 142001, "", "T20260101000002", false);
    manager.Restoring(true);
    manager.OnPayResult(Qn::PayStatus::PaySuccess, 142001, "", "T20260101000003", false);
    const std::string gems = Id(Shops::Purchase::Gems1);
    EXPECT_EQ(heard.seen[1], "purchased:" + gems + ":T20260101000002");
    EXPECT_EQ(heard.seen[4], "purchased:" + gems + ":T20260101000003:restored");
}

TEST_F(PurchaseManagerTest, AnOwnedOneTimeProductIsRefusedBeforeAnythingIsSent) {
    player.purchases.AddNonConsumablePurchase(Shops::Purchase::OfferNoAds);
    bool answered = false, delivered = true;
    EXPECT_FALSE(manager.BuyProduct(Shops::Purchase::OfferNoAds, [&](bool d) {
        answered = true;
        delivered = d;
    }));
    EXPECT_EQ(heard.seen, std::vector<std::string>{"toast:该商品已购买完成,请勿重复购买!"});
    EXPECT_TRUE(answered);
    EXPECT_FALSE(delivered);
    EXPECT_FALSE(manager.m_purchaseInProgress);
}

TEST_F(PurchaseManagerTest, AVersionCheckThatFailsOrFindsANewerSaveOrdersNothing) {
    struct Row {
        bool ret;
        std::string info;
        std::string popup;
    } rows[] = {
        {true, R"({"body": {"player": {"itemList": {"jorv_version": 1}}}})", "popup:44:版本数据冲突，无法拉起支付，需退出游戏重新进入"},
        {false, R"({"code": 405})", "popup:83:"},
        {false, R"({"code": 100001})", "popup:100:游戏版本过低，请更新并重新进入游戏"},
        {false, R"({"code": 0})", "popup:100:网络异常，点击确认,重新进入游戏"},
        {false, R"({"code": 502})", "popup:100:数据查询失败，请确认,重新进入游戏"},
        {false, "not a record", "popup:100:网络异常，点击确认,重新进入游戏"},
    };
    for (const auto& row : rows) {
        heard.seen.clear();
        manager.OnVersionCheck(row.ret, row.info, Shops::Purchase::Gems1, false);
        EXPECT_EQ(heard.seen, (std::vector<std::string>{row.popup, "loaded"})) << row.info;
    }
    EXPECT_TRUE(player.saves.empty());
}

// The save that holds a delivery is written before the publisher is told,
// and an order delivered in an earlier run is only reported again.
TEST_F(PurchaseManagerTest, AnOrderIsReportedOnlyAfterTheSaveThatHoldsItsDelivery) {
    // The gem pack has its shop-sheet reward, so the payout delivers and marks the order itself.
    auto config = TestSupport::LoadedConfig(R"("shop": [{"id": "shop_gems_1", "category": 2, "template": "shop_item_gems",
        "tutorialUnlock": 0, "offerId": "", "reward": "reward_gems_pack_1", "priceReward": "", "priceIngame": 4}])");
    PurchaseManagerService manager(config.get(), nullptr, &player);
    manager.SetItems(PurchaseManagerService::ParseInventory(kCatalogue));
    manager.OnPayResult(Qn::PayStatus::PaySuccess, 142001, "", "T20260101000004", false);
    EXPECT_TRUE(player.purchases.IsOrderDelivered("T20260101000004"));
    EXPECT_EQ(player.saves, std::vector<std::string>{"购买完成"});

    // Replayed after a stop between that save and the platform's clearing:
    // nothing is delivered twice; the report goes after a save of its own.
    heard.seen.clear();
    player.saves.clear();
    manager.OnLostOrder(Qn::PayStatus::PaySuccess, 142001, "", "T20260101000004");
    EXPECT_TRUE(heard.seen.empty());
    EXPECT_EQ(player.saves, std::vector<std::string>{"购买完成"});
    EXPECT_EQ(player.purchases.consumablePurchases->size(), 1u);
}

// Without a configuration no product has a direct reward, so the choice rests
// on the product type: a non-consumable not yet recorded is delivered here,
// a consumable is handed to the service that delivers what it bought, and an
// order nobody delivered is neither saved nor reported.
TEST_F(PurchaseManagerTest, LostOrdersGoToWhoeverDeliversThem) {
    const std::string noAds = Id(Shops::Purchase::OfferNoAds);
    const std::string offer1 = Id(Shops::Purchase::Offer1);
    struct Row {
        Qn::PayStatus status;
        int32_t payId;
        std::vector<std::string> expected;
    } rows[] = {
        {Qn::PayStatus::PayFail, 140004, {}},
        {Qn::PayStatus::PayCancel, 140004, {}},
        {Qn::PayStatus::PaySuccess, 999, {}},  // names no product
        {Qn::PayStatus::PaySuccess, 140004, {"loading", "purchased:" + noAds + ":T20260101000005:lost", "loaded"}},
        {Qn::PayStatus::PaySuccess, 57, {"lost:" + offer1 + ":T20260101000006"}},
    };
    for (const auto& row : rows) {
        heard.seen.clear();
        player.saves.clear();
        manager.OnLostOrder(row.status, row.payId, "", row.payId == 57 ? "T20260101000006" : "T20260101000005");
        EXPECT_EQ(heard.seen, row.expected) << "pay id " << row.payId;
        EXPECT_FALSE(manager.m_purchaseInProgress);
    }
    // Nobody listened for the offer's order: it stays with the platform.
    EXPECT_TRUE(player.saves.empty());
    EXPECT_FALSE(player.purchases.IsOrderDelivered("T20260101000006"));
}

// A one-time product without a reward of its own (the helipad, no ads) is
// delivered by being owned: the purchase save marks its order, so the
// publisher hears of it after that save and a replay finds it delivered. An
// order of an owned product from a save that never marked it is reported,
// not handed to an owner that will never answer.
TEST_F(PurchaseManagerTest, AnOwnedOneTimeProductsOrderIsMarkedInItsPurchaseSave) {
    manager.OnPayResult(Qn::PayStatus::PaySuccess, 140004, "", "T20260101000007", false);
    EXPECT_TRUE(manager.IsItemPurchased(Shops::Purchase::OfferNoAds));
    EXPECT_TRUE(player.purchases.IsOrderDelivered("T20260101000007"));

    // An older save: the product owned, its order never marked.
    player.purchases.deliveredOrders->clear();
    heard.seen.clear();
    player.saves.clear();
    Engine::Log::Capture log;
    manager.OnLostOrder(Qn::PayStatus::PaySuccess, 140004, "", "T20260101000007");
    EXPECT_TRUE(heard.seen.empty()) << "nothing is delivered or handed over again";
    EXPECT_TRUE(player.purchases.IsOrderDelivered("T20260101000007"));
    EXPECT_FALSE(player.saves.empty());
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("nobody delivered"), std::string::npos) << line.text;
}

// A save whose write has not landed yet: the platform hears nothing until the
// write ends, and nothing at all from a write that failed; those reports go
// with the next save that lands. The lines are the manager's own report lines.
TEST_F(PurchaseManagerTest, TheReportWaitsForTheWriteThatHoldsTheDeliveryAndSurvivesAFailedOne) {
    struct SlowDisk : TestSupport::FakePlayerService {
        std::vector<std::function<void(bool)>> writes;
        void SaveThen(const std::string& reason, bool remote, std::function<void(bool)> onDisk) override {
            Save(reason, remote);
            writes.push_back(std::move(onDisk));
        }
    } disk;
    PurchaseManagerService manager(nullptr, nullptr, &disk);
    manager.SetItems(PurchaseManagerService::ParseInventory(kCatalogue));
    Engine::Log::Capture log;
    manager.OnPayResult(Qn::PayStatus::PaySuccess, 140004, "", "T20260101000011", false);
    ASSERT_EQ(disk.writes.size(), 1u);
    EXPECT_TRUE(disk.purchases.IsOrderDelivered("T20260101000011"));
    EXPECT_EQ(log.Count("order T20260101000011 reported"), 0u) << "told before the save is on the disk";

    disk.writes[0](false);  // the disk refused it
    EXPECT_EQ(log.Count("order T20260101000011 reported"), 0u);
    EXPECT_EQ(manager.PendingReports(), 1u);
    EXPECT_TRUE(manager.IsOrderDelivered("T20260101000011"));

    manager.SaveAndReport();  // the next save, which lands
    ASSERT_EQ(disk.writes.size(), 2u);
    disk.writes[1](true);
    EXPECT_EQ(log.Count("order T20260101000011 reported"), 1u);
    EXPECT_EQ(manager.PendingReports(), 0u);
}
