#include "Engine/Publisher/Rankings.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "Engine/Android/Answers.h"
#include "Engine/Android/JavaLayer.h"
#include "Engine/Core/Log.h"
#include "Engine/Publisher/Publisher.h"

namespace Engine::Publisher {

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// Texts may be given as numbers in the settings; the replies carry texts.
bool ReadText(const json& j, const char* key, std::string& out, const std::string& where,
              std::vector<std::string>* problems) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return true;
    if (it->is_string()) {
        out = it->get<std::string>();
        return true;
    }
    if (it->is_number()) {
        out = it->dump();
        return true;
    }
    if (problems) problems->push_back(where + "." + key + ": expected a text");
    return false;
}

RankingEntry ReadEntry(const json& j, const std::string& where, std::vector<std::string>* problems) {
    RankingEntry e;
    if (!j.is_object()) {
        if (problems) problems->push_back(where + ": expected an object");
        return e;
    }
    ReadText(j, "score", e.score, where, problems);
    ReadText(j, "wxname", e.wxname, where, problems);
    ReadText(j, "loginId", e.loginId, where, problems);
    ReadText(j, "rankId", e.rankId, where, problems);
    ReadText(j, "rank", e.rank, where, problems);
    ReadText(j, "wxhead", e.wxhead, where, problems);
    return e;
}

ordered_json EntryJson(const RankingEntry& e) {
    ordered_json j;
    j["score"] = e.score;
    j["wxname"] = e.wxname;
    j["loginId"] = e.loginId;
    j["rankId"] = e.rankId;
    j["rank"] = e.rank;
    j["wxhead"] = e.wxhead;
    return j;
}

int PositiveOr(const std::string& text, int fallback) {
    try {
        int v = std::stoi(text);
        return v > 0 ? v : fallback;
    } catch (...) {
        return fallback;
    }
}

}  // namespace

RankingSettings RankingSettings::FromSection(const std::string& sectionJson, std::vector<std::string>* problems) {
    RankingSettings s;
    if (sectionJson.empty()) return s;
    json j = json::parse(sectionJson, nullptr, false);
    if (!j.is_object()) {
        if (problems) problems->push_back("rankings: expected an object");
        return s;
    }
    if (auto it = j.find("configs"); it != j.end()) {
        if (it->is_array()) {
            s.configs.clear();
            for (size_t i = 0; i < it->size(); ++i) {
                const json& c = (*it)[i];
                std::string where = "rankings.configs[" + std::to_string(i) + "]";
                if (!c.is_object()) {
                    if (problems) problems->push_back(where + ": expected an object");
                    continue;
                }
                RankingConfigEntry entry;
                ReadText(c, "rankId", entry.rankId, where, problems);
                ReadText(c, "rankName", entry.rankName, where, problems);
                ReadText(c, "showNum", entry.showNum, where, problems);
                ReadText(c, "pageSize", entry.pageSize, where, problems);
                s.configs.push_back(entry);
            }
        } else if (problems) {
            problems->push_back("rankings.configs: expected a list");
        }
    }
    if (auto it = j.find("self"); it != j.end()) s.self = ReadEntry(*it, "rankings.self", problems);
    if (auto it = j.find("entries"); it != j.end()) {
        if (it->is_array()) {
            for (size_t i = 0; i < it->size(); ++i)
                s.entries.push_back(ReadEntry((*it)[i], "rankings.entries[" + std::to_string(i) + "]", problems));
        } else if (problems) {
            problems->push_back("rankings.entries: expected a list");
        }
    }
    std::string avatarUrl;
    if (auto it = j.find("avatarUrl"); it != j.end()) {
        if (it->is_string())
            avatarUrl = it->get<std::string>();
        else if (problems)
            problems->push_back("rankings.avatarUrl: expected a text");
    }
    if (auto it = j.find("generate"); it != j.end()) {
        if (it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() <= 10000) {
            const int count = it->get<int>();
            const int first = static_cast<int>(s.entries.size()) + 1;
            for (int n = first; n < first + count; ++n) {
                RankingEntry e;
                e.rank = std::to_string(n);
                e.wxname = "玩家" + std::to_string(n);
                e.score = std::to_string(std::max(0, 10000 - n * 10));
                e.loginId = std::to_string(20000000 + n);
                std::string head = avatarUrl;
                if (auto at = head.find("{n}"); at != std::string::npos) head.replace(at, 3, e.rank);
                e.wxhead = head;
                s.entries.push_back(std::move(e));
            }
        } else if (problems) {
            problems->push_back("rankings.generate: expected a count from 0 to 10000");
        }
    }
    return s;
}

