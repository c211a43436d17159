/*
 * Carries real-money purchases from the order to the report that the goods were delivered.
 * BuyProduct takes the single purchase slot, compares the save's version with the server's and
 * sends the order; the pay result leads to Make_Purchase, which pays out through the shop module
 * or directly through the handler. Replayed orders and exchange codes enter through
 * DeliverOrHandOver instead. A delivery marks its order and queues a report, and SaveAndReport
 * tells the platform only after the save is on the disk. A non-empty m_done means a purchase is
 * under way, and Finish frees the slot.
 */
#include "Game/economy/PurchaseManagerService.h"
#include "VModules/Localization/TextKeys.h"
#include "VModules/Localization/Tr.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Engine/Core/KillPoints.h"
#include "Engine/Core/Time.h"
#include "Engine/Storage/WriteQueue.h"
#include "Game/config/Config.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/core/events/LoadingEvents.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/economy/OfferEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/economy/RewardEffectEvents.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/PurchaseHandler.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/PlayerData.h"
#include "Game/persistence/PurchaseData.h"
#include "Game/persistence/service/LocalSaveHelper.h"
#include "Game/platform_bridge/CoreManager.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/platform_bridge/LoginReturnData.h"
#include "Game/platform_bridge/TjManager.h"
#include "Game/platform_bridge/IPlayerLogin.h"
#include "VEventManager/EventManager.h"
#include "VModules/ShopCore/ShopInventory.h"
#include "VModules/ShopCore/ShopModule.h"

using VModules::Localization::Tr;

