// The shop module: prices, the inventory check, the direct-payout purchaser,
// the facade's one-operation-at-a-time rule and the tracker's events.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Storage/PlayerPrefs.h"
#include "VModules/ShopCore/Decimal.h"
#include "VModules/ShopCore/ShopCoreTracker.h"
#include "VModules/ShopCore/ShopInventory.h"
#include "VModules/ShopCore/ShopModule.h"
#include "VModules/ShopCore/StorePurchaser.h"

using namespace VModules::ShopCore;

namespace {

// Builds an inventory entry in code with a fixed payId. The price defaults to "6", since most
// tests don't depend on it.
ShopInventoryItemData Entry(std::string id, ProductType type, std::vector<StoreId> ids, std::string price = "6") {
    ShopInventoryItemData e;
    e.gameItemId = std::move(id);
    e.productType = type;
    e.pricePoint = std::move(price);
    e.storeIds = std::move(ids);
    e.payId = "142001";
    // An entry made by hand has not gone through JSON loading, so the step that follows
    // deserialisation is called here.
    e.OnAfterDeserialize();
    return e;
}

// The inventory takes a shared, read-only list, so a test that wants to change an entry has to
// copy it first.
ShopInventory Inventory(std::vector<ShopInventoryItemData> items) {
    return ShopInventory(std::make_shared<const std::vector<ShopInventoryItemData>>(std::move(items)));
}

// A payout handler that records its calls and answers as told, at once or when released.
struct Handler : IPurchasePayoutHandler {
    // One line per payout, as id, finish flag, order id and lost flag. A finished purchase of
    // Gems1 with order T1 that is not a lost one reads "Gems1|finish|T1|-".
    std::vector<std::string> calls;
    EPurchaseResult answer = EPurchaseResult::SUCCESSFUL;
    bool hold = false;
    // Set only while hold is true. Calling it lets the waiting payout finish.
    Completion<PurchaseOperationPtr> held;
    void HandlePurchasePayoutAsync(const std::string& id, bool isFinish, const std::string& orderId, bool isLost,
                                   Completion<PurchaseOperationPtr> done) override {
        calls.push_back(id + "|" + (isFinish ? "finish" : "-") + "|" + orderId + "|" + (isLost ? "lost" : "-"));
        // A success is built without a message; a failure carries one that names the purchase id.
        auto op = answer == EPurchaseResult::SUCCESSFUL ? std::make_shared<const PurchaseOperation>(answer)
                                                        : std::make_shared<const PurchaseOperation>(answer, "Can't recognize purchase id: " + id);
        // The record is captured now, so changing answer later does not affect a held payout. The
        // argument given on release is ignored, which is why a test can pass nullptr.
        if (hold) held = [done, op](PurchaseOperationPtr) { done(op); };
        else done(op);
    }
};

// ShopModule is static, so whatever a test leaves in it would reach the next one. The handler is a
// member here and the module is given its address, so the module must be released before the
// fixture goes away.
class ShopModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        busy.clear();
        // The listener captures the fixture, so the returned id is kept and used in TearDown to
        // take it off again.
        m_listener = ShopModule::SubscribeOnBusy([this](bool b) { busy.push_back(b); });
    }
    void TearDown() override {
        ShopModule::UnsubscribeOnBusy(m_listener);
        ShopModule::Release(&handler);
    }
    // Relies on initialisation finishing before InitializeAsync returns, since the callback writes
    // to a local by reference. ERROR_APP_UNKNOWN is what a test would see if it had not run.
    EInitializeResult Init(const ShopInventory& inventory) {
        EInitializeResult result = EInitializeResult::ERROR_APP_UNKNOWN;
        ShopModule::InitializeAsync(&handler, inventory, [&](EInitializeResult r) { result = r; });
        return result;
    }
    // Fits only purchases that are answered at once, because the callback writes to a local of
    // this function. A purchase with a held payout must call PurchaseAsync directly with a
    // variable that lives longer.
    EPurchaseResult Buy(const ShopItemData& item, const std::string& order = "T1") {
        EPurchaseResult result = EPurchaseResult::STORE_ERROR_UNKNOWN;
        ShopModule::PurchaseAsync(item, "store", true, order, false, [&](EPurchaseResult r) { result = r; });
        return result;
    }
    Handler handler;
    std::vector<bool> busy;
    int m_listener = 0;
};

}  // namespace

