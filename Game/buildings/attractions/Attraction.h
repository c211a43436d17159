#pragma once
// A ride standing in a park: the placed building that runs its four-state
// cycle every frame. Idle (Inactive) until a visitor boards from the last
// slot of its queue; boarding goes on while it charges (Charging) until the
// seats are full or the time runs out; its moving parts run the ride's laps
// (Service); then its riders get off one at a time into the hub's exit zone
// (Exiting), and it starts again. Riders are hidden from the park and shown
// as figures on the seats. At most one visitor boards and one leaves per
// frame. The ride answers its queue (working, ticket), sends away visitors
// who went mad in the queue, and opens its upgrades menu on a tap.
//
// Staff working at the ride (MagicalGirlWorkerEvent) multiply the ticket and
// the cycle speed. The speed-up rocket (the park session's game speed)
// shortens every state taken on entry.
//
// Removal and the start of an evolution send every seated rider back to the
// pool, so no rider body is lost. Main thread: the per-frame callback.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Time/DateTime.h"
#include "Game/buildings/Boosts.h"
#include "Game/buildings/placed/Building.h"
#include "Game/core/faces/IParkActionTarget.h"
#include "Game/core/faces/IPlayerActions.h"
#include "Game/core/faces/RideService.h"
#include "Game/core/faces/TouchTargets.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/core/events/PopupEvents.h"

namespace Engine { class SpriteRenderer; class Animation; class AnimationClip; }
namespace GameEvents { struct MagicalGirlWorkerEvent; struct EvolutionStarted; struct BoostEffectUpdatedEvent; }
namespace GameEvents {
struct BuildingTimerSkipped; struct BuildingSkipTime; struct BuildingUpgraded; struct BuildingPlaced;
struct BuildingOpened; struct EvolutionFinished; struct ShowTokenFeedback; struct CurrencyChanged; struct UpgradeMenuClosed;
}  // namespace GameEvents
namespace Engine::DI { class Container; }
namespace Bustlefield::Popups { struct PopupStatusChanged; }
namespace Bustlefield::Clock { class IServerTimerManager; }
namespace Bustlefield::Currencies { class IPlayerCurrencyManager; }
namespace Bustlefield::Progress { class BuildingsData; }
namespace Bustlefield::ParkBuildings { struct UpdateBuildingShardsLevelEvent; }
namespace Bustlefield::ParkFeatures { class IParkRevenueBoosterService; class IFireworksFestivalIncome; }

namespace Bustlefield::ParkBuildings {
class UnderConstructionFactory;

class BuildingModule;
class IPhotoBooth;
class IRideMotion;

enum class AttractionState : int32_t { Inactive = 0, Charging = 1, Service = 2, Exiting = 3 };

class Attraction : public Building, public IRideTapTarget, public IRideService, public IBoostable, public IParkActionTarget {
public:
    // The tokens a park action on this ride won (placed, opened, evolved): their effect plays at the ride.
    void ShowFeedback(int value) override;
    // The ride is the slots' preview, or the preview being loaded.
    bool IsSlotPreview() const;
    // The confirm button of the placement panel over a locked ride, once its buttons stand.
    Engine::Transform* PlacementConfirmControl() override;
    struct StateSettings {
        AttractionState state = AttractionState::Inactive;
        float time = 0;  // seconds
    };

    // ---- set on the object ----
    std::vector<StateSettings> m_stateSettings{{AttractionState::Inactive, 0},
                                               {AttractionState::Charging, 0},
                                               {AttractionState::Service, 0},
                                               {AttractionState::Exiting, 0}};
    std::vector<Engine::SpriteRenderer*> m_attractionVisitors;  // the rider figures; their count is MaxLoad
    std::vector<Engine::Ref<Engine::GameObject>> m_attractionSeats;
    bool m_putVRHelmet = false;
    bool m_switchStateOnLoad = true;
    BuildingModule* m_buildingModule = nullptr;  // the hub on the parent object when empty
    // The ride's main animation (optional): one clip while it serves (a clip cycle per lap), one outside.
    Engine::Animation* m_animation = nullptr;
    std::shared_ptr<Engine::AnimationClip> m_attractionWithVisitorsAnimationClip;
    std::shared_ptr<Engine::AnimationClip> m_attractionWithoutVisitorsAnimationClip;