std::string RankingSettings::ConfigReply() const {
    ordered_json list = ordered_json::array();
    for (const auto& c : configs) {
        ordered_json j;
        j["rankId"] = c.rankId;
        j["rankName"] = c.rankName;
        j["showNum"] = c.showNum;
        j["pageSize"] = c.pageSize;
        list.push_back(j);
    }
    ordered_json reply;
    reply["code"] = "200";
    reply["data"]["rankConfigInfo"] = list;
    reply["retmsg"] = "ok";
    return reply.dump();
}

std::string RankingSettings::ListReply(const std::string& rankId, int pageNum) const {
    int pageSize = 20;
    for (const auto& c : configs)
        if (c.rankId == rankId) pageSize = PositiveOr(c.pageSize, 20);
    const int total = static_cast<int>(entries.size());
    const int totalPages = total == 0 ? 1 : (total + pageSize - 1) / pageSize;
    const int page = std::max(1, pageNum);
    ordered_json list = ordered_json::array();
    for (int i = (page - 1) * pageSize; i < std::min(total, page * pageSize); ++i) {
        RankingEntry e = entries[static_cast<size_t>(i)];
        if (e.rankId.empty()) e.rankId = rankId;
        list.push_back(EntryJson(e));
    }
    RankingEntry mine = self;
    if (mine.rankId.empty()) mine.rankId = rankId;
    ordered_json reply;
    reply["code"] = "200";
    reply["data"]["totalSize"] = std::to_string(total);
    reply["data"]["rankInfo"] = EntryJson(mine);
    reply["data"]["totalPage"] = std::to_string(totalPages);
    reply["data"]["hasNext"] = page < totalPages;
    reply["data"]["pageNum"] = std::to_string(page);
    reply["data"]["rankListInfo"] = list;
    reply["retMsg"] = "ok";
    return reply.dump();
}

void EmulatedPublisher::DefineRankings() {
    auto section = m_settings.extraSections.find("rankings");
    std::vector<std::string> problems;
    auto rankings = std::make_shared<RankingSettings>(
        RankingSettings::FromSection(section == m_settings.extraSections.end() ? std::string() : section->second,
                                     &problems));
    for (auto& p : problems) Log::Error("Publisher settings: " + p + "; its default is used");

    m_class->Define("gameSystemGetRankConfig", [this, rankings](const Android::JavaArgs& a) -> Android::JavaValue {
        Record("account", "gameSystemGetRankConfig", a);
        AnswerUserData("rankConfig", m_settings.replies["rankConfig"].Next(), true, rankings->ConfigReply(), 8);
        return Android::JavaNull{};
    });
    m_class->Define("gameSystemGetRankList", [this, rankings](const Android::JavaArgs& a) -> Android::JavaValue {
        Record("account", "gameSystemGetRankList", a);
        const std::string rankId = Android::AsString(Android::ArgAt(a, 1));
        const int page = Android::AsInt(Android::ArgAt(a, 2));
        AnswerUserData("rankList", m_settings.replies["rankList"].Next(), true, rankings->ListReply(rankId, page), 9);
        return Android::JavaNull{};
    });
    m_class->Define("gameSystemUpdateRankScore", [this](const Android::JavaArgs& a) -> Android::JavaValue {
        Record("account", "gameSystemUpdateRankScore", a);
        AnswerUserData("rankUpScore", m_settings.replies["rankUpScore"].Next(), true, R"({"code":"200"})", 10);
        return Android::JavaNull{};
    });
}

}  // namespace Engine::Publisher