// The scale is part of the value: "6.00" and "6" print differently. Only a point is accepted as
// separator, and a comma or an empty text gives no value.
TEST(ShopDecimal, KeepsItsScaleAndItsStoredWords) {
    EXPECT_EQ(Decimal::Parse("6.00")->ToString(), "6.00");
    EXPECT_EQ(Decimal::Parse("6")->ToString(), "6");
    EXPECT_FALSE(Decimal::Parse("6,5"));
    EXPECT_FALSE(Decimal::Parse(""));
    const auto price = *Decimal::Parse("0.99");
    const auto words = price.ToWords();
    // 0.99 is stored as the whole number 99 with scale 2, so the first word is 99 and the fourth
    // is 2 << 16 = 131072.
    EXPECT_EQ(words[0], 99);
    EXPECT_EQ(words[3], 2 << 16);  // the scale in bits 16-23
    EXPECT_EQ(Decimal::FromWords({words.begin(), words.end()})->ToString(), "0.99");
    // Too few words give no value, so damaged stored data is reported to the caller and not read
    // as some price.
    EXPECT_FALSE(Decimal::FromWords({1, 2, 3}));
}

TEST(ShopInventoryPrices, TheStoredDecimalWinsAndIsWrittenBackIntoTheText) {
    auto fromText = Entry("Gems1", ProductType::Consumable, {{"g1", AppStore::GooglePlay}}, "6");
    auto product = *ShopItemDataFactoryFake().Create(*fromText.ToRuntimeData(AppStore::GooglePlay));
    EXPECT_EQ(product.price.ToString(), "6");
    EXPECT_EQ(product.priceCurrencyCode, "\xEF\xBF\xA5");
    EXPECT_EQ(product.priceString, "\xEF\xBF\xA5 6");
    EXPECT_EQ(product.transactionId, "FAKE_TRANSACTION_ID");

    // The text says 1 but the stored words say 99 with scale 2. The words win, giving 0.99, and
    // serialising then replaces the text to match.
    auto fromJson = ShopInventory::FromJson(R"({"m_items": [{"gameItemId": "Gems2", "pricePoint": "1",
        "priceDecimalPoint": {"data": [99, 0, 0, 131072]}, "storeIds": [{"id": "g2", "store": 1}]}]})");
    ASSERT_TRUE(fromJson);
    // A copy, because the inventory's list is read-only and OnBeforeSerialize changes the entry.
    auto entry = fromJson->items()[0];
    EXPECT_EQ(entry.pricePointDecimal().ToString(), "0.99");
    entry.OnBeforeSerialize();
    EXPECT_EQ(entry.pricePoint, "0.99");
    // The store item's text is the decimal's own, zeros and all.
    auto scaled = Entry("Gems3", ProductType::Consumable, {{"g3", AppStore::GooglePlay}}, "6.00");
    EXPECT_EQ(scaled.ToRuntimeData(AppStore::GooglePlay)->pricePoint, "6.00");
    // One price that can't be parsed makes the whole inventory fail to load, not just that entry.
    EXPECT_FALSE(ShopInventory::FromJson(R"({"m_items": [{"gameItemId": "X", "pricePoint": "six"}]})"));
}

