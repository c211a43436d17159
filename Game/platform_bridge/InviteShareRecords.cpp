/*
 * Turns the text of an invite-and-share reply into plain records and finds entries by position id.
 * FromJson reads the outer fields itself, then fills the three lists under data through one List
 * helper, whose callback builds a single record from one JSON object. A list that is absent leaves
 * only its own vector empty; the others are still read.
 */
#include "Game/platform_bridge/InviteShareRecords.h"

#include "Game/core/utilities/JsonMembers.h"

namespace Qn {

namespace {
using nlohmann::json;

// Elements that are not objects are skipped, so out can end up shorter than the JSON array: an
// array of one object and the number 5 gives one record.
template <class T, class F>
void List(const json& obj, const char* name, std::vector<T>& out, F read) {
    const json* list = Json::Member(obj, name);
    if (!list || !list->is_array()) return;
    for (auto& item : *list)
        if (item.is_object()) out.push_back(read(item));
}
}  // namespace

// The result points into configInfo, so it holds only while that vector is neither changed nor
// destroyed.
const ShareConfigInfo* GameSystemInviteShareData::GetConfigTOPosID(const std::string& posID) const {
    for (auto& c : configInfo)
        if (c.posId == posID) return &c;
    return nullptr;
}

const InviteShareInfo* GameSystemInviteShareData::GetInviteTOPosID(const std::string& posID) const {
    for (auto& i : inviteInfo)
        if (i.posId == posID) return &i;
    return nullptr;
}

std::optional<GameSystemInviteShareInfo> GameSystemInviteShareInfo::FromJson(const std::string& text) {
    // With exceptions turned off, malformed text yields a discarded value, which the next line
    // turns into nothing.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    GameSystemInviteShareInfo info;
    Json::Reader r(j, "GameSystemInviteShareInfo");
    r.Read("code", info.code);
    r.Read("retMsg", info.retMsg);
    const json* data = Json::Member(j, "data");
    // A reply without a data object still counts: code and retMsg reach the caller with empty
    // lists.
    if (!data || !data->is_object()) return info;
    List(*data, "inviteInfo", info.data.inviteInfo, [](const json& e) {
        InviteShareInfo s;
        Json::Reader(e, "InviteShareInfo").Read("posId", s.posId);
        List(e, "inviteInfo", s.inviteInfo, [](const json& p) {
            InviteeInfo who;
            Json::Reader pr(p, "InviteeInfo");
            pr.Read("headUrl", who.headUrl);
            pr.Read("loginId", who.loginId);
            pr.Read("openId", who.openId);
            pr.Read("nickName", who.nickName);
            return who;
        });
        return s;
    });
    List(*data, "awardInfo", info.data.awardInfo, [](const json& e) {
        InviteShareAwardInfo a;
        Json::Reader ar(e, "InviteShareAwardInfo");
        ar.Read("posId", a.posId);
        ar.Read("state", a.state);
        return a;
    });
    List(*data, "configInfo", info.data.configInfo, [](const json& e) {
        ShareConfigInfo c;
        Json::Reader cr(e, "ShareConfigInfo");
        cr.Read("posId", c.posId);
        cr.Read("posNum", c.posNum);
        cr.Read("imageUrl", c.imageUrl);
        cr.Read("title", c.title);
        cr.Read("imageUrlId", c.imageUrlId);
        if (const json* award = Json::Member(e, "award"); award && award->is_object())
            Json::Reader(*award, "AwardInfo").Read("prizeA", c.award.prizeA);
        return c;
    });
    return info;
}

}  // namespace Qn