    // ---- state ----
    AttractionState State() const { return m_activeState; }
    int Load() const { return m_load; }
    int MaxLoad() const { return static_cast<int>(m_attractionVisitors.size()); }
    float StateTime() const { return m_stateTime; }
    float UnloadCooldown() const { return m_unloadCooldown; }
    const std::vector<Engine::Ref<Visitors::VisitorGeneric>>& VisitorsOnAttraction() const { return m_visitorsOnAttraction; }
    int TicketPriceMultiplier() const { return magicalTicketPriceMultiplier; }
    int ServerTimeFactor() const { return magicalServerTime; }
    bool IsInitialized() const { return m_isInitialized; }

    // ---- what the queue asks ----
    // Halls that run their own cycle (the cinema, the concert stage) answer these themselves.
    virtual bool IsWorking() const;
    virtual int64_t TicketPrice() const;
    bool RideIsWorking() const override { return IsWorking(); }
    int64_t RideTicketPrice() const override { return TicketPrice(); }

    // ---- boosts: kept in the stat block; the hub's marker shows while one is on ----
    void AddBoost(const std::string& boostApplierId, BoostType boostType, InfluenceType influenceType,
                  float value) override;
    void RemoveBoost(const std::string& boostApplierId, BoostType boostType) override;
    const std::vector<BoostInfo>& GetBoostsInfo() const override;
    // The marker is on exactly while the open ride carries a boost from a source that influences rides, or
    // while a park-wide income boost (the fireworks show, a revenue booster) multiplies its tickets.
    virtual void CheckBoostAffected();
    bool ShowsBoostMarker() const { return m_boostMarkerShown; }

    // ---- tap ----
    using Building::OnTap;
    void OnTap() override;

    // ---- cycle ----
    virtual void SetState(AttractionState state, bool evolutionStarted = false);
    void NextState();
    virtual void UpdateState(float deltaTime);
    virtual void SetLoad(int load);
    virtual bool TryAddVisitor(Visitors::VisitorGeneric* forcedVisitor);
    bool AddVisitor(Visitors::VisitorGeneric* forcedVisitor);
    bool CanBeServed(Visitors::VisitorGeneric* visitor) const;
    void ReleaseVisitor();
    void ApplyMoodToVisitor(Visitors::VisitorGeneric* visitor) const;
    void AssignVisitorExitZone(Visitors::VisitorGeneric* visitor);
    void KickMadVisitorsOnQueue();
    virtual void SetVisitorMood(int index, const std::string& sprite);
    void ResetVisitors();
    virtual void OnVisitorAdded(Visitors::VisitorGeneric* visitor);
    // Every seated rider back to the pool, the load 0 (removal, evolution start).
    void DropSeatedVisitors();
    // ---- photo booth (on the hub; its exit zone releases past it) ----
    IPhotoBooth* GetPhotoBooth() const;
    // A photo price of at least 1, a booth and its exit zone.
    bool HavePhotoBooth() const;
    bool ShouldGoToPhotoBooth(Visitors::VisitorGeneric* visitor) const;

    // ---- motion and values ----
    void SetAttractionOperationTime();
    virtual void ApplyModuleValues();
    // The hub's looks that follow the module values: the TV beside a long queue (mad-time
    // coefficient above 1, put after the queue's last slot), the photo booth while a photo has a
    // price, the VR ticket booths while riders may get a helmet.
    void UpdateModulesVisual();
    float GetAttractionSpeed() const;
    void SetAttractionAnimation(bool enabled, bool evolutionStarted);

    // One frame of the cycle (Update passes the frame time).
    virtual void Tick(float deltaTime);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnMagicalGirlWorkerEvent(const GameEvents::MagicalGirlWorkerEvent& e);
    // Mascots' and trophies' effects meant for this ride (the entrance hears them itself).
    virtual void OnBoostEffectUpdatedEvent(const GameEvents::BoostEffectUpdatedEvent& e);
    void OnEvolutionStartedEvent(const GameEvents::EvolutionStarted& e);

