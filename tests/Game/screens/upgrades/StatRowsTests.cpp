// The upgrade panel's statistics rows: the boosted emotion ranges and the
// pool of rows reused across refreshes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/World.h"
#include "Engine/UI/UI.h"
#include "Game/screens/upgrades/StatRows.h"
#include "Game/visitors/mood/EmotionManager.h"

using namespace Bustlefield;
using namespace Bustlefield::Menu;

namespace {

// Drives a StatsInfoContainer through refreshes and checks the rows it leaves behind. A refresh
// starts with Reset, which goes back to the first pooled row, continues with AddStat or
// AddEmotion, each taking the next row, and ends with HideUnused, which switches off the rows not
// taken. The container keeps its rows in m_stats between refreshes, so old contents must be
// overwritten when a row is taken again.
class StatRows : public ::testing::Test {
protected:
    void SetUp() override { Engine::World::Instance().Reset(); }
    void TearDown() override { Engine::World::Instance().Reset(); }
    StatsInfoContainer* Stats() { return Engine::UI::CreateUIObject("Stats", nullptr)->AddComponent<StatsInfoContainer>(); }
};

}  // namespace

// The boost is applied before rounding: 3.2 x 1.5 = 4.8 gives 5, and 7.1 x 1.5 = 10.65 gives 11.
TEST_F(StatRows, AnEmotionRangeIsBoostedAndRoundedUpAtBothEnds) {
    auto* stats = Stats();
    stats->Reset();
    Visitors::EmotionData row;
    row.component = Visitors::MoodComponent::Fun;
    row.minValue = 3.2f;
    row.maxValue = 7.1f;
    stats->AddEmotion(row, 1.5f);
    ASSERT_EQ(stats->m_stats.size(), 1u);
    EXPECT_EQ(stats->m_stats[0]->m_value->text(), "5-11");
    EXPECT_EQ(stats->m_stats[0]->m_icon->color, Engine::Color::White());
}

// Refreshes of 7, 4 and 6 rows shrink the list and grow it again within the pool, so m_stats stays
// at seven entries throughout. Odd rows are added as not sufficient, which is why row 1 is checked
// for that colour.
TEST_F(StatRows, RowsBeyondARefreshAreHiddenAndReusedNotRemade) {
    auto* stats = Stats();
    auto refresh = [&](int rows) {
        stats->Reset();
        for (int i = 0; i < rows; ++i) stats->AddStat("stat " + std::to_string(i), ParkBuildings::ModuleStat{}, std::to_string(i), i % 2 == 0);
        stats->HideUnused();
    };
    refresh(7);
    // A copy of the pointers, so the later comparison proves that the same row objects are back in
    // the same order.
    const std::vector<StatContainer*> first = stats->m_stats;
    refresh(4);
    ASSERT_EQ(stats->m_stats.size(), 7u);
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(stats->m_stats[i]->gameObject()->activeSelf(), i < 4) << "row " << i;
    EXPECT_EQ(stats->m_stats[1]->m_value->color, stats->m_stats[1]->m_notSufficientColor);
    EXPECT_FLOAT_EQ(stats->m_stats[0]->transform()->localScale().x, 0.7f);
    refresh(6);
    EXPECT_EQ(stats->m_stats, first);
    EXPECT_TRUE(stats->m_stats[5]->gameObject()->activeSelf());
    EXPECT_EQ(stats->m_stats[5]->m_value->text(), "5");
}

// The second refresh puts an emotion into the row that held "Seats". AddEmotion has to clear that
// title, or the old text would stand beside the range "1-2".
TEST_F(StatRows, AnEmotionRowReusingAStatsRowKeepsNoTitle) {
    auto* stats = Stats();
    stats->Reset();
    for (const char* title : {"Ticket", "Seats", "Ride speed"}) stats->AddStat(title, ParkBuildings::ModuleStat{}, "1", true);
    stats->HideUnused();
    stats->Reset();
    stats->AddStat("Price", ParkBuildings::ModuleStat{}, "2", true);
    Visitors::EmotionData row;
    row.component = Visitors::MoodComponent::Fun;
    row.minValue = 1;
    row.maxValue = 2;
    stats->AddEmotion(row, 1.f);
    stats->HideUnused();
    ASSERT_EQ(stats->m_stats.size(), 3u);
    EXPECT_EQ(stats->m_stats[0]->m_text->text(), "Price");
    EXPECT_EQ(stats->m_stats[1]->m_text->text(), "");
    EXPECT_EQ(stats->m_stats[1]->m_value->text(), "1-2");
    EXPECT_FALSE(stats->m_stats[2]->gameObject()->activeSelf());
}
