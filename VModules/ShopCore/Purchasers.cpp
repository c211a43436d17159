#include "VModules/ShopCore/Purchasers.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"

namespace VModules::ShopCore {

RuntimePlatform CurrentPlatform() {
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(__APPLE__)
    return RuntimePlatform::MacPlayer;
#elif defined(_WIN32)
    return RuntimePlatform::WindowsPlayer;
#else
    return RuntimePlatform::LinuxPlayer;
#endif
}

AppStore StoreFor(RuntimePlatform platform, AppStore storeInEditor) {
    switch (platform) {
        case RuntimePlatform::Android:
        case RuntimePlatform::MacEditor:
        case RuntimePlatform::MacPlayer:
        case RuntimePlatform::WindowsEditor:
        case RuntimePlatform::WebPlayer: return AppStore::GooglePlay;
        case RuntimePlatform::IPhone: return AppStore::AppleAppStore;
        default: return storeInEditor;
    }
}

ShopSettings ShopSettings::FromJson(const std::string& text) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) throw std::runtime_error("the shop settings are not a JSON object");
    ShopSettings s;
    if (auto store = j.find("storeInEditor"); store != j.end() && store->is_number_integer())
        s.storeInEditor = static_cast<AppStore>(store->get<int>());
    if (auto tracker = j.find("tracker"); tracker != j.end() && tracker->is_string()) s.tracker = tracker->get<std::string>();
    if (s.tracker.empty()) throw std::runtime_error("the shop settings name no tracker");
    return s;
}

ShopSettings ShopSettings::Load() {
    const std::string path = Engine::Paths::Data(std::string(SETTINGS_LOAD_PATH) + ".json");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("the shop settings " + path + " cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return FromJson(text.str());
}

APurchaser::APurchaser(ShopSettings s, IPurchasePayoutHandler* handler, ShopInventory inventory, RuntimePlatform platform)
    : settings(std::move(s)), purchasePayoutHandler(handler), m_inventory(std::move(inventory)), m_platform(platform) {
    m_inventoryItems = GetItemsForStore(StoreFor(m_platform, settings.storeInEditor));
}

std::vector<StoreSpecificShopItem> APurchaser::GetItemsForStore(AppStore store) const {
    std::vector<StoreSpecificShopItem> out;
    for (const auto& item : m_inventory.items())
        if (auto runtime = item.ToRuntimeData(store)) out.push_back(std::move(*runtime));
    return out;
}

std::vector<ShopItemData> APurchaser::GetVerifiedItems() {
    auto factory = CreateShopItemDataFactory();
    std::vector<ShopItemData> out;
    for (const auto& item : m_inventoryItems) {
        if (auto product = factory->Create(item)) out.push_back(std::move(*product));
        else Engine::Log::Error(item.gameItemId + " doesn't have a valid storeId! :: " + item.storeItemId);
    }
    return out;
}

void APurchaser::Initialize(Completion<EInitializeResult> done) {
    InitializeInternal([this, done = std::move(done)](EInitializeResult result) {
        if (result != EInitializeResult::SUCCESSFUL) {
            done(result);
            return;
        }
        m_verifiedItems = std::make_shared<const std::vector<ShopItemData>>(GetVerifiedItems());
        done(m_verifiedItems->empty() ? EInitializeResult::ERROR_NO_PRODUCTS_AVAILABLE : EInitializeResult::SUCCESSFUL);
    });
}

void FakePurchaser::PurchaseItem(const ShopItemData& item, const std::string&, bool isFinish, const std::string& orderId,
                                 bool isLostOrder, Completion<PurchaseOperationPtr> done) {
    purchasePayoutHandler->HandlePurchasePayoutAsync(item.gameItemId, isFinish, orderId, isLostOrder, std::move(done));
}

void FakePurchaser::RestorePurchases(Completion<RestoreOperationPtr> done) {
    done(std::make_shared<const RestoreOperation>(ERestoreResult::SUCCESSFUL));
}

void FakePurchaser::ResumePendingPurchases(Completion<ResumeOperationPtr> done) {
    done(std::make_shared<const ResumeOperation>(EResumeResult::SUCCESSFUL));
}

}  // namespace VModules::ShopCore
