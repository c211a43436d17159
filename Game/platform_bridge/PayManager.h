#pragma once
// The payment bridge on the persistent object "PayManager": payment orders
// go to the platform, its "#"-joined answers come back by method name and are
// handed to the order they answer, or to the lost-order handler. An order's
// answer is matched by pay id and user data (or by trade id), one order waits
// at a time, and a trade the game confirmed as delivered is never handed over
// again, even across runs; an unconfirmed one stays on the platform's list.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Game/platform_bridge/PayBase.h"
#include "Game/platform_bridge/PayParam.h"
#include "Game/platform_bridge/SceneSingleton.h"

namespace Qn {

enum class PayStatus : int32_t { PaySuccess = 1, PayFail = 0, PayCancel = -1, PayNetError = 2 };

using OrderPayCallbackHandler =
    std::function<void(PayStatus status, int32_t payId, const std::string& userData, const std::string& orderId)>;
// ret: 1 success, -1 failure, 0 otherwise.
using OrderCallback = std::function<void(int32_t ret, const std::string& result)>;

class PayManager : public SceneSingleton<PayManager, PayBase> {
public:
    static constexpr const char* kClassName = "PayManager";
    static constexpr const char* Tag = "PAY";
    // Trade ids already delivered, in the persistent folder.
    static constexpr const char* kDeliveredFile = "pay_delivered_trades.json";
    // Only long texts are platform trade ids; short ones ("1", "") are never
    // taken for a repeat.
    static constexpr size_t kMinTradeIdLength = 11;
    // An order with no answer after this long (real time) is given up as a
    // network error, so that the shop can sell again; an answer that comes
    // later goes to the lost-order handler, which delivers it.
    static inline double waitingOrderTimeoutSeconds = 120;
    // The kill point (Engine/Core/KillPoints.h) between clearing a delivered
    // trade on the platform and writing it into the delivered-trade list.
    static constexpr const char* kKillDeliveryReported = "delivery-reported";

    // Sets up the platform interface once, after creation (SceneSingleton::Instance calls it).
    void init();
    void Update() override;
    bool HandleAnswer(const std::string& method, const std::string& text);

    // ---- Orders: each returns false (and answers PayFail at once, sending
    // nothing) while another order still waits for its answer.
    bool OrderPay(const PayParam& param, OrderPayCallbackHandler callback);
    bool OrderPay(bool isUseConfig, const PayParam& param, OrderPayCallbackHandler callback);
    bool OrderPay(int32_t payId, OrderPayCallbackHandler callback);
    bool OrderPay(int32_t payId, int32_t price, OrderPayCallbackHandler callback);
    bool OrderPay(int32_t payId, const std::string& userData, OrderPayCallbackHandler callback);
    bool OrderPay(int32_t payId, int32_t price, const std::string& userData, OrderPayCallbackHandler callback);
    bool OrderPay(int32_t payId, int32_t price, int32_t type, const std::string& userData,
                  OrderPayCallbackHandler callback);
    bool OrderPay(int32_t payId, int32_t price, const std::string& giftId, const std::string& giftType,
                  int32_t giftNum, const std::string& levelId, const std::string& tokenType,
                  const std::string& userdata, const std::string& payPush, OrderPayCallbackHandler callback);
    bool OrderPayWithType(int32_t payId, int32_t price, int32_t payType, const std::string& userData,
                          OrderPayCallbackHandler callback);
    // The platform's failure dialog: its callback takes the next answer that
    // no order claims.
    bool ShowPayFailDialog(OrderPayCallbackHandler callback);
    // Asks the platform about a trade; the answer is matched by that trade id.
    bool CheckOrder(const std::string& orderId, OrderPayCallbackHandler callback);

    // Registers the lost-order handler and asks the platform to replay its
    // paid but undelivered orders.
    void SetInventoryCallBack(OrderPayCallbackHandler callback);
    void ReplenishmentPayOrder() { mInterface->ReplenishmentPayOrder(); }

    // ---- Answers of the Java layer -------------------------------------
    void PayCheckCallBack(const std::string& param);
    void OrderCheckCallBack(const std::string& info);

