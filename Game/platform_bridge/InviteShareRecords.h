#pragma once
// The replies of the publisher's invite-and-share service, read by the
// friend-referral popup.
#include <optional>
#include <string>
#include <vector>

namespace Qn {

struct InviteeInfo {
    std::string headUrl;
    std::string loginId;
    std::string openId;
    std::string nickName;
};

struct InviteShareInfo {
    std::string posId;
    std::vector<InviteeInfo> inviteInfo;
};

struct InviteShareAwardInfo {
    std::string posId;
    std::string state;
};

struct AwardInfo {
    std::string prizeA;
};

struct ShareConfigInfo {
    std::string posId;
    std::string posNum;
    AwardInfo award;
    std::string imageUrl;
    std::string title;
    std::string imageUrlId;
};

struct GameSystemInviteShareData {
    std::vector<InviteShareInfo> inviteInfo;
    std::vector<InviteShareAwardInfo> awardInfo;
    std::vector<ShareConfigInfo> configInfo;

    // The first entry of that position (exact text comparison), or nothing.
    const ShareConfigInfo* GetConfigTOPosID(const std::string& posID) const;
    const InviteShareInfo* GetInviteTOPosID(const std::string& posID) const;
};

struct GameSystemInviteShareInfo {
    std::string code;
    GameSystemInviteShareData data;
    std::string retMsg;

    // Nothing when the text is not a JSON object.
    static std::optional<GameSystemInviteShareInfo> FromJson(const std::string& text);
};

}  // namespace Qn
