#pragma once
// The park trophies' own events: a trophy reached a new tier, and the
// tournaments credit a trophy. The placement events (TrophyPlacedEvent,
// TrophyRemovedEvent, CancelPreviewTrophyEvent) stand with the other
// building events.
#include <string>
#include <utility>

#include "VEventManager/EventManager.h"
#include "Game/types/TrophyProgressionInTierData.h"
#include "Game/events/buildings/TrophyPlacementEvents.h"

namespace VModules::GameConfiguration::ConfigLoader { class Trophies; }

namespace GameEvents {

// A trophy's value crossed one or more thresholds; carries the highest tier reached.
struct TrophyTierUpdateEvent {
    const VModules::GameConfiguration::ConfigLoader::Trophies* trophy = nullptr;  // its configuration row
    Bustlefield::Progression::TrophyProgressionInTierData tierData{};
    bool trophyUnlocked = false;  // the new tier is the first one (Bronze)
};

// A tournament rank earned a trophy ("tournament_space_1" …): one more for it.
struct ProvideTournamentTrophy {
    std::string trophyId{};
};

// A tier plate of the trophy detail asks to place its trophy.
struct ButtonPlaceTrophyPressedEvent {
    std::string trophyId{};
};

// A tier plate of the trophy detail asks to close the detail.
struct HideDetailedTrophyPlateEvent {};

}  // namespace GameEvents
