#pragma once
// The core bridge on the phone: each operation calls the publisher's bridge
// class by Java method name (texts as strings, numbers and flags boxed, maps
// as hash maps). Operations not listed keep the do-nothing default.
#include "Game/platform_bridge/CoreBase.h"

namespace Qn {

class CoreAndroid : public CoreBase {
public:
    void init() override {}

    // App and device information
    std::string GetAppName() override;
    std::string GetChannel() override;
    std::string GetPrjid() override;
    std::string GetAppid() override;
    std::string GetLsn() override;
    std::string GetCLsn() override;
    std::string GetUuid() override;
    std::string GetImsi() override;
    std::string GetImei() override;
    std::string GetOaid() override;
    std::string GetAndroidId() override;
    std::string GetAppKey() override;
    int32_t GetNetState() override;
    std::string GetPackageName() override;
    std::string GetVerName() override;
    bool GetAuditSwitch() override;
    std::string GetCustomSwitch(const std::string& key) override;
    bool GetIsHarmonyOs() override;
    std::string getBuyChannel() override;
    std::string getBuyUserId() override;
    std::string getOpenGLVersion() override;
    std::string getJvid() override;
    std::string getTasksActivities() override;
    std::string GetCity() override;
    std::string GetIp() override;
    std::string GetHostUrl(const std::string& host, const std::string& pro) override;
    bool IsExistModule(const std::string& moduleName) override;
    std::string GetLaunchOption() override;
    std::string getUpdateInfo() override;
    void SetGameName(const std::string& gameName) override;
    void setIsShowLog(bool flag) override;
    void SetLoginId(const std::string& loginId) override;
    void setNodeInfo(const std::string& nodeInfo) override;
    void GetLocationInfo() override;

    // Publisher pages, web pages and links
    void OpenActivityPage() override;
    void OpenActivityNotice() override;
    void OpenRank() override;
    void OpenUserAgreement() override;
    void OpenPrivacyPolicy() override;
    void OpenUserAgreementByWeb() override;
    void OpenUserAgreementNoCompany() override;
    void OpenFeedback() override;
    void OpenFeedback(const std::string& loginId, const std::string& title) override;
    void OpenMarketPlus(const std::string& url, const std::string& param) override;
    void OpenUrl(const std::string& url) override;
    void OpenInnerUrl(const std::string& url) override;
    void OpenDialogWeb(const std::string& url, const std::string& title) override;
    void OpenActivityWeb(const std::string& url, const std::string& title) override;
    bool openDeepLink(const std::string& openUrl) override;
    bool openZfbDp() override;
    void OpenClientCenter(const std::string& title, const std::string& loginId) override;
    void OpenQuestionnaire(const std::string& url) override;
    bool OpenNotificationSettings() override;
    void OpenDB() override;
    void OpenWebGLGame(const std::string& url) override;
    void PullLaunchAppList(const std::string& url) override;
    void ShowYXDebugDialog() override;
    void CloseAccount() override;

    // Notifications
    void NotifyNotification(int32_t id, const std::string& body, int64_t fireDate, int32_t unitInterval, const std::optional<TextMap>& userinfo) override;
    void CancleNotification(int32_t id) override;

    // Exchange codes
    bool CDKeyIsSupport() override;
    bool isRedeemEnable() override;
    void UseCDKey(const std::string& dhm) override;
    void gameSystemInviteShare(const std::string& loginId) override;
    void gameSystemUseInviteCode(const std::string& loginId, const std::string& code) override;
    void GetCDKeyInfo(const std::string& dhm) override;

    // Configuration values and packaged files
    void InitGameConfig(int32_t version) override;
    std::string GetConfigValue(const std::string& key) override;
    std::string getConfigTamberlyValue(const std::string& key) override;
    std::string getAssetsFileData(const std::string& fileName) override;

    // Points mall and orders
    void GetIntegralData() override;
    void OpenIntegralActivity() override;
    void ReportIntegral(const std::string& json) override;
    void getProductData() override;
    void getOrderData(const std::string& outOrderId) override;
    void getLostOrderData() override;
    void updateOrderState(const std::string& orderList) override;
    void getProductDataV3() override;
    void getOrderDataV3(const std::string& outOrderId) override;
    void getLostOrderDataV3() override;
    void updateOrderStateV3(const std::string& orderList) override;
    void openNewIntegralActivity(const std::string& actJson) override;
    void openNewIntegralActivityV3(const std::string& actJson) override;

    // Questionnaires and surveys
    void openQuestionH5(const std::string& winId) override;
    void getQuestionWinConfig() override;
    void getVerForNet() override;
    int32_t getQuestionResState() override;
    void openSurveyH5(const std::string& winId) override;
    void getSurveyWinConfig() override;
    void getSurveyVerForNet() override;
    int32_t getSurveyResState() override;

    // Updates, permissions, real-name and account
    void RequestPermission(const std::string& per) override;
    bool GrantedPermission(const std::string& per) override;
    void SetAuthForceClose(bool isForce) override;
    int32_t GetAuthState() override;
    void AuthCertify(const std::string& name, const std::string& cardId) override;
    bool IdentityCardVerification(const std::string& cardId) override;
    void GameHolidays() override;
    void GetAccountLevel() override;

    // Other
    void SumbitRankData(const std::string& userId, int32_t level, int32_t score, int32_t usedCoins, int32_t leftCoins) override;
    void wordFilterUpdate() override;
    std::string wordFilter(const std::string& sentence) override;
    void ReportAbTestAction(const std::string& action) override;
    void setSceneName(const std::string& name) override;

    // User-data server
    void gameSystemLogin(const std::string& openId, const std::string& wxName, const std::string& wxHead, int32_t accountType, int32_t lv, int32_t level, int32_t gold, const std::string& itemList, bool force) override;
    void gameSystemLogin(const std::string& openId, const std::string& wxName, const std::string& wxHead, int32_t accountType, int32_t lv, int32_t level, int32_t gold, const std::optional<TextMap>& itemList) override;
    void gameSystemQuery(const std::string& loginId) override;
    void gameSystemQuery(const std::string& loginId, int32_t accountType, const std::string& itemList) override;
    void gameSystemQuery(const std::string& loginId, const std::optional<TextMap>& itemList) override;
    void gameSystemReport(const std::string& loginId, int32_t lv, int32_t level, int32_t gold, const std::optional<TextMap>& itemList, const std::string& goldLog, const std::string& toolLog) override;
    void gameSystemReport(const std::string& loginId, int32_t lv, int32_t level, int32_t gold, const std::string& itemList, const std::string& goldLog, const std::string& toolLog) override;
    void gameSystemBind(const std::string& loginId, const std::string& accountId, const std::string& verifyCode, const std::string& accountHead, const std::string& accountName, int32_t accountType) override;
    void ReportUserData(const std::string& userId, const std::string& json) override;
    void GetReportUserData(const std::string& userId) override;
    void GetMailConfig(const std::string& userId) override;
    void GetBlackConfig(const std::string& userId) override;
    void GetLoginNoticeConfig() override;
    void GetGameNoticeConfig() override;
    void setGameSystemUrl(const std::string& url, const std::string& version) override;
};

}  // namespace Qn
