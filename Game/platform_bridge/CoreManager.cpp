/*
 * Forwards game requests to the platform object in mInterface and routes its text answers back to
 * the callers' callbacks. An asynchronous request stores its callback first and then calls the
 * platform; the answer comes in through HandleAnswer, which picks a handler by method name, and
 * that handler splits the text and calls what was stored. User-data requests also pass through
 * Request, which lets one gated request per key be out at a time; the reply, or a timeout noticed
 * in Update, releases the next. init must run before any call that reaches mInterface.
 */
#include "Game/platform_bridge/CoreManager.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>

#include "Engine/Core/Strings.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Game/platform_bridge/CoreAndroid.h"
#include "Game/platform_bridge/Extend/TimerTask.h"
#include "Game/platform_bridge/Split.h"
#include "Game/platform_bridge/ToolManager.h"

namespace Qn {

namespace {

void Info(const std::string& text) { Extend::Log::Debug(text); }

// Keeps the callbacks of a key in the order they were registered. An empty callback is queued as
// well, so it holds its place and its answer does not go to the next caller.
template <class F>
void Enqueue(std::map<std::string, std::deque<F>>& map, const std::string& key, F f) {
    map[key].push_back(std::move(f));
}

// Hands out the callback that has waited longest under the key, so the first answer goes to the
// first caller. An unknown key or a drained queue gives an empty function, which is why callers
// test the result before calling it. The drained queue itself stays in the map.
template <class F>
F TakeOldest(std::map<std::string, std::deque<F>>& map, const std::string& key) {
    auto it = map.find(key);
    if (it == map.end() || it->second.empty()) return nullptr;
    // The front has to be moved out before pop_front destroys it.
    F f = std::move(it->second.front());
    it->second.pop_front();
    return f;
}

}  // namespace

CoreManager::CoreManager() = default;

// Creates the Android implementation once; a repeated call finds mInterface set and does nothing,
// so callbacks and gates already in use are not disturbed.
void CoreManager::init() {
    if (!mInterface) {
        mInterface = std::make_unique<CoreAndroid>();
        mInterface->init();
    }
}

// Meant to be called regularly: silent user-data requests expire only from here, and the timer
// task is driven from here about once a second.
void CoreManager::Update() {
    ExpireSilentRequests();
    timer -= Engine::Time::deltaTime();
    if (timer <= 0) {
        Extend::TimerTask::InitTimer();
        // The countdown restarts at a full second instead of adding one, so a long frame causes a
        // single call. With 0.1 left and a frame of 3 seconds, timer falls to -2.9, InitTimer runs
        // once and timer is 1.0 again.
        timer = 1.0f;
    }
}

// Dispatches an answer by its exact, case-sensitive method name. True means that the name is
// known, not that a callback ran: a handler may still drop the text because it is malformed or
// nobody waits. False tells the caller that the name belongs to no handler here.
bool CoreManager::HandleAnswer(const std::string& method, const std::string& text) {
    if (method == "CDKeyCallBack") CDKeyCallBack(text);
    else if (method == "ReportUserDataCallBack") ReportUserDataCallBack(text);
    else if (method == "GetGameConfigCallBack") GetGameConfigCallBack(text);
    else if (method == "GetIntegralDataCallBack") GetIntegralDataCallBack(text);
    else if (method == "IntegralOutOrderIdCallBack") IntegralOutOrderIdCallBack(text);
    else if (method == "GetQuestionDataCallBack") GetQuestionDataCallBack(text);
    else if (method == "GetSurveyDataCallBack") GetSurveyDataCallBack(text);
    else if (method == "ApkUpdateCallBack") ApkUpdateCallBack(text);
    else if (method == "DataCallBack") DataCallBack(text);
    else if (method == "AuthCertifyCallBack") AuthCertifyCallBack(text);
    else if (method == "RequestPermissionsCallBack") RequestPermissionsCallBack(text);
    else if (method == "QuestionnaireCallBack") QuestionnaireCallBack(text);
    else if (method == "AccountLevelCallBack") AccountLevelCallBack(text);
    else if (method == "GetSceneNameCallBack") GetSceneNameCallBack();
    else return false;
    return true;
}

// ---- Exchange codes -------------------------------------------------------

void CoreManager::UseCDKey(const std::string& dhm, CDKeyCallback callFun) {
    // The callback is stored before the platform is called, so an answer that arrives during the
    // call already finds it. There is one slot for exchange codes: a new request replaces a
    // callback that is still waiting.
    cdKeyCallFun = std::move(callFun);
    mInterface->UseCDKey(dhm);
}

// Shares its slot with UseCDKey, and both are answered through CDKeyCallBack, so the two should
// not be in flight together.
void CoreManager::GetCDKeyInfo(const std::string& dhm, CDKeyCallback callFun) {
    cdKeyCallFun = std::move(callFun);
    mInterface->GetCDKeyInfo(dhm);
}

// Reads an answer of the form price#code#message, turns the platform's code into a CDKeyState
// number and calls the waiting callback once. For example "5#1#ok" gives price "5", state 200 and
// message "ok". Missing pieces read as empty text, and an answer nobody waits for is just logged.
void CoreManager::CDKeyCallBack(const std::string& param) {
    Info("CoreManager CDKey param = " + param);
    if (!cdKeyCallFun) return;
    auto parts = SplitAtMost(param, '#', 3);
    const std::string price = parts[0];
    const std::string code = parts.size() > 1 ? parts[1] : std::string();
    const std::string msg = parts.size() > 2 ? parts[2] : std::string();
    Info("CoreManager CDKey before code = " + code);
    // Codes outside the small table below keep their own value, so an answer that already carries
    // "404" passes through as 404.
    std::string translated = code;
    if (code == "-1") translated = "406";
    else if (code == "0") translated = "408";
    else if (code == "1") translated = "200";
    else if (code == "2") translated = "407";
    else if (code == "3") translated = "401";
    else if (code == "4") translated = "404";
    Info("CoreManager CDKey after code = " + translated);
    int32_t state = 0;
    if (!ParseInt32(translated, state)) {
        // A broken answer: the player is told the exchange failed, as on a network error.
        Extend::Log::Error("CoreManager", "CDKey answer without a readable code: " + param);
        state = static_cast<int32_t>(CDKeyState::NetError);
    }
    // The slot is emptied before the call, because the callback may start another exchange and
    // store a new callback there; clearing afterwards would wipe that one. The explicit nullptr is
    // needed since a moved-from std::function has no guaranteed state.
    CDKeyCallback callback = std::move(cdKeyCallFun);
    cdKeyCallFun = nullptr;
    callback(static_cast<CDKeyState>(state), price, msg);
}

// ---- User-data server -------------------------------------------------------

void CoreManager::SetReportUserDataCallback(const std::string& action, ReportUserDataCallback callFun) {
    // Registers a callback directly, without the gate. The callback and its flag go to the back of
    // two parallel queues of the same key, which must keep equal lengths: the flag at a position
    // tells whether the callback at that position holds the gate. False means that it does not.
    Enqueue(reportUserDataCallback, action, std::move(callFun));
    m_gatedReplies[action].push_back(false);
}

// Sends a user-data request at once if its key is free, otherwise parks it until ReleaseNext gets
// to it. Replies carry a key but no request number, so two requests of one key in flight could not
// be told apart; different keys do not wait for each other.
void CoreManager::Request(const std::string& key, ReportUserDataCallback callback, std::function<void()> send) {
    KeyGate& gate = m_gates[key];
    if (gate.outstanding) {
        // The callback stays out of reportUserDataCallback while the request is parked. Registered
        // now, it would stand in line for replies although nothing had been sent for it.
        gate.deferred.push_back({std::move(callback), std::move(send)});
        return;
    }
    SetReportUserDataCallback(key, std::move(callback));
    // Turns the false that SetReportUserDataCallback has just pushed into true, so this line has
    // to follow that call directly.
    m_gatedReplies[key].back() = true;
    // Gate and send time are set before send(), since the platform may answer inside it; the reply
    // handler must then find the gate taken so that it can release it.
    gate.outstanding = true;
    gate.sentAt = Engine::Time::realtimeSinceStartupAsDouble();
    send();
}

// Fails a gated request that has waited requestTimeoutSeconds or longer, so that a lost reply does
// not block its key for good. One call handles at most one expired key; others that are due follow
// on later calls.
void CoreManager::ExpireSilentRequests() {
    const double now = Engine::Time::realtimeSinceStartupAsDouble();
    for (auto& [key, gate] : m_gates) {
        // Keys without a request in flight are skipped, as their sentAt is left over from an
        // earlier request.
        if (!gate.outstanding || now - gate.sentAt < requestTimeoutSeconds) continue;
        // The gated callback is the only one of its key marked as owning the gate.
        auto& flags = m_gatedReplies[key];
        auto& queue = reportUserDataCallback[key];
        // Directly registered callbacks may stand before the gated one. With flags false, true the
        // search stops at position 1, so the callback at position 1 expires and the one at
        // position 0 keeps waiting for its reply.
        auto owner = std::find(flags.begin(), flags.end(), true);
        ReportUserDataCallback expired;
        if (owner != flags.end()) {
            const auto at = owner - flags.begin();
            if (at < static_cast<std::ptrdiff_t>(queue.size())) {
                expired = std::move(queue[at]);
                queue.erase(queue.begin() + at);
            }
            // The flag goes together with its callback; leaving it would shift later flags against
            // their callbacks and release the gate on the wrong reply.
            flags.erase(owner);
        }
        Extend::Log::Error("CoreManager", "user-data request \"" + key + "\" had no reply within " +
                                              std::to_string(static_cast<int>(requestTimeoutSeconds)) +
                                              " s; it is answered as failed and the next request of its key goes");
        // The next request goes first: the failed caller may ask again and must queue behind it.
        const std::string k = key;
        ReleaseNext(k);
        // A timeout looks to the caller like a failed reply without data: false and empty text.
        if (expired) expired(false, std::string());
        // A callback may have sent or answered requests: the map may have changed.
        return;
    }
}

// Frees the gate of a key and, if requests are parked there, sends the oldest one and takes the
// gate again. Called when the gated request was answered or has expired.
void CoreManager::ReleaseNext(const std::string& key) {
    auto it = m_gates.find(key);
    if (it == m_gates.end()) return;
    KeyGate& gate = it->second;
    gate.outstanding = false;
    if (gate.deferred.empty()) return;
    // The request is moved into a local before it leaves the queue, so next.send() can run even if
    // it leads to new requests that change gate.deferred.
    PendingRequest next = std::move(gate.deferred.front());
    gate.deferred.pop_front();
    // Repeats the steps of Request in the same order: register the callback, mark it as gated,
    // take the gate, note the time, then send. The timeout thus counts from the actual sending,
    // not from the moment the caller asked.
    SetReportUserDataCallback(key, std::move(next.callback));
    m_gatedReplies[key].back() = true;
    gate.outstanding = true;
    gate.sentAt = Engine::Time::realtimeSinceStartupAsDouble();
    next.send();
}

// Counts the parked requests without the one in flight: three requests of one key before the first
// reply give 2. Using find instead of operator[] keeps the query from creating a gate.
size_t CoreManager::DeferredRequests(const std::string& key) const {
    auto it = m_gates.find(key);
    return it == m_gates.end() ? 0 : it->second.deferred.size();
}

// Reads a reply of the form key#flag#data and gives it to the oldest callback of that key.
// "login#true#" followed by a JSON object gives true and that object; "login#false" gives false
// and empty data; "login" alone counts as a failure. Any flag text other than "false" means
// success.
void CoreManager::ReportUserDataCallBack(const std::string& info) {
    Info("CoreManager GameParam ReportUserDataCallBack info = " + info);
    auto parts = SplitAtMost(info, '#', 3);
    const std::string key = parts[0];
    std::string data = parts.size() > 2 ? parts[2] : std::string();
    // Callers receive JSON or empty text, so data that is not JSON is emptied while the success
    // flag stays as sent.
    if (data.empty() || !ToolManager::IsJson(data)) data.clear();
    auto queue = reportUserDataCallback.find(key);
    // A key nobody ever registered is dropped here, before any queue is touched.
    if (queue == reportUserDataCallback.end()) return;
    // A reply without its flag is no answer the server gave: a failure.
    const bool ret = parts.size() > 1 && parts[1] != "false";
    if (parts.size() < 2) Extend::Log::Error("CoreManager", "user-data reply without a flag: " + info);
    ReportUserDataCallback callback = TakeOldest(reportUserDataCallback, key);
    bool gated = false;
    // The flag is popped in step with the callback taken above, even if that callback is empty. A
    // false flag belongs to a directly registered callback, so its reply leaves the gate closed
    // for the gated request still in flight.
    if (auto flags = m_gatedReplies.find(key); flags != m_gatedReplies.end() && !flags->second.empty()) {
        gated = flags->second.front();
        flags->second.pop_front();
    }
    // The next request of this key may go now; its reply cannot reach this callback.
    if (gated) ReleaseNext(key);
    if (callback) callback(ret, data);
}

// Both login forms and the three query forms use the key "login", so they run one after another in
// the order asked. The key given to Request has to equal the first piece of the platform's reply,
// or the callback waits until the timeout.
void CoreManager::gameSystemLogin(const std::string& openId, const std::string& wxName, const std::string& wxHead,
                                  AccountType accountType, int32_t lv, int32_t level, int32_t gold,
                                  const std::string& itemList, bool force, ReportUserDataCallback callFun) {
    // The lambda copies the arguments because it may run much later, from ReleaseNext, when the
    // caller's strings are gone. this is captured as a plain pointer, so the manager must outlive
    // its parked requests. The other requests below follow the same pattern.
    Request("login", std::move(callFun), [=, this] {
        mInterface->gameSystemLogin(openId, wxName, wxHead, static_cast<int32_t>(accountType), lv, level, gold,
                                    itemList, force);
    });
}

void CoreManager::gameSystemLogin(const std::string& openId, const std::string& wxName, const std::string& wxHead,
                                  AccountType accountType, int32_t lv, int32_t level, int32_t gold,
                                  const std::optional<TextMap>& itemList, ReportUserDataCallback callFun) {
    Request("login", std::move(callFun), [=, this] {
        mInterface->gameSystemLogin(openId, wxName, wxHead, static_cast<int32_t>(accountType), lv, level, gold,
                                    itemList);
    });
}

// A query asked while a login is in flight is parked behind it, and its reply also arrives under
// "login".
void CoreManager::gameSystemQuery(const std::string& loginId, ReportUserDataCallback callFun) {
    Request("login", std::move(callFun), [=, this] { mInterface->gameSystemQuery(loginId); });
}

void CoreManager::gameSystemQuery(const std::string& loginId, AccountType accountType, const std::string& itemList,
                                  ReportUserDataCallback callFun) {
    Request("login", std::move(callFun),
            [=, this] { mInterface->gameSystemQuery(loginId, static_cast<int32_t>(accountType), itemList); });
}

void CoreManager::gameSystemQuery(const std::string& loginId, const std::optional<TextMap>& itemList,
                                  ReportUserDataCallback callFun) {
    Request("login", std::move(callFun), [=, this] { mInterface->gameSystemQuery(loginId, itemList); });
}

// The map form and the text form of the item list share the key "report", so reports go out one at
// a time in the order they were made.
void CoreManager::gameSystemReport(const std::string& loginId, int32_t lv, int32_t level, int32_t gold,
                                   const std::optional<TextMap>& itemList, const std::string& goldLog,
                                   const std::string& toolLog, ReportUserDataCallback callFun) {
    Request("report", std::move(callFun),
            [=, this] { mInterface->gameSystemReport(loginId, lv, level, gold, itemList, goldLog, toolLog); });
}

void CoreManager::gameSystemReport(const std::string& loginId, int32_t lv, int32_t level, int32_t gold,
                                   const std::string& itemList, const std::string& goldLog,
                                   const std::string& toolLog, ReportUserDataCallback callFun) {
    Request("report", std::move(callFun),
            [=, this] { mInterface->gameSystemReport(loginId, lv, level, gold, itemList, goldLog, toolLog); });
}

// Short form without logs: it passes empty gold and tool logs to the text overload, which does the
// queueing.
void CoreManager::gameSystemReport(const std::string& loginId, int32_t lv, int32_t level, int32_t gold,
                                   const std::string& itemList, ReportUserDataCallback callFun) {
    gameSystemReport(loginId, lv, level, gold, itemList, std::string(), std::string(), std::move(callFun));
}

void CoreManager::gameSystemBind(const std::string& loginId, const std::string& accountId,
                                 const std::string& verifyCode, const std::string& accountHead,
                                 const std::string& accountName, AccountType accountType,
                                 ReportUserDataCallback callFun) {
    Request("bind", std::move(callFun), [=, this] {
        mInterface->gameSystemBind(loginId, accountId, verifyCode, accountHead, accountName,
                                   static_cast<int32_t>(accountType));
    });
}

void CoreManager::gameSystemExchangeData(const std::string& newLoginId, int32_t oldLv, int32_t oldLevel,
                                         int32_t oldGold, const std::string& oldItemList,
                                         const std::string& newOpenId, const std::string& newWxName,
                                         const std::string& newWxHead, ReportUserDataCallback callFun) {
    Request("exchange", std::move(callFun), [=, this] {
        mInterface->gameSystemExchangeData(newLoginId, oldLv, oldLevel, oldGold, oldItemList, newOpenId, newWxName,
                                           newWxHead);
    });
}

void CoreManager::gameSystemInviteShare(const std::string& loginId, ReportUserDataCallback callFun) {
    Request("inviteShare", std::move(callFun), [=, this] { mInterface->gameSystemInviteShare(loginId); });
}

void CoreManager::gameSystemUseInviteCode(const std::string& loginId, const std::string& code, ReportUserDataCallback callFun) {
    Request("inviteCode", std::move(callFun), [=, this] { mInterface->gameSystemUseInviteCode(loginId, code); });
}

void CoreManager::gameSystemInviteAward(const std::string& loginId, const std::string& posId,
                                        ReportUserDataCallback callFun) {
    Request("inviteAward", std::move(callFun), [=, this] { mInterface->gameSystemInviteAward(loginId, posId); });
}

void CoreManager::gameSystemGiftPanel(const std::string& loginId, ReportUserDataCallback callFun) {
    Request("giftPanel", std::move(callFun), [=, this] { mInterface->gameSystemGiftPanel(loginId); });
}

void CoreManager::gameSystemGiftShare(const std::string& loginId, ReportUserDataCallback callFun) {
    Request("giftShare", std::move(callFun), [=, this] { mInterface->gameSystemGiftShare(loginId); });
}

void CoreManager::gameSystemGiftEnter(const std::string& loginId, ReportUserDataCallback callFun) {
    Request("giftEnter", std::move(callFun), [=, this] { mInterface->gameSystemGiftEnter(loginId); });
}

void CoreManager::gameSystemGiftAward(const std::string& loginId, const std::string& awardType,
                                      const std::string& giftId, const std::string& shareGiftInfo,
                                      ReportUserDataCallback callFun) {
    Request("giftAward", std::move(callFun),
            [=, this] { mInterface->gameSystemGiftAward(loginId, awardType, giftId, shareGiftInfo); });
}

// Shares the key "updateWxInfo" with UpdateWxInfoUserData, so the two wait for each other although
// they call different platform methods.
void CoreManager::gameSystemUpdateWxInfo(const std::string& loginId, const std::string& wxName,
                                         const std::string& wxHead, ReportUserDataCallback callFun) {
    Request("updateWxInfo", std::move(callFun),
            [=, this] { mInterface->gameSystemUpdateWxInfo(loginId, wxName, wxHead); });
}

void CoreManager::gameSystemGetRankConfig(const std::string& loginId, ReportUserDataCallback callFun) {
    Request("rankConfig", std::move(callFun), [=, this] { mInterface->gameSystemGetRankConfig(loginId); });
}

void CoreManager::gameSystemUpdateRankScore(const std::string& loginId, const std::string& rankId, int32_t score,
                                            ReportUserDataCallback callFun) {
    Request("rankUpScore", std::move(callFun),
            [=, this] { mInterface->gameSystemUpdateRankScore(loginId, rankId, score); });
}

// Shares the key "rankList" with RankListUserData; a page asked through one waits for a page asked
// through the other.
void CoreManager::gameSystemGetRankList(const std::string& loginId, const std::string& rankId, int32_t pageNum,
                                        ReportUserDataCallback callFun) {
    Request("rankList", std::move(callFun),
            [=, this] { mInterface->gameSystemGetRankList(loginId, rankId, pageNum); });
}

void CoreManager::gameSystemLockLogin(const std::string& loginId, ReportUserDataCallback callFun) {
    Request("lock", std::move(callFun), [=, this] { mInterface->gameSystemLockLogin(loginId); });
}

void CoreManager::gameSystemGetServerTime(ReportUserDataCallback callFun) {
    Request("time", std::move(callFun), [this] { mInterface->gameSystemGetServerTime(); });
}

// The reply key is "update", not the method name; GetReportUserData likewise waits under
// "getinfo".
void CoreManager::ReportUserData(const std::string& userId, const std::string& json, ReportUserDataCallback callFun) {
    Request("update", std::move(callFun), [=, this] { mInterface->ReportUserData(userId, json); });
}

void CoreManager::GetReportUserData(const std::string& userId, ReportUserDataCallback callFun) {
    Request("getinfo", std::move(callFun), [=, this] { mInterface->GetReportUserData(userId); });
}

void CoreManager::UpdateWxInfoUserData(const std::string& userId, const std::string& wxHead,
                                       const std::string& nickName, ReportUserDataCallback callFun,
                                       DataType dataType) {
    // The platform takes the type as text: Wechat becomes "1" and any other value "2". The lambda
    // copies the finished text.
    const std::string type = dataType == DataType::Wechat ? "1" : "2";
    Request("updateWxInfo", std::move(callFun),
            [=, this] { mInterface->UpdateWxInfoUserData(userId, wxHead, nickName, type); });
}

void CoreManager::ShareConfigUserData(const std::string& userId, ReportUserDataCallback callFun) {
    Request("shareConfig", std::move(callFun), [=, this] { mInterface->ShareConfigUserData(userId); });
}

void CoreManager::ReceiveAwardUserData(const std::string& userId, const std::string& posId,
                                       ReportUserDataCallback callFun) {
    Request("receiveAward", std::move(callFun), [=, this] { mInterface->ReceiveAwardUserData(userId, posId); });
}

void CoreManager::UpScoreUserData(const std::string& userId, int32_t score, ReportUserDataCallback callFun) {
    // The platform method takes the score as text, so the number is converted when the request is
    // sent; RankListUserData does the same with its page number.
    Request("upScore", std::move(callFun),
            [=, this] { mInterface->UpScoreUserData(userId, std::to_string(score)); });
}

void CoreManager::RankListUserData(const std::string& userId, int32_t pageNum, ReportUserDataCallback callFun) {
    Request("rankList", std::move(callFun),
            [=, this] { mInterface->RankListUserData(userId, std::to_string(pageNum)); });
}

void CoreManager::GetMailConfig(const std::string& userId, ReportUserDataCallback callFun) {
    Request("mail", std::move(callFun), [=, this] { mInterface->GetMailConfig(userId); });
}

void CoreManager::GetBlackConfig(const std::string& userId, ReportUserDataCallback callFun) {
    Request("black", std::move(callFun), [=, this] { mInterface->GetBlackConfig(userId); });
}

void CoreManager::GetLoginNoticeConfig(ReportUserDataCallback callFun) {
    Request("loginNotice", std::move(callFun), [this] { mInterface->GetLoginNoticeConfig(); });
}

void CoreManager::GetGameNoticeConfig(ReportUserDataCallback callFun) {
    Request("gameNotice", std::move(callFun), [this] { mInterface->GetGameNoticeConfig(); });
}

// ---- Configuration values, points, questionnaires, permissions ------------

void CoreManager::InitGameConfig(int32_t version, GameConfigCallback callFun) {
    // One slot holds the waiting callback, so a second call before the answer replaces the first
    // caller's callback.
    getGameConfigCallFun = std::move(callFun);
    mInterface->InitGameConfig(version);
}

// Only the exact text "0" means success; other text, including an empty answer, reports false. The
// slot is emptied before the call so that the callback can start another InitGameConfig.
void CoreManager::GetGameConfigCallBack(const std::string& result) {
    GameConfigCallback callback = std::move(getGameConfigCallFun);
    getGameConfigCallFun = nullptr;
    if (callback) callback(result == "0");
}

void CoreManager::GetIntegralData(MobliePointsCallback callFun) {
    getMobliePointsCallFun = std::move(callFun);
    mInterface->GetIntegralData();
}

void CoreManager::OpenIntegralActivity(IntegralCallback callFun) {
    getIntegralCallFun = std::move(callFun);
    mInterface->OpenIntegralActivity();
}

// Needs the order list that an earlier points answer left in order. Without one nothing is sent,
// and callFun is neither stored nor called.
void CoreManager::ReportIntegralAll(IntegralReportCallback callFun) {
    if (!order) return;
    // Every listed order is reported delivered (status "2").
    std::string text = "[";
    // Builds one JSON array by hand, with a comma before each entry but the first. Orders A and B
    // give two objects, each with status "2"; an empty list is still sent, as "[]".
    for (size_t i = 0; i < order->ordertList.size(); ++i) {
        if (i) text += ",";
        text += ToolManager::JsonObject({{"orderId", order->ordertList[i].orderId}, {"status", "2"}});
    }
    text += "]";
    Info("Integral Report = " + text);
    getIntegralReportCallFun = std::move(callFun);
    mInterface->ReportIntegral(text);
}

// Queues a callback under the text of a call type. Unlike the single slots above, several requests
// of one type may be in flight, and their answers are matched oldest first.
void CoreManager::SetIntegralV2Callback(const std::string& action, IntegralV2Callback callFun) {
    Enqueue(dicFunc, action, std::move(callFun));
}

// The text "3" is the call type that comes back as the first piece of the answer. The order,
// lost-order and update requests below use "4", "5" and "6" in the same way.
void CoreManager::getProductData(IntegralV2Callback callFun) {
    SetIntegralV2Callback("3", std::move(callFun));
    mInterface->getProductData();
}
void CoreManager::getOrderData(const std::string& outOrderId, IntegralV2Callback callFun) {
    SetIntegralV2Callback("4", std::move(callFun));
    mInterface->getOrderData(outOrderId);
}
void CoreManager::getLostOrderData(IntegralV2Callback callFun) {
    SetIntegralV2Callback("5", std::move(callFun));
    mInterface->getLostOrderData();
}
void CoreManager::updateOrderState(const std::string& orderList, IntegralV2Callback callFun) {
    SetIntegralV2Callback("6", std::move(callFun));
    mInterface->updateOrderState(orderList);
}
// The V3 methods queue under the same call types as their older counterparts. An answer does not
// tell the two apart, so in a mixed sequence the order of asking decides who gets it.
void CoreManager::getProductDataV3(IntegralV2Callback callFun) {
    SetIntegralV2Callback("3", std::move(callFun));
    mInterface->getProductDataV3();
}
void CoreManager::getOrderDataV3(const std::string& outOrderId, IntegralV2Callback callFun) {
    SetIntegralV2Callback("4", std::move(callFun));
    mInterface->getOrderDataV3(outOrderId);
}
void CoreManager::getLostOrderDataV3(IntegralV2Callback callFun) {
    SetIntegralV2Callback("5", std::move(callFun));
    mInterface->getLostOrderDataV3();
}
void CoreManager::updateOrderStateV3(const std::string& orderList, IntegralV2Callback callFun) {
    SetIntegralV2Callback("6", std::move(callFun));
    mInterface->updateOrderStateV3(orderList);
}

// Reads an answer of the form type#info and chooses the waiting callback by the number. Notice,
// points and report answers have a single slot each; other numbers go to the queues of dicFunc. An
// unreadable number ends the handling without calling anyone.
void CoreManager::GetIntegralDataCallBack(const std::string& result) {
    auto parts = SplitAtMost(result, '#', 2);
    const std::string callType = parts[0];
    const std::string info = parts.size() > 1 ? parts[1] : std::string();
    Info("Integral callType = " + callType);
    Info("Integral info = " + info);
    int32_t type = 0;
    if (!ParseInt32(callType, type)) return;
    switch (static_cast<CallBackType>(type)) {
        case CallBackType::Notice:
            if (info.empty()) return;
            if (getIntegralCallFun) {
                IntegralCallback callback = std::move(getIntegralCallFun);
                getIntegralCallFun = nullptr;
                callback(info);
            }
            return;
        case CallBackType::Points:
            // The stored order list is replaced only while a points callback is waiting; otherwise
            // the answer is ignored and order keeps its earlier content.
            if (!info.empty() && getMobliePointsCallFun) {
                Order read;
                // Parsing goes into a local record, so a broken answer leaves both the stored list
                // and the waiting callback as they were.
                if (!Order::FromJson(info, read)) {
                    Extend::Log::Error("points answer is not a readable order list: " + info);
                    return;
                }
                // Stored before the callback runs, so a callback that calls ReportIntegralAll
                // reports the new list.
                order = read;
                MobliePointsCallback callback = std::move(getMobliePointsCallFun);
                getMobliePointsCallFun = nullptr;
                callback(order->ordertList);
            }
            return;
        case CallBackType::Report:
            if (!info.empty() && getIntegralReportCallFun) {
                ReportInfo report;
                ReportInfo::FromJson(info, report);
                IntegralReportCallback callback = std::move(getIntegralReportCallFun);
                getIntegralReportCallFun = nullptr;
                int32_t ret = 0;
                if (ParseInt32(report.ret, ret)) {
                    std::optional<std::vector<OrdertListItem>> list;
                    // The reporter gets its own copy of the last known orders, or no value if no
                    // points answer has been read yet.
                    if (order) list = order->ordertList;
                    callback(ret, report.msg, list);
                }
            }
            return;
        default: {
            // The lookup uses the text of the type, not the parsed number, so it has to match the
            // queued key exactly: "4#..." finds the callback queued under "4".
            IntegralV2Callback callback = TakeOldest(dicFunc, callType);
            if (callback) callback(info);
            return;
        }
    }
}

// This callback is called in place and stays set, so it receives each later non-empty order id as
// well, unlike the one-shot slots around it.
void CoreManager::IntegralOutOrderIdCallBack(const std::string& outOrderId) {
    if (!outOrderId.empty() && integralOutOrderIdCallFun) integralOutOrderIdCallFun(outOrderId);
}

// The action names "close", "queryPopList" and "downComplete" are the first piece of the answers
// read by QuestionAnswer. The callback for opening a page is thus queued under "close", not under
// an opening action.
void CoreManager::openQuestionH5(const std::string& winId, QuestionCallback func) {
    SetQuestionCallBack("close", std::move(func));
    mInterface->openQuestionH5(winId);
}
void CoreManager::getQuestionWinConfig(QuestionCallback func) {
    SetQuestionCallBack("queryPopList", std::move(func));
    mInterface->getQuestionWinConfig();
}
void CoreManager::getVerForNet(QuestionCallback func) {
    SetQuestionCallBack("downComplete", std::move(func));
    mInterface->getVerForNet();
}
void CoreManager::SetQuestionCallBack(const std::string& action, QuestionCallback callFun) {
    Enqueue(dicQuestionFunc, action, std::move(callFun));
}
// Surveys use the same action names as questionnaires but their own map, so an answer to one does
// not reach a caller of the other.
void CoreManager::openSurveyH5(const std::string& winId, SurveyCallback func) {
    SetSurveyCallBack("close", std::move(func));
    mInterface->openSurveyH5(winId);
}
void CoreManager::getSurveyWinConfig(SurveyCallback func) {
    SetSurveyCallBack("queryPopList", std::move(func));
    mInterface->getSurveyWinConfig();
}
void CoreManager::getSurveyVerForNet(SurveyCallback func) {
    SetSurveyCallBack("downComplete", std::move(func));
    mInterface->getSurveyVerForNet();
}
void CoreManager::SetSurveyCallBack(const std::string& action, SurveyCallback callFun) {
    Enqueue(dicSurveyFunc, action, std::move(callFun));
}

namespace {
// Shared by the questionnaire and survey answers, which have the form action#info and differ just
// in the map of waiting callbacks. An action that was never registered is ignored; the caller
// otherwise gets the success flag along with the raw info text.
template <class F>
void QuestionAnswer(std::map<std::string, std::deque<F>>& map, const std::string& result) {
    auto parts = SplitAtMost(result, '#', 2);
    const std::string action = parts[0];
    const std::string info = parts.size() > 1 ? parts[1] : std::string();
    if (!map.count(action)) return;
    // The test depends on the action. For "close" anything but "0" is a success, even empty text;
    // for the others info needs at least two characters. So "close#0" fails, "downComplete#1"
    // fails with its one character, and "queryPopList#[]" succeeds.
    const bool success = action == "close" ? info != "0" : info.size() > 1;
    F callback = TakeOldest(map, action);
    if (callback) callback(success, info);
}
}  // namespace

void CoreManager::GetQuestionDataCallBack(const std::string& result) {
    Info("Question = " + result);
    QuestionAnswer(dicQuestionFunc, result);
}

void CoreManager::GetSurveyDataCallBack(const std::string& result) {
    Info("Survey = " + result);
    QuestionAnswer(dicSurveyFunc, result);
}

namespace {
// Gives a default record for blank text without logging, and the same default with an error logged
// when the text cannot be read. Callers therefore get a usable record in both cases and cannot see
// from it alone which one happened.
UpdateInfo ReadUpdateInfo(const std::string& info) {
    UpdateInfo record;
    if (!Engine::Strings::IsBlank(info) && !UpdateInfo::FromJson(info, record)) {
        Extend::Log::Error("update information is not JSON: " + info);
        // Resets whatever FromJson may have written before it failed, so no half-read record gets
        // out.
        record = UpdateInfo{};
    }
    return record;
}
}  // namespace

// The waiting callback is called once even if the text is blank or unreadable; it then receives
// the default record.
void CoreManager::ApkUpdateCallBack(const std::string& info) {
    Info("CoreManager ApkUpdateCallBack info = " + info);
    UpdateInfo record = ReadUpdateInfo(info);
    ApkUpdateCallback callback = std::move(apkUpdateCallback);
    apkUpdateCallback = nullptr;
    if (callback) callback(record);
}

// Asks the platform and returns the result directly, without a callback; it shares the reading
// rules of ApkUpdateCallBack.
UpdateInfo CoreManager::GetUpdateInfo() {
    const std::string info = mInterface->getUpdateInfo();
    Info("ApkUpdate coremanager info = " + info);
    UpdateInfo record = ReadUpdateInfo(info);
    Info("ApkUpdate UpdateInfo info = " + record.server);
    return record;
}

void CoreManager::GetServerTime(DataCallback func) {
    // One slot: asking again before the answer replaces the waiting callback.
    dataCallFun = std::move(func);
    mInterface->GetServerTime();
}

// Passes the text on unread, so an empty answer reaches the callback as empty text.
void CoreManager::DataCallBack(const std::string& info) {
    DataCallback callback = std::move(dataCallFun);
    dataCallFun = nullptr;
    if (callback) callback(info);
}

void CoreManager::AuthCertify(const std::string& name, const std::string& cardId, AuthCertifyCallback func) {
    authCertifyCallBack = std::move(func);
    mInterface->AuthCertify(name, cardId);
}

// Reads the first and third pieces as numbers and hands over the whole answer as text, so the
// middle piece can be taken from there. "1#ok#20" gives 1, the full "1#ok#20" and 20; "1#ok" gives
// 0 as the last value.
void CoreManager::AuthCertifyCallBack(const std::string& info) {
    Info("CoreManager AuthCertifyCallBack info = " + info);
    auto parts = SplitAtMost(info, '#', 3);
    int32_t first = 0;
    int32_t third = 0;
    // Missing or unreadable codes read as 0.
    ParseInt32(parts[0], first);
    if (parts.size() > 2) ParseInt32(parts[2], third);
    AuthCertifyCallback callback = std::move(authCertifyCallBack);
    authCertifyCallBack = nullptr;
    if (callback) callback(first, info, third);
}

// Joins the permissions with "#" into the single text the platform method takes: A and B become
// "A#B". An empty list is still sent, as empty text.
void CoreManager::RequestPermission(const std::vector<std::string>& per, RequestPermissionCallback func) {
    std::string joined;
    for (size_t i = 0; i < per.size(); ++i) joined += (i ? "#" : "") + per[i];
    Info("CoreManager RequestPermission per = " + joined);
    requestPermissionCallBack = std::move(func);
    mInterface->RequestPermission(joined);
}

// The callback is used up only by a readable answer. Blank or broken text returns early and leaves
// it waiting for the next one.
void CoreManager::RequestPermissionsCallBack(const std::string& param) {
    Info("RequestPermissionsCallBack ret: " + param);
    if (Engine::Strings::IsBlank(param)) return;
    Permission permission;
    if (!Permission::FromJson(param, permission)) {
        Extend::Log::Error("permission answer is not JSON: " + param);
        return;
    }
    RequestPermissionCallback callback = std::move(requestPermissionCallBack);
    requestPermissionCallBack = nullptr;
    // Status 0 is reported as true; the full record goes along so that the callback can look at
    // other values itself.
    if (callback) callback(permission.status == 0, permission);
}

void CoreManager::OpenQuestionnaire(const std::string& url, SurveyPageCallback callBack) {
    _surveyCallback = std::move(callBack);
    mInterface->OpenQuestionnaire(url);
}

// Only the exact text "true" counts as success; "True", "1" or empty text give false.
void CoreManager::QuestionnaireCallBack(const std::string& info) {
    Info("QuestionnaireCallBack info = " + info);
    SurveyPageCallback callback = std::move(_surveyCallback);
    _surveyCallback = nullptr;
    if (callback) callback(info == "true");
}

void CoreManager::GetAccountLevel(AccountLevelCallback callFun) {
    accountLevelCallBack = std::move(callFun);
    mInterface->GetAccountLevel();
}

// A non-empty level is passed on as text with true. An empty answer gives false with "-1", so the
// callback does not receive an empty level.
void CoreManager::AccountLevelCallBack(const std::string& lev) {
    AccountLevelCallback callback = std::move(accountLevelCallBack);
    accountLevelCallBack = nullptr;
    if (!callback) return;
    if (!lev.empty())
        callback(true, lev);
    else
        callback(false, "-1");
}

// Works the other way round from the other handlers: the platform asks, and the name of the active
// scene is sent back through setSceneName.
void CoreManager::GetSceneNameCallBack() {
    auto& world = Engine::World::Instance();
    // The lookup can give null when there is no scene for the active id; the platform then
    // receives an empty name.
    const Engine::SceneInfo* scene = world.Scene(world.activeSceneId());
    const std::string name = scene ? scene->name : std::string();
    mInterface->setSceneName(name);
    Info("scene name = " + name);
}

// Turns the platform's flat JSON-like text into key and value pairs by cutting, not by a JSON
// parser. {"a":"1","b":"2"} loses its quotes and its outer brackets, is cut at the commas into a:1
// and b:2, and gives a with 1 and b with 2, in that order.
TextMap CoreManager::GetLaunchOption() {
    std::string option = mInterface->GetLaunchOption();
    Info("GetLaunchOption option 1: " + option);
    TextMap result;
    // Text of four characters or fewer, such as "{}", counts as having no options.
    if (option.size() <= 4) return result;
    option.erase(std::remove(option.begin(), option.end(), '"'), option.end());
    Info("GetLaunchOption option 2: " + option);
    // An answer of quotes only has nothing left between its brackets.
    if (option.size() < 2) return result;
    const std::string inner = option.substr(1, option.size() - 2);
    for (auto& piece : SplitAll(inner, ',')) {
        auto kv = SplitAll(piece, ':');
        // A piece without ":" carries no value and is skipped; a repeated key keeps its first value.
        if (kv.size() < 2) continue;
        // TextMap is filled as a list of pairs, so duplicates have to be looked for by hand.
        bool seen = std::any_of(result.begin(), result.end(), [&](auto& e) { return e.first == kv[0]; });
        if (!seen) result.emplace_back(kv[0], kv[1]);
    }
    return result;
}

// Looks up a value for the current channel in the packaged GameConfig.xml: root, then an element
// named like the channel, then one named like the key. With channel c1, key k finds the text of
// root/c1/k. The file is fetched and parsed again on each call. A missing file, channel or key
// gives empty text.
std::string CoreManager::getGameConfigXmlByKey(const std::string& key) {
    const std::string text = mInterface->getAssetsFileData("GameConfig.xml");
    if (text.empty()) return {};
    pugi::xml_document doc;
    if (!doc.load_string(text.c_str())) {
        Extend::Log::Error("GameConfig.xml is not well-formed XML; every key reads empty");
        return {};
    }
    const std::string channel = GetChannel();
    for (pugi::xml_node child : doc.child("root").children()) {
        // Names are compared exactly, case included. If the channel element occurs more than once,
        // the search goes on through the later ones until the key is found.
        if (child.type() != pugi::node_element || channel != child.name()) continue;
        // The first matching entry wins. Its text lives inside doc, and the std::string return
        // value copies it before doc is destroyed.
        for (pugi::xml_node entry : child.children())
            if (entry.type() == pugi::node_element && key == entry.name()) return entry.text().get();
    }
    return {};
}

}  // namespace Qn
