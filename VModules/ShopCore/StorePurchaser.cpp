/*
 * Sells through a store platform and pays out what the store delivers. Purchaser starts each
 * request, StoreListener turns the store's callbacks into one completion, and ProcessPurchase asks
 * the game to pay out before the transaction is confirmed at the store. What a delivery means
 * depends on the function held in m_onProcessPurchase, which is swapped for start, purchase and
 * restore and otherwise only logs. Deliveries during start or restore are sorted into pending and
 * restore records, which RestorePurchases and ResumePendingPurchases later pay out.
 */
#include "VModules/ShopCore/StorePurchaser.h"

#include <algorithm>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "Engine/Core/Log.h"
#include "Engine/Storage/PlayerPrefs.h"

namespace VModules::ShopCore {

// Maps the store's start failure codes, which are numbered differently from the module's enum: 0
// becomes 3, 1 becomes 4 and 2 becomes 5.
EInitializeResult Extensions::ToInitializeResult(int reason) {
    switch (reason) {
        case 0: return EInitializeResult::ERROR_PURCHASING_UNAVAILABLE;
        case 1: return EInitializeResult::ERROR_NO_PRODUCTS_AVAILABLE;
        case 2: return EInitializeResult::ERROR_APP_UNKNOWN;
    }
    throw std::invalid_argument(fmt::format("{0} somehow has an unhandled value of {1}", "InitializationFailureReason", reason));
}

EPurchaseResult Extensions::ToPurchaseResult(int reason) {
    // The eight store reasons follow the enum's order from STORE_ERROR_PURCHASING_UNAVAILABLE,
    // which is 5. So 0 becomes 5, 4 becomes 9 (cancelled by the user) and 7 becomes 12. Reordering
    // the enum would break this cast without a compile error.
    if (reason >= 0 && reason <= 7) return static_cast<EPurchaseResult>(reason + 5);
    throw std::invalid_argument(fmt::format("{0} somehow has an unhandled value of {1}", "PurchaseFailureReason", reason));
}

// ---- pending and restored records ------------------------------------------------

PendingPurchasesHandler::PendingPurchasesHandler() {
    // With exceptions turned off, text that is not JSON parses to a discarded value, which fails
    // the is_object test and leaves both lists empty.
    auto j = nlohmann::json::parse(Engine::PlayerPrefs::GetString(PENDING_PURCHASES_PREFS_KEY, "{}"), nullptr, false);
    if (!j.is_object() || !j.contains("list") || !j["list"].is_array()) return;
    for (const auto& e : j["list"]) {
        if (!e.is_object()) continue;
        auto p = std::make_shared<PendingPurchase>();
        // A missing key falls back to an empty string or false, so an entry stored without one of
        // these fields still loads.
        p->m_gameItemId = e.value("m_gameItemId", "");
        p->m_storeItemId = e.value("m_storeItemId", "");
        p->m_placement = e.value("m_placement", "");
        p->m_trackToAmplitude = e.value("m_trackToAmplitude", false);
        p->m_trackToAdjust = e.value("m_trackToAdjust", false);
        m_unconfirmed.push_back(std::move(p));
    }
}

// Writes the whole unconfirmed list anew each time; the confirmed list is not written. The keys
// must match those the constructor reads.
void PendingPurchasesHandler::Save() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& p : m_unconfirmed)
        list.push_back({{"m_gameItemId", p->m_gameItemId},
                        {"m_storeItemId", p->m_storeItemId},
                        {"m_placement", p->m_placement},
                        {"m_trackToAmplitude", p->m_trackToAmplitude},
                        {"m_trackToAdjust", p->m_trackToAdjust}});
    nlohmann::ordered_json j;
    j["list"] = std::move(list);
    Engine::PlayerPrefs::SetString(PENDING_PURCHASES_PREFS_KEY, j.dump());
    Engine::PlayerPrefs::Save();
}

