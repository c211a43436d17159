#pragma once
// Trophies placed in the park.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "VEventManager/EventManager.h"
#include "Game/core/events/EventTypes.h"
#include "Game/types/InfluenceType.h"
#include "Game/types/MascotEffect.h"

namespace GameEvents {

// A placed trophy was put back into storage (remove popup, or conflict).
struct TrophyRemovedEvent {
    Bustlefield::ParkBuildings::TrophyBuilding* trophy = nullptr;  // the trophy
    bool onConflict = false;  // true when removed because of a conflict
};

// Preview placing a trophy building from the trophy list.
struct PreviewTrophyEvent {
    const VModules::GameConfiguration::ConfigLoader::Trophies* trophy = nullptr;  // its configuration row
};

// A trophy building was placed in the park.
struct TrophyPlacedEvent {
    const VModules::GameConfiguration::ConfigLoader::Trophies* trophy = nullptr;  // its configuration row
    Engine::GameObject* placedObject = nullptr;  // the placed object
    const Bustlefield::Mascot::TrophyProgressionData* tierData = nullptr;  // its progression tier, or none
};

// The placement preview of a trophy was cancelled.
struct CancelPreviewTrophyEvent {
    std::string trophyId{};  // the trophy's id
};

}  // namespace GameEvents
