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
class BuildingButtonNotified : public VEventManager::GameEvent {
public:
    explicit BuildingButtonNotified(Bustlefield::Menu::BuildingButton* buildingButton_)
        : buildingButton(buildingButton_) {}

    Bustlefield::Menu::BuildingButton* buildingButton = nullptr;  // the button
};

// A build-menu button shows its notification icon.
class BuildingButtonUnlocked : public VEventManager::GameEvent {
public:
    BuildingButtonUnlocked(Bustlefield::Menu::BuildingButton* buildingButton_, bool isFirstFree_)
        : buildingButton(buildingButton_), isFirstFree(isFirstFree_) {}

    Bustlefield::Menu::BuildingButton* buildingButton = nullptr;  // the button
    bool isFirstFree = false;  // true when the building is the first free one
};

// A module upgrade was applied.
class BuildingUpgraded : public VEventManager::GameEvent {
public:
    BuildingUpgraded(std::string buildingId_, const VModules::GameConfiguration::ConfigLoader::Buildings* buildingConfig_, std::string moduleId_, const Bustlefield::ParkBuildings::BuildingModuleInfo* moduleInfo_)
        : buildingId(std::move(buildingId_)), buildingConfig(buildingConfig_), moduleId(std::move(moduleId_)), moduleInfo(moduleInfo_) {}

    std::string buildingId;  // the building
    const VModules::GameConfiguration::ConfigLoader::Buildings* buildingConfig = nullptr;  // its configuration row
    std::string moduleId;  // the upgraded module
    const Bustlefield::ParkBuildings::BuildingModuleInfo* moduleInfo = nullptr;  // the module's new state
};

// A building timer was skipped for gems.
class BuildingTimerSkipped : public VEventManager::GameEvent {
public:
    explicit BuildingTimerSkipped(std::string buildingId_)
        : buildingId(std::move(buildingId_)) {}

    std::string buildingId;  // the building
};

// A rewarded ad shortened a building timer.
class BuildingSkipTime : public VEventManager::GameEvent {
public:
    explicit BuildingSkipTime(std::string buildingId_)
        : buildingId(std::move(buildingId_)) {}

    std::string buildingId;  // the building
};

// The value of one boost type of a building changed or was removed.
class BoostsUpdatedEvent : public VEventManager::GameEvent {
public:
    explicit BoostsUpdatedEvent(BoostType boostType_)
        : boostType(boostType_) {}

    BoostType boostType{};  // the boost (None, TicketPrice, ServiceTime, BoostBusVisitors)
};

// A mascot, trophy or other source put an effect on (or updated it); rides
// and the entrance turn it into a boost of their own.
class BoostEffectUpdatedEvent : public VEventManager::GameEvent {
public:
    BoostEffectUpdatedEvent(std::string effectApplierId_, Bustlefield::Gacha::MascotEffect effect_, float value_,
                            std::string effectReceiverId_, Bustlefield::Gacha::InfluenceType influenceType_)
        : effectApplierId(std::move(effectApplierId_)), effect(effect_), value(value_),
          effectReceiverId(std::move(effectReceiverId_)), influenceType(influenceType_) {}

    std::string effectApplierId;  // the source
    Bustlefield::Gacha::MascotEffect effect{};  // what it does
    float value = 1.0f;  // multiplier
    std::string effectReceiverId;  // building id it is meant for; empty for every building
    Bustlefield::Gacha::InfluenceType influenceType{};  // what the source influences
};

// A timer was skipped.
class SkipTimerEvent : public VEventManager::GameEvent {
public:
    SkipTimerEvent(std::string timerType_, std::string result_, int32_t gemsSpentToSkip_, int32_t adSecondsSkipped_, int32_t timerSecondsBeforeSkipping_, std::string id_)
        : timerType(std::move(timerType_)), result(std::move(result_)), gemsSpentToSkip(gemsSpentToSkip_), adSecondsSkipped(adSecondsSkipped_), timerSecondsBeforeSkipping(timerSecondsBeforeSkipping_), id(std::move(id_)) {}

