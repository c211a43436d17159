// The stats bar: a plain stat's text with its colour prefix and change (the
// change of a falling negative figure shown as its size), the module stats
// shown as emotions only in parks that have the emotion, a mascot's figures
// at its level, the adapted width and the reuse of items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/World.h"
#include "Engine/UI/UI.h"
#include "Game/config/FeatureRows.h"
#include "Game/screens/upgrades/StatsBar.h"
#include "tests/Game/visitors/MoodFixture.h"

using namespace Bustlefield;
using ParkBuildings::ModuleStat;
using Menu::StatsBar;
using Visitors::MoodComponent;

namespace {

// Fills a stats bar with general stats or a mascot's figures and compares the texts, icons, item
// visibility and width that result. The bar needs an emotion manager from Init before stats are
// added, since that decides whether an emotion-like stat gets an item. Reset starts a new list
// over the existing items, AddGeneralStat appends to it, and HideUnused switches off what is left
// over, while InitMascot rebuilds the whole list in one call. The items in use are the first
// ItemCount entries of m_items, which can hold more.
class StatsBars : public Visitors::Testing::MoodTest {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        MoodTest::SetUp();
        bar = StatsBar::Build(nullptr, "Bar");
        bar->Init(manager.get());
    }
    void TearDown() override { Engine::World::Instance().Reset(); }

    // Texts and icons of the shown items, in order.
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        // Bounded by ItemCount, not by the size of m_items, because items from an earlier, longer
        // list stay in the vector.
        for (int i = 0; i < bar->ItemCount(); ++i) out.push_back(bar->m_items[size_t(i)]->Text());
        return out;
    }
    std::vector<std::string> Icons() const {
        std::vector<std::string> out;
        for (int i = 0; i < bar->ItemCount(); ++i) out.push_back(bar->m_items[size_t(i)]->m_iconAddress);
        return out;
    }
    StatsBar* bar = nullptr;
};

