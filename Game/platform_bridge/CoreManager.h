/*
 * Gives game code one object to call for platform work and one place where the replies land.
 * Simple operations forward straight to mInterface and return its result; the others take a
 * std::function that is kept in the fields at the end of the class until a reply method is named
 * with its text. Requests to the user-data server also pass through a gate for each key, which
 * lets one request out and holds the later ones. The forwards use mInterface without testing it,
 * so init has to have run before the first operation. A callback may be held for a long time, so
 * whatever it captures must still be valid when the reply comes.
 */
#pragma once
// The core bridge manager on the persistent object "CoreManager": app and
// device information, publisher pages, notifications, exchange codes,
// configuration values, points-mall orders, questionnaires, permissions and
// the user-data server. Operations pass their arguments to the platform
// interface; those with a callback store it first (a single slot, where the
// latest caller wins, or a keyed first-in-first-out queue), and the Java
// layer answers later through a named method of this object.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Engine/DI/Hooks.h"
#include "Game/platform_bridge/CoreBase.h"
#include "Game/platform_bridge/IPublisherServices.h"
#include "Game/platform_bridge/IUserDataServer.h"
#include "Game/platform_bridge/Records.h"
#include "Game/platform_bridge/SceneSingleton.h"

namespace Qn {

using GameConfigCallback = std::function<void(bool result)>;
using IntegralReportCallback = std::function<void(int32_t code, const std::string& msg,
                                                  const std::optional<std::vector<OrdertListItem>>& ordertList)>;
using MobliePointsCallback = std::function<void(const std::vector<OrdertListItem>& ordertList)>;
using IntegralCallback = std::function<void(const std::string& result)>;
using IntegralV2Callback = std::function<void(const std::string& result)>;
using IntegralOutOrderIdCallback = std::function<void(const std::string& result)>;
using QuestionCallback = std::function<void(bool isSuc, const std::string& info)>;
using SurveyCallback = std::function<void(bool isSuc, const std::string& info)>;
using ApkUpdateCallback = std::function<void(const UpdateInfo& updateInfo)>;
using DataCallback = std::function<void(const std::string& info)>;
using AuthCertifyCallback = std::function<void(int32_t code, const std::string& info, int32_t age)>;
using RequestPermissionCallback = std::function<void(bool granted, const Permission& permission)>;
using SurveyPageCallback = std::function<void(bool ok)>;
using AccountLevelCallback = std::function<void(bool ok, const std::string& level)>;

// SceneSingleton receives the class itself as a template argument and places it on top of
// CoreBase, so there is one shared instance and every slot and queue below is shared by all its
// callers. The Interfaces alias names the two service interfaces for injection; code that needs
// just those calls can depend on the interface instead of this class. A signature marked override
// has to change together with its interface.
class CoreManager : public SceneSingleton<CoreManager, CoreBase>, public IUserDataServer, public IPublisherServices {
public:
    using Interfaces = Engine::DI::Interfaces<IUserDataServer, IPublisherServices>;
    // The same text as the name of the persistent object. Replies are addressed to that object by
    // name, so a change on one side alone would leave them without a receiver.
    static constexpr const char* kClassName = "CoreManager";
    // Numbering starts at 1, so a zero value matches neither enumerator. The underlying type is
    // fixed at int32_t, which lets the value travel as a plain number.
    enum class DataType : int32_t { Wechat = 1, Game = 2 };

    CoreManager();
    // Sets up the platform interface once, after creation (SceneSingleton::Instance calls it).
    void init();
    void Update() override;
    // Takes a reply as a method name plus one text, because that is all the Java layer can supply.
    // The names of the reply methods below are therefore a contract the C++ compiler cannot check:
    // their spelling, upper and lower case included, has to match on both sides.
    bool HandleAnswer(const std::string& method, const std::string& text);

