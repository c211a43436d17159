#pragma once
// The park lifecycle and structure, the park registry, the park name and the game speed.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "VEventManager/EventManager.h"
#include "Game/core/events/EventTypes.h"

namespace GameEvents {

// Park set-up is about to begin (raised by the slots manager's initialise hook).
struct BeforeParkInitialised {
    int32_t parkId = 0;  // always 1
};

// The road grid has recomputed its bounds for the new park.
struct GridInitialised {
    Bustlefield::GridLayout* gridLayout = nullptr;  // the grid
};

// The park level is set up: the first area is unlocked if needed and locked areas are hidden. The signal on which every per-park service starts; raised once per park load.
struct ParkInitialised {
    std::string parkId{};                                        // current park id
    std::vector<std::string> listUnlockedExpansions{};           // ids of the unlocked areas
    Bustlefield::ParksSystem::ParkLayout* parkLayout = nullptr;  // the park's layout
};

// A control asks for a scene by its name (a park's level, the world map, the login). The park
// loader answers it with its own steps (splash, save, park popups), so no control loads a
// level behind its back; a scene it does not serve is refused with a logged error.
struct LoadSceneRequest {
    std::string scene{};
    bool unloadOtherScenes = false;  // the loader's switches always leave only the new park's scenes
};

// The park scene is about to go away (park switch, world map, reset).
struct ParkUninitialised {
    std::string parkId{};          // the park being left
    bool goingToWorldMap = false;  // true when the world map is loaded next
};

// Park logic must stop (account, connection, conflict and maintenance popups, special-park results).
struct ParkStoppedEvent {
    std::string parkId{};        // current park
    Popup popupToWaitClosing{};  // popup whose closing the listeners wait for
    bool exitPlayerSession = false;  // true when the raiser has also stopped scheduled saving and paused the session
};

// The buildings that park expansions unlock have been set up for the new park.
struct ParkUnlockableBuildingsSetupCompleted {};

// All saved buildings of the park have been placed (after ParkInitialised); visitors may start to spawn.
struct AllParkBuildingsPlaced {
    std::string parkId{};  // current park
};

// The initial visitors of the park have been spawned.
struct ParkPrepopulationFinishedEvent {};

// The friend-referral stage rewards changed (the special-attraction slot listens).
struct UpdateFriendReferralVisualsEvent {
    bool rewardAvailable = false;  // a stage reward waits to be claimed
    std::string specialAttractionId{};  // the attraction the referral grants
    bool firstRewardClaimed = false;  // the first stage reward has been claimed
};

// Refresh the park's slots (premium buildings were bought or restored outside an offer in the main park).
struct ForceUpdateSlotsEvent {};

// Place the pending buildings of a premium slot (its purchase completed or its special attraction unlocked).
struct PlaceBuildingsRequest {};

// The camera bounds of the level were computed.
struct ParkUpdatedBounds {
    Bounds bounds{};  // level bounds (centre and extents, shrunk by the camera settings' offset)
};

// A collider now blocks visitor paths.
struct ObstacleAdded {
    Engine::Collider2D* collider = nullptr;  // the blocking collider
};

// A blocking collider went away.
struct ObstacleRemoved {
    Engine::Collider2D* collider = nullptr;  // the collider
};

// The visitor bus arrived or finished leaving.
struct Bus {
    bool visible = false;  // true when it arrives
};

// The visitor bus starts leaving.
struct BusLeaveEvent {};

// The visitor bus arrives.
struct BusArriveEvent {};

// The park name was edited, reported when the upgrade menu closes.
struct ParkNameChanged {
    std::string parkName{};         // new name
    bool randomGeneration = false;  // true when the name was generated
};

// The park name was typed or generated (already stored in the park data).
struct ParkNameEdited {
    std::string parkName{};  // new name
};

// A special park became available and its countdown started.
struct ParkTriggeredEvent {
    std::string parkId{};  // the park
};

// A special park's data and special currency were cleared.
struct ClearParkEvent {
    std::string parkId{};  // the park
};

// The current park changed.
struct UpdateParkEvent {
    std::string parkId{};       // new current park
    std::string entrySource{};  // the way the player came in (a welcome's button); empty for a plain load
};

// A persistent park was bought on the world map and entered.
struct NewParkBoughtEvent {
    std::string parkId{};  // the bought park
};

// The world-map popup closed: check again whether a park can be bought.
struct ParkAvailableToBeBoughtEvent {};

// The global game-speed factor changed (rocket boost on or off; developers' panel).
struct UpdateGameSpeed {};

}  // namespace GameEvents
