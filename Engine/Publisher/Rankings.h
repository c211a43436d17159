#pragma once
// What the emulated user-data server holds for the ranking calls
// ("gameSystemGetRankConfig", "gameSystemGetRankList",
// "gameSystemUpdateRankScore"): the "rankings" section of the settings. How
// each call is answered (normal, fail, silent, raw, malformed) is the
// user-data reply script of its key: "rankConfig", "rankList", "rankUpScore".
//
//   "rankings": {
//     "configs":  [{"rankId": "1", "rankName": "世界排行", "showNum": "100", "pageSize": "20"}],
//     "self":     {"score": "120", "wxname": "我", "rank": "8", "wxhead": ""},
//     "entries":  [{"score": "900", "wxname": "阿明", "loginId": "10000002", "rank": "1", "wxhead": "..."}],
//     "generate": 20,                               // further entries "玩家N", scores falling
//     "avatarUrl": "http://127.0.0.1:8080/avatar/{n}.png"   // generated entries' avatars ({n}: rank)
//   }
#include <nlohmann/json_fwd.hpp>

#include <map>
#include <string>
#include <vector>

namespace Engine::Publisher {

struct RankingEntry {
    std::string score;
    std::string wxname;
    std::string loginId;
    std::string rankId;
    std::string rank;
    std::string wxhead;
};

struct RankingConfigEntry {
    std::string rankId = "1";
    std::string rankName = "世界排行";
    std::string showNum = "100";
    std::string pageSize = "20";
};

struct RankingSettings {
    std::vector<RankingConfigEntry> configs{RankingConfigEntry{}};
    RankingEntry self;
    std::vector<RankingEntry> entries;

    // Reads the section's JSON text (empty: the defaults). Members of the
    // wrong type are listed in `problems` and keep their defaults.
    static RankingSettings FromSection(const std::string& sectionJson, std::vector<std::string>* problems = nullptr);

    // The reply texts the server sends ("code", "data", "retmsg"/"retMsg").
    std::string ConfigReply() const;
    // One page (from 1) of the ranking `rankId`, pages as long as its configuration says.
    std::string ListReply(const std::string& rankId, int pageNum) const;
};

}  // namespace Engine::Publisher
