#pragma once
// The kinds of countable park happening.
#include <cstdint>

namespace Bustlefield::Progression {

enum class ParkAction : int32_t {
    None = 0,
    AttractionBought = 1,
    AttractionEvolution = 2,
    ParkExpansion = 3,
    AdSeen = 4,
    GhostVanished = 5,
    AliensDuplicated = 6,
    LaunchFireworks = 7,
    LaunchBigShows = 8,
    OpenSmallChest = 9,
    OpenMediumChest = 10,
    OpenBigChest = 11,
    WatchCinemaMovie = 12,
    LevelUpMascot = 13,
    GiveHat = 14,
    UpgradeBusCapacity = 15,
    UpgradeEntranceTicket = 16,
    UpgradeShop = 17,
    GiveFood = 18,
    UpgradeService = 19,
    UpgradeAttraction = 20,
    LevelUpTrophy = 21,
    CollectLike = 22,
    CollectLikeCute = 23,
    CollectLikeFunny = 24,
    CollectLikeThrill = 25,
    AttractionOpened = 26,
    AttractionEvolutionOpened = 27,
    AttractionConstructionOpened = 28,
    OpenChest = 29,
    ParkSpecificExpansion = 30,
    PurchaseAvailable = 31,
};

// Whether something in this game raises the event that advances the kind live
// (the cinema's claimed reward counts a movie, a mascot's handed hat a hat).
constexpr bool HasLiveTrigger(ParkAction kind) {
    return static_cast<int32_t>(kind) > 0 && static_cast<int32_t>(kind) <= static_cast<int32_t>(ParkAction::PurchaseAvailable);
}

}  // namespace Bustlefield::Progression