// The same record goes into both lists: the unconfirmed one is what Save writes, the confirmed one
// is what GetPurchases hands to a resume.
std::shared_ptr<PendingPurchase> PendingPurchasesHandler::Add(PendingPurchase purchase) {
    auto p = std::make_shared<PendingPurchase>(std::move(purchase));
    m_unconfirmed.push_back(p);
    m_confirmed.push_back(p);
    Save();
    return p;
}

void PendingPurchasesHandler::Remove(const std::shared_ptr<PendingPurchase>& purchase) {
    // Shared pointers compare by address, so only this very record goes. Another record for the
    // same product stays.
    std::erase(m_unconfirmed, purchase);
    std::erase(m_confirmed, purchase);
    Save();
}

// Moves the first record with this store id to the confirmed list, where a resume will find it.
// Each delivery confirms one record, so two stored purchases of the same product need two
// deliveries. False tells the caller that no stored purchase was waiting for this product.
bool PendingPurchasesHandler::TryConfirm(const std::string& storeItemId) {
    auto it = std::find_if(m_unconfirmed.begin(), m_unconfirmed.end(), [&](const auto& p) { return p->m_storeItemId == storeItemId; });
    if (it == m_unconfirmed.end()) return false;
    m_confirmed.push_back(*it);
    m_unconfirmed.erase(it);
    return true;
}

void PendingPurchasesHandler::ClearUnconfirmed() {
    m_unconfirmed.clear();
    Save();
}

void RestorePurchasesHandler::Remove(const std::shared_ptr<RestorePurchase>& purchase) { std::erase(m_purchases, purchase); }

// ---- listener ---------------------------------------------------------------------------

StoreListener::StoreListener(IStorePlatform* store, PendingPurchasesHandler* pending, RestorePurchasesHandler* restores)
    : m_store(store), m_pending(pending), m_restores(restores) {}

// Pending records are tried first, so a delivery that completes a stored purchase is not also
// recorded as a restore. Of the rest, only non-consumables become restore records.
void StoreListener::HandleRestoreOrPendingPurchase(const StoreProduct& product) {
    if (m_pending->TryConfirm(product.id)) return;
    if (product.type != ProductType::NonConsumable) return;
    // The game item id stays empty here; RestorePurchases fills it in once it has matched the
    // product to a verified item.
    auto restore = std::make_shared<RestorePurchase>();
    restore->product = product;
    m_restores->Add(std::move(restore));
}

// Both callbacks are set before the store is called, because it may deliver purchases or report
// its result from inside that call.
void StoreListener::Initialize(const std::vector<std::pair<std::string, ProductType>>& products, Completion<EInitializeResult> done) {
    m_onProcessPurchase = [this](const StoreProduct& p) { HandleRestoreOrPendingPurchase(p); };
    m_initialization = [this, done = std::move(done)](EInitializeResult result) {
        Engine::Log::Error("-------------------EInitializeResult--------------------" + ToString(result));
        // What the store did not deliver again during its start is gone.
        m_pending->ClearUnconfirmed();
        // The start is over, so later deliveries are only logged until a purchase or restore
        // installs its own function. This comes before done, so that a request started from done
        // keeps the function it installs.
        m_onProcessPurchase = [](const StoreProduct&) { Engine::Log::Info("Unhandled Purchase"); };
        done(result);
    };
    m_store->Initialize(this, products);
}

void StoreListener::OnInitialized() {
    // The completion is taken out before it runs, so a repeated callback finds nothing to call,
    // and done may safely set a new one.
    if (auto done = std::exchange(m_initialization, nullptr)) done(EInitializeResult::SUCCESSFUL);
}

void StoreListener::OnInitializeFailed(int reason) {
    if (auto done = std::exchange(m_initialization, nullptr)) done(Extensions::ToInitializeResult(reason));
}

