/*
 * Puts reporting in three layers: game code calls TjManager, which forwards to a TjBase held in
 * mInterface, and TjAndroid implements that interface with calls into Java.
 * SceneSingleton::Instance creates the manager on first use and runs init, which fills mInterface.
 * The forwarding methods use mInterface without a test, so obtain the manager through Instance and
 * check the result for null, as it is null while the application quits.
 */
#pragma once
// The statistics bridge on the persistent object "TjManager": custom events,
// delivered-order reports, level and page reports, and the parameters the
// publisher attaches to later events. Calls go out at once; nothing answers.
#include <cstdint>
#include <string>

#include "Game/platform_bridge/Records.h"
#include "Game/platform_bridge/SceneSingleton.h"

namespace Qn {

// Every method has an empty body instead of being pure virtual, so a platform class overrides just
// the reports it carries and the others are accepted without effect. The parameter names are
// commented out to avoid warnings about unused parameters. A new report needs a method here and in
// TjManager, plus an override in each platform class that should send it.
class TjBase {
public:
    virtual ~TjBase() = default;
    // Called by TjManager::init right after the object is made, before any report can reach it.
    virtual void init() {}
    virtual void TJCustomEvent(const std::string& /*eventId*/) {}
    virtual void TJCustomEvent(const std::string& /*eventId*/, const std::string& /*label*/) {}
    virtual void TJCustomEvent(const std::string& /*eventId*/, const std::string& /*label*/, bool /*isRun*/) {}
    // The optional lets an implementation tell a missing map from an empty one; TjManager always
    // passes a set one.
    virtual void TJCustomEvent(const std::string& /*eventId*/, const std::optional<TextMap>& /*attributes*/) {}
    virtual void TJEventValue(const std::string& /*eventId*/, const std::optional<TextMap>& /*attributes*/,
                              int32_t /*duration*/) {}
    virtual void StartLevel(const std::string& /*level*/) {}
    virtual void FinishLevel(const std::string& /*level*/, const std::string& /*score*/) {}
    virtual void FailLevel(const std::string& /*level*/, const std::string& /*score*/) {}
    virtual void TJPay(double /*money*/, double /*coin*/, int32_t /*source*/) {}
    virtual void TJPayAndBuy(double /*money*/, const std::string& /*item*/, int32_t /*number*/, double /*price*/,
                             int32_t /*source*/) {}
    virtual void onPageStart(const std::string& /*sid*/) {}
    virtual void onPageEnd(const std::string& /*sid*/) {}
    virtual void ChargeResult(const std::string& /*tradeId*/) {}
    virtual void JvCallFunc(const std::string& /*funcName*/, const std::string& /*a*/, const std::string& /*b*/,
                            const std::string& /*c*/) {}
    virtual void TjSendShowEvent(const std::string& /*eventId*/, const std::string& /*val*/) {}
    virtual void TjSendClickEvent(const std::string& /*eventId*/, const std::string& /*val*/) {}
    virtual void TjSendVideoShowEvent(const std::string& /*val*/) {}
    virtual void TjSendLevelEvent(const std::string& /*eventId*/, const std::string& /*val*/) {}
    virtual void TjSendAccountEvent(const std::string& /*eventId*/, const std::string& /*val*/) {}
    virtual void TjSendShareEvent(const std::string& /*eventId*/, const std::string& /*val*/) {}
    virtual void TjSendTrackingEvent(const std::string& /*eventId*/, const std::string& /*val*/) {}
    // Two forms share this name: nine separate texts, or one JSON text. TjManager gives the second
    // a name of its own, TjPayPurchaseJson.
    virtual void TjPayPurchase(const std::string& /*orderId*/, const std::string& /*payId*/,
                               const std::string& /*price*/, const std::string& /*giftId*/,
                               const std::string& /*giftType*/, const std::string& /*levelId*/,
                               const std::string& /*tokenType*/, const std::string& /*userdata*/,
                               const std::string& /*payPush*/) {}
    virtual void TjPayPurchase(const std::string& /*json*/) {}
    virtual void TjPayCharge(const std::string& /*orderId*/, int32_t /*payStatus*/, bool /*isReplenish*/) {}
    // Not the target of TjManager::TjPayOnAccount, which calls ChargeResult; an override here
    // would not be reached from there.
    virtual void TjPayOnAccount(const std::string& /*orderId*/) {}
    virtual void TjAppHomeShow(const std::string& /*val*/, bool /*isReportRegister*/) {}
    // Expects the text of a JSON object; building it is the manager's task, so implementations
    // pass it on unparsed.
    virtual void SetTjParameter(const std::string& /*json*/) {}
    virtual void SetTjArtifact(const std::string& /*json*/) {}
    virtual void SetTjExtraData(const std::string& /*json*/) {}
    virtual void LoginPost() {}
    virtual void SetCommonParameter(const std::string& /*json*/) {}
    virtual void SetALiYunUpData(const std::string& /*data*/) {}
    virtual void OnHide() {}
    virtual void OnShow() {}
};

// Holds no state of its own; each override is a single call into Java. Declaring TJCustomEvent
// here hides the base overloads of that name, so the form with the bool can be called through a
// TjBase but not directly on a TjAndroid.
class TjAndroid : public TjBase {
public:
    void TJCustomEvent(const std::string& eventId) override;
    void TJCustomEvent(const std::string& eventId, const std::string& label) override;
    void TJCustomEvent(const std::string& eventId, const std::optional<TextMap>& attributes) override;
    void TJEventValue(const std::string& eventId, const std::optional<TextMap>& attributes,
                      int32_t duration) override;
    void StartLevel(const std::string& level) override;
    void FinishLevel(const std::string& level, const std::string& score) override;
    void FailLevel(const std::string& level, const std::string& score) override;
    void TJPay(double money, double coin, int32_t source) override;
    void TJPayAndBuy(double money, const std::string& item, int32_t number, double price, int32_t source) override;
    void onPageStart(const std::string& sid) override;
    void onPageEnd(const std::string& sid) override;
    void ChargeResult(const std::string& tradeId) override;
    void TjPayCharge(const std::string& orderId, int32_t payStatus, bool isReplenish) override;
    void SetTjParameter(const std::string& json) override;
    void SetTjArtifact(const std::string& json) override;
    void SetCommonParameter(const std::string& json) override;
    void SetALiYunUpData(const std::string& data) override;
};

// Passes itself as the first template argument so that the base can create it, name it and call
// its init. It defines no HandleAnswer, so the base version applies and returns false for whatever
// Java sends to this object.
class TjManager : public SceneSingleton<TjManager, TjBase> {
public:
    // Names the scene object that Instance looks for or creates. The base also derives mTag from
    // it by removing "Manager", which leaves "Tj".
    static constexpr const char* kClassName = "TjManager";
    // Sets up the platform interface once, after creation (SceneSingleton::Instance calls it).
    void init();

