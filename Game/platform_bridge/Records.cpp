/*
 * Converts the bridge records between C++ structs and JSON text with nlohmann::json. Every
 * FromJson calls ParseObject first and returns false with the record untouched when the text is
 * not a JSON object; members are then copied singly through the Read overloads. The ToString
 * methods fill an ordered_json, which keeps insertion order, so the order of the assignments is
 * the order in the text. Error and the club style have helpers of their own because other records
 * nest them.
 */
#include "Game/platform_bridge/Records.h"

#include <nlohmann/json.hpp>

#include "Engine/Core/Strings.h"

namespace Qn {

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// Reads a member when present and of a fitting type; otherwise keeps the value.
void Read(const json& j, const char* name, std::string& out) {
    auto it = j.find(name);
    // Nothing is converted: a JSON number or null under this name leaves out as it was, so the
    // caller's default survives.
    if (it != j.end() && it->is_string()) out = it->get<std::string>();
}
void Read(const json& j, const char* name, int32_t& out) {
    auto it = j.find(name);
    // Signed and unsigned integers pass, while 12.0 is a float to nlohmann::json and "12" a
    // string, so both are skipped.
    if (it != j.end() && it->is_number_integer()) out = it->get<int32_t>();
}

bool ParseObject(const std::string& text, json& j) {
    // The last argument turns exceptions off: malformed text comes back as a discarded value
    // instead of throwing through the bridge.
    j = json::parse(text, nullptr, false);
    // Valid JSON that is not an object, such as [1] or 5, is refused too.
    return !j.is_discarded() && j.is_object();
}

// An unset text is written as null and an empty one as "", so the reader can tell them apart. Both
// branches build an ordered_json because the conditional operator needs one common type.
ordered_json OptionalText(const std::optional<std::string>& v) { return v ? ordered_json(*v) : ordered_json(nullptr); }

// Returns the object rather than its text so that ADParam::ToString can nest it; a dumped string
// would end up there as quoted text.
ordered_json ErrorJson(const Error& e) {
    ordered_json j;
    j["errMsg"] = e.errMsg;
    j["errCode"] = e.errCode;
    j["err_code"] = e.err_code;
    return j;
}

void ReadError(const json& j, Error& e) {
    Read(j, "errMsg", e.errMsg);
    Read(j, "errCode", e.errCode);
    Read(j, "err_code", e.err_code);
}

ordered_json StyleJson(const GameClubStyle& s) {
    ordered_json j;
    j["left"] = s.left;
    j["top"] = s.top;
    j["width"] = s.width;
    j["height"] = s.height;
    j["backgroundColor"] = OptionalText(s.backgroundColor);
    j["borderColor"] = OptionalText(s.borderColor);
    j["borderWidth"] = s.borderWidth;
    j["borderRadius"] = s.borderRadius;
    j["color"] = OptionalText(s.color);
    j["textAlign"] = s.textAlign;
    j["fontSize"] = s.fontSize;
    j["lineHeight"] = s.lineHeight;
    return j;
}

}  // namespace

// dump() without arguments writes compact JSON on one line and throws if a text is not valid
// UTF-8, which holds for the other ToString methods as well.
std::string Error::ToString() const { return ErrorJson(*this).dump(); }

// Merges into out instead of resetting it: members absent from the text keep what out held before,
// so pass a fresh record when old values must not remain.
bool Error::FromJson(const std::string& text, Error& out) {
    json j;
    if (!ParseObject(text, j)) return false;
    ReadError(j, out);
    return true;
}

// Any value but 0 and 1 counts as not ready, for example -1 or 7.
ADResult ADParam::GetResult() const {
    if (adResult == 0) return ADResult::Success;
    if (adResult == 1) return ADResult::Failed;
    return ADResult::NotReady;
}

ADRewardStatus ADParam::GetRewardStatus() const {
    // The range test comes before the cast so that the result is always a declared enumerator: 3
    // becomes Stage2, while 5 or -1 falls through to NoReward.
    if (rewardStatus >= 1 && rewardStatus <= 4) return static_cast<ADRewardStatus>(rewardStatus);
    return ADRewardStatus::NoReward;
}

std::string ADParam::ToString() const {
    ordered_json j;
    j["palatformName"] = palatformName;
    j["msg"] = msg;
    j["adName"] = adName;
    j["adPos"] = adPos;
    j["adType"] = adType;
    j["adSourceType"] = adSourceType;
    // The raw integers are written, not the enumerators: an adResult of 7 goes out as 7 even
    // though GetResult reports NotReady.
    j["adResult"] = adResult;
    j["code"] = code;
    j["ecpm"] = ecpm;
    j["isPlayAgain"] = isPlayAgain;
    j["rewardStatus"] = rewardStatus;
    j["tradeId"] = tradeId;
    j["sid"] = sid;
    j["openType"] = openType;
    j["status"] = status;
    j["error"] = error ? ErrorJson(*error) : ordered_json(nullptr);
    return j.dump();
}

