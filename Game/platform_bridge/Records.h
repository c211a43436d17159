/*
 * Declares structs with public fields that start at defaults, plus a few methods that interpret
 * the raw values, such as ADParam::GetResult turning an integer into an enumerator. FromJson is
 * static, fills a record the caller owns and returns whether the text was a JSON object; ToString
 * goes the other way. Error, ADParam and UpdateInfo have both directions, while the remaining
 * records have one or none. std::optional is used where unset must differ from empty.
 */
#pragma once
// Plain records the publisher's Java layer answers as JSON, and the small
// enumerations of the core and advertisement bridges. A record read from an
// answer matches JSON member names to field names exactly: a missing member
// (or one of another type) keeps the field's initial value, unknown members
// are ignored. ToString writes a record as a JSON object in field order.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Qn {

// A text-to-text map in its enumeration order.
using TextMap = std::vector<std::pair<std::string, std::string>>;

// ADParam::GetResult compares the raw integer with 0 and 1 and uses NotReady for everything else.
enum class ADResult : int32_t { NotReady = -1, Success = 0, Failed = 1 };
// GetRewardStatus casts the raw integers 1 to 4 straight to this type, so renumbering or adding an
// enumerator means changing its range test too.
enum class ADRewardStatus : int32_t { NoReward = 0, Plaque = 1, Stage1 = 2, Stage2 = 3, Stage3 = 4 };
enum class CoolSplash : int32_t { Show = 0, Error = 1, Close = 2, Loading = 3, OpenSuccess = 4, OpenFail = 5 };
enum class CallBackType : int32_t {
    Notice = 0,
    Points = 1,
    Report = 2,
    ProductData = 3,
    OrderData = 4,
    LostOrderData = 5,
    UpdateOrderState = 6
};
enum class SurveyResState : int32_t { UnLoad = 0, Loading = 1, Loaded = 2, LoadFail = 3 };
enum class SensitiveWordType : int32_t { Pass = 0, Risky = 1, Review = 2, Fail = 3 };
enum class SceneType : int32_t { Material = 1, Comment = 2, Forum = 3, SocialLog = 4 };
enum class DomainType : int32_t { Game = 0, App = 1 };

// Both code members are read and written separately; GetErrCode prefers err_code and falls back to
// errCode when that is empty.
struct Error {
    std::string errMsg;
    std::string errCode;
    std::string err_code;

    const std::string& GetErrMsg() const { return errMsg; }
    // The platform fills one of the two code members.
    const std::string& GetErrCode() const { return err_code.empty() ? errCode : err_code; }
    std::string ToString() const;
    static bool FromJson(const std::string& text, Error& out);
};

struct ADParam {
    // The spelling is that of the JSON member, which Records.cpp repeats as a literal; the two
    // have to stay in step with what Java sends.
    std::string palatformName;
    std::string msg;
    std::string adName;
    std::string adPos;
    std::string adType;
    std::string adSourceType;
    // Starts as 1, so an answer without this member reads as Failed from GetResult, not as
    // NotReady.
    int32_t adResult = 1;
    int32_t code = 0;
    int32_t ecpm = 0;
    // Zero means yes here. The initial 1 makes GetIsPlayAgain false when the answer does not
    // mention it.
    int32_t isPlayAgain = 1;
    int32_t rewardStatus = 0;
    std::string tradeId;
    std::string sid;
    std::string openType;
    int32_t status = 0;
    // Set only when the answer holds an object under "error".
    std::optional<Error> error;

    const std::string& GetPositionName() const { return adName; }
    ADResult GetResult() const;
    int32_t GetEcpm() const { return ecpm; }
    const std::string& GetSid() const { return sid; }
    const std::string& GetAgentName() const { return palatformName; }
    const std::string& GetOpenType() const { return openType; }
    const std::string& GetTradeId() const { return tradeId; }
    bool GetIsPlayAgain() const { return isPlayAgain == 0; }
    ADRewardStatus GetRewardStatus() const;
    std::string ToString() const;
    static bool FromJson(const std::string& text, ADParam& out);
};

struct UpdateInfo {
    // The numbers correspond to the digits that UpdateFlag() looks for in the text field flag.
    enum class UpdateFlags : int32_t { None = 0, Force = 1, Optional = 2 };

    std::string server;
    std::string progressType;
    // A text, not a number: an answer with "flag":1 is skipped by the reader, leaves this empty
    // and so counts as no update, while "flag":"1" forces one.
    std::string flag;
    std::string downurl;
    std::string domain;
    std::string resultCode;
    std::string notifyIcon;
    std::string version;
    std::string tips;

