#pragma once
// The helipad: a premium park object bought with real money. Until bought it
// shows a notification and a tap opens its offer. Once bought a helicopter
// flies in, sets down a group of visitors one after another, flies off,
// waits helicopterRate seconds and comes back, for as long as a park is
// current: a second source of visitors beside the entrance bus. Each arrival
// pays the entrance ticket once, when it steps onto the pad, and is queued
// once into the pad's exit zone, which lets it into the park. Nothing of the
// flight is saved: every park load starts a fresh one. Main thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/DI/Container.h"
#include "Game/core/faces/QueueProvider.h"
#include "Game/types/shop/Purchase.h"
#include "Game/visitors/mood/MoodAffector.h"
#include "Game/visitors/spawning/AObjectSpawner.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/parks/DraggableEvents.h"
#include "Game/events/economy/PurchaseEvents.h"

class Config;
namespace Engine { class Collider2D; }
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::ParksSystem { class IParksManager; struct SetupLevelParkEvent; class Draggable; }
namespace Bustlefield::Visitors { class EmotionManager; class VisitorGeneric; }
namespace GameEvents { struct DraggableTapped; struct ItemPurchased; }

namespace Bustlefield::ParkBuildings {

class ExitZone;
class IBuildingsManager;
class ModulesInfo;

class Helipad : public QueueProvider, public Engine::DI::Injectable<Helipad> {
public:
    enum class HelicopterState : int32_t { Initial = 0, Arriving = 1, Arrived = 2, Leaving = 3, Left = 4, Timeout = 5 };
    static constexpr const char* kUniqueId = "helipad";
    static constexpr const char* kInTrigger = "InTrigger";
    static constexpr const char* kOutTrigger = "OutTrigger";

    // ---- set on the object ----
    Visitors::SpawnTemplate m_visitorPrefab;
    Engine::Ref<Engine::GameObject> m_visitorsContainer;
    Engine::Ref<Engine::GameObject> m_notification;  // shown while not bought
    ParksSystem::Draggable* m_draggable = nullptr;    // the tappable object
    ExitZone* m_exitZone = nullptr;                   // lets arrivals onto the park's path
    Engine::Ref<Engine::GameObject> m_helicopter;     // shown while bought; flies in and out
    Engine::Ref<Engine::GameObject> m_entrance;       // the park entrance: source of the ticket price
    float m_flightTime = 2.0f;                        // seconds of the flight in and of the flight out
    Engine::Vector3 m_flightOffset{-12, 8, 0};        // where the helicopter comes from and goes to
    std::vector<Shops::Purchase> m_purchases{Shops::Purchase::HelipadOffer, Shops::Purchase::Helipad_Cheap_iOS,
                                             Shops::Purchase::Helipad_Supercheap_iOS};
    Shops::Purchase m_currentPurchaseId = Shops::Purchase::HelipadOffer;

    Helipad();
    ~Helipad() override;
    void Construct(Config* config, IBuildingsManager* buildingsManager, Progress::IPlayerService* playerService,
                   ParksSystem::IParksManager* parksManager, Visitors::EmotionManager* emotionManager,
                   Engine::DI::Container* container);

    // ---- QueueProvider ----
    bool IsWorking() const override { return m_purchased; }
    // The entrance's current ticket.
    int64_t TicketPrice() const override;
    void ShowNoEnterSign(NoEnterSignType) override {}
    int64_t PhotoBoothPrice() const override { return 0; }
    int64_t VRHelmetChance() const override { return 0; }
    const std::string& GetUniqueId() const override { return m_uniqueId; }
    virtual void OnSetupParkLevelEvent(const ParksSystem::SetupLevelParkEvent& e);

    // Bought when any of its products is recorded as bought; shows the notification or the helicopter.
    void UpdateState();
    // The flight's animation events.
    void Arrived() { m_state = HelicopterState::Arrived; }
    void Left() { m_state = HelicopterState::Left; }
    // One frame of the flight (Update passes the frame time).
    void Tick(float deltaTime);
    // One visitor steps off onto the pad. Returns it, or null with nobody aboard.
    Visitors::VisitorGeneric* SpawnVisitor();
    // A visitor the helicopter set down steps onto the pad: pays the entrance ticket and is
    // queued into the exit zone, once. False for anyone else.
    bool AdmitVisitor(Visitors::VisitorGeneric* visitor);

    HelicopterState State() const { return m_state; }
    bool Purchased() const { return m_purchased; }
    int VisitorsToSpawn() const { return m_visitorsToSpawn; }
    float SpawnDelay() const { return m_spawnDelay; }
    float Timeout() const { return m_timeout; }
    const std::string& LastTrigger() const { return m_lastTrigger; }
    int VisitorsSpawned() const { return m_visitorsSpawned; }
    int VisitorsAdmitted() const { return m_visitorsAdmitted; }

    void OnDraggableTapped(const GameEvents::DraggableTapped& e);
    void OnItemPurchased(const GameEvents::ItemPurchased& e);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;

private:
    void SetState(HelicopterState state);
    void Fly(float deltaTime);
    void StepOff(float deltaTime, float spawnDelay);
    bool IsOwnPurchase(Shops::Purchase purchase) const;

    Config* m_config = nullptr;
    IBuildingsManager* m_buildingsManager = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    ParksSystem::IParksManager* m_parksManager = nullptr;
    Visitors::EmotionManager* m_emotionManager = nullptr;
    Engine::DI::Container* m_container = nullptr;
    std::optional<Visitors::MoodAffector> m_startingMoodAffector;
    mutable std::unique_ptr<ModulesInfo> m_entranceModules;  // the entrance's stat block when no entrance object answers

    std::string m_uniqueId = kUniqueId;
    HelicopterState m_state = HelicopterState::Initial;
    float m_timeout = 0;
    float m_spawnDelay = 0;
    int m_visitorsToSpawn = 0;
    bool m_purchased = false;
    std::string m_lastTrigger;
    float m_flightElapsed = 0;
    Engine::Vector3 m_padPosition{};
    // Set down and not yet on the pad's trigger.
    std::vector<Engine::Ref<Visitors::VisitorGeneric>> m_pending;
    int m_visitorsSpawned = 0;
    int m_visitorsAdmitted = 0;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::ParkBuildings
