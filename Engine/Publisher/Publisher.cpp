#include "Engine/Publisher/Publisher.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <sstream>

#include "Engine/Android/Answers.h"
#include "Engine/Android/JavaLayer.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Storage/WriteQueue.h"

namespace Engine::Publisher {

using Android::ArgAt;
using Android::AsInt;
using Android::AsString;
using Android::JavaArgs;
using Android::JavaMap;
using Android::JavaNull;
using Android::JavaValue;
using nlohmann::ordered_json;

namespace {

std::unique_ptr<EmulatedPublisher>& CurrentSlot() {
    static std::unique_ptr<EmulatedPublisher> current;
    return current;
}

// The server's result code of an answer that did what was asked.
constexpr int kOk = 200;

// An item list travels as JSON text or as a Java map of texts.
ordered_json ItemListOf(const JavaValue& value, bool& ok) {
    ok = true;
    if (auto* map = std::get_if<JavaMap>(&value)) {
        ordered_json j = ordered_json::object();
        for (auto& [k, v] : map->entries) {
            // The save counter is a number on the server; other members stay texts.
            if (k == "jorv_version") {
                try {
                    j[k] = std::stoll(v);
                    continue;
                } catch (...) {
                }
            }
            j[k] = v;
        }
        return j;
    }
    std::string text = AsString(value);
    if (text.empty()) return ordered_json::object();
    ordered_json j = ordered_json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        ok = false;
        return ordered_json::object();
    }
    return j;
}

int64_t SaveCounter(const ordered_json& items) {
    auto it = items.find("jorv_version");
    if (it == items.end()) return -1;
    if (it->is_number_integer()) return it->get<int64_t>();
    if (it->is_string()) {
        try {
            return std::stoll(it->get<std::string>());
        } catch (...) {
        }
    }
    return -1;
}

}  // namespace

EmulatedPublisher& EmulatedPublisher::Install(Settings settings) {
    Uninstall();
    CurrentSlot().reset(new EmulatedPublisher(std::move(settings)));
    EmulatedPublisher& p = *CurrentSlot();
    Android::RegisterClass(kBridgeClass, p.m_class);
    Android::RegisterClass(kActivityClass, p.m_activity);
    Android::SetCurrentActivity(p.m_activity);
    Android::SetDeviceInfo({p.m_settings.manufacturer, p.m_settings.model, p.m_settings.brand, p.m_settings.release});
    Log::Info("Publisher: emulated platform installed (channel " + p.m_settings.Text("channel") + ")");
    return p;
}

bool EmulatedPublisher::InstallFromFile(const std::string& path) {
    Settings settings;
    std::string error;
    if (!Settings::FromFile(path, settings, error)) {
        Log::Error("Publisher: settings " + error + "; using the default platform");
        Install(Settings::Defaults());
        return false;
    }
    Install(std::move(settings));
    return true;
}

EmulatedPublisher& EmulatedPublisher::InstallForRun(const std::string& settingsFile) {
    if (settingsFile.empty()) return Install(Settings::Defaults());
    InstallFromFile(settingsFile);
    return *Current();
}

void EmulatedPublisher::Uninstall() {
    if (!CurrentSlot()) return;
    // The store's queued writes land, and their answers are given, while the platform still stands.
    Storage::WriteQueue::Flush();
    Android::UnregisterClass(kBridgeClass);
    Android::UnregisterClass(kActivityClass);
    if (Android::CurrentActivity() == CurrentSlot()->m_activity) Android::SetCurrentActivity(nullptr);
    CurrentSlot().reset();
}

EmulatedPublisher* EmulatedPublisher::Current() { return CurrentSlot().get(); }

EmulatedPublisher::EmulatedPublisher(Settings settings)
    : m_settings(std::move(settings)),
      m_store(m_settings.storeFile, m_settings.persistStore, m_settings.firstLoginId),
      m_class(std::make_shared<Android::JavaMethodTable>(kBridgeClass)),
      m_activity(std::make_shared<Android::JavaMethodTable>(kActivityClass)) {
    m_store.Load();
    std::vector<std::string> problems;
    m_commerce = CommerceSettings::FromSections(m_settings.extraSections, &problems);
    for (auto& p : problems) Log::Error("Publisher settings: " + p + "; its default is used");
    LoadUndelivered();
    DefineMethods();
}

