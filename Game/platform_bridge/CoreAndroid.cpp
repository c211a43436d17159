#include "Game/platform_bridge/CoreAndroid.h"

#include "Game/platform_bridge/AndroidBridge.h"

namespace Qn {

namespace {
AndroidBridge& Bridge() { return AndroidBridge::Instance(); }
}  // namespace

std::string CoreAndroid::GetAppName() {
    return Bridge().CallFun<std::string>("getAppName");
}

std::string CoreAndroid::GetChannel() {
    return Bridge().CallFun<std::string>("getChannel");
}

std::string CoreAndroid::GetPrjid() {
    return Bridge().CallFun<std::string>("getPrjid");
}

std::string CoreAndroid::GetAppid() {
    return Bridge().CallFun<std::string>("getAppid");
}

std::string CoreAndroid::GetLsn() {
    return Bridge().CallFun<std::string>("getLsn");
}

std::string CoreAndroid::GetCLsn() {
    return Bridge().CallFun<std::string>("getCLsn");
}

std::string CoreAndroid::GetUuid() {
    return Bridge().CallFun<std::string>("getUuid");
}

std::string CoreAndroid::GetImsi() {
    return Bridge().CallFun<std::string>("getImsi");
}

std::string CoreAndroid::GetImei() {
    return Bridge().CallFun<std::string>("getImei");
}

std::string CoreAndroid::GetOaid() {
    return Bridge().CallFun<std::string>("getOaid");
}

std::string CoreAndroid::GetAndroidId() {
    return Bridge().CallFun<std::string>("getAndroidId");
}

std::string CoreAndroid::GetAppKey() {
    return Bridge().CallFun<std::string>("getAppKey");
}

int32_t CoreAndroid::GetNetState() {
    return Bridge().CallFun<int32_t>("getNetState");
}

std::string CoreAndroid::GetPackageName() {
    return Bridge().CallFun<std::string>("getPkgName");
}

std::string CoreAndroid::GetVerName() {
    return Bridge().CallFun<std::string>("getVerName");
}

bool CoreAndroid::GetAuditSwitch() {
    return Bridge().CallFun<bool>("getAuditSwitch");
}

std::string CoreAndroid::GetCustomSwitch(const std::string& key) {
    return Bridge().CallFun<std::string>("getCustomSwitch", JavaArgs{key});
}

bool CoreAndroid::GetIsHarmonyOs() {
    return Bridge().CallFun<int32_t>("getIsHarmonyOs") == 1;
}

std::string CoreAndroid::getBuyChannel() {
    return Bridge().CallFun<std::string>("getBuyChannel");
}

std::string CoreAndroid::getBuyUserId() {
    return Bridge().CallFun<std::string>("getBuyUserId");
}

std::string CoreAndroid::getOpenGLVersion() {
    return Bridge().CallFun<std::string>("getOpenGLVersion");
}

std::string CoreAndroid::getJvid() {
    return Bridge().CallFun<std::string>("getJvid");
}

std::string CoreAndroid::getTasksActivities() {
    return Bridge().CallFun<std::string>("getTasksActvitys");
}

std::string CoreAndroid::GetCity() {
    return Bridge().CallFun<std::string>("getCity");
}

std::string CoreAndroid::GetIp() {
    return Bridge().CallFun<std::string>("getIp");
}

std::string CoreAndroid::GetHostUrl(const std::string& host, const std::string& pro) {
    return Bridge().CallFun<std::string>("getHostUrl", JavaArgs{host, pro});
}

bool CoreAndroid::IsExistModule(const std::string& moduleName) {
    return Bridge().CallFun<bool>("isExistModule", JavaArgs{moduleName});
}

std::string CoreAndroid::GetLaunchOption() {
    return Bridge().CallFun<std::string>("getLaunchOption");
}

std::string CoreAndroid::getUpdateInfo() {
    return Bridge().CallFun<std::string>("getUpdateInfo");
}

void CoreAndroid::SetGameName(const std::string& gameName) {
    Bridge().CallFun("setGameName", JavaArgs{gameName});
}

void CoreAndroid::setIsShowLog(bool flag) {
    Bridge().CallFun("setLogFlag", JavaArgs{flag});
}

void CoreAndroid::SetLoginId(const std::string& loginId) {
    Bridge().CallFun("setAccountId", JavaArgs{loginId});
}

void CoreAndroid::setNodeInfo(const std::string& nodeInfo) {
    Bridge().CallFun("setNodeInfo", JavaArgs{nodeInfo});
}

void CoreAndroid::GetLocationInfo() {
    Bridge().CallFun("getLocationInfo");
}

void CoreAndroid::OpenActivityPage() {
    Bridge().CallFun("openActivityPage");
}

void CoreAndroid::OpenActivityNotice() {
    Bridge().CallFun("openActivityNotice");
}

void CoreAndroid::OpenRank() {
    Bridge().CallFun("openRank");
}

void CoreAndroid::OpenUserAgreement() {
    Bridge().CallFun("openUserAgreement");
}

void CoreAndroid::OpenPrivacyPolicy() {
    Bridge().CallFun("openPrivacyPolicy");
}

void CoreAndroid::OpenUserAgreementByWeb() {
    Bridge().CallFun("openUserAgreementByWeb");
}

void CoreAndroid::OpenUserAgreementNoCompany() {
    Bridge().CallFun("openUserAgreementNoCompany");
}

void CoreAndroid::OpenFeedback() {
    Bridge().CallFun("openFeedback");
}

void CoreAndroid::OpenMarketPlus(const std::string& url, const std::string& param) {
    Bridge().CallFun("openMarketPlus", JavaArgs{url, param});
}

void CoreAndroid::OpenUrl(const std::string& url) {
    Bridge().CallFun("openUrl", JavaArgs{url});
}

void CoreAndroid::OpenInnerUrl(const std::string& url) {
    Bridge().CallFun("openInnerUrl", JavaArgs{url});
}

void CoreAndroid::OpenDialogWeb(const std::string& url, const std::string& title) {
    Bridge().CallFun("openDialogWeb", JavaArgs{url, title});
}

void CoreAndroid::OpenActivityWeb(const std::string& url, const std::string& title) {
    Bridge().CallFun("openActivityWeb", JavaArgs{url, title});
}

bool CoreAndroid::openDeepLink(const std::string& openUrl) {
    return Bridge().CallFun<int32_t>("openDeepLink", JavaArgs{openUrl}) == 1;
}

bool CoreAndroid::openZfbDp() {
    return Bridge().CallFun<int32_t>("openZfbDp") == 1;
}

void CoreAndroid::OpenClientCenter(const std::string& title, const std::string& loginId) {
    Bridge().CallFun("openClientCenter", JavaArgs{title, loginId, true});
}

void CoreAndroid::OpenQuestionnaire(const std::string& url) {
    Bridge().CallFun("openQuestionnaire", JavaArgs{url});
}

bool CoreAndroid::OpenNotificationSettings() {
    return Bridge().CallFun<bool>("openNotificationSettings");
}

void CoreAndroid::OpenDB() {
    Bridge().CallFun("openDB");
}

void CoreAndroid::OpenWebGLGame(const std::string& url) {
    Bridge().CallFun("OpenWebGLGame", JavaArgs{url});
}

void CoreAndroid::PullLaunchAppList(const std::string& url) {
    Bridge().CallFun("pullLaunchAppList", JavaArgs{url});
}

void CoreAndroid::ShowYXDebugDialog() {
    Bridge().CallFun("showYXDebugDialog");
}

void CoreAndroid::CloseAccount() {
    Bridge().CallFun("closeAccount");
}

void CoreAndroid::NotifyNotification(int32_t id, const std::string& body, int64_t fireDate, int32_t unitInterval, const std::optional<TextMap>& userinfo) {
    Bridge().CallFun("notifyNotification", JavaArgs{int32_t(id), body, int64_t(fireDate), int32_t(unitInterval), AndroidBridge::DicToMap(userinfo)});
}

void CoreAndroid::CancleNotification(int32_t id) {
    Bridge().CallFun("cancleNotification", JavaArgs{int32_t(id)});
}

bool CoreAndroid::CDKeyIsSupport() {
    return Bridge().CallFun<bool>("CDKeyIsSupport");
}

bool CoreAndroid::isRedeemEnable() {
    return Bridge().CallFun<bool>("redeemEnable");
}

void CoreAndroid::gameSystemInviteShare(const std::string& loginId) { Bridge().CallFun("gameSystemInviteShare", JavaArgs{loginId}); }

void CoreAndroid::gameSystemUseInviteCode(const std::string& loginId, const std::string& code) {
    Bridge().CallFun("gameSystemUseInviteCode", JavaArgs{loginId, code});
}

void CoreAndroid::UseCDKey(const std::string& dhm) {
    Bridge().CallFun("useCDKey", JavaArgs{dhm});
}

void CoreAndroid::GetCDKeyInfo(const std::string& dhm) {
    Bridge().CallFun("getDhmInfo", JavaArgs{dhm});
}

void CoreAndroid::InitGameConfig(int32_t version) {
    Bridge().CallFun("initGameConfig", JavaArgs{int32_t(version)});
}

std::string CoreAndroid::GetConfigValue(const std::string& key) {
    return Bridge().CallFun<std::string>("getConfigValue", JavaArgs{key});
}

std::string CoreAndroid::getConfigTamberlyValue(const std::string& key) {
    return Bridge().CallFun<std::string>("getConfigTamberlyValue", JavaArgs{key});
}

std::string CoreAndroid::getAssetsFileData(const std::string& fileName) {
    return Bridge().CallFun<std::string>("getAssetsFileData", JavaArgs{fileName});
}

void CoreAndroid::GetIntegralData() {
    Bridge().CallFun("getIntegralData");
}

void CoreAndroid::OpenIntegralActivity() {
    Bridge().CallFun("openIntegralActivity");
}

void CoreAndroid::ReportIntegral(const std::string& json) {
    Bridge().CallFun("reportIntegral", JavaArgs{json});
}

void CoreAndroid::getProductData() {
    Bridge().CallFun("getProdouctData");
}

void CoreAndroid::getOrderData(const std::string& outOrderId) {
    Bridge().CallFun("getOrderData", JavaArgs{outOrderId});
}

void CoreAndroid::getLostOrderData() {
    Bridge().CallFun("getLostOrderData");
}

void CoreAndroid::updateOrderState(const std::string& orderList) {
    Bridge().CallFun("updateOrderState", JavaArgs{orderList});
}

void CoreAndroid::getProductDataV3() {
    Bridge().CallFun("getProdouctDataV3");
}

void CoreAndroid::getOrderDataV3(const std::string& outOrderId) {
    Bridge().CallFun("getOrderDataV3", JavaArgs{outOrderId});
}

void CoreAndroid::getLostOrderDataV3() {
    Bridge().CallFun("getLostOrderDataV3");
}

void CoreAndroid::updateOrderStateV3(const std::string& orderList) {
    Bridge().CallFun("updateOrderStateV3", JavaArgs{orderList});
}

void CoreAndroid::openNewIntegralActivity(const std::string& actJson) {
    Bridge().CallFun("openNewIntegralActivity", JavaArgs{actJson});
}

void CoreAndroid::openNewIntegralActivityV3(const std::string& actJson) {
    Bridge().CallFun("openNewIntegralActivityV3", JavaArgs{actJson});
}

void CoreAndroid::openQuestionH5(const std::string& winId) {
    Bridge().CallFun("openQuestionH5", JavaArgs{winId});
}

void CoreAndroid::getQuestionWinConfig() {
    Bridge().CallFun("getQuestionWinConfig");
}

void CoreAndroid::getVerForNet() {
    Bridge().CallFun("getVerForNet");
}

int32_t CoreAndroid::getQuestionResState() {
    return Bridge().CallFun<int32_t>("getQuestionResState");
}

void CoreAndroid::openSurveyH5(const std::string& winId) {
    Bridge().CallFun("openSurveyH5", JavaArgs{winId});
}

void CoreAndroid::getSurveyWinConfig() {
    Bridge().CallFun("getSurveyWinConfig");
}

void CoreAndroid::getSurveyVerForNet() {
    Bridge().CallFun("getSurveyVerForNet");
}

int32_t CoreAndroid::getSurveyResState() {
    return Bridge().CallFun<int32_t>("getSurveyResState");
}

void CoreAndroid::RequestPermission(const std::string& per) {
    Bridge().CallFun("requestPermissions", JavaArgs{per});
}

bool CoreAndroid::GrantedPermission(const std::string& per) {
    return Bridge().CallFun<bool>("grantedPermission", JavaArgs{per});
}

void CoreAndroid::SetAuthForceClose(bool isForce) {
    Bridge().CallFun("setAuthForceClose", JavaArgs{isForce});
}

int32_t CoreAndroid::GetAuthState() {
    return Bridge().CallFun<int32_t>("authState");
}

void CoreAndroid::AuthCertify(const std::string& name, const std::string& cardId) {
    Bridge().CallFun("certification", JavaArgs{name, cardId});
}

bool CoreAndroid::IdentityCardVerification(const std::string& cardId) {
    return Bridge().CallFun<bool>("identityCardVerification", JavaArgs{cardId});
}

void CoreAndroid::GameHolidays() {
    Bridge().CallFun("gameHolidays");
}

void CoreAndroid::GetAccountLevel() {
    Bridge().CallFun("getAccountLevel");
}

void CoreAndroid::SumbitRankData(const std::string& userId, int32_t level, int32_t score, int32_t usedCoins, int32_t leftCoins) {
    Bridge().CallFun("sumbitRankData", JavaArgs{userId, int32_t(level), int32_t(score), int32_t(usedCoins), int32_t(leftCoins)});
}

void CoreAndroid::wordFilterUpdate() {
    Bridge().CallFun("wordFilterUpdate");
}

std::string CoreAndroid::wordFilter(const std::string& sentence) {
    return Bridge().CallFun<std::string>("wordFilter", JavaArgs{sentence});
}

void CoreAndroid::ReportAbTestAction(const std::string& action) {
    Bridge().CallFun("reportAbTestAction", JavaArgs{action});
}

void CoreAndroid::setSceneName(const std::string& name) {
    Bridge().CallFun("setSceneName", JavaArgs{name});
}

void CoreAndroid::gameSystemLogin(const std::string& openId, const std::string& wxName, const std::string& wxHead, int32_t accountType, int32_t lv, int32_t level, int32_t gold, const std::string& itemList, bool /*force*/) {
    Bridge().CallFun("gameSystemLogin", JavaArgs{std::string(), std::string(), std::string(), int32_t(lv), int32_t(level), int32_t(gold), int32_t(accountType), itemList, openId, wxName, wxHead});
}

void CoreAndroid::gameSystemLogin(const std::string& openId, const std::string& wxName, const std::string& wxHead, int32_t accountType, int32_t lv, int32_t level, int32_t gold, const std::optional<TextMap>& itemList) {
    Bridge().CallFun("gameSystemLogin", JavaArgs{std::string(), std::string(), std::string(), int32_t(lv), int32_t(level), int32_t(gold), int32_t(accountType), AndroidBridge::DicToMap(itemList), openId, wxName, wxHead});
}

void CoreAndroid::gameSystemQuery(const std::string& loginId) {
    Bridge().CallFun("gameSystemQuery", JavaArgs{loginId, std::string(), std::string(), std::string(), int32_t(0), int32_t(0), int32_t(0), int32_t(0), std::string(), std::string(), std::string(), std::string()});
}

void CoreAndroid::gameSystemQuery(const std::string& loginId, int32_t accountType, const std::string& itemList) {
    Bridge().CallFun("gameSystemQuery", JavaArgs{loginId, std::string(), std::string(), std::string(), int32_t(0), int32_t(0), int32_t(0), int32_t(accountType), itemList, std::string(), std::string(), std::string()});
}

void CoreAndroid::gameSystemQuery(const std::string& loginId, const std::optional<TextMap>& itemList) {
    Bridge().CallFun("gameSystemQuery", JavaArgs{loginId, std::string(), std::string(), std::string(), int32_t(0), int32_t(0), int32_t(0), int32_t(0), AndroidBridge::DicToMap(itemList), std::string(), std::string(), std::string()});
}

void CoreAndroid::gameSystemReport(const std::string& loginId, int32_t lv, int32_t level, int32_t gold, const std::optional<TextMap>& itemList, const std::string& goldLog, const std::string& toolLog) {
    Bridge().CallFun("gameSystemReport", JavaArgs{loginId, int32_t(lv), int32_t(level), int32_t(gold), AndroidBridge::DicToMap(itemList), goldLog, toolLog});
}

void CoreAndroid::gameSystemReport(const std::string& loginId, int32_t lv, int32_t level, int32_t gold, const std::string& itemList, const std::string& goldLog, const std::string& toolLog) {
    Bridge().CallFun("gameSystemReport", JavaArgs{loginId, int32_t(lv), int32_t(level), int32_t(gold), itemList, goldLog, toolLog});
}

void CoreAndroid::gameSystemBind(const std::string& loginId, const std::string& accountId, const std::string& verifyCode, const std::string& accountHead, const std::string& accountName, int32_t accountType) {
    Bridge().CallFun("gameSystemBind", JavaArgs{loginId, accountId, verifyCode, accountHead, accountName, int32_t(accountType)});
}

void CoreAndroid::ReportUserData(const std::string& /*userId*/, const std::string& json) {
    Bridge().CallFun("reportUserData", JavaArgs{json});
}

void CoreAndroid::GetReportUserData(const std::string& /*userId*/) {
    Bridge().CallFun("getReportUserData");
}

void CoreAndroid::GetMailConfig(const std::string& userId) {
    Bridge().CallFun("getMailConfig", JavaArgs{userId});
}

void CoreAndroid::GetBlackConfig(const std::string& userId) {
    Bridge().CallFun("getBlackConfig", JavaArgs{userId});
}

void CoreAndroid::GetLoginNoticeConfig() {
    Bridge().CallFun("getLoginNoticeConfig");
}

void CoreAndroid::GetGameNoticeConfig() {
    Bridge().CallFun("getGameNoticeConfig");
}

void CoreAndroid::OpenFeedback(const std::string& loginId, const std::string& title) {
    if (title.empty())
        Bridge().CallFun("openFeedback", JavaArgs{loginId});
    else
        Bridge().CallFun("openFeedback", JavaArgs{loginId, title});
}

void CoreAndroid::setGameSystemUrl(const std::string& url, const std::string& version) {
    std::string address = url;
    if (address.empty() || address.back() != '/') address += "/";
    // Ordinal comparison with "2": later protocol versions take the version too.
    if (version.compare("2") > 0)
        Bridge().CallFun("setGameSystemUrl", JavaArgs{address, version});
    else
        Bridge().CallFun("setGameSystemUrl", JavaArgs{address});
}

}  // namespace Qn
