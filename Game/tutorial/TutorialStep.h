/*
 * Numbers the tutorial steps for the progress record and the step queries; the order in which they
 * run is set apart from these values, by TutorialController::TutorialSteps().
 */
#pragma once
// The tutorial steps; the progress record keeps the completed ones as integers.
#include <cstdint>

namespace Bustlefield::Tutorial {

// The values are stored in players' progress, so renumbering one would make old records name a
// different step.
enum class TutorialStep : int32_t {
    None = 0,
    Upgrade = 1,
    Decorations = 2,
    HappyVisitors = 3,
    AngryVisitors = 4,
    BuildAttraction = 5,
    Tooltip = 6,
    TreeMovement = 7,
    SickEmotion = 8,
    Task = 9,
    FoodStand = 10,
    BuildFoodStand = 11,
    MadEmotion = 12,
    SuperExcitedEmotion = 13,
    Placeholder = 14,
    NoFood = 15,
    BuildPicnicTable = 16,
    WishingWell = 17,
    Fireworks = 18,
    LaunchFireworks = 19,
    UpgradeAttraction = 20,
    UpgradeModule = 21,
    OpenAttraction = 22,
    MascotBox = 23,
    CollectionScreen = 24,
    MascotPlacement = 25,
    PhotoBooth = 26,
    ThrillEmotion = 27,
    StarvingEmotion = 28,
    Ghost = 29,
    SpookedEmotion = 30,
    Graveyard = 31,
    AttractionChest = 32,
    SpaceVisitorEnter = 33,
    SpaceEntranceUpgrades = 34,
    SpaceDecorations = 35,
    PiggyBank = 36,
    BigShow = 37,
    Tournament = 38,
    WinterParkColdEmotion = 39,
    // One above the last step, 39. TutorialController uses it as the end of its complete-all loop,
    // while GetProcessor tests against a literal 39.
    TutorialsCount = 40,
};

}  // namespace Bustlefield::Tutorial