TEST(ShopInventoryCheck, ListsEveryFaultInItsOrder) {
    struct Case {
        const char* name;
        std::vector<ShopInventoryItemData> items;
        // The exact messages in the expected order. An empty list means that the inventory is
        // valid.
        std::vector<std::string> errors;
    };
    auto noIds = Entry("", ProductType::Consumable, {});
    // Faults of single items come before faults between items: in the last case the messages about
    // S precede the one about the repeated id A. In the fourth case the first entry is faulty in
    // itself, so it is left out of the comparison, and neither the shared id A nor the shared
    // store id x is reported.
    const std::vector<Case> cases = {
        {"empty", {}, {"There are no items"}},
        {"two non-consumables share a store id",
         {Entry("A", ProductType::NonConsumable, {{"x", AppStore::GooglePlay}}), Entry("B", ProductType::NonConsumable, {{"x", AppStore::GooglePlay}})},
         {"The StoreId x on GooglePlay appears on more than one NonConsumable item"}},
        {"two consumables may share one",
         {Entry("A", ProductType::Consumable, {{"x", AppStore::GooglePlay}}), Entry("B", ProductType::Consumable, {{"x", AppStore::GooglePlay}})},
         {}},
        {"one store twice in an entry, then left out of the duplicate checks",
         {Entry("A", ProductType::NonConsumable, {{"x", AppStore::GooglePlay}, {"y", AppStore::GooglePlay}}),
          Entry("A", ProductType::NonConsumable, {{"x", AppStore::GooglePlay}})},
         {"Item A: The store 'GooglePlay' is used in more than one StoreId"}},
        {"no id and no store ids at index 3",
         {Entry("A", ProductType::Consumable, {{"a", AppStore::GooglePlay}}), Entry("B", ProductType::Consumable, {{"b", AppStore::GooglePlay}}),
          Entry("C", ProductType::Consumable, {{"c", AppStore::GooglePlay}}), noIds},
         {"Item at index 3: Invalid Game Item Id", "Item at index 3: No Store Ids specified"}},
        {"a duplicate game id and a bad store id",
         {Entry("A", ProductType::Consumable, {{"a", AppStore::GooglePlay}}), Entry("A", ProductType::Consumable, {{"b", AppStore::GooglePlay}}),
          Entry("S", ProductType::Subscription, {{"", AppStore::fake}})},
         {"Item S: Subscriptions are not supported at this moment", "Item S: StoreId at index 0: Invalid id",
          "Item S: StoreId at index 0: Invalid store", "There's more than one item with Game Item Id A"}},
    };
    // Each case gets a fresh error list, and IsValid must return true exactly when no message is
    // expected.
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        EXPECT_EQ(Inventory(c.items).IsValid(errors), c.errors.empty()) << c.name;
        EXPECT_EQ(errors, c.errors) << c.name;
    }
}

// On Android only Google Play ids count. Gems1 has just an Apple id and drops out, while Gems2 has
// two usable ids and is sold under "first".
TEST(FakePurchaserItems, SellsOnlyTheCurrentStoresIdsUnderTheirFirstId) {
    ShopSettings settings;
    settings.tracker = "ShopCoreTracker";
    Handler handler;
    FakePurchaser purchaser(settings, &handler,
                            Inventory({Entry("Gems1", ProductType::Consumable, {{"apple", AppStore::AppleAppStore}}),
                                       Entry("Gems2", ProductType::Consumable, {{"first", AppStore::GooglePlay}, {"second", AppStore::GooglePlay}})}),
                            RuntimePlatform::Android);
    EInitializeResult result{};
    purchaser.Initialize([&](EInitializeResult r) { result = r; });
    EXPECT_EQ(result, EInitializeResult::SUCCESSFUL);
    ASSERT_EQ(purchaser.verifiedItems()->size(), 1u);
    EXPECT_EQ((*purchaser.verifiedItems())[0].storeItemId, "first");

    // Nothing is left to sell after the filter, so initialising fails although the inventory has
    // an item.
    FakePurchaser appleOnly(settings, &handler, Inventory({Entry("Gems1", ProductType::Consumable, {{"apple", AppStore::AppleAppStore}})}),
                            RuntimePlatform::Android);
    appleOnly.Initialize([&](EInitializeResult r) { result = r; });
    EXPECT_EQ(result, EInitializeResult::ERROR_NO_PRODUCTS_AVAILABLE);
    // A platform without a store of its own sells the settings' store.
    settings.storeInEditor = AppStore::AppleAppStore;
    // Linux has no store of its own, so the store from the settings decides and the Apple item is
    // kept. The purchaser is not initialised here: the filtered list is available without that.
    FakePurchaser desktop(settings, &handler, Inventory({Entry("Gems1", ProductType::Consumable, {{"apple", AppStore::AppleAppStore}})}),
                        RuntimePlatform::LinuxPlayer);
    EXPECT_EQ(desktop.inventoryItems().size(), 1u);
}

