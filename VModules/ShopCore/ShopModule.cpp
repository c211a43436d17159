/*
 * Runs the shop as one process-wide module: initialisation builds an instance with a tracker and a
 * purchaser, and the static calls drive it. Each operation passes the initialised and busy checks,
 * raises the busy flag and goes through the instance, which wraps the caller's completion so that
 * the tracker hears the outcome first. On the way back the flag falls before the caller is told,
 * so a completion can start the next operation itself. Release with the same handler undoes the
 * initialisation.
 */
#include "VModules/ShopCore/ShopModule.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "Engine/Core/Paths.h"

namespace VModules::ShopCore {

namespace {

struct ModuleState {
    // Exists from the start of initialisation, while initialized turns true only on success; in
    // between, operations are still refused.
    std::unique_ptr<ShopModuleInstance> instance;
    bool busy = false;
    bool initialized = false;
    std::shared_ptr<const std::vector<ShopItemData>> verifiedItems;
    std::vector<std::pair<int, ShopModule::OnBusyDelegate>> onBusy;
    int nextListener = 1;
    RuntimePlatform platform = CurrentPlatform();
};

ModuleState& State() {
    static ModuleState state;
    return state;
}

}  // namespace

// The tracker is shared because completions hold it and may outlive the instance; the handler is
// only borrowed. The purchaser is built from m_settings, since the settings argument has been
// moved from.
ShopModuleInstance::ShopModuleInstance(ShopSettings settings, IPurchasePayoutHandler* handler, ShopInventory inventory,
                                       RuntimePlatform platform)
    : m_settings(std::move(settings)), m_tracker(std::make_shared<ShopCoreTracker>()), m_handler(handler) {
    m_purchaser = CreatePurchaser(m_settings, handler, std::move(inventory), platform);
}

std::unique_ptr<APurchaser> ShopModuleInstance::CreatePurchaser(const ShopSettings& settings, IPurchasePayoutHandler* handler,
                                                                ShopInventory inventory, RuntimePlatform platform) {
    return std::make_unique<FakePurchaser>(settings, handler, std::move(inventory), platform);
}

void ShopModuleInstance::PurchaseItem(const ShopItemData& item, const std::string& placement, bool isFinish,
                                      const std::string& orderId, bool isLostOrder, Completion<PurchaseOperationPtr> done) {
    // Must come before the purchaser's call, which may complete before it returns; otherwise the
    // finish would be tracked ahead of the start.
    m_tracker->OnPurchaseStarted(item, placement);
    auto tracker = m_tracker;
    m_purchaser->PurchaseItem(item, placement, isFinish, orderId, isLostOrder,
                              [tracker, item, placement, done = std::move(done)](PurchaseOperationPtr op) {
                                  // A missing result becomes STORE_ERROR_UNKNOWN, so the tracker
                                  // and PurchaseAsync can read op without a null test.
                                  if (!op) op = std::make_shared<const PurchaseOperation>(EPurchaseResult::STORE_ERROR_UNKNOWN);
                                  tracker->OnPurchaseFinished(item, placement, *op);
                                  done(op);
                              });
}

void ShopModuleInstance::RestorePurchases(Completion<RestoreOperationPtr> done) {
    m_tracker->OnRestorePurchasesStarted();
    auto tracker = m_tracker;
    m_purchaser->RestorePurchases([tracker, done = std::move(done)](RestoreOperationPtr op) {
        tracker->OnRestorePurchasesFinished(*op);
        done(op);
    });
}

void ShopModuleInstance::ResumePendingPurchases(Completion<ResumeOperationPtr> done) {
    auto tracker = m_tracker;
    m_purchaser->ResumePendingPurchases([tracker, done = std::move(done)](ResumeOperationPtr op) {
        // Resumed purchases are tracked as finished without a start. One without an operation is
        // skipped, and one without product data is tracked with a default item.
        for (const auto& p : op->purchases())
            if (p.operation) tracker->OnPurchaseFinished(p.shopItemData.value_or(ShopItemData{}), p.placement, *p.operation);
        done(op);
    });
}

// The file is read before the initialised check, so an unreadable one throws even when the module
// already runs. The module's state is untouched by then.
void ShopModule::InitializeAsync(IPurchasePayoutHandler* handler, Completion<EInitializeResult> done) {
    const std::string path = Engine::Paths::Data(std::string(INVENTORY_LOAD_PATH) + ".json");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("the shop inventory " + path + " cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> errors;
    auto inventory = ShopInventory::FromJson(text.str(), &errors);
    if (!inventory) throw std::runtime_error("the shop inventory " + path + " is unusable: " + (errors.empty() ? "" : errors.front()));
    InitializeAsyncInternal(handler, std::move(*inventory), std::move(done));
}

void ShopModule::InitializeAsync(IPurchasePayoutHandler* handler, const ShopInventory& inventory, Completion<EInitializeResult> done) {
    std::vector<std::string> errors;
    // A faulty inventory is answered first, even on a running module, and the messages are
    // dropped.
    if (!inventory.IsValid(errors)) {
        done(EInitializeResult::ERROR_INVALID_INVENTORY);
        return;
    }
    InitializeAsyncInternal(handler, inventory, std::move(done));
}

void ShopModule::InitializeAsyncInternal(IPurchasePayoutHandler* handler, ShopInventory inventory, Completion<EInitializeResult> done) {
    auto& s = State();
    if (s.initialized) {
        done(EInitializeResult::ALREADY_INITIALIZED);
        return;
    }
    // Loaded before the instance is replaced, so a throw here leaves the state as it was.
    ShopSettings settings = ShopSettings::Load();
    s.instance = std::make_unique<ShopModuleInstance>(std::move(settings), handler, std::move(inventory), s.platform);
    ShopModuleInstance* instance = s.instance.get();
    instance->Initialize([instance, done = std::move(done)](EInitializeResult result) {
        auto& st = State();
        // The pointer is compared before it is used, since its instance may be gone. In that case
        // done is not called.
        if (st.instance.get() != instance) return;  // released meanwhile
        if (result != EInitializeResult::SUCCESSFUL) {
            st.instance.reset();
            done(result);
            return;
        }
        // Both are set before done runs, so the caller can read the products and buy from inside
        // it.
        st.verifiedItems = instance->purchaser().verifiedItems();
        st.initialized = true;
        done(EInitializeResult::SUCCESSFUL);
    });
}

void ShopModule::PurchaseAsync(const ShopItemData& item, const std::string& placement, bool isFinish, const std::string& orderId,
                               bool isLostOrder, Completion<EPurchaseResult> done) {
    auto& s = State();
    // Refusals go straight to done without touching the busy flag, so listeners hear nothing. An
    // uninitialised module is reported ahead of a busy one.
    if (!s.initialized) return done(EPurchaseResult::MODULE_IS_NOT_INITIALIZED);
    if (s.busy) return done(EPurchaseResult::MODULE_IS_BUSY);
    SetBusy(true);
    try {
        s.instance->PurchaseItem(item, placement, isFinish, orderId, isLostOrder, [done = std::move(done)](PurchaseOperationPtr op) {
            SetBusy(false);
            done(op->result);
        });
    } catch (...) {
        // The busy state must not outlive a purchase that threw.
        SetBusy(false);
        throw;
    }
}

void ShopModule::RestorePurchasesAsync(Completion<RestoreOperationPtr> done) {
    auto& s = State();
    if (!s.initialized) return done(std::make_shared<const RestoreOperation>(ERestoreResult::MODULE_IS_NOT_INITIALIZED));
    if (s.busy) return done(std::make_shared<const RestoreOperation>(ERestoreResult::MODULE_IS_BUSY));
    SetBusy(true);
    s.instance->RestorePurchases([done = std::move(done)](RestoreOperationPtr op) {
        SetBusy(false);
        done(op);
    });
}

void ShopModule::ResumePurchasesAsync(Completion<ResumeOperationPtr> done) {
    auto& s = State();
    if (!s.initialized) return done(std::make_shared<const ResumeOperation>(EResumeResult::MODULE_IS_NOT_INITIALIZED));
    if (s.busy) return done(std::make_shared<const ResumeOperation>(EResumeResult::MODULE_IS_BUSY));
    SetBusy(true);
    s.instance->ResumePendingPurchases([done = std::move(done)](ResumeOperationPtr op) {
        SetBusy(false);
        done(op);
    });
}

bool ShopModule::isBusy() { return State().busy; }
bool ShopModule::isInitialized() { return State().initialized; }
// Hands out a reference to the module's own pointer, which Release empties; copy it to keep the
// list alive.
const std::shared_ptr<const std::vector<ShopItemData>>& ShopModule::verifiedItems() { return State().verifiedItems; }
// Depends on the instance, not on initialized, so it already answers while an initialisation is
// pending.
ShopCoreTracker* ShopModule::tracker() { return State().instance ? &State().instance->tracker() : nullptr; }
void ShopModule::SetPlatform(RuntimePlatform platform) { State().platform = platform; }

int ShopModule::SubscribeOnBusy(OnBusyDelegate listener) {
    auto& s = State();
    // Ids start at 1 and count upwards, so a stale id does not remove a later listener.
    const int id = s.nextListener++;
    s.onBusy.emplace_back(id, std::move(listener));
    return id;
}

void ShopModule::UnsubscribeOnBusy(int id) {
    auto& list = State().onBusy;
    std::erase_if(list, [id](const auto& e) { return e.first == id; });
}

// The flag is written first, so isBusy() inside a listener agrees with its argument. A listener
// removed during the round may still be called, and one added during it waits for the next call.
void ShopModule::SetBusy(bool value) {
    auto& s = State();
    s.busy = value;
    // A snapshot: a listener may unsubscribe while it is told.
    const auto listeners = s.onBusy;
    for (const auto& [id, listener] : listeners)
        if (listener) listener(value);
}

void ShopModule::Release(IPurchasePayoutHandler* handler) {
    auto& s = State();
    // A handler other than the instance's own is ignored, so an old one going late does not shut
    // down a module that a new one has initialised.
    if (!s.instance || s.instance->handler() != handler) return;
    s.instance.reset();
    s.initialized = false;
    // Cleared directly rather than through SetBusy, so listeners are not told. Subscriptions and
    // the chosen platform stay for the next initialisation.
    s.busy = false;
    s.verifiedItems.reset();
}

}  // namespace VModules::ShopCore