int StoreListener::ProcessPurchase(const StoreProduct& product) {
    // The function is empty until Initialize has run, and calling an empty std::function would
    // throw.
    if (m_onProcessPurchase) m_onProcessPurchase(product);
    return 1;  // pending: the store keeps the transaction open until it is confirmed
}

// Sets up a single purchase: a delivery ends it with SUCCESSFUL, a failure callback with the
// mapped reason. Both take m_purchase out first, so whichever comes first gives the only answer.
// Starting another purchase replaces the stored completion, so one must end before the next
// begins.
void StoreListener::InitiatePurchase(const StoreProduct& product, Completion<EPurchaseResult> done) {
    m_purchase = [this, done = std::move(done)](EPurchaseResult result) {
        m_onProcessPurchase = [](const StoreProduct&) { Engine::Log::Info("Unhandled Purchase"); };
        done(result);
    };
    m_onProcessPurchase = [this](const StoreProduct&) {
        if (auto d = std::exchange(m_purchase, nullptr)) d(EPurchaseResult::SUCCESSFUL);
    };
    m_store->InitiatePurchase(product);
}

void StoreListener::OnPurchaseFailed(const StoreProduct&, int reason) {
    if (auto done = std::exchange(m_purchase, nullptr)) done(Extensions::ToPurchaseResult(reason));
}

void StoreListener::RestorePurchases(bool appleStore, std::function<void()> done) {
    if (!appleStore) {
        done();  // the store delivered owned products during its start
        return;
    }
    // Restored products arrive through ProcessPurchase while the restore runs, so they are
    // collected from here until the store calls back. Only then does done run, with the restore
    // records in place.
    m_onProcessPurchase = [this](const StoreProduct& p) { HandleRestoreOrPendingPurchase(p); };
    m_store->RestoreTransactions([this, done = std::move(done)](bool) {
        m_onProcessPurchase = [](const StoreProduct&) { Engine::Log::Info("Unhandled Purchase"); };
        done();
    });
}

// ---- factory ----------------------------------------------------------------------------

