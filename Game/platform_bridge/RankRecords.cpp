/*
 * Turns ranking replies from JSON text into plain records. Each FromJson parses the text once and
 * then walks down through Member, copying values out with Text and Flag. Only text that is no JSON
 * object gives nullopt; a missing or wrongly typed part below that leaves its fields at their
 * initial values.
 */
#include "Game/platform_bridge/RankRecords.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

namespace Qn {
namespace {
using json = nlohmann::json;

// Returns a pointer into obj, valid only while that object lives unchanged, or null when nothing
// matches. An exact name wins; otherwise "retmsg" also finds "retMsg". If several spellings differ
// only in case, the first in the object's sorted key order is taken.
const json* Member(const json& obj, const char* name) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(name);
    if (it != obj.end()) return &*it;
    auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return s;
    };
    std::string want = lower(name);
    for (auto m = obj.begin(); m != obj.end(); ++m)
        if (lower(m.key()) == want) return &m.value();
    return nullptr;
}

// Texts may arrive as numbers; both read as text.
void Text(const json& obj, const char* name, std::string& out) {
    const json* v = Member(obj, name);
    if (!v) return;
    // A string is copied without its JSON quotes, the number 12 becomes "12" and 1.5 becomes
    // "1.5". Null, flags, arrays and objects leave out untouched.
    if (v->is_string()) out = v->get<std::string>();
    else if (v->is_number_integer()) out = std::to_string(v->get<int64_t>());
    else if (v->is_number()) out = v->dump();
}

// Accepts only a real JSON flag; 1 or "true" leaves out as it was.
void Flag(const json& obj, const char* name, bool& out) {
    const json* v = Member(obj, name);
    if (v && v->is_boolean()) out = v->get<bool>();
}

// Used for the player's own entry and for the list rows alike, so both accept the same members.
RankListInfo ReadEntry(const json& j) {
    RankListInfo e;
    Text(j, "score", e.score);
    Text(j, "wxname", e.wxname);
    Text(j, "loginId", e.loginId);
    Text(j, "rankId", e.rankId);
    Text(j, "rank", e.rank);
    Text(j, "wxhead", e.wxhead);
    return e;
}

std::optional<json> Parse(const std::string& text) {
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    return j;
}
}  // namespace

std::optional<RankConfig> RankConfig::FromJson(const std::string& text) {
    auto j = Parse(text);
    if (!j) return std::nullopt;
    RankConfig c;
    Text(*j, "code", c.code);
    Text(*j, "retmsg", c.retmsg);
    // A reply without data still returns a record, so the caller can read its code and message
    // with an empty list. The pointers taken here refer into j, which lives until the function
    // returns.
    if (const json* data = Member(*j, "data"); data && data->is_object())
        if (const json* list = Member(*data, "rankConfigInfo"); list && list->is_array())
            for (auto& item : *list) {
                // Skipped elements leave no gap: three elements with one null give two records.
                if (!item.is_object()) continue;
                RankConfigInfo info;
                Text(item, "rankId", info.rankId);
                Text(item, "rankName", info.rankName);
                Text(item, "showNum", info.showNum);
                Text(item, "pageSize", info.pageSize);
                c.data.rankConfigInfo.push_back(info);
            }
    return c;
}

std::optional<RankList> RankList::FromJson(const std::string& text) {
    auto j = Parse(text);
    if (!j) return std::nullopt;
    RankList r;
    Text(*j, "code", r.code);
    Text(*j, "retMsg", r.retMsg);
    if (const json* data = Member(*j, "data"); data && data->is_object()) {
        Text(*data, "totalSize", r.data.totalSize);
        // When rankInfo is absent or null, the own entry keeps empty texts, which is how a caller
        // can tell there is none.
        if (const json* self = Member(*data, "rankInfo"); self && self->is_object()) r.data.rankInfo = ReadEntry(*self);
        Text(*data, "totalPage", r.data.totalPage);
        Flag(*data, "hasNext", r.data.hasNext);
        Text(*data, "pageNum", r.data.pageNum);
        if (const json* list = Member(*data, "rankListInfo"); list && list->is_array())
            for (auto& item : *list)
                if (item.is_object()) r.data.rankListInfo.push_back(ReadEntry(item));
    }
    return r;
}

}  // namespace Qn