    // ---- Answers of the Java layer --------------------------------------
    void CDKeyCallBack(const std::string& param);
    // One reply method serves the whole user-data group, so the key decides whose answer this is.
    // The oldest callback waiting under that key belongs to the reply, and the matching flag in
    // m_gatedReplies tells whether the key's next request may go. Callback and flag have to leave
    // their queues together, or every later reply of the key is judged by the wrong flag.
    void ReportUserDataCallBack(const std::string& info);
    void GetGameConfigCallBack(const std::string& result);
    void GetIntegralDataCallBack(const std::string& result);
    void IntegralOutOrderIdCallBack(const std::string& outOrderId);
    void GetQuestionDataCallBack(const std::string& result);
    void GetSurveyDataCallBack(const std::string& result);
    void ApkUpdateCallBack(const std::string& info);
    void DataCallBack(const std::string& info);
    void AuthCertifyCallBack(const std::string& info);
    void RequestPermissionsCallBack(const std::string& param);
    void QuestionnaireCallBack(const std::string& info);
    void AccountLevelCallBack(const std::string& lev);
    void GetSceneNameCallBack();

    // ---- Operations with a waiting answer or local parsing ----------------
    std::string GetRedPacketSwitch() { return GetCustomSwitch("redpacket"); }
    // This and the next two calls hand their result back directly. No callback slot is involved,
    // and the value belongs to the caller.
    TextMap GetLaunchOption();
    UpdateInfo GetUpdateInfo();
    std::string getGameConfigXmlByKey(const std::string& key);

    // UseCDKey and GetCDKeyInfo take the same callback type, for which there is one slot,
    // cdKeyCallFun. If a query starts while a redemption is still waiting, the query's callback
    // replaces the first one and receives whichever reply comes next. Start the second call after
    // the first has been answered.
    void UseCDKey(const std::string& dhm, CDKeyCallback callFun) override;
    void GetCDKeyInfo(const std::string& dhm, CDKeyCallback callFun);

    // The callback type has a single slot, shared with SetOnNewConfigFectched, so the later of the
    // two calls decides who hears the result.
    void InitGameConfig(int32_t version, GameConfigCallback callFun);
    // Stores the callback and sends nothing. It replaces the one held before, and passing an empty
    // function clears the slot.
    void SetOnNewConfigFectched(GameConfigCallback callFun) { getGameConfigCallFun = std::move(callFun); }

    // This call and the next two use three different callback types, each with its own slot, so
    // one of each can wait at the same time without displacing the others. Repeating the same call
    // before its reply does displace the earlier callback.
    void GetIntegralData(MobliePointsCallback callFun);
    void OpenIntegralActivity(IntegralCallback callFun);
    // The callback's order list is optional: no value means that no list was supplied, which
    // differs from a list with no entries. Test it before reading the orders.
    void ReportIntegralAll(IntegralReportCallback callFun);
    void SetIntegralReportCallback(IntegralReportCallback callFun) { getIntegralReportCallFun = std::move(callFun); }
    void SetMobliePointsCallback(MobliePointsCallback callFun) { getMobliePointsCallFun = std::move(callFun); }
    void SetIntegralCallback(IntegralCallback callFun) { getIntegralCallFun = std::move(callFun); }
    void SetIntegralOutOrderIdCallback(IntegralOutOrderIdCallback callFun) {
        integralOutOrderIdCallFun = std::move(callFun);
    }
    // Adds a waiter under the action without sending a request. The waiter still takes its turn:
    // with A registered first and B second under one action, the first reply goes to A and the
    // next to B. An extra registration therefore shifts every later reply of that action by one.
    void SetIntegralV2Callback(const std::string& action, IntegralV2Callback callFun);
    // The product and order calls from here to updateOrderStateV3 share one callback type and the
    // keyed queues in dicFunc. Different keys do not disturb each other. Under the same key,
    // replies are matched by order alone, and the gate of the user-data requests does not cover
    // these calls.
    void getProductData(IntegralV2Callback callFun);
    void getOrderData(const std::string& outOrderId, IntegralV2Callback callFun);
    void getLostOrderData(IntegralV2Callback callFun);
    void updateOrderState(const std::string& orderList, IntegralV2Callback callFun);
    void getProductDataV3(IntegralV2Callback callFun);
    void getOrderDataV3(const std::string& outOrderId, IntegralV2Callback callFun);
    void getLostOrderDataV3(IntegralV2Callback callFun);
    void updateOrderStateV3(const std::string& orderList, IntegralV2Callback callFun);