// The postfix follows both figures, as in "30s" and "-5s", and a change of 0 leaves out the second
// part altogether. The sign flips only when value and change are both negative: -3 with -2 reads
// "+2", but 3 with -2 keeps "-2".
TEST_F(StatsBars, APlainStatShowsItsValueInTheBoostColourAndItsChange) {
    struct Case {
        int64_t value, increase;
        bool boosted;
        std::string postfix, text;
    };
    const std::vector<Case> cases = {
        {12, 2, false, "", "<color=#FFFFFFFF>12 <color=#3FBF3FFF>+2"},
        {-3, -2, false, "", "<color=#FFFFFFFF>-3 <color=#3FBF3FFF>+2"},  // a falling negative figure: its size
        {3, -2, false, "", "<color=#FFFFFFFF>3 <color=#3FBF3FFF>-2"},
        {7, 0, true, "", "<color=#FFC04EFF>7"},
        {30, -5, false, "s", "<color=#FFFFFFFF>30s <color=#3FBF3FFF>-5s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        bar->Reset();
        // The change is passed before the value, the reverse of the order in Case, and both are
        // int64_t, so a swap would compile.
        bar->AddGeneralStat(ModuleStat::EntryTicket, c.postfix, c.increase, c.value, c.boosted);
        EXPECT_EQ(Texts(), std::vector<std::string>{c.text});
        EXPECT_EQ(Icons(), std::vector<std::string>{"Sprites/ModuleStats/EntryTicket"});
    }
}

// ComfortSeats maps to Nausea, as the Nausea stat itself does, and the two are not merged: adding
// both gives two items with the same emotion.
TEST_F(StatsBars, ComfortSeatsNauseaAndFearShowAsTheirEmotionOnlyWhereTheParkHasIt) {
    bar->Reset();
    bar->AddGeneralStat(ModuleStat::Fear, "", 2, 10, false);
    bar->AddGeneralStat(ModuleStat::ComfortSeats, "", 0, 5, false);
    bar->AddGeneralStat(ModuleStat::Nausea, "", 0, 4, false);
    ASSERT_EQ(bar->ItemCount(), 3);
    EXPECT_EQ(bar->m_items[0]->m_item.component, MoodComponent::Fear);
    EXPECT_EQ(bar->m_items[1]->m_item.component, MoodComponent::Nausea);
    EXPECT_EQ(bar->m_items[2]->m_item.component, MoodComponent::Nausea);
    EXPECT_EQ(Icons(), (std::vector<std::string>{"Emotions/Fear", "Emotions/Nausea", "Emotions/Nausea"}));

    // The space park has neither fear nor nausea: none of the three adds an item, other stats still do.
    Build(Visitors::Testing::kCatalogue, "space");
    // Init is repeated after the park is rebuilt, so that the bar asks the space park's manager
    // about its emotions.
    bar->Init(manager.get());
    bar->Reset();
    bar->AddGeneralStat(ModuleStat::Fear, "", 2, 10, false);
    bar->AddGeneralStat(ModuleStat::ComfortSeats, "", 0, 5, false);
    bar->AddGeneralStat(ModuleStat::QueueLength, "", 1, 6, false);
    // Only QueueLength was added this time, so two of the three items from the first list are left
    // for this call to hide.
    bar->HideUnused();
    EXPECT_EQ(Icons(), std::vector<std::string>{"Sprites/ModuleStats/QueueLength"});
    EXPECT_FALSE(bar->m_items[1]->gameObject()->activeSelf()) << "the earlier second item is hidden, not destroyed";
    EXPECT_EQ(bar->m_items.size(), 3u);
}

// Levels count from 1, so level 2 reads the second entry: 10%, with a change of 15 - 10 = +5%.
// Level 0 reads like level 1. The served count changes independently: 1 to 1 shows no change at
// level 1, and 1 to 2 shows "+1" at level 2. Clone shows the served count alone, without a boost
// item.
TEST_F(StatsBars, AMascotShowsItsBoostAndServedItemsAtItsLevelAgainstTheNext) {
    VModules::GameConfiguration::ConfigLoader::Mascots row;
    row.effect = Gacha::MascotEffect::BoostService;
    row.influenceEfficiency = {5, 10, 15};
    row.itemsServedPerTurn = {1, 1, 2};
    struct Case {
        Gacha::MascotEffect effect;
        int32_t level;
        std::vector<std::string> texts, icons;
    };
    const std::vector<Case> cases = {
        {Gacha::MascotEffect::BoostService, 1, {"<color=#FFFFFFFF>5% <color=#3FBF3FFF>+5%", "<color=#FFFFFFFF>1"},
         {"Sprites/ModuleStats/BoostSpeed", "Sprites/ModuleStats/QueueLength"}},
        {Gacha::MascotEffect::BoostService, 2, {"<color=#FFFFFFFF>10% <color=#3FBF3FFF>+5%", "<color=#FFFFFFFF>1 <color=#3FBF3FFF>+1"},
         {"Sprites/ModuleStats/BoostSpeed", "Sprites/ModuleStats/QueueLength"}},
        {Gacha::MascotEffect::BoostService, 3, {"<color=#FFFFFFFF>15%", "<color=#FFFFFFFF>2"},  // the last level: no change
         {"Sprites/ModuleStats/BoostSpeed", "Sprites/ModuleStats/QueueLength"}},
        {Gacha::MascotEffect::BoostTicket, 0, {"<color=#FFFFFFFF>5% <color=#3FBF3FFF>+5%", "<color=#FFFFFFFF>1"},
         {"Sprites/ModuleStats/EntryTicketBoost", "Sprites/ModuleStats/QueueLength"}},
        {Gacha::MascotEffect::Clone, 2, {"<color=#FFFFFFFF>1 <color=#3FBF3FFF>+1"}, {"Sprites/ModuleStats/Clone"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.effect)) + " at level " + std::to_string(c.level));
        row.effect = c.effect;
        // No Reset is needed between the cases, as InitMascot starts its list afresh; otherwise
        // the Clone case would show more than its single item.
        bar->InitMascot(row, c.level);
        EXPECT_EQ(Texts(), c.texts);
        EXPECT_EQ(Icons(), c.icons);
    }
    // Without efficiency figures a boost reads 0 with no change.
    row.effect = Gacha::MascotEffect::BoostService;
    row.influenceEfficiency.clear();
    // With no served figures that item is left out entirely, unlike the boost, which stays and
    // reads "0%".
    row.itemsServedPerTurn.clear();
    bar->InitMascot(row, 2);
    EXPECT_EQ(Texts(), std::vector<std::string>{"<color=#FFFFFFFF>0%"});
}

// The width follows the number of items in use, not the size of the pool, and is set again by each
// InitMascot. Clone yields one item and so 160; BoostTicket yields a boost and a served count and
// so 460.
TEST_F(StatsBars, AnAdaptedBarIsNarrowWithOneItemAndFullWithMore) {
    bar->m_adaptSize = true;
    bar->m_singleItemWidth = 160;
    bar->m_fullItemsWidth = 460;
    VModules::GameConfiguration::ConfigLoader::Mascots row;
    row.effect = Gacha::MascotEffect::Clone;
    row.itemsServedPerTurn = {1, 2};
    bar->InitMascot(row, 1);
    ASSERT_EQ(bar->ItemCount(), 1);
    EXPECT_FLOAT_EQ(bar->GetComponent<Engine::UI::RectTransform>()->sizeDelta.x, 160.f);
    row.effect = Gacha::MascotEffect::BoostTicket;
    row.influenceEfficiency = {5, 10};
    bar->InitMascot(row, 1);
    ASSERT_EQ(bar->ItemCount(), 2);
    EXPECT_FLOAT_EQ(bar->GetComponent<Engine::UI::RectTransform>()->sizeDelta.x, 460.f);
}

}  // namespace