    std::string timerType;  // kind of timer
    std::string result;  // "ads" or "gems"
    int32_t gemsSpentToSkip = 0;  // gems paid (0 for ads)
    int32_t adSecondsSkipped = 0;  // seconds removed by the ad (0 for gems)
    int32_t timerSecondsBeforeSkipping = 0;  // seconds left before the skip
    std::string id;  // the building or timer id (empty from the popup)
};

// The skip-timer popup closed.
class HideSkipTimerPopupEvent : public VEventManager::GameEvent {
public:
    explicit HideSkipTimerPopupEvent(bool purchased_)
        : purchased(purchased_) {}

    bool purchased = false;  // true when the timer was skipped
};

// A building was placed: an attraction unlocked into a slot, a decoration placed (slot -1), or by the developers' panel.
class BuildingPlaced : public VEventManager::GameEvent {
public:
    BuildingPlaced(const VModules::GameConfiguration::ConfigLoader::Buildings* building_, int32_t slotIndex_, bool placedFromCheat_, IParkActionTarget* actionTarget_,
                   std::string objectName_ = {})
        : building(building_), slotIndex(slotIndex_), placedFromCheat(placedFromCheat_), actionTarget(actionTarget_), objectName(std::move(objectName_)) {}

    const VModules::GameConfiguration::ConfigLoader::Buildings* building = nullptr;  // its configuration row
    int32_t slotIndex = 0;  // 0-based slot, -1 for decorations
    bool placedFromCheat = false;  // true from the developers' panel
    IParkActionTarget* actionTarget = nullptr;  // the park-action target (the attraction), or none
    std::string objectName;  // the placed object's scene name for a freely placed building; empty for a ride
};

// A building was removed (remove popup, conflict with a restored position, developers' panel).
class BuildingRemoved : public VEventManager::GameEvent {
public:
    BuildingRemoved(const VModules::GameConfiguration::ConfigLoader::Buildings* buildings_, Bustlefield::ParkBuildings::Building* building_, int32_t slotIndex_, bool onConflict_,
                    std::string objectName_ = {})
        : buildings(buildings_), building(building_), slotIndex(slotIndex_), onConflict(onConflict_), objectName(std::move(objectName_)) {}

    const VModules::GameConfiguration::ConfigLoader::Buildings* buildings = nullptr;  // its configuration row
    Bustlefield::ParkBuildings::Building* building = nullptr;  // the placed building
    int32_t slotIndex = 0;  // 0-based slot, -1 when there is no slot
    bool onConflict = false;  // true when removed because of a conflict
    // Set when the storing action has already written the save: the building named here only leaves the scene.
    std::string objectName;
};

// A building became available (reward, bought attraction or decoration, fireworks unlock, bought after a lack-of-currency popup).
class BuildingUnlocked : public VEventManager::GameEvent {
public:
    BuildingUnlocked(const VModules::GameConfiguration::ConfigLoader::Buildings* building_, std::string name_)
        : building(building_), name(std::move(name_)) {}

    const VModules::GameConfiguration::ConfigLoader::Buildings* building = nullptr;  // its configuration row
    std::string name;  // placed object name, often empty
};

// A predefined scene building is listed as stashed in the park data and must be destroyed.
class DestroyPredefinedBuildingEvent : public VEventManager::GameEvent {
public:
    explicit DestroyPredefinedBuildingEvent(std::string buildingName_)
        : buildingName(std::move(buildingName_)) {}

    std::string buildingName;  // the scene object's name
};

// The player opened a built attraction.
class BuildingOpened : public VEventManager::GameEvent {
public:
    BuildingOpened(const VModules::GameConfiguration::ConfigLoader::Buildings* building_, IParkActionTarget* actionTarget_)
        : building(building_), actionTarget(actionTarget_) {}

    const VModules::GameConfiguration::ConfigLoader::Buildings* building = nullptr;  // its configuration row
    IParkActionTarget* actionTarget = nullptr;  // the attraction
};

