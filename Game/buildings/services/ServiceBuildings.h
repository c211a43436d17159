#pragma once
// Service buildings without a queue: seats (benches and hot tubs), toilets
// and the wishing well. A visitor touching the building's body is served at
// once when a seat or stall is free and the visitor may enter; seat and stall
// timers run in the fixed physics step. Visits are recorded on the visitor by
// the building's unique id, so a visitor uses one placed building once.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Game/buildings/placed/Building.h"
#include "Game/visitors/body/ColliderVisitors.h"
#include "Game/buildings/Boosts.h"
#include "Game/buildings/services/ServiceEffects.h"
#include "Game/core/faces/TouchTargets.h"
#include "Game/ui/widgets/CurrencyWidgets.h"
#include "Game/types/Food.h"
#include "Game/types/MoodComponent.h"
#include "Game/visitors/body/CoinTossRecord.h"
#include "Game/core/faces/IWishingWellInstance.h"
#include "Game/parks/draggables/Draggable.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/parks/DraggableEvents.h"
#include "Game/events/buildings/MascotPlacementEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"

namespace Engine { class SpriteRenderer; class Collider2D; }
namespace Bustlefield::Currencies { class IPlayerCurrencyManager; }
class Config;
namespace GameEvents { struct BuildingUpgraded; struct MascotBoostUpdated; struct DraggableSelected; struct DraggableDragStarted; struct DraggableDragFinished; struct TutorialFinished; }
namespace Bustlefield::ParkFeatures { class IParkRevenueBoosterService; }
namespace Bustlefield::Currencies { class ICurrencyViewFactory; }

namespace Bustlefield::ParkBuildings {

using Visitors::Food;
class SeatsVisualPerLevel;

// The visitor touching a building's body, when it is a visitor ("Player" tag, a body component).
Visitors::VisitorGeneric* TouchingVisitor(Engine::Collider2D* other);

// What a seat building keeps per occupied seat.
struct SeatedVisitor {
    Engine::Ref<Visitors::VisitorGeneric> visitor;
    float remainingTime = 0;
    bool Empty() const { return !visitor.Get(); }
};

// Shared by benches and hot tubs: seats filled lowest first, each timed by
// the configured service time, or, with a service time of 0, released when
// every listed mood component is spent.
class SeatBuilding : public Building {
public:
    std::vector<Visitors::MoodComponent> m_componentsToCheck;