// A refused operation answers through its callback with its own kind of result, but sends no busy
// change and does not reach the handler.
TEST_F(ShopModuleTest, RefusesEveryOperationBeforeInitialisationWithoutNotifying) {
    ShopItemData item;
    item.gameItemId = "Gems1";
    EXPECT_EQ(Buy(item), EPurchaseResult::MODULE_IS_NOT_INITIALIZED);
    ERestoreResult restore{};
    ShopModule::RestorePurchasesAsync([&](RestoreOperationPtr op) { restore = op->result; });
    EXPECT_EQ(restore, ERestoreResult::MODULE_IS_NOT_INITIALIZED);
    EXPECT_TRUE(busy.empty());
    EXPECT_TRUE(handler.calls.empty());
    // The empty inventory fails its check, while the Apple-only one passes but leaves no products.
    // Neither attempt counts as initialised, so the second is tried in full and not turned away as
    // ALREADY_INITIALIZED.
    EXPECT_EQ(Init(Inventory({})), EInitializeResult::ERROR_INVALID_INVENTORY);
    EXPECT_FALSE(ShopModule::isInitialized());
    EXPECT_EQ(Init(Inventory({Entry("Gems1", ProductType::Consumable, {{"apple", AppStore::AppleAppStore}})})),
              EInitializeResult::ERROR_NO_PRODUCTS_AVAILABLE);
    EXPECT_FALSE(ShopModule::isInitialized());
}

TEST_F(ShopModuleTest, PaysOutThroughTheHandlerOneOperationAtATime) {
    ASSERT_EQ(Init(Inventory({Entry("Gems1", ProductType::Consumable, {{"g1", AppStore::GooglePlay}})})), EInitializeResult::SUCCESSFUL);
    const auto items = ShopModule::verifiedItems();
    ASSERT_EQ(items->size(), 1u);
    // The second inventory is ignored, and the comparison below checks that the module still hands
    // out the same list.
    EXPECT_EQ(Init(Inventory({Entry("Gems2", ProductType::Consumable, {{"g2", AppStore::GooglePlay}})})), EInitializeResult::ALREADY_INITIALIZED);
    EXPECT_EQ(ShopModule::verifiedItems(), items);

    const ShopItemData gems = (*items)[0];
    EXPECT_EQ(Buy(gems, "T1"), EPurchaseResult::SUCCESSFUL);
    EXPECT_EQ(handler.calls, std::vector<std::string>{"Gems1|finish|T1|-"});  // the game id, not the store id
    // Each accepted operation sends true when it starts and false when it ends.
    EXPECT_EQ(busy, (std::vector<bool>{true, false}));

    handler.answer = EPurchaseResult::ERROR_GAME_SPECIFIC;
    EXPECT_EQ(Buy(gems), EPurchaseResult::ERROR_GAME_SPECIFIC);
    EXPECT_FALSE(ShopModule::isBusy());

    // A payout that waits keeps the module busy: anything asked meanwhile is refused, never queued.
    handler.answer = EPurchaseResult::SUCCESSFUL;
    // From here the handler keeps the completion, so the purchase stays open after PurchaseAsync
    // has returned.
    handler.hold = true;
    EPurchaseResult first = EPurchaseResult::STORE_ERROR_UNKNOWN;
    // Calls the module directly and not through Buy, since the result arrives only when the payout
    // is released further down.
    ShopModule::PurchaseAsync(gems, "store", true, "T2", false, [&](EPurchaseResult r) { first = r; });
    EXPECT_TRUE(ShopModule::isBusy());
    // T3 is refused on the spot and must not run after T2 ends. Resuming is subject to the same
    // rule, with its own result type.
    EXPECT_EQ(Buy(gems, "T3"), EPurchaseResult::MODULE_IS_BUSY);
    EResumeResult resume{};
    ShopModule::ResumePurchasesAsync([&](ResumeOperationPtr op) { resume = op->result; });
    EXPECT_EQ(resume, EResumeResult::MODULE_IS_BUSY);
    // Releases the payout. The purchase callback runs and the module is free again before this
    // call returns.
    handler.held(nullptr);
    EXPECT_EQ(first, EPurchaseResult::SUCCESSFUL);
    EXPECT_FALSE(ShopModule::isBusy());

    // Drops the changes recorded so far, so the last check sees only the one restore and two
    // resumes: three pairs of true and false.
    busy.clear();
    RestoreOperationPtr restored;
    ShopModule::RestorePurchasesAsync([&](RestoreOperationPtr op) { restored = op; });
    // Stops the test if the restore has not answered yet, since the pointer is used next.
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->result, ERestoreResult::SUCCESSFUL);
    EXPECT_TRUE(restored->purchases.empty());
    ResumeOperationPtr a, b;
    ShopModule::ResumePurchasesAsync([&](ResumeOperationPtr op) { a = op; });
    ShopModule::ResumePurchasesAsync([&](ResumeOperationPtr op) { b = op; });
    EXPECT_EQ(a->PurchasesIdentity(), b->PurchasesIdentity());  // one shared empty list
    EXPECT_EQ(busy, (std::vector<bool>{true, false, true, false, true, false}));
}

