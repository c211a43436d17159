// The director with the game's own step table: a fresh player gets a processor
// for every step of the list, in the list's order, each of the kind the step
// needs; the steps beside the list get none.
#include <gtest/gtest.h>

#include <typeinfo>

#include "Game/tutorial/steps/DelayedTutorials.h"
#include "Game/tutorial/steps/EventTutorials.h"
#include "Game/tutorial/steps/FeatureTutorials.h"
#include "Game/tutorial/steps/FireworksTutorials.h"
#include "Game/tutorial/steps/OpeningTutorials.h"
#include "Game/tutorial/steps/TutorialProcessors.h"
#include "Game/tutorial/steps/VisitorTutorials.h"
#include "tests/Game/tutorial/TutorialTestSupport.h"

namespace TutorialTests {
namespace {

namespace T = Bustlefield::Tutorial;
using S = TutorialStep;

// One row of the table. `kind` is a reference because a type_info cannot be copied; the object
// that typeid names lives until the program ends, so the rows may hold on to it.
struct Expected {
    S step;
    const std::type_info& kind;
    bool blocking;
};

// Rows and processors are compared index by index, so a step that moves, goes missing or is added
// shows up here. A change to the game's step list needs the same change in this table, at the same
// position.
TEST(TutorialStepTable, AFreshPlayerGetsEveryStepOfTheListInOrder) {
    Players players;
    Director director(players, &T::CreateTutorialProcessor);
    const Expected expected[] = {
        {S::BuildAttraction, typeid(T::BuildAttractionTutorialProcessor), true},
        {S::OpenAttraction, typeid(T::OpenAttractionTutorialProcessor), true},
        {S::UpgradeAttraction, typeid(T::UpgradeAttractionTutorialProcessor), true},
        {S::UpgradeModule, typeid(T::UpgradeModuleTutorialProcessor), true},
        {S::Upgrade, typeid(T::UpgradeButtonTutorialProcessor), true},
        {S::TreeMovement, typeid(T::TreeMovementProcessor), true},
        {S::Tooltip, typeid(T::TooltipTutorialProcessor), true},
        {S::Task, typeid(T::TaskTutorialProcessor), true},
        {S::WishingWell, typeid(T::WellTutorialProcessor), true},
        {S::MadEmotion, typeid(T::EmotionTutorialProcessor), true},
        {S::SuperExcitedEmotion, typeid(T::EmotionTutorialProcessor), true},
        {S::SickEmotion, typeid(T::EmotionTutorialProcessor), true},
        {S::FoodStand, typeid(T::FoodStandTutorialProcessor), true},
        {S::NoFood, typeid(T::SlotVisitorTutorialProcessor), true},
        {S::AttractionChest, typeid(T::AttractionChestTutorialProcessor), true},
        {S::MascotBox, typeid(T::MascotBoxTutorialProcessor), false},
        {S::CollectionScreen, typeid(T::MascotCollectionTutorialProcessor), false},
        {S::MascotPlacement, typeid(T::MascotPlacementTutorialProcessor), false},
        {S::Fireworks, typeid(T::FireworksTutorialProcessor), true},
        {S::LaunchFireworks, typeid(T::LaunchFireworksTutorialProcessor), false},
        {S::PhotoBooth, typeid(T::PhotoBoothTutorialProcessor), true},
        {S::ThrillEmotion, typeid(T::EmotionTutorialProcessor), true},
        {S::StarvingEmotion, typeid(T::EmotionTutorialProcessor), true},
        {S::Ghost, typeid(T::SlotVisitorTutorialProcessor), true},
        {S::SpookedEmotion, typeid(T::EmotionTutorialProcessor), true},
        {S::Graveyard, typeid(T::SlotVisitorTutorialProcessor), true},
        {S::SpaceVisitorEnter, typeid(T::SpaceVisitorEnterProcessor), true},
        {S::SpaceDecorations, typeid(T::SpaceDecorationsProcessor), true},
        {S::SpaceEntranceUpgrades, typeid(T::SpaceEntranceUpgradesProcessor), true},
        {S::PiggyBank, typeid(T::PiggyBankTutorialProcessor), true},
        {S::BigShow, typeid(T::BigShowsTutorialProcessor), true},
        {S::Tournament, typeid(T::TournamentTutorialProcessor), true},
        {S::WinterParkColdEmotion, typeid(T::WinterParkColdEmotionProcessor), true},
    };
    director->BuildProcessors({});
    const auto& processors = director->Processors();
    // Must be an ASSERT: the loop runs to processors.size() and indexes `expected` with it, so
    // with 34 processors against the 33 rows it would read past the end of the array.
    ASSERT_EQ(processors.size(), std::size(expected));
    for (size_t i = 0; i < processors.size(); ++i) {
        SCOPED_TRACE(std::string(T::ToString(expected[i].step)));
        // The step has to be compared as well as the type, since one class serves several steps:
        // NoFood, Ghost and Graveyard share SlotVisitorTutorialProcessor, and swapping two of them
        // would pass the type check.
        EXPECT_EQ(processors[i]->step, expected[i].step);
        // typeid gives the dynamic type when applied to a polymorphic object, so the pointer is
        // dereferenced first; typeid of the pointer itself would be the same for each row. The
        // match is exact: a class derived from the expected one fails.
        const auto& p = *processors[i];
        EXPECT_EQ(typeid(p), expected[i].kind);
        EXPECT_EQ(processors[i]->IsBlocking(), expected[i].blocking);
    }
}

// Asks the factory itself, without a director. A null result is how it says that a step has no
// processor, and the out-of-range value TutorialsCount has to get the same answer as None.
TEST(TutorialStepTable, TheStepsOutsideTheListAndOutOfRangeHaveNone) {
    T::TutorialProcessorContext context;
    for (S step : {S::None, S::Decorations, S::HappyVisitors, S::AngryVisitors, S::BuildFoodStand, S::Placeholder,
                   S::BuildPicnicTable, S::TutorialsCount})
        EXPECT_EQ(T::CreateTutorialProcessor(step, context), nullptr) << T::ToString(step);
}

}  // namespace
}  // namespace TutorialTests