std::optional<ShopItemData> ShopItemDataFactoryIos::Create(const StoreSpecificShopItem& item) {
    // Without a store the map is empty, so the lookup below fails and returns before m_store is
    // used again.
    const auto details = m_store ? m_store->ProductDetails() : std::map<std::string, std::string>{};
    auto it = details.find(item.storeItemId);
    if (it == details.end()) return std::nullopt;
    auto j = nlohmann::json::parse(it->second, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    const auto price = Decimal::Parse(j.value("localizedPrice", ""));
    const auto product = m_store->GetProduct(item.storeItemId);
    // A product the store does not return gets an empty transaction id, and a price that cannot be
    // parsed becomes a default Decimal. Neither stops the item from being created.
    return MakeShopItemData(item, product ? product->transactionId : std::string(), price.value_or(Decimal{}),
                            j.value("isoCurrencyCode", ""), j.value("localizedPriceString", ""));
}

// ---- purchaser --------------------------------------------------------------------------

Purchaser::Purchaser(ShopSettings settings, IPurchasePayoutHandler* handler, ShopInventory inventory, RuntimePlatform platform,
                     IStorePlatform* store)
    : APurchaser(std::move(settings), handler, std::move(inventory), platform), m_store(store), m_listener(store, &m_pending, &m_restores) {}

void Purchaser::InitializeInternal(Completion<EInitializeResult> done) {
    std::vector<std::pair<std::string, ProductType>> products;
    // Several inventory items may share one store id, and the store is given each id once. The
    // first item's product type wins: if two items use the same id, the type of the second is not
    // passed on.
    for (const auto& item : inventoryItems())
        if (std::none_of(products.begin(), products.end(), [&](const auto& p) { return p.first == item.storeItemId; }))
            products.emplace_back(item.storeItemId, item.productType);
    m_listener.Initialize(products, std::move(done));
}

std::unique_ptr<IShopItemDataFactory> Purchaser::CreateShopItemDataFactory() {
    switch (m_platform) {
        case RuntimePlatform::IPhone: return std::make_unique<ShopItemDataFactoryIos>(m_store);
        case RuntimePlatform::Android:
        case RuntimePlatform::MacEditor:
        case RuntimePlatform::MacPlayer:
        case RuntimePlatform::WindowsEditor:
        case RuntimePlatform::LinuxEditor:
        case RuntimePlatform::WebPlayer: return std::make_unique<ShopItemDataFactoryFake>();
        default: return std::make_unique<ShopItemDataFactoryNotSupported>();
    }
}

// Builds a text of two or three lines. A cancelled purchase on a platform that keeps the default
// extension methods gives "STORE_ERROR_USER_CANCELLED", then "Store Error: Unknown", with no
// details line.
std::string Purchaser::GetErrorInfo(EPurchaseResult result) const {
    std::string text = fmt::format("{0}\nStore Error: {1}", ToString(result), m_store->LastStoreSpecificPurchaseErrorCode());
    if (auto details = m_store->LastPurchaseFailureDescription()) text += "\nDetails: " + *details;
    return text;
}

// Shared by purchases, resumes and restores. The record and handler types must belong together:
// PendingPurchase with PendingPurchasesHandler, RestorePurchase with RestorePurchasesHandler.
template <class Record, class Handler>
void Purchaser::ProcessPurchase(std::shared_ptr<Record> record, const std::string& gameItemId, const StoreProduct& product,
                                Handler* handler, bool isFinish, const std::string& orderId, bool isLostOrder,
                                Completion<PurchaseOperationPtr> done) {
    // Pending records are written out before the game is asked to pay. Restore records live only
    // in memory, so they have nothing to save.
    if constexpr (std::is_same_v<Handler, PendingPurchasesHandler>) handler->Save();
    purchasePayoutHandler->HandlePurchasePayoutAsync(
        gameItemId, isFinish, orderId, isLostOrder, [this, record, product, handler, done = std::move(done)](PurchaseOperationPtr op) {
            // The answer is shared and read-only, so the tracking flags go on a copy. An empty
            // answer becomes STORE_ERROR_UNKNOWN, so done always receives an operation.
            auto copy = std::make_shared<PurchaseOperation>(op ? *op : PurchaseOperation(EPurchaseResult::STORE_ERROR_UNKNOWN));
            if constexpr (std::is_same_v<Record, PendingPurchase>) {
                copy->trackToAmplitude = record->m_trackToAmplitude;
                copy->trackToAdjust = record->m_trackToAdjust;
            } else {
                copy->trackToAmplitude = record->trackToAmplitude;
                copy->trackToAdjust = record->trackToAdjust;
            }
            // After a failed payout the record stays in its handler and the transaction is not
            // confirmed, so a later resume or restore can try the payout again.
            if (copy->result == EPurchaseResult::SUCCESSFUL) {
                handler->Remove(record);
                m_store->ConfirmPendingPurchase(product);  // closes the transaction at the store
            }
            done(copy);
        });
}

void Purchaser::PurchaseItem(const ShopItemData& item, const std::string& placement, bool isFinish, const std::string& orderId,
                             bool isLostOrder, Completion<PurchaseOperationPtr> done) {
    // If the store does not return the product, one is made from the item's own data with an empty
    // transaction id, so the request still goes out.
    const auto product = m_store->GetProduct(item.storeItemId).value_or(StoreProduct{item.storeItemId, item.productType, {}});
    // The record is stored before the store is asked, so it already exists if the game stops while
    // the payment is under way.
    auto record = m_pending.Add({item.gameItemId, item.storeItemId, placement});
    m_listener.InitiatePurchase(product, [this, record, product, isFinish, orderId, isLostOrder, done = std::move(done)](EPurchaseResult r) {
        if (r != EPurchaseResult::SUCCESSFUL) {
            // Nothing was bought, so the record must go; otherwise a later resume would pay it
            // out.
            m_pending.Remove(record);
            done(std::make_shared<const PurchaseOperation>(r, GetErrorInfo(r)));
            return;
        }
        ProcessPurchase(record, record->m_gameItemId, product, &m_pending, isFinish, orderId, isLostOrder, done);
    });
}

void Purchaser::RestorePurchases(Completion<RestoreOperationPtr> done) {
    // These two platforms ask the store to restore. On the others the listener calls back at once,
    // and the records collected during start are used.
    const bool apple = m_platform == RuntimePlatform::IPhone || m_platform == RuntimePlatform::MacPlayer;
    m_listener.RestorePurchases(apple, [this, done = std::move(done)] {
        std::vector<RestoreOperation::Purchase> purchases;
        // GetPurchases returns a copy of the list, so the loop is not disturbed when a successful
        // payout removes its record from the handler.
        for (const auto& record : m_restores.GetPurchases()) {
            const auto& items = *verifiedItems();
            auto it = std::find_if(items.begin(), items.end(), [&](const ShopItemData& i) { return i.storeItemId == record->product.id; });
            if (it == items.end()) {
                // No verified item carries this store id, so there is no game item to pay out. The
                // purchase is reported as lost, its record is kept, and the overall result becomes
                // ERROR_SOME_PURCHASES_WERE_NOT_RESTORED.
                purchases.push_back({std::make_shared<const PurchaseOperation>(EPurchaseResult::ERROR_LOST_PURCHASE,
                                                                               "Lost purchase found! Id: " + record->product.id),
                                     record->product, std::nullopt});
                continue;
            }
            record->gameItemId = it->gameItemId;
            // The callback writes into this local variable, so the payout has to answer before
            // ProcessPurchase returns.
            PurchaseOperationPtr result;
            ProcessPurchase(record, record->gameItemId, record->product, &m_restores, true, "", false,
                            [&result](PurchaseOperationPtr op) { result = op; });
            purchases.push_back({result, record->product, *it});
        }
        done(std::make_shared<const RestoreOperation>(std::move(purchases)));
    });
}

// Pays out the confirmed pending records: those the store delivered again during start and those
// whose payout failed earlier in this run. The loop walks a copy, since each success removes a
// record.
void Purchaser::ResumePendingPurchases(Completion<ResumeOperationPtr> done) {
    std::vector<ResumeOperation::Purchase> purchases;
    for (const auto& record : m_pending.GetPurchases()) {
        const auto product = m_store->GetProduct(record->m_storeItemId).value_or(StoreProduct{record->m_storeItemId, ProductType::Consumable, {}});
        const auto& items = *verifiedItems();
        // Matches by game item id, unlike a restore, because a pending record remembers which item
        // was bought and several items may share a store id.
        auto it = std::find_if(items.begin(), items.end(), [&](const ShopItemData& i) { return i.gameItemId == record->m_gameItemId; });
        if (it == items.end()) {
            // Nothing sells it any more: it stays pending and is reported as lost.
            purchases.push_back({std::make_shared<const PurchaseOperation>(EPurchaseResult::ERROR_LOST_PURCHASE,
                                                                           "Lost purchase found! Id: " + record->m_storeItemId),
                                 std::nullopt, record->m_placement});
            continue;
        }
        PurchaseOperationPtr result;
        ProcessPurchase(record, record->m_gameItemId, product, &m_pending, true, "", false, [&result](PurchaseOperationPtr op) { result = op; });
        purchases.push_back({result, *it, record->m_placement});
    }
    // This constructor reports SUCCESSFUL even when single payouts failed, so callers must look at
    // each purchase's own operation. A restore, by contrast, folds failures into its overall
    // result.
    done(std::make_shared<const ResumeOperation>(std::move(purchases)));
}

}  // namespace VModules::ShopCore
