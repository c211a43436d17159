#include "Game/economy/PurchaseManagerService.h"

#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Engine/Core/Paths.h"
#include "Game/config/Config.h"
#include "Game/core/events/BuildingEvents.h"
#include "Game/core/events/EconomyEvents.h"
#include "Game/core/events/ParkEvents.h"
#include "Game/core/events/RewardSequenceEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/RewardsManager.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/PurchaseData.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Shop {

namespace {

std::vector<ShopItemData> LoadInventory() {
    const std::string path = Engine::Paths::Data(PurchaseManagerService::kInventoryPath);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        BFTLogger::LogError("[PurchaseManager] The shop inventory " + path + " cannot be read: no product can be delivered");
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    return PurchaseManagerService::ParseInventory(text.str());
}

}  // namespace

PurchaseManagerService::PurchaseManagerService(Config* config, Rewards::IRewardsManager* rewards,
                                               Progress::IPlayerService* players, Currencies::IPlayerCurrencyManager* currencies)
    : m_config(config), m_rewards(rewards), m_players(players), m_currencies(currencies), m_items(LoadInventory()) {
    m_lostOrderHandler = [this](Qn::PayStatus status, int32_t payId, const std::string& userData,
                                const std::string& orderId) { OnLostOrder(status, payId, userData, orderId); };
}

std::vector<ShopItemData> PurchaseManagerService::ParseInventory(const std::string& text) {
    std::vector<ShopItemData> out;
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        BFTLogger::LogError("[PurchaseManager] The shop inventory is not a JSON object: no product can be delivered");
        return out;
    }
    const nlohmann::json* items = nullptr;
    if (auto it = doc.find("m_items"); it != doc.end()) items = &*it;
    else if (auto old = doc.find("m_inventory"); old != doc.end()) items = &*old;
    if (!items || !items->is_array()) {
        BFTLogger::LogError("[PurchaseManager] The shop inventory has no list of items");
        return out;
    }
    for (size_t i = 0; i < items->size(); ++i) {
        const auto& e = (*items)[i];
        auto text = [&e](const char* key) {
            auto it = e.is_object() ? e.find(key) : e.end();
            return it != e.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        ShopItemData item;
        item.gameItemId = text("gameItemId");
        item.payId = text("payId");
        item.pricePoint = text("pricePoint");
        if (item.gameItemId.empty() || item.payId.empty() || !Shops::ParsePurchase(item.gameItemId)) {
            BFTLogger::LogError(fmt::format("[PurchaseManager] Inventory item at index {} has no valid game id or pay id; left out", i));
            continue;
        }
        if (auto type = e.find("productType"); type != e.end() && type->is_number_integer())
            item.productType = type->get<int>() == 1 ? ProductType::NonConsumable : ProductType::Consumable;
        if (auto ids = e.find("storeIds"); ids != e.end() && ids->is_array() && !ids->empty() && (*ids)[0].is_object())
            if (auto id = (*ids)[0].find("id"); id != (*ids)[0].end() && id->is_string()) item.storeItemId = id->get<std::string>();
        out.push_back(std::move(item));
    }
    return out;
}

std::optional<ShopItemData> PurchaseManagerService::GetProduct(const std::string& payId) const {
    for (const auto& item : m_items)
        if (item.payId == payId) return item;
    return std::nullopt;
}

std::optional<ShopItemData> PurchaseManagerService::GetProduct(Shops::Purchase purchase) const {
    const std::string name = Progress::PurchaseName(purchase);
    for (const auto& item : m_items)
        if (item.gameItemId == name) return item;
    BFTLogger::LogError("[PurchaseManager] GetProduct: purchaseManager.Initialized=True, purchase =" + name +
                        " is returning null product. This is handled but shouldn't happen.");
    return std::nullopt;
}

std::optional<std::string> PurchaseManagerService::GetRewardForPurchase(Shops::Purchase purchase) const {
    if (!m_config) return std::nullopt;
    // A row without a reward (the golden vaults) is delivered by the service that hears the purchase.
    for (const auto& row : m_config->Shop())
        if (row.priceIngame == purchase) return row.reward.empty() ? std::nullopt : std::optional<std::string>(row.reward);
    return std::nullopt;
}

bool PurchaseManagerService::IsItemPurchased(Shops::Purchase purchase) const {
    return m_players && m_players->Purchases().IsPurchased(purchase);
}

bool PurchaseManagerService::IsAvailable(Shops::Purchase purchase) const {
    if (purchase == Shops::Purchase::None) return false;
    const auto product = GetProduct(purchase);
    return product && !(product->productType == ProductType::NonConsumable && IsItemPurchased(purchase));
}

