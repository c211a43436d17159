#pragma once
// The core bridge's platform interface. Every operation does nothing by
// default (empty text, false, 0), except where the platform's own default
// differs (network state -1; audit switch, redeem and module checks true;
// GetItem answers its value). Callbacks are kept by the manager, not here.
#include <cstdint>
#include <optional>
#include <string>

#include "Game/platform_bridge/Records.h"

namespace Qn {

class CoreBase {
public:
    CoreBase() = default;
    virtual ~CoreBase() = default;
    virtual void init() {}

    // App and device information
    virtual std::string GetAppName() { return {}; }
    virtual std::string GetChannel() { return {}; }
    virtual std::string GetPrjid() { return {}; }
    virtual std::string GetAppid() { return {}; }
    virtual std::string GetLsn() { return {}; }
    virtual std::string GetCLsn() { return {}; }
    virtual std::string GetUuid() { return {}; }
    virtual std::string GetImsi() { return {}; }
    virtual std::string GetImei() { return {}; }
    virtual std::string GetOaid() { return {}; }
    virtual std::string GetAndroidId() { return {}; }
    virtual std::string GetAppKey() { return {}; }
    virtual int32_t GetNetState() { return -1; }
    virtual std::string GetPackageName() { return {}; }
    virtual std::string GetVerName() { return {}; }
    virtual bool GetAuditSwitch() { return true; }
    virtual std::string GetCustomSwitch(const std::string& /*key*/) { return {}; }
    virtual bool GetIsHarmonyOs() { return false; }
    virtual std::string getBuyChannel() { return {}; }
    virtual std::string getBuyUserId() { return {}; }
    virtual std::string getOpenGLVersion() { return {}; }
    virtual std::string getJvid() { return {}; }
    virtual std::string getTasksActivities() { return {}; }
    virtual std::string GetCity() { return {}; }
    virtual std::string GetIp() { return {}; }
    virtual std::string GetHostUrl(const std::string& /*host*/, const std::string& /*pro*/) { return {}; }
    virtual std::string GetDataCdn() { return {}; }
    virtual std::string GetItem(const std::string& /*key*/, const std::string& value) { return value; }
    virtual bool IsExistModule(const std::string& /*moduleName*/) { return true; }
    virtual std::string GetLaunchOption() { return {}; }
    virtual std::string getUpdateInfo() { return {}; }
    virtual void SetGameName(const std::string& /*gameName*/) {}
    virtual void setIsShowLog(bool /*flag*/) {}
    virtual void SetLoginId(const std::string& /*loginId*/) {}
    virtual void setNodeInfo(const std::string& /*nodeInfo*/) {}
    virtual void GetLocationInfo() {}

    // Publisher pages, web pages and links
    virtual void OpenActivityPage() {}
    virtual void OpenActivityNotice() {}
    virtual void OpenRank() {}
    virtual void OpenUserAgreement() {}
    virtual void OpenPrivacyPolicy() {}
    virtual void OpenUserAgreementByWeb() {}
    virtual void OpenUserAgreementNoCompany() {}
    virtual void OpenFeedback() {}
    virtual void OpenFeedback(const std::string& /*loginId*/, const std::string& /*title*/) {}
    virtual void OpenMarketPlus(const std::string& /*url*/, const std::string& /*param*/) {}
    virtual void OpenUrl(const std::string& /*url*/) {}
    virtual void OpenInnerUrl(const std::string& /*url*/) {}
    virtual void OpenDialogWeb(const std::string& /*url*/, const std::string& /*title*/) {}
    virtual void OpenActivityWeb(const std::string& /*url*/, const std::string& /*title*/) {}
    virtual bool openDeepLink(const std::string& /*openUrl*/) { return false; }
    virtual bool openZfbDp() { return false; }
    virtual void OpenClientCenter(const std::string& /*title*/, const std::string& /*loginId*/) {}
    virtual void OpenQuestionnaire(const std::string& /*url*/) {}
    virtual bool OpenNotificationSettings() { return false; }
    virtual void OpenDB() {}
    virtual void OpenWebGLGame(const std::string& /*url*/) {}
    virtual void PullLaunchAppList(const std::string& /*url*/) {}
    virtual void ShowYXDebugDialog() {}
    virtual void CloseAccount() {}
    virtual void JumpComment() {}
    virtual bool Fastmark() { return false; }
    virtual bool IsSupportExit() { return false; }
    virtual bool IsSupportRestart() { return false; }
    virtual void RestartMiniProgram() {}
    virtual void ExitMiniProgram() {}

    // Notifications
    virtual void NotifyNotification(int32_t /*id*/, const std::string& /*body*/, int64_t /*fireDate*/, int32_t /*unitInterval*/, const std::optional<TextMap>& /*userinfo*/) {}
    virtual void CancleNotification(int32_t /*id*/) {}
    virtual void CancleNotificationAll() {}

