#include "Engine/Publisher/Commerce.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "Engine/Android/Answers.h"
#include "Engine/Android/JavaLayer.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/KillPoints.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Engine/Publisher/Publisher.h"
#include "Engine/Storage/AtomicFile.h"

#include <filesystem>

namespace Engine::Publisher {

using Android::ArgAt;
using Android::AsInt;
using Android::AsString;
using Android::JavaArgs;
using Android::JavaMap;
using Android::JavaNull;
using Android::JavaValue;
using nlohmann::json;

std::optional<PayOutcome> PayOutcomeFromText(const std::string& text) {
    if (text == "Paysuccess") return PayOutcome::Success;
    if (text == "Payfail") return PayOutcome::Fail;
    if (text == "Paycancel") return PayOutcome::Cancel;
    if (text == "PayNetError") return PayOutcome::NetError;
    if (text == "lost") return PayOutcome::Lost;
    if (text == "silent") return PayOutcome::Silent;
    return std::nullopt;
}

const AdPlacement& AdSettings::For(const std::string& adName) const {
    auto it = placements.find(adName);
    return it == placements.end() ? defaults : it->second;
}

namespace {

class SectionReader {
public:
    SectionReader(std::vector<std::string>& problems) : m_problems(problems) {}

    void Problem(const std::string& where, const std::string& what) { m_problems.push_back(where + ": " + what); }