// Construction of a building ended.
class BuildingBuilt : public VEventManager::GameEvent {
public:
    BuildingBuilt(std::string buildingId_, const VModules::GameConfiguration::ConfigLoader::Buildings* buildingConfig_, int32_t slotIndex_, bool skipped_)
        : buildingId(std::move(buildingId_)), buildingConfig(buildingConfig_), slotIndex(slotIndex_), skipped(skipped_) {}

    std::string buildingId;  // the building
    const VModules::GameConfiguration::ConfigLoader::Buildings* buildingConfig = nullptr;  // its configuration row
    int32_t slotIndex = 0;  // its slot
    bool skipped = false;  // true when the timer was skipped
};

// An attraction drag started.
class AttractionDragStarted : public VEventManager::GameEvent {
public:
    explicit AttractionDragStarted(int32_t attractionId_)
        : attractionId(attractionId_) {}

    int32_t attractionId = 0;  // the attraction
};

// An attraction drag ended.
class AttractionDragFinished : public VEventManager::GameEvent {
public:
    explicit AttractionDragFinished(int32_t attractionId_)
        : attractionId(attractionId_) {}

    int32_t attractionId = 0;  // the attraction
};

// A photo booth became visible or was disabled.
class PhotoBoothStateChanged : public VEventManager::GameEvent {
public:
    PhotoBoothStateChanged(Bustlefield::ParkBuildings::PhotoBooth* photoBooth_, bool active_)
        : photoBooth(photoBooth_), active(active_) {}

    Bustlefield::ParkBuildings::PhotoBooth* photoBooth = nullptr;  // the booth
    bool active = false;  // true when visible
};

// A visitor paid for a photo at a photo booth.
class PhotoBoothPhotoDoneEvent : public VEventManager::GameEvent {
};

// A building's renderer became visible or invisible to the camera.
class BuildingVisibilityChange : public VEventManager::GameEvent {
public:
    BuildingVisibilityChange(std::string buildingId_, bool visible_)
        : buildingId(std::move(buildingId_)), visible(visible_) {}

    std::string buildingId;  // the building
    bool visible = false;  // new visibility
};

// An evolution was paid and starts.
class EvolutionStarted : public VEventManager::GameEvent {
public:
    EvolutionStarted(std::string buildingId_, const Bustlefield::ParkBuildings::BuildingEvolutionInfo* evolution_, IParkActionTarget* actionTarget_,
                     int32_t evolutionStep_ = 0)
        : buildingId(std::move(buildingId_)), evolution(evolution_), actionTarget(actionTarget_), evolutionStep(evolutionStep_) {}

    std::string buildingId;  // the building
    const Bustlefield::ParkBuildings::BuildingEvolutionInfo* evolution = nullptr;  // the evolution started
    IParkActionTarget* actionTarget = nullptr;  // the park-action target
    int32_t evolutionStep = 0;  // the evolution's step, for listeners that do not read the record
};

// An evolution finished building.
class BuildingEvolvedEvent : public VEventManager::GameEvent {
public:
    explicit BuildingEvolvedEvent(std::string buildingId_)
        : buildingId(std::move(buildingId_)) {}

    std::string buildingId;  // the building
};

// The player reopened an attraction after its evolution.
class EvolutionFinished : public VEventManager::GameEvent {
public:
    EvolutionFinished(std::string buildingId_, const VModules::GameConfiguration::ConfigLoader::Buildings* buildingConfig_, std::vector<const Bustlefield::ParkBuildings::BuildingEvolutionInfo*> evolutions_, std::string moduleUnlockAnalyticReason_)
        : buildingId(std::move(buildingId_)), buildingConfig(buildingConfig_), evolutions(std::move(evolutions_)), moduleUnlockAnalyticReason(std::move(moduleUnlockAnalyticReason_)) {}

