// The module button of the upgrade panel: which of its level states shows for
// a module's lock, limit and the player's balance, the level it counts (from
// the last limit for a module that restarts after an evolution), the price of
// the next level as the upgrade action charges it (halves to even), the look
// of a locked module, the gem module's face and what a tap reports.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/World.h"
#include "Engine/UI/UI.h"
#include "Game/buildings/catalogue/BuildingRecords.h"
#include "Game/config/BuildingContentRows.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/persistence/BuildingsData.h"
#include "Game/persistence/ModulesData.h"
#include "Game/screens/upgrades/ModuleButton.h"
#include "VEventManager/EventManager.h"
#include "VModules/ProceduralPolygons/ProceduralPolygon.h"

using namespace Bustlefield;
using Currencies::CurrencyType;
using Menu::ModuleButton;

namespace {

// Checks the upgrade panel's module button by filling it with hand-made records and reading back
// its states, texts, price, colours and tap event. Make builds the rows, the building and the
// saved progress, Fill hands them to ModuleButton::Set, and the tests then drive SetSelected or
// OnPress on the one button that SetUp built. The module info goes on reading its row after
// construction, so the rows must stay at one address while the info is in use. Holding a Fixture
// by unique_ptr gives them that.
struct Fixture {
    VModules::GameConfiguration::ConfigLoader::Modules moduleRow;
    VModules::GameConfiguration::ConfigLoader::Evolutions evolutionRow;
    std::shared_ptr<ParkBuildings::BuildingModuleInfo> module;
    std::unique_ptr<ParkBuildings::BuildingEvolutionInfo> evolution;
    Progress::BuildingsData building;
    Progress::ModulesData saved;
};

class ModuleButtons : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes before the build, so the button is created in the world the test will
        // use.
        Engine::World::Instance().Reset();
        button = ModuleButton::Build(Engine::UI::CreateUIObject("Row", nullptr)->transform(), 0);
    }
    void TearDown() override { Engine::World::Instance().Reset(); }

    // A module of `costs` at `level`; an evolution record of `costCoef` when it is above 0.
    static std::unique_ptr<Fixture> Make(std::vector<int32_t> costs, int32_t level, CurrencyType currency, bool shouldReset,
                                         float costCoef, int32_t unlockEvolution = 0, int32_t evolutionLevel = 1) {
        auto f = std::make_unique<Fixture>();
        f->moduleRow.id = "ride_ticket";
        f->moduleRow.levelupCost = std::move(costs);
        f->moduleRow.currencyType = currency;
        f->moduleRow.shouldReset = shouldReset;
        f->moduleRow.unlockEvolution = unlockEvolution;
        f->moduleRow.statModified = ParkBuildings::ModuleStat::EntryTicket;
        f->module = std::make_shared<ParkBuildings::BuildingModuleInfo>(f->moduleRow, 1.f);
        // With a coefficient of 0 `evolution` stays null, and Fill passes that null on to Set as a
        // module without an evolution record.
        if (costCoef > 0) {
            f->evolutionRow.costCoef = costCoef;
            f->evolution = std::make_unique<ParkBuildings::BuildingEvolutionInfo>(f->evolutionRow, 1.f);
        }
        f->building.evolutionLevel = evolutionLevel;
        f->saved.level = level;
        return f;
    }
    // The wallet currency handed over is Gold for gem modules too; what makes a module a gem one
    // in these tests is the Hard currencyType in its row. `saved` goes in by pointer, so `f` has
    // to stay alive while the button may read it.
    static void Fill(ModuleButton& button, Fixture& f, int64_t balance, bool canUpgrade) {
        button.Set("ride", f.moduleRow.id, f.module, f.building, &f.saved, f.evolution.get(), Currencies::Currency::Gold, balance,
                   canUpgrade);
    }
    // Not owned here: no test deletes it, and SetUp builds a new one for each test.
    ModuleButton* button = nullptr;
};

// Which of the four level states a button shows, by name, in a fixed order.
std::vector<std::string> ShownStates(const ModuleButton& b) {
    std::vector<std::string> shown;
    if (b.m_levelMaxState->activeSelf()) shown.push_back("max");
    if (b.m_lockedState->activeSelf()) shown.push_back("locked");
    if (b.m_upgradeReadyState->activeSelf()) shown.push_back("ready");
    if (b.m_levelState->activeSelf()) shown.push_back("level");
    return shown;
}

