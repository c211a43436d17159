#pragma once
// What the shop module's operations answer, and the one contract through which
// the game pays out a product (`IPurchasePayoutHandler`). Operation records are
// shared by pointer and never change once their operation has completed.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VModules/ShopCore/ShopItemData.h"

namespace VModules::ShopCore {

enum class EInitializeResult : int32_t {
    SUCCESSFUL = 0,
    ALREADY_INITIALIZED = 1,
    ERROR_INVALID_INVENTORY = 2,
    ERROR_PURCHASING_UNAVAILABLE = 3,
    ERROR_NO_PRODUCTS_AVAILABLE = 4,
    ERROR_APP_UNKNOWN = 5,
};

enum class EPurchaseResult : int32_t {
    SUCCESSFUL = 0,
    MODULE_IS_NOT_INITIALIZED = 1,
    MODULE_IS_BUSY = 2,
    ERROR_LOST_PURCHASE = 3,
    ERROR_GAME_SPECIFIC = 4,
    STORE_ERROR_PURCHASING_UNAVAILABLE = 5,
    STORE_ERROR_EXISTING_PURCHASE_PENDING = 6,
    STORE_ERROR_PRODUCT_UNAVAILABLE = 7,
    STORE_ERROR_SIGNATURE_INVALID = 8,
    STORE_ERROR_USER_CANCELLED = 9,
    STORE_ERROR_PAYMENT_DECLINED = 10,
    STORE_ERROR_DUPLICATE_TRANSACTION = 11,
    STORE_ERROR_UNKNOWN = 12,
};

enum class ERestoreResult : int32_t {
    SUCCESSFUL = 0,
    MODULE_IS_NOT_INITIALIZED = 1,
    MODULE_IS_BUSY = 2,
    ERROR_SOME_PURCHASES_WERE_NOT_RESTORED = 3,
};

enum class EResumeResult : int32_t { SUCCESSFUL = 0, MODULE_IS_NOT_INITIALIZED = 1, MODULE_IS_BUSY = 2 };

std::string ToString(EInitializeResult r);
std::string ToString(EPurchaseResult r);
std::string ToString(ERestoreResult r);
std::string ToString(EResumeResult r);

struct PurchaseOperation {
    // From a result alone the message is the result's name ("SUCCESSFUL").
    explicit PurchaseOperation(EPurchaseResult r) : result(r), errorMessage(ShopCore::ToString(r)) {}
    PurchaseOperation(EPurchaseResult r, std::string message) : result(r), errorMessage(std::move(message)) {}
    // The result's name on success, else the error message.
    std::string ToString() const { return result == EPurchaseResult::SUCCESSFUL ? ShopCore::ToString(result) : errorMessage; }

    EPurchaseResult result;
    std::string errorMessage;
    bool trackToAmplitude = false;
    bool trackToAdjust = false;
};
using PurchaseOperationPtr = std::shared_ptr<const PurchaseOperation>;

// The store's record of a bought product (filled only by the store purchaser).
struct StoreProduct {
    std::string id;
    ProductType type = ProductType::Consumable;
    std::string transactionId;
};

struct RestoreOperation {
    struct Purchase {
        PurchaseOperationPtr operation;
        std::optional<StoreProduct> product;
        std::optional<ShopItemData> shopItemData;  // none for a lost purchase
    };
    explicit RestoreOperation(ERestoreResult r) : result(r) {}
    // SUCCESSFUL only when every purchase succeeded (an empty list too).
    explicit RestoreOperation(std::vector<Purchase> list);

    ERestoreResult result;
    std::vector<Purchase> purchases;
};
using RestoreOperationPtr = std::shared_ptr<const RestoreOperation>;

struct ResumeOperation {
    struct Purchase {
        PurchaseOperationPtr operation;
        std::optional<ShopItemData> shopItemData;
        std::string placement;
    };
    // From a result alone every record shares one empty list.
    explicit ResumeOperation(EResumeResult r) : result(r), m_purchases(EmptyArray()) {}
    explicit ResumeOperation(std::vector<Purchase> list)
        : result(EResumeResult::SUCCESSFUL), m_purchases(std::make_shared<const std::vector<Purchase>>(std::move(list))) {}
    const std::vector<Purchase>& purchases() const { return *m_purchases; }
    const std::vector<Purchase>* PurchasesIdentity() const { return m_purchases.get(); }

    EResumeResult result;

private:
    static const std::shared_ptr<const std::vector<Purchase>>& EmptyArray();
    std::shared_ptr<const std::vector<Purchase>> m_purchases;
};
using ResumeOperationPtr = std::shared_ptr<const ResumeOperation>;

// Completion of an operation: called once, possibly before the call that
// started it returns.
template <class T>
using Completion = std::function<void(T)>;

// The game's side: deliver one paid product. The handler answers SUCCESSFUL
// when it granted the product; any other result is the purchase's failure.
class IPurchasePayoutHandler {
public:
    virtual ~IPurchasePayoutHandler() = default;
    virtual void HandlePurchasePayoutAsync(const std::string& gameItemId, bool isFinish, const std::string& orderId,
                                           bool isLostOrder, Completion<PurchaseOperationPtr> done) = 0;
};

}  // namespace VModules::ShopCore