    bool VisitorCanEnter(Visitors::VisitorGeneric* visitor, bool alreadyInQueue) override;
    void KickVisitors() override;
    void OnSelected() override { m_selected = true; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(Engine::Collider2D* other) override { TryTakeSeat(other); }
    void OnTriggerStay2D(Engine::Collider2D* other) override { TryTakeSeat(other); }

    // Seats a visitor touching the body (the contact handler; public for tests).
    bool TakeSeat(Visitors::VisitorGeneric* visitor);
    void VisitorLeft(Visitors::VisitorGeneric* visitor);
    int32_t Load() const { return m_load; }
    bool IsFixedTime() const { return m_isFixedTime; }
    const std::vector<SeatedVisitor>& Occupants() const { return m_visitors; }
    // The seat index of a seated visitor, or -1.
    int32_t SeatOf(const Visitors::VisitorGeneric* visitor) const;
    void SetSelected(bool selected) { m_selected = selected; }
    bool Selected() const { return m_selected; }
    // The event handlers (public for the bus and for tests).
    void OnSeatDraggableSelected(const GameEvents::DraggableSelected& e);
    void OnSeatBuildingUpgraded(const GameEvents::BuildingUpgraded& e);
    const UpgradeBurst& Burst() const { return m_upgradeBurst; }

protected:
    // Its own draggable selected or deselected (after the flag is set).
    virtual void OnOwnDraggableSelected(bool /*selected*/) {}
    // The seat count may have changed: layouts and seated visitors follow.
    virtual void OnSeatsChanged() = 0;
    virtual void UseSeat(Visitors::VisitorGeneric* visitor) = 0;
    virtual void LeaveSeatOf(Visitors::VisitorGeneric* visitor) = 0;
    virtual void PlaceOnSeat(Visitors::VisitorGeneric* visitor, int32_t seat) = 0;
    virtual void Unseat(Visitors::VisitorGeneric* visitor, int32_t seat) = 0;
    virtual Engine::Vector3 SeatGroupCentre(int32_t seat) const;
    // Whether a seated visitor leaves before its time is up.
    virtual bool MustLeaveEarly(Visitors::VisitorGeneric* visitor) const;
    virtual bool LeavesOnCriticalMood() const = 0;
    int32_t SeatCount();
    bool ComponentsSpent(Visitors::VisitorGeneric* visitor) const;
    void TryTakeSeat(Engine::Collider2D* other);

    std::vector<SeatedVisitor> m_visitors;
    int32_t m_load = 0;
    bool m_isFixedTime = false;
    float m_serviceTime = 0;
    UpgradeBurst m_upgradeBurst;
    VEventManager::Subscriptions m_subscriptions;
};

// A bench: seat objects and drawing orders from its seat layout; a visitor
// leaves after the service time, or at once when its mood turns critically bad.
class BenchVariableTime : public SeatBuilding {
public:
    SeatsVisualPerLevel* m_seatsPerLevel = nullptr;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // While its draggable is dragged the seated visitors are hidden; dropped, they sit down again.
    void OnBenchDragStarted(const GameEvents::DraggableDragStarted& e);
    void OnBenchDragFinished(const GameEvents::DraggableDragFinished& e);
    // Every seated visitor shown and back on its seat (after a drag or a selection change).
    void ReseatVisitors();

protected:
    void UseSeat(Visitors::VisitorGeneric* visitor) override;
    void LeaveSeatOf(Visitors::VisitorGeneric* visitor) override;
    void PlaceOnSeat(Visitors::VisitorGeneric* visitor, int32_t seat) override;
    void Unseat(Visitors::VisitorGeneric* visitor, int32_t seat) override;
    Engine::Vector3 SeatGroupCentre(int32_t seat) const override;
    bool LeavesOnCriticalMood() const override { return true; }
    void OnSeatsChanged() override;
    void OnOwnDraggableSelected(bool selected) override;

private:
    bool OwnDraggable(const void* draggable) const;
    Engine::Routine ReseatAtEndOfFrame();
    VEventManager::Subscriptions m_subscriptions;
};

// A hot tub: the visitor is hidden and drawn as the seat's picture; a
// critically bad mood does not cut the soak short.
class HotTub : public SeatBuilding {
public:
    std::vector<Engine::Ref<Engine::GameObject>> m_seats;
    std::vector<Engine::Ref<Engine::GameObject>> m_visitorsInSeats;
    Engine::Ref<Engine::GameObject> m_ambientSound;
    void Start() override;

protected:
    void UseSeat(Visitors::VisitorGeneric* visitor) override;
    void LeaveSeatOf(Visitors::VisitorGeneric* visitor) override;
    void PlaceOnSeat(Visitors::VisitorGeneric* visitor, int32_t seat) override;
    void Unseat(Visitors::VisitorGeneric* visitor, int32_t seat) override;
    Engine::Vector3 SeatGroupCentre(int32_t seat) const override;
    bool LeavesOnCriticalMood() const override { return false; }
    void OnSeatsChanged() override;
    void ShowSeatPicture(int32_t seat, bool shown);
    void UpdateAmbient();
};

// A toilet: a visitor allowed in disappears into the lowest free stall for
// the service time and reappears where it went in.
class Toilet : public Building {
public:
    struct ToiletVisitor {
        Engine::Ref<Visitors::VisitorGeneric> visitor;
        float timer = -1;
        Engine::Vector3 enteredAt{};
        void Dispose() { visitor = nullptr; }
    };
    // A service time of 0 would never count down and keep the stall for good.
    static constexpr float kMinServiceTime = 0.5f;

