/*
 * Turns the four result enums into text and holds the parts of the restore and resume records that
 * need more than an inline body. A value outside its enum comes out as its decimal number, so
 * logging an odd code never fails. The purchase overload also supplies the default message of a
 * PurchaseOperation built from a result alone.
 */
#include "VModules/ShopCore/ShopResults.h"

namespace VModules::ShopCore {

std::string ToString(EInitializeResult r) {
    switch (r) {
        case EInitializeResult::SUCCESSFUL: return "SUCCESSFUL";
        case EInitializeResult::ALREADY_INITIALIZED: return "ALREADY_INITIALIZED";
        case EInitializeResult::ERROR_INVALID_INVENTORY: return "ERROR_INVALID_INVENTORY";
        case EInitializeResult::ERROR_PURCHASING_UNAVAILABLE: return "ERROR_PURCHASING_UNAVAILABLE";
        case EInitializeResult::ERROR_NO_PRODUCTS_AVAILABLE: return "ERROR_NO_PRODUCTS_AVAILABLE";
        case EInitializeResult::ERROR_APP_UNKNOWN: return "ERROR_APP_UNKNOWN";
    }
    return std::to_string(static_cast<int>(r));
}

// The names are looked up by position, so the table must keep the enum's order and the bound must
// match its length. For example, 9 gives "STORE_ERROR_USER_CANCELLED" and 13 gives "13".
std::string ToString(EPurchaseResult r) {
    static const char* const names[] = {"SUCCESSFUL",
                                        "MODULE_IS_NOT_INITIALIZED",
                                        "MODULE_IS_BUSY",
                                        "ERROR_LOST_PURCHASE",
                                        "ERROR_GAME_SPECIFIC",
                                        "STORE_ERROR_PURCHASING_UNAVAILABLE",
                                        "STORE_ERROR_EXISTING_PURCHASE_PENDING",
                                        "STORE_ERROR_PRODUCT_UNAVAILABLE",
                                        "STORE_ERROR_SIGNATURE_INVALID",
                                        "STORE_ERROR_USER_CANCELLED",
                                        "STORE_ERROR_PAYMENT_DECLINED",
                                        "STORE_ERROR_DUPLICATE_TRANSACTION",
                                        "STORE_ERROR_UNKNOWN"};
    const int i = static_cast<int>(r);
    return i >= 0 && i < 13 ? names[i] : std::to_string(i);
}

std::string ToString(ERestoreResult r) {
    switch (r) {
        case ERestoreResult::SUCCESSFUL: return "SUCCESSFUL";
        case ERestoreResult::MODULE_IS_NOT_INITIALIZED: return "MODULE_IS_NOT_INITIALIZED";
        case ERestoreResult::MODULE_IS_BUSY: return "MODULE_IS_BUSY";
        case ERestoreResult::ERROR_SOME_PURCHASES_WERE_NOT_RESTORED: return "ERROR_SOME_PURCHASES_WERE_NOT_RESTORED";
    }
    return std::to_string(static_cast<int>(r));
}

std::string ToString(EResumeResult r) {
    switch (r) {
        case EResumeResult::SUCCESSFUL: return "SUCCESSFUL";
        case EResumeResult::MODULE_IS_NOT_INITIALIZED: return "MODULE_IS_NOT_INITIALIZED";
        case EResumeResult::MODULE_IS_BUSY: return "MODULE_IS_BUSY";
    }
    return std::to_string(static_cast<int>(r));
}

// The loop reads the member, because the parameter has been moved from by then. One failed
// purchase is enough to change the overall result, and a missing operation counts as a failure.
RestoreOperation::RestoreOperation(std::vector<Purchase> list) : result(ERestoreResult::SUCCESSFUL), purchases(std::move(list)) {
    for (const auto& p : purchases)
        if (!p.operation || p.operation->result != EPurchaseResult::SUCCESSFUL) result = ERestoreResult::ERROR_SOME_PURCHASES_WERE_NOT_RESTORED;
}

// The list is created on the first call and lives until the program ends. PurchasesIdentity()
// therefore gives the same pointer for all records built from a result alone, and purchases() has
// a list to dereference.
const std::shared_ptr<const std::vector<ResumeOperation::Purchase>>& ResumeOperation::EmptyArray() {
    static const auto empty = std::make_shared<const std::vector<Purchase>>();
    return empty;
}

}  // namespace VModules::ShopCore
