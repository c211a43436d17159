#pragma once
// The user-data server's replies. Member names match exactly, else without
// regard to letter case; absent members keep their initial values.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Qn {

struct LoginReturnData_Body_ItemList {
    int64_t jorv_version = 0;  // the save counter
    std::string data;          // the JSON copy of the player data (may be empty)
    std::string data2;         // the packed player data, as its Base64 text
    std::string obscuredCurrencies;
    std::string checksum;  // of data2 and obscuredCurrencies; empty in copies made before it existed
};

struct LoginReturnData_Body_Player {
    std::string loginId;
    int32_t lv = 0;
    int32_t level = 0;
    int32_t gold = 0;
    LoginReturnData_Body_ItemList itemList;
};

struct LoginReturnData_Body_Notices {
    std::string title;
    std::string msg;
    std::string img;
};

struct LoginReturnData_Body_Forbidden {
    // A present leftTime marks a banned account.
    std::optional<std::string> leftTime;
    std::string reason;
    std::string forbiddenTime;
};

struct LoginReturnData_Body {
    LoginReturnData_Body_Player player;
    std::vector<LoginReturnData_Body_Notices> notice;
    LoginReturnData_Body_Forbidden forbidden;
};

struct LoginReturnData {
    int32_t code = 0;
    int32_t cmd = 0;
    LoginReturnData_Body body;

    // Nothing when the text is not a JSON object.
    static std::optional<LoginReturnData> FromJson(const std::string& text);
};

// The lighter form that reads the answer of a save report.
struct LoginReturnData_Body_ItemList2 {
    int64_t jorv_version = 0;
};
struct LoginReturnData_Body_Player2 {
    std::string loginId;
    int32_t lv = 0;
    int32_t level = 0;
    int32_t gold = 0;
    LoginReturnData_Body_ItemList2 itemList;
};
struct LoginReturnData_Body2 {
    LoginReturnData_Body_Player2 player;
    std::vector<LoginReturnData_Body_Notices> notice;
    LoginReturnData_Body_Forbidden forbidden;
};
struct LoginReturnData2 {
    int32_t code = 0;
    int32_t cmd = 0;
    LoginReturnData_Body2 body;
    static std::optional<LoginReturnData2> FromJson(const std::string& text);
};

struct LoginReturnData_Body_Jorv_Version {
    int64_t jorv_version = 0;
};

}  // namespace Qn