    std::vector<Engine::Ref<Engine::SpriteRenderer>> m_occupationIndicators;
    Engine::Color m_emptyColor{0.4f, 0.9f, 0.4f, 1};
    Engine::Color m_occupiedColor{0.95f, 0.3f, 0.3f, 1};
    Engine::Ref<Engine::GameObject> m_usedVFX;
    int32_t m_maxUsers = 1;

    bool VisitorCanEnter(Visitors::VisitorGeneric* visitor, bool alreadyInQueue) override;
    void KickVisitors() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    // Every walker touching the building asks each step: with every stall taken
    // (most of the time) the answer is no before the visitor is looked at.
    void OnTriggerEnter2D(Engine::Collider2D* other) override {
        if (m_hasStalls && GetFreeInd() >= 0) TryEnter(TouchingVisitor(other));
    }
    void OnTriggerStay2D(Engine::Collider2D* other) override {
        if (m_hasStalls && GetFreeInd() >= 0) TryEnter(TouchingVisitor(other));
    }

    bool TryEnter(Visitors::VisitorGeneric* visitor);
    bool IsOccupied(int32_t stall) const;
    bool IsAnyOccupied() const;
    int32_t GetFreeInd() const;
    void UpdateIndicators();
    virtual void UpdateIndicator(int32_t stall);
    void ReleaseVisitor(int32_t stall);
    void OccupyToilet(int32_t stall, Visitors::VisitorGeneric* visitor);
    const std::vector<ToiletVisitor>& Users() const { return m_users; }
    float StallTime() const { return m_stallTime; }

protected:
    std::vector<ToiletVisitor> m_users;
    bool m_hasStalls = false;
    float m_stallTime = kMinServiceTime;
};

// A toilet whose light show plays while any stall is in use.
class MusicalToilet : public Toilet {
public:
    Engine::Ref<Engine::GameObject> m_lightsAnimation;
    void UpdateIndicator(int32_t stall) override;
};

// A wishing well: each visitor lingering in its toss zone throws one coin
// worth the ticket price scaled by its mood; the pile waits in the well until
// the player collects it into the park's soft currency.
class WishingWell;

// The well's collect button: a tap on it (within its radius, while it shows)
// moves the well's pile into the park's coins.
class WishingWellCollectButton : public Engine::Behaviour, public ILikeTapTarget {
public:
    float m_tapRadius = 0.6f;

    void SetWell(WishingWell* well) { m_well = well; }
    Engine::Vector3 TapPosition() const override { return transform()->position(); }
    float TapRadius() const override { return m_tapRadius; }
    void OnLikeTapped() override;

