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
class LoadingAnimationRequest : public VEventManager::GameEvent {
public:
    LoadingAnimationRequest(bool show_, std::string message_)
        : show(show_), message(std::move(message_)) {}

    bool show = false;  // true shows, false hides
    std::string message;  // text under the animation (for example "奖励正在下发中......" while a purchase is delivered, empty for none)
};

// Content preloading started or stopped.
class AssetsPreloadEvent : public VEventManager::GameEvent {
public:
    explicit AssetsPreloadEvent(bool loading_)
        : loading(loading_) {}

    bool loading = false;  // true while preloading
};

// One asset label's content finished downloading.
class CDNLoadingTime : public VEventManager::GameEvent {
public:
    CDNLoadingTime(std::string group_, int32_t time_)
        : group(std::move(group_)), time(time_) {}

    std::string group;  // the label
    int32_t time = 0;  // download time in whole seconds
};

// ---- Park lifecycle and park structure ----

// Park set-up is about to begin (raised by the slots manager's initialise hook).
class BeforeParkInitialised : public VEventManager::GameEvent {
public:
    explicit BeforeParkInitialised(int32_t parkId_)
        : parkId(parkId_) {}

    int32_t parkId = 0;  // always 1
};

// The road grid has recomputed its bounds for the new park.
class GridInitialised : public VEventManager::GameEvent {
public:
    explicit GridInitialised(Bustlefield::GridLayout* gridLayout_)
        : gridLayout(gridLayout_) {}

    Bustlefield::GridLayout* gridLayout = nullptr;  // the grid
};

// The park level is set up: the first area is unlocked if needed and locked areas are hidden. The signal on which every per-park service starts; raised once per park load.
class ParkInitialised : public VEventManager::GameEvent {
public:
    ParkInitialised(std::string parkId_, std::vector<std::string> listUnlockedExpansions_, Bustlefield::ParksSystem::ParkLayout* parkLayout_)
        : parkId(std::move(parkId_)), listUnlockedExpansions(std::move(listUnlockedExpansions_)), parkLayout(parkLayout_) {}

    std::string parkId;  // current park id
    std::vector<std::string> listUnlockedExpansions;  // ids of the unlocked areas
    Bustlefield::ParksSystem::ParkLayout* parkLayout = nullptr;  // the park's layout
};

// A control asks for a scene by its name (a park's level, the world map, the login). The park
// loader answers it with its own steps (splash, save, park popups), so no control loads a
// level behind its back; a scene it does not serve is refused with a logged error.
class LoadSceneRequest : public VEventManager::GameEvent {
public:
    LoadSceneRequest(std::string scene_, bool unloadOtherScenes_) : scene(std::move(scene_)), unloadOtherScenes(unloadOtherScenes_) {}

    std::string scene;
    bool unloadOtherScenes = false;  // the loader's switches always leave only the new park's scenes
};

// The park scene is about to go away (park switch, world map, reset).
class ParkUninitialised : public VEventManager::GameEvent {
public:
    ParkUninitialised(std::string parkId_, bool goingToWorldMap_)
        : parkId(std::move(parkId_)), goingToWorldMap(goingToWorldMap_) {}

    std::string parkId;  // the park being left
    bool goingToWorldMap = false;  // true when the world map is loaded next
};

// Park logic must stop (account, connection, conflict and maintenance popups, special-park results).
class ParkStoppedEvent : public VEventManager::GameEvent {
public:
    ParkStoppedEvent(std::string parkId_, Popup popupToWaitClosing_, bool exitPlayerSession_)
        : parkId(std::move(parkId_)), popupToWaitClosing(popupToWaitClosing_), exitPlayerSession(exitPlayerSession_) {}

    std::string parkId;  // current park
    Popup popupToWaitClosing{};  // popup whose closing the listeners wait for
    bool exitPlayerSession = false;  // true when the raiser has also stopped scheduled saving and paused the session
};

// The buildings that park expansions unlock have been set up for the new park.
class ParkUnlockableBuildingsSetupCompleted : public VEventManager::GameEvent {
};

