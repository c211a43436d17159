#pragma once
// The user-data server's ranking replies. Member names are matched exactly,
// or without regard to letter case when no exact match exists; a missing
// member keeps its initial value.
#include <optional>
#include <string>
#include <vector>

namespace Qn {

struct RankConfigInfo {
    std::string rankId;
    std::string rankName;
    std::string showNum;
    std::string pageSize;
};

struct RankConfigData {
    std::vector<RankConfigInfo> rankConfigInfo;
};

struct RankConfig {
    std::string code;
    RankConfigData data;
    std::string retmsg;
    static std::optional<RankConfig> FromJson(const std::string& text);
};

struct RankListInfo {
    std::string score;
    std::string wxname;
    std::string loginId;
    std::string rankId;
    std::string rank;
    std::string wxhead;  // the avatar picture's address
};
using RankSelfInfo = RankListInfo;

struct RankListData {
    std::string totalSize;
    RankListInfo rankInfo;
    std::string totalPage;
    bool hasNext = false;
    std::string pageNum;
    std::vector<RankListInfo> rankListInfo;
};

struct RankList {
    std::string code;
    RankListData data;
    std::string retMsg;
    static std::optional<RankList> FromJson(const std::string& text);
};

}  // namespace Qn
