#pragma once
// A purchaser knows how products are sold: it turns the inventory into the
// products of the current store, carries out a purchase, a restore and a
// resume, and hands every paid product to the game's payout handler.
// `FakePurchaser` pays out at once without any store: the game has already
// collected the payment through its publisher when it asks for a purchase.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VModules/ShopCore/ShopInventory.h"
#include "VModules/ShopCore/ShopResults.h"

namespace VModules::ShopCore {

// The platform kinds that decide the store whose ids are sold.
enum class RuntimePlatform { Android, IPhone, MacEditor, MacPlayer, WindowsEditor, WebPlayer, LinuxEditor, WindowsPlayer, LinuxPlayer };
RuntimePlatform CurrentPlatform();

// The module's settings asset (loaded from "Shopcore/Settings").
struct ShopSettings {
    static constexpr const char* SETTINGS_LOAD_PATH = "Shopcore/Settings";
    AppStore storeInEditor = AppStore::GooglePlay;
    std::string tracker;  // the tracker the module reports to; must be set

    // Reads `<Data>/Shopcore/Settings.json`; throws std::runtime_error when it
    // is missing, unreadable or names no tracker.
    static ShopSettings Load();
    static ShopSettings FromJson(const std::string& text);
};

// The store a platform sells through.
AppStore StoreFor(RuntimePlatform platform, AppStore storeInEditor);

class APurchaser {
public:
    APurchaser(ShopSettings settings, IPurchasePayoutHandler* handler, ShopInventory inventory, RuntimePlatform platform);
    virtual ~APurchaser() = default;

    void Initialize(Completion<EInitializeResult> done);
    const std::vector<StoreSpecificShopItem>& inventoryItems() const { return m_inventoryItems; }
    const std::shared_ptr<const std::vector<ShopItemData>>& verifiedItems() const { return m_verifiedItems; }

    virtual void PurchaseItem(const ShopItemData& item, const std::string& placement, bool isFinish, const std::string& orderId,
                              bool isLostOrder, Completion<PurchaseOperationPtr> done) = 0;
    virtual void RestorePurchases(Completion<RestoreOperationPtr> done) = 0;
    virtual void ResumePendingPurchases(Completion<ResumeOperationPtr> done) = 0;

    std::vector<StoreSpecificShopItem> GetItemsForStore(AppStore store) const;

protected:
    virtual void InitializeInternal(Completion<EInitializeResult> done) = 0;
    virtual std::unique_ptr<IShopItemDataFactory> CreateShopItemDataFactory() = 0;
    std::vector<ShopItemData> GetVerifiedItems();

    ShopSettings settings;
    IPurchasePayoutHandler* purchasePayoutHandler;
    ShopInventory m_inventory;
    RuntimePlatform m_platform;

private:
    std::vector<StoreSpecificShopItem> m_inventoryItems;
    std::shared_ptr<const std::vector<ShopItemData>> m_verifiedItems;
};

class FakePurchaser : public APurchaser {
public:
    using APurchaser::APurchaser;
    void PurchaseItem(const ShopItemData& item, const std::string& placement, bool isFinish, const std::string& orderId,
                      bool isLostOrder, Completion<PurchaseOperationPtr> done) override;
    void RestorePurchases(Completion<RestoreOperationPtr> done) override;
    void ResumePendingPurchases(Completion<ResumeOperationPtr> done) override;

protected:
    void InitializeInternal(Completion<EInitializeResult> done) override { done(EInitializeResult::SUCCESSFUL); }
    std::unique_ptr<IShopItemDataFactory> CreateShopItemDataFactory() override { return std::make_unique<ShopItemDataFactoryFake>(); }
};

}  // namespace VModules::ShopCore