    std::string buildingId;  // the building
    const VModules::GameConfiguration::ConfigLoader::Buildings* buildingConfig = nullptr;  // its configuration row
    std::vector<const Bustlefield::ParkBuildings::BuildingEvolutionInfo*> evolutions;  // the evolutions applied
    std::string moduleUnlockAnalyticReason;  // reason reported for modules unlocked by it
};

// The evolved popup closed.
class EvolutionPopupHidden : public VEventManager::GameEvent {
public:
    EvolutionPopupHidden() = default;  // the raiser fills the fields before raising

    std::string buildingId;  // the building
    int32_t newLevel = 0;  // its new top level
    IParkActionTarget* actionTarget = nullptr;  // the popup
};

// A premium slot's building was recorded as placed (purchase or special unlock).
class PremiumBuildingInstalled : public VEventManager::GameEvent {
public:
    PremiumBuildingInstalled() = default;  // the raiser fills the fields before raising

    std::string buildingId;  // the building
};

// A food stand finished its start-up restock.
class BuildingInitialized : public VEventManager::GameEvent {
public:
    BuildingInitialized(Bustlefield::ParkBuildings::Building* building_, std::string buildingId_)
        : building(building_), buildingId(std::move(buildingId_)) {}

    Bustlefield::ParkBuildings::Building* building = nullptr;  // the stand
    std::string buildingId;  // its id
};

// A ride animation was switched on.
class AttractionAnimationStart : public VEventManager::GameEvent {
public:
    explicit AttractionAnimationStart(std::string id_)
        : id(std::move(id_)) {}

    std::string id;  // the building id
};

// A ride animation was switched off.
class AttractionAnimationEnd : public VEventManager::GameEvent {
public:
    explicit AttractionAnimationEnd(std::string id_)
        : id(std::move(id_)) {}

    std::string id;  // the building id
};

// The upgrade menu closed.
class UpgradeMenuClosed : public VEventManager::GameEvent {
public:
    explicit UpgradeMenuClosed(std::string buildingId_)
        : buildingId(std::move(buildingId_)) {}

    std::string buildingId;  // the selected building, or none
};

// A module button was pressed in the upgrade menu.
class ModuleSelected : public VEventManager::GameEvent {
public:
    ModuleSelected(std::string attractionId_, std::string moduleId_, bool isLocked_)
        : attractionId(std::move(attractionId_)), moduleId(std::move(moduleId_)), isLocked(isLocked_) {}

    std::string attractionId;  // the building
    std::string moduleId;  // the module
    bool isLocked = false;  // true when the module is still locked
};

// Open the upgrade menu of a building.
class OpenUpgradeMenu : public VEventManager::GameEvent {
public:
    explicit OpenUpgradeMenu(Bustlefield::ParkBuildings::Building* building_)
        : building(building_) {}

    Bustlefield::ParkBuildings::Building* building = nullptr;  // the building
};

// A visitor took food away from a food stand.
class FoodStandGaveFoodEvent : public VEventManager::GameEvent {
public:
    explicit FoodStandGaveFoodEvent(std::string foodStandId_)
        : foodStandId(std::move(foodStandId_)) {}

    std::string foodStandId;  // the stand
};

// Angry visitors were sent away from a ride's queue.
class KickMadVisitorsOnQueueEvent : public VEventManager::GameEvent {
};

// Shards were spent on a ride.
class RideShardsSpentEvent : public VEventManager::GameEvent {
public:
    RideShardsSpentEvent(std::string buildingId_, int32_t value_, std::string reason_)
        : buildingId(std::move(buildingId_)), value(value_), reason(std::move(reason_)) {}

    std::string buildingId;  // the ride
    int32_t value = 0;  // shards spent
    std::string reason;  // "unlock_ride" or "evolution"
};

// A building reward was stashed into the player's storage.
class BuildingRewardCompletedEvent : public VEventManager::GameEvent {
};

// The build-button notification may have changed.
class UpdateMainMenuNotificationEvent : public VEventManager::GameEvent {
};

// A building was paid for; refresh the can-build notification.
class UpdateCanBuildNotificationEvent : public VEventManager::GameEvent {
};