    // ---- construction, opening and evolution (AttractionConstruction.cpp) ----
    // The saved flags drive the ride: locked (preview) → building (site, timer)
    // → waiting to be opened (wrapped) → open; an evolution closes it again
    // (site) → waiting to be reopened (wrapped) → open.
    // Shown while the ride is open (and hidden while it is built or evolved).
    std::vector<Engine::Ref<Engine::GameObject>> m_visualsObjects;

    bool Locked() const { return m_locked; }
    bool IsBuilding() const { return m_building; }
    bool IsEvolving() const { return m_evolving; }
    bool ShouldOpen() const { return m_shouldOpen; }
    bool ShouldReopen() const { return m_shouldReopen; }
    Engine::DateTime BuildDate() const { return m_buildDate; }
    Engine::DateTime EvolveDate() const { return m_evolveDate; }
    // The record is opened, not evolving and reopened.
    bool Isopen() const;
    // The construction or evolution site standing for the ride, or null.
    Engine::GameObject* ConstructionSite() const { return m_constructionSite.Get(); }
    Engine::GameObject* EvolutionSite() const { return m_evolutionSite.Get(); }

    // The building's own services, then the ledger and the clock of the ride.
    void InjectFrom(Engine::DI::Container& container) override;

    void OnConfirmPlacement();
    void OnCancelPlacement();
    void TryToBuild();
    // Builds in the given slot: the confirmation's slot, kept while the skip popup is up.
    void TryToBuild(int slotIndex, bool waitedForBuilders);
    // The slot a confirmation builds in: the selected one, else the slot this preview stands in.
    ParksSystem::Slot* ConfirmedSlot() const;
    void CheckBuildingBuilt();
    void BuildingBuilt(bool skipped);
    void ClearnBuildVisuals();
    static int32_t OpenArrtactionGetStar(const Progress::BuildingsData& record);
    void UpdateBuildingState();
    void UpdateVisualsState();
    void UpdateEntranceArrows();
    void UpdateOpenAttractionVisuals();
    void OnTapAttractionOpen();

    void UpdateEvolveState();
    void CheckBuildingEvolved();
    void BuildingEvolved(bool skipped);
    void OnReopenButton();
    int64_t EvolutionCost() const;
    bool HasEnoughCurrencyForEvolution() const;
    int64_t GetCurrencyLimit() const;
    bool OnCurrencyUIChange(bool sufficient);
    void CheckUpgradeNotification();

    void OnBuildingTimerSkipped(const GameEvents::BuildingTimerSkipped& e);
    void OnBuildingSkipTime(const GameEvents::BuildingSkipTime& e);
    void OnPopupStatusChanged(const Popups::PopupStatusChanged& e);
    void OnBuildingUpgradedEvent(const GameEvents::BuildingUpgraded& e);
    // Its construction was started (by the placing action): the site, the timer and the state follow the record.
    void OnBuildingPlaced(const GameEvents::BuildingPlaced& e);
    void OnBuildingOpened(const GameEvents::BuildingOpened& e);
    void OnEvolutionFinished(const GameEvents::EvolutionFinished& e);
    void OnShowTokenFeedback(const GameEvents::ShowTokenFeedback& e);
    void OnUpdateBuildingShardsLevel(const UpdateBuildingShardsLevelEvent& e);
    void OnCurrencyChanged(const GameEvents::CurrencyChanged& e);
    void OnUpgradeMenuClosed(const GameEvents::UpgradeMenuClosed& e);

    // The upgrade effect at the ride, one at a time.
    void OnBuildingUpgradedEffect();
    bool UpgradeEffectPlaying() const { return !m_upEffectFinish; }

    // The hub's queue takes the building's mood data (an error line without one).
    void InitMoodData();
    // One warning (once per run) when a ride that boards riders has no rider
    // figures, naming it.
    void WarnWithoutRiders() const;
    virtual bool BoardsRiders() const { return true; }
    // The hub's queue ids (unique id, + "_exit", + "_photobooth") and the exit zones' mood data.
    void InitHubQueues();
    // A running ride's service time and vehicles follow a new speed (the fraction still to run stays).
    virtual void ApplyBoostSpeedValues();

    // ---- the idle animation ----
    // Plays while the ride is open (built, opened, not evolving), whether or not anyone rides;
    // the clip is the player's own when none is given.
    Engine::Animation* m_idleAnimation = nullptr;
    std::shared_ptr<Engine::AnimationClip> m_attractionIdleAnimationClip;
    bool IdleAnimationPlaying() const;
    void UpdateIdleAnimation(bool open);