// Without a message of its own a purchase record uses the name of its result.
TEST(ShopOperations, RecordsAnswerAsTheirResults) {
    EXPECT_EQ(PurchaseOperation(EPurchaseResult::SUCCESSFUL).errorMessage, "SUCCESSFUL");
    EXPECT_EQ(PurchaseOperation(EPurchaseResult::ERROR_GAME_SPECIFIC, "no").ToString(), "no");
    // Restoring nothing counts as a success. A single failed purchase among good ones changes the
    // result of the whole restore.
    EXPECT_EQ(RestoreOperation(std::vector<RestoreOperation::Purchase>{}).result, ERestoreResult::SUCCESSFUL);
    RestoreOperation::Purchase failed{std::make_shared<const PurchaseOperation>(EPurchaseResult::ERROR_LOST_PURCHASE), {}, {}};
    RestoreOperation::Purchase fine{std::make_shared<const PurchaseOperation>(EPurchaseResult::SUCCESSFUL), {}, {}};
    EXPECT_EQ(RestoreOperation(std::vector<RestoreOperation::Purchase>{fine, failed}).result,
              ERestoreResult::ERROR_SOME_PURCHASES_WERE_NOT_RESTORED);
}

TEST(ShopTracker, TheFirstSuccessOnADeviceSendsTheFirstPurchaseEvents) {
    // Points the preferences at a temporary folder, so the tracker's stored user data stays apart
    // from a real player's.
    Engine::PlayerPrefs::UseFolder((std::filesystem::temp_directory_path() / "bf-shopcore-prefs").string());
    ShopCoreTracker tracker;
    std::vector<std::pair<std::string, ETrackingEndpoint>> sent;
    // Records names and endpoints only, and leaves the second sink unset.
    tracker.SetSinks([&](const std::string& name, const TrackData*, ETrackingEndpoint e) { sent.emplace_back(name, e); }, nullptr);
    // Starts from a blank user whatever an earlier run stored. Without this the purchase might not
    // count as the first, and the events and totals below would differ.
    tracker.userData() = ShopCoreUserData{};
    ShopItemData item;
    item.pricePointDecimal = *Decimal::Parse("6");
    tracker.OnPurchaseStarted(item, "store");
    // The flag is up between the start and the finish of a purchase, and must be down again once a
    // result is in.
    EXPECT_TRUE(tracker.InterruptionActive());
    tracker.OnPurchaseFinished(item, "store", PurchaseOperation(EPurchaseResult::SUCCESSFUL));
    EXPECT_FALSE(tracker.InterruptionActive());
    const std::vector<std::pair<std::string, ETrackingEndpoint>> expected = {
        {"SHOP_PURCHASE_STARTED", ETrackingEndpoint::AMPLITUDE},
        {"UNIQUE_FIRST_IAP", ETrackingEndpoint::ADJUST},
        {"UNIQUE_FIRST_PURCHASE", ETrackingEndpoint::FIREBASE}};
    // Compares the full list, so an extra, missing or reordered event fails the test, as does one
    // sent to another endpoint.
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(tracker.userData().purchaseCount, 1);
    EXPECT_FLOAT_EQ(tracker.userData().totalMoneySpent, 6.f);
    // A failure lowers the count again; the second success is no first one.
    sent.clear();
    // Starts and fails a second purchase: the count ends at 1, where it stood before, and the last
    // event is the failure.
    tracker.OnPurchaseStarted(item, "store");
    tracker.OnPurchaseFinished(item, "store", PurchaseOperation(EPurchaseResult::ERROR_GAME_SPECIFIC, "x"));
    EXPECT_EQ(tracker.userData().purchaseCount, 1);
    EXPECT_EQ(sent.back().first, "SHOP_PURCHASE_FAILED");
}