// The balance check is inclusive: at a cost of 20, a balance of 20 is ready and 19 is not.
// Reaching the limit takes priority over the lock for the state and sets the cost to 0, but the
// text still follows the lock. An open module at saved level 1 reads "2", the level to be bought,
// while one that unlocks at evolution 3 reads "3" even when max shows.
TEST_F(ModuleButtons, ExactlyOneLevelStateShowsForTheLockTheLimitAndTheBalance) {
    struct Case {
        const char* what;
        int32_t evolutionLevel, unlockEvolution;
        bool canUpgrade;
        int64_t balance;
        std::vector<std::string> shown;
        int64_t cost;
        std::string levelText;
    };
    // The module: costs 10, 20, 30; at level 1 the next level costs 20.
    const std::vector<Case> cases = {
        {"balance above the cost", 1, 0, true, 500, {"ready"}, 20, "2"},
        {"balance equal to the cost", 1, 0, true, 20, {"ready"}, 20, "2"},
        {"one short of the cost", 1, 0, true, 19, {"level"}, 20, "2"},
        {"at its limit: cost 0, max only", 1, 0, false, 500, {"max"}, 0, "2"},
        {"below its unlock evolution", 1, 3, true, 500, {"locked"}, 20, "3"},
        {"locked and at its limit: max wins", 1, 3, false, 500, {"max"}, 0, "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Make takes the unlock evolution before the building's evolution level, the reverse of
        // the order in Case. Both are int32_t, so swapping them would compile and turn the locked
        // cases into open ones.
        auto f = Make({10, 20, 30}, 1, CurrencyType::Soft, false, 0, c.unlockEvolution, c.evolutionLevel);
        Fill(*button, *f, c.balance, c.canUpgrade);
        EXPECT_EQ(ShownStates(*button), c.shown);
        EXPECT_EQ(button->UpgradeCost(), c.cost);
        EXPECT_EQ(button->GetCurrencyLimit(), c.cost) << "the watcher reads the same cost";
        EXPECT_EQ(button->LevelText(), c.levelText);
        EXPECT_FALSE(button->m_noFundsState->activeSelf());
        EXPECT_FALSE(button->m_availableState->activeSelf());
    }
}

// The coefficients 0.5, 1.5 and 2.5 are exact in binary floating point, so the products land
// exactly on a half and the tie rule alone decides. For example, 2.5 x 5 = 12.5 goes down to 12,
// while 2.5 x 3 = 7.5 goes up to 8. A coefficient such as 1.1 would not test ties reliably.
TEST_F(ModuleButtons, TheNextPriceOfAResettingSoftModuleIsTheEvolutionsCoefficientTimesTheCostHalvesToEven) {
    struct Case {
        float costCoef;
        int32_t cost;
        CurrencyType currency;
        bool shouldReset;
        int64_t price;
    };
    const std::vector<Case> cases = {
        {0.5f, 5, CurrencyType::Soft, true, 2},    // 2.5 → 2
        {0.5f, 7, CurrencyType::Soft, true, 4},    // 3.5 → 4
        {2.5f, 3, CurrencyType::Soft, true, 8},    // 7.5 → 8
        {2.5f, 5, CurrencyType::Soft, true, 12},   // 12.5 → 12
        {1.5f, 3, CurrencyType::Soft, true, 4},    // 4.5 → 4
        {1.5f, 5, CurrencyType::Soft, true, 8},    // 7.5 → 8
        {1.5f, 3, CurrencyType::Hard, true, 3},    // gems: the cost itself
        {1.5f, 3, CurrencyType::Soft, false, 3},   // no reset: the cost itself
        {0.f, 3, CurrencyType::Soft, true, 3},     // no evolution record: the cost itself
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.costCoef) + " x " + std::to_string(c.cost));
        // At level 0 the next price comes from the first entry; the 100 behind it would stand out
        // if the wrong entry were read.
        auto f = Make({c.cost, 100}, 0, c.currency, c.shouldReset, c.costCoef);
        // A balance of 0 is enough because the price does not depend on it, but canUpgrade must be
        // true, since a module at its limit costs 0.
        Fill(*button, *f, 0, true);
        EXPECT_EQ(button->UpgradeCost(), c.price);
    }
}