    // ---- Order operations with queued callbacks --------------------------
    void GetTradeOrderId(const std::string& userId, const std::string& custom, int32_t payId, int32_t payPrice,
                         const std::string& payDesc, OrderCallback callback);
    void ConsumeOrder(const std::string& orderId, OrderCallback callback);
    void QueryOrder(const std::string& orderId, OrderCallback callback);
    void GetLostOrder(OrderCallback callback);
    void GetUnshippedOrderListInThread(OrderCallback callback);
    void SetOrderCallback(const std::string& key, OrderCallback callback);

    std::vector<LostTrade> GetLostTradeInfoList();
    void ClearTradeInfoList(const std::string& tradeId) { mInterface->ClearTradeInfoList(tradeId); }
    // The game delivered the trade and saved the delivery: it leaves the
    // platform's list and is never handed over again, even in a later run.
    void ConfirmDelivered(const std::string& tradeId);
    std::optional<FeeItem> GetFeeItemByTypeAndId(int32_t payType, int32_t payId);
    std::optional<FeeItem> GetDefaultFeeItem(int32_t payId);
    // The platform's exit dialog, or the game's own "ExitPanel".
    void ShowExitPanel();

    // ---- Plain forwards ------------------------------------------------
    int32_t GetGiftCtrlFlagUse(int32_t giftId) { return mInterface->GetGiftCtrlFlagUse(giftId); }
    bool IsSupportExit() { return mInterface->IsSupportExit(); }
    void OpenExitGame() { mInterface->OpenExitGame(); }
    bool IsMoreGameBtn() { return mInterface->IsMoreGameBtn(); }
    void OpenMoreGame() { mInterface->OpenMoreGame(); }
    bool IsPayReady() { return mInterface->IsPayReady(); }
    std::string GetDefaultFeeInfo() { return mInterface->GetDefaultFeeInfo(); }
    int32_t GetDefaultPayType() { return mInterface->GetDefaultPayType(); }
    bool IsBillingPointExist(const std::string& point) { return mInterface->IsBillingPointExist(point); }
    int32_t GetButtonType(int32_t id) { return mInterface->GetButtonType(id); }
    int32_t GetMarketType() { return mInterface->GetMarketType(); }
    void OpenMarket(const std::string& packageName) { mInterface->OpenMarket(packageName); }
    void OpenAppraise() { mInterface->OpenAppraise(); }
    void SetPayWxFirst() { mInterface->SetPayWxFirst(); }
    void SetPayZfbFirst() { mInterface->SetPayZfbFirst(); }
    void SetConsumeOrderSwitch(bool on) { mInterface->SetConsumeOrderSwitch(on); }
    bool GetConsumeOrderSwitch() { return mInterface->GetConsumeOrderSwitch(); }
    std::string GetUnshippedOrderList() { return mInterface->GetUnshippedOrderList(); }
    std::string ConsumePayOrder(const std::string& orderId) { return mInterface->ConsumePayOrder(orderId); }
    std::string GetFeeInfoByType(int32_t payType) { return mInterface->GetFeeInfoByType(payType); }

    // ---- State -----------------------------------------------------------
    bool IsOrderWaiting() const { return m_waiting.has_value(); }
    // The game settled the waiting order itself (a replay delivered it, or it
    // was given up): its callback is dropped unanswered.
    void GiveUpWaitingOrder() { m_waiting.reset(); }
    bool WasDelivered(const std::string& tradeId) const { return m_delivered.count(tradeId) != 0; }
    bool HasInventoryCallBack() const { return static_cast<bool>(_inventoryCallFun); }

    OrderPayCallbackHandler _inventoryCallFun;
    // The trade id of the last answer that carried one ("1" after a network error).
    std::string _tradeId;
    std::map<std::string, std::deque<OrderCallback>> orderCallback;

private:
    // What an order's answer must carry to be its answer; an empty member matches anything.
    struct WaitingOrder {
        std::optional<int32_t> payId;
        std::optional<std::string> userData;
        std::optional<std::string> tradeId;
        OrderPayCallbackHandler callback;
        double since = 0;
        bool Matches(int32_t payId, const std::string& userData, const std::string& tradeId) const;
    };
    bool Wait(WaitingOrder order, int32_t payId, const std::string& userData);
    void Deliver(const OrderPayCallbackHandler& callback, PayStatus status, int32_t payId, const std::string& userData,
                 const std::string& tradeId);
    void LoadDelivered();
    void SaveDelivered();

    std::optional<WaitingOrder> m_waiting;
    std::set<std::string> m_delivered;
    std::vector<std::string> m_deliveredOrder;
};

}  // namespace Qn
