/*
 * Declares the set of payment operations PayManager calls, with defaults that let a platform
 * implement only what it has, and the Android class that overrides most of them. Operations fall
 * into two kinds: queries that return their value at once, and requests that return nothing and
 * are answered later by a message to PayManager. PayManager therefore registers a callback before
 * it makes such a request. An operation that PayAndroid leaves out keeps the default from PayBase.
 */
#pragma once
// The payment platform interface: every operation does nothing by default
// and answers the value shown; the Android form forwards to the bridge class
// (or the current activity) by Java method name.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Game/platform_bridge/PayParam.h"
#include "Game/platform_bridge/Records.h"

namespace Qn {

// No operation is pure virtual, so a platform can override a few and leave the rest. Adding one
// here does not force a change in the derived classes, but a misspelt override without the
// override keyword would silently leave the default in use.
class PayBase {
public:
    // Lets a platform object be destroyed through a PayBase pointer.
    virtual ~PayBase() = default;
    // PayManager calls this once, right after it creates the platform object. PayAndroid does not
    // override it.
    virtual void init() {}
    // The overloads differ only in their parameter lists. The outcome is not returned: it arrives
    // as a text answer that PayManager matches to the waiting order by pay id and, where one was
    // given, user data.
    virtual void OrderPay(int32_t /*payId*/) {}
    virtual void OrderPay(int32_t /*payId*/, int32_t /*price*/) {}
    virtual void OrderPay(int32_t /*payId*/, const std::string& /*userData*/) {}
    virtual void OrderPay(int32_t /*payId*/, int32_t /*price*/, const std::string& /*userData*/) {}
    virtual void OrderPay(int32_t /*payId*/, int32_t /*price*/, int32_t /*type*/, const std::string& /*userData*/) {}
    virtual void OrderPay(int32_t /*payId*/, int32_t /*price*/, const std::string& /*giftId*/,
                          const std::string& /*giftType*/, int32_t /*giftNum*/, const std::string& /*levelId*/,
                          const std::string& /*tokenType*/, const std::string& /*userdata*/,
                          const std::string& /*payPush*/) {}
    // The same nine parameters as the form above with a product id at the end, so leaving out the
    // last argument selects the other overload without an error.
    virtual void OrderPay(int32_t /*payId*/, int32_t /*price*/, const std::string& /*giftId*/,
                          const std::string& /*giftType*/, int32_t /*giftNum*/, const std::string& /*levelId*/,
                          const std::string& /*tokenType*/, const std::string& /*userdata*/,
                          const std::string& /*payPush*/, const std::string& /*productId*/) {}
    // Here the third parameter is the payment description and there is no gift count, so arguments
    // cannot be carried over from the forms above by position.
    virtual void OrderPay(int32_t /*payId*/, int32_t /*price*/, const std::string& /*payDesc*/,
                          const std::string& /*giftId*/, const std::string& /*giftType*/,
                          const std::string& /*levelId*/, const std::string& /*tokenType*/,
                          const std::string& /*userData*/, const std::string& /*payPush*/,
                          const std::string& /*userId*/, const std::string& /*custom*/) {}
    // The optional lets a caller pass no map at all, which is distinct from an empty one.
    virtual void OrderPay(const std::optional<TextMap>& /*map*/, bool /*isUseConfig*/) {}
    virtual void OrderPay(const std::string& /*json*/) {}
    virtual void MiniPay(const std::string& /*ver*/, const std::string& /*json*/) {}
    virtual void MiniPay(const PayParam& /*param*/) {}
    // Decides the path of PayManager's ShowExitPanel: true leads to OpenExitGame, false to the
    // game's own ExitPanel objects. A platform without an exit dialog has to answer false for that
    // panel to appear.
    virtual bool IsSupportExit() { return true; }
    virtual void OpenExitGame() {}
    virtual bool IsMoreGameBtn() { return false; }
    virtual void OpenMoreGame() {}
    virtual bool IsPayReady() { return true; }
    virtual std::string GetDefaultFeeInfo() { return {}; }
    virtual int32_t GetDefaultPayType() { return 0; }
    virtual bool IsBillingPointExist(const std::string& /*billingPoint*/) { return true; }
    virtual int32_t GetButtonType(int32_t /*id*/) { return 0; }
    virtual int32_t GetMarketType() { return 0; }
    virtual int32_t GetGiftCtrlFlagUse(int32_t /*giftId*/) { return 0; }
    virtual void OrderPayWithType(int32_t /*payId*/, int32_t /*price*/, int32_t /*payType*/,
                                  const std::string& /*userData*/) {}
    virtual void OpenMarket(const std::string& /*packageName*/) {}
    virtual void OpenAppraise() {}
    // Three separate lists of lost payments exist, by pay id, by trade id and by trade info, and
    // each has its own clearing method.
    virtual std::vector<int32_t> GetLostPayList() { return {}; }
    virtual void ClearPayList(int32_t /*payId*/) {}
    virtual std::vector<std::string> GetLostTradeIdList() { return {}; }
    virtual void ClearTradeIdList(const std::string& /*tradeId*/) {}
    // The order id is not returned. PayManager queues a callback under "generate" before this call
    // and gives it the answer.
    virtual void GetTradeOrderId(const std::string& /*userId*/, const std::string& /*custom*/, int32_t /*payId*/,
                                 int32_t /*payPrice*/, const std::string& /*payDesc*/) {}
    virtual void ConsumeOrder(const std::string& /*orderId*/) {}
    // Serves two callers in PayManager: CheckOrder waits for a payment answer, QueryOrder for an
    // order answer under "query".
    virtual void QueryOrder(const std::string& /*orderId*/) {}
    virtual void ShowPayFailDialog() {}
    virtual void SetPayWxFirst() {}
    virtual void SetPayZfbFirst() {}
    // PayManager reads each entry as trade id, pay id and user data joined by '#', for example
    // T1#7#box.
    virtual std::vector<std::string> GetLostTradeInfoList() { return {}; }
    // Called when the game confirms a delivery and again when a delivered trade is reported once
    // more, so an override has to cope with an id it has already cleared.
    virtual void ClearTradeInfoList(const std::string& /*tradeId*/) {}
    virtual void GetLostOrder() {}
    virtual void SetConsumeOrderSwitch(bool /*on*/) {}
    virtual bool GetConsumeOrderSwitch() { return true; }
    virtual std::string GetUnshippedOrderList() { return {}; }
    virtual std::string ConsumePayOrder(const std::string& /*orderId*/) { return {}; }
    virtual std::string GetFeeInfoByType(int32_t /*payType*/) { return {}; }
    // PayManager takes empty text as "no such item" and does not try to parse it.
    virtual std::string GetFeeItemByTypeAndId(int32_t /*payType*/, int32_t /*payId*/) { return {}; }
    virtual std::string GetDefaultFeeItem(int32_t /*payId*/) { return {}; }
    virtual void DeductVirtualCoins() {}
    // PayManager calls this after storing the lost-order handler, since replayed trades may be
    // answered right away.
    virtual void ReplenishmentPayOrder() {}
    // Shares the "shipped" callback queue with GetLostOrder in PayManager.
    virtual void GetUnshippedOrderListInThread() {}
    virtual void TtConsumeOrder(const std::string& /*orderId*/, const std::string& /*timeTag*/) {}
    virtual void OnShow(bool /*show*/) {}
    virtual bool ContainsOrder(const std::string& /*text*/) { return false; }
};

class PayAndroid : public PayBase {
public:
    using PayBase::OrderPay;
    // The using declaration above is needed because declaring any OrderPay here hides all the
    // inherited ones; without it the two longer overloads, which have no override here, could not
    // be called on a PayAndroid.
    void OrderPay(int32_t payId) override;
    void OrderPay(int32_t payId, int32_t price) override;
    void OrderPay(int32_t payId, const std::string& userData) override;
    void OrderPay(int32_t payId, int32_t price, const std::string& userData) override;
    void OrderPay(int32_t payId, int32_t price, int32_t type, const std::string& userData) override;
    void OrderPay(int32_t payId, int32_t price, const std::string& giftId, const std::string& giftType,
                  int32_t giftNum, const std::string& levelId, const std::string& tokenType,
                  const std::string& userdata, const std::string& payPush) override;
    void OrderPay(const std::optional<TextMap>& map, bool isUseConfig) override;
    void OrderPay(const std::string& json) override;
    bool IsSupportExit() override;
    void OpenExitGame() override;
    bool IsMoreGameBtn() override;
    void OpenMoreGame() override;
    bool IsPayReady() override;
    std::string GetDefaultFeeInfo() override;
    int32_t GetDefaultPayType() override;
    bool IsBillingPointExist(const std::string& billingPoint) override;
    int32_t GetButtonType(int32_t id) override;
    int32_t GetMarketType() override;
    int32_t GetGiftCtrlFlagUse(int32_t giftId) override;
    void OrderPayWithType(int32_t payId, int32_t price, int32_t payType, const std::string& userData) override;
    void OpenMarket(const std::string& packageName) override;
    void OpenAppraise() override;
    std::vector<int32_t> GetLostPayList() override;
    // Takes a pay id, not a trade id; the trade lists have their own clearing calls.
    void ClearPayList(int32_t payId) override;
    std::vector<std::string> GetLostTradeIdList() override;
    void ClearTradeIdList(const std::string& tradeId) override;
    void QueryOrder(const std::string& orderId) override;
    void ShowPayFailDialog() override;
    void SetPayWxFirst() override;
    void SetPayZfbFirst() override;
    std::vector<std::string> GetLostTradeInfoList() override;
    void ClearTradeInfoList(const std::string& tradeId) override;
    void SetConsumeOrderSwitch(bool on) override;
    bool GetConsumeOrderSwitch() override;
    std::string GetUnshippedOrderList() override;
    std::string ConsumePayOrder(const std::string& orderId) override;
    std::string GetFeeInfoByType(int32_t payType) override;
    std::string GetFeeItemByTypeAndId(int32_t payType, int32_t payId) override;
    std::string GetDefaultFeeItem(int32_t payId) override;
    void ReplenishmentPayOrder() override;
    void GetUnshippedOrderListInThread() override;
};

}  // namespace Qn