// With saved level 7 and a previous limit of 5, two levels are done since the restart, so the next
// one reads 7 - 5 + 1 = 3. Both level labels must agree with LevelText.
TEST_F(ModuleButtons, AModuleThatRestartsAfterAnEvolutionCountsFromItsLastLimit) {
    auto f = Make({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 7, CurrencyType::Soft, true, 0);
    f->saved.previousLimit = 5;
    Fill(*button, *f, 0, true);
    EXPECT_EQ(button->LevelText(), "3");
    EXPECT_EQ(button->m_currentLevel->text(), "3");
    EXPECT_EQ(button->m_upgradeCurrentLevel->text(), "3");
    // The flag is changed in the row after the module info was built from it, and the next Fill
    // must pick it up. The previous limit of 5 is still saved but no longer counts: 7 + 1 = 8.
    f->moduleRow.shouldReset = false;
    Fill(*button, *f, 0, true);
    EXPECT_EQ(button->LevelText(), "8") << "without the reset the level counts from the first";
}

// The lock comes from evolution 1 being below the unlock evolution 2, and the balance of 500 does
// not lift it. Selection changes only the look: the button is still selected when it is tapped,
// and the event reports it as locked all the same.
TEST_F(ModuleButtons, ALockedModuleLooksDisabledUnlessSelectedAndReportsItsLockWhenTapped) {
    auto f = Make({10, 20}, 0, CurrencyType::Soft, false, 0, /*unlockEvolution*/ 2, /*evolutionLevel*/ 1);
    Fill(*button, *f, 500, true);
    EXPECT_EQ(button->m_unlockLevel->text(), "2");
    button->SetSelected(false);
    EXPECT_EQ(button->CurrentLook(), ModuleButton::Look::Disabled);
    button->SetSelected(true);
    EXPECT_EQ(button->CurrentLook(), ModuleButton::Look::Enabled) << "selected anyway: the enabled look while selected";

    struct Taps {
        std::vector<GameEvents::ModuleSelected> got;
        void On(const GameEvents::ModuleSelected& e) { got.push_back(e); }
    } taps;
    VEventManager::Listen(&taps, &Taps::On);
    button->OnPress();
    // Listening ends before the assertion below, because a failed ASSERT returns at once and would
    // leave the manager with a pointer to the dead local `taps`. It also means the event must be
    // delivered during OnPress, not later.
    VEventManager::Unlisten(&taps, &Taps::On);
    ASSERT_EQ(taps.got.size(), 1u);
    EXPECT_EQ(taps.got[0].attractionId, "ride");
    EXPECT_EQ(taps.got[0].moduleId, "ride_ticket");
    EXPECT_TRUE(taps.got[0].isLocked);
}

// The plate's colour comes from the button's feedbacks: the toggle's selected
// look, the colour feedback's disabled look and its resting look, which a
// selection set from outside becomes.
TEST_F(ModuleButtons, ThePlatesLooksComeFromItsToggleAndColourFeedbacks) {
    auto* plate = button->gameObject()->GetComponent<VModules::ProceduralPolygons::ProceduralPolygon>();
    ASSERT_NE(plate, nullptr);
    // Reads the plate anew at each call, so every check sees the colour left by the step just
    // before it.
    auto colour = [&] { return plate->GetBodySettings().color(); };
    const auto resting = ModuleButton::RestingPlateColor();
    const auto selected = ModuleButton::SelectedPlateColor();
    const auto disabled = ModuleButton::DisabledPlateColor();
    // If these colours were equal, the checks below could pass without the plate changing at all.
    ASSERT_NE(resting, selected);
    ASSERT_NE(resting, disabled);

    auto open = Make({10, 20}, 0, CurrencyType::Soft, false, 0);
    Fill(*button, *open, 500, true);
    EXPECT_EQ(colour(), resting) << "no module is open when the row fills";
    button->SetSelected(true);
    EXPECT_EQ(colour(), selected);
    button->SetSelected(true);
    EXPECT_EQ(colour(), selected) << "selecting twice keeps the look";
    button->SetSelected(false);
    EXPECT_EQ(colour(), resting);

    // The same button is filled again, this time with a locked module. Fill alone must bring the
    // disabled colour, and deselecting later must return to that colour, not to the resting one.
    auto locked = Make({10, 20}, 0, CurrencyType::Soft, false, 0, /*unlockEvolution*/ 2, /*evolutionLevel*/ 1);
    Fill(*button, *locked, 500, true);
    EXPECT_EQ(colour(), disabled);
    button->SetSelected(true);
    EXPECT_EQ(colour(), selected) << "a locked module picked anyway looks selected";
    button->SetSelected(false);
    EXPECT_EQ(colour(), disabled);
}

// The face is the m_foreground polygon, separate from the plate on the button's own object. For a
// gem module selection is looked at first, then the lock: locked and selected gives the selected
// colour, locked and unselected the locked one, open and unselected the third.
TEST_F(ModuleButtons, OnlyAGemModuleRecoloursItsFaceAndTheSelectedColourWinsOverTheLocked) {
    auto body = [&] { return button->m_foreground->GetBodySettings().color(); };
    auto gold = Make({10, 20}, 0, CurrencyType::Soft, false, 0);
    Fill(*button, *gold, 0, true);
    // Taken after the fill and before the selection, so the comparison isolates what selecting
    // does to a gold module.
    const auto before = body();
    button->SetSelected(true);
    EXPECT_EQ(body(), before) << "a gold module keeps its face";

    auto gems = Make({10, 20}, 0, CurrencyType::Hard, false, 0, /*unlockEvolution*/ 2, /*evolutionLevel*/ 1);
    Fill(*button, *gems, 0, true);
    button->SetSelected(true);
    EXPECT_EQ(body(), button->m_gemsSelectedColor);
    button->SetSelected(false);
    EXPECT_EQ(body(), button->m_gemsLockedColor);
    auto open = Make({10, 20}, 0, CurrencyType::Hard, false, 0);
    Fill(*button, *open, 0, true);
    button->SetSelected(false);
    EXPECT_EQ(body(), button->m_gemsNotSelectedColor);
}

}  // namespace
