/*
 * Parses the user-data server's JSON replies into two record families, a full one that carries the
 * saved data and a lighter one that takes only the save counter from itemList. Both FromJson
 * functions go through the same helpers for the player's head fields, the notices and the ban
 * details. Missing or wrongly typed sections are stepped over, so a reply fails as a whole only
 * when its text is not a JSON object.
 */
#include "Game/platform_bridge/LoginReturnData.h"

#include "Game/core/utilities/JsonMembers.h"

namespace Qn {

namespace {
using nlohmann::json;

// Joins the two checks a nested section needs, presence and being an object, so that callers test
// a single pointer.
const json* Object(const json& parent, const char* name) {
    const json* v = Json::Member(parent, name);
    return v && v->is_object() ? v : nullptr;
}

// Appends in the order of the reply; an entry that is not an object is skipped without ending the
// loop.
void ReadNotices(const json& body, std::vector<LoginReturnData_Body_Notices>& out) {
    const json* list = Json::Member(body, "notice");
    if (!list || !list->is_array()) return;
    for (auto& n : *list) {
        if (!n.is_object()) continue;
        LoginReturnData_Body_Notices notice;
        Json::Reader r(n, "LoginReturnData_Body_Notices");
        r.Read("title", notice.title);
        r.Read("msg", notice.msg);
        r.Read("img", notice.img);
        out.push_back(notice);
    }
}

void ReadForbidden(const json& body, LoginReturnData_Body_Forbidden& out) {
    const json* f = Object(body, "forbidden");
    if (!f) return;
    // A null leftTime counts as absent, so it does not mark a ban. For any other value the
    // optional is set even if the text read is empty, because its presence is what carries the
    // meaning.
    if (const json* left = Json::Member(*f, "leftTime"); left && !left->is_null()) {
        std::string text;
        Json::Reader(*f, "LoginReturnData_Body_Forbidden").Read("leftTime", text);
        out.leftTime = text;
    }
    Json::Reader r(*f, "LoginReturnData_Body_Forbidden");
    r.Read("reason", out.reason);
    r.Read("forbiddenTime", out.forbiddenTime);
}

// A template because the full and the light player records share these four fields but no base
// type.
template <class Player>
void ReadPlayerHead(const json& p, Player& out) {
    Json::Reader r(p, "LoginReturnData_Body_Player");
    r.Read("loginId", out.loginId);
    r.Read("lv", out.lv);
    r.Read("level", out.level);
    r.Read("gold", out.gold);
}

std::optional<json> Parse(const std::string& text) {
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    return j;
}
}  // namespace

// A reply with only code and cmd is a valid result; its body then keeps the initial values, with
// no notices and no leftTime.
std::optional<LoginReturnData> LoginReturnData::FromJson(const std::string& text) {
    auto j = Parse(text);
    if (!j) return std::nullopt;
    LoginReturnData d;
    Json::Reader r(*j, "LoginReturnData");
    r.Read("code", d.code);
    r.Read("cmd", d.cmd);
    if (const json* body = Object(*j, "body")) {
        if (const json* p = Object(*body, "player")) {
            ReadPlayerHead(*p, d.body.player);
            if (const json* items = Object(*p, "itemList")) {
                Json::Reader ir(*items, "LoginReturnData_Body_ItemList");
                ir.Read("jorv_version", d.body.player.itemList.jorv_version);
                ir.Read("data", d.body.player.itemList.data);
                ir.Read("data2", d.body.player.itemList.data2);
                ir.Read("obscuredCurrencies", d.body.player.itemList.obscuredCurrencies);
                ir.Read("checksum", d.body.player.itemList.checksum);
            }
        }
        ReadNotices(*body, d.body.notice);
        ReadForbidden(*body, d.body.forbidden);
    }
    return d;
}

std::optional<LoginReturnData2> LoginReturnData2::FromJson(const std::string& text) {
    auto j = Parse(text);
    if (!j) return std::nullopt;
    LoginReturnData2 d;
    Json::Reader r(*j, "LoginReturnData2");
    r.Read("code", d.code);
    r.Read("cmd", d.cmd);
    if (const json* body = Object(*j, "body")) {
        if (const json* p = Object(*body, "player")) {
            ReadPlayerHead(*p, d.body.player);
            // Only the counter is taken; any saved data in the same itemList is passed over.
            if (const json* items = Object(*p, "itemList"))
                Json::Reader(*items, "LoginReturnData_Body_ItemList2").Read("jorv_version", d.body.player.itemList.jorv_version);
        }
        ReadNotices(*body, d.body.notice);
        ReadForbidden(*body, d.body.forbidden);
    }
    return d;
}

}  // namespace Qn