// Applied shards unlocked a building for the first time.
class UnlockNewAttractionEvent : public VEventManager::GameEvent {
public:
    explicit UnlockNewAttractionEvent(std::string buildId_)
        : buildId(std::move(buildId_)) {}

    std::string buildId;  // the building
};

// The magical-girl staff started or stopped working at an attraction.
class MagicalGirlWorkerEvent : public VEventManager::GameEvent {
public:
    MagicalGirlWorkerEvent(std::string buildId_, int32_t tickValue_, int32_t serverTimeValue_)
        : buildId(std::move(buildId_)), tickValue(tickValue_), serverTimeValue(serverTimeValue_) {}

    std::string buildId;  // the attraction
    int32_t tickValue = 0;  // ticket-price multiplier (2 working, 1 stopped)
    int32_t serverTimeValue = 0;  // service-time factor (2 working, 1 stopped)
};

// An attraction was removed or started evolving (the magical-girl staff must leave it).
class BuildRemoveToMagicalEvent : public VEventManager::GameEvent {
public:
    explicit BuildRemoveToMagicalEvent(std::string buildId_)
        : buildId(std::move(buildId_)) {}

    std::string buildId;  // the attraction
};

// An attraction was placed or reopened (the magical-girl staff may pick it).
class BuildPlaceToMagicalEvent : public VEventManager::GameEvent {
};

// The upgrade menu's fan-direction button was pressed.
class FanSwitchDirectionEvent : public VEventManager::GameEvent {
public:
    explicit FanSwitchDirectionEvent(Bustlefield::ParkBuildings::Building* building_)
        : building(building_) {}

    Bustlefield::ParkBuildings::Building* building = nullptr;  // the selected fan
};

// ---- Placement, draggable objects and mascots ----

// Start the placement preview of a building from the build menu (neither stored nor placed).
class PreviewBuilding : public VEventManager::GameEvent {
public:
    PreviewBuilding(const VModules::GameConfiguration::ConfigLoader::Buildings* building_, bool previewFromCheat_)
        : building(building_), previewFromCheat(previewFromCheat_) {}

    const VModules::GameConfiguration::ConfigLoader::Buildings* building = nullptr;  // its configuration row
    bool previewFromCheat = false;  // true from the developers' panel
};

// Place a stored (owned, not placed) building from the build menu.
class PlacingStoredBuilding : public VEventManager::GameEvent {
public:
    explicit PlacingStoredBuilding(const VModules::GameConfiguration::ConfigLoader::Buildings* building_)
        : building(building_) {}

    const VModules::GameConfiguration::ConfigLoader::Buildings* building = nullptr;  // its configuration row
};

// The placement preview of an attraction or decoration was cancelled.
class CancelPreviewBuilding : public VEventManager::GameEvent {
public:
    explicit CancelPreviewBuilding(const VModules::GameConfiguration::ConfigLoader::Buildings* building_)
        : building(building_) {}

    const VModules::GameConfiguration::ConfigLoader::Buildings* building = nullptr;  // its configuration row
};

// A decoration shows its confirm and cancel placement buttons.
class ShowPlacementConfirmation : public VEventManager::GameEvent {
public:
    explicit ShowPlacementConfirmation(Bustlefield::ParksSystem::DecorationPlacement* placement_)
        : placement(placement_) {}

    Bustlefield::ParksSystem::DecorationPlacement* placement = nullptr;  // the decoration's placement component
};

// Show the placement grid while a decoration is selected.
class ToggleGrid : public VEventManager::GameEvent {
public:
    explicit ToggleGrid(bool show_)
        : show(show_) {}

    bool show = false;  // on or off
};

// A draggable object selected itself on a long press.
class DraggableHold : public VEventManager::GameEvent {
public:
    explicit DraggableHold(Bustlefield::ParksSystem::Draggable* draggable_)
        : draggable(draggable_) {}

    Bustlefield::ParksSystem::Draggable* draggable = nullptr;  // the object
};

