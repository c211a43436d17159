#pragma once
// The catalogue of real-money products: one entry per product with its type,
// price, the publisher's pay id and its ids in the stores. The check lists
// every fault in a fixed order and changes nothing; the module decides what a
// fault means. Entries become store-specific items for one store and those
// become the products the game reads (`ShopItemData`).
//
//   auto inventory = ShopInventory::FromJson(text);            // the asset's text
//   std::vector<std::string> errors; inventory->IsValid(errors);
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VModules/ShopCore/ShopItemData.h"

namespace VModules::ShopCore {

// As the store platform numbers its stores; 2, 3, 4 and 6 are stores this module never selects.
enum class AppStore : int32_t { NotSpecified = 0, GooglePlay = 1, AppleAppStore = 5, fake = 7 };
std::string ToString(AppStore store);
std::string ToString(ProductType type);

class StoreId {
public:
    StoreId() = default;
    StoreId(std::string id, AppStore store) : m_id(std::move(id)), m_store(store) {}
    const std::string& id() const { return m_id; }
    AppStore store() const { return m_store; }
    bool IsValid(std::vector<std::string>& errors) const;
    size_t Hash() const;
    friend bool operator==(const StoreId& a, const StoreId& b) { return a.m_id == b.m_id && a.m_store == b.m_store; }

private:
    std::string m_id;
    AppStore m_store = AppStore::fake;
};

// One inventory entry for one store.
struct StoreSpecificShopItem {
    std::string gameItemId;
    std::string storeItemId;
    ProductType productType = ProductType::Consumable;
    std::string pricePoint;  // the decimal written in the invariant culture
    Decimal pricePointDecimal;
    std::string payId;
};

struct ShopInventoryItemData {
    std::string gameItemId;
    ProductType productType = ProductType::Consumable;
    std::string pricePoint;  // older text form, kept in step with the decimal
    Decimal priceDecimalPoint;
    std::vector<StoreId> storeIds;
    std::string payId;

    const Decimal& pricePointDecimal() const { return priceDecimalPoint; }
    bool IsValid(std::vector<std::string>& errors) const;
    std::optional<StoreSpecificShopItem> ToRuntimeData(AppStore store) const;
    // The hooks around the stored form: a non-zero decimal is written back into
    // the text; after reading, a zero decimal takes the text's value.
    void OnBeforeSerialize();
    // False when the decimal is zero and the text is no invariant decimal.
    bool OnAfterDeserialize();
};

class ShopInventory {
public:
    explicit ShopInventory(std::shared_ptr<const std::vector<ShopInventoryItemData>> items) : m_items(std::move(items)) {}
    const std::vector<ShopInventoryItemData>& items() const { return *m_items; }
    bool IsValid(std::vector<std::string>& errors) const;

    // The asset's JSON: {"m_items": [...]} (or the former "m_inventory").
    // Unreadable text or entries are logged into `errors` and answer none.
    static std::optional<ShopInventory> FromJson(const std::string& text, std::vector<std::string>* errors = nullptr);

private:
    std::shared_ptr<const std::vector<ShopInventoryItemData>> m_items;
};

class IShopItemDataFactory {
public:
    virtual ~IShopItemDataFactory() = default;
    virtual std::optional<ShopItemData> Create(const StoreSpecificShopItem& item) = 0;
};

// Prices every product from the inventory in yuan; never fails.
class ShopItemDataFactoryFake : public IShopItemDataFactory {
public:
    static constexpr const char* kCurrencySign = "\xEF\xBF\xA5";  // "￥", U+FFE5
    std::optional<ShopItemData> Create(const StoreSpecificShopItem& item) override;
};

// Makes nothing: a platform without a store sells nothing.
class ShopItemDataFactoryNotSupported : public IShopItemDataFactory {
public:
    std::optional<ShopItemData> Create(const StoreSpecificShopItem&) override { return std::nullopt; }
};

// The product from a store item plus what the factory knows.
ShopItemData MakeShopItemData(const StoreSpecificShopItem& item, std::string transactionId, Decimal price,
                              std::string currencyCode, std::string priceString);

}  // namespace VModules::ShopCore
