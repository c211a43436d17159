#pragma once
// One payment request as the publisher's payment platform takes it. Every
// price is a whole number of cents.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "Game/platform_bridge/Records.h"

namespace Qn {

class PayParam {
public:
    // A value of the extra parameters: text, whole number, number or flag.
    using ExtraValue = std::variant<std::string, int64_t, double, bool>;
    using ExtraParams = std::vector<std::pair<std::string, ExtraValue>>;

    PayParam() = default;
    // Short form: price, description and code come from the platform's own configuration.
    PayParam(int32_t payId, std::string giftId, std::string giftType, int32_t giftNum, int32_t giftPrice,
             std::string levelId, std::string tokenType, std::string custom, std::string payPush, std::string userId);
    // Full form.
    PayParam(int32_t payId, int32_t price, std::string payDesc, std::string payCode, std::string giftId,
             std::string giftType, int32_t giftNum, int32_t giftPrice, std::string levelId, std::string tokenType,
             std::string custom, std::string payPush, std::string userId);

    int32_t PayId() const { return _payId; }
    int32_t Price() const { return _price; }
    const std::string& PayDesc() const { return _payDesc; }
    const std::string& PayCode() const { return _payCode; }
    const std::string& UserData() const { return _userData; }
    const std::string& GiftId() const { return _giftId; }
    const std::string& GiftType() const { return _giftType; }
    int32_t GiftPrice() const { return _giftPrice; }
    int32_t GiftNum() const { return _giftNum; }
    const std::string& LevelId() const { return _levelId; }
    const std::string& TokenType() const { return _tokenType; }
    const std::string& Custom() const { return _custom; }
    std::string PayPush() const { return _payPush.empty() ? "1" : _payPush; }
    const std::string& UserId() const { return _userId; }
    bool IsUseConfig() const { return _isUseConfig; }
    const std::string& OrderId() const { return _orderId; }
    void SetOrderId(std::string orderId) { _orderId = std::move(orderId); }

    // The fifteen entries as texts, then each extra entry whose key is new.
    TextMap ToDic() const;
    // The JSON form sent with "orderPay": the same members in the same order,
    // id, price, giftNum and giftPrice as numbers, the extra parameters as a
    // nested "extParams" object when there are any.
    std::string ToJson() const;

    ExtraParams extraParam;

private:
    int32_t _payId = 0;
    int32_t _price = 0;
    std::string _payDesc;
    std::string _payCode;
    std::string _userData;
    std::string _giftId;
    std::string _giftType;
    int32_t _giftPrice = 0;
    int32_t _giftNum = 1;
    std::string _levelId;
    std::string _tokenType;
    std::string _custom;
    std::string _payPush;
    std::string _userId;
    bool _isUseConfig = true;
    std::string _orderId;
};

// One fee item of the platform's configuration.
struct FeeItem {
    int32_t ID = 0;
    int32_t price = 0;
    std::string code;
    std::string desc;
    std::string giftPercent;
    static std::optional<FeeItem> FromJson(const std::string& text);
};

// One paid order the platform still lists as not delivered.
struct LostTrade {
    std::string tradeId;
    int32_t payId = 0;
    std::string userData;
};

}  // namespace Qn
