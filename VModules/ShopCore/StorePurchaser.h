#pragma once
// The store purchaser: the second implementation of the purchaser contract,
// selling through an app store platform (`IStorePlatform`) instead of paying
// out at once. The shop module's factory never creates it: this edition
// collects every payment through its publisher and pays out through
// `FakePurchaser`; the store purchaser stays for builds that sell through a
// store. It keeps a purchase pending (stored under
// "shop_core_pending_purchases") from its start until its payout succeeds, so
// that a purchase charged but not paid out is delivered by the next resume.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VModules/ShopCore/Purchasers.h"

namespace VModules::ShopCore {

// What the purchaser needs of a store platform.
class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized() = 0;
    // 0 purchases unavailable, 1 no products available, 2 app unknown to the store.
    virtual void OnInitializeFailed(int reason) = 0;
    // Answered with pending (1): the store keeps the transaction open until confirmed.
    virtual int ProcessPurchase(const StoreProduct& product) = 0;
    // 0 unavailable, 1 existing purchase pending, 2 product unavailable, 3 signature invalid,
    // 4 user cancelled, 5 payment declined, 6 duplicate transaction, 7 unspecified.
    virtual void OnPurchaseFailed(const StoreProduct& product, int reason) = 0;
};

class IStorePlatform {
public:
    virtual ~IStorePlatform() = default;
    virtual void Initialize(IStoreListener* listener, const std::vector<std::pair<std::string, ProductType>>& products) = 0;
    virtual std::optional<StoreProduct> GetProduct(const std::string& storeId) const = 0;
    virtual void InitiatePurchase(const StoreProduct& product) = 0;
    virtual void ConfirmPendingPurchase(const StoreProduct& product) = 0;
    // The Apple extension: restore with a completion; product details by store id (JSON text).
    virtual void RestoreTransactions(std::function<void(bool)> done) = 0;
    virtual std::map<std::string, std::string> ProductDetails() const { return {}; }
    // The transaction-history extension.
    virtual std::string LastStoreSpecificPurchaseErrorCode() const { return "Unknown"; }
    virtual std::optional<std::string> LastPurchaseFailureDescription() const { return std::nullopt; }
};

// Store failure reasons as the module's results; any other value is an argument error.
struct Extensions {
    static EInitializeResult ToInitializeResult(int reason);
    static EPurchaseResult ToPurchaseResult(int reason);
};

struct PendingPurchase {
    std::string m_gameItemId;
    std::string m_storeItemId;
    std::string m_placement;
    bool m_trackToAmplitude = false;
    bool m_trackToAdjust = false;
};

struct RestorePurchase {
    StoreProduct product;
    std::string gameItemId;
    bool trackToAmplitude = false;
    bool trackToAdjust = false;
    std::string placement = "restore";
};

class PendingPurchasesHandler {
public:
    static constexpr const char* PENDING_PURCHASES_PREFS_KEY = "shop_core_pending_purchases";
    PendingPurchasesHandler();  // reads the stored list as the unconfirmed one
    std::shared_ptr<PendingPurchase> Add(PendingPurchase purchase);
    void Remove(const std::shared_ptr<PendingPurchase>& purchase);
    bool TryConfirm(const std::string& storeItemId);
    void ClearUnconfirmed();
    std::vector<std::shared_ptr<PendingPurchase>> GetPurchases() const { return m_confirmed; }
    const std::vector<std::shared_ptr<PendingPurchase>>& Unconfirmed() const { return m_unconfirmed; }
    void Save() const;

private:
    std::vector<std::shared_ptr<PendingPurchase>> m_unconfirmed, m_confirmed;
};

class RestorePurchasesHandler {
public:
    void Add(std::shared_ptr<RestorePurchase> purchase) { m_purchases.push_back(std::move(purchase)); }
    void Remove(const std::shared_ptr<RestorePurchase>& purchase);
    std::vector<std::shared_ptr<RestorePurchase>> GetPurchases() const { return m_purchases; }

private:
    std::vector<std::shared_ptr<RestorePurchase>> m_purchases;
};

class Purchaser;

class StoreListener : public IStoreListener {
public:
    StoreListener(IStorePlatform* store, PendingPurchasesHandler* pending, RestorePurchasesHandler* restores);
    void Initialize(const std::vector<std::pair<std::string, ProductType>>& products, Completion<EInitializeResult> done);
    void InitiatePurchase(const StoreProduct& product, Completion<EPurchaseResult> done);
    void RestorePurchases(bool appleStore, std::function<void()> done);

    void OnInitialized() override;
    void OnInitializeFailed(int reason) override;
    int ProcessPurchase(const StoreProduct& product) override;
    void OnPurchaseFailed(const StoreProduct& product, int reason) override;

private:
    void HandleRestoreOrPendingPurchase(const StoreProduct& product);
    IStorePlatform* m_store;
    PendingPurchasesHandler* m_pending;
    RestorePurchasesHandler* m_restores;
    std::function<void(const StoreProduct&)> m_onProcessPurchase;
    Completion<EInitializeResult> m_initialization;
    Completion<EPurchaseResult> m_purchase;
};

// Prices from the Apple store's product details.
class ShopItemDataFactoryIos : public IShopItemDataFactory {
public:
    explicit ShopItemDataFactoryIos(const IStorePlatform* store) : m_store(store) {}
    std::optional<ShopItemData> Create(const StoreSpecificShopItem& item) override;

private:
    const IStorePlatform* m_store;
};

class Purchaser : public APurchaser {
public:
    Purchaser(ShopSettings settings, IPurchasePayoutHandler* handler, ShopInventory inventory, RuntimePlatform platform,
              IStorePlatform* store);
    void PurchaseItem(const ShopItemData& item, const std::string& placement, bool isFinish, const std::string& orderId,
                      bool isLostOrder, Completion<PurchaseOperationPtr> done) override;
    void RestorePurchases(Completion<RestoreOperationPtr> done) override;
    void ResumePendingPurchases(Completion<ResumeOperationPtr> done) override;
    std::string GetErrorInfo(EPurchaseResult result) const;
    PendingPurchasesHandler& Pending() { return m_pending; }

protected:
    void InitializeInternal(Completion<EInitializeResult> done) override;
    std::unique_ptr<IShopItemDataFactory> CreateShopItemDataFactory() override;

private:
    // Pays out a bought product; on success the record goes and the store transaction closes.
    // Restores and resumes take each payout's answer as it completes (the game's handler answers at once).
    template <class Record, class Handler>
    void ProcessPurchase(std::shared_ptr<Record> record, const std::string& gameItemId, const StoreProduct& product, Handler* handler,
                         bool isFinish, const std::string& orderId, bool isLostOrder, Completion<PurchaseOperationPtr> done);

    IStorePlatform* m_store;
    RestorePurchasesHandler m_restores;
    PendingPurchasesHandler m_pending;
    StoreListener m_listener;
};

}  // namespace VModules::ShopCore