    void OnEnable() override { LikeTapTargets::Add(this); }
    void OnDisable() override { LikeTapTargets::Remove(this); }
    void OnDestroy() override {
        LikeTapTargets::Remove(this);
        m_well = nullptr;
    }

private:
    WishingWell* m_well = nullptr;
};

class WishingWell : public Building,
                    public ParksSystem::ITappableSetter,
                    public ParksSystem::IWishingWellInstance,
                    public UIWidgets::ICurrencyUIChanger {
public:
    Engine::Ref<Engine::GameObject> m_collectVisuals;
    Engine::Ref<Engine::GameObject> m_coinImpactPoint;
    Engine::Ref<Engine::GameObject> m_upgradeArrowContainer;
    Engine::Ref<Engine::GameObject> m_upgradeArrow;
    Engine::Ref<Engine::GameObject> m_currencyVFXParent;
    // The picture of the park's soft currency beside the pile (its sprite follows the park).
    Engine::Ref<Engine::SpriteRenderer> m_currencyItem;
    WishingWellCollectButton* m_collectButton = nullptr;
    // The effect played on collection (a template address; a copy is made on the first frame).
    std::string m_collectEffect = "Prefabs/Effects/WishingWellCollect";
    bool m_triggerTutorial = false;

    void InjectFrom(Engine::DI::Container& container) override;
    bool VisitorCanEnter(Visitors::VisitorGeneric* visitor, bool alreadyInQueue) override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnSelected() override { UpdateVisuals(); }

    // ---- ICurrencyUIChanger: the upgrade arrow shows while the cheapest upgrade is affordable ----
    int64_t GetCurrencyLimit() const override;
    bool OnCurrencyUIChange(bool sufficient) override;
    // Some module of the well can be upgraded now.
    void CheckUpgradeState();
    bool CanUpgrade() const { return m_canUpgrade; }
    // The collect button's tap: collects, plays the effect and the coin sound.
    void OnCollectButton();
    void OnWellBuildingUpgraded(const GameEvents::BuildingUpgraded& e);
    void OnWellTutorialFinished(const GameEvents::TutorialFinished& e);
    Engine::GameObject* CollectVFX() const { return m_collectVFX.Get(); }
    const UpgradeBurst& Burst() const { return m_upgradeBurst; }
    void OnTriggerEnter2D(Engine::Collider2D* other) override { VisitorStayInAura(NoteVisitor(other)); }
    void OnTriggerStay2D(Engine::Collider2D* other) override;
    void OnTriggerExit2D(Engine::Collider2D* other) override { m_standing.Forget(other); }

    // The toss zone's report: one coin per visitor per well. Returns the coins added.
    int64_t VisitorStayInAura(Visitors::VisitorGeneric* visitor);
    // The visitors that tossed here under the well's id (see CoinTossRecord).
    const Visitors::CoinTossRecord& Tossers() const { return *m_tossers; }
    // The collect button: the pile goes into the park's soft currency. False with nothing to collect.
    bool Collect();
    void UpdateVisuals();
    int64_t AccumulatedIncome() const { return m_accumulatedIncome; }
    void SetCurrencyManager(Currencies::IPlayerCurrencyManager* manager) { m_playerCurrencyManager = manager; }
    void SetRevenueBooster(ParkFeatures::IParkRevenueBoosterService* booster) { m_parkRevenueBoosterService = booster; }
    // floor(coefficient × ticket × booster × visitor multiplier).
    static int64_t CoinAmount(float coefficient, int64_t ticketPrice, float boosterMultiplier, float visitorMultiplier);

    // The well's tutorial holds the player's taps on the well and its draggable while it frames the well.
    void SetTappable(bool tappable) override;
    bool IsTappable() const { return !m_notTappable; }
    bool TriggerTutorial() const override { return m_triggerTutorial; }
    WishingWell* AsWishingWell() override { return this; }

private:
    int64_t m_accumulatedIncome = 0;
    Currencies::IPlayerCurrencyManager* m_playerCurrencyManager = nullptr;
    ::Config* m_wellConfig = nullptr;
    ParkFeatures::IParkRevenueBoosterService* m_parkRevenueBoosterService = nullptr;
    Currencies::ICurrencyViewFactory* m_currencyViewFactory = nullptr;
    UIWidgets::CurrencyUIChanger* m_currencyChanger = nullptr;
    Engine::Ref<Engine::GameObject> m_collectVFX;
    UpgradeBurst m_upgradeBurst;
    bool m_canUpgrade = false;
    bool m_upgradeAffordable = false;
    VEventManager::Subscriptions m_subscriptions;
    // Nearly every stay in the zone is of a visitor that tossed here already:
    // this answers those without reading the visitor. Shared with the
    // visitors' weak handles, which take themselves off it.
    std::shared_ptr<Visitors::CoinTossRecord> m_tossers = std::make_shared<Visitors::CoinTossRecord>();
    // The visitor of each collider standing in the zone, so that a stay of
    // one that tossed here is told without a read of the walker's object.
    Visitors::ColliderVisitors m_standing;
    Visitors::VisitorGeneric* NoteVisitor(Engine::Collider2D* other);
};

// The stock bar of a food stand: its scale's x is the share of stock (or of restock time).
class StockIndicator : public Engine::Component {
public:
    Engine::Ref<Engine::SpriteRenderer> m_backgroundBar;
    Engine::Ref<Engine::SpriteRenderer> m_progressBar;
    Engine::Color m_enabledBackground{0.2f, 0.2f, 0.2f, 1}, m_enabledForeground{0.3f, 0.85f, 0.3f, 1};
    Engine::Color m_disabledBackground{0.2f, 0.2f, 0.2f, 1}, m_disabledForeground{0.85f, 0.3f, 0.3f, 1};
    Engine::Vector3 m_progress{1, 1, 1};
    void SetProgress(float progress, bool enabled);
};

// A food stand: prepares one portion per service time, hands it to the first
// eligible visitor touching it, and closes to restock once sold out.
class FoodStand : public Building, public IBoostable {
public:
    enum class State : int32_t { Service = 0, TakeAway = 1, Restock = 2, Restocked = 3 };