EmulatedPublisher::~EmulatedPublisher() = default;

std::vector<PlatformEvent> EmulatedPublisher::EventsOf(const std::string& category) const {
    std::vector<PlatformEvent> out;
    for (auto& e : m_events)
        if (e.category == category) out.push_back(e);
    return out;
}

int64_t EmulatedPublisher::NowMs() const {
    if (m_now) return m_now();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void EmulatedPublisher::Record(const std::string& category, const std::string& method, const JavaArgs& args) {
    m_events.push_back({category, method, args});
    Log::Info("Publisher " + category + ": " + method + Android::Describe(args));
}

void EmulatedPublisher::DefineMethods() {
    DefineGetters();
    DefineUserData();
    DefineCdKeys();
    DefineReferral();
    DefineRecorded();
    DefineRankings();
    DefinePayments();
    DefineAds();
    DefineSocial();
}

void EmulatedPublisher::DefineGetters() {
    static const std::pair<const char*, const char*> texts[] = {
        {"getAppName", "appName"},       {"getChannel", "channel"},
        {"getPrjid", "prjid"},           {"getAppid", "appid"},
        {"getLsn", "lsn"},               {"getCLsn", "clsn"},
        {"getUuid", "uuid"},             {"getImsi", "imsi"},
        {"getImei", "imei"},             {"getOaid", "oaid"},
        {"getAndroidId", "androidId"},   {"getAppKey", "appKey"},
        {"getPkgName", "packageName"},   {"getVerName", "versionName"},
        {"getBuyChannel", "buyChannel"}, {"getBuyUserId", "buyUserId"},
        {"getOpenGLVersion", "openGLVersion"}, {"getJvid", "jvid"},
        {"getTasksActvitys", "tasksActivities"}, {"getCity", "city"},
        {"getIp", "ip"},                 {"getLaunchOption", "launchOption"},
        {"getUpdateInfo", "updateInfo"},
    };
    for (auto& [method, key] : texts) {
        std::string k = key;
        m_class->Define(method, [this, k](const JavaArgs&) -> JavaValue { return m_settings.Text(k); });
    }
    m_class->Define("getNetState", [this](const JavaArgs&) -> JavaValue { return int32_t(m_settings.netState); });
    m_class->Define("getAuditSwitch", [this](const JavaArgs&) -> JavaValue { return m_settings.auditSwitch; });
    m_class->Define("getIsHarmonyOs",
                    [this](const JavaArgs&) -> JavaValue { return int32_t(m_settings.harmonyOs ? 1 : 0); });
    m_class->Define("getCustomSwitch", [this](const JavaArgs& a) -> JavaValue {
        auto it = m_settings.customSwitches.find(AsString(ArgAt(a, 0)));
        return it == m_settings.customSwitches.end() ? std::string() : it->second;
    });
    auto configValue = [this](const JavaArgs& a) -> JavaValue {
        auto it = m_settings.configValues.find(AsString(ArgAt(a, 0)));
        return it == m_settings.configValues.end() ? std::string() : it->second;
    };
    m_class->Define("getConfigValue", configValue);
    m_class->Define("getConfigTamberlyValue", configValue);
    m_class->Define("isExistModule", [this](const JavaArgs& a) -> JavaValue {
        const std::string name = AsString(ArgAt(a, 0));
        for (auto& m : m_settings.missingModules)
            if (m == name) return false;
        return true;
    });
    m_class->Define("getHostUrl", [](const JavaArgs& a) -> JavaValue { return AsString(ArgAt(a, 0)); });
    m_class->Define("getAssetsFileData",
                    [this](const JavaArgs& a) -> JavaValue { return PackagedFile(AsString(ArgAt(a, 0))); });
    m_class->Define("wordFilter", [](const JavaArgs& a) -> JavaValue { return AsString(ArgAt(a, 0)); });
    m_class->Define("grantedPermission", [](const JavaArgs&) -> JavaValue { return true; });
    m_class->Define("identityCardVerification",
                    [](const JavaArgs& a) -> JavaValue { return AsString(ArgAt(a, 0)).size() == 18; });
    m_class->Define("authState", [](const JavaArgs&) -> JavaValue { return int32_t(0); });
    m_class->Define("openNotificationSettings", [this](const JavaArgs& a) -> JavaValue {
        Record("page", "openNotificationSettings", a);
        return true;
    });
    m_class->Define("openDeepLink", [this](const JavaArgs& a) -> JavaValue {
        Record("page", "openDeepLink", a);
        return int32_t(1);
    });
    m_class->Define("openZfbDp", [this](const JavaArgs& a) -> JavaValue {
        Record("page", "openZfbDp", a);
        return int32_t(0);  // no payment app on the emulated phone
    });
    m_class->Define("getQuestionResState", [](const JavaArgs&) -> JavaValue { return int32_t(0); });
    m_class->Define("getSurveyResState", [](const JavaArgs&) -> JavaValue { return int32_t(0); });
}

std::string EmulatedPublisher::PackagedFile(const std::string& name) const {
    auto it = m_settings.files.find(name);
    if (it != m_settings.files.end()) return it->second;
    if (!m_settings.filesDir.empty() && name.find("..") == std::string::npos) {
        std::ifstream in(m_settings.filesDir + "/" + name, std::ios::binary);
        if (in) {
            std::stringstream ss;
            ss << in.rdbuf();
            return ss.str();
        }
    }
    return {};
}

void EmulatedPublisher::AnswerUserData(const std::string& key, const Reply& reply, bool ok, const std::string& data,
                                       int cmd) {
    std::string text;
    switch (reply.mode) {
        case Reply::Mode::Silent:
            Log::Info("Publisher: the " + key + " request is left unanswered");
            return;
        case Reply::Mode::Raw:
            text = reply.text;
            break;
        case Reply::Mode::Malformed:
            text = key + "#" + (reply.flag.empty() ? "true" : reply.flag) + "#" + reply.text;
            break;
        case Reply::Mode::Fail: {
            ordered_json j;
            j["code"] = reply.code;
            j["cmd"] = cmd;
            j["msg"] = reply.message;
            text = key + "#" + (reply.flag.empty() ? "false" : reply.flag) + "#" + j.dump();
            break;
        }
        case Reply::Mode::Normal:
            text = key + "#" + (reply.flag.empty() ? (ok ? "true" : "false") : reply.flag) + "#" + data;
            break;
    }
    Android::SendMessage(kCoreObject, kUserDataAnswer, text);
}

namespace {
ordered_json PlayerJson(const PlayerRecord& r, bool fullItems) {
    ordered_json p;
    p["loginId"] = r.loginId;
    p["lv"] = r.lv;
    p["level"] = r.level;
    p["gold"] = r.gold;
    ordered_json items = ordered_json::parse(r.itemList, nullptr, false);
    if (items.is_discarded() || !items.is_object()) items = ordered_json::object();
    if (fullItems) {
        p["itemList"] = items;
    } else {
        ordered_json counter = ordered_json::object();
        if (items.contains("jorv_version")) counter["jorv_version"] = items["jorv_version"];
        p["itemList"] = counter;
    }
    return p;
}

ordered_json Failure(int code, int cmd, const std::string& msg) {
    ordered_json j;
    j["code"] = code;
    j["cmd"] = cmd;
    j["msg"] = msg;
    return j;
}
}  // namespace

void EmulatedPublisher::Login(const JavaArgs& a) {
    // ("", "", "", lv, level, gold, accountType, itemList, openId, wxName, wxHead)
    Reply reply = m_settings.replies["login"].Next();
    if (reply.mode != Reply::Mode::Normal) return AnswerUserData("login", reply, false, {}, 1);
    const std::string openId = AsString(ArgAt(a, 8));
    const std::string identity = openId.empty() ? "device:" + m_settings.deviceId : "open:" + openId;
    PlayerRecord* player = m_store.GuestOf(identity);
    if (!player) {
        player = &m_store.CreateGuest(identity, openId, NowMs());
        player->lv = AsInt(ArgAt(a, 3));
        player->level = AsInt(ArgAt(a, 4));
        player->gold = AsInt(ArgAt(a, 5));
        Log::Info("Publisher: new guest " + player->loginId);
        m_store.Save();
    }
    ordered_json j;
    j["code"] = kOk;
    j["cmd"] = 1;
    j["body"]["player"] = PlayerJson(*player, false);
    AnswerUserData("login", reply, true, j.dump(), 1);
}

void EmulatedPublisher::Query(const JavaArgs& a) {
    Reply reply = m_settings.replies["query"].Next();
    if (reply.mode != Reply::Mode::Normal) return AnswerUserData("login", reply, false, {}, 2);
    const std::string loginId = AsString(ArgAt(a, 0));
    PlayerRecord* player = m_store.Find(loginId);
    if (!player) return AnswerUserData("login", reply, false, Failure(502, 2, "no user data").dump(), 2);
    ordered_json j;
    j["code"] = kOk;
    j["cmd"] = 2;
    j["body"]["player"] = PlayerJson(*player, true);
    j["body"]["notice"] = ordered_json::array();
    ordered_json forbidden = ordered_json::object();
    if (m_settings.ban.Covers(loginId)) {
        forbidden["leftTime"] = m_settings.ban.leftTime;
        forbidden["reason"] = m_settings.ban.reason;
        forbidden["forbiddenTime"] = m_settings.ban.forbiddenTime;
    }
    j["body"]["forbidden"] = forbidden;
    AnswerUserData("login", reply, true, j.dump(), 2);
}

void EmulatedPublisher::Report(const JavaArgs& a) {
    // (loginId, lv, level, gold, itemList, goldLog, toolLog)
    Reply reply = m_settings.replies["report"].Next();
    if (reply.mode != Reply::Mode::Normal) return AnswerUserData("report", reply, false, {}, 3);
    const std::string loginId = AsString(ArgAt(a, 0));
    PlayerRecord* player = m_store.Find(loginId);
    if (!player) return AnswerUserData("report", reply, false, Failure(502, 3, "no user data").dump(), 3);
    if (m_settings.ban.Covers(loginId))
        return AnswerUserData("report", reply, false, Failure(405, 3, "account banned").dump(), 3);
    bool itemsOk = true;
    ordered_json items = ItemListOf(ArgAt(a, 4), itemsOk);
    if (!itemsOk) {
        Log::Error("Publisher: report of " + loginId + " carries an item list that is not a JSON object; refused");
        return AnswerUserData("report", reply, false, Failure(0, 3, "bad item list").dump(), 3);
    }
    ordered_json stored = ordered_json::parse(player->itemList, nullptr, false);
    const int64_t storedCounter = stored.is_object() ? SaveCounter(stored) : -1;
    const int64_t sentCounter = SaveCounter(items);
    if (storedCounter >= 0 && sentCounter >= 0 && storedCounter > sentCounter) {
        ordered_json j = Failure(201, 3, "newer data on the server");
        j["body"]["player"] = PlayerJson(*player, false);
        return AnswerUserData("report", reply, false, j.dump(), 3);
    }
    player->lv = AsInt(ArgAt(a, 1));
    player->level = AsInt(ArgAt(a, 2));
    player->gold = AsInt(ArgAt(a, 3));
    player->itemList = items.dump();
    ordered_json j;
    j["code"] = kOk;
    j["cmd"] = 3;
    j["body"]["player"] = PlayerJson(*player, false);
    // Answered once the store is on the disk, as a server answers after its
    // write: a store that could not be written is no success.
    m_store.Save([this, reply, answer = j.dump()](bool written) {
        if (!written) return AnswerUserData("report", reply, false, Failure(0, 3, "store unavailable").dump(), 3);
        AnswerUserData("report", reply, true, answer, 3);
    });
}

void EmulatedPublisher::DefineUserData() {
    m_class->Define("gameSystemLogin", [this](const JavaArgs& a) -> JavaValue {
        Login(a);
        return JavaNull{};
    });
    m_class->Define("gameSystemQuery", [this](const JavaArgs& a) -> JavaValue {
        Query(a);
        return JavaNull{};
    });
    m_class->Define("gameSystemReport", [this](const JavaArgs& a) -> JavaValue {
        Report(a);
        return JavaNull{};
    });
    m_class->Define("gameSystemBind", [this](const JavaArgs& a) -> JavaValue {
        Record("account", "gameSystemBind", a);
        Reply reply = m_settings.replies["bind"].Next();
        ordered_json j;
        j["code"] = kOk;
        j["cmd"] = 4;
        AnswerUserData("bind", reply, true, j.dump(), 4);
        return JavaNull{};
    });
    m_class->Define("setGameSystemUrl", [this](const JavaArgs& a) -> JavaValue {
        m_gameSystemUrl = AsString(ArgAt(a, 0));
        m_gameSystemVersion = a.size() > 1 ? AsString(ArgAt(a, 1)) : std::string();
        Record("account", "setGameSystemUrl", a);
        return JavaNull{};
    });
    m_class->Define("setAccountId", [this](const JavaArgs& a) -> JavaValue {
        m_accountId = AsString(ArgAt(a, 0));
        Record("account", "setAccountId", a);
        return JavaNull{};
    });
    m_class->Define("reportUserData", [this](const JavaArgs& a) -> JavaValue {
        Reply reply = m_settings.replies["update"].Next();
        if (reply.mode == Reply::Mode::Normal) {
            if (PlayerRecord* p = m_store.Find(m_accountId)) {
                p->userData = AsString(ArgAt(a, 0));
                m_store.Save();
            }
        }
        ordered_json j;
        j["code"] = kOk;
        AnswerUserData("update", reply, true, j.dump(), 5);
        return JavaNull{};
    });
    m_class->Define("getReportUserData", [this](const JavaArgs&) -> JavaValue {
        Reply reply = m_settings.replies["getinfo"].Next();
        std::string data = "{}";
        if (PlayerRecord* p = m_store.Find(m_accountId))
            if (!p->userData.empty()) data = p->userData;
        AnswerUserData("getinfo", reply, true, data, 6);
        return JavaNull{};
    });
    static const std::pair<const char*, const char*> configs[] = {
        {"getMailConfig", "mail"},
        {"getBlackConfig", "black"},
        {"getLoginNoticeConfig", "loginNotice"},
        {"getGameNoticeConfig", "gameNotice"},
    };
    for (auto& [method, key] : configs) {
        std::string k = key;
        m_class->Define(method, [this, k](const JavaArgs&) -> JavaValue {
            AnswerUserData(k, Reply{}, true, m_settings.configReplies[k], 7);
            return JavaNull{};
        });
    }
}

void EmulatedPublisher::CdKey(const std::string& code, bool consume) {
    if (m_settings.cdKeyReply) {
        const Reply& r = *m_settings.cdKeyReply;
        if (r.mode == Reply::Mode::Silent) {
            Log::Info("Publisher: the exchange code request is left unanswered");
            return;
        }
        if (r.mode == Reply::Mode::Raw || r.mode == Reply::Mode::Malformed) {
            Android::SendMessage(kCoreObject, kCdKeyAnswer, r.text);
            return;
        }
    }
    std::string payId;
    int result = m_settings.unknownCodeResult;
    std::string message = "兑换码不存在";
    if (code.empty()) {
        result = 3;
        message = "参数错误";
    } else if (auto it = m_settings.cdKeys.find(code); it != m_settings.cdKeys.end()) {
        const auto& key = it->second;
        payId = key.payId;
        message = key.message;
        result = key.result;
        if (key.result == 1 && key.uses > 0 && m_store.CodeUses(code) >= key.uses) {
            result = m_settings.usedCodeResult;
            message = "兑换码已使用";
        } else if (key.result == 1 && consume) {
            m_store.AddCodeUse(code);
            m_store.Save();
        }
    }
    Android::SendMessage(kCoreObject, kCdKeyAnswer, payId + "#" + std::to_string(result) + "#" + message);
}

void EmulatedPublisher::DefineCdKeys() {
    m_class->Define("CDKeyIsSupport", [this](const JavaArgs&) -> JavaValue { return m_settings.cdKeySupported; });
    m_class->Define("redeemEnable", [this](const JavaArgs&) -> JavaValue { return m_settings.redeemEnabled; });
    m_class->Define("useCDKey", [this](const JavaArgs& a) -> JavaValue {
        CdKey(AsString(ArgAt(a, 0)), true);
        return JavaNull{};
    });
    m_class->Define("getDhmInfo", [this](const JavaArgs& a) -> JavaValue {
        CdKey(AsString(ArgAt(a, 0)), false);
        return JavaNull{};
    });
}

// The friend-referral service: the friends who joined with the player's code
// (answered as the invitation-share record) and the check of a friend's code,
// which the server takes once per account.
void EmulatedPublisher::DefineReferral() {
    m_class->Define("gameSystemInviteShare", [this](const JavaArgs& a) -> JavaValue {
        Record("account", "gameSystemInviteShare", a);
        const std::string loginId = AsString(ArgAt(a, 0));
        ordered_json invitees = ordered_json::array();
        for (int i = 1; i <= m_settings.referralFriends; ++i)
            invitees.push_back({{"headUrl", ""}, {"loginId", "friend_" + std::to_string(i)}, {"openId", ""},
                                {"nickName", "好友" + std::to_string(i)}});
        ordered_json info;
        info["code"] = "200";
        info["data"]["inviteInfo"] = ordered_json::array({{{"posId", "1"}, {"inviteInfo", invitees}}});
        info["data"]["awardInfo"] = ordered_json::array();
        info["data"]["configInfo"] = ordered_json::array(
            {{{"posId", "1"}, {"posNum", "1"}, {"award", {{"prizeA", ""}}}, {"imageUrl", ""}, {"title", "一起来逛乐园吧！"}, {"imageUrlId", ""}}});
        info["data"]["inviteCode"] = m_settings.referralOwnCode.empty() ? "BF" + loginId : m_settings.referralOwnCode;
        info["retMsg"] = "ok";
        AnswerUserData("inviteShare", m_settings.replies["inviteShare"].Next(), true, info.dump(), 11);
        return JavaNull{};
    });
    m_class->Define("gameSystemUseInviteCode", [this](const JavaArgs& a) -> JavaValue {
        Record("account", "gameSystemUseInviteCode", a);
        const std::string loginId = AsString(ArgAt(a, 0));
        const std::string code = AsString(ArgAt(a, 1));
        const std::string own = m_settings.referralOwnCode.empty() ? "BF" + loginId : m_settings.referralOwnCode;
        const std::string usedKey = "invite:" + loginId;
        ordered_json answer;
        auto it = m_settings.referralCodes.find(code);
        if (code.empty()) {
            answer = {{"code", 3}, {"msg", "邀请码不能为空"}};
        } else if (code == own) {
            answer = {{"code", 4}, {"msg", "不能使用自己的邀请码"}};
        } else if (m_store.CodeUses(usedKey) > 0) {
            answer = {{"code", 2}, {"msg", "已经使用过邀请码"}};
        } else if (it == m_settings.referralCodes.end()) {
            answer = {{"code", 1}, {"msg", "邀请码不存在"}};
        } else {
            m_store.AddCodeUse(usedKey);
            m_store.Save();
            answer = {{"code", 0}, {"reward", it->second}, {"msg", "邀请码使用成功"}};
        }
        AnswerUserData("inviteCode", m_settings.replies["inviteCode"].Next(), true, answer.dump(), 12);
        return JavaNull{};
    });
}

void EmulatedPublisher::DefineRecorded() {
    auto define = [this](const std::string& category, std::initializer_list<const char*> methods) {
        for (const char* m : methods) {
            std::string name = m;
            m_class->Define(name, [this, category, name](const JavaArgs& a) -> JavaValue {
                Record(category, name, a);
                return JavaNull{};
            });
        }
    };
    define("page", {"openActivityPage", "openActivityNotice", "openRank", "openUserAgreement", "openPrivacyPolicy",
                    "openUserAgreementByWeb", "openUserAgreementNoCompany", "openFeedback", "openMarketPlus",
                    "openUrl", "openInnerUrl", "openDialogWeb", "openActivityWeb", "openClientCenter", "openDB",
                    "OpenWebGLGame", "pullLaunchAppList", "showYXDebugDialog", "closeAccount",
                    "openIntegralActivity", "openNewIntegralActivity", "openNewIntegralActivityV3",
                    "openQuestionH5", "openSurveyH5"});
    define("statistics", {"TJCustomEvent", "TJEventValue", "startLevel", "finishLevel", "failLevel", "TJPay",
                          "TJPayAndBuy", "onPageStart", "onPageEnd", "TJChargeResult", "TJPayCharge",
                          "setTjParameter", "setTrackArtifact", "setCommonParameter", "setALiYunUpData"});
    define("tool", {"shockPhone", "shockPhoneTime", "setKeyEnable"});
    define("account", {"setGameName", "setLogFlag", "setNodeInfo", "getLocationInfo", "sumbitRankData",
                       "wordFilterUpdate", "reportAbTestAction", "gameHolidays", "setAuthForceClose",
                       "setSceneName"});
    // Services whose answers this platform leaves unsent: recorded only.
    define("other", {"reportIntegral", "getIntegralData", "getProdouctData", "getOrderData", "getLostOrderData",
                     "updateOrderState", "getProdouctDataV3", "getOrderDataV3", "getLostOrderDataV3",
                     "updateOrderStateV3", "getQuestionWinConfig", "getVerForNet", "getSurveyWinConfig",
                     "getSurveyVerForNet", "certification"});

    m_class->Define("showToast", [this](const JavaArgs& a) -> JavaValue {
        m_toasts.push_back(AsString(ArgAt(a, 0)));
        Record("tool", "showToast", a);
        return JavaNull{};
    });
    m_class->Define("applicationExit", [this](const JavaArgs& a) -> JavaValue {
        Record("tool", "applicationExit", a);
        m_exitRequested = true;
        if (m_exitHandler)
            m_exitHandler();
        else if (m_settings.exitEndsRun)
            Application::Quit();
        return JavaNull{};
    });
    m_class->Define("notifyNotification", [this](const JavaArgs& a) -> JavaValue {
        Notification n;
        n.id = AsInt(ArgAt(a, 0));
        n.body = AsString(ArgAt(a, 1));
        n.fireDate = Android::AsLong(ArgAt(a, 2));
        n.unitInterval = AsInt(ArgAt(a, 3));
        if (auto* map = std::get_if<JavaMap>(&ArgAt(a, 4))) n.userInfo = *map;
        m_notifications[n.id] = n;
        Record("notification", "notifyNotification", a);
        return JavaNull{};
    });
    m_class->Define("cancleNotification", [this](const JavaArgs& a) -> JavaValue {
        m_notifications.erase(AsInt(ArgAt(a, 0)));
        Record("notification", "cancleNotification", a);
        return JavaNull{};
    });
    // Small services that answer at once through their answer methods.
    m_class->Define("initGameConfig", [this](const JavaArgs& a) -> JavaValue {
        Record("other", "initGameConfig", a);
        Android::SendMessage(kCoreObject, "GetGameConfigCallBack", "0");
        return JavaNull{};
    });
    m_class->Define("getAccountLevel", [this](const JavaArgs& a) -> JavaValue {
        Record("other", "getAccountLevel", a);
        Android::SendMessage(kCoreObject, "AccountLevelCallBack", "1");
        return JavaNull{};
    });
    m_class->Define("openQuestionnaire", [this](const JavaArgs& a) -> JavaValue {
        Record("page", "openQuestionnaire", a);
        Android::SendMessage(kCoreObject, "QuestionnaireCallBack", "true");
        return JavaNull{};
    });
    m_class->Define("requestPermissions", [this](const JavaArgs& a) -> JavaValue {
        Record("other", "requestPermissions", a);
        ordered_json j;
        j["requestCode"] = 0;
        j["status"] = 0;
        j["list"] = ordered_json::array();
        std::string joined = AsString(ArgAt(a, 0));
        size_t start = 0;
        while (!joined.empty() && start <= joined.size()) {
            size_t end = joined.find('#', start);
            std::string name = joined.substr(start, end == std::string::npos ? std::string::npos : end - start);
            ordered_json item;
            item["permission"] = name;
            item["grantResult"] = 0;
            j["list"].push_back(item);
            if (end == std::string::npos) break;
            start = end + 1;
        }
        Android::SendMessage(kCoreObject, "RequestPermissionsCallBack", j.dump());
        return JavaNull{};
    });
}

}  // namespace Engine::Publisher
