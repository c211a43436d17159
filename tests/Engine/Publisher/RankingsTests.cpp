/*
 * Feeds ranking settings as JSON text to RankingSettings::FromSection, then checks the entries it
 * builds and the replies made from them. A second test gives members unusable values and checks
 * that each is reported while reading goes on.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Engine/Publisher/Rankings.h"

using Engine::Publisher::RankingSettings;
using nlohmann::json;

TEST(PublisherRankings, ListsArePagedAsTheConfigurationSays) {
    std::vector<std::string> problems;
    auto s = RankingSettings::FromSection(
        R"({"configs": [{"rankId": "w", "pageSize": 2}], "entries": [{"wxname": "first", "rank": 1}],
            "generate": 2, "avatarUrl": "http://127.0.0.1:9/a/{n}.png", "self": {"rank": "9"}})",
        &problems);
    EXPECT_TRUE(problems.empty());
    // One entry is listed and two are generated, which makes three; the third gets 3 for {n}.
    ASSERT_EQ(s.entries.size(), 3u);
    EXPECT_EQ(s.entries[2].wxhead, "http://127.0.0.1:9/a/3.png");

    json page1 = json::parse(s.ListReply("w", 1));
    EXPECT_EQ(page1["data"]["rankListInfo"].size(), 2u);
    EXPECT_EQ(page1["data"]["rankListInfo"][0]["wxname"], "first");
    EXPECT_EQ(page1["data"]["rankListInfo"][0]["rankId"], "w");
    EXPECT_EQ(page1["data"]["hasNext"], true);
    // Three entries at two per page round up to 2 pages, sent as text, not as a number.
    EXPECT_EQ(page1["data"]["totalPage"], "2");
    EXPECT_EQ(page1["data"]["rankInfo"]["rank"], "9");
    EXPECT_EQ(page1["retMsg"], "ok");

    json page2 = json::parse(s.ListReply("w", 2));
    EXPECT_EQ(page2["data"]["rankListInfo"].size(), 1u);
    EXPECT_EQ(page2["data"]["hasNext"], false);

    json config = json::parse(s.ConfigReply());
    EXPECT_EQ(config["data"]["rankConfigInfo"][0]["rankId"], "w");
    EXPECT_EQ(config["retmsg"], "ok");
}

TEST(PublisherRankings, BadMembersAreListedAndKeepTheirDefaults) {
    std::vector<std::string> problems;
    auto s = RankingSettings::FromSection(R"({"configs": 3, "generate": -1, "entries": [7]})", &problems);
    // Counted before the last call below, which is handed the same list.
    EXPECT_EQ(problems.size(), 3u);
    ASSERT_EQ(s.configs.size(), 1u);
    EXPECT_EQ(s.configs[0].rankId, "1");
    EXPECT_EQ(s.entries.size(), 1u);
    EXPECT_TRUE(RankingSettings::FromSection("not json", &problems).entries.empty());
}