// A tappable object was tapped (not while an expansion preview is shown).
class DraggableTapped : public VEventManager::GameEvent {
public:
    explicit DraggableTapped(Bustlefield::ParksSystem::Draggable* draggable_)
        : draggable(draggable_) {}

    Bustlefield::ParksSystem::Draggable* draggable = nullptr;  // the object
};

// A drag started.
class DraggableDragStarted : public VEventManager::GameEvent {
public:
    explicit DraggableDragStarted(Bustlefield::ParksSystem::Draggable* draggable_)
        : draggable(draggable_) {}

    Bustlefield::ParksSystem::Draggable* draggable = nullptr;  // the object
};

// The object moved to a new snapped position during a drag.
class DraggableDrag : public VEventManager::GameEvent {
public:
    DraggableDrag(Bustlefield::ParksSystem::Draggable* draggable_, Engine::Vector3 position_)
        : draggable(draggable_), position(position_) {}

    Bustlefield::ParksSystem::Draggable* draggable = nullptr;  // the object
    Engine::Vector3 position;  // new world position
};

// A drag ended.
class DraggableDragFinished : public VEventManager::GameEvent {
public:
    DraggableDragFinished(Bustlefield::ParksSystem::Draggable* draggable_, std::string analyticsType_)
        : draggable(draggable_), analyticsType(std::move(analyticsType_)) {}

    Bustlefield::ParksSystem::Draggable* draggable = nullptr;  // the object
    std::string analyticsType;  // kind reported to analytics
};

// A draggable object was selected or deselected.
class DraggableSelected : public VEventManager::GameEvent {
public:
    DraggableSelected(Bustlefield::ParksSystem::Draggable* draggable_, bool selected_)
        : draggable(draggable_), selected(selected_) {}

    Bustlefield::ParksSystem::Draggable* draggable = nullptr;  // the object
    bool selected = false;  // new state
};

// Preview placing a mascot from the collection.
class PreviewMascot : public VEventManager::GameEvent {
public:
    explicit PreviewMascot(const VModules::GameConfiguration::ConfigLoader::Mascots* mascot_)
        : mascot(mascot_) {}

    const VModules::GameConfiguration::ConfigLoader::Mascots* mascot = nullptr;  // its configuration row
};

// A mascot was placed in the park.
class MascotPlaced : public VEventManager::GameEvent {
public:
    MascotPlaced(const VModules::GameConfiguration::ConfigLoader::Mascots* mascot_, Engine::GameObject* placedObject_)
        : mascot(mascot_), placedObject(placedObject_) {}

    const VModules::GameConfiguration::ConfigLoader::Mascots* mascot = nullptr;  // its configuration row
    Engine::GameObject* placedObject = nullptr;  // the placed mascot in the scene
};

// A placed mascot was removed (remove popup, or conflict).
class MascotRemoved : public VEventManager::GameEvent {
public:
    MascotRemoved(Bustlefield::Mascot::Mascot* mascot_, bool onConflict_)
        : mascot(mascot_), onConflict(onConflict_) {}

    Bustlefield::Mascot::Mascot* mascot = nullptr;  // the mascot
    bool onConflict = false;  // true when removed because of a conflict
};

// A placed trophy was put back into storage (remove popup, or conflict).
class TrophyRemovedEvent : public VEventManager::GameEvent {
public:
    TrophyRemovedEvent(Bustlefield::ParkBuildings::TrophyBuilding* trophy_, bool onConflict_)
        : trophy(trophy_), onConflict(onConflict_) {}

    Bustlefield::ParkBuildings::TrophyBuilding* trophy = nullptr;  // the trophy
    bool onConflict = false;  // true when removed because of a conflict
};

// A placed mascot's boost changed with its level.
class MascotBoostUpdated : public VEventManager::GameEvent {
public:
    MascotBoostUpdated(std::string boostApplierId_, float value_)
        : boostApplierId(std::move(boostApplierId_)), value(value_) {}