    // Exchange codes
    virtual bool CDKeyIsSupport() { return false; }
    virtual bool isRedeemEnable() { return true; }
    virtual void UseCDKey(const std::string& /*dhm*/) {}
    virtual void GetCDKeyInfo(const std::string& /*dhm*/) {}

    // Configuration values and packaged files
    virtual void InitGameConfig(int32_t /*version*/) {}
    virtual std::string GetConfigValue(const std::string& /*key*/) { return {}; }
    virtual std::string getConfigTamberlyValue(const std::string& /*key*/) { return {}; }
    virtual std::string getAssetsFileData(const std::string& /*fileName*/) { return {}; }

    // Points mall and orders
    virtual void GetIntegralData() {}
    virtual void OpenIntegralActivity() {}
    virtual void ReportIntegral(const std::string& /*json*/) {}
    virtual void getProductData() {}
    virtual void getOrderData(const std::string& /*outOrderId*/) {}
    virtual void getLostOrderData() {}
    virtual void updateOrderState(const std::string& /*orderList*/) {}
    virtual void getProductDataV3() {}
    virtual void getOrderDataV3(const std::string& /*outOrderId*/) {}
    virtual void getLostOrderDataV3() {}
    virtual void updateOrderStateV3(const std::string& /*orderList*/) {}
    virtual void openNewIntegralActivity(const std::string& /*actJson*/) {}
    virtual void openNewIntegralActivityV3(const std::string& /*actJson*/) {}

    // Questionnaires and surveys
    virtual void openQuestionH5(const std::string& /*winId*/) {}
    virtual void getQuestionWinConfig() {}
    virtual void getVerForNet() {}
    virtual int32_t getQuestionResState() { return 0; }
    virtual void openSurveyH5(const std::string& /*winId*/) {}
    virtual void getSurveyWinConfig() {}
    virtual void getSurveyVerForNet() {}
    virtual int32_t getSurveyResState() { return 0; }

    // Updates, permissions, real-name and account
    virtual void RequestPermission(const std::string& /*per*/) {}
    virtual bool GrantedPermission(const std::string& /*per*/) { return false; }
    virtual void SetAuthForceClose(bool /*isForce*/) {}
    virtual int32_t GetAuthState() { return 0; }
    virtual void AuthCertify(const std::string& /*name*/, const std::string& /*cardId*/) {}
    virtual bool IdentityCardVerification(const std::string& /*cardId*/) { return false; }
    virtual void GameHolidays() {}
    virtual void closeAutoAlertUserAuth() {}
    virtual void realNameAuthStart() {}
    virtual void GetAccountLevel() {}

    // Other
    virtual void SumbitRankData(const std::string& /*userId*/, int32_t /*level*/, int32_t /*score*/, int32_t /*usedCoins*/, int32_t /*leftCoins*/) {}
    virtual void wordFilterUpdate() {}
    virtual std::string wordFilter(const std::string& /*sentence*/) { return {}; }
    virtual void ReportAbTestAction(const std::string& /*action*/) {}
    virtual void GetServerTime() {}
    virtual void SetServeTimeUrl(const std::string& /*url*/) {}
    virtual void setUserDataUrl(const std::string& /*url*/, int32_t /*ver*/) {}
    virtual void setSceneName(const std::string& /*name*/) {}

