#pragma once
// Buildings: upgrades, timers, evolutions, placement notices and their menus.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "VEventManager/EventManager.h"
#include "Game/core/events/EventTypes.h"
#include "Game/types/InfluenceType.h"
#include "Game/types/MascotEffect.h"

namespace GameEvents {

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
    std::string rideId{};         // the building's analytics id
    std::string upgradeReason{};  // the module's analytics reason
    int32_t evolutionLevel = 0;   // the building's evolution level
    int32_t level = 0;            // the module's new level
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
    bool bought = false;  // the player paid for this copy (not a first free one, nor one taken from storage)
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

}  // namespace GameEvents