// All saved buildings of the park have been placed (after ParkInitialised); visitors may start to spawn.
class AllParkBuildingsPlaced : public VEventManager::GameEvent {
public:
    explicit AllParkBuildingsPlaced(std::string parkId_)
        : parkId(std::move(parkId_)) {}

    std::string parkId;  // current park
};

// The initial visitors of the park have been spawned.
class ParkPrepopulationFinishedEvent : public VEventManager::GameEvent {
};

// The friend-referral stage rewards changed (the special-attraction slot listens).
class UpdateFriendReferralVisualsEvent : public VEventManager::GameEvent {
public:
    UpdateFriendReferralVisualsEvent(bool rewardAvailable_, std::string specialAttractionId_, bool firstRewardClaimed_)
        : rewardAvailable(rewardAvailable_), specialAttractionId(std::move(specialAttractionId_)),
          firstRewardClaimed(firstRewardClaimed_) {}

    bool rewardAvailable = false;  // a stage reward waits to be claimed
    std::string specialAttractionId;  // the attraction the referral grants
    bool firstRewardClaimed = false;  // the first stage reward has been claimed
};

// The task board has just unlocked its special attraction.
class TaskBoardSpecialAttractionUnlockedEvent : public VEventManager::GameEvent {
public:
    explicit TaskBoardSpecialAttractionUnlockedEvent(std::string specialAttractionId_)
        : specialAttractionId(std::move(specialAttractionId_)) {}

    std::string specialAttractionId;  // the attraction
};

// Refresh the park's slots (premium buildings were bought or restored outside an offer in the main park).
class ForceUpdateSlotsEvent : public VEventManager::GameEvent {
};

// Place the pending buildings of a premium slot (its purchase completed or its special attraction unlocked).
class PlaceBuildingsRequest : public VEventManager::GameEvent {
};

// The camera bounds of the level were computed.
class ParkUpdatedBounds : public VEventManager::GameEvent {
public:
    explicit ParkUpdatedBounds(Bounds bounds_)
        : bounds(bounds_) {}

    Bounds bounds;  // level bounds (centre and extents, shrunk by the camera settings' offset)
};

// A collider now blocks visitor paths.
class ObstacleAdded : public VEventManager::GameEvent {
public:
    explicit ObstacleAdded(Engine::Collider2D* collider_)
        : collider(collider_) {}

    Engine::Collider2D* collider = nullptr;  // the blocking collider
};

// A blocking collider went away.
class ObstacleRemoved : public VEventManager::GameEvent {
public:
    explicit ObstacleRemoved(Engine::Collider2D* collider_)
        : collider(collider_) {}

    Engine::Collider2D* collider = nullptr;  // the collider
};

// The visitor bus arrived or finished leaving.
class Bus : public VEventManager::GameEvent {
public:
    explicit Bus(bool visible_)
        : visible(visible_) {}

    bool visible = false;  // true when it arrives
};

// The visitor bus starts leaving.
class BusLeaveEvent : public VEventManager::GameEvent {
};

// The visitor bus arrives.
class BusArriveEvent : public VEventManager::GameEvent {
};

// ---- Areas, expansions and the park name ----

// Preview of the next park area (raised by an area's expand button after opening the upgrade menu).
class ParkPreviewExpansionEvent : public VEventManager::GameEvent {
public:
    ParkPreviewExpansionEvent(Bustlefield::ParksSystem::ParkExpansionInfo* fromParkExpansionInfo_, Bustlefield::ParksSystem::ParkExpansionInfo* toParkExpansionInfo_, Engine::Transform* exitButton_)
        : fromParkExpansionInfo(fromParkExpansionInfo_), toParkExpansionInfo(toParkExpansionInfo_), exitButton(exitButton_) {}

    Bustlefield::ParksSystem::ParkExpansionInfo* fromParkExpansionInfo = nullptr;  // the current area
    Bustlefield::ParksSystem::ParkExpansionInfo* toParkExpansionInfo = nullptr;  // the area previewed
    Engine::Transform* exitButton = nullptr;  // the exit button of the preview
};

