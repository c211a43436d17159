#pragma once
// The shop module's analytics: the start, success and failure of every
// purchase and the outcome of every restored one, plus two device-local
// counters (money spent, purchases) kept under one preference key. While a
// purchase or restore runs its interruption token is active, so that leaving
// for the payment sheet is not counted as a pause of play.
#include <functional>
#include <map>
#include <string>
#include <variant>

#include "VModules/ShopCore/ShopResults.h"

namespace VModules::ShopCore {

enum class ETrackingEndpoint : int32_t { AMPLITUDE = 0, FIREBASE = 2, ADJUST = 3 };

namespace AnalyticsEvents_Shop {
inline constexpr const char* SHOP_PURCHASE_STARTED = "SHOP_PURCHASE_STARTED";
inline constexpr const char* SHOP_PURCHASE_ADDED = "SHOP_PURCHASE_ADDED";
inline constexpr const char* SHOP_PURCHASE_FAILED = "SHOP_PURCHASE_FAILED";
inline constexpr const char* SHOP_PURCHASE_RESTORED = "SHOP_PURCHASE_RESTORED";
inline constexpr const char* SHOP_PURCHASE_LOST = "SHOP_PURCHASE_LOST";
inline constexpr const char* UNIQUE_FIRST_IAP = "UNIQUE_FIRST_IAP";
inline constexpr const char* UNIQUE_FIRST_PURCHASE = "UNIQUE_FIRST_PURCHASE";
inline constexpr const char* IAP_PURCHASE_ADDED = "IAP_PURCHASE_ADDED";
}  // namespace AnalyticsEvents_Shop

namespace UserData_ShopModule {
inline constexpr const char* TOTAL_MONEY_SPENT = "money_spent";
inline constexpr const char* SHOP_CORE_MODULE_VERSION = "shop_core_module_version";
}  // namespace UserData_ShopModule

using TrackValue = std::variant<std::string, int64_t, double, float>;
using TrackData = std::map<std::string, TrackValue>;

struct ShopCoreUserData {
    float totalMoneySpent = 0;
    int32_t purchaseCount = 0;
    bool IsValid() const { return totalMoneySpent >= 0 && purchaseCount >= 0; }
    std::string ToJson() const;
    std::string ToString() const;
    void Populate(TrackData& data) const;
};

class ShopCoreTracker {
public:
    static constexpr const char* kPlayerPrefsKey = "ShopCoreModule_Analytics_UserData";
    // Where events go; `data` is null for events without a dictionary. The
    // default writes each event to the log.
    using EventSink = std::function<void(const std::string& name, const TrackData* data, ETrackingEndpoint endpoint)>;
    using RevenueSink = std::function<void(const std::string& itemId, int quantity, float price)>;

    ShopCoreTracker();
    void SetSinks(EventSink events, RevenueSink revenue);
    // The sinks every tracker made from now on starts with (the game's analytics module); empty: the log.
    static void SetDefaultSinks(EventSink events, RevenueSink revenue);

    void OnPurchaseStarted(const ShopItemData& item, const std::string& placement);
    void OnPurchaseFinished(const ShopItemData& item, const std::string& placement, const PurchaseOperation& operation);
    void OnRestorePurchasesStarted();
    void OnRestorePurchasesFinished(const RestoreOperation& operation);

    bool InterruptionActive() const { return m_interruption; }
    // Loaded from the preferences on first use; a missing or invalid record starts anew.
    ShopCoreUserData& userData();

private:
    void OnPurchaseSuccessful(const ShopItemData& item, const std::string& placement, const PurchaseOperation& operation);
    void OnPurchaseFailed(const ShopItemData& item, const std::string& placement, const PurchaseOperation& operation);
    void SaveUserData();
    void Track(const char* name, bool withData, ETrackingEndpoint endpoint);

    EventSink m_events;
    RevenueSink m_revenue;
    TrackData m_eventData;  // cleared before each event
    std::optional<ShopCoreUserData> m_userData;
    bool m_interruption = false;
};

}  // namespace VModules::ShopCore
