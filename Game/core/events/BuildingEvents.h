#pragma once
// Buildings, placement, mascots, the camera, touch input and menus.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "VEventManager/EventManager.h"
#include "Game/core/events/EventTypes.h"
#include "Game/types/InfluenceType.h"
#include "Game/types/MascotEffect.h"

namespace GameEvents {

// ---- Buildings, upgrades, timers and evolutions ----

// A build-menu button was shown and recorded as notified.
struct BuildingButtonNotified {
    Bustlefield::Menu::BuildingButton* buildingButton = nullptr;  // the button
};

// A build-menu button shows its notification icon.
struct BuildingButtonUnlocked {
    Bustlefield::Menu::BuildingButton* buildingButton = nullptr;  // the button
    bool isFirstFree = false;  // true when the building is the first free one
};

// A module upgrade was applied.
// A module upgrade was confirmed and paid (upgrade panel, or the lack popup
// after buying the shortfall); raised inside the payment, before the level is
// applied and `BuildingUpgraded` follows.
struct BuildingBeforeUpgraded {
    std::string buildingId{};  // the building
};

struct BuildingUpgraded {
    std::string buildingId{};                                                              // the building
    const VModules::GameConfiguration::ConfigLoader::Buildings* buildingConfig = nullptr;  // its configuration row
    std::string moduleId{};                                                                // the upgraded module
    const Bustlefield::ParkBuildings::BuildingModuleInfo* moduleInfo = nullptr;  // the module's new state
};

// A building timer was skipped for gems.
struct BuildingTimerSkipped {
    std::string buildingId{};  // the building
};

// A rewarded ad shortened a building timer.
struct BuildingSkipTime {
    std::string buildingId{};  // the building
};

// The value of one boost type of a building changed or was removed.
struct BoostsUpdatedEvent {
    BoostType boostType{};  // the boost (None, TicketPrice, ServiceTime, BoostBusVisitors)
};

// A mascot, trophy or other source put an effect on (or updated it); rides
// and the entrance turn it into a boost of their own.
struct BoostEffectUpdatedEvent {
    std::string effectApplierId{};              // the source
    Bustlefield::Gacha::MascotEffect effect{};  // what it does
    float value = 1.0f;  // multiplier
    std::string effectReceiverId{};                     // building id it is meant for; empty for every building
    Bustlefield::Gacha::InfluenceType influenceType{};  // what the source influences
};

// A timer was skipped.
struct SkipTimerEvent {
    std::string timerType{};      // kind of timer
    std::string result{};         // "ads" or "gems"
    int32_t gemsSpentToSkip = 0;  // gems paid (0 for ads)
    int32_t adSecondsSkipped = 0;  // seconds removed by the ad (0 for gems)
    int32_t timerSecondsBeforeSkipping = 0;  // seconds left before the skip
    std::string id{};                        // the building or timer id (empty from the popup)
};

// The skip-timer popup closed.
struct HideSkipTimerPopupEvent {
    bool purchased = false;  // true when the timer was skipped
};

// A building was placed: an attraction unlocked into a slot, a decoration placed (slot -1), or by the developers' panel.
struct BuildingPlaced {
    const VModules::GameConfiguration::ConfigLoader::Buildings* building = nullptr;  // its configuration row
    int32_t slotIndex = 0;  // 0-based slot, -1 for decorations
    bool placedFromCheat = false;  // true from the developers' panel
    IParkActionTarget* actionTarget = nullptr;  // the park-action target (the attraction), or none
    std::string objectName{};  // the placed object's scene name for a freely placed building; empty for a ride
};

// A building was removed (remove popup, conflict with a restored position, developers' panel).
struct BuildingRemoved {
    const VModules::GameConfiguration::ConfigLoader::Buildings* buildings = nullptr;  // its configuration row
    Bustlefield::ParkBuildings::Building* building = nullptr;  // the placed building
    int32_t slotIndex = 0;  // 0-based slot, -1 when there is no slot
    bool onConflict = false;  // true when removed because of a conflict
    // Set when the storing action has already written the save: the building named here only leaves the scene.
    std::string objectName{};
};

// A building became available (reward, bought attraction or decoration, fireworks unlock, bought after a lack-of-currency popup).
struct BuildingUnlocked {
    const VModules::GameConfiguration::ConfigLoader::Buildings* building = nullptr;  // its configuration row
    std::string name{};                                                              // placed object name, often empty
};

// A predefined scene building is listed as stashed in the park data and must be destroyed.
struct DestroyPredefinedBuildingEvent {
    std::string buildingName{};  // the scene object's name
};

// The player opened a built attraction.
struct BuildingOpened {
    const VModules::GameConfiguration::ConfigLoader::Buildings* building = nullptr;  // its configuration row
    IParkActionTarget* actionTarget = nullptr;  // the attraction
};

// Construction of a building ended.
struct BuildingBuilt {
    std::string buildingId{};                                                              // the building
    const VModules::GameConfiguration::ConfigLoader::Buildings* buildingConfig = nullptr;  // its configuration row
    int32_t slotIndex = 0;  // its slot
    bool skipped = false;  // true when the timer was skipped
};

// A photo booth became visible or was disabled.
struct PhotoBoothStateChanged {
    Bustlefield::ParkBuildings::PhotoBooth* photoBooth = nullptr;  // the booth
    bool active = false;  // true when visible
};

// A visitor paid for a photo at a photo booth.
struct PhotoBoothPhotoDoneEvent {};

// A building's renderer became visible or invisible to the camera.
struct BuildingVisibilityChange {
    std::string buildingId{};  // the building
    bool visible = false;  // new visibility
};

// An evolution was paid and starts.
struct EvolutionStarted {
    std::string buildingId{};                                                      // the building
    const Bustlefield::ParkBuildings::BuildingEvolutionInfo* evolution = nullptr;  // the evolution started
    IParkActionTarget* actionTarget = nullptr;  // the park-action target
    int32_t evolutionStep = 0;  // the evolution's step, for listeners that do not read the record
};

// An evolution finished building.
struct BuildingEvolvedEvent {
    std::string buildingId{};  // the building
};

// The player reopened an attraction after its evolution.
struct EvolutionFinished {
    std::string buildingId{};                                                              // the building
    const VModules::GameConfiguration::ConfigLoader::Buildings* buildingConfig = nullptr;  // its configuration row
    std::vector<const Bustlefield::ParkBuildings::BuildingEvolutionInfo*> evolutions{};    // the evolutions applied
    std::string moduleUnlockAnalyticReason{};  // reason reported for modules unlocked by it
};

// The evolved popup closed.
struct EvolutionPopupHidden {
    std::string buildingId{};  // the building
    int32_t newLevel = 0;  // its new top level
    IParkActionTarget* actionTarget = nullptr;  // the popup
};

// A premium slot's building was recorded as placed (purchase or special unlock).
struct PremiumBuildingInstalled {
    std::string buildingId{};  // the building
};

// A food stand finished its start-up restock.
struct BuildingInitialized {
    Bustlefield::ParkBuildings::Building* building = nullptr;  // the stand
    std::string buildingId{};                                  // its id
};

// A ride animation was switched on.
struct AttractionAnimationStart {
    std::string id{};  // the building id
};

// A ride animation was switched off.
struct AttractionAnimationEnd {
    std::string id{};  // the building id
};

// The upgrade menu closed.
struct UpgradeMenuClosed {
    std::string buildingId{};  // the selected building, or none
};

// A module button was pressed in the upgrade menu.
struct ModuleSelected {
    std::string attractionId{};  // the building
    std::string moduleId{};      // the module
    bool isLocked = false;  // true when the module is still locked
};

// A visitor took food away from a food stand.
struct FoodStandGaveFoodEvent {
    std::string foodStandId{};  // the stand
};

// Angry visitors were sent away from a ride's queue.
struct KickMadVisitorsOnQueueEvent {};

// Shards were spent on a ride.
struct RideShardsSpentEvent {
    std::string buildingId{};  // the ride
    int32_t value = 0;  // shards spent
    std::string reason{};  // "unlock_ride" or "evolution"
};

// A building reward was stashed into the player's storage.
struct BuildingRewardCompletedEvent {};

// The build-button notification may have changed.
struct UpdateMainMenuNotificationEvent {};

// A building was paid for; refresh the can-build notification.
struct UpdateCanBuildNotificationEvent {};

// Applied shards unlocked a building for the first time.
struct UnlockNewAttractionEvent {
    std::string buildId{};  // the building
};

// The magical-girl staff started or stopped working at an attraction.
struct MagicalGirlWorkerEvent {
    std::string buildId{};  // the attraction
    int32_t tickValue = 0;  // ticket-price multiplier (2 working, 1 stopped)
    int32_t serverTimeValue = 0;  // service-time factor (2 working, 1 stopped)
};

// An attraction was removed or started evolving (the magical-girl staff must leave it).
struct BuildRemoveToMagicalEvent {
    std::string buildId{};  // the attraction
};

// An attraction was placed or reopened (the magical-girl staff may pick it).
struct BuildPlaceToMagicalEvent {};

// The upgrade menu's fan-direction button was pressed.
struct FanSwitchDirectionEvent {
    Bustlefield::ParkBuildings::Building* building = nullptr;  // the selected fan
};

// ---- Placement, draggable objects and mascots ----

// Start the placement preview of a building from the build menu (neither stored nor placed).
struct PreviewBuilding {
    const VModules::GameConfiguration::ConfigLoader::Buildings* building = nullptr;  // its configuration row
    bool previewFromCheat = false;  // true from the developers' panel
};

// Place a stored (owned, not placed) building from the build menu.
struct PlacingStoredBuilding {
    const VModules::GameConfiguration::ConfigLoader::Buildings* building = nullptr;  // its configuration row
};

// The placement preview of an attraction or decoration was cancelled.
struct CancelPreviewBuilding {
    const VModules::GameConfiguration::ConfigLoader::Buildings* building = nullptr;  // its configuration row
};

// A decoration shows its confirm and cancel placement buttons.
struct ShowPlacementConfirmation {
    Bustlefield::ParksSystem::DecorationPlacement* placement = nullptr;  // the decoration's placement component
};

// Show the placement grid while a decoration is selected.
struct ToggleGrid {
    bool show = false;  // on or off
};

// A draggable object selected itself on a long press.
struct DraggableHold {
    Bustlefield::ParksSystem::Draggable* draggable = nullptr;  // the object
};

// A tappable object was tapped (not while an expansion preview is shown).
struct DraggableTapped {
    Bustlefield::ParksSystem::Draggable* draggable = nullptr;  // the object
};

// A drag started.
// An attraction drag started. Nothing raises or hears it: attractions are
// dragged as draggables (`DraggableDragStarted`).
struct AttractionDragStarted {
    int32_t attractionId = 0;  // the attraction
};

// An attraction drag ended. Nothing raises or hears it (see `DraggableDragFinished`).
struct AttractionDragFinished {
    int32_t attractionId = 0;  // the attraction
};

struct DraggableDragStarted {
    Bustlefield::ParksSystem::Draggable* draggable = nullptr;  // the object
};

// The object moved to a new snapped position during a drag.
struct DraggableDrag {
    Bustlefield::ParksSystem::Draggable* draggable = nullptr;  // the object
    Engine::Vector3 position{};                                // new world position
};

// A drag ended.
struct DraggableDragFinished {
    Bustlefield::ParksSystem::Draggable* draggable = nullptr;  // the object
    std::string analyticsType{};                               // kind reported to analytics
};

// A draggable object was selected or deselected.
struct DraggableSelected {
    Bustlefield::ParksSystem::Draggable* draggable = nullptr;  // the object
    bool selected = false;  // new state
};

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

// A placed trophy was put back into storage (remove popup, or conflict).
struct TrophyRemovedEvent {
    Bustlefield::ParkBuildings::TrophyBuilding* trophy = nullptr;  // the trophy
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

// The collection item popup closed.
struct CollectionItemPopupStatusEvent {
    std::string mascotId{};  // the mascot
    bool placed = false;  // true when it was placed
    std::string result{};  // the closing action
};

// ---- Camera and touch ----

// Pan the park camera to a world position.
struct CameraMove {
    Engine::Vector3 pos{};     // target position
    bool immediately = false;  // true jumps, false glides
    bool tempUnlockBounds = false;  // true lets the glide leave the camera bounds
};

// Make the park camera follow a transform.
struct CameraFollow {
    Engine::Transform* transform = nullptr;  // the target, none stops following
};

// Zoom the camera (orthographic size, tween of 0.5 s).
struct CameraZoom {
    float cameraSize = 0.f;  // new size, 0 returns to the size remembered at the last non-zero zoom
};

// A new staff member's unlock page closed: show the staff in the park.
struct UnlockStaffCameraMoveEvent {
    std::string m_staffId{};  // the staff id
};

// A touch began.
struct TouchStarted {
    Engine::Vector3 pos{};  // screen position (z 0)
};

// The tracked touch moved (each frame while held).
struct TouchMoved {
    Engine::Vector3 pos{};  // screen position (z 0)
};

// The tracked touch ended.
struct TouchEnded {
    Engine::Vector3 pos{};  // screen position (z 0)
};

// Block or unblock interface touches.
struct BlockUITouches {
    bool block = false;  // on or off
    bool closeUI = false;  // true makes a touch on the blocker close the open menus
};

// Close the open menus.
struct CloseUI {};

// ---- Menus and interface ----

// An in-game menu opened or closed.
struct MenuStatusChanged {
    MenuElement type{};  // the menu
    bool active = false;  // true when open
    Engine::Transform* m_rect = nullptr;  // the item layout of the buildings menu, else none
};

// Open an in-game menu.
// Open the upgrade menu of a building. Nothing raises or hears it: a tap on a
// building opens the menu through `OpenMenuRequest`.
struct OpenUpgradeMenu {
    Bustlefield::ParkBuildings::Building* building = nullptr;  // the building
};

struct OpenMenuRequest {
    MenuElement id{};  // the menu
    bool switchingMenu = false;  // true when switching tabs
};

// Close one in-game menu.
struct CloseMenuRequest {
    MenuElement id{};  // the menu
    bool switchingMenu = false;  // true when switching tabs
};

// Close every open menu.
struct CloseAllMenuRequest {};

// A popup was forced open after a gems skip.
struct PopUpForceOpen {
    Popup type{};  // the popup
};

// Show a short floating text.
struct ShowFloatingMessage {
    std::string key{};          // localization key (empty when customString is used)
    std::string identifier{};   // message id
    float secondsToShow = 0.f;  // display time in seconds (every raiser passes 0)
    std::string customString{};  // literal text shown instead of the key (for example "资源加载失败，请稍后再试！")
};

// Hide a floating text by id.
struct HideFloatingMessage {
    std::string identifier{};  // message id
};

// A top-right HUD button was shown or hidden; lay the column out again.
struct UpdateHUDTopRightVerticalEvent {};

// The settings popup's community button was pressed, or the popup closed without it.
struct SettingsPopupPressedEvent {
    bool discordPressed = false;  // true when the button was pressed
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