    // Question callbacks wait in dicQuestionFunc and survey callbacks in dicSurveyFunc, so the
    // same action text can be used in both families without mixing up their replies.
    void openQuestionH5(const std::string& winId, QuestionCallback func);
    void getQuestionWinConfig(QuestionCallback func);
    void getVerForNet(QuestionCallback func);
    // The cast keeps the platform's number as it is and checks no range. The enumerators have to
    // keep the platform's numbering, and a switch over the result needs a default branch.
    // getSurveyResState works the same way.
    SurveyResState getQuestionResState() { return static_cast<SurveyResState>(mInterface->getQuestionResState()); }
    void SetQuestionCallBack(const std::string& action, QuestionCallback callFun);
    void openSurveyH5(const std::string& winId, SurveyCallback func);
    void getSurveyWinConfig(SurveyCallback func);
    void getSurveyVerForNet(SurveyCallback func);
    SurveyResState getSurveyResState() { return static_cast<SurveyResState>(mInterface->getSurveyResState()); }
    void SetSurveyCallBack(const std::string& action, SurveyCallback callFun);

    // Registration only, as no request goes out from here. Set it before an update reply can
    // arrive, since the slot is empty until then.
    void SetApkUpdateInfoCallBack(ApkUpdateCallback callFun) { apkUpdateCallback = std::move(callFun); }
    // One call can ask for several permissions, but there is one callback slot for the whole list,
    // and the callback's signature carries a single Permission with its granted flag.
    void RequestPermission(const std::vector<std::string>& per, RequestPermissionCallback func);
    // Returns the state number of GetAuthState unchanged. It is an integer rather than a yes or
    // no, so compare it with a particular value.
    int32_t GetAuthSwith() { return mInterface->GetAuthState(); }
    void AuthCertify(const std::string& name, const std::string& cardId, AuthCertifyCallback func);
    void GetAccountLevel(AccountLevelCallback callFun);
    // The callback goes to _surveyCallback, which is separate from the survey queues in
    // dicSurveyFunc. It learns only an ok flag, with no text.
    void OpenQuestionnaire(const std::string& url, SurveyPageCallback callBack);
    // The one operation here that takes a DataCallback, held in the single slot dataCallFun.
    // gameSystemGetServerTime is a different route: it belongs to the user-data group and waits in
    // that group's keyed queues.
    void GetServerTime(DataCallback func);

