// The fireworks wheel's rules: the weighted draw and where the chosen item
// lies on the strip, the colour tier of a boost, and the boost texts of the
// items and the result popup.
#include <gtest/gtest.h>

#include <set>

#include "Engine/Core/World.h"
#include "Engine/UI/UI.h"
#include "Game/park_features/fireworks/FireworksPopups.h"
#include "Game/park_features/fireworks/FireworksSpinner.h"
#include "Game/events/park_features/FireworksEvents.h"
#include "VEventManager/Subscriptions.h"
#include "tests/support/FramePump.h"

using namespace Bustlefield::ParkFeatures;
using Row = VModules::GameConfiguration::ConfigLoader::FireworksBoosts;

namespace {

Row MakeRow(int32_t multiplier, int32_t weight, int32_t color) {
    Row r;
    r.multiplier = multiplier;
    r.weight = weight;
    r.color = color;
    return r;
}

class FireworksWheel : public ::testing::Test {
protected:
    void SetUp() override { Engine::World::Instance().Reset(); }
    void TearDown() override { Engine::World::Instance().Reset(); }
    FireworksFestivalSpinner* Wheel(BoostRows rows, std::vector<int32_t> lap) {
        auto* go = Engine::GameObject::Create("Wheel");
        auto* wheel = go->AddComponent<FireworksFestivalSpinner>();
        wheel->m_fireworksBoosts = std::move(rows);
        wheel->m_fireworksBoostIncomeSpinnerList = std::move(lap);
        return wheel;
    }
};

TEST_F(FireworksWheel, TheDrawPicksTheFirstEntryWhoseRunningWeightReachesItInTheLapBeforeTheLast) {
    auto* wheel = Wheel({MakeRow(2, 10, 1), MakeRow(3, 5, 2), MakeRow(5, 1, 3)}, {2, 3, 5});
    EXPECT_EQ(wheel->GetSumWeightSpinner(), 16);
    // Lap of three, seven laps: the chosen item lies in the sixth lap, from index 15.
    struct Case {
        int32_t draw;
        int index;
    };
    for (const Case c : {Case{0, 15}, Case{1, 15}, Case{10, 15}, Case{11, 16}, Case{15, 16}}) {
        wheel->drawWeight = [c](int32_t total) {
            EXPECT_EQ(total, 16);
            return c.draw;
        };
        EXPECT_EQ(wheel->GetRandomIndex(), c.index) << "draw " << c.draw;
    }
    // The last entry's running sum (16) is never needed by a draw below 16: 5 is never chosen.
    std::set<int> seen;
    wheel->drawWeight = nullptr;
    for (int i = 0; i < 400; ++i) seen.insert(wheel->GetRandomIndex());
    EXPECT_EQ(seen, (std::set<int>{15, 16}));
}

// A launch draws its boost before the wheel shows (the same weighted draw, as a boost); the
// wheel then stops on the first item of that boost in the lap before the last, drawing nothing.
TEST_F(FireworksWheel, ALaunchsDrawnBoostIsWhereTheWheelStops) {
    const BoostRows rows{MakeRow(2, 10, 1), MakeRow(3, 5, 2), MakeRow(5, 1, 3)};
    struct Case {
        int32_t draw;
        int32_t boost;
    };
    for (const Case c : {Case{0, 2}, Case{10, 2}, Case{11, 3}, Case{15, 3}})
        EXPECT_EQ(FireworksFestivalSpinner::DrawBoost(rows, {2, 3, 5}, [&](int32_t total) {
            EXPECT_EQ(total, 16);
            return c.draw;
        }), c.boost) << "draw " << c.draw;
    EXPECT_EQ(FireworksFestivalSpinner::DrawBoost(rows, {}), 0) << "an empty lap has no boost";

    FireworksBoostFactory factory(rows);
    FireworksBoostFactory::Templates templates;
    for (int tier = 1; tier <= 3; ++tier) templates.push_back(FireworksFestivalSpinnerItem::Template(tier, Engine::Color(1, 1, 1, 1)));
    factory.Setup(templates);
    auto* parent = Engine::UI::CreateUIObject("Strip", nullptr);
    auto* wheel = Wheel({}, {});
    wheel->m_spinnerRoot = parent->GetComponent<Engine::UI::RectTransform>();
    wheel->drawWeight = [](int32_t) -> int32_t {
        ADD_FAILURE() << "a wheel with a result draws nothing";
        return 0;
    };
    // Lap [2, 3, 5, 3]: the first 3 of the sixth lap is item 4 * 5 + 1.
    wheel->RunSpinner(&factory, rows, {2, 3, 5, 3}, 1.0f, 0.5f, 3);
    EXPECT_EQ(wheel->GetRandomIndex(), 21);
    wheel->RunSpinner(&factory, rows, {2, 3, 5, 3}, 1.0f, 0.5f, 5);
    EXPECT_EQ(wheel->GetRandomIndex(), 22);
    // Run to its end, it announces an item of that boost.
    int32_t announced = 0;
    VEventManager::Subscriptions heard;
    heard.Listen<GameEvents::FireworksSpinner>(this, "announced", [&](GameEvents::FireworksSpinner& e) {
        announced = e.spinnerItem ? e.spinnerItem->Boost() : -1;
    });
    EXPECT_TRUE(TestSupport::RunFramesUntil([&] { return announced != 0; }, 600, 0));
    EXPECT_EQ(announced, 5);
    wheel->Clear();
}

TEST_F(FireworksWheel, WithoutWeightsOrRowsTheFirstLapEntryIsChosen) {
    // All weights 0: the draw is 0 and the first entry's running sum (0) reaches it.
    auto* zero = Wheel({MakeRow(2, 0, 1), MakeRow(3, 0, 2)}, {3, 2});
    zero->drawWeight = [](int32_t) -> int32_t {
        ADD_FAILURE() << "no draw is made over a total of 0";
        return 0;
    };
    EXPECT_EQ(zero->GetRandomIndex(), 0 + 2 * 5);
    // A boost missing from the rows weighs nothing.
    auto* missing = Wheel({MakeRow(2, 4, 1)}, {7, 2});
    EXPECT_EQ(missing->GetWeightForBoost(7), 0);
    EXPECT_EQ(missing->GetSumWeightSpinner(), 4);
    missing->drawWeight = [](int32_t) { return 3; };
    EXPECT_EQ(missing->GetRandomIndex(), 1 + 2 * 5);
}

TEST_F(FireworksWheel, ItemsComeInTheirBoostsColourTierAndTheStripHoldsSevenLaps) {
    FireworksBoostFactory factory(BoostRows{MakeRow(2, 1, 1), MakeRow(3, 1, 3), MakeRow(3, 1, 2)});
    EXPECT_EQ(factory.GetColorTierForBoost(2), 0);
    EXPECT_EQ(factory.GetColorTierForBoost(3), 2) << "the first row of a multiplier gives the tier";
    EXPECT_EQ(factory.GetColorTierForBoost(9), -1) << "no templates: no tier";
    FireworksBoostFactory::Templates templates;
    for (int tier = 1; tier <= 3; ++tier) templates.push_back(FireworksFestivalSpinnerItem::Template(tier, Engine::Color(1, 1, 1, 1)));
    factory.Setup(templates);
    for (int i = 0; i < 50; ++i) {
        const int tier = factory.GetColorTierForBoost(9);
        EXPECT_TRUE(tier >= 0 && tier < 3) << "a boost without a row takes a random template: " << tier;
    }

    auto* parent = Engine::UI::CreateUIObject("Strip", nullptr);
    auto* item = factory.CreateFestivalSpinnerItem(3, parent->transform());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Boost(), 3);
    EXPECT_EQ(item->BoostLabel()->PlainText(), "x3");

    auto* wheel = Wheel({}, {});
    wheel->m_spinnerRoot = parent->GetComponent<Engine::UI::RectTransform>();
    wheel->RunSpinner(&factory, BoostRows{MakeRow(2, 1, 1), MakeRow(3, 1, 3)}, {2, 3, 2}, 1.0f, 0.5f);
    EXPECT_EQ(wheel->m_items.size(), 21u);
    EXPECT_TRUE(wheel->IsSpinning());
    // Clearing keeps nothing of the strip and nothing spins on.
    wheel->Clear();
    EXPECT_TRUE(wheel->m_items.empty());
    EXPECT_FALSE(wheel->IsSpinning());
}

TEST(FireworksResultTexts, TheBoostAndItsDoubleAreShownInsideTheSizeTags) {
    EXPECT_EQ(FireworksSpinnerResultPopup::BoostText(3), "x<size=120%>3</size=120%>");
    EXPECT_EQ(FireworksSpinnerResultPopup::BoostText(3 * 2), "x<size=120%>6</size=120%>");
}

}  // namespace