// The area preview was cancelled.
class ParkCancelPreviewExpansionEvent : public VEventManager::GameEvent {
public:
    ParkCancelPreviewExpansionEvent(Bustlefield::ParksSystem::ParkExpansionInfo* fromParkExpansionInfo_, Bustlefield::ParksSystem::ParkExpansionInfo* toParkExpansionInfo_)
        : fromParkExpansionInfo(fromParkExpansionInfo_), toParkExpansionInfo(toParkExpansionInfo_) {}

    Bustlefield::ParksSystem::ParkExpansionInfo* fromParkExpansionInfo = nullptr;  // the current area
    Bustlefield::ParksSystem::ParkExpansionInfo* toParkExpansionInfo = nullptr;  // the area that was previewed
};

// An area expansion was confirmed and paid.
class ParkBeforeExpanded : public VEventManager::GameEvent {
public:
    explicit ParkBeforeExpanded(std::string id_)
        : id(std::move(id_)) {}

    std::string id;  // expansion id
};

// An area was unlocked in the park data (the first area at park start, a bought expansion, or all areas by the developers' panel).
class ParkExpanded : public VEventManager::GameEvent {
public:
    ParkExpanded(int32_t level_, std::string id_, bool isDefaultExpansion_, IParkActionTarget* actionTarget_)
        : level(level_), id(std::move(id_)), isDefaultExpansion(isDefaultExpansion_), actionTarget(actionTarget_) {}

    int32_t level = 0;  // number of unlocked areas
    std::string id;  // area id
    bool isDefaultExpansion = false;  // true for the first area at park start
    IParkActionTarget* actionTarget = nullptr;  // the unlocked area's chunk as park-action target, or none (first area at park start)
};

// An expansion preview started or was cancelled.
class OnPreviewExpansion : public VEventManager::GameEvent {
public:
    explicit OnPreviewExpansion(std::string newChunkId_)
        : newChunkId(std::move(newChunkId_)) {}

    std::string newChunkId;  // id of the previewed chunk, empty when cancelled
};

// A chunk's preview was hidden.
class OnPreviewExpansionClosed : public VEventManager::GameEvent {
};

// Developers' panel: unlock every area.
class CompleteAllExpansions : public VEventManager::GameEvent {
public:
    explicit CompleteAllExpansions(std::vector<const VModules::GameConfiguration::ConfigLoader::Expansions*> expansions_)
        : expansions(std::move(expansions_)) {}

    std::vector<const VModules::GameConfiguration::ConfigLoader::Expansions*> expansions;  // the Expansions configuration rows to unlock
};

// The expansion plate was confirmed while the tree-movement tutorial step runs.
class CompleTreeMoveEvent : public VEventManager::GameEvent {
};

// The park name was edited, reported when the upgrade menu closes.
class ParkNameChanged : public VEventManager::GameEvent {
public:
    ParkNameChanged(std::string parkName_, bool randomGeneration_)
        : parkName(std::move(parkName_)), randomGeneration(randomGeneration_) {}

    std::string parkName;  // new name
    bool randomGeneration = false;  // true when the name was generated
};

// The park name was typed or generated (already stored in the park data).
class ParkNameEdited : public VEventManager::GameEvent {
public:
    explicit ParkNameEdited(std::string parkName_)
        : parkName(std::move(parkName_)) {}

    std::string parkName;  // new name
};

// ---- Park registry and world map ----

// A special park became available and its countdown started.
class ParkTriggeredEvent : public VEventManager::GameEvent {
public:
    explicit ParkTriggeredEvent(std::string parkId_)
        : parkId(std::move(parkId_)) {}

    std::string parkId;  // the park
};

// A special park's data and special currency were cleared.
class ClearParkEvent : public VEventManager::GameEvent {
public:
    explicit ClearParkEvent(std::string parkId_)
        : parkId(std::move(parkId_)) {}