    // ---- User-data server (answers through ReportUserDataCallBack) -------
    void gameSystemLogin(const std::string& openId, const std::string& wxName, const std::string& wxHead,
                         AccountType accountType, int32_t lv, int32_t level, int32_t gold, const std::string& itemList,
                         bool force, ReportUserDataCallback callFun);
    // Differs from the form above in taking the items as a map and having no force flag. An absent
    // map and an empty map are distinct arguments.
    void gameSystemLogin(const std::string& openId, const std::string& wxName, const std::string& wxHead,
                         AccountType accountType, int32_t lv, int32_t level, int32_t gold,
                         const std::optional<TextMap>& itemList, ReportUserDataCallback callFun);
    void gameSystemQuery(const std::string& loginId, ReportUserDataCallback callFun);
    void gameSystemQuery(const std::string& loginId, AccountType accountType, const std::string& itemList,
                         ReportUserDataCallback callFun) override;
    void gameSystemQuery(const std::string& loginId, const std::optional<TextMap>& itemList,
                         ReportUserDataCallback callFun);
    // The two eight-argument forms differ only in the type of itemList, which selects the
    // overload: pass std::nullopt or a TextMap for this one and a std::string for the other. A
    // bare pair of braces fits both and does not compile. The neighbouring lv, level and gold are
    // all int32_t, so swapping two of them goes unnoticed by the compiler.
    void gameSystemReport(const std::string& loginId, int32_t lv, int32_t level, int32_t gold,
                          const std::optional<TextMap>& itemList, const std::string& goldLog,
                          const std::string& toolLog, ReportUserDataCallback callFun);
    void gameSystemReport(const std::string& loginId, int32_t lv, int32_t level, int32_t gold,
                          const std::string& itemList, const std::string& goldLog, const std::string& toolLog,
                          ReportUserDataCallback callFun);
    // The short form, without the two log texts; this is the one reachable through
    // IUserDataServer.
    void gameSystemReport(const std::string& loginId, int32_t lv, int32_t level, int32_t gold,
                          const std::string& itemList, ReportUserDataCallback callFun) override;
    void gameSystemBind(const std::string& loginId, const std::string& accountId, const std::string& verifyCode,
                        const std::string& accountHead, const std::string& accountName, AccountType accountType,
                        ReportUserDataCallback callFun);
    void gameSystemExchangeData(const std::string& newLoginId, int32_t oldLv, int32_t oldLevel, int32_t oldGold,
                                const std::string& oldItemList, const std::string& newOpenId,
                                const std::string& newWxName, const std::string& newWxHead,
                                ReportUserDataCallback callFun);
    void gameSystemInviteShare(const std::string& loginId, ReportUserDataCallback callFun) override;
    void gameSystemUseInviteCode(const std::string& loginId, const std::string& code, ReportUserDataCallback callFun);
    void gameSystemInviteAward(const std::string& loginId, const std::string& posId, ReportUserDataCallback callFun);
    void gameSystemGiftPanel(const std::string& loginId, ReportUserDataCallback callFun);
    void gameSystemGiftShare(const std::string& loginId, ReportUserDataCallback callFun);
    void gameSystemGiftEnter(const std::string& loginId, ReportUserDataCallback callFun);
    void gameSystemGiftAward(const std::string& loginId, const std::string& awardType, const std::string& giftId,
                             const std::string& shareGiftInfo, ReportUserDataCallback callFun);
    // The name comes before the head picture here, while UpdateWxInfoUserData takes them the other
    // way round. Both are strings, so copying the arguments from one call to the other compiles
    // and exchanges the two values.
    void gameSystemUpdateWxInfo(const std::string& loginId, const std::string& wxName, const std::string& wxHead,
                                ReportUserDataCallback callFun);
    void gameSystemGetRankConfig(const std::string& loginId, ReportUserDataCallback callFun);
    void gameSystemUpdateRankScore(const std::string& loginId, const std::string& rankId, int32_t score,
                                   ReportUserDataCallback callFun);
    void gameSystemGetRankList(const std::string& loginId, const std::string& rankId, int32_t pageNum,
                               ReportUserDataCallback callFun) override;
    void gameSystemLockLogin(const std::string& loginId, ReportUserDataCallback callFun);
    void gameSystemGetServerTime(ReportUserDataCallback callFun);
    void ReportUserData(const std::string& userId, const std::string& json, ReportUserDataCallback callFun);
    void GetReportUserData(const std::string& userId, ReportUserDataCallback callFun);
    // The callback is not the last argument here, unlike in the other operations of this group:
    // dataType follows it.
    void UpdateWxInfoUserData(const std::string& userId, const std::string& wxHead, const std::string& nickName,
                              ReportUserDataCallback callFun, DataType dataType);
    void ShareConfigUserData(const std::string& userId, ReportUserDataCallback callFun);
    void ReceiveAwardUserData(const std::string& userId, const std::string& posId, ReportUserDataCallback callFun);
    void UpScoreUserData(const std::string& userId, int32_t score, ReportUserDataCallback callFun);
    void RankListUserData(const std::string& userId, int32_t pageNum, ReportUserDataCallback callFun);
    void GetMailConfig(const std::string& userId, ReportUserDataCallback callFun) override;
    void GetBlackConfig(const std::string& userId, ReportUserDataCallback callFun);
    void GetLoginNoticeConfig(ReportUserDataCallback callFun);
    void GetGameNoticeConfig(ReportUserDataCallback callFun);
    // Registration only: the callback waits under `action` for the next reply of that key.
    void SetReportUserDataCallback(const std::string& action, ReportUserDataCallback callFun);
    void setGameSystemUrl(const std::string& url, const std::string& version) {
        mInterface->setGameSystemUrl(url, version);
    }