bool PurchaseManagerService::BuyProduct(Shops::Purchase purchase, std::function<void(bool)> done) {
    auto fail = [&done] {
        if (done) done(false);
        return false;
    };
    auto* pay = Qn::PayManager::Instance();
    const auto product = purchase == Shops::Purchase::None ? std::nullopt : GetProduct(purchase);
    int32_t payId = 0;
    try {
        payId = product ? std::stoi(product->payId) : 0;
    } catch (const std::exception&) {
        payId = 0;
    }
    if (!pay || !product || payId <= 0 || !IsAvailable(purchase)) {
        BFTLogger::LogError("[PurchaseManager] " + std::string(Shops::ToString(purchase)) + " cannot be ordered now");
        return fail();
    }
    m_purchaseInProgress = true;
    const ShopItemData item = *product;
    const bool sent = pay->OrderPay(payId, [this, purchase, item, done](Qn::PayStatus status, int32_t, const std::string&,
                                                                      const std::string& orderId) {
        m_purchaseInProgress = false;
        const bool paid = status == Qn::PayStatus::PaySuccess;
        BFTLogger::Log(fmt::format("[PurchaseManager] order of {} answered {}", item.gameItemId, static_cast<int>(status)));
        if (paid) Deliver(purchase, item, GetRewardForPurchase(purchase), orderId, false);
        if (done) done(paid);
    });
    if (!sent) m_purchaseInProgress = false;
    return sent;
}

void PurchaseManagerService::GetLostTradeInfoList() {
    if (auto* pay = Qn::PayManager::Instance()) pay->SetInventoryCallBack(m_lostOrderHandler);
    else BFTLogger::LogError("[PurchaseManager] No payment bridge: lost orders are not recovered");
}

void PurchaseManagerService::RestorePurchases() {
    BFTLogger::Log("[PurchaseManager] restoring purchases: asking the platform for paid orders not yet delivered");
    GetLostTradeInfoList();
}

void PurchaseManagerService::KeyCode(const std::string& payId) {
    auto& bus = VEventManager::EventManager::Instance();
    for (const auto& [code, amount] : kSpecialCurrencyCodes) {
        if (payId != code) continue;
        if (!m_currencies) {
            BFTLogger::LogError("[PurchaseManager] no currency ledger: the exchange code " + payId + " grants nothing");
            return;
        }
        m_currencies->ChangeCurrencyValue(Currencies::Currency::Special, amount, Currencies::CurrencyReason::CDK);
        bus.Raise(Rewards::PlayDynamicRewardVFXEvent({"CDK"}, Currencies::Currency::Special, amount, 0.f));
        BFTLogger::Log(fmt::format("糖果兑换成功：{0}", amount));
        return;
    }
    auto product = GetProduct(payId);
    const auto purchase = product ? Shops::ParsePurchase(product->gameItemId) : std::nullopt;
    if (!purchase) {
        bus.Raise(GameEvents::ShowFloatingMessage("", "", 0.f, "奖品不存在！"));
        return;
    }
    const auto reward = GetRewardForPurchase(*purchase);
    if (reward || (!IsItemPurchased(*purchase) && product->productType == ProductType::NonConsumable))
        Deliver(*purchase, *product, reward, "", false);  // a code redeemed now, not an order replayed
    else
        bus.Raise(GameEvents::LostTradeItemPurchaser(*purchase, false, true, ""));
}

void PurchaseManagerService::OnLostOrder(Qn::PayStatus status, int32_t payId, const std::string& userData,
                                         const std::string& orderId) {
    BFTLogger::Log(fmt::format("pay 补单回调 status = {0}, payId = {1}, userData = {2}, traceId = {3}",
                               static_cast<int>(status), payId, userData, orderId));
    if (status != Qn::PayStatus::PaySuccess) return;
    auto product = GetProduct(std::to_string(payId));
    if (!product) {
        BFTLogger::LogError(fmt::format("[PurchaseManager] A lost order of pay id {} names no product; left undelivered", payId));
        return;
    }
    const auto purchase = Shops::ParsePurchase(product->gameItemId);
    if (!purchase) return;  // the catalogue keeps only named products
    const auto reward = GetRewardForPurchase(*purchase);
    if (reward || (!IsItemPurchased(*purchase) && product->productType == ProductType::NonConsumable)) {
        auto& bus = VEventManager::EventManager::Instance();
        bus.Raise(GameEvents::LoadingAnimationRequest(true, "奖励正在下发中......"));
        Deliver(*purchase, *product, reward, orderId, true);
        bus.Raise(GameEvents::LoadingAnimationRequest(false, ""));
    } else {
        VEventManager::EventManager::Instance().Raise(GameEvents::LostTradeItemPurchaser(*purchase, false, true, orderId));
    }
}

void PurchaseManagerService::Deliver(Shops::Purchase purchase, const ShopItemData& product,
                                     const std::optional<std::string>& reward, const std::string& orderId, bool lostOrder) {
    m_purchaseInProgress = true;
    if (reward && m_rewards) m_rewards->ApplyReward(*reward, Currencies::CurrencyReason::Purchase);
    if (!orderId.empty())
        if (auto* pay = Qn::PayManager::Instance()) pay->ClearTradeInfoList(orderId);
    if (m_players) {
        if (product.productType == ProductType::NonConsumable) m_players->Purchases().AddNonConsumablePurchase(purchase);
        else m_players->Purchases().AddConsumablePurchase(purchase);
    }
    VEventManager::EventManager::Instance().Raise(GameEvents::ItemPurchased(purchase, orderId, lostOrder, false, true));
    if (m_players) m_players->Save(kSaveReason);
    m_purchaseInProgress = false;
}

}  // namespace Bustlefield::Shop
