#pragma once
// What the emulated platform's payment, advertisement and social services
// answer, read from the "pay", "ads" and "social" sections of the settings
// file (see the README, "The emulated publisher platform").
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Publisher {

// The kill point (Engine/Core/KillPoints.h) between paying an order (listed
// as undelivered and kept) and answering it.
inline constexpr const char* kKillOrderPaid = "order-paid";

// How one payment order ends.
enum class PayOutcome {
    Success,   // paid: answered "Paysuccess" with a new trade id, kept as undelivered until cleared
    Fail,      // "Payfail"
    Cancel,    // "Paycancel"
    NetError,  // "PayNetError"
    Lost,      // paid, but the answer never arrives: only the undelivered list knows it
    Silent,    // nothing is paid and nothing answers
};
// "Paysuccess", "Payfail", "Paycancel", "PayNetError", "lost", "silent".
std::optional<PayOutcome> PayOutcomeFromText(const std::string& text);

struct UndeliveredOrder {
    std::string tradeId;
    int32_t payId = 0;
    std::string userData;
};

struct PaySettings {
    bool ready = true;          // isPayReady
    bool supportExit = true;    // isSupportExit: the platform has its own exit dialog
    PayOutcome outcome = PayOutcome::Success;
    std::deque<PayOutcome> script;              // one per order, before `outcome`
    std::map<int32_t, PayOutcome> byPayId;      // overrides for a pay id
    std::vector<UndeliveredOrder> lostOrders;   // undelivered orders at start
    std::map<int32_t, std::string> feeItems;    // pay id -> FeeItem JSON text
    int32_t defaultPayType = 0;
    std::string tradeIdPrefix = "BF";
    // Where the undelivered orders are kept between runs (relative to the
    // persistent folder), when the user-data store persists.
    std::string ordersFile = "publisher/orders.json";
};

struct AdPlacement {
    bool ready = true;
    int32_t result = 0;     // adResult: 0 success, 1 failed, anything else not ready
    bool silent = false;    // the opening is never answered
    int32_t ecpm = 100;
};

struct AdSettings {
    AdPlacement defaults;
    std::map<std::string, AdPlacement> placements;
    bool sendStart = true;  // answer AdStart ("true#name") before the result
    const AdPlacement& For(const std::string& adName) const;
};

struct SocialSettings {
    bool login = true;            // LoginCallBack answers "true" or "false"
    int32_t customerCode = 1000;  // WxConsumerCallBack code (1000 ok, 1001 not installed, 1002 too old)
    std::string customerMessage = "ok";
    std::string userInfo = R"({"openid":"emulated-openid","accesstoken":"","nickname":"游客","headimgUrl":""})";
    bool userInfoOk = true;
};

struct CommerceSettings {
    PaySettings pay;
    AdSettings ads;
    SocialSettings social;
    // Reads the sections' JSON texts (absent: defaults). Members of the wrong
    // type are listed in `problems` and keep their defaults.
    static CommerceSettings FromSections(const std::map<std::string, std::string>& sections,
                                         std::vector<std::string>* problems = nullptr);
};

}  // namespace Engine::Publisher