    // ---- Plain forwards to the platform interface ------------------------

    // App and device information
    std::string GetAppName() { return mInterface->GetAppName(); }
    std::string GetChannel() { return mInterface->GetChannel(); }
    std::string GetPrjid() { return mInterface->GetPrjid(); }
    std::string GetAppid() { return mInterface->GetAppid(); }
    std::string GetLsn() { return mInterface->GetLsn(); }
    std::string GetCLsn() { return mInterface->GetCLsn(); }
    std::string GetUuid() { return mInterface->GetUuid(); }
    std::string GetImsi() { return mInterface->GetImsi(); }
    std::string GetImei() { return mInterface->GetImei(); }
    std::string GetOaid() { return mInterface->GetOaid(); }
    std::string GetAndroidId() { return mInterface->GetAndroidId(); }
    std::string GetAppKey() { return mInterface->GetAppKey(); }
    int32_t GetNetState() { return mInterface->GetNetState(); }
    std::string GetPackageName() { return mInterface->GetPackageName(); }
    std::string GetVerName() { return mInterface->GetVerName(); }
    bool GetAuditSwitch() { return mInterface->GetAuditSwitch(); }
    // Returns the switch as text, whereas GetAuditSwitch gives a bool. Compare the text with the
    // expected value: a switch reading "0" is still a string that is not empty. GetRedPacketSwitch
    // is this call with a fixed key.
    std::string GetCustomSwitch(const std::string& key) { return mInterface->GetCustomSwitch(key); }
    bool GetIsHarmonyOs() { return mInterface->GetIsHarmonyOs(); }
    std::string getBuyChannel() { return mInterface->getBuyChannel(); }
    std::string getBuyUserId() { return mInterface->getBuyUserId(); }
    std::string getOpenGLVersion() { return mInterface->getOpenGLVersion(); }
    std::string getJvid() { return mInterface->getJvid(); }
    std::string getTasksActivities() { return mInterface->getTasksActivities(); }
    std::string GetCity() { return mInterface->GetCity(); }
    std::string GetIp() { return mInterface->GetIp(); }
    std::string GetHostUrl(const std::string& host, const std::string& pro) { return mInterface->GetHostUrl(host, pro); }
    std::string GetDataCdn() { return mInterface->GetDataCdn(); }
    std::string GetItem(const std::string& key, const std::string& value) { return mInterface->GetItem(key, value); }
    bool IsExistModule(const std::string& moduleName) { return mInterface->IsExistModule(moduleName); }
    void SetGameName(const std::string& gameName) { mInterface->SetGameName(gameName); }
    void setIsShowLog(bool flag) { mInterface->setIsShowLog(flag); }
    void SetLoginId(const std::string& loginId) { mInterface->SetLoginId(loginId); }