    // ---- the starting animation ----
    // Played from its start each time a run begins (a multi-cart ride: each cart's), when there is one.
    Engine::Animation* m_onStartAnimation = nullptr;
    static constexpr const char* kStartingClip = "Rides/RideStart";
    void TriggerStartingAnimation();

    // ---- glasses on the rider figures ----
    // The overlay over each figure, in figure order: a sprite child of the figure, made when it has none.
    std::vector<Engine::SpriteRenderer*> m_attractionVisitorGlassess;
    std::string m_vrHelmetSprite = "Glyphs/1F97D";
    std::string m_glasses3DSprite = "Glyphs/1F453";
    Engine::Vector3 m_glassesPosition{0, 0.05f, 0};
    // What a rider wears on its face: the VR helmet's sprite, the 3D glasses', or none.
    std::string GlassesSpriteOf(const Visitors::VisitorGeneric* visitor) const;
    // The ride shows its placing, opening and reopening buttons over itself (else a tap takes those steps).
    bool HasStepButtons() const { return m_hasStepButtons; }
    // A ride without a hub shows its own step buttons as its flags say (placing, opening, reopening).
    void ShowOwnStepButtons();
    // Figure `index`'s overlay shows the sprite at the glasses' place just above the face (none hides it).
    void SetFigureGlasses(int index, const std::string& sprite);

protected:
    // The ride's first frame: flags from the record, the site when not working, the visual states.
    void StartConstructionState();
    void SubscribeConstruction(bool on);
    // Null for a hall that keeps no building record of its own (UsesBuildingRecord false).
    std::shared_ptr<Progress::BuildingsData> Record() const;
    // A hall the level places itself and the player never builds (the cinema) counts as open.
    virtual bool UsesBuildingRecord() const { return true; }
    Engine::DateTime Now() const;
    bool InMainPark() const;
    void PayOpeningStars(bool evolution);
    void PlayEffect(const char* effect);

    // A ride without a saved record (a test bench, a display model) counts as open.
    bool m_locked = false;
    bool m_building = false;
    bool m_evolving = false;
    bool m_shouldOpen = false;
    bool m_shouldReopen = false;
    bool m_buildOnSkip = false;
    // The slot confirmed before the skip popup: the selection may change while it is up.
    int m_buildOnSkipSlot = -1;
    bool m_upEffectFinish = true;
    bool m_hasStepButtons = false;
    Engine::DateTime m_buildDate;
    Engine::DateTime m_evolveDate;
    Engine::Ref<Engine::GameObject> m_constructionSite;
    Engine::Ref<Engine::GameObject> m_evolutionSite;
    Currencies::IPlayerCurrencyManager* m_currencyManager = nullptr;
    Clock::IServerTimerManager* m_serverTimerManager = nullptr;
    // A construction or evolution site made by the factory under parent; null, logged, without one.
    Engine::GameObject* CreateSite(const std::string& templateName, Engine::Transform* parent);
    Actions::IPlayerActions* m_actions = nullptr;
    ParkFeatures::IParkRevenueBoosterService* m_revenueBoosters = nullptr;
    ParkFeatures::IFireworksFestivalIncome* m_fireworks = nullptr;
    // The base parks' construction-site factory (the build and evolution scaffolds).
    UnderConstructionFactory* m_underConstructionFactory = nullptr;

private:
    bool m_boostMarkerShown = false;
    AttractionState m_activeState = AttractionState::Inactive;
    std::vector<Engine::Ref<Visitors::VisitorGeneric>> m_visitorsOnAttraction;
    std::vector<Visitors::VisitorGeneric*> m_listMadVisitorsKicked;
    std::vector<IRideMotion*> m_motions;
    int m_load = 0;
    float m_stateTime = 0;
    float m_unloadTime = 0;
    float m_unloadCooldown = 0;
    int magicalTicketPriceMultiplier = 1;
    int magicalServerTime = 1;
    bool m_isInitialized = false;
    VEventManager::Subscriptions m_subscriptions;
    VEventManager::Subscriptions m_constructionSubscriptions;
};

}  // namespace Bustlefield::ParkBuildings
