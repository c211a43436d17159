#include "VModules/ShopCore/ShopCoreTracker.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Engine/Core/Log.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "VModules/ShopCore/ShopModule.h"

namespace VModules::ShopCore {

std::string ShopCoreUserData::ToJson() const {
    nlohmann::ordered_json j;
    j["playerPrefsKey"] = ShopCoreTracker::kPlayerPrefsKey;
    j["totalMoneySpent"] = totalMoneySpent;
    j["purchaseCount"] = purchaseCount;
    return j.dump();
}

std::string ShopCoreUserData::ToString() const {
    return "[Shop Module User Data]\n" + fmt::format("totalMoneySpent:{0}\n", totalMoneySpent) +
           fmt::format("purchaseCount:{0}\n", purchaseCount) + ToJson();
}

void ShopCoreUserData::Populate(TrackData& data) const {
    data[UserData_ShopModule::TOTAL_MONEY_SPENT] = totalMoneySpent;
    data[UserData_ShopModule::SHOP_CORE_MODULE_VERSION] = std::string(ShopModule::VERSION);
}

namespace {
ShopCoreTracker::EventSink& DefaultEvents() {
    static ShopCoreTracker::EventSink sink;
    return sink;
}
ShopCoreTracker::RevenueSink& DefaultRevenue() {
    static ShopCoreTracker::RevenueSink sink;
    return sink;
}
}  // namespace

ShopCoreTracker::ShopCoreTracker() {
    m_events = [](const std::string& name, const TrackData* data, ETrackingEndpoint endpoint) {
        std::string line = "[ShopCore] " + name + " (endpoint " + std::to_string(static_cast<int>(endpoint)) + ")";
        if (data)
            for (const auto& [key, value] : *data)
                line += " " + key + "=" + std::visit([](const auto& v) { return fmt::format("{}", v); }, value);
        Engine::Log::Info(line);
    };
    if (DefaultEvents()) m_events = DefaultEvents();
    m_revenue = DefaultRevenue();
}

void ShopCoreTracker::SetDefaultSinks(EventSink events, RevenueSink revenue) {
    DefaultEvents() = std::move(events);
    DefaultRevenue() = std::move(revenue);
}

void ShopCoreTracker::SetSinks(EventSink events, RevenueSink revenue) {
    if (events) m_events = std::move(events);
    m_revenue = std::move(revenue);
}

ShopCoreUserData& ShopCoreTracker::userData() {
    if (m_userData) return *m_userData;
    m_userData.emplace();
    const std::string text = Engine::PlayerPrefs::GetString(kPlayerPrefsKey);
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_object()) {
        ShopCoreUserData read;
        read.totalMoneySpent = j.value("totalMoneySpent", -1.0f);
        read.purchaseCount = j.value("purchaseCount", -1);
        if (read.IsValid()) *m_userData = read;
    }
    return *m_userData;
}

void ShopCoreTracker::SaveUserData() {
    Engine::PlayerPrefs::SetString(kPlayerPrefsKey, userData().ToJson());
    Engine::PlayerPrefs::Save();
}

void ShopCoreTracker::Track(const char* name, bool withData, ETrackingEndpoint endpoint) {
    if (m_events) m_events(name, withData ? &m_eventData : nullptr, endpoint);
}

void ShopCoreTracker::OnPurchaseStarted(const ShopItemData& item, const std::string& placement) {
    userData().purchaseCount += 1;
    m_interruption = true;
    m_eventData.clear();
    m_eventData["price"] = item.pricePointDecimal.ToDouble();
    m_eventData["pack"] = item.storeItemId;
    m_eventData["placement"] = placement;
    Track(AnalyticsEvents_Shop::SHOP_PURCHASE_STARTED, true, ETrackingEndpoint::AMPLITUDE);
}

void ShopCoreTracker::OnPurchaseFinished(const ShopItemData& item, const std::string& placement, const PurchaseOperation& operation) {
    m_interruption = false;
    if (operation.result == EPurchaseResult::SUCCESSFUL) OnPurchaseSuccessful(item, placement, operation);
    else OnPurchaseFailed(item, placement, operation);
}

void ShopCoreTracker::OnPurchaseSuccessful(const ShopItemData& item, const std::string& placement, const PurchaseOperation& operation) {
    userData().totalMoneySpent += item.pricePointDecimal.ToFloat();
    SaveUserData();
    if (operation.trackToAmplitude) {
        m_eventData.clear();
        m_eventData["price"] = item.pricePointDecimal.ToDouble();
        m_eventData["pack"] = item.storeItemId;
        m_eventData["placement"] = placement;
        Track(AnalyticsEvents_Shop::SHOP_PURCHASE_ADDED, true, ETrackingEndpoint::AMPLITUDE);
    }
    if (userData().purchaseCount == 1) {
        Track(AnalyticsEvents_Shop::UNIQUE_FIRST_IAP, false, ETrackingEndpoint::ADJUST);
        Track(AnalyticsEvents_Shop::UNIQUE_FIRST_PURCHASE, false, ETrackingEndpoint::FIREBASE);
    }
    if (operation.trackToAdjust) {
        m_eventData.clear();
        m_eventData["price"] = item.price.ToDouble() * 0.7;
        m_eventData["currency"] = item.priceCurrencyCode;
        m_eventData["transactionId"] = item.transactionId;
        Track(AnalyticsEvents_Shop::IAP_PURCHASE_ADDED, true, ETrackingEndpoint::ADJUST);
        if (m_revenue) m_revenue(item.gameItemId, 1, item.pricePointDecimal.ToFloat() * 0.7f);
    }
}

void ShopCoreTracker::OnPurchaseFailed(const ShopItemData& item, const std::string& placement, const PurchaseOperation& operation) {
    userData().purchaseCount -= 1;
    m_eventData.clear();
    m_eventData["price"] = item.pricePointDecimal.ToDouble();
    m_eventData["pack"] = item.storeItemId;
    m_eventData["placement"] = placement;
    m_eventData["reason"] = static_cast<int64_t>(operation.result);
    m_eventData["message"] = operation.errorMessage;
    Track(AnalyticsEvents_Shop::SHOP_PURCHASE_FAILED, true, ETrackingEndpoint::AMPLITUDE);
}

void ShopCoreTracker::OnRestorePurchasesStarted() { m_interruption = true; }

void ShopCoreTracker::OnRestorePurchasesFinished(const RestoreOperation& operation) {
    m_interruption = false;
    for (const auto& purchase : operation.purchases) {
        const PurchaseOperation failed(EPurchaseResult::STORE_ERROR_UNKNOWN);
        const PurchaseOperation& op = purchase.operation ? *purchase.operation : failed;
        if (op.result == EPurchaseResult::ERROR_LOST_PURCHASE) {
            m_eventData.clear();
            m_eventData["pack"] = purchase.product ? purchase.product->id : std::string();
            Track(AnalyticsEvents_Shop::SHOP_PURCHASE_LOST, true, ETrackingEndpoint::AMPLITUDE);
        } else if (op.result != EPurchaseResult::SUCCESSFUL) {
            OnPurchaseFailed(purchase.shopItemData.value_or(ShopItemData{}), "restore", op);
        } else {
            m_eventData.clear();
            m_eventData["pack"] = purchase.shopItemData ? purchase.shopItemData->storeItemId : std::string();
            Track(AnalyticsEvents_Shop::SHOP_PURCHASE_RESTORED, true, ETrackingEndpoint::AMPLITUDE);
        }
    }
}

}  // namespace VModules::ShopCore
