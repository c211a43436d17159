// The emotion catalogue: park lists, unlocks, stages, cold steps, summaries and row texts.
#include "MoodFixture.h"

namespace Bustlefield::Visitors::Testing {
namespace {

using MC = MoodComponent;
using Row = VModules::GameConfiguration::ConfigLoader::Buildings;

// The manager is not rebuilt when park.id changes here, so its lists and presence answers must
// follow the current park at the time of the call.
TEST_F(MoodTest, ParkListsFollowTheRows) {
    ASSERT_NE(manager->GetEmotionsList(), nullptr);
    EXPECT_FALSE(manager->EmotionPresentInTheCurrentPark(MC::Cold));
    EXPECT_TRUE(manager->EmotionPresentInTheCurrentPark(MC::Random));
    // Unlocked first (Fun, Nausea, Anger start unlocked), then display order.
    EXPECT_EQ(*manager->GetEmotionsList(), (std::vector<MC>{MC::Fun, MC::Nausea, MC::Anger, MC::Cute, MC::Thrill, MC::Fear}));
    // The store receives only the unlocked emotions, three here, while the park's list also
    // carries the three locked ones behind them.
    EXPECT_EQ(store.list, (std::vector<MC>{MC::Fun, MC::Nausea, MC::Anger}));
    EXPECT_EQ(manager->GetCurrentParkSettingsId(), "MainEmotions");
    EXPECT_EQ(manager->GetComponentFromCriticalState(EmotionCriticalState::Sick), MC::Nausea);

    park.id = "space";
    EXPECT_TRUE(manager->EmotionPresentInTheCurrentPark(MC::Cold));
    // Without a current park there is no list at all, which callers see as null rather than as an
    // empty list, and even Fun counts as absent.
    park.id.reset();
    EXPECT_EQ(manager->GetEmotionsList(), nullptr);
    EXPECT_FALSE(manager->EmotionPresentInTheCurrentPark(MC::Fun));
}

TEST_F(MoodTest, RowsThatAreNoComponentAreSkippedAndLogged) {
    std::string json = kCatalogue;
    // A replaced length of 0 makes this an insertion in front of the Cold row. The catalogue text
    // must contain that exact row start, or replace throws on the position.
    json.replace(json.find("{\"id\": \"Cold\""), 0,
                 R"({"id": "Joy", "priority": 99, "isPositive": true, "criticalState": 1}, {"id": "Random", "priority": 1}, )");
    log.Clear();
    Build(json);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "Emotions row \"Joy\" is no mood component"));
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "Emotions row \"Random\" is no mood component"));
    // Seven are the six emotions of the main park and Cold, so neither inserted row got in. The
    // Joy row also carried a critical state and a high priority, yet Laughing still leads to Fun.
    EXPECT_EQ(manager->GetFullEmotionsList().size(), 7u);
    EXPECT_EQ(manager->GetComponentFromCriticalState(EmotionCriticalState::Laughing), MC::Fun);
}

TEST_F(MoodTest, StageBoundsAndColdSteps) {
    // A stage includes its lower bound: 29.9 is still stage 0 and 30 is already stage 1, and
    // likewise 70 opens stage 2.
    const std::pair<float, int> stages[] = {{0, 0}, {29.9f, 0}, {30, 1}, {69.9f, 1}, {70, 2}, {100, 2}};
    for (auto [value, stage] : stages) EXPECT_EQ(manager->GetRangeIdFromMood(value), stage) << value;
    EXPECT_FLOAT_EQ(manager->GetColdMovementCoefficient(0), 1.0f);
    // The coefficient does not fall in a straight line: halfway between 1.0 and 0.25 would be
    // 0.625, but a cold of 50 gives 0.7.
    EXPECT_FLOAT_EQ(manager->GetColdMovementCoefficient(50), 0.7f);
    EXPECT_FLOAT_EQ(manager->GetColdMovementCoefficient(100), 0.25f);
}

TEST_F(MoodTest, PlacedBuildingsUnlockOnlyWhatTheyRaise) {
    Row minus;
    minus.id = "gloom";
    minus.onService = "Thrill:-5";
    // The row is added after the manager was built, so CheckBuildingEmotions has to look it up by
    // id when called. Its Thrill of -5 lowers the emotion and therefore unlocks nothing.
    rows.rows["gloom"] = minus;
    manager->CheckBuildingEmotions("gloom");
    EXPECT_FALSE(manager->IsEmotionUnlocked(MC::Thrill));

    Row plus;
    plus.id = "coaster";
    plus.onService = "Thrill:5";
    rows.rows["coaster"] = plus;
    manager->CheckBuildingEmotions("coaster");
    EXPECT_TRUE(manager->IsEmotionUnlocked(MC::Thrill));
    // The store and the list order differently: a new unlock goes to the back of the store, while
    // in the park's list Thrill moves ahead of the still locked Cute and Fear.
    EXPECT_EQ(store.list.back(), MC::Thrill);
    EXPECT_EQ(*manager->GetEmotionsList(), (std::vector<MC>{MC::Fun, MC::Nausea, MC::Anger, MC::Thrill, MC::Cute, MC::Fear}));
    manager->CheckBuildingEmotions("missing");  // no row: nothing
}