namespace {

// A store that answers as the test says: delivered at its start, charged or refused on purchase.
struct FakeStore : IStorePlatform {
    // Set by Initialize and used by every purchase, so a purchase before Initialize would have
    // nobody to answer to.
    IStoreListener* listener = nullptr;
    std::vector<StoreProduct> deliverAtStart;
    // Empty means that the store charges the player; a number is passed on as the store's own
    // failure code.
    std::optional<int> failWith;  // a purchase failure reason, or a charge
    // Ids of the transactions that the purchaser has closed. A charged purchase missing from here
    // is still open with the store.
    std::vector<std::string> confirmed;
    std::vector<std::string> added;
    void Initialize(IStoreListener* l, const std::vector<std::pair<std::string, ProductType>>& products) override {
        listener = l;
        for (const auto& p : products) added.push_back(p.first);
        // Old transactions arrive before OnInitialized, so the purchaser has to cope with
        // deliveries while it is still starting.
        for (const auto& p : deliverAtStart) l->ProcessPurchase(p);
        l->OnInitialized();
    }
    // Knows every id and gives each the transaction id "tx", which the restart test repeats for
    // the delivery that should match.
    std::optional<StoreProduct> GetProduct(const std::string& id) const override { return StoreProduct{id, ProductType::Consumable, "tx"}; }
    void InitiatePurchase(const StoreProduct& product) override {
        // The answer comes before InitiatePurchase returns, so a test can read the result straight
        // after the call.
        if (failWith) listener->OnPurchaseFailed(product, *failWith);
        else listener->ProcessPurchase(product);
    }
    void ConfirmPendingPurchase(const StoreProduct& product) override { confirmed.push_back(product.id); }
    void RestoreTransactions(std::function<void(bool)> done) override { done(true); }
};

ShopSettings Settings() {
    ShopSettings s;
    s.tracker = "ShopCoreTracker";
    return s;
}

// Gems1 and Gems2 share the store id g1, which is allowed for consumables. The store and the
// handler are passed by address and must outlive the returned purchaser.
std::unique_ptr<Purchaser> StartStore(FakeStore& store, Handler& handler) {
    auto purchaser = std::make_unique<Purchaser>(
        Settings(), &handler,
        Inventory({Entry("Gems1", ProductType::Consumable, {{"g1", AppStore::GooglePlay}}),
                   Entry("Gems2", ProductType::Consumable, {{"g1", AppStore::GooglePlay}}),
                   Entry("NoAds", ProductType::NonConsumable, {{"na", AppStore::GooglePlay}})}),
        RuntimePlatform::Android, &store);
    purchaser->Initialize([](EInitializeResult r) { EXPECT_EQ(r, EInitializeResult::SUCCESSFUL); });
    return purchaser;
}

}  // namespace

