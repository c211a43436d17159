#pragma once
// The shop module's facade: initialised once with the game's payout handler
// and the product inventory, it publishes the sellable products
// (`verifiedItems`) and runs one operation at a time (buy, restore, resume);
// a request while another runs answers MODULE_IS_BUSY at once, never waits.
// Completions may run before the call returns (the direct-payout purchaser
// completes everything at once). Main thread only.
//
//   ShopModule::InitializeAsync(&handler, [](EInitializeResult r) { ... });
//   ShopModule::PurchaseAsync(item, "store", true, orderId, false, [](EPurchaseResult r) { ... });
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VModules/ShopCore/Purchasers.h"
#include "VModules/ShopCore/ShopCoreTracker.h"

namespace VModules::ShopCore {

class ShopModuleInstance {
public:
    ShopModuleInstance(ShopSettings settings, IPurchasePayoutHandler* handler, ShopInventory inventory, RuntimePlatform platform);
    void Initialize(Completion<EInitializeResult> done) { m_purchaser->Initialize(std::move(done)); }
    void PurchaseItem(const ShopItemData& item, const std::string& placement, bool isFinish, const std::string& orderId,
                      bool isLostOrder, Completion<PurchaseOperationPtr> done);
    void RestorePurchases(Completion<RestoreOperationPtr> done);
    void ResumePendingPurchases(Completion<ResumeOperationPtr> done);

    APurchaser& purchaser() { return *m_purchaser; }
    ShopCoreTracker& tracker() { return *m_tracker; }
    IPurchasePayoutHandler* handler() const { return m_handler; }

private:
    // The purchaser the module sells through: the direct-payout one on every
    // platform (the game collects payment through its publisher first).
    static std::unique_ptr<APurchaser> CreatePurchaser(const ShopSettings& settings, IPurchasePayoutHandler* handler,
                                                       ShopInventory inventory, RuntimePlatform platform);

    ShopSettings m_settings;
    std::shared_ptr<ShopCoreTracker> m_tracker;
    std::unique_ptr<APurchaser> m_purchaser;
    IPurchasePayoutHandler* m_handler;
};

class ShopModule {
public:
    static constexpr const char* VERSION = "3.2.1";
    static constexpr const char* INVENTORY_LOAD_PATH = "Shopcore/Inventory";
    using OnBusyDelegate = std::function<void(bool busy)>;

    // Resource form: loads "Shopcore/Inventory" (no check on this road).
    // Throws std::runtime_error when the settings or the inventory cannot be read.
    static void InitializeAsync(IPurchasePayoutHandler* handler, Completion<EInitializeResult> done);
    // Inventory form: checks the inventory first.
    static void InitializeAsync(IPurchasePayoutHandler* handler, const ShopInventory& inventory, Completion<EInitializeResult> done);

    static void PurchaseAsync(const ShopItemData& item, const std::string& placement, bool isFinish, const std::string& orderId,
                              bool isLostOrder, Completion<EPurchaseResult> done);
    static void RestorePurchasesAsync(Completion<RestoreOperationPtr> done);
    static void ResumePurchasesAsync(Completion<ResumeOperationPtr> done);

    static bool isBusy();
    static bool isInitialized();
    // The sellable products in inventory order; null before initialisation.
    static const std::shared_ptr<const std::vector<ShopItemData>>& verifiedItems();

    // Busy-state listeners, called in subscription order on every change.
    static int SubscribeOnBusy(OnBusyDelegate listener);
    static void UnsubscribeOnBusy(int id);

    // The running instance's tracker (null before initialisation).
    static ShopCoreTracker* tracker();
    // The platform the next initialisation sells for (the build's own by default).
    static void SetPlatform(RuntimePlatform platform);

    // Lets go of a module initialised with this handler when the handler goes
    // (a game torn down and built again in one process); nothing else resets it.
    static void Release(IPurchasePayoutHandler* handler);

private:
    static void InitializeAsyncInternal(IPurchasePayoutHandler* handler, ShopInventory inventory, Completion<EInitializeResult> done);
    static void SetBusy(bool value);
};

}  // namespace VModules::ShopCore