    void TJCustomEvent(const std::string& eventId) { mInterface->TJCustomEvent(eventId); }
    void TJCustomEvent(const std::string& eventId, const std::string& label) {
        mInterface->TJCustomEvent(eventId, label);
    }
    // Give the map its type at the call: a bare {} as second argument fits the text overload
    // equally well and makes the call ambiguous.
    void TJCustomEvent(const std::string& eventId, const TextMap& attributes) {
        // The interface takes an optional, so the map is copied into one. An empty map stays set
        // and does not turn into a missing one.
        mInterface->TJCustomEvent(eventId, std::optional<TextMap>(attributes));
    }
    void TJEventValue(const std::string& eventId, const TextMap& attributes, int32_t duration) {
        mInterface->TJEventValue(eventId, std::optional<TextMap>(attributes), duration);
    }
    void StartLevel(const std::string& level) { mInterface->StartLevel(level); }
    void FinishLevel(const std::string& level, const std::string& score) { mInterface->FinishLevel(level, score); }
    void FailLevel(const std::string& level, const std::string& score) { mInterface->FailLevel(level, score); }
    void TJPay(double money, double coin, int32_t source) { mInterface->TJPay(money, coin, source); }
    void TJPayAndBuy(double money, const std::string& item, int32_t number, double price, int32_t source) {
        mInterface->TJPayAndBuy(money, item, number, price, source);
    }
    void onPageStart(const std::string& sid) { mInterface->onPageStart(sid); }
    void onPageEnd(const std::string& sid) { mInterface->onPageEnd(sid); }
    // Reaches the same interface method as TjPayOnAccount, without writing to the log.
    void TJChargeResult(const std::string& tradeId) { mInterface->ChargeResult(tradeId); }
    // A delivered paid item is reported as a charge result.
    void TjPayOnAccount(const std::string& tradeId);
    void JvCallFunc(const std::string& funcName, const std::string& a, const std::string& b, const std::string& c) {
        mInterface->JvCallFunc(funcName, a, b, c);
    }
    // This and the other TjSend methods end in the empty TjBase bodies when the interface is a
    // TjAndroid, which does not override them.
    void TjSendShowEvent(const std::string& eventId, const std::string& val) {
        mInterface->TjSendShowEvent(eventId, val);
    }
    void TjSendClickEvent(const std::string& eventId, const std::string& val) {
        mInterface->TjSendClickEvent(eventId, val);
    }
    void TjSendVideoShowEvent(const std::string& val) { mInterface->TjSendVideoShowEvent(val); }
    void TjSendLevelEvent(const std::string& eventId, const std::string& val) {
        mInterface->TjSendLevelEvent(eventId, val);
    }
    void TjSendAccountEvent(const std::string& eventId, const std::string& val) {
        mInterface->TjSendAccountEvent(eventId, val);
    }
    void TjSendShareEvent(const std::string& eventId, const std::string& val) {
        mInterface->TjSendShareEvent(eventId, val);
    }
    void TjSendTrackingEvent(const std::string& eventId, const std::string& val) {
        mInterface->TjSendTrackingEvent(eventId, val);
    }
    // All nine parameters are texts, so the compiler cannot notice two that are swapped; keep the
    // order equal to that in TjBase.
    void TjPayPurchase(const std::string& orderId, const std::string& payId, const std::string& price,
                       const std::string& giftId, const std::string& giftType, const std::string& levelId,
                       const std::string& tokenType, const std::string& userdata, const std::string& payPush) {
        mInterface->TjPayPurchase(orderId, payId, price, giftId, giftType, levelId, tokenType, userdata, payPush);
    }
    // The payment record's JSON form (built by the payment bridge).
    void TjPayPurchaseJson(const std::string& payParamJson) { mInterface->TjPayPurchase(payParamJson); }
    // payStatus is passed through unchecked, and TjAndroid turns isReplenish into 1 or 0.
    void TjPayCharge(const std::string& orderId, int32_t payStatus, bool isReplenish) {
        mInterface->TjPayCharge(orderId, payStatus, isReplenish);
    }
    // Shares the interface method SetTjParameter with SetTjActivityProgress; the key in the JSON,
    // level_id or activities, tells the two apart.
    void SetTjLevelId(const std::string& levelId);
    // Takes finished JSON, unlike the setters below, which take a map and build the JSON
    // themselves.
    void SetTjActivityProgress(const std::string& json);
    void SetTjArtifact(const TextMap& attributes);
    void SetTjExtraData(const TextMap& attributes);
    // Takes a map, whereas the interface method of the same name takes the JSON text made from it.
    void SetCommonParameter(const TextMap& dic);
    void LoginPost() { mInterface->LoginPost(); }
    // The text goes through as given, with no JSON built around it.
    void SetALiYunUpData(const std::string& data) { mInterface->SetALiYunUpData(data); }

    // The attribute map as a JSON object of texts in the map's order.
    static std::string AttributesToJson(const TextMap& attributes);
};

}  // namespace Qn