namespace Bustlefield::Shop {

using VEventManager::EventManager;
using namespace VModules::ShopCore;

namespace {

// Used for the log alone; a value outside the enum reads as PayFail.
const char* StatusName(Qn::PayStatus status) {
    switch (status) {
        case Qn::PayStatus::PaySuccess: return "PaySuccess";
        case Qn::PayStatus::PayFail: return "PayFail";
        case Qn::PayStatus::PayCancel: return "PayCancel";
        case Qn::PayStatus::PayNetError: return "PayNetError";
    }
    return "PayFail";
}

// Takes text that is already translated and leaves the key empty; KeyToast does the reverse and
// leaves the translation to the listener.
void Toast(const std::string& text) {
    EventManager::Instance().Raise(
        GameEvents::ShowFloatingMessage{.key = "", .identifier = "", .secondsToShow = 0.f, .customString = text});
}
void KeyToast(const char* key) {
    EventManager::Instance().Raise(GameEvents::ShowFloatingMessage{.key = key, .identifier = "", .secondsToShow = 0.f, .customString = ""});
}
void Loading(bool show, const std::string& text = {}) {
    EventManager::Instance().Raise(GameEvents::LoadingAnimationRequest{.show = show, .message = text});
}

// The default name stands after the switch, so a value outside the enum is also reported as
// screen_feature.
std::string PlacementName(GameEvents::PurchasePlacement placement) {
    switch (placement) {
        case GameEvents::PurchasePlacement::store: return "store";
        case GameEvents::PurchasePlacement::gems_instant_purchase: return "gems_instant_purchase";
        case GameEvents::PurchasePlacement::offline_income_popup: return "offline_income_popup";
        case GameEvents::PurchasePlacement::screen_feature: break;
    }
    return "screen_feature";
}

std::string LoginId(const Qn::IPlayerLogin* login) { return login ? login->LoginId() : std::string(); }

}  // namespace

PurchaseManagerService::PurchaseManagerService(Config* config, Rewards::IRewardsManager* rewards, Progress::IPlayerService* players,
                                               Currencies::IPlayerCurrencyManager* currencies, std::shared_ptr<PurchaseHandler> handler,
                                               Qn::IPlayerLogin* login)
    : m_config(config),
      m_rewards(rewards),
      m_players(players),
      m_currencies(currencies),
      m_handler(std::move(handler)),
      m_login(login) {
    // A handler passed in lets a caller replace the payout; otherwise one is built from the same
    // services.
    if (!m_handler) m_handler = std::make_shared<PurchaseHandler>(players, rewards);
    // The handler needs this object for the catalogue, the reward lookup and the order reports, so
    // it must be bound before the first payout.
    m_handler->Bind(this);
    m_lostOrderHandler = [this](Qn::PayStatus status, int32_t payId, const std::string& userData, const std::string& orderId) {
        OnLostOrder(status, payId, userData, orderId);
    };
}

PurchaseManagerService::~PurchaseManagerService() { Dispose(); }

void PurchaseManagerService::Initialize() {
    // Cleared first, so that a second Initialize does not hear each event twice.
    m_subscriptions.Clear();
    m_subscriptions.Listen<GameEvents::SetPurchasePlacementEvent>(this, &PurchaseManagerService::OnSetPlacement);
    m_subscriptions.Listen<GameEvents::ParkInitialised>(this, &PurchaseManagerService::OnParkInitialised);
    m_subscriptions.Listen<GameEvents::PurchaseWithoutPaymentEvent>(this, &PurchaseManagerService::OnPurchaseWithoutPayment);
    try {
        // The module may answer after this method has returned. Until then m_initialized keeps its
        // value, and Items falls back to the list given directly.
        ShopModule::InitializeAsync(m_handler.get(), [this](EInitializeResult result) {
            m_initialized = ShopModule::isInitialized();
            if (m_initialized) {
                // An id of 0 means not subscribed; the test keeps a repeated initialisation from
                // adding a second listener.
                if (!m_busyListener)
                    m_busyListener = ShopModule::SubscribeOnBusy([](bool busy) { BFTLogger::Log(std::string("Busy: ") + (busy ? "True" : "False"), "Purchases"); });
            } else {
                BFTLogger::LogError("Shop Module failed to initialise: " + ToString(result));
            }
            EventManager::Instance().Raise(GameEvents::PurchaseManagerInitialized{.success = m_initialized});
        });
    } catch (const std::exception& e) {
        // An exception ends in the same event as an ordinary failure, so whoever waits for
        // PurchaseManagerInitialized gets an answer in both cases.
        m_initialized = false;
        BFTLogger::LogError(std::string("Shop Module failed to initialise: ") + e.what());
        EventManager::Instance().Raise(GameEvents::PurchaseManagerInitialized{.success = false});
    }
}

// Also runs from the destructor, possibly after an explicit call, so the listener id is zeroed to
// keep the second run from unsubscribing again.
void PurchaseManagerService::Dispose() {
    if (m_busyListener) ShopModule::UnsubscribeOnBusy(m_busyListener);
    m_busyListener = 0;
    m_subscriptions.Clear();
    // A module left holding this handler would pay out through a dead object.
    ShopModule::Release(m_handler.get());
    // From here Items no longer reads the module's verified list.
    m_initialized = false;
}

// ---- Catalogue ----------------------------------------------------------------

std::vector<ShopItemData> PurchaseManagerService::ParseInventory(const std::string& text) {
    std::vector<std::string> errors;
    // Unreadable text is logged with the first error and gives an empty catalogue, not an
    // exception.
    auto inventory = ShopInventory::FromJson(text, &errors);
    std::vector<ShopItemData> out;
    if (!inventory) {
        BFTLogger::LogError("[PurchaseManager] The shop inventory cannot be read: " + (errors.empty() ? std::string() : errors.front()));
        return out;
    }
    ShopItemDataFactoryFake factory;
    const auto& items = inventory->items();
    for (size_t i = 0; i < items.size(); ++i) {
        // An item without data for this store is passed over without a log line, since that is no
        // error in the inventory.
        auto runtime = items[i].ToRuntimeData(AppStore::GooglePlay);
        if (!runtime) continue;
        // Lookups later go from pay id to game id to Purchase, so an item that breaks this chain
        // could be ordered but never delivered. It is left out here and the rest of the catalogue
        // stays usable.
        if (runtime->gameItemId.empty() || runtime->payId.empty() || !Shops::ParsePurchase(runtime->gameItemId)) {
            BFTLogger::LogError(fmt::format("[PurchaseManager] Inventory item at index {} has no valid game id or pay id; left out", i));
            continue;
        }
        out.push_back(*factory.Create(*runtime));
    }
    return out;
}

// The module's verified items win once it is ready; before that, or without a module, the list
// from SetItems serves. The reference can lead to a different list on the next call, so callers
// should not hold on to it.
const std::vector<ShopItemData>& PurchaseManagerService::Items() const {
    if (m_initialized && ShopModule::verifiedItems()) return *ShopModule::verifiedItems();
    return m_items;
}

void PurchaseManagerService::SetItems(std::vector<ShopItemData> items) { m_items = std::move(items); }

std::optional<ShopItemData> PurchaseManagerService::GetProduct(const std::string& payId) const {
    for (const auto& item : Items())
        if (item.payId == payId) return item;
    return std::nullopt;
}

// Unlike the search by pay id, a failed search here is logged as an error, because callers name a
// product that the game itself knows.
std::optional<ShopItemData> PurchaseManagerService::GetProduct(Shops::Purchase purchase) const {
    const std::string name = Progress::PurchaseName(purchase);
    for (const auto& item : Items())
        if (item.gameItemId == name) return item;
    BFTLogger::LogError(std::string("[PurchaseManager] GetProduct: purchaseManager.Initialized=") + (m_initialized ? "True" : "False") +
                        ", purchase =" + name + " is returning null product. This is handled but shouldn't happen.");
    return std::nullopt;
}

// The first row with this purchase decides. No row and an empty reward give the same answer, which
// DeliverOrHandOver reads as a product that is delivered by its record or by its owner.
std::optional<std::string> PurchaseManagerService::GetRewardForPurchase(Shops::Purchase purchase) const {
    if (!m_config || !m_config->HasData()) return std::nullopt;
    for (const auto& row : m_config->Shop())
        if (row.priceIngame == purchase) return row.reward.empty() ? std::nullopt : std::optional<std::string>(row.reward);
    return std::nullopt;
}

bool PurchaseManagerService::IsItemPurchased(Shops::Purchase purchase) const {
    return m_players && m_players->IsPlayerDataLoaded() && m_players->Purchases().IsPurchased(purchase);
}

bool PurchaseManagerService::IsItemPurchased(const std::string& gameItemId) const {
    const auto purchase = Shops::ParsePurchase(gameItemId);
    return purchase && IsItemPurchased(*purchase);
}

// Owned means both recorded and one-time. A consumable bought before is purchased but not owned,
// so it can be ordered again; a recorded purchase that the catalogue does not list is not owned
// either.
bool PurchaseManagerService::IsOwned(Shops::Purchase purchase) const {
    if (!IsItemPurchased(purchase)) return false;
    for (const auto& item : Items())
        if (item.gameItemId == Progress::PurchaseName(purchase)) return item.productType == ProductType::NonConsumable;
    return false;
}

bool PurchaseManagerService::IsAvailable(Shops::Purchase purchase) const {
    if (purchase == Shops::Purchase::None) return false;
    return GetProduct(purchase).has_value() && !IsOwned(purchase);
}

bool PurchaseManagerService::IsCurrencySupported(const std::string& currency) {
    return currency == "USD" || currency == "EUR" || currency == "JPY";
}

// The store's own price text is used for the three supported currencies. Others are built from
// code and number: GBP with a price that prints as 4.99 gives GBP4.99.
std::string PurchaseManagerService::GetPrice(const ShopItemData& product) {
    if (IsCurrencySupported(product.priceCurrencyCode)) return product.priceString;
    return product.priceCurrencyCode + product.price.ToString();
}

// Several pay ids can share one title, as 140014 to 140017 do. An id outside the table gives an
// empty title, so a new product needs an entry here to be named in the payment.
std::string PurchaseManagerService::GetPayTitle(const std::string& payId) {
    static const std::vector<std::pair<const char*, std::vector<const char*>>> titles = {
        {"新手礼包", {"110001", "110002", "110003"}},
        {"外星活动礼包", {"130001"}},
        {"外星人活动白银强化卡", {"130002"}},
        {"外星人活动黄金强化卡", {"130003"}},
        {"幽灵活动礼包", {"130004"}},
        {"幽灵活动白银强化卡", {"130005"}},
        {"幽灵活动黄金强化卡", {"130006"}},
        {"VIP直升机升降坪", {"140001"}},
        {"毒蛇过山车", {"140002"}},
        {"厄运之塔", {"140003"}},
        {"跳过广告礼包", {"140004"}},
        {"海怪碎片礼包", {"140005"}},
        {"提基冲浪碎片礼包", {"140006", "141007"}},
        {"豪华宝箱礼包", {"140008"}},
        {"建造工人棚屋", {"140009"}},
        {"存钱罐", {"140010"}},
        {"吉祥物碎片礼包", {"140011"}},
        {"火山轰鸣", {"140012"}},
        {"高级游乐设施包", {"140013"}},
        {"扩建礼包", {"140014", "140015", "140016", "140017"}},
        {"火山进化礼包", {"140018"}},
        {"加快进度礼包", {"140019"}},
        {"资源补给站礼包", {"140020"}},
        {"离线礼包", {"141010", "141011", "141012"}},
        {"宝石礼包", {"142001", "142002", "142003", "142004", "142005", "142006"}},
        {"白银通行证", {"143001"}},
        {"黄金通行证", {"143002"}},
        {"熊猫主题通行证", {"150001"}},
        {"熊猫主题延期闪购礼包", {"150002"}},
        {"熊猫吉吉礼包", {"150003"}},
        {"熊猫蛋糕屋礼包", {"150004"}},
        {"熊猫水上乐园礼包", {"150005"}},
        {"新游客钻石王老五", {"150006"}},
        {"新员工汪汪小队", {"150007"}},
    };
    for (const auto& [title, ids] : titles)
        for (const char* id : ids)
            if (payId == id) return title;
    return {};
}

// Pay id 142001 with a price that prints as 6 gives 购买6元宝石礼包.
std::string PurchaseManagerService::GetIosPayTitle(const ShopItemData& item) {
    return fmt::format("购买{0}元{1}", item.price.ToString(), GetPayTitle(item.payId));
}

// The prefix depends on the channel the game runs on: 142001 becomes xm142001 on XiaoMi, ss142001
// on HuaWei and stays as it is elsewhere.
std::string PurchaseManagerService::GetPayCode(const std::string& payId) {
    using Channel = Qn::GlobalDate::Channel;
    if (Qn::GlobalDate::gameChannel == Channel::XiaoMi) return "xm" + payId;
    if (Qn::GlobalDate::gameChannel == Channel::HuaWei) return "ss" + payId;
    return payId;
}

// Returns the jorv_version inside the item list, not the list. It walks body, player, itemList and
// gives an empty text as soon as a step is absent. A counter stored as the number 57 and one
// stored as the text 57 both come back as 57.
std::string PurchaseManagerService::GetItemList(const std::string& json) {
    // Parses without exceptions: broken text yields a value that is not an object, so the loop
    // below returns empty.
    auto j = nlohmann::json::parse(json, nullptr, false);
    const nlohmann::json* cur = &j;
    for (const char* key : {"body", "player", "itemList"}) {
        if (!cur->is_object() || !cur->contains(key)) return {};
        cur = &(*cur)[key];
    }
    // The record may carry its item list as JSON text.
    nlohmann::json inner;
    // inner is declared outside this branch because cur goes on pointing into it afterwards.
    if (cur->is_string()) {
        inner = nlohmann::json::parse(cur->get<std::string>(), nullptr, false);
        cur = &inner;
    }
    if (!cur->is_object() || !cur->contains("jorv_version")) return {};
    const auto& value = (*cur)["jorv_version"];
    return value.is_string() ? value.get<std::string>() : value.dump();
}

Qn::PayParam PurchaseManagerService::MakePayParam(const ShopItemData& product, const std::string& userId) {
    // The price read back as a single-precision number, as the platform counts it: 6 gives 600.
    const float yuan = std::strtof(product.price.ToString().c_str(), nullptr);
    const int32_t cents = static_cast<int32_t>(std::trunc(yuan * 100.0f));
    int32_t payId = 0;
    // A pay id that does not start with a number, or is too large, leaves the numeric id at 0; the
    // text id is still passed along below.
    try {
        payId = std::stoi(product.payId);
    } catch (const std::exception&) {
        payId = 0;
    }
    return Qn::PayParam(payId, cents, GetIosPayTitle(product), GetPayCode(product.payId), product.payId, "1", 1, cents, "0", "", "",
                        "1", userId);
}

// ---- Purchase -------------------------------------------------------------------

void PurchaseManagerService::RefuseOwned(Shops::Purchase purchase) {
    Toast(Tr(kAlreadyBoughtText));
    BFTLogger::LogError("该商品已经购买过了:" + Progress::PurchaseName(purchase));
}

void PurchaseManagerService::MakePurchase(Shops::Purchase purchase, bool isOffer) { BuyProduct(purchase, {}, isOffer); }

// True means that the request was accepted, not that anything was bought; the outcome comes
// through done. A refusal calls done with false before returning false.
bool PurchaseManagerService::BuyProduct(Shops::Purchase purchase, std::function<void(bool)> done, bool isOffer) {
    if (IsOwned(purchase)) {
        RefuseOwned(purchase);
        if (done) done(false);
        return false;
    }
    if (purchase == Shops::Purchase::None || !GetProduct(purchase)) {
        BFTLogger::LogError("[PurchaseManager] " + Progress::PurchaseName(purchase) + " has no product: nothing is ordered");
        Toast(Tr(kPayFailText));
        if (done) done(false);
        return false;
    }
    // A non-empty m_done is the lock. A purchase that has waited too long is given up here, so one
    // lost answer does not block the shop for the rest of the run.
    if (m_done && !GiveUpStalePurchase()) {
        // One purchase at a time: the platform keeps only the latest pay callback.
        BFTLogger::LogError("[PurchaseManager] a purchase is still under way; " + Progress::PurchaseName(purchase) + " is not ordered");
        if (done) done(false);
        return false;
    }
    // A caller without a callback still gets an empty action stored, because an empty m_done would
    // read as no purchase under way.
    m_done = done ? std::move(done) : [](bool) {};
    m_purchaseStartedAt = Engine::Time::realtimeSinceStartupAsDouble();
    m_purchaseInProgress = true;
    // Shown before the check starts, since the check may fail at once and hide it again.
    Loading(true, Tr(kDeliveringText));
    CheckVersion(purchase, isOffer);
    return true;
}

// True only when the slot was freed. A wait exactly as long as the limit already counts as stale.
bool PurchaseManagerService::GiveUpStalePurchase() {
    const double waited = Engine::Time::realtimeSinceStartupAsDouble() - m_purchaseStartedAt;
    if (!m_done || waited < Qn::PayManager::waitingOrderTimeoutSeconds) return false;
    BFTLogger::LogWarning(fmt::format("[PurchaseManager] the purchase under way had no answer for {:.0f} s; it is given up "
                                      "(a payment that comes later is delivered by the lost-order road)",
                                      waited));
    // The platform's wait is dropped before Finish, whose callback may order again at once;
    // dropped afterwards, it could hit that newer order.
    if (auto* pay = Qn::PayManager::Instance()) pay->GiveUpWaitingOrder();
    Loading(false);
    Finish(false);
    return true;
}

// Ends the waiting purchase when a replay brings the same product. m_ordered is set only in
// OrderPayment, so a purchase still in its version check, or one of another product, is left
// alone.
void PurchaseManagerService::SettleWaitingPurchase(Shops::Purchase purchase, bool delivered) {
    if (!m_done || m_ordered != purchase) return;
    BFTLogger::Log("[PurchaseManager] the replayed order of " + Progress::PurchaseName(purchase) + " ends the purchase under way");
    if (auto* pay = Qn::PayManager::Instance()) pay->GiveUpWaitingOrder();
    Loading(false);
    Finish(delivered);
}

// The state is cleared and the callback moved out before it is called, so the callback may itself
// call BuyProduct and find the slot free. m_done is set to null explicitly because a moved-from
// function need not be empty.
void PurchaseManagerService::Finish(bool delivered) {
    m_ordered.reset();
    m_purchaseInProgress = false;
    auto done = std::move(m_done);
    m_done = nullptr;
    if (done) done(delivered);
}

// Asks the server for the player's record before any payment, so that an outdated save is not used
// to buy.
void PurchaseManagerService::CheckVersion(Shops::Purchase purchase, bool isOffer) {
    if (IsOwned(purchase)) {
        RefuseOwned(purchase);
        Loading(false);
        Finish(false);
        return;
    }
    // The order path asks the bridge itself, as the order and its delivery do.
    auto* core = Qn::CoreManager::Instance();
    if (!core) {
        // Without a platform the answer is handled as a failed query with no details, so the
        // loading and the purchase end through the same code.
        BFTLogger::LogError("CheckVersion 查询 用户数据 失败: no platform");
        OnVersionCheck(false, "", purchase, isOffer);
        return;
    }
    core->gameSystemQuery(LoginId(m_login), Qn::AccountType::Travel, "",
                          [this, purchase, isOffer](bool ret, const std::string& info) { OnVersionCheck(ret, info, purchase, isOffer); });
}

// Decides whether the order may go out. A server counter above the local one stops it: local 41
// against server 42 opens the conflict popup, 42 against 42 goes on to OrderPayment. A failed
// query opens a popup chosen by its code and stops as well.
void PurchaseManagerService::OnVersionCheck(bool ret, const std::string& info, Shops::Purchase purchase, bool isOffer) {
    auto& bus = EventManager::Instance();
    // Each refusal raises its popup and then calls this, which hides the loading and frees the
    // purchase slot with a negative answer.
    auto stop = [this] {
        Loading(false);
        Finish(false);
    };
    if (ret) {
        const std::string text = GetItemList(info);
        int64_t server = 0;
        bool readable = !text.empty();
        try {
            // stoll stops at the first character it cannot use, so the count of characters read is
            // compared with the length: 42 is readable, 42abc is not. Text without a number or out
            // of range throws and is unreadable too.
            size_t used = 0;
            server = readable ? std::stoll(text, &used) : 0;
            readable = readable && used == text.size();
        } catch (const std::exception&) {
            readable = false;
        }
        BFTLogger::Log(fmt::format("CheckVersion 查询 用户数据 成功 :{0}", readable ? std::to_string(server) : text));
        // The counter lies behind a second interface that the player service may or may not offer,
        // hence the cast. A non-null provider also proves that m_players is not null.
        auto* provider = dynamic_cast<Progress::IPlayerDataProvider*>(m_players);
        auto* data = provider && m_players->IsPlayerDataLoaded() ? provider->PlayerData() : nullptr;
        // Without loaded data the local counter is 0, so a server counter above 0 stops the order.
        const int64_t local = data ? data->jorv_version : 0;
        // A record without a counter holds no newer save: the order goes ahead.
        if (readable && local < server) {
            bus.Raise(Popups::OpenSystemPopupRequest{
                .popup = Popups::Popup::SessionNoLongerValid,
                .force = true,
                .popupReason = Popups::PopupReason::AccountAnomaly,
                .metadata = Popups::MakeMetadata({{"TipsText", Tr(kVersionConflictText)}})});
            BFTLogger::LogError("当前并非最新数据！");
            stop();
            return;
        }
        OrderPayment(purchase, isOffer);
        return;
    }
    BFTLogger::LogError("CheckVersion 查询 用户数据 失败");
    // Keeps its default values when the answer is empty or cannot be parsed, and the code is then
    // read from those.
    Qn::LoginReturnData record;
    if (!info.empty()) {
        if (auto parsed = Qn::LoginReturnData::FromJson(info)) record = *parsed;
        else BFTLogger::LogError("查询数据失败信息解析错误：" + info);
    }
    // A blocked account gets its own popup and leaves here; the codes below share one popup and
    // differ only in the text.
    if (record.code == 405) {
        BFTLogger::LogError("该玩家被封号");
        bus.Raise(Popups::OpenSystemPopupRequest{
            .popup = Popups::Popup::AccountAnomaly, .force = true, .popupReason = Popups::PopupReason::AccountAnomaly});
        stop();
        return;
    }
    std::string message;
    if (record.code == 100001) {
        BFTLogger::LogError("客户端版本过低");
        message = Tr(TextKeys::TIP_GAME_VERSION_TOO_OLD);
    } else if (record.code == 0) {
        message = Tr(TextKeys::TIP_NETWORK_TAP_OK_REENTER);
    } else {
        message = Tr(TextKeys::TIP_QUERY_FAILED_CONFIRM_REENTER);
    }
    bus.Raise(Popups::OpenSystemPopupRequest{
        .popup = Popups::Popup::ResetGameTip,
        .force = true,
        .popupReason = Popups::PopupReason::ResetGameTip,
        .metadata = Popups::MakeMetadata({{"TipsText", message}, {"ShouCloseBtn", true}})});
    stop();
}

void PurchaseManagerService::OrderPayment(Shops::Purchase purchase, bool isOffer) {
    // Looked up again, because the server's answer may come long after BuyProduct made its own
    // check.
    auto product = GetProduct(purchase);
    auto* pay = Qn::PayManager::Instance();
    if (!product || !pay) {
        BFTLogger::LogError("[PurchaseManager] no product or no payment platform for " + Progress::PurchaseName(purchase));
        Loading(false);
        Toast(Tr(kPayFailText));
        Finish(false);
        return;
    }
    const Qn::PayParam param = MakePayParam(*product, LoginId(m_login));
    // Set before the order leaves, so a replay of this product that arrives meanwhile can already
    // settle the waiting purchase.
    m_ordered = purchase;
    // Raised before the write queue is waited for: what a listener saves on hearing this is then
    // queued ahead of the order.
    EventManager::Instance().Raise(GameEvents::PurchaseOrderSending{.purchaseId = purchase, .isOffer = isOffer});
    // Sent once what the listeners saved about it is on the disk.
    Engine::Storage::WriteQueue::Await();
    // The task may run after this object is gone, so it holds a weak mark of its life and tests
    // that before touching a member. param is copied because the local one ends with this method.
    Engine::Storage::WriteQueue::After([this, alive = std::weak_ptr<int>(m_alive), param, isOffer] {
        if (alive.expired()) return;
        // Asked for again, since the platform may have gone between queueing and running.
        auto* pay = Qn::PayManager::Instance();
        if (!pay) {
            Loading(false);
            Toast(Tr(kPayFailText));
            Finish(false);
            return;
        }
        pay->OrderPay(param, [this, isOffer](Qn::PayStatus status, int32_t payId, const std::string& userData, const std::string& orderId) {
            OnPayResult(status, payId, userData, orderId, isOffer);
        });
    });
}

// Ends the purchase on each branch: directly on failure, cancellation, an unknown product or an
// order delivered before, and otherwise through Make_Purchase.
void PurchaseManagerService::OnPayResult(Qn::PayStatus status, int32_t payId, const std::string& userData,
                                         const std::string& orderId, bool isOffer) {
    BFTLogger::Log(std::string("____________________pay,result: ") + StatusName(status) + ",payID:" + std::to_string(payId) +
                        ",userData:" + userData + ",orderId:" + orderId);
    if (status == Qn::PayStatus::PaySuccess) {
        Toast(Tr(kPaySuccessText));
        // The platform answers with the numeric id, which is turned back into text to search the
        // catalogue.
        auto product = GetProduct(std::to_string(payId));
        const auto purchase = product ? Shops::ParsePurchase(product->gameItemId) : std::nullopt;
        if (!purchase) {
            // Paid, but for nothing this catalogue sells: the order stays on
            // the platform's list, to be delivered once the catalogue knows it.
            BFTLogger::LogError(fmt::format("[PurchaseManager] a paid order of pay id {} names no product; left undelivered", payId));
            Loading(false);
            Finish(false);
            return;
        }
        if (IsOrderDelivered(orderId)) {
            // A replayed order answered to the waiting purchase (the restore
            // asked for the replay): delivered before, only its report is owed.
            BFTLogger::Log("[PurchaseManager] the order " + orderId + " was delivered before; it is reported again, not delivered");
            OnLostOrder(status, payId, userData, orderId);
            Loading(false);
            Finish(true);
            return;
        }
        // From here Make_Purchase hides the loading and calls Finish, so this method must do
        // neither.
        Make_Purchase(*purchase, isOffer, orderId, true, false, true);
        return;
    }
    Loading(false);
    // Only a cancellation has its own text; a network error is shown as a failed payment.
    Toast(Tr(status == Qn::PayStatus::PayCancel ? kPayCancelText : kPayFailText));
    Finish(false);
}

// Pays out one product for a new order, a replay or an exchange code. ordered tells whether the
// player's waiting purchase ends with it.
void PurchaseManagerService::Make_Purchase(Shops::Purchase purchase, bool isOffer, const std::string& orderId, bool isFinish,
                                           bool lostOrder, bool ordered) {
    // Only the purchase the player ordered has a follow-up waiting; a replayed
    // order or an exchange code delivered meanwhile leaves it alone.
    auto Finish = [this, ordered](bool delivered) {
        // The local name hides the member on purpose: the plain calls below pass through this
        // test. Otherwise the flag returns to whether a purchase still waits, which m_done tells.
        if (ordered) this->Finish(delivered);
        else m_purchaseInProgress = m_done != nullptr;
    };
    // Either the module or a catalogue given through SetItems is enough to deliver.
    if (!m_initialized && m_items.empty()) {
        // Neither delivered nor reported: the platform replays the order at the next start.
        BFTLogger::LogError("[PurchaseManager] the shop module is not initialised: " + Progress::PurchaseName(purchase) + " is not delivered");
        Loading(false);
        Finish(false);
        return;
    }
    BFTLogger::Log("商店 人名币 支付完成");
    auto product = GetProduct(purchase);
    if (!product || IsOwned(purchase)) {
        Loading(false);
        Finish(false);
        return;
    }
    BFTLogger::Log("PayID:" + product->payId + "  gameItemId:" + product->gameItemId);
    BFTLogger::Log("Purchase found and not bought yet", "Purchases");
    m_purchaseInProgress = true;
    BFTLogger::Log("Purchase started");
    EventManager::Instance().Raise(GameEvents::ItemPurchaseStarted{.purchaseId = purchase, .isOffer = isOffer});

    // Shared by both payout roads and the exception branch. Its captures are copies, because the
    // module may call it after this method has returned.
    auto completed = [this, product, Finish](EPurchaseResult result) {
        if (result == EPurchaseResult::SUCCESSFUL) {
            m_purchaseInProgress = false;
            BFTLogger::Log("Purchase completed");
            // Buying this product also closes its offer, which would otherwise not learn of a
            // purchase made elsewhere.
            if (product->payId == kNoAdsPayId)
                EventManager::Instance().Raise(GameEvents::OfferClosedEvent{
                    .offerId = "offer_no_ads", .autoTrigger = false, .offerPurchased = true});
        } else {
            m_purchaseInProgress = false;
            BFTLogger::Log("Purchase failed");
        }
        Loading(false);
        Finish(result == EPurchaseResult::SUCCESSFUL);
    };
    try {
        // With the module ready, it runs the payout through the handler it was given at
        // Initialize. Without it the same handler is called directly, and both ways end in
        // completed.
        if (m_initialized) {
            ShopModule::PurchaseAsync(*product, PlacementName(m_purchasePlacement), isFinish, orderId, lostOrder, completed);
        } else {
            // A catalogue given directly: the payout runs without the module around it.
            m_handler->HandlePurchasePayoutAsync(product->gameItemId, isFinish, orderId, lostOrder,
                                                 [completed](PurchaseOperationPtr op) { completed(op->result); });
        }
    } catch (const std::exception& e) {
        // Turned into a failed result, so that the loading is hidden and the purchase slot is not
        // held by an error.
        BFTLogger::LogError(std::string("Error meanwhile resolving purchase async: error=") + e.what());
        completed(EPurchaseResult::STORE_ERROR_UNKNOWN);
    }
}

// ---- Orders paid earlier, exchange codes -------------------------------------------

void PurchaseManagerService::GetLostTradeInfoList() {
    // Returns no list, whatever the name: it registers the handler through which paid orders
    // arrive at OnLostOrder. The handler is kept as a member, so it can be registered again at
    // each restore.
    if (auto* pay = Qn::PayManager::Instance()) pay->SetInventoryCallBack(m_lostOrderHandler);
    else BFTLogger::LogError("[PurchaseManager] No payment bridge: lost orders are not recovered");
}

// Takes a paid order that the platform replays. An order delivered before is only reported;
// another one is delivered, and in both cases a purchase waiting for the same product is settled.
void PurchaseManagerService::OnLostOrder(Qn::PayStatus status, int32_t payId, const std::string& userData, const std::string& orderId) {
    BFTLogger::Log(fmt::format("pay 补单回调 status = {0}, payId = {1}, userData = {2}, traceId = {3}", static_cast<int>(status), payId,
                               userData, orderId));
    if (status != Qn::PayStatus::PaySuccess) return;
    auto product = GetProduct(std::to_string(payId));
    const auto purchase = product ? Shops::ParsePurchase(product->gameItemId) : std::nullopt;
    if (!purchase) {
        BFTLogger::LogError(fmt::format("[PurchaseManager] A lost order of pay id {} names no product; left undelivered", payId));
        return;
    }
    if (IsOrderDelivered(orderId)) {
        // Delivered in an earlier run that stopped before the platform heard
        // of it (or earlier in this one): only the report is still owed, and
        // it waits for a save, so that a delivery marked in this run and not
        // yet written is on the disk before it is told.
        BFTLogger::Log("[PurchaseManager] the order " + orderId + " was delivered before; it is reported again, not delivered");
        // One entry for each order, since a second would tell the platform twice in the same save.
        // The empty callback makes Report write its own log line.
        if (std::none_of(m_pendingReports.begin(), m_pendingReports.end(), [&](const PendingReport& r) { return r.orderId == orderId; }))
            m_pendingReports.push_back({orderId, {}});
        SaveAndReport();
        SettleWaitingPurchase(*purchase, true);
        return;
    }
    DeliverOrHandOver(*purchase, *product, orderId, true);
    // DeliverOrHandOver returns nothing, so the order's mark tells the waiting purchase whether
    // the goods were given.
    SettleWaitingPurchase(*purchase, IsOrderDelivered(orderId));
}

// Picks the road for goods that were not ordered in this session's purchase slot. A product with a
// reward, or a one-time product not yet recorded, is paid out here; a recorded one-time product
// with an order id is only reported; the rest is handed to its owner by event.
void PurchaseManagerService::DeliverOrHandOver(Shops::Purchase purchase, const ShopItemData& product, const std::string& orderId,
                                               bool lostOrder) {
    const auto reward = GetRewardForPurchase(purchase);
    if (reward || (!IsItemPurchased(purchase) && product.productType == ProductType::NonConsumable)) {
        Loading(true, Tr(kDeliveringText));
        // A product without a reward is announced as an offer. The last argument leaves the
        // waiting purchase alone; OnLostOrder settles it afterwards.
        Make_Purchase(purchase, !reward, orderId, true, lostOrder, false);
        return;
    }
    if (!reward && IsItemPurchased(purchase) && product.productType == ProductType::NonConsumable && !orderId.empty()) {
        // Owned already (a save that recorded the item before orders were
        // marked): the save holds the delivery, only the report is owed.
        BFTLogger::Log("[PurchaseManager] the order " + orderId + " of " + Progress::PurchaseName(purchase) +
                       " is owned already; it is reported, not delivered again");
        ReportOrderDelivered(orderId);
        SaveAndReport();
        return;
    }
    // The product's owner (an offer, a vault, the pass) delivers and reports it.
    EventManager::Instance().Raise(GameEvents::LostTradeItemPurchaser{
        .purchaseId = purchase, .restoredPurchase = false, .isFinish = true, .tradeId = orderId});
    // Relies on the owner marking the order while the event is raised. Without the mark nothing is
    // saved or reported here. An exchange code has no order id, so it skips the test and goes on
    // to the save.
    if (!orderId.empty() && !IsOrderDelivered(orderId)) {
        BFTLogger::LogError("[PurchaseManager] nobody delivered the order " + orderId + " of " + Progress::PurchaseName(purchase) +
                            "; it stays with the platform");
        return;
    }
    SaveAndReport();
}

// Handles an exchange code. The special codes are compared first and grant currency without a
// product; another code is read as a pay id and delivered like a paid product, but without an
// order.
void PurchaseManagerService::KeyCode(const std::string& payId) {
    for (const auto& [code, amount] : kSpecialCurrencyCodes) {
        if (payId != code) continue;
        if (!m_currencies) {
            BFTLogger::LogError("[PurchaseManager] no currency ledger: the exchange code " + payId + " grants nothing");
            return;
        }
        m_currencies->ChangeCurrencyValue(Currencies::Currency::Special, amount, Currencies::CurrencyReason::CDK);
        EventManager::Instance().Raise(Rewards::PlayDynamicRewardVFXEvent{
            .listRewardId = {"CDK"}, .currency = Currencies::Currency::Special, .value = amount, .secondsDelay = 0.f});
        BFTLogger::Log(fmt::format("糖果兑换成功：{0}", amount));
        return;
    }
    // A code that names no product ends in a toast, because the player typed it and needs an
    // answer.
    auto product = GetProduct(payId);
    const auto purchase = product ? Shops::ParsePurchase(product->gameItemId) : std::nullopt;
    if (!purchase) {
        Toast(Tr(kNoPrizeText));
        return;
    }
    // With an empty order id nothing is marked or reported to the platform.
    DeliverOrHandOver(*purchase, *product, "", false);
}

void PurchaseManagerService::RestorePurchases() {
    // The player asked: every ending of the request is told.
    if (!m_initialized) {
        BFTLogger::Log("[PurchaseManager] restoring purchases before the shop is ready: nothing is asked");
        KeyToast(kRestoreUnavailableKey);
        return;
    }
    *m_restoring = true;
    // The flag tells the handler to announce purchases as restored. The answer holds it weakly, so
    // one that comes after this object is gone changes nothing.
    ShopModule::RestorePurchasesAsync([restoring = std::weak_ptr<bool>(m_restoring)](RestoreOperationPtr) {
        if (auto flag = restoring.lock()) *flag = false;
    });
    // This edition's restore is the publisher's replay of paid orders not yet delivered; each order
    // replayed tells its own delivery, an empty list is told here.
    auto* pay = Qn::PayManager::Instance();
    // Counted before the handler is registered, so the message reflects what was waiting when the
    // player asked. No platform counts as 0.
    const size_t waiting = pay ? pay->GetLostTradeInfoList().size() : 0;
    BFTLogger::Log("[PurchaseManager] restoring purchases: the platform holds " + std::to_string(waiting) +
                   " paid orders not yet delivered");
    if (waiting == 0) KeyToast(kNothingToRestoreKey);
    GetLostTradeInfoList();
}

// Resumes the module's unfinished purchases when a park is ready, under the same flag as a
// restore. Before the shop is initialised the event is ignored, not remembered.
void PurchaseManagerService::OnParkInitialised(const GameEvents::ParkInitialised&) {
    if (!m_initialized) return;
    *m_restoring = true;
    ShopModule::ResumePurchasesAsync([restoring = std::weak_ptr<bool>(m_restoring)](ResumeOperationPtr) {
        if (auto flag = restoring.lock()) *flag = false;
    });
}

void PurchaseManagerService::OnPurchaseWithoutPayment(const GameEvents::PurchaseWithoutPaymentEvent& e) {
    // Goes straight to the recording step: the purchase is recorded, announced and saved, but the
    // shop-sheet reward is not granted and no order is marked.
    m_handler->AddPurchase(e.purchaseType, false, "", false);
}

void PurchaseManagerService::OnSetPlacement(const GameEvents::SetPurchasePlacementEvent& e) { m_purchasePlacement = e.placement; }

// ---- Order reports ----------------------------------------------------------------

void PurchaseManagerService::ReportOrderDelivered(const std::string& orderId, std::function<void()> onReported) {
    // Only marks the order in memory and queues its report; the platform hears nothing until
    // SaveAndReport runs, so a caller must follow with it. An empty id, as from an exchange code,
    // does nothing.
    if (orderId.empty()) return;
    // Read before the mark is added, so that the log names a delivery once even if the order is
    // reported again.
    const bool marked = IsOrderDelivered(orderId);
    if (m_players && m_players->IsPlayerDataLoaded()) m_players->Purchases().AddDeliveredOrder(orderId);
    if (!marked) BFTLogger::Log("[PurchaseManager] order " + orderId + " delivered");
    // An order already queued keeps its single entry, and only a new non-empty callback replaces
    // the earlier one. Marking A1 twice therefore leads to one report.
    auto pending = std::find_if(m_pendingReports.begin(), m_pendingReports.end(), [&](const PendingReport& r) { return r.orderId == orderId; });
    if (pending == m_pendingReports.end()) m_pendingReports.push_back({orderId, std::move(onReported)});
    else if (onReported) pending->onReported = std::move(onReported);
    // A test's kill while the delivery is only in memory: the first save that
    // would hold it stops before its rename, so the disk keeps the save before.
    if (Engine::KillPoints::IsArmed(kKillDeliveryUnsaved))
        Engine::KillPoints::StopBeforeRenameOf(Progress::LocalSaveHelper::kProgressFile);
}

// Looks in the queue as well as in the player's record, so an order counts as delivered as soon as
// it is marked. True therefore does not mean that the mark is on the disk. An empty id is never
// delivered.
bool PurchaseManagerService::IsOrderDelivered(const std::string& orderId) const {
    if (orderId.empty()) return false;
    if (std::any_of(m_pendingReports.begin(), m_pendingReports.end(), [&](const PendingReport& r) { return r.orderId == orderId; }))
        return true;
    return m_players && m_players->IsPlayerDataLoaded() && m_players->Purchases().IsOrderDelivered(orderId);
}

void PurchaseManagerService::SaveAndReport() {
    // The queue is taken over whole: an order marked while this save is under way goes into the
    // new queue and waits for the next save, as this one may not hold its mark.
    auto reports = std::move(m_pendingReports);
    m_pendingReports.clear();
    if (!m_players) {
        // Nothing holds a delivery without a save: nothing is told.
        m_pendingReports = std::move(reports);
        return;
    }
    // Read here because the list is moved into the callback below.
    const bool reporting = !reports.empty();
    // Saves even when the queue is empty, since callers also use this to write the purchase
    // itself. The weak mark guards against an answer that comes after this object is gone.
    m_players->SaveThen(kSaveReason, true, [this, alive = std::weak_ptr<int>(m_alive), reports = std::move(reports)](bool onDisk) mutable {
        if (alive.expired() || reports.empty()) return;
        if (!onDisk) {
            // Still undelivered as far as the platform knows: told after the
            // next save that lands, or replayed at the next start.
            std::string ids;
            for (const auto& r : reports) ids += (ids.empty() ? "" : ", ") + r.orderId;
            BFTLogger::LogError("[PurchaseManager] the save holding the delivery of " + ids +
                                " is not on the disk; the platform is told after the next save that is");
            // Put back with their callbacks, behind whatever was queued meanwhile, so the next
            // SaveAndReport tries them again.
            for (auto& r : reports) m_pendingReports.push_back(std::move(r));
            return;
        }
        Report(reports);
    });
    // Blocks until the queued writes are done, but only when an order waits to be told; an
    // ordinary purchase save does not hold up the game.
    if (reporting) Engine::Storage::WriteQueue::Await();
}

void PurchaseManagerService::Report(const std::vector<PendingReport>& reports) {
    // Works on the list taken from the queue, so a callback that marks another order does not
    // disturb this loop.
    for (const auto& report : reports) {
        // A test can stop the run here, with the goods on the disk and the platform not yet told.
        // At the next start the order is replayed, and OnLostOrder finds its mark and only reports
        // it.
        Engine::KillPoints::Reach(kKillDeliverySaved);
        BFTLogger::Log("[PurchaseManager] order " + report.orderId + " reported");
        if (auto* tj = Qn::TjManager::Instance()) tj->TjPayOnAccount(report.orderId);
        if (auto* pay = Qn::PayManager::Instance()) pay->ConfirmDelivered(report.orderId);
        // The owner that delivered it writes its own report line.
        if (report.onReported) report.onReported();
        else BFTLogger::Log("TjPayOnAccount 购买上报完成:" + report.orderId);
    }
}

}  // namespace Bustlefield::Shop