    // Publisher pages, web pages and links
    void OpenActivityPage() { mInterface->OpenActivityPage(); }
    void OpenActivityNotice() { mInterface->OpenActivityNotice(); }
    void OpenRank() { mInterface->OpenRank(); }
    void OpenUserAgreement() { mInterface->OpenUserAgreement(); }
    void OpenPrivacyPolicy() override { mInterface->OpenPrivacyPolicy(); }
    void OpenUserAgreementByWeb() override { mInterface->OpenUserAgreementByWeb(); }
    void OpenUserAgreementNoCompany() { mInterface->OpenUserAgreementNoCompany(); }
    void OpenFeedback() { mInterface->OpenFeedback(); }
    void OpenFeedback(const std::string& loginId, const std::string& title) { mInterface->OpenFeedback(loginId, title); }
    void OpenMarketPlus(const std::string& url, const std::string& param) { mInterface->OpenMarketPlus(url, param); }
    void OpenUrl(const std::string& url) override { mInterface->OpenUrl(url); }
    void OpenInnerUrl(const std::string& url) { mInterface->OpenInnerUrl(url); }
    void OpenDialogWeb(const std::string& url, const std::string& title) { mInterface->OpenDialogWeb(url, title); }
    void OpenActivityWeb(const std::string& url, const std::string& title) { mInterface->OpenActivityWeb(url, title); }
    bool openDeepLink(const std::string& openUrl) { return mInterface->openDeepLink(openUrl); }
    bool openZfbDp() { return mInterface->openZfbDp(); }
    void OpenClientCenter(const std::string& title, const std::string& loginId) override { mInterface->OpenClientCenter(title, loginId); }
    bool OpenNotificationSettings() { return mInterface->OpenNotificationSettings(); }
    void OpenDB() { mInterface->OpenDB(); }
    void OpenWebGLGame(const std::string& url) { mInterface->OpenWebGLGame(url); }
    void PullLaunchAppList(const std::string& url) { mInterface->PullLaunchAppList(url); }
    void ShowYXDebugDialog() { mInterface->ShowYXDebugDialog(); }
    void CloseAccount() { mInterface->CloseAccount(); }
    void JumpComment() { mInterface->JumpComment(); }
    bool Fastmark() { return mInterface->Fastmark(); }
    bool IsSupportExit() { return mInterface->IsSupportExit(); }
    bool IsSupportRestart() { return mInterface->IsSupportRestart(); }
    void RestartMiniProgram() { mInterface->RestartMiniProgram(); }
    void ExitMiniProgram() { mInterface->ExitMiniProgram(); }

    // Mini-game services, offered as the platform interface has them; on the
    // phone they keep their defaults and reach no Java method.
    void miniGameInit() { mInterface->miniGameInit(); }
    void navigateToMiniProgram(const std::string& appId) { mInterface->navigateToMiniProgram(appId); }
    // This call and the next two return nothing and take no callback, so the call itself hands no
    // result back.
    void GetMiniPushConfig() { mInterface->GetMiniPushConfig(); }
    void GetOpenCode() { mInterface->GetOpenCode(); }
    void GetUserCode() { mInterface->GetUserCode(); }
    void setSubscribe(const std::string& templateIds) { mInterface->setSubscribe(templateIds); }
    void ReportSubscribe(const std::string& templateId) { mInterface->ReportSubscribe(templateId); }
    void GameClubButtonCreate(const GameClubBase& button) { mInterface->GameClubButtonCreate(button); }
    void GameClubButtonDestroy() { mInterface->GameClubButtonDestroy(); }
    void GameClubButtonHide() { mInterface->GameClubButtonHide(); }
    void GameClubButtonShow() { mInterface->GameClubButtonShow(); }
    void GameClubButtonOffTap() { mInterface->GameClubButtonOffTap(); }
    void FeedbackButtonCreate(const GameClubBase& button) { mInterface->FeedbackButtonCreate(button); }
    void FeedbackButtonDestroy() { mInterface->FeedbackButtonDestroy(); }
    void FeedbackButtonHide() { mInterface->FeedbackButtonHide(); }
    void FeedbackButtonShow() { mInterface->FeedbackButtonShow(); }
    void FeedbackButtonOffTap() { mInterface->FeedbackButtonOffTap(); }
    void MsgSecCheck(const std::string& content) { mInterface->MsgSecCheck(content); }
    void OpenPrivacy(const PrivacyConfig& config) { mInterface->OpenPrivacy(config); }
    void HidePrivacy() { mInterface->HidePrivacy(); }
    void ShowLoginTip() { mInterface->ShowLoginTip(); }
    void HideLoginTip() { mInterface->HideLoginTip(); }
    void ChooseMedia() { mInterface->ChooseMedia(); }
    void UpLoadFile(const std::string& filePath) { mInterface->UpLoadFile(filePath); }
    void AddQuery(const std::string& query) { mInterface->AddQuery(query); }
    void InitMockConfig(const std::string& config) { mInterface->InitMockConfig(config); }
    void JvCallFuncReturn(const std::string& funcName, const std::string& result) { mInterface->JvCallFuncReturn(funcName, result); }
    // On the phone the result is the interface's default and not an answer from Java, so it says
    // nothing about the player there.
    bool IsNewUser() { return mInterface->IsNewUser(); }
    void gameSystemShareAppMessage(const std::string& loginId) { mInterface->gameSystemShareAppMessage(loginId); }

