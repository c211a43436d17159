/*
 * Turns a tutorial step into its name and back through one table, indexed by the step's number.
 * The enum and the table are kept in step by hand, so an entry added to one needs its partner at
 * the same position in the other. A compile-time check guards the table's coverage, and both
 * conversions read that same table.
 */
#pragma once
// The tutorial steps; the progress record keeps the completed ones as integers.
#include <cstdint>
#include <optional>
#include <string_view>

#include "Game/types/EnumNames.h"

namespace Bustlefield::Tutorial {

// The progress record holds these numbers, so renumbering a step would make saved progress point
// at a different one. A new step takes the number TutorialsCount has now and moves the marker up
// by one.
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
    // The end marker, not a step: 40 is the number of values before it, 0 to 39.
    TutorialsCount = 40,
};

// Names of the values in value order: how the game reports and stores them.
inline constexpr std::string_view kTutorialStepNames[] = {
    "None",
    "Upgrade",
    "Decorations",
    "HappyVisitors",
    "AngryVisitors",
    "BuildAttraction",
    "Tooltip",
    "TreeMovement",
    "SickEmotion",
    "Task",
    "FoodStand",
    "BuildFoodStand",
    "MadEmotion",
    "SuperExcitedEmotion",
    "Placeholder",
    "NoFood",
    "BuildPicnicTable",
    "WishingWell",
    "Fireworks",
    "LaunchFireworks",
    "UpgradeAttraction",
    "UpgradeModule",
    "OpenAttraction",
    "MascotBox",
    "CollectionScreen",
    "MascotPlacement",
    "PhotoBooth",
    "ThrillEmotion",
    "StarvingEmotion",
    "Ghost",
    "SpookedEmotion",
    "Graveyard",
    "AttractionChest",
    "SpaceVisitorEnter",
    "SpaceEntranceUpgrades",
    "SpaceDecorations",
    "PiggyBank",
    "BigShow",
    "Tournament",
    "WinterParkColdEmotion",
    "TutorialsCount",
};
// The marker has a name too, so the table holds 41 entries for the values 0 to 40. The check sees
// strings, not enumerator names, so their order still has to be right by hand.
static_assert(EnumNamesCover(kTutorialStepNames, TutorialStep::TutorialsCount), "one name per TutorialStep value");

// The value's name; empty for a value outside the list.
constexpr std::string_view ToString(TutorialStep value) {
    // The number is the position in the table: Ghost is 29 and gives "Ghost".
    return EnumName(value, kTutorialStepNames);
}

// The value of a name (exact spelling), or nothing.
constexpr std::optional<TutorialStep> ParseTutorialStep(std::string_view text) {
    // "TutorialsCount" is in the table like the steps, so a caller that wants a real step has to
    // rule the marker out itself.
    return EnumFromName<TutorialStep>(text, kTutorialStepNames);
}

}  // namespace Bustlefield::Tutorial