    std::string boostApplierId;  // the mascot id
    float value = 0.f;  // new boost value
};

// A mascot put its hat on a visitor.
class MascotGaveHat : public VEventManager::GameEvent {
public:
    explicit MascotGaveHat(std::string mascotId_)
        : mascotId(std::move(mascotId_)) {}

    std::string mascotId;  // the mascot
};

// Applied shards brought a mascot to level 1 (first unlock).
class UnlockNewMascotEvent : public VEventManager::GameEvent {
public:
    explicit UnlockNewMascotEvent(std::string mascotId_)
        : mascotId(std::move(mascotId_)) {}

    std::string mascotId;  // the mascot
};

// The collection item popup closed.
class CollectionItemPopupStatusEvent : public VEventManager::GameEvent {
public:
    CollectionItemPopupStatusEvent(std::string mascotId_, bool placed_, std::string result_)
        : mascotId(std::move(mascotId_)), placed(placed_), result(std::move(result_)) {}

    std::string mascotId;  // the mascot
    bool placed = false;  // true when it was placed
    std::string result;  // the closing action
};

// ---- Camera and touch ----

// Pan the park camera to a world position.
class CameraMove : public VEventManager::GameEvent {
public:
    CameraMove(Engine::Vector3 pos_, bool immediately_, bool tempUnlockBounds_)
        : pos(pos_), immediately(immediately_), tempUnlockBounds(tempUnlockBounds_) {}

    Engine::Vector3 pos;  // target position
    bool immediately = false;  // true jumps, false glides
    bool tempUnlockBounds = false;  // true lets the glide leave the camera bounds
};

// Make the park camera follow a transform.
class CameraFollow : public VEventManager::GameEvent {
public:
    explicit CameraFollow(Engine::Transform* transform_)
        : transform(transform_) {}

    Engine::Transform* transform = nullptr;  // the target, none stops following
};

// Zoom the camera (orthographic size, tween of 0.5 s).
class CameraZoom : public VEventManager::GameEvent {
public:
    explicit CameraZoom(float cameraSize_)
        : cameraSize(cameraSize_) {}

    float cameraSize = 0.f;  // new size, 0 returns to the size remembered at the last non-zero zoom
};

// A new staff member's unlock page closed: show the staff in the park.
class UnlockStaffCameraMoveEvent : public VEventManager::GameEvent {
public:
    explicit UnlockStaffCameraMoveEvent(std::string m_staffId_)
        : m_staffId(std::move(m_staffId_)) {}

    std::string m_staffId;  // the staff id
};

// A touch began.
class TouchStarted : public VEventManager::GameEvent {
public:
    explicit TouchStarted(Engine::Vector3 pos_)
        : pos(pos_) {}

    Engine::Vector3 pos;  // screen position (z 0)
};

// The tracked touch moved (each frame while held).
class TouchMoved : public VEventManager::GameEvent {
public:
    explicit TouchMoved(Engine::Vector3 pos_)
        : pos(pos_) {}

    Engine::Vector3 pos;  // screen position (z 0)
};

// The tracked touch ended.
class TouchEnded : public VEventManager::GameEvent {
public:
    explicit TouchEnded(Engine::Vector3 pos_)
        : pos(pos_) {}

    Engine::Vector3 pos;  // screen position (z 0)
};

// Block or unblock interface touches.
class BlockUITouches : public VEventManager::GameEvent {
public:
    BlockUITouches(bool block_, bool closeUI_)
        : block(block_), closeUI(closeUI_) {}

    bool block = false;  // on or off
    bool closeUI = false;  // true makes a touch on the blocker close the open menus
};

// Close the open menus.
class CloseUI : public VEventManager::GameEvent {
};

// ---- Menus and interface ----

// An in-game menu opened or closed.
class MenuStatusChanged : public VEventManager::GameEvent {
public:
    MenuStatusChanged(MenuElement type_, bool active_, Engine::Transform* m_rect_)
        : type(type_), active(active_), m_rect(m_rect_) {}