TEST_F(MoodTest, GroupsSummariseToOneRandomRow) {
    MoodAffector a = Parse("(Nausea:2,Fear:4)");
    EmotionSummaryData summary;
    summary.InitFromAffector(a, nullptr, false);
    ASSERT_EQ(summary.GetData().size(), 1u);
    EXPECT_EQ(summary.GetData()[0].component, MC::Random);
    // The row shows the mean of the alternatives, (2 + 4) / 2 = 3, as both minimum and maximum.
    EXPECT_FLOAT_EQ(summary.GetData()[0].minValue, 3.0f);
    EXPECT_FLOAT_EQ(summary.GetData()[0].maxValue, 3.0f);

    EmotionSummaryData unlocks;
    // With the last argument true the summary has to carry the alternatives themselves, since Fear
    // is unlocked from it. Random stands for a choice and is never unlocked as an emotion here.
    unlocks.InitFromAffector(a, nullptr, true);
    manager->CheckUnlockEmotions(unlocks);
    EXPECT_TRUE(manager->IsEmotionUnlocked(MC::Fear));
    EXPECT_FALSE(manager->IsEmotionUnlocked(MC::Random));

    // Two affectors with alternatives still give one Random row: their means add up.
    MoodAffector b = Parse("(Fun:10,Cute:20)");
    // The first group has the mean 3 and the second (10 + 20) / 2 = 15, so the single row holds
    // 18.
    EmotionSummaryData two;
    two.InitFromAffectors({&a, &b}, nullptr, false);
    ASSERT_EQ(two.GetData().size(), 1u);
    EXPECT_FLOAT_EQ(two.GetData()[0].minValue, 18.0f);
}

TEST_F(MoodTest, SummaryRowsLevelsAndBlocked) {
    // Fun has two levels, 10 and 20, while Cute has one level that ranges from 2 to 4. A bare
    // number after a comma adds a level; a colon between two numbers makes a range.
    MoodAffector a = Parse("Fun:10,20,Cute:2:4");
    EmotionSummaryData s;
    const std::vector<MC> list{MC::Cute, MC::Fun};
    // The list decides the order of the rows, so Cute comes first although the text names Fun
    // first. Fun's row also offers the value of its next level, 20.
    s.InitFromAffector(a, &list, false);
    ASSERT_EQ(s.GetData().size(), 2u);
    EXPECT_EQ(s.GetData()[0].component, MC::Cute);
    EXPECT_FLOAT_EQ(s.GetData()[0].maxValue, 4.0f);
    EXPECT_FLOAT_EQ(s.GetData()[1].nextMinValue, 20.0f);
    // An emotion that already has a row is marked in place, as Fun is. One without a row, Anger,
    // gets a new one at the end with the value 0.
    s.UpdateWithBlocked({MC::Fun, MC::Anger});
    ASSERT_EQ(s.GetData().size(), 3u);
    EXPECT_TRUE(s.GetData()[1].isBlocked);
    EXPECT_EQ(s.GetData()[2].component, MC::Anger);
    EXPECT_FLOAT_EQ(s.GetData()[2].minValue, 0.0f);
}

TEST_F(MoodTest, PassiveBuildingsShowTheirQueueEffects) {
    Row row;
    row.id = "bench";
    row.whileQueueing = "Fun:1";
    row.displayEmotions = {"Fun"};
    BuildingMoodData active(manager.get());
    active.Init(row, nullptr);
    // Naming Fun in displayEmotions is not enough: its only effect comes from queueing, which
    // counts for display only when the building is a passive aura.
    EXPECT_FALSE(manager->HaveEmotionsToShow(&active));
    row.isPassiveAura = true;
    BuildingMoodData passive(manager.get());
    passive.Init(row, nullptr);
    auto data = manager->GetEmotionData(&passive);
    ASSERT_TRUE(data);
    EXPECT_EQ((*data)[0].component, MC::Fun);
}

// One item is initialised again and again, so each Init must replace the text completely, down to
// clearing it for a zero value. The sprite index follows the direction of the change and the
// colour whether it is good: Anger -5 has the falling sprite in the colour of a Fun gain. The
// minus sign is dropped, and equal bounds give one number.
TEST_F(MoodTest, RowTexts) {
    EmotionItem item;
    item.Init(manager.get(), MC::Fun, 2, 5, false, 0, 0, false, "");
    EXPECT_EQ(item.m_text, "2-5<sprite index=9 color=#3FBF3FFF>");
    item.Init(manager.get(), MC::Anger, -5, -5, false, 0, 0, false, "");
    EXPECT_EQ(item.m_text, "5<sprite index=10 color=#3FBF3FFF>");  // a fall of a negative emotion is good
    item.Init(manager.get(), MC::Anger, 3, 3, false, 0, 0, false, "");
    EXPECT_EQ(item.m_text, "3<sprite index=9 color=#DF3F3FFF>");
    item.Init(manager.get(), MC::Fun, 0, 0, false, 0, 0, false, "");
    EXPECT_EQ(item.m_text, "");
    item.Init(std::string("10"), 2, 4, true, "", false);
    EXPECT_EQ(item.m_text, "10% <color=#3FBF3FFF>+2-4%");

    EmotionSummaryData s;
    s.InitFromAffector(Parse("Fun:3,Cute:1"), nullptr, false);
    EmotionPlate plate;
    plate.Init(manager.get(), &s);
    EXPECT_EQ(plate.ActiveCount(), 2u);
    EmotionSummaryData one;
    one.InitFromAffector(Parse("Fun:3"), nullptr, false);
    // The plate is reused with fewer rows. The second item stays in Items() and is only switched
    // off, so readers must check active.
    plate.Init(manager.get(), &one);
    EXPECT_EQ(plate.ActiveCount(), 1u);
    EXPECT_FALSE(plate.Items()[1].active);
}

}  // namespace
}  // namespace Bustlefield::Visitors::Testing