    Food m_food = Food::None;
    StockIndicator* m_stockIndicator = nullptr;
    Engine::Ref<Engine::GameObject> m_closedState;
    std::vector<Engine::Ref<Engine::GameObject>> m_boxes;
    Engine::Ref<Engine::GameObject> m_boostAffected;
    bool m_ignoreGhosts = false;

    bool VisitorCanEnter(Visitors::VisitorGeneric* visitor, bool alreadyInQueue) override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void FixedUpdate() override;
    // Only a portion waiting to be taken away sells: otherwise the visitor is not looked at.
    void OnTriggerEnter2D(Engine::Collider2D* other) override {
        if (m_state == State::TakeAway) Sell(TouchingVisitor(other));
    }
    void OnTriggerStay2D(Engine::Collider2D* other) override {
        if (m_state == State::TakeAway) Sell(TouchingVisitor(other));
    }

    // ---- IBoostable: the stat block's boosts; a service-time boost rescales the running preparation ----
    void AddBoost(const std::string& boostApplierId, BoostType boostType, InfluenceType influenceType, float value) override;
    void RemoveBoost(const std::string& boostApplierId, BoostType boostType) override;
    const std::vector<BoostInfo>& GetBoostsInfo() const override;

    // A portion to a visitor touching the stand (the contact handler; public for tests). True when sold.
    bool Sell(Visitors::VisitorGeneric* visitor);
    void SetState(State state);
    void UpdateVisuals();
    Food GetFoodType() const { return m_food; }
    bool IgnoreGhosts() const { return m_ignoreGhosts; }
    State GetState() const { return m_state; }
    int32_t Stock() const { return m_stock; }
    float ServiceTimer() const { return m_serviceTimer; }
    float RestockTimer() const { return m_restockTimer; }
    // Seconds per portion: the stat block's, else the row's service time.
    float ServiceTime();
    float RestockSpeed();
    int32_t StockCapacity();
    // Boxes shown for a share of stock: progress × ⌊capacity × boxes ÷ max capacity⌋.
    static int32_t BoxesShown(float progress, int32_t capacity, int32_t maxCapacity, int32_t boxObjects);

private:
    void OnMascotBoostUpdated(const GameEvents::MascotBoostUpdated& e);
    void OnUpgraded(const GameEvents::BuildingUpgraded& e);
    void RescaleServiceTimer(float before);
    UpgradeBurst m_upgradeBurst;
    float m_serviceTimer = 0;
    float m_restockTimer = 0;
    int32_t m_stock = 0;
    State m_state = State::Service;
    std::vector<BoostInfo> m_noBoosts;
    VEventManager::Subscriptions m_subscriptions;
};

void RegisterServiceKinds();

}  // namespace Bustlefield::ParkBuildings