    MenuElement type{};  // the menu
    bool active = false;  // true when open
    Engine::Transform* m_rect = nullptr;  // the item layout of the buildings menu, else none
};

// Open an in-game menu.
class OpenMenuRequest : public VEventManager::GameEvent {
public:
    OpenMenuRequest(MenuElement id_, bool switchingMenu_)
        : id(id_), switchingMenu(switchingMenu_) {}

    MenuElement id{};  // the menu
    bool switchingMenu = false;  // true when switching tabs
};

// Close one in-game menu.
class CloseMenuRequest : public VEventManager::GameEvent {
public:
    CloseMenuRequest(MenuElement id_, bool switchingMenu_)
        : id(id_), switchingMenu(switchingMenu_) {}

    MenuElement id{};  // the menu
    bool switchingMenu = false;  // true when switching tabs
};

// Close every open menu.
class CloseAllMenuRequest : public VEventManager::GameEvent {
};

// A popup was forced open after a gems skip.
class PopUpForceOpen : public VEventManager::GameEvent {
public:
    explicit PopUpForceOpen(Popup type_)
        : type(type_) {}

    Popup type{};  // the popup
};

// Show a short floating text.
class ShowFloatingMessage : public VEventManager::GameEvent {
public:
    ShowFloatingMessage(std::string key_, std::string identifier_, float secondsToShow_, std::string customString_)
        : key(std::move(key_)), identifier(std::move(identifier_)), secondsToShow(secondsToShow_), customString(std::move(customString_)) {}

    std::string key;  // localization key (empty when customString is used)
    std::string identifier;  // message id
    float secondsToShow = 0.f;  // display time in seconds (every raiser passes 0)
    std::string customString;  // literal text shown instead of the key (for example "资源加载失败，请稍后再试！")
};

// Hide a floating text by id.
class HideFloatingMessage : public VEventManager::GameEvent {
public:
    explicit HideFloatingMessage(std::string identifier_)
        : identifier(std::move(identifier_)) {}

    std::string identifier;  // message id
};

// A top-right HUD button was shown or hidden; lay the column out again.
class UpdateHUDTopRightVerticalEvent : public VEventManager::GameEvent {
};

// The settings popup's community button was pressed, or the popup closed without it.
class SettingsPopupPressedEvent : public VEventManager::GameEvent {
public:
    explicit SettingsPopupPressedEvent(bool discordPressed_)
        : discordPressed(discordPressed_) {}

    bool discordPressed = false;  // true when the button was pressed
};

// Preview placing a trophy building from the trophy list.
class PreviewTrophyEvent : public VEventManager::GameEvent {
public:
    explicit PreviewTrophyEvent(const VModules::GameConfiguration::ConfigLoader::Trophies* trophy_)
        : trophy(trophy_) {}

    const VModules::GameConfiguration::ConfigLoader::Trophies* trophy = nullptr;  // its configuration row
};

// A trophy building was placed in the park.
class TrophyPlacedEvent : public VEventManager::GameEvent {
public:
    TrophyPlacedEvent(const VModules::GameConfiguration::ConfigLoader::Trophies* trophy_, Engine::GameObject* placedObject_,
                      const Bustlefield::Mascot::TrophyProgressionData* tierData_)
        : trophy(trophy_), placedObject(placedObject_), tierData(tierData_) {}

    const VModules::GameConfiguration::ConfigLoader::Trophies* trophy = nullptr;  // its configuration row
    Engine::GameObject* placedObject = nullptr;  // the placed object
    const Bustlefield::Mascot::TrophyProgressionData* tierData = nullptr;  // its progression tier, or none
};

// The placement preview of a trophy was cancelled.
class CancelPreviewTrophyEvent : public VEventManager::GameEvent {
public:
    explicit CancelPreviewTrophyEvent(std::string trophyId_)
        : trophyId(std::move(trophyId_)) {}

    std::string trophyId;  // the trophy's id
};

}  // namespace GameEvents