    // Notifications
    void NotifyNotification(int32_t id, const std::string& body, int64_t fireDate, int32_t unitInterval, const std::optional<TextMap>& userinfo) { mInterface->NotifyNotification(id, body, fireDate, unitInterval, userinfo); }
    // The id is the number the caller passed to NotifyNotification, which returns nothing. Keep
    // that number if the notification may have to be cancelled later.
    void CancleNotification(int32_t id) { mInterface->CancleNotification(id); }
    void CancleNotificationAll() { mInterface->CancleNotificationAll(); }

    // Exchange codes
    bool CDKeyIsSupport() override { return mInterface->CDKeyIsSupport(); }
    bool isRedeemEnable() { return mInterface->isRedeemEnable(); }

    // Configuration values and packaged files
    std::string GetConfigValue(const std::string& key) { return mInterface->GetConfigValue(key); }
    std::string getConfigTamberlyValue(const std::string& key) override { return mInterface->getConfigTamberlyValue(key); }
    std::string getAssetsFileData(const std::string& fileName) { return mInterface->getAssetsFileData(fileName); }

    // Points mall and orders
    void ReportIntegral(const std::string& json) { mInterface->ReportIntegral(json); }
    void openNewIntegralActivity(const std::string& actJson) { mInterface->openNewIntegralActivity(actJson); }
    void openNewIntegralActivityV3(const std::string& actJson) { mInterface->openNewIntegralActivityV3(actJson); }

    // Updates, permissions, real-name and account
    bool GrantedPermission(const std::string& per) { return mInterface->GrantedPermission(per); }
    void SetAuthForceClose(bool isForce) { mInterface->SetAuthForceClose(isForce); }
    // Answers at once with a bool, while AuthCertify reports its outcome later through a callback.
    bool IdentityCardVerification(const std::string& cardId) { return mInterface->IdentityCardVerification(cardId); }
    void GameHolidays() { mInterface->GameHolidays(); }
    void closeAutoAlertUserAuth() { mInterface->closeAutoAlertUserAuth(); }
    void realNameAuthStart() { mInterface->realNameAuthStart(); }

    // Other
    void SumbitRankData(const std::string& userId, int32_t level, int32_t score, int32_t usedCoins, int32_t leftCoins) { mInterface->SumbitRankData(userId, level, score, usedCoins, leftCoins); }
    void wordFilterUpdate() { mInterface->wordFilterUpdate(); }
    std::string wordFilter(const std::string& sentence) { return mInterface->wordFilter(sentence); }
    void ReportAbTestAction(const std::string& action) { mInterface->ReportAbTestAction(action); }
    void SetServeTimeUrl(const std::string& url) { mInterface->SetServeTimeUrl(url); }
    void setUserDataUrl(const std::string& url, int32_t ver) { mInterface->setUserDataUrl(url, ver); }