    std::string parkId;  // the park
};

// The current park changed.
class UpdateParkEvent : public VEventManager::GameEvent {
public:
    explicit UpdateParkEvent(std::string parkId_)
        : parkId(std::move(parkId_)) {}

    std::string parkId;  // new current park
};

// A persistent park was bought on the world map and entered.
class NewParkBoughtEvent : public VEventManager::GameEvent {
public:
    explicit NewParkBoughtEvent(std::string parkId_)
        : parkId(std::move(parkId_)) {}

    std::string parkId;  // the bought park
};

// A world-map action.
class WorldMapPressedEvent : public VEventManager::GameEvent {
public:
    WorldMapPressedEvent(std::string source_, std::string parkId_, std::string result_)
        : source(std::move(source_)), parkId(std::move(parkId_)), result(std::move(result_)) {}

    std::string source;  // opener of the go-to-world-map popup (empty on the other raises)
    std::string parkId;  // "worldMap" on the raises from the world map itself (empty from the popup)
    std::string result;  // "open", "purchase", "return", "park_change" or "not_enough_soft"
};

// The world map became available.
class WorldMapUnlockedEvent : public VEventManager::GameEvent {
};

// The world-map popup closed: check again whether a park can be bought.
class ParkAvailableToBeBoughtEvent : public VEventManager::GameEvent {
};

// The world-map button of the HUD was enabled.
class WorldMapHudButtonActiveEvent : public VEventManager::GameEvent {
};

// The world-map popup was shown.
class WorldMapPopUpEvent : public VEventManager::GameEvent {
};

// The go-to-world-map confirmation popup closed.
class WorldMapCloseEvent : public VEventManager::GameEvent {
};

// ---- Music and sound requests (all heard by the sound player, ) ----

// Music or sound settings may have changed (settings popup; after a rewarded ad that was not shown or not watched to the end).
class MusicStateChanged : public VEventManager::GameEvent {
};

// Switch the background playlist.
class MusicRequest : public VEventManager::GameEvent {
public:
    explicit MusicRequest(std::string playlist_)
        : playlist(std::move(playlist_)) {}

    std::string playlist;  // playlist name (park playlist at park start and after a big show, show playlist during a show)
};

// Fade an audio mixer bus.
class SoundFadeRequest : public VEventManager::GameEvent {
public:
    SoundFadeRequest(std::string bus_, float duration_, float from_, float to_)
        : bus(std::move(bus_)), duration(duration_), from(from_), to(to_) {}

    std::string bus;  // bus name (the box-opening sequence uses "Ambience")
    float duration = 0.f;  // seconds (0.5 there)
    float from = 0.f;  // start volume factor
    float to = 0.f;  // end volume factor
};

// ---- Daily refresh, game speed and developers' switches ----

// The game clock entered a new calendar day.
class OnDailyRefreshEvent : public VEventManager::GameEvent {
};

// The daily counters of the progress were reset.
class RefreshDailyCountEvent : public VEventManager::GameEvent {
};

// The global game-speed factor changed (rocket boost on or off; developers' panel).
class UpdateGameSpeed : public VEventManager::GameEvent {
};

// Developers' panel: show the park-full visuals.
class DebugParkFullEvent : public VEventManager::GameEvent {
};

// Show or hide the road grid's debug view.
class EnableGridDebugEvent : public VEventManager::GameEvent {
public:
    explicit EnableGridDebugEvent(bool enableGridDebug_)
        : enableGridDebug(enableGridDebug_) {}

    bool enableGridDebug = false;  // on or off
};

// Developers' panel: decoration debug view.
class EnableDecorationDebugEvent : public VEventManager::GameEvent {
public:
    explicit EnableDecorationDebugEvent(bool enableDecorationDebug_)
        : enableDecorationDebug(enableDecorationDebug_) {}

    bool enableDecorationDebug = false;  // on or off
};

// The init processor has been initialised.
class InitProcessorInit : public VEventManager::GameEvent {
};

}  // namespace GameEvents
