/*
 * Runs payments between the game and the platform object: one order at a time waits in m_waiting
 * until an answer matches it or it times out. Answers arrive as '#'-separated text through
 * HandleAnswer. Payment answers go to the waiting order or else to the lost-order handler, and
 * order operations to callback queues sorted by key. Delivered trades are remembered on disk so
 * that a repeated answer is not delivered twice. init has to run first, since the other methods
 * use mInterface unchecked, and Update has to run regularly for the timeout to work.
 */
#include "Game/platform_bridge/PayManager.h"

#include <nlohmann/json.hpp>

#include "Engine/Core/KillPoints.h"
#include "Engine/Core/Paths.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Storage/AtomicFile.h"
#include "Engine/UI/UI.h"
#include "Game/platform_bridge/Extend/Sys.h"
#include "Game/platform_bridge/Split.h"

namespace Qn {

namespace {

void PayLog(const std::string& text) { Extend::Log::Debug(PayManager::Tag, text); }
void PayError(const std::string& text) { Extend::Log::Error(PayManager::Tag, text); }

// An unknown status counts as a failed payment, so new or garbled text can never be taken for a
// success.
PayStatus StatusOf(const std::string& text) {
    if (text == "Paysuccess") return PayStatus::PaySuccess;
    if (text == "Payfail") return PayStatus::PayFail;
    if (text == "Paycancel") return PayStatus::PayCancel;
    if (text == "PayNetError") return PayStatus::PayNetError;
    return PayStatus::PayFail;
}

// The start of a wait and the timeout check both read this clock, which is what makes their
// difference meaningful.
double Now() { return Engine::Time::realtimeSinceStartupAsDouble(); }

}  // namespace

// A repeated call keeps the platform object and only reads the delivered list from disk again.
void PayManager::init() {
    if (!mInterface) {
        mInterface = std::make_unique<PayAndroid>();
        mInterface->init();
    }
    LoadDelivered();
}

void PayManager::Update() {
    // The order expires once the elapsed time reaches the limit. With a limit of 60 seconds and a
    // start at 100, it is kept at 159.9 and given up at 160.
    if (!m_waiting || Now() - m_waiting->since < waitingOrderTimeoutSeconds) return;
    PayError("PayManager: no answer to the waiting order; it is given up as a network error");
    // The order is moved out and the slot emptied before the callback runs, so the callback can
    // place a new order without being refused.
    WaitingOrder expired = std::move(*m_waiting);
    m_waiting.reset();
    // A late answer then finds no waiting order and goes to the lost-order handler.
    if (expired.callback)
        expired.callback(PayStatus::PayNetError, expired.payId.value_or(0), expired.userData.value_or(""), "");
}

// False means the method name is not a payment answer and the text was not looked at.
bool PayManager::HandleAnswer(const std::string& method, const std::string& text) {
    if (method == "PayCheckCallBack") PayCheckCallBack(text);
    else if (method == "OrderCheckCallBack") OrderCheckCallBack(text);
    else return false;
    return true;
}

// ---- Orders -----------------------------------------------------------------

bool PayManager::WaitingOrder::Matches(int32_t answerPayId, const std::string& answerUserData,
                                       const std::string& answerTradeId) const {
    // A trade id decides alone, whatever pay id and user data the answer carries. Only CheckOrder
    // sets one.
    if (tradeId) return *tradeId == answerTradeId;
    // A field that was not set is not compared. An order for pay id 7 without user data accepts
    // any answer for 7, and the order of ShowPayFailDialog, with nothing set, accepts any answer.
    if (payId && *payId != answerPayId) return false;
    if (userData && *userData != answerUserData) return false;
    return true;
}

// Claims the single waiting slot. On refusal the order's callback is told PayFail before false is
// returned, so a caller that handles both would react twice. The pay id and user data parameters
// serve only that refusal, as the order itself may hold neither.
bool PayManager::Wait(WaitingOrder order, int32_t payId, const std::string& userData) {
    if (m_waiting) {
        PayError("PayManager: an order is still waiting for its answer; order " + std::to_string(payId) +
                 " is refused");
        if (order.callback) order.callback(PayStatus::PayFail, payId, userData, "");
        return false;
    }
    // The wait starts here, when the slot is taken, not when the caller built the order.
    order.since = Now();
    m_waiting = std::move(order);
    return true;
}

bool PayManager::OrderPay(const PayParam& param, OrderPayCallbackHandler callback) {
    // The order is stored before the platform is called, so an answer that comes during the call
    // already finds it. The other order methods keep the same sequence.
    if (!Wait({param.PayId(), param.UserData(), std::nullopt, std::move(callback)}, param.PayId(), param.UserData()))
        return false;
    mInterface->OrderPay(param.ToJson());
    return true;
}

bool PayManager::OrderPay(bool isUseConfig, const PayParam& param, OrderPayCallbackHandler callback) {
    if (!Wait({param.PayId(), param.UserData(), std::nullopt, std::move(callback)}, param.PayId(), param.UserData()))
        return false;
    // The explicit optional selects the map overload of the platform's OrderPay.
    mInterface->OrderPay(std::optional<TextMap>(param.ToDic()), isUseConfig);
    return true;
}

bool PayManager::OrderPay(int32_t payId, OrderPayCallbackHandler callback) {
    // User data is left unset rather than empty: an empty text would be compared and would reject
    // an answer that carries some.
    if (!Wait({payId, std::nullopt, std::nullopt, std::move(callback)}, payId, "")) return false;
    mInterface->OrderPay(payId);
    return true;
}

bool PayManager::OrderPay(int32_t payId, int32_t price, OrderPayCallbackHandler callback) {
    // The price is not kept with the order, as the answer has no price to compare.
    if (!Wait({payId, std::nullopt, std::nullopt, std::move(callback)}, payId, "")) return false;
    mInterface->OrderPay(payId, price);
    return true;
}

bool PayManager::OrderPay(int32_t payId, const std::string& userData, OrderPayCallbackHandler callback) {
    if (!Wait({payId, userData, std::nullopt, std::move(callback)}, payId, userData)) return false;
    mInterface->OrderPay(payId, userData);
    return true;
}

bool PayManager::OrderPay(int32_t payId, int32_t price, const std::string& userData,
                          OrderPayCallbackHandler callback) {
    if (!Wait({payId, userData, std::nullopt, std::move(callback)}, payId, userData)) return false;
    mInterface->OrderPay(payId, price, userData);
    return true;
}

bool PayManager::OrderPay(int32_t payId, int32_t price, int32_t type, const std::string& userData,
                          OrderPayCallbackHandler callback) {
    if (!Wait({payId, userData, std::nullopt, std::move(callback)}, payId, userData)) return false;
    mInterface->OrderPay(payId, price, type, userData);
    return true;
}

bool PayManager::OrderPay(int32_t payId, int32_t price, const std::string& giftId, const std::string& giftType,
                          int32_t giftNum, const std::string& levelId, const std::string& tokenType,
                          const std::string& userdata, const std::string& payPush,
                          OrderPayCallbackHandler callback) {
    if (!Wait({payId, userdata, std::nullopt, std::move(callback)}, payId, userdata)) return false;
    mInterface->OrderPay(payId, price, giftId, giftType, giftNum, levelId, tokenType, userdata, payPush);
    return true;
}

bool PayManager::OrderPayWithType(int32_t payId, int32_t price, int32_t payType, const std::string& userData,
                                  OrderPayCallbackHandler callback) {
    if (!Wait({payId, userData, std::nullopt, std::move(callback)}, payId, userData)) return false;
    mInterface->OrderPayWithType(payId, price, payType, userData);
    return true;
}

// Takes the same slot as a purchase, so it is refused while an order waits and blocks new orders
// until it is answered or times out.
bool PayManager::ShowPayFailDialog(OrderPayCallbackHandler callback) {
    if (!Wait({std::nullopt, std::nullopt, std::nullopt, std::move(callback)}, 0, "")) return false;
    mInterface->ShowPayFailDialog();
    return true;
}

bool PayManager::CheckOrder(const std::string& orderId, OrderPayCallbackHandler callback) {
    // Only the trade id is set, so the payment answer is recognised by that id. QueryOrder below
    // makes the same platform call but registers its callback in the "query" queue instead.
    if (!Wait({std::nullopt, std::nullopt, orderId, std::move(callback)}, 0, "")) return false;
    mInterface->QueryOrder(orderId);
    return true;
}

void PayManager::SetInventoryCallBack(OrderPayCallbackHandler callback) {
    PayLog("SetInventoryCallBack 设置补单回调");
    // Registered before the replay: a platform that answers at once must find it.
    _inventoryCallFun = std::move(callback);
    mInterface->ReplenishmentPayOrder();
}

// ---- Answers ----------------------------------------------------------------

void PayManager::PayCheckCallBack(const std::string& param) {
    PayLog("PayCheckCallBack param = " + param);
    // With nobody to receive it, the answer is left alone and its trade is not cleared on the
    // platform.
    if (!m_waiting && !_inventoryCallFun) return;
    // The fields are pay id, status, user data and an optional trade id: 7#Paysuccess#box#T123 is
    // a success for pay id 7. Without the fourth field the trade id is empty and the repeat check
    // is skipped.
    auto parts = SplitAtMost(param, '#', 4);
    int32_t payId = 0;
    if (parts.size() < 3 || !ParseInt32(parts[0], payId)) {
        PayError("PayCheckCallBack: an answer without pay id, status and user data is dropped: " + param);
        return;
    }
    const std::string& statusText = parts[1];
    const std::string& userData = parts[2];
    const std::string tradeId = parts.size() > 3 ? parts[3] : std::string();

    if (!tradeId.empty()) {
        // Ids shorter than kMinTradeIdLength are not looked up, in step with ConfirmDelivered,
        // which does not record them.
        if (tradeId.size() >= kMinTradeIdLength && WasDelivered(tradeId)) {
            PayError("PayCheckCallBack === 同一订单多次回调 orderId: " + tradeId);
            // The platform still lists it: tell it again that it is done.
            mInterface->ClearTradeInfoList(tradeId);
            return;
        }
        _tradeId = tradeId;
    }
    const PayStatus status = StatusOf(statusText);
    // Only the stored _tradeId is replaced; the callback still receives the trade id from the
    // answer.
    if (status == PayStatus::PayNetError) _tradeId = "1";

    if (m_waiting && m_waiting->Matches(payId, userData, tradeId)) {
        PayLog("PayCheckCallBack 执行支付回调");
        // As in Update, the slot is freed before the callback runs, so the handler can order again
        // at once.
        OrderPayCallbackHandler callback = std::move(m_waiting->callback);
        m_waiting.reset();
        Deliver(callback, status, payId, userData, tradeId);
    } else if (_inventoryCallFun) {
        PayLog("PayCheckCallBack 执行补单回调");
        // A copy is called, so the handler may register another one through SetInventoryCallBack
        // without destroying the function that is running.
        OrderPayCallbackHandler callback = _inventoryCallFun;  // stays registered
        Deliver(callback, status, payId, userData, tradeId);
    } else {
        // Left on the platform's list, so the lost-order handler gets it once registered.
        PayError("PayCheckCallBack: an answer that matches no waiting order and no lost-order handler: " + param);
    }
    // The trade stays on the platform's list until the game confirms that it
    // delivered and saved it (ConfirmDelivered): a trade nobody delivered is
    // replayed at the next start.
}

// An order may have been placed without a callback; its answer is then consumed silently.
void PayManager::Deliver(const OrderPayCallbackHandler& callback, PayStatus status, int32_t payId,
                         const std::string& userData, const std::string& tradeId) {
    if (callback) callback(status, payId, userData, tradeId);
}

// The caller confirms only after it has delivered and saved the goods, because from here on the
// platform no longer lists the trade and a repeat of it is dropped.
void PayManager::ConfirmDelivered(const std::string& tradeId) {
    if (tradeId.empty()) return;
    mInterface->ClearTradeInfoList(tradeId);
    Engine::KillPoints::Reach(kKillDeliveryReported);
    // The insert reports whether the id is new, so confirming a trade twice clears it on the
    // platform twice but records and saves it once. The set serves the lookup, the vector keeps
    // the order for the file.
    if (tradeId.size() >= kMinTradeIdLength && m_delivered.insert(tradeId).second) {
        m_deliveredOrder.push_back(tradeId);
        SaveDelivered();
    }
}

void PayManager::OrderCheckCallBack(const std::string& info) {
    PayLog("PayManager GameParam OrderCheckCallBack info = " + info);
    // The fields are result, key and text: 1#consume#abc gives the oldest "consume" callback the
    // result 1 and the text abc. A missing key is looked up as empty text.
    auto parts = SplitAtMost(info, '#', 3);
    const std::string key = parts.size() > 1 ? parts[1] : std::string();
    auto it = orderCallback.find(key);
    if (it == orderCallback.end()) return;
    // Anything other than 1 or -1 becomes 0.
    const int32_t ret = parts[0] == "1" ? 1 : parts[0] == "-1" ? -1 : 0;
    // A key stays in the map after its last callback is taken, so finding it does not mean that
    // one is waiting.
    if (it->second.empty()) return;
    // Taken off the queue before it is called, so a callback that sends the same request again
    // adds behind those still waiting.
    OrderCallback callback = std::move(it->second.front());
    it->second.pop_front();
    if (callback) callback(ret, parts.size() > 2 ? parts[2] : std::string());
}

// ---- Order operations ---------------------------------------------------------

void PayManager::SetOrderCallback(const std::string& key, OrderCallback callback) {
    // Requests under one key are queued and answered first in, first out, as an answer names the
    // key but not the request.
    orderCallback[key].push_back(std::move(callback));
}

void PayManager::GetTradeOrderId(const std::string& userId, const std::string& custom, int32_t payId,
                                 int32_t payPrice, const std::string& payDesc, OrderCallback callback) {
    // Queued before the platform call so that an immediate answer finds it; the operations below
    // do the same.
    SetOrderCallback("generate", std::move(callback));
    mInterface->GetTradeOrderId(userId, custom, payId, payPrice, payDesc);
}

void PayManager::ConsumeOrder(const std::string& orderId, OrderCallback callback) {
    SetOrderCallback("consume", std::move(callback));
    mInterface->ConsumeOrder(orderId);
}

void PayManager::QueryOrder(const std::string& orderId, OrderCallback callback) {
    SetOrderCallback("query", std::move(callback));
    mInterface->QueryOrder(orderId);
}

void PayManager::GetLostOrder(OrderCallback callback) {
    // The key is shared with GetUnshippedOrderListInThread, so answers to both are handed out in
    // the order the requests were made.
    SetOrderCallback("shipped", std::move(callback));
    mInterface->GetLostOrder();
}

void PayManager::GetUnshippedOrderListInThread(OrderCallback callback) {
    SetOrderCallback("shipped", std::move(callback));
    mInterface->GetUnshippedOrderListInThread();
}

std::vector<LostTrade> PayManager::GetLostTradeInfoList() {
    std::vector<LostTrade> out;
    for (const std::string& entry : mInterface->GetLostTradeInfoList()) {
        Extend::Log::Debug(Tag, "tradeInfo = " + entry);
        // Here the trade id comes first and the pay id second, unlike in a payment answer:
        // T1#7#box is trade T1 for pay id 7.
        auto parts = SplitAtMost(entry, '#', 3);
        LostTrade trade;
        // An entry with too few fields or an unreadable pay id is left out, and the rest of the
        // list is still returned.
        if (parts.size() < 3 || !ParseInt32(parts[1], trade.payId)) continue;
        trade.tradeId = parts[0];
        trade.userData = parts[2];
        out.push_back(trade);
    }
    return out;
}

std::optional<FeeItem> PayManager::GetFeeItemByTypeAndId(int32_t payType, int32_t payId) {
    const std::string text = mInterface->GetFeeItemByTypeAndId(payType, payId);
    PayLog("Pay GetFeeItemByTypeAndId FeeItem: " + text);
    // Empty text is the platform's way of saying it has no such item, so it is not handed to the
    // parser.
    if (text.empty()) return std::nullopt;
    return FeeItem::FromJson(text);
}

std::optional<FeeItem> PayManager::GetDefaultFeeItem(int32_t payId) {
    const std::string text = mInterface->GetDefaultFeeItem(payId);
    PayLog("Pay GetDefaultFeeItem FeeItem: " + text);
    if (text.empty()) return std::nullopt;
    return FeeItem::FromJson(text);
}

void PayManager::ShowExitPanel() {
    if (mInterface->IsSupportExit()) {
        mInterface->OpenExitGame();
        return;
    }
    // The game's own panel is the fallback. The loop does not stop at the first hit: an ExitPanel
    // is activated under each live object that has a Canvas.
    for (Engine::GameObject* go : Engine::World::Instance().AllObjects()) {
        if (go->IsDestroyed() || !go->GetComponent<Engine::UI::Canvas>()) continue;
        if (Engine::Transform* panel = Extend::Sys::FindChild(go->transform(), "ExitPanel"))
            panel->gameObject()->SetActive(true);
    }
}

// ---- Delivered trades ---------------------------------------------------------

void PayManager::LoadDelivered() {
    // Cleared first so that a second load replaces the lists instead of adding to them.
    m_delivered.clear();
    m_deliveredOrder.clear();
    auto read = Engine::Storage::ReadPersistentFile(kDeliveredFile);
    // No file is the normal state before the first confirmed delivery, so it is not reported.
    if (read.Missing()) return;
    // A failed read becomes a null value and broken text a discarded one; neither is an array, so
    // both end in the branch below.
    nlohmann::json j = read.Ok() ? nlohmann::json::parse(read.contents, nullptr, false) : nlohmann::json();
    if (!j.is_array()) {
        // Kept aside rather than overwritten, so that no record of a delivery is lost.
        const std::string aside = Engine::Storage::KeepAside(Engine::Paths::Persistent(kDeliveredFile));
        PayError("PayManager: the delivered-trade list cannot be read; " +
                 (aside.empty() ? std::string("it could not be kept aside") : "kept as " + aside));
        return;
    }
    // Entries that are not texts and repeated ids are skipped, which keeps the set and the vector
    // holding the same ids.
    for (auto& id : j)
        if (id.is_string() && m_delivered.insert(id.get<std::string>()).second)
            m_deliveredOrder.push_back(id.get<std::string>());
}

void PayManager::SaveDelivered() {
    // The whole list is written each time, oldest first, so ids missed by a failed write are
    // included in the next one that succeeds.
    nlohmann::json j = m_deliveredOrder;
    if (!Engine::Storage::WritePersistentFile(kDeliveredFile, j.dump()))
        PayError("PayManager: the delivered-trade list could not be written; it stays in memory");
}

}  // namespace Qn