    // User-data server
    virtual void gameSystemLogin(const std::string& /*openId*/, const std::string& /*wxName*/, const std::string& /*wxHead*/, int32_t /*accountType*/, int32_t /*lv*/, int32_t /*level*/, int32_t /*gold*/, const std::string& /*itemList*/, bool /*force*/) {}
    virtual void gameSystemLogin(const std::string& /*openId*/, const std::string& /*wxName*/, const std::string& /*wxHead*/, int32_t /*accountType*/, int32_t /*lv*/, int32_t /*level*/, int32_t /*gold*/, const std::optional<TextMap>& /*itemList*/) {}
    virtual void gameSystemQuery(const std::string& /*loginId*/) {}
    virtual void gameSystemQuery(const std::string& /*loginId*/, int32_t /*accountType*/, const std::string& /*itemList*/) {}
    virtual void gameSystemQuery(const std::string& /*loginId*/, const std::optional<TextMap>& /*itemList*/) {}
    virtual void gameSystemReport(const std::string& /*loginId*/, int32_t /*lv*/, int32_t /*level*/, int32_t /*gold*/, const std::optional<TextMap>& /*itemList*/, const std::string& /*goldLog*/, const std::string& /*toolLog*/) {}
    virtual void gameSystemReport(const std::string& /*loginId*/, int32_t /*lv*/, int32_t /*level*/, int32_t /*gold*/, const std::string& /*itemList*/, const std::string& /*goldLog*/, const std::string& /*toolLog*/) {}
    virtual void gameSystemBind(const std::string& /*loginId*/, const std::string& /*accountId*/, const std::string& /*verifyCode*/, const std::string& /*accountHead*/, const std::string& /*accountName*/, int32_t /*accountType*/) {}
    virtual void gameSystemExchangeData(const std::string& /*newLoginId*/, int32_t /*oldLv*/, int32_t /*oldLevel*/, int32_t /*oldGold*/, const std::string& /*oldItemList*/, const std::string& /*newOpenId*/, const std::string& /*newWxName*/, const std::string& /*newWxHead*/) {}
    virtual void gameSystemInviteShare(const std::string& /*loginId*/) {}
    // A friend's referral code, checked by the user-data server (answered under "inviteCode").
    virtual void gameSystemUseInviteCode(const std::string& /*loginId*/, const std::string& /*code*/) {}
    virtual void gameSystemInviteAward(const std::string& /*loginId*/, const std::string& /*posId*/) {}
    virtual void gameSystemGiftPanel(const std::string& /*loginId*/) {}
    virtual void gameSystemGiftShare(const std::string& /*loginId*/) {}
    virtual void gameSystemGiftEnter(const std::string& /*loginId*/) {}
    virtual void gameSystemGiftAward(const std::string& /*loginId*/, const std::string& /*awardType*/, const std::string& /*giftId*/, const std::string& /*shareGiftInfo*/) {}
    virtual void gameSystemUpdateWxInfo(const std::string& /*loginId*/, const std::string& /*wxName*/, const std::string& /*wxHead*/) {}
    virtual void gameSystemGetRankConfig(const std::string& /*loginId*/) {}
    virtual void gameSystemUpdateRankScore(const std::string& /*loginId*/, const std::string& /*rankId*/, int32_t /*score*/) {}
    virtual void gameSystemGetRankList(const std::string& /*loginId*/, const std::string& /*rankId*/, int32_t /*pageNum*/) {}
    virtual void gameSystemLockLogin(const std::string& /*loginId*/) {}
    virtual void gameSystemGetServerTime() {}
    virtual void ReportUserData(const std::string& /*userId*/, const std::string& /*json*/) {}
    virtual void GetReportUserData(const std::string& /*userId*/) {}
    virtual void UpdateWxInfoUserData(const std::string& /*userId*/, const std::string& /*wxHead*/, const std::string& /*nickName*/, const std::string& /*dataType*/) {}
    virtual void ShareConfigUserData(const std::string& /*userId*/) {}
    virtual void ReceiveAwardUserData(const std::string& /*userId*/, const std::string& /*posId*/) {}
    virtual void UpScoreUserData(const std::string& /*userId*/, const std::string& /*score*/) {}
    virtual void RankListUserData(const std::string& /*userId*/, const std::string& /*pageNum*/) {}
    virtual void GetMailConfig(const std::string& /*userId*/) {}
    virtual void GetBlackConfig(const std::string& /*userId*/) {}
    virtual void GetLoginNoticeConfig() {}
    virtual void GetGameNoticeConfig() {}
    virtual void setGameSystemUrl(const std::string& /*url*/, const std::string& /*version*/) {}
    virtual void gameSystemShareAppMessage(const std::string& /*loginId*/) {}

    // Services of the publisher's mini-game editions (game-club and feedback
    // buttons, privacy and login tips, subscriptions, media, ...). The phone
    // edition keeps every one of them at its do-nothing default.
    virtual void miniGameInit() {}
    virtual void navigateToMiniProgram(const std::string& /*appId*/) {}
    virtual void GetMiniPushConfig() {}
    virtual void GetOpenCode() {}
    virtual void GetUserCode() {}
    virtual void setSubscribe(const std::string& /*templateIds*/) {}
    virtual void ReportSubscribe(const std::string& /*templateId*/) {}
    virtual void GameClubButtonCreate(const GameClubBase& /*button*/) {}
    virtual void GameClubButtonDestroy() {}
    virtual void GameClubButtonHide() {}
    virtual void GameClubButtonShow() {}
    virtual void GameClubButtonOffTap() {}
    virtual void FeedbackButtonCreate(const GameClubBase& /*button*/) {}
    virtual void FeedbackButtonDestroy() {}
    virtual void FeedbackButtonHide() {}
    virtual void FeedbackButtonShow() {}
    virtual void FeedbackButtonOffTap() {}
    virtual void MsgSecCheck(const std::string& /*content*/) {}
    virtual void OpenPrivacy(const PrivacyConfig& /*config*/) {}
    virtual void HidePrivacy() {}
    virtual void ShowLoginTip() {}
    virtual void HideLoginTip() {}
    virtual void ChooseMedia() {}
    virtual void UpLoadFile(const std::string& /*filePath*/) {}
    virtual void AddQuery(const std::string& /*query*/) {}
    virtual void InitMockConfig(const std::string& /*config*/) {}
    virtual void JvCallFuncReturn(const std::string& /*funcName*/, const std::string& /*result*/) {}
    virtual bool IsNewUser() { return false; }
};

}  // namespace Qn