    UpdateFlags UpdateFlag() const;
    bool CanUpdate() const;
    // Returned by value because the case without an update yields a new empty string. The getters
    // below return references, which are valid only as long as the record lives.
    std::string GetDownurl() const;
    std::string GetVersion() const;
    const std::string& GetServer() const { return server; }
    const std::string& GetProgressType() const { return progressType; }
    const std::string& GetDomain() const { return domain; }
    const std::string& GetResultCode() const { return resultCode; }
    const std::string& GetNotifyIcon() const { return notifyIcon; }
    const std::string& GetTips() const { return tips; }
    std::string ToString() const;
    static bool FromJson(const std::string& text, UpdateInfo& out);
};

struct OrdertListItem {
    std::string kbOrderId;
    std::string orderId;
    std::string productId;
    int32_t quantity = 0;
};

struct Order {
    std::vector<OrdertListItem> ordertList;
    static bool FromJson(const std::string& text, Order& out);
};

struct ReportInfo {
    std::string msg;
    std::string ret;
    static bool FromJson(const std::string& text, ReportInfo& out);
};

struct PermissionItem {
    std::string permission;
    // Starts at -1, so an item that came without a result does not read as 0.
    int32_t grantResult = -1;
};

// status begins at -1 for the same reason as the item result: an answer lacking it must not look
// like all granted.
struct Permission {
    int32_t requestCode = 0;
    int32_t status = -1;  // 0: all granted
    // Unset when the answer had no array; check it before iterating.
    std::optional<std::vector<PermissionItem>> list;
    static bool FromJson(const std::string& text, Permission& out);
};

struct GameSystemShareInfo {
    std::string sharePos;
    std::string shareLoginId;
    std::string imageUrl;
    std::string title;
    std::string imageUrlId;
    std::string shareGiftInfo;
    std::string ToString() const;
};

// Records of the publisher's other editions: offered, never filled on this phone.
struct GameConfig {
    std::optional<std::string> tamberly_ad_flag, config, cash, late_config, level_config;
};

struct PushListItem {
    std::optional<std::string> gameIntroduce, pushAppID, extraData, openPath, icon, gameStar, plist, gameName, param,
        pushImage, extra, id, open, placement;
};

// The lists are optional, so a list that was never given differs from one given with no items.
struct PushConfig {
    std::optional<GameConfig> gameConfig;
    std::optional<std::vector<PushListItem>> splashList, moregameList, plaquetimesList, fungameList, moregroupList,
        hotgameList;
    std::optional<std::string> projectStatus, plaqueRate;
    std::optional<std::vector<PushListItem>> bannerList, plaqueList, iconList, topList, grouppageList, bottomList,
        videoList;
    std::optional<std::string> projectVer;
};

struct PrivacyConfig {
    std::string company;
    // The default title is Chinese for "privacy policy".
    std::string title = "隐私政策";
    // In RRGGBB notation: 1E is red 30, 90 is green 144 and FF is blue 255, a bright blue.
    std::string headerBgColor = "#1E90FF";
    bool isShowHeader = true;
};

// The coordinates are texts like the names, so they need parsing before any arithmetic.
struct Location {
    std::string city, country_code, country_name, latitude, longitude, province;
};

struct LocationInfo {
    std::string ip;
    std::optional<Location> location;
};

// Unset colours are written as null and the other members with the values below, so a style nobody
// touched still yields a complete object.
struct GameClubStyle {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::optional<std::string> backgroundColor;
    std::optional<std::string> borderColor;
    int32_t borderWidth = 0;
    int32_t borderRadius = 0;
    std::optional<std::string> color;
    std::string textAlign = "center";
    int32_t fontSize = 16;
    int32_t lineHeight = 40;
};

// ToString is virtual, so a call through a base pointer or reference writes the derived record
// with its type member. Copying a derived record into a GameClubBase value loses those members and
// leaves the style alone.
struct GameClubBase {
    GameClubStyle style;
    virtual ~GameClubBase() = default;
    virtual std::string ToString() const;
};

struct GameClubText : GameClubBase {
    // An ordinary field rather than a constant: ToString writes whatever it holds, so code that
    // changes it changes the kind announced in the JSON.
    std::string type = "text";
    std::optional<std::string> text;
    std::string ToString() const override;
};

struct GameClubImage : GameClubBase {
    std::string type = "image";
    std::string image = "images/green.png";
    std::string icon = "green";
    std::string ToString() const override;
};

}  // namespace Qn