TEST(StorePurchaser, KeepsAChargedPurchasePendingUntilItsPayoutAndResumesItAfterARestart) {
    Engine::PlayerPrefs::UseFolder((std::filesystem::temp_directory_path() / "bf-shopcore-prefs").string());
    // Removes records left by an earlier run, which would otherwise count as pending here.
    Engine::PlayerPrefs::DeleteKey(PendingPurchasesHandler::PENDING_PURCHASES_PREFS_KEY);
    Handler handler;
    FakeStore store;
    auto purchaser = StartStore(store, handler);
    EXPECT_EQ(store.added, (std::vector<std::string>{"g1", "na"}));  // one store id once, with its first item's type
    const ShopItemData gems = (*purchaser->verifiedItems())[0];

    // Cancelled by the player: mapped, and the stored list is as before.
    store.failWith = 4;
    // Filled again by each purchase below. It can be read at once because both the store and the
    // handler answer inside the call.
    PurchaseOperationPtr op;
    purchaser->PurchaseItem(gems, "store", true, "", false, [&](PurchaseOperationPtr o) { op = o; });
    EXPECT_EQ(op->result, EPurchaseResult::STORE_ERROR_USER_CANCELLED);
    // Nothing was charged, so the cancelled attempt must leave no record that a later start would
    // try to pay out.
    EXPECT_EQ(Engine::PlayerPrefs::GetString(PendingPurchasesHandler::PENDING_PURCHASES_PREFS_KEY), R"({"list":[]})");

    // Charged, but the game refuses the payout: it stays pending and the transaction open.
    store.failWith.reset();
    handler.answer = EPurchaseResult::ERROR_GAME_SPECIFIC;
    purchaser->PurchaseItem(gems, "store", true, "", false, [&](PurchaseOperationPtr o) { op = o; });
    EXPECT_EQ(op->result, EPurchaseResult::ERROR_GAME_SPECIFIC);
    // Confirming would close the transaction, and the store would then have no reason to deliver
    // it again after a restart. It therefore waits until the payout has succeeded.
    EXPECT_TRUE(store.confirmed.empty());
    ASSERT_EQ(purchaser->Pending().Unconfirmed().size(), 1u);

    // The next start: the store delivers it again, and the resume pays it out with its placement.
    handler.answer = EPurchaseResult::SUCCESSFUL;
    FakeStore next;
    // Three deliveries for three paths: g1 with "tx" matches the pending record, na is a known
    // non-consumable without a record, and other is not in the inventory.
    next.deliverAtStart = {{"g1", ProductType::Consumable, "tx"}, {"na", ProductType::NonConsumable, "tx2"}, {"other", ProductType::Consumable, ""}};
    // The new purchaser has a new store, so the pending record can reach it only through the
    // stored preferences.
    auto restarted = StartStore(next, handler);
    ResumeOperationPtr resumed;
    restarted->ResumePendingPurchases([&](ResumeOperationPtr r) { resumed = r; });
    ASSERT_EQ(resumed->purchases().size(), 1u);
    // The store's product has no placement, so this value must come from the record saved when the
    // purchase was made.
    EXPECT_EQ(resumed->purchases()[0].placement, "store");
    EXPECT_EQ(resumed->purchases()[0].operation->result, EPurchaseResult::SUCCESSFUL);
    // Only the purchase that was paid out is confirmed at this point; na is still waiting for the
    // restore.
    EXPECT_EQ(next.confirmed, std::vector<std::string>{"g1"});
    // The non-consumable that matched no pending record is restored; the consumable is ignored.
    RestoreOperationPtr restored;
    restarted->RestorePurchases([&](RestoreOperationPtr r) { restored = r; });
    ASSERT_EQ(restored->purchases.size(), 1u);
    EXPECT_EQ(restored->purchases[0].shopItemData->gameItemId, "NoAds");
    // A restored purchase goes through the same handler. Its order id is empty, hence the two bars
    // in a row.
    EXPECT_EQ(handler.calls.back(), "NoAds|finish||-");
    // Leaves no pending record behind for other tests that use the same preferences folder.
    Engine::PlayerPrefs::DeleteKey(PendingPurchasesHandler::PENDING_PURCHASES_PREFS_KEY);
}

// Checks codes at the ends of the accepted ranges, 0 to 2 for initialising and 0 to 7 for
// purchases. The next code up throws, so an unknown reason is not turned into some default result.
TEST(StorePurchaser, StoreFailureReasonsMapToTheModulesResults) {
    EXPECT_EQ(Extensions::ToInitializeResult(0), EInitializeResult::ERROR_PURCHASING_UNAVAILABLE);
    EXPECT_EQ(Extensions::ToInitializeResult(2), EInitializeResult::ERROR_APP_UNKNOWN);
    EXPECT_EQ(Extensions::ToPurchaseResult(0), EPurchaseResult::STORE_ERROR_PURCHASING_UNAVAILABLE);
    EXPECT_EQ(Extensions::ToPurchaseResult(7), EPurchaseResult::STORE_ERROR_UNKNOWN);
    EXPECT_THROW(Extensions::ToInitializeResult(3), std::invalid_argument);
    EXPECT_THROW(Extensions::ToPurchaseResult(8), std::invalid_argument);
}
