// The order in which the director offers its steps, written out as the game
// plays them: the opening first, then each feature's step in the order a new
// player meets the features.
#include <gtest/gtest.h>

#include <vector>

#include "Game/tutorial/director/TutorialController.h"

namespace {

using Bustlefield::Tutorial::TutorialController;
using S = Bustlefield::Tutorial::TutorialStep;

TEST(TutorialStepOrder, TheDirectorsThirtyThreeStepsInTheOrderTheyAreOffered) {
    const std::vector<S> expected{
        S::BuildAttraction,  S::OpenAttraction,  S::UpgradeAttraction,   S::UpgradeModule,        S::Upgrade,
        S::TreeMovement,     S::Tooltip,         S::Task,                S::WishingWell,          S::MadEmotion,
        S::SuperExcitedEmotion, S::SickEmotion,  S::FoodStand,           S::NoFood,               S::AttractionChest,
        S::MascotBox,        S::CollectionScreen, S::MascotPlacement,    S::Fireworks,            S::LaunchFireworks,
        S::PhotoBooth,       S::ThrillEmotion,   S::StarvingEmotion,     S::Ghost,                S::SpookedEmotion,
        S::Graveyard,        S::SpaceVisitorEnter, S::SpaceDecorations,  S::SpaceEntranceUpgrades, S::PiggyBank,
        S::BigShow,          S::Tournament,      S::WinterParkColdEmotion,
    };
    EXPECT_EQ(TutorialController::TutorialSteps(), expected);
    // The steps with no processor of their own are not offered.
    for (S none : {S::None, S::Decorations, S::HappyVisitors, S::AngryVisitors, S::BuildFoodStand, S::Placeholder,
                   S::BuildPicnicTable, S::TutorialsCount})
        for (S step : TutorialController::TutorialSteps()) EXPECT_NE(step, none);
}

}  // namespace