bool ADParam::FromJson(const std::string& text, ADParam& out) {
    json j;
    if (!ParseObject(text, j)) return false;
    Read(j, "palatformName", out.palatformName);
    Read(j, "msg", out.msg);
    Read(j, "adName", out.adName);
    Read(j, "adPos", out.adPos);
    Read(j, "adType", out.adType);
    Read(j, "adSourceType", out.adSourceType);
    Read(j, "adResult", out.adResult);
    Read(j, "code", out.code);
    Read(j, "ecpm", out.ecpm);
    Read(j, "isPlayAgain", out.isPlayAgain);
    Read(j, "rewardStatus", out.rewardStatus);
    Read(j, "tradeId", out.tradeId);
    Read(j, "sid", out.sid);
    Read(j, "openType", out.openType);
    Read(j, "status", out.status);
    if (auto it = j.find("error"); it != j.end() && it->is_object()) {
        // Reads into a fresh Error, so a nested error replaces an earlier one whole, unlike the
        // top-level members, which merge. A null or a text under "error" leaves the field alone.
        Error e;
        ReadError(*it, e);
        out.error = e;
    }
    return true;
}

// The comparison is exact text, so "01" or " 1" means no update.
UpdateInfo::UpdateFlags UpdateInfo::UpdateFlag() const {
    if (flag == "2") return UpdateFlags::Optional;
    if (flag == "1") return UpdateFlags::Force;
    return UpdateFlags::None;
}

// All three conditions must hold: flag "1" with version "1.2" and a blank downurl gives false.
bool UpdateInfo::CanUpdate() const { return UpdateFlag() != UpdateFlags::None && !Engine::Strings::IsBlank(version) && !Engine::Strings::IsBlank(downurl); }

// Looks at the flag alone, not at CanUpdate, so with flag "1" the result may still be blank. The
// field itself keeps its text when the getter hides it.
std::string UpdateInfo::GetDownurl() const { return UpdateFlag() == UpdateFlags::None ? std::string() : downurl; }
std::string UpdateInfo::GetVersion() const { return UpdateFlag() == UpdateFlags::None ? std::string() : version; }

std::string UpdateInfo::ToString() const {
    ordered_json j;
    j["server"] = server;
    j["progressType"] = progressType;
    j["flag"] = flag;
    j["downurl"] = downurl;
    j["domain"] = domain;
    j["resultCode"] = resultCode;
    j["notifyIcon"] = notifyIcon;
    j["version"] = version;
    j["tips"] = tips;
    return j.dump();
}

bool UpdateInfo::FromJson(const std::string& text, UpdateInfo& out) {
    json j;
    if (!ParseObject(text, j)) return false;
    Read(j, "server", out.server);
    Read(j, "progressType", out.progressType);
    Read(j, "flag", out.flag);
    Read(j, "downurl", out.downurl);
    Read(j, "domain", out.domain);
    Read(j, "resultCode", out.resultCode);
    Read(j, "notifyIcon", out.notifyIcon);
    Read(j, "version", out.version);
    Read(j, "tips", out.tips);
    return true;
}

bool Order::FromJson(const std::string& text, Order& out) {
    json j;
    if (!ParseObject(text, j)) return false;
    if (auto it = j.find("ordertList"); it != j.end() && it->is_array()) {
        // Cleared only once an array is found: the new entries replace the old list, and a text
        // without the array leaves the list as it was and still returns true.
        out.ordertList.clear();
        for (auto& e : *it) {
            // Entries that are not objects are dropped, so the list can be shorter than the array.
            if (!e.is_object()) continue;
            // A new item for each entry keeps a missing quantity at 0 instead of carrying over the
            // previous entry's number.
            OrdertListItem item;
            Read(e, "kbOrderId", item.kbOrderId);
            Read(e, "orderId", item.orderId);
            Read(e, "productId", item.productId);
            Read(e, "quantity", item.quantity);
            out.ordertList.push_back(item);
        }
    }
    return true;
}

bool ReportInfo::FromJson(const std::string& text, ReportInfo& out) {
    json j;
    if (!ParseObject(text, j)) return false;
    Read(j, "msg", out.msg);
    // ret is a text field, so {"ret":0} leaves it unchanged and {"ret":"0"} sets it.
    Read(j, "ret", out.ret);
    return true;
}

bool Permission::FromJson(const std::string& text, Permission& out) {
    json j;
    if (!ParseObject(text, j)) return false;
    Read(j, "requestCode", out.requestCode);
    Read(j, "status", out.status);
    if (auto it = j.find("list"); it != j.end() && it->is_array()) {
        // Collected locally and assigned at the end, so "list":[] gives a set but empty list,
        // while a missing list stays unset.
        std::vector<PermissionItem> items;
        for (auto& e : *it) {
            if (!e.is_object()) continue;
            PermissionItem item;
            Read(e, "permission", item.permission);
            Read(e, "grantResult", item.grantResult);
            items.push_back(item);
        }
        out.list = items;
    }
    return true;
}

std::string GameSystemShareInfo::ToString() const {
    ordered_json j;
    j["sharePos"] = sharePos;
    j["shareLoginId"] = shareLoginId;
    j["imageUrl"] = imageUrl;
    j["title"] = title;
    j["imageUrlId"] = imageUrlId;
    j["shareGiftInfo"] = shareGiftInfo;
    return j.dump();
}

std::string GameClubBase::ToString() const {
    ordered_json j;
    // The style is nested as an object, not as a string holding JSON.
    j["style"] = StyleJson(style);
    return j.dump();
}

std::string GameClubText::ToString() const {
    ordered_json j;
    j["type"] = type;
    // A text that was never set is still written, as null.
    j["text"] = OptionalText(text);
    j["style"] = StyleJson(style);
    return j.dump();
}

std::string GameClubImage::ToString() const {
    ordered_json j;
    j["type"] = type;
    j["image"] = image;
    j["icon"] = icon;
    j["style"] = StyleJson(style);
    return j.dump();
}

}  // namespace Qn
