/*
 * Sends statistics calls to the Java layer by method name through AndroidBridge::CallFun, with the
 * arguments packed into JavaArgs. TjManager turns attribute maps into JSON where the interface
 * wants text and passes the call to mInterface, which init sets to a TjAndroid.
 * TjStatisticsReports is a second way in: it fetches the manager for each report and drops the
 * report when there is none. No result comes back to the caller.
 */
#include "Game/platform_bridge/TjManager.h"

#include "Game/platform_bridge/AndroidBridge.h"
#include "Game/platform_bridge/IStatisticsReports.h"
#include "Game/platform_bridge/ToolManager.h"

namespace Qn {

namespace {
AndroidBridge& Bridge() { return AndroidBridge::Instance(); }
}  // namespace

// The three overloads here call the same Java name and differ only in their arguments, so the
// order and types of the arguments matter as much as the name.
void TjAndroid::TJCustomEvent(const std::string& eventId) { Bridge().CallFun("TJCustomEvent", JavaArgs{eventId}); }
void TjAndroid::TJCustomEvent(const std::string& eventId, const std::string& label) {
    Bridge().CallFun("TJCustomEvent", JavaArgs{eventId, label});
}
// An unset map is not handled here but handed to DicToMap like any other.
void TjAndroid::TJCustomEvent(const std::string& eventId, const std::optional<TextMap>& attributes) {
    Bridge().CallFun("TJCustomEvent", JavaArgs{eventId, AndroidBridge::DicToMap(attributes)});
}
void TjAndroid::TJEventValue(const std::string& eventId, const std::optional<TextMap>& attributes, int32_t duration) {
    Bridge().CallFun("TJEventValue", JavaArgs{eventId, AndroidBridge::DicToMap(attributes), duration});
}
void TjAndroid::StartLevel(const std::string& level) { Bridge().CallFun("startLevel", JavaArgs{level}); }
void TjAndroid::FinishLevel(const std::string& level, const std::string& score) {
    Bridge().CallFun("finishLevel", JavaArgs{level, score});
}
void TjAndroid::FailLevel(const std::string& level, const std::string& score) {
    Bridge().CallFun("failLevel", JavaArgs{level, score});
}
void TjAndroid::TJPay(double money, double coin, int32_t source) {
    Bridge().CallFun("TJPay", JavaArgs{money, coin, source});
}
void TjAndroid::TJPayAndBuy(double money, const std::string& item, int32_t number, double price, int32_t source) {
    Bridge().CallFun("TJPayAndBuy", JavaArgs{money, item, number, price, source});
}
void TjAndroid::onPageStart(const std::string& sid) { Bridge().CallFun("onPageStart", JavaArgs{sid}); }
void TjAndroid::onPageEnd(const std::string& sid) { Bridge().CallFun("onPageEnd", JavaArgs{sid}); }
// The Java name has a prefix that the C++ name lacks, so searching for one will not find the
// other.
void TjAndroid::ChargeResult(const std::string& tradeId) { Bridge().CallFun("TJChargeResult", JavaArgs{tradeId}); }
void TjAndroid::TjPayCharge(const std::string& orderId, int32_t payStatus, bool isReplenish) {
    // The flag travels as an int32, true as 1 and false as 0, not as a boolean.
    Bridge().CallFun("TJPayCharge", JavaArgs{orderId, payStatus, int32_t(isReplenish ? 1 : 0)});
}
void TjAndroid::SetTjParameter(const std::string& json) { Bridge().CallFun("setTjParameter", JavaArgs{json}); }
// The Java method is called setTrackArtifact, unlike the C++ name.
void TjAndroid::SetTjArtifact(const std::string& json) { Bridge().CallFun("setTrackArtifact", JavaArgs{json}); }
void TjAndroid::SetCommonParameter(const std::string& json) {
    Bridge().CallFun("setCommonParameter", JavaArgs{json});
}
void TjAndroid::SetALiYunUpData(const std::string& data) { Bridge().CallFun("setALiYunUpData", JavaArgs{data}); }

void TjManager::init() {
    // The test lets init run again without replacing an interface that is already set.
    if (!mInterface) {
        mInterface = std::make_unique<TjAndroid>();
        // TjAndroid does not override init, so this runs the empty one in TjBase; a platform class
        // that needs setup gets its chance here.
        mInterface->init();
    }
}

// Goes through ChargeResult, not through the interface method that shares this name, so Java
// receives the same call as from TJChargeResult. The only difference is the log line.
void TjManager::TjPayOnAccount(const std::string& tradeId) {
    Extend::Log::Debug("PAY", "Pay On Account 上报");
    mInterface->ChargeResult(tradeId);
}

// Asked for at each report: the manager is made on the first one and is gone once the application quits.
namespace {
// Instance returns null once the application is quitting, which is why each caller below tests the
// pointer. Keeping the pointer between reports would skip that test.
TjManager* Live() { return TjManager::Instance(); }
}  // namespace

void TjStatisticsReports::TJCustomEvent(const std::string& eventId) {
    if (auto* tj = Live()) tj->TJCustomEvent(eventId);
}
void TjStatisticsReports::TJCustomEvent(const std::string& eventId, const TextMap& attributes) {
    if (auto* tj = Live()) tj->TJCustomEvent(eventId, attributes);
}
void TjStatisticsReports::SetTjActivityProgress(const std::string& json) {
    if (auto* tj = Live()) tj->SetTjActivityProgress(json);
}
void TjStatisticsReports::TjSendTrackingEvent(const std::string& eventId, const std::string& value) {
    if (auto* tj = Live()) tj->TjSendTrackingEvent(eventId, value);
}
void TjStatisticsReports::TjPayOnAccount(const std::string& orderId) {
    if (auto* tj = Live()) tj->TjPayOnAccount(orderId);
}

// Values stay texts: the pairs level=3 and coin=10 become {"level":"3","coin":"10"}.
std::string TjManager::AttributesToJson(const TextMap& attributes) { return ToolManager::JsonObject(attributes); }

// Level "12" is sent as {"level_id":"12"} through the same parameter call as the activity
// progress.
void TjManager::SetTjLevelId(const std::string& levelId) {
    mInterface->SetTjParameter(ToolManager::JsonObject({{"level_id", levelId}}));
}

// The argument must be one complete JSON value, since it is joined in without parsing: [1,2] gives
// {"activities":[1,2]}. Plain text would have to be quoted and escaped by the caller first.
void TjManager::SetTjActivityProgress(const std::string& json) {
    // The progress is already JSON; it goes in as it is.
    mInterface->SetTjParameter("{\"activities\":" + json + "}");
}

void TjManager::SetTjArtifact(const TextMap& attributes) {
    const std::string json = AttributesToJson(attributes);
    // An empty map is only left out of the log; the call below is still made with its JSON.
    if (!attributes.empty()) Extend::Log::Debug("TJ", "SetTjArtifact = " + json);
    mInterface->SetTjArtifact(json);
}

void TjManager::SetTjExtraData(const TextMap& attributes) {
    const std::string json = AttributesToJson(attributes);
    if (!attributes.empty()) Extend::Log::Debug("TJ", "SetTjExtraData = " + json);
    mInterface->SetTjExtraData(json);
}

void TjManager::SetCommonParameter(const TextMap& dic) { mInterface->SetCommonParameter(AttributesToJson(dic)); }

}  // namespace Qn
