/*
 * Forwards payment operations to Java by method name, packing the C++ arguments into a JavaArgs
 * list in the order the Java method takes them. Most of the calls go through CallFun to the bridge
 * class, while the lists of lost payments and the dialog and pay-order settings go through
 * CallActivityFun to the current activity. The class keeps no state. Orders return nothing here:
 * their outcome reaches PayManager later as a text message.
 */
#include "Game/platform_bridge/AndroidBridge.h"
#include "Game/platform_bridge/PayBase.h"

namespace Qn {

namespace {
// Fetched anew for each call, so PayAndroid holds no reference to the bridge.
AndroidBridge& Bridge() { return AndroidBridge::Instance(); }
}  // namespace

// All the OrderPay forms call the same Java name, so the number, types and order of the arguments
// are what tells them apart. Changing one JavaArgs list can select another Java method or none.
void PayAndroid::OrderPay(int32_t payId) { Bridge().CallFun("orderPay", JavaArgs{payId}); }
void PayAndroid::OrderPay(int32_t payId, int32_t price) { Bridge().CallFun("orderPay", JavaArgs{payId, price}); }
void PayAndroid::OrderPay(int32_t payId, const std::string& userData) {
    Bridge().CallFun("orderPay", JavaArgs{payId, userData});
}
void PayAndroid::OrderPay(int32_t payId, int32_t price, const std::string& userData) {
    Bridge().CallFun("orderPay", JavaArgs{payId, price, userData});
}
// The type sits between price and user data, as in orderPayWithType below, but this form goes to
// the plain orderPay.
void PayAndroid::OrderPay(int32_t payId, int32_t price, int32_t type, const std::string& userData) {
    Bridge().CallFun("orderPay", JavaArgs{payId, price, type, userData});
}
void PayAndroid::OrderPay(int32_t payId, int32_t price, const std::string& giftId, const std::string& giftType,
                          int32_t giftNum, const std::string& levelId, const std::string& tokenType,
                          const std::string& userdata, const std::string& payPush) {
    Bridge().CallFun("orderPay",
                     JavaArgs{payId, price, giftId, giftType, giftNum, levelId, tokenType, userdata, payPush});
}
void PayAndroid::OrderPay(const std::optional<TextMap>& map, bool isUseConfig) {
    // The flag goes first and as an integer, the reverse of the C++ parameter order: a map with
    // isUseConfig true is sent as 1 followed by the converted map.
    Bridge().CallFun("orderPay", JavaArgs{int32_t(isUseConfig ? 1 : 0), AndroidBridge::DicToMap(map)});
}
void PayAndroid::OrderPay(const std::string& json) { Bridge().CallFun("orderPay", JavaArgs{json}); }
// The type in angle brackets is the result type asked of Java, so it has to agree with what the
// Java method returns.
bool PayAndroid::IsSupportExit() { return Bridge().CallFun<bool>("isSupportExit"); }
void PayAndroid::OpenExitGame() { Bridge().CallFun("openExitGame"); }
bool PayAndroid::IsMoreGameBtn() { return Bridge().CallFun<bool>("isMoreGameBtn"); }
void PayAndroid::OpenMoreGame() { Bridge().CallFun("openMoreGame"); }
bool PayAndroid::IsPayReady() { return Bridge().CallFun<bool>("isPayReady"); }
std::string PayAndroid::GetDefaultFeeInfo() { return Bridge().CallFun<std::string>("getDefaultFeeInfo"); }
int32_t PayAndroid::GetDefaultPayType() { return Bridge().CallFun<int32_t>("getDefaultPayType"); }
bool PayAndroid::IsBillingPointExist(const std::string& billingPoint) {
    return Bridge().CallFun<bool>("isBillingPointExist", JavaArgs{billingPoint});
}
int32_t PayAndroid::GetButtonType(int32_t id) { return Bridge().CallFun<int32_t>("getButtonType", JavaArgs{id}); }
int32_t PayAndroid::GetMarketType() { return Bridge().CallFun<int32_t>("getMarketType"); }
int32_t PayAndroid::GetGiftCtrlFlagUse(int32_t giftId) {
    return Bridge().CallFun<int32_t>("getGiftCtrlFlagUse", JavaArgs{giftId});
}
void PayAndroid::OrderPayWithType(int32_t payId, int32_t price, int32_t payType, const std::string& userData) {
    Bridge().CallFun("orderPayWithType", JavaArgs{payId, price, payType, userData});
}
void PayAndroid::OpenMarket(const std::string& packageName) { Bridge().CallFun("openMarket", JavaArgs{packageName}); }
void PayAndroid::OpenAppraise() { Bridge().CallFun("openAppraise"); }
std::vector<int32_t> PayAndroid::GetLostPayList() {
    // The Java name is GetPayList, without the "Lost" of the C++ name, and it is looked up on the
    // activity rather than on the bridge class.
    return Bridge().CallActivityFun<std::vector<int32_t>>("GetPayList");
}
// Clears by pay id, whereas the two trade lists below are cleared by trade id.
void PayAndroid::ClearPayList(int32_t payId) { Bridge().CallActivityFun("ClearPayList", JavaArgs{payId}); }
std::vector<std::string> PayAndroid::GetLostTradeIdList() {
    return Bridge().CallActivityFun<std::vector<std::string>>("GetLostTradeIdList");
}
void PayAndroid::ClearTradeIdList(const std::string& tradeId) {
    Bridge().CallActivityFun("ClearTradeIdList", JavaArgs{tradeId});
}
// The Java name differs here too: checkOrderId. No result comes back from the call itself, so the
// caller has to register for the answer beforehand.
void PayAndroid::QueryOrder(const std::string& orderId) { Bridge().CallFun("checkOrderId", JavaArgs{orderId}); }
void PayAndroid::ShowPayFailDialog() { Bridge().CallActivityFun("showPayFailDialog"); }
void PayAndroid::SetPayWxFirst() { Bridge().CallActivityFun("setPayWxFirst"); }
void PayAndroid::SetPayZfbFirst() { Bridge().CallActivityFun("setPayZfbFirst"); }
std::vector<std::string> PayAndroid::GetLostTradeInfoList() {
    return Bridge().CallActivityFun<std::vector<std::string>>("GetLostTradeInfoList");
}
void PayAndroid::ClearTradeInfoList(const std::string& tradeId) {
    Bridge().CallActivityFun("ClearTradeInfoList", JavaArgs{tradeId});
}
// Passed as a real boolean, unlike the flag of the map form of OrderPay, which goes as 1 or 0.
void PayAndroid::SetConsumeOrderSwitch(bool on) { Bridge().CallFun("setConsumeOrderSwitch", JavaArgs{on}); }
bool PayAndroid::GetConsumeOrderSwitch() { return Bridge().CallFun<bool>("getConsumeOrderSwitch"); }
std::string PayAndroid::GetUnshippedOrderList() { return Bridge().CallFun<std::string>("getUnshippedOrderList"); }
// The result is returned directly as text, so this does not pass through PayManager's answer
// queues.
std::string PayAndroid::ConsumePayOrder(const std::string& orderId) {
    return Bridge().CallFun<std::string>("consumePayOrder", JavaArgs{orderId});
}
std::string PayAndroid::GetFeeInfoByType(int32_t payType) {
    return Bridge().CallFun<std::string>("getFeeInfoByType", JavaArgs{payType});
}
std::string PayAndroid::GetFeeItemByTypeAndId(int32_t payType, int32_t payId) {
    return Bridge().CallFun<std::string>("getFeeItemByTypeAndId", JavaArgs{payType, payId});
}
std::string PayAndroid::GetDefaultFeeItem(int32_t payId) {
    return Bridge().CallFun<std::string>("getDefaultFeeItem", JavaArgs{payId});
}
void PayAndroid::ReplenishmentPayOrder() { Bridge().CallFun("replenishmentPayOrder"); }
// Returns at once with no list; GetUnshippedOrderList above is the form that hands the text back
// directly.
void PayAndroid::GetUnshippedOrderListInThread() { Bridge().CallFun("getUnshippedOrderListInThread"); }

}  // namespace Qn
