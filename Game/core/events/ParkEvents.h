#pragma once
// Loading, the park lifecycle and structure, areas, the park registry and world map, music, the daily refresh and the developers' switches.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "VEventManager/EventManager.h"
#include "Game/core/events/EventTypes.h"

namespace GameEvents {

// ---- Loading and content retry ----

// Show or hide the full-screen loading animation.
struct LoadingAnimationRequest {
    bool show = false;  // true shows, false hides
    std::string message{};  // text under the animation (for example "奖励正在下发中......" while a purchase is
                            // delivered, empty for none)
};

// Content preloading started or stopped.
struct AssetsPreloadEvent {
    bool loading = false;  // true while preloading
};

// One asset label's content finished downloading.
struct CDNLoadingTime {
    std::string group{};  // the label
    int32_t time = 0;  // download time in whole seconds
};

// ---- Park lifecycle and park structure ----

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

// The task board has just unlocked its special attraction.
struct TaskBoardSpecialAttractionUnlockedEvent {
    std::string specialAttractionId{};  // the attraction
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

// ---- Areas, expansions and the park name ----

// Preview of the next park area (raised by an area's expand button after opening the upgrade menu).
struct ParkPreviewExpansionEvent {
    Bustlefield::ParksSystem::ParkExpansionInfo* fromParkExpansionInfo = nullptr;  // the current area
    Bustlefield::ParksSystem::ParkExpansionInfo* toParkExpansionInfo = nullptr;  // the area previewed
    Engine::Transform* exitButton = nullptr;  // the exit button of the preview
};

// The area preview was cancelled.
struct ParkCancelPreviewExpansionEvent {
    Bustlefield::ParksSystem::ParkExpansionInfo* fromParkExpansionInfo = nullptr;  // the current area
    Bustlefield::ParksSystem::ParkExpansionInfo* toParkExpansionInfo = nullptr;  // the area that was previewed
};

// An area expansion was confirmed and paid.
struct ParkBeforeExpanded {
    std::string id{};  // expansion id
};

// An area was unlocked in the park data (the first area at park start, a bought expansion, or all areas by the developers' panel).
struct ParkExpanded {
    int32_t level = 0;  // number of unlocked areas
    std::string id{};   // area id
    bool isDefaultExpansion = false;  // true for the first area at park start
    IParkActionTarget* actionTarget = nullptr;  // the unlocked area's chunk as park-action target, or none (first area at park start)
};

// An expansion preview started or was cancelled.
struct OnPreviewExpansion {
    std::string newChunkId{};  // id of the previewed chunk, empty when cancelled
};

// A chunk's preview was hidden.
struct OnPreviewExpansionClosed {};

// Developers' panel: unlock every area.
struct CompleteAllExpansions {
    std::vector<const VModules::GameConfiguration::ConfigLoader::Expansions*>
        expansions{};  // the Expansions configuration rows to unlock
};

// The expansion plate was confirmed while the tree-movement tutorial step runs.
struct CompleTreeMoveEvent {};

// The park name was edited, reported when the upgrade menu closes.
struct ParkNameChanged {
    std::string parkName{};         // new name
    bool randomGeneration = false;  // true when the name was generated
};

// The park name was typed or generated (already stored in the park data).
struct ParkNameEdited {
    std::string parkName{};  // new name
};

// ---- Park registry and world map ----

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
    std::string parkId{};  // new current park
};

// A persistent park was bought on the world map and entered.
struct NewParkBoughtEvent {
    std::string parkId{};  // the bought park
};

// A world-map action.
struct WorldMapPressedEvent {
    std::string source{};  // opener of the go-to-world-map popup (empty on the other raises)
    std::string parkId{};  // "worldMap" on the raises from the world map itself (empty from the popup)
    std::string result{};  // "open", "purchase", "return", "park_change" or "not_enough_soft"
};

// The world-map popup closed: check again whether a park can be bought.
struct ParkAvailableToBeBoughtEvent {};

// The world map became available. Nothing in this game raises it (the map's
// button shows from the park's own state); analytics reports it when raised.
struct WorldMapUnlockedEvent {};

// The world-map button of the HUD was enabled.
struct WorldMapHudButtonActiveEvent {};

// The world-map popup was shown.
struct WorldMapPopUpEvent {};

// The go-to-world-map confirmation popup closed.
struct WorldMapCloseEvent {};

// ---- Music and sound requests (all heard by the sound player, ) ----

// Music or sound settings may have changed (settings popup; after a rewarded ad that was not shown or not watched to the end).
struct MusicStateChanged {};

// Switch the background playlist.
struct MusicRequest {
    std::string
        playlist{};  // playlist name (park playlist at park start and after a big show, show playlist during a show)
};

// Fade an audio mixer bus.
struct SoundFadeRequest {
    std::string bus{};     // bus name (the box-opening sequence uses "Ambience")
    float duration = 0.f;  // seconds (0.5 there)
    float from = 0.f;  // start volume factor
    float to = 0.f;  // end volume factor
};

// ---- Daily refresh, game speed and developers' switches ----

// The game clock entered a new calendar day.
struct OnDailyRefreshEvent {};

// The daily counters of the progress were reset.
struct RefreshDailyCountEvent {};

// The global game-speed factor changed (rocket boost on or off; developers' panel).
struct UpdateGameSpeed {};

// Developers' panel: show the park-full visuals.
struct DebugParkFullEvent {};

// Show or hide the road grid's debug view.
struct EnableGridDebugEvent {
    bool enableGridDebug = false;  // on or off
};

// Developers' panel: decoration debug view.
struct EnableDecorationDebugEvent {
    bool enableDecorationDebug = false;  // on or off
};

// The init processor has been initialised. Nothing raises it: the init step
// runs from its own initialise hook.
struct InitProcessorInit {};

}  // namespace GameEvents