    // ---- State -------------------------------------------------------------
    std::optional<Order> order;
    float timer = 1.0f;
    // The single slots are empty until someone stores a callback. Calling an empty std::function
    // throws std::bad_function_call, so each slot has to be tested before it is invoked.
    GameConfigCallback getGameConfigCallFun;
    IntegralReportCallback getIntegralReportCallFun;
    MobliePointsCallback getMobliePointsCallFun;
    IntegralCallback getIntegralCallFun;
    // Maps an action to its waiting callbacks, oldest at the front. Indexing the map with an
    // unknown key inserts an empty queue, and taking the front of an empty queue is undefined, so
    // check for a waiter first.
    std::map<std::string, std::deque<IntegralV2Callback>> dicFunc;
    IntegralOutOrderIdCallback integralOutOrderIdCallFun;
    std::map<std::string, std::deque<QuestionCallback>> dicQuestionFunc;
    // Shared by both exchange-code operations.
    CDKeyCallback cdKeyCallFun;
    std::map<std::string, std::deque<SurveyCallback>> dicSurveyFunc;
    ApkUpdateCallback apkUpdateCallback;
    // Runs in step with m_gatedReplies: the callback at position n of a key has its flag at
    // position n there. Add and remove entries in both together. The field is public, so a
    // callback pushed here directly would leave the flags one short.
    std::map<std::string, std::deque<ReportUserDataCallback>> reportUserDataCallback;
    DataCallback dataCallFun;
    AuthCertifyCallback authCertifyCallBack;
    RequestPermissionCallback requestPermissionCallBack;
    SurveyPageCallback _surveyCallback;
    AccountLevelCallback accountLevelCallBack;

    // Requests of a key that wait for the key's outstanding request to be answered.
    size_t DeferredRequests(const std::string& key) const;
    // Real seconds an outstanding request of a key may wait for its reply.
    static inline double requestTimeoutSeconds = 60;

private:
    // One request of the user-data server per key is outstanding at a time;
    // the next waits (in sending order) until the reply arrives, so that a
    // reply can never reach another request's callback.
    struct PendingRequest {
        // Travels with its request while that waits, so that callback and request stay paired
        // whatever else is registered under the key.
        ReportUserDataCallback callback;
        // Performs the actual call to the platform, possibly long after the operation returned.
        // The operations receive their texts by const reference, so the closure has to capture
        // copies; a captured reference could refer to a string that no longer exists.
        std::function<void()> send;
    };
    // The state of one key. Example: requests A, B and C of one key arrive in a row. A goes out
    // and the gate closes, while B and C wait in deferred. The reply to A lets B go and leaves C
    // waiting; once C is answered, the gate stands open again.
    struct KeyGate {
        // Starts as false, so a gate that the map creates on first use is open and the first
        // request of a key need not wait.
        bool outstanding = false;
        // Has a meaning only while outstanding is true. With the default limit of 60 seconds, a
        // request sent at 100 counts as silent once the clock has passed 160. Time spent in
        // deferred does not count, since the clock starts when the request goes out.
        double sentAt = 0;  // real time the outstanding request went
        // Oldest request first. New ones join at the back, which keeps the sending order within
        // the key.
        std::deque<PendingRequest> deferred;
    };
    // A request whose reply never comes must not hold its key's later requests
    // for the rest of the run: past the time-out it is answered as failed.
    void ExpireSilentRequests();
    // Entry to the gate: sends at once if the key has nothing outstanding, otherwise queues the
    // callback and the closure together. Both are taken by value so that they can be moved into
    // the queue. The key has to be the one under which the reply comes back, or the gate stays
    // closed until the time-out.
    void Request(const std::string& key, ReportUserDataCallback callback, std::function<void()> send);
    // Moves the key on once its outstanding request is settled, by a reply or by the time-out.
    // With requests waiting, the oldest goes out and the gate stays closed for it; with none, the
    // gate opens. Calling it for a reply that no gated request owns would put two requests of one
    // key on the way at once.
    void ReleaseNext(const std::string& key);
    // Gates are kept by key, so a slow reply under one key does not hold back requests of another.
    std::map<std::string, KeyGate> m_gates;
    // Beside each registered reply callback: whether a gated request owns it.
    // Only the reply of a gated request may let the key's next request go; a
    // callback registered on its own answers without touching the gate.
    std::map<std::string, std::deque<bool>> m_gatedReplies;
};

}  // namespace Qn
