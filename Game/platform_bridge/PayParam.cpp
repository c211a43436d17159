/*
 * Builds a payment request from constructor arguments, writes it out in two forms, and reads a fee
 * item back from JSON text. ToDic gives flat text pairs, while ToJson gives one JSON text that
 * keeps numbers as numbers and nests the extra parameters. Both read the same private fields and
 * the public extraParam, so extras have to be added before either is called. Neither form includes
 * the order id set through SetOrderId.
 */
#include "Game/platform_bridge/PayParam.h"

#include "Game/core/utilities/JsonMembers.h"

namespace Qn {

using nlohmann::ordered_json;

// The custom text also becomes the user data. _userData copies it before _custom moves it away;
// members are initialized in the order the class declares them, so _userData must stay declared
// ahead of _custom.
PayParam::PayParam(int32_t payId, std::string giftId, std::string giftType, int32_t giftNum, int32_t giftPrice,
                   std::string levelId, std::string tokenType, std::string custom, std::string payPush,
                   std::string userId)
    : _payId(payId), _userData(custom), _giftId(std::move(giftId)), _giftType(std::move(giftType)),
      _giftPrice(giftPrice), _giftNum(giftNum), _levelId(std::move(levelId)), _tokenType(std::move(tokenType)),
      _custom(std::move(custom)), _payPush(std::move(payPush)), _userId(std::move(userId)), _isUseConfig(true) {}

PayParam::PayParam(int32_t payId, int32_t price, std::string payDesc, std::string payCode, std::string giftId,
                   std::string giftType, int32_t giftNum, int32_t giftPrice, std::string levelId,
                   std::string tokenType, std::string custom, std::string payPush, std::string userId)
    : _payId(payId), _price(price), _payDesc(std::move(payDesc)), _payCode(std::move(payCode)), _userData(custom),
      _giftId(std::move(giftId)), _giftType(std::move(giftType)), _giftPrice(giftPrice), _giftNum(giftNum),
      _levelId(std::move(levelId)), _tokenType(std::move(tokenType)), _custom(std::move(custom)),
      _payPush(std::move(payPush)), _userId(std::move(userId)), _isUseConfig(false) {}

TextMap PayParam::ToDic() const {
    TextMap dic = {
        {"id", std::to_string(_payId)},
        {"price", std::to_string(_price)},
        {"payDesc", _payDesc},
        {"payCode", _payCode},
        {"userdata", _userData},
        {"giftId", _giftId},
        {"giftType", _giftType},
        {"giftNum", std::to_string(_giftNum)},
        {"giftPrice", std::to_string(_giftPrice)},
        {"levelId", _levelId},
        {"tokenType", _tokenType},
        {"custom", _custom},
        {"payPush", PayPush()},
        {"userId", _userId},
        {"isUseConfig", _isUseConfig ? "1" : "0"},
    };
    // The scan also sees extras added earlier in this loop, so for a repeated key the first value
    // wins; an extra named "price" never replaces the built-in one.
    for (auto& [key, value] : extraParam) {
        bool present = false;
        for (auto& entry : dic) present = present || entry.first == key;
        if (present) continue;
        auto* text = std::get_if<std::string>(&value);
        dic.emplace_back(key, text ? *text : std::string());
    }
    return dic;
}

std::string PayParam::ToJson() const {
    // Built by the JSON library so that quotes and control characters in a
    // value are escaped; plain values give the same text as before.
    ordered_json j;
    j["id"] = _payId;
    j["price"] = _price;
    j["payDesc"] = _isUseConfig ? std::string() : _payDesc;
    j["payCode"] = _isUseConfig ? std::string() : _payCode;
    j["userdata"] = _userData;
    j["giftId"] = _giftId;
    j["giftType"] = _giftType;
    j["giftNum"] = _giftNum;
    j["giftPrice"] = _giftPrice;
    j["levelId"] = _levelId;
    j["tokenType"] = _tokenType;
    j["custom"] = _custom;
    j["payPush"] = PayPush();
    j["userId"] = _userId;
    j["isUseConfig"] = _isUseConfig ? "1" : "0";
    if (!extraParam.empty()) {
        // Each extra keeps its JSON type here: a flag true is written as true, not "true". Being
        // nested, an extra named "id" cannot overwrite the request's own id. For a repeated key
        // the last value wins, unlike in ToDic.
        ordered_json ext = ordered_json::object();
        for (auto& [key, value] : extraParam)
            std::visit([&](const auto& v) { ext[key] = v; }, value);
        j["extParams"] = ext;
    }
    // The output is a single line with non-ASCII characters left as they are. The replace handler
    // substitutes invalid UTF-8 bytes; the default handler would throw on them.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<FeeItem> FeeItem::FromJson(const std::string& text) {
    // With exceptions turned off, malformed or empty text yields a discarded value, which ends as
    // nullopt, as does valid JSON that is not an object, such as "[]".
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    FeeItem f;
    Json::Reader r(j, "FeeItem");
    r.Read("ID", f.ID);
    r.Read("price", f.price);
    r.Read("code", f.code);
    r.Read("desc", f.desc);
    r.Read("giftPercent", f.giftPercent);
    return f;
}

}  // namespace Qn