    void Bool(const json& obj, const char* name, const std::string& where, bool& out) {
        if (auto it = obj.find(name); it != obj.end()) {
            if (it->is_boolean()) out = it->get<bool>();
            else Problem(where + "." + name, "expected true or false");
        }
    }
    void Int(const json& obj, const char* name, const std::string& where, int32_t& out) {
        if (auto it = obj.find(name); it != obj.end()) {
            if (!it->is_number_integer()) Problem(where + "." + name, "expected a whole number");
            else if (it->is_number_unsigned() ? it->get<uint64_t>() > uint64_t(INT32_MAX)
                                              : it->get<int64_t>() < INT32_MIN || it->get<int64_t>() > INT32_MAX)
                Problem(where + "." + name, "expected a whole number from -2147483648 to 2147483647");
            else out = it->get<int32_t>();
        }
    }
    // Members of a section object other than the ones named are logged as unknown.
    void Known(const json& obj, const std::string& where, std::initializer_list<const char*> names) {
        for (auto it = obj.begin(); it != obj.end(); ++it)
            if (std::none_of(names.begin(), names.end(), [&](const char* n) { return it.key() == n; }))
                m_unknown.push_back(where + "." + it.key());
    }
    std::vector<std::string> m_unknown;
    void Text(const json& obj, const char* name, const std::string& where, std::string& out) {
        if (auto it = obj.find(name); it != obj.end()) {
            if (it->is_string()) out = it->get<std::string>();
            else Problem(where + "." + name, "expected a text");
        }
    }
    bool Outcome(const json& v, const std::string& where, PayOutcome& out) {
        auto o = v.is_string() ? PayOutcomeFromText(v.get<std::string>()) : std::nullopt;
        if (!o) {
            Problem(where, "expected \"Paysuccess\", \"Payfail\", \"Paycancel\", \"PayNetError\", \"lost\" or \"silent\"");
            return false;
        }
        out = *o;
        return true;
    }
    void Placement(const json& obj, const std::string& where, AdPlacement& p) {
        if (!obj.is_object()) return Problem(where, "expected an object");
        Bool(obj, "ready", where, p.ready);
        if (where != "ads") Known(obj, where, {"ready", "result", "ecpm", "mode"});
        Int(obj, "result", where, p.result);
        Int(obj, "ecpm", where, p.ecpm);
        if (auto it = obj.find("mode"); it != obj.end()) {
            if (*it == "silent") p.silent = true;
            else if (*it == "answer") p.silent = false;
            else Problem(where + ".mode", "expected \"answer\" or \"silent\"");
        }
    }

private:
    std::vector<std::string>& m_problems;
};

std::optional<json> Section(const std::map<std::string, std::string>& sections, const char* name,
                            std::vector<std::string>& problems) {
    auto it = sections.find(name);
    if (it == sections.end()) return std::nullopt;
    json j = json::parse(it->second, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        problems.push_back(std::string(name) + ": expected an object; defaults used");
        return std::nullopt;
    }
    return j;
}

}  // namespace

CommerceSettings CommerceSettings::FromSections(const std::map<std::string, std::string>& sections,
                                                std::vector<std::string>* problemsOut) {
    CommerceSettings s;
    std::vector<std::string> problems;
    SectionReader r(problems);
    if (auto pay = Section(sections, "pay", problems)) {
        r.Bool(*pay, "ready", "pay", s.pay.ready);
        r.Bool(*pay, "supportExit", "pay", s.pay.supportExit);
        r.Int(*pay, "defaultPayType", "pay", s.pay.defaultPayType);
        r.Text(*pay, "tradeIdPrefix", "pay", s.pay.tradeIdPrefix);
        r.Text(*pay, "ordersFile", "pay", s.pay.ordersFile);
        if (auto it = pay->find("result"); it != pay->end()) r.Outcome(*it, "pay.result", s.pay.outcome);
        if (auto it = pay->find("results"); it != pay->end()) {
            if (!it->is_array()) r.Problem("pay.results", "expected a list");
            else
                for (size_t i = 0; i < it->size(); ++i) {
                    PayOutcome o;
                    if (r.Outcome((*it)[i], "pay.results[" + std::to_string(i) + "]", o)) s.pay.script.push_back(o);
                }
        }
        r.Known(*pay, "pay", {"ready", "supportExit", "defaultPayType", "tradeIdPrefix", "ordersFile", "result", "results",
                              "byPayId", "lostOrders", "feeItems"});
        if (auto it = pay->find("byPayId"); it != pay->end() && !it->is_object())
            r.Problem("pay.byPayId", "expected an object of pay ids and outcomes");
        else if (it != pay->end()) {
            for (auto e = it->begin(); e != it->end(); ++e) {
                PayOutcome o;
                try {
                    int32_t id = std::stoi(e.key());
                    if (r.Outcome(e.value(), "pay.byPayId." + e.key(), o)) s.pay.byPayId[id] = o;
                } catch (...) {
                    r.Problem("pay.byPayId." + e.key(), "the key is not a pay id");
                }
            }
        }
        if (auto it = pay->find("lostOrders"); it != pay->end()) {
            if (!it->is_array()) r.Problem("pay.lostOrders", "expected a list");
            else
                for (auto& e : *it) {
                    if (!e.is_object()) {
                        r.Problem("pay.lostOrders[]", "expected an object");
                        continue;
                    }
                    UndeliveredOrder o;
                    r.Known(e, "pay.lostOrders[]", {"tradeId", "payId", "userData"});
                    r.Text(e, "tradeId", "pay.lostOrders[]", o.tradeId);
                    r.Int(e, "payId", "pay.lostOrders[]", o.payId);
                    r.Text(e, "userData", "pay.lostOrders[]", o.userData);
                    s.pay.lostOrders.push_back(o);
                }
        }
        if (auto it = pay->find("feeItems"); it != pay->end() && !it->is_object())
            r.Problem("pay.feeItems", "expected an object of pay ids and their items");
        else if (it != pay->end()) {
            for (auto e = it->begin(); e != it->end(); ++e) {
                try {
                    s.pay.feeItems[std::stoi(e.key())] = e.value().is_string() ? e.value().get<std::string>()
                                                                                : e.value().dump();
                } catch (...) {
                    r.Problem("pay.feeItems." + e.key(), "the key is not a pay id");
                }
            }
        }
    }
    if (auto ads = Section(sections, "ads", problems)) {
        r.Placement(*ads, "ads", s.ads.defaults);
        r.Bool(*ads, "sendStart", "ads", s.ads.sendStart);
        r.Known(*ads, "ads", {"ready", "result", "ecpm", "mode", "sendStart", "placements"});
        if (auto it = ads->find("placements"); it != ads->end() && !it->is_object())
            r.Problem("ads.placements", "expected an object of placements by ad name");
        else if (it != ads->end())
            for (auto e = it->begin(); e != it->end(); ++e) {
                AdPlacement p = s.ads.defaults;
                r.Placement(e.value(), "ads.placements." + e.key(), p);
                s.ads.placements[e.key()] = p;
            }
    }
    if (auto social = Section(sections, "social", problems)) {
        r.Known(*social, "social", {"login", "customerCode", "customerMessage", "userInfoOk", "userInfo"});
        r.Bool(*social, "login", "social", s.social.login);
        r.Int(*social, "customerCode", "social", s.social.customerCode);
        r.Text(*social, "customerMessage", "social", s.social.customerMessage);
        r.Bool(*social, "userInfoOk", "social", s.social.userInfoOk);
        if (auto it = social->find("userInfo"); it != social->end())
            s.social.userInfo = it->is_string() ? it->get<std::string>() : it->dump();
    }
    for (const auto& member : r.m_unknown) Log::Warning("Publisher settings: unknown member " + member + " ignored");
    if (problemsOut) *problemsOut = std::move(problems);
    return s;
}

// ---- The platform's payment, advertisement and social methods -------------------

void EmulatedPublisher::LoadUndelivered() {
    m_undelivered = m_commerce.pay.lostOrders;
    const std::string& file = m_commerce.pay.ordersFile;
    if (!m_settings.persistStore || file.empty()) return;
    auto read = Storage::ReadPersistentFile(file);
    // The settings' orders seed the first run; later runs continue from what was kept.
    if (read.Missing()) return;
    json j = read.Ok() ? json::parse(read.contents, nullptr, false) : json();
    if (!j.is_array()) {
        const std::string path = Paths::Persistent(file);
        if (!read.Ok()) {
            // The file could not be read at all: leave it where it is for the next run.
            Log::Error("Publisher: the undelivered orders could not be read from " + path + "; the settings' orders are used");
            return;
        }
        // Never over an earlier kept copy.
        std::string aside = path + ".corrupt";
        for (int n = 1; std::filesystem::exists(aside); ++n) aside = path + ".corrupt-" + std::to_string(n);
        std::string error;
        if (Storage::MoveFile(path, aside, &error))
            Log::Error("Publisher: the undelivered orders are unreadable; kept as " + aside);
        else
            Log::Error("Publisher: the undelivered orders are unreadable and could not be kept aside: " + error);
        return;
    }
    m_undelivered.clear();
    for (auto& e : j)
        if (e.is_object() && e.value("tradeId", json()).is_string() && e.value("payId", json()).is_number_integer())
            m_undelivered.push_back(
                {e["tradeId"].get<std::string>(), e["payId"].get<int32_t>(), e.value("userData", std::string())});
}

void EmulatedPublisher::SaveUndelivered() {
    const std::string& file = m_commerce.pay.ordersFile;
    if (!m_settings.persistStore || file.empty()) return;
    json list = json::array();
    for (const auto& o : m_undelivered) list.push_back({{"tradeId", o.tradeId}, {"payId", o.payId}, {"userData", o.userData}});
    const std::string path = Paths::Persistent(file);
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (!Storage::WriteFileAtomic(path, list.dump()))
        Log::Error("Publisher: the undelivered orders could not be written; they stay in memory");
}

void EmulatedPublisher::AnswerPay(const std::string& text) { Android::SendMessage(kPayObject, kPayAnswer, text); }

void EmulatedPublisher::Order(const JavaArgs& a) {
    Record("pay", "orderPay", a);
    int32_t payId = 0;
    std::string userData;
    if (a.size() == 1 && std::holds_alternative<std::string>(a[0])) {
        json j = json::parse(AsString(a[0]), nullptr, false);
        if (j.is_discarded() || !j.is_object() || !j.contains("id") || !j["id"].is_number_integer()) {
            Log::Error("Publisher: an order whose JSON carries no pay id is refused: " + AsString(a[0]));
            return AnswerPay("0#Payfail#");
        }
        payId = j["id"].get<int32_t>();
        if (j.contains("userdata") && j["userdata"].is_string()) userData = j["userdata"].get<std::string>();
    } else if (a.size() == 2 && std::holds_alternative<JavaMap>(a[1])) {
        const JavaMap& map = std::get<JavaMap>(a[1]);
        if (const std::string* id = map.Get("id")) payId = std::atoi(id->c_str());
        if (const std::string* ud = map.Get("userdata")) userData = *ud;
    } else {
        payId = AsInt(ArgAt(a, 0));
        // The user data is the last text of the short forms, the eighth value of the long one.
        if (a.size() == 9) userData = AsString(ArgAt(a, 7));
        else if (a.size() >= 2 && std::holds_alternative<std::string>(a.back())) userData = AsString(a.back());
    }
    m_orders.push_back({"", payId, userData});

    PaySettings& pay = m_commerce.pay;
    PayOutcome outcome = pay.outcome;
    if (!pay.script.empty()) {
        outcome = pay.script.front();
        pay.script.pop_front();
    } else if (auto it = pay.byPayId.find(payId); it != pay.byPayId.end()) {
        outcome = it->second;
    }
    const std::string head = std::to_string(payId) + "#";
    switch (outcome) {
        case PayOutcome::Success:
        case PayOutcome::Lost: {
            UndeliveredOrder paid{pay.tradeIdPrefix + std::to_string(NowMs()) + std::to_string(++m_tradeCounter), payId,
                                  userData};
            m_undelivered.push_back(paid);
            SaveUndelivered();
            // A test's kill: paid and listed, the answer not yet sent.
            KillPoints::Reach(kKillOrderPaid);
            if (outcome == PayOutcome::Lost) {
                Log::Info("Publisher: order " + paid.tradeId + " is paid but its answer is lost");
                return;
            }
            return AnswerPay(head + "Paysuccess#" + userData + "#" + paid.tradeId);
        }
        case PayOutcome::Fail: return AnswerPay(head + "Payfail#" + userData);
        case PayOutcome::Cancel: return AnswerPay(head + "Paycancel#" + userData);
        case PayOutcome::NetError: return AnswerPay(head + "PayNetError#" + userData);
        case PayOutcome::Silent: Log::Info("Publisher: the order is left unanswered"); return;
    }
}

void EmulatedPublisher::DefinePayments() {
    auto order = [this](const JavaArgs& a) -> JavaValue {
        Order(a);
        return JavaNull{};
    };
    m_class->Define("orderPay", order);
    m_class->Define("orderPayWithType", order);
    m_class->Define("isPayReady", [this](const JavaArgs&) -> JavaValue { return m_commerce.pay.ready; });
    m_class->Define("isSupportExit", [this](const JavaArgs&) -> JavaValue { return m_commerce.pay.supportExit; });
    m_class->Define("getDefaultPayType",
                    [this](const JavaArgs&) -> JavaValue { return m_commerce.pay.defaultPayType; });
    m_class->Define("isBillingPointExist", [](const JavaArgs&) -> JavaValue { return true; });
    m_class->Define("getConsumeOrderSwitch", [](const JavaArgs&) -> JavaValue { return true; });
    auto feeItem = [this](int32_t payId) -> JavaValue {
        auto it = m_commerce.pay.feeItems.find(payId);
        return it == m_commerce.pay.feeItems.end() ? std::string() : it->second;
    };
    m_class->Define("getFeeItemByTypeAndId", [feeItem](const JavaArgs& a) -> JavaValue { return feeItem(AsInt(ArgAt(a, 1))); });
    m_class->Define("getDefaultFeeItem", [feeItem](const JavaArgs& a) -> JavaValue { return feeItem(AsInt(ArgAt(a, 0))); });
    m_class->Define("openExitGame", [this](const JavaArgs& a) -> JavaValue {
        // The platform's exit dialog, confirmed by the emulated player.
        Record("tool", "openExitGame", a);
        m_exitRequested = true;
        if (m_exitHandler) m_exitHandler();
        else if (m_settings.exitEndsRun) Application::Quit();
        return JavaNull{};
    });
    m_class->Define("replenishmentPayOrder", [this](const JavaArgs& a) -> JavaValue {
        Record("pay", "replenishmentPayOrder", a);
        for (const auto& o : m_undelivered)
            AnswerPay(std::to_string(o.payId) + "#Paysuccess#" + o.userData + "#" + o.tradeId);
        return JavaNull{};
    });
    m_class->Define("checkOrderId", [this](const JavaArgs& a) -> JavaValue {
        Record("pay", "checkOrderId", a);
        const std::string id = AsString(ArgAt(a, 0));
        for (const auto& o : m_undelivered)
            if (o.tradeId == id) {
                Android::SendMessage(kPayObject, kOrderAnswer, "1#query#" + id);
                return JavaNull{};
            }
        Android::SendMessage(kPayObject, kOrderAnswer, "-1#query#" + id);
        return JavaNull{};
    });
    m_class->Define("getUnshippedOrderListInThread", [this](const JavaArgs& a) -> JavaValue {
        Record("pay", "getUnshippedOrderListInThread", a);
        json list = json::array();
        for (const auto& o : m_undelivered) list.push_back({{"tradeId", o.tradeId}, {"payId", o.payId}, {"userData", o.userData}});
        Android::SendMessage(kPayObject, kOrderAnswer, "1#shipped#" + list.dump());
        return JavaNull{};
    });
    for (const char* name : {"openMoreGame", "openMarket", "openAppraise", "setConsumeOrderSwitch"}) {
        std::string method = name;
        m_class->Define(method, [this, method](const JavaArgs& a) -> JavaValue {
            Record("pay", method, a);
            return JavaNull{};
        });
    }

    m_activity->Define("GetLostTradeInfoList", [this](const JavaArgs&) -> JavaValue {
        std::vector<std::string> out;
        for (const auto& o : m_undelivered)
            out.push_back(o.tradeId + "#" + std::to_string(o.payId) + "#" + o.userData);
        return out;
    });
    m_activity->Define("GetLostTradeIdList", [this](const JavaArgs&) -> JavaValue {
        std::vector<std::string> out;
        for (const auto& o : m_undelivered) out.push_back(o.tradeId);
        return out;
    });
    m_activity->Define("GetPayList", [this](const JavaArgs&) -> JavaValue {
        std::vector<int32_t> out;
        for (const auto& o : m_undelivered) out.push_back(o.payId);
        return out;
    });
    auto clearTrade = [this](const JavaArgs& a) -> JavaValue {
        Record("pay", "ClearTradeInfoList", a);
        const std::string id = AsString(ArgAt(a, 0));
        std::erase_if(m_undelivered, [&](const UndeliveredOrder& o) { return o.tradeId == id; });
        SaveUndelivered();
        return JavaNull{};
    };
    m_activity->Define("ClearTradeInfoList", clearTrade);
    m_activity->Define("ClearTradeIdList", clearTrade);
    m_activity->Define("ClearPayList", [this](const JavaArgs& a) -> JavaValue {
        Record("pay", "ClearPayList", a);
        const int32_t payId = AsInt(ArgAt(a, 0));
        std::erase_if(m_undelivered, [&](const UndeliveredOrder& o) { return o.payId == payId; });
        SaveUndelivered();
        return JavaNull{};
    });
    for (const char* name : {"showPayFailDialog", "setPayWxFirst", "setPayZfbFirst"}) {
        std::string method = name;
        m_activity->Define(method, [this, method](const JavaArgs& a) -> JavaValue {
            Record("pay", method, a);
            return JavaNull{};
        });
    }
}

void EmulatedPublisher::DefineAds() {
    m_class->Define("isAdReady", [this](const JavaArgs& a) -> JavaValue {
        return m_commerce.ads.For(AsString(ArgAt(a, 0))).ready;
    });
    m_class->Define("openAd", [this](const JavaArgs& a) -> JavaValue {
        Record("ads", "openAd", a);
        const std::string name = AsString(ArgAt(a, 0));
        const AdPlacement& p = m_commerce.ads.For(name);
        if (p.silent) {
            Log::Info("Publisher: the advertisement " + name + " is left unanswered");
            return JavaNull{};
        }
        // A placement that is not ready ends at once as not ready.
        const int32_t result = p.ready ? p.result : -1;
        if (m_commerce.ads.sendStart && p.ready) Android::SendMessage(kAdObject, "AdStart", "true#" + name);
        nlohmann::ordered_json j;
        j["palatformName"] = "emulated";
        j["adName"] = name;
        j["adType"] = "video";
        j["adResult"] = result;
        j["ecpm"] = p.ecpm;
        j["openType"] = "video";
        Android::SendMessage(kAdObject, "VideoCallBack", j.dump());
        return JavaNull{};
    });
    for (const char* name : {"closeAd", "openYsAd", "showMsgAD", "closeMSGAD", "setHideAdFlag", "openAutoPos",
                             "closeAutoPos"}) {
        std::string method = name;
        m_class->Define(method, [this, method](const JavaArgs& a) -> JavaValue {
            Record("ads", method, a);
            return JavaNull{};
        });
    }
    m_class->Define("isAdTypeExist", [](const JavaArgs&) -> JavaValue { return true; });
    m_class->Define("getVideoLimitOpenNum", [](const JavaArgs&) -> JavaValue { return int32_t(0); });
}

void EmulatedPublisher::DefineSocial() {
    m_class->Define("login", [this](const JavaArgs& a) -> JavaValue {
        Record("account", "login", a);
        Android::SendMessage(kSocialObject, "LoginCallBack", m_commerce.social.login ? "true" : "false");
        return JavaNull{};
    });
    m_class->Define("getUserInfo", [this](const JavaArgs& a) -> JavaValue {
        Record("account", "getUserInfo", a);
        const auto& s = m_commerce.social;
        Android::SendMessage(kSocialObject, "GetUserInfoCallBack", s.userInfo + (s.userInfoOk ? "#true" : "#false"));
        return JavaNull{};
    });
    m_class->Define("openWxCustomer", [this](const JavaArgs& a) -> JavaValue {
        Record("page", "openWxCustomer", a);
        const auto& s = m_commerce.social;
        Android::SendMessage(kSocialObject, "WxConsumerCallBack",
                             std::to_string(s.customerCode) + "#" + s.customerMessage);
        return JavaNull{};
    });
    m_class->Define("share", [this](const JavaArgs& a) -> JavaValue {
        Record("page", "share", a);
        return JavaNull{};
    });
}

}  // namespace Engine::Publisher
