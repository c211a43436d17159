#pragma once
// Mascots placed in the park and their boosts.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "VEventManager/EventManager.h"
#include "Game/core/events/EventTypes.h"
#include "Game/types/InfluenceType.h"
#include "Game/types/MascotEffect.h"

namespace GameEvents {

// Preview placing a mascot from the collection.
struct PreviewMascot {
    const VModules::GameConfiguration::ConfigLoader::Mascots* mascot = nullptr;  // its configuration row
};

// A mascot was placed in the park.
struct MascotPlaced {
    const VModules::GameConfiguration::ConfigLoader::Mascots* mascot = nullptr;  // its configuration row
    Engine::GameObject* placedObject = nullptr;  // the placed mascot in the scene
};

// A placed mascot was removed (remove popup, or conflict).
struct MascotRemoved {
    Bustlefield::Mascot::Mascot* mascot = nullptr;  // the mascot
    bool onConflict = false;  // true when removed because of a conflict
};

// A placed mascot's boost changed with its level.
struct MascotBoostUpdated {
    std::string boostApplierId{};  // the mascot id
    float value = 0.f;  // new boost value
};

// A mascot put its hat on a visitor.
struct MascotGaveHat {
    std::string mascotId{};  // the mascot
};

// Applied shards brought a mascot to level 1 (first unlock).
struct UnlockNewMascotEvent {
    std::string mascotId{};  // the mascot
};

}  // namespace GameEvents
