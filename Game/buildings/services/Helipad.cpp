/*
 * Drives a purchasable helicopter through a repeating cycle of flying in, unloading, flying out
 * and waiting. Update feeds the frame time to Tick, which picks the work by state; Fly ends a
 * glide by calling Arrived or Left, and StepOff calls SpawnVisitor until the group is used up.
 * Spawned visitors wait in m_pending until the pad's trigger admits them, which takes the ticket
 * and passes them to the exit zone. UpdateState decides from the player's purchase records whether
 * the cycle runs at all.
 */
#include "Game/buildings/services/Helipad.h"

#include <algorithm>

#include "Engine/Core/Time.h"
#include "Engine/Physics/Physics2D.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/buildings/modules/ModulesInfo.h"
#include "Game/buildings/queues/ExitZone.h"
#include "Game/buildings/queues/QueueController.h"
#include "Game/buildings/services/ServiceBuildings.h"
#include "Game/config/Config.h"
#include "Game/config/EconomyRows.h"
#include "Game/config/Settings.h"
#include "Game/events/parks/DraggableEvents.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/types/BuildingType.h"
#include "Game/parks/ParkInfo.h"
#include "Game/parks/ParkLevelManager.h"
#include "Game/parks/draggables/Draggable.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/PurchaseData.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "VEventManager/EventManager.h"
#include "VModules/ObjectManager/ObjectPool.h"

namespace Bustlefield::ParkBuildings {

using Visitors::VisitorGeneric;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

Helipad::Helipad() = default;
// Defined here, where ModulesInfo is a complete type: the header only forward-declares it, and the
// unique_ptr member needs the full type to delete it.
Helipad::~Helipad() = default;

void Helipad::Construct(Config* config, IBuildingsManager* buildingsManager, Progress::IPlayerService* playerService,
                        ParksSystem::IParksManager* parksManager, Visitors::EmotionManager* emotionManager,
                        Engine::DI::Container* container) {
    m_config = config;
    m_buildingsManager = buildingsManager;
    m_playerService = playerService;
    m_parksManager = parksManager;
    m_emotionManager = emotionManager;
    m_container = container;
    // The product offered is the last shop row selling one of the helipad's products.
    if (m_config) {
        // There is no break, so a later matching row replaces an earlier one. With no match the
        // offer keeps the value set on the object.
        for (const auto& row : m_config->Shop())
            if (IsOwnPurchase(row.priceIngame)) m_currentPurchaseId = row.priceIngame;
    }
}

bool Helipad::IsOwnPurchase(Shops::Purchase purchase) const {
    return std::find(m_purchases.begin(), m_purchases.end(), purchase) != m_purchases.end();
}

// The price comes from a provider under the entrance object when there is one, otherwise from a
// stat block built on demand and kept in a mutable member. If no entrance row can be found the
// price is 0, and the next call searches again.
int64_t Helipad::TicketPrice() const {
    if (auto* entrance = m_entrance.Get()) {
        for (auto* provider : entrance->GetComponentsInChildren<QueueProvider>(true))
            if (provider != this) return provider->TicketPrice();
    }
    // No entrance object answers: the stat block of the current park's entrance row.
    if (!m_entranceModules && m_buildingsManager && m_playerService && m_parksManager) {
        const auto park = m_parksManager->CurrentParkId();
        const auto* rows = m_buildingsManager->BuildingsConfig();
        if (park && rows) {
            for (const auto& [id, row] : *rows) {
                if (row && row->park == *park && row->type == BuildingType::Entrance) {
                    m_entranceModules = std::make_unique<ModulesInfo>(id, *m_buildingsManager, *m_playerService);
                    break;
                }
            }
        }
    }
    return m_entranceModules ? m_entranceModules->TicketPrice() : 0;
}

// Makes the helipad the provider of the exit zone's queue and names that queue "helipad_exit",
// apart from the helipad's own id.
void Helipad::Awake() {
    if (m_exitZone) {
        if (auto* path = m_exitZone->GetQueueController()) {
            path->SetQueueProvider(this);
            path->SetQueueId(std::string(kUniqueId) + "_exit");
        }
    }
}

void Helipad::OnEnable() {
    m_subscriptions.Listen<GameEvents::DraggableTapped>(this, &Helipad::OnDraggableTapped);
    m_subscriptions.Listen<GameEvents::ItemPurchased>(this, &Helipad::OnItemPurchased);
    m_subscriptions.Listen<ParksSystem::SetupLevelParkEvent>(this, &Helipad::OnSetupParkLevelEvent);
}

void Helipad::OnDisable() {
    m_subscriptions.Clear();
}

void Helipad::Start() {
    // Fly places the helicopter relative to this local position, so it must be read before the
    // first flight moves the helicopter.
    if (auto* helicopter = m_helicopter.Get()) m_padPosition = helicopter->transform()->localPosition();
    // The level announces its set-up before the helipad is awake on a first load: build the mood now too.
    OnSetupParkLevelEvent(ParksSystem::SetupLevelParkEvent{.entrance = nullptr,
                                                           .wishingWell = nullptr,
                                                           .piggyBank = nullptr,
                                                           .bigShow = nullptr,
                                                           .fireworksFestival = nullptr,
                                                           .pedestalBuildingGachaBox = nullptr,
                                                           .countVisitors = nullptr});
    UpdateState();
}

void Helipad::UpdateState() {
    bool bought = false;
    // Until the player data is loaded the helipad counts as not bought. One recorded product out
    // of the list is enough.
    if (m_playerService && m_playerService->IsPlayerDataLoaded())
        for (auto purchase : m_purchases) bought |= m_playerService->Purchases().IsPurchased(purchase);
    m_purchased = bought;
    if (auto* notification = m_notification.Get()) notification->SetActive(!bought);
    if (auto* helicopter = m_helicopter.Get()) helicopter->SetActive(bought);
}

// The event's contents are ignored and the current park is read instead, which is why Start can
// pass an event full of nulls. Without a park or an emotion manager the previous mood affector
// stays; otherwise a new one replaces it.
void Helipad::OnSetupParkLevelEvent(const ParksSystem::SetupLevelParkEvent&) {
    const auto* park = m_parksManager ? m_parksManager->CurrentPark() : nullptr;
    if (!park || !m_emotionManager) return;
    m_startingMoodAffector.emplace(m_emotionManager);
    m_startingMoodAffector->InitFromConfig(park->visitorStartEmotions, {"parks", park->id, "visitorStartEmotions"});
}

void Helipad::OnDraggableTapped(const GameEvents::DraggableTapped& e) {
    // Taps on other draggables arrive here as well, so the pointer must match this helipad's own.
    // Once bought, a tap opens nothing.
    if (m_purchased || !e.draggable || e.draggable != m_draggable) return;
    BFTLogger::Log("[Helipad] the offer opens for " + std::string(Shops::ToString(m_currentPurchaseId)));
    EventManager::Instance().Raise(
        Popups::OpenPopupRequest{.popup = Popups::Popup::HelipadOffer,
                                 .force = false,
                                 .reason = Popups::PopupReason::Offer,
                                 .metadata = Popups::MakeMetadata({{"purchase", std::any(m_currentPurchaseId)}}),
                                 .forcedSiblingIndex = -1});
}

void Helipad::OnItemPurchased(const GameEvents::ItemPurchased& e) {
    if (!IsOwnPurchase(e.purchaseId)) return;
    EventManager::Instance().Raise(
        GameEvents::CameraMove{.pos = transform()->position(), .immediately = false, .tempUnlockBounds = false});
    // Reads the purchase records again instead of trusting the event, so the helicopter appears
    // only if the purchase is already recorded when this event arrives.
    UpdateState();
}

// Does the entry work of a state. Arrived and Left have none and are set directly by the methods
// of the same names.
void Helipad::SetState(HelicopterState state) {
    m_state = state;
    const auto* settings = m_config ? m_config->SettingsConfig() : nullptr;
    switch (state) {
        case HelicopterState::Arriving:
            m_lastTrigger = kInTrigger;
            m_flightElapsed = 0;
            // Loaded on take-off towards the pad but counted down only in StepOff, so the flight
            // time does not eat into it. Without settings the group is empty and the helicopter
            // leaves as soon as it lands.
            m_spawnDelay = settings ? settings->helicopterSpawnDelay : 0.f;
            m_visitorsToSpawn = settings ? settings->helicopterGroupSize : 0;
            break;
        case HelicopterState::Leaving:
            m_lastTrigger = kOutTrigger;
            m_flightElapsed = 0;
            break;
        case HelicopterState::Timeout:
            m_timeout = settings ? static_cast<float>(settings->helicopterRate) : 0.f;
            break;
        default: break;
    }
}

void Helipad::Update() { Tick(Engine::Time::deltaTime()); }

void Helipad::Tick(float dt) {
    // Without a current park the whole cycle freezes, timers included, and resumes in the same
    // state.
    if (!m_purchased || !m_parksManager || !m_parksManager->CurrentPark()) return;
    const auto* settings = m_config ? m_config->SettingsConfig() : nullptr;
    switch (m_state) {
        case HelicopterState::Initial: SetState(HelicopterState::Arriving); break;
        case HelicopterState::Arriving:
            Fly(dt);
            // The landing frame already counts: with no spawn delay the group steps off in it.
            if (m_state == HelicopterState::Arrived) StepOff(0.f, settings ? settings->helicopterSpawnDelay : 0.f);
            break;
        case HelicopterState::Leaving: Fly(dt); break;
        case HelicopterState::Arrived: StepOff(dt, settings ? settings->helicopterSpawnDelay : 0.f); break;
        case HelicopterState::Left: SetState(HelicopterState::Timeout); break;
        case HelicopterState::Timeout:
            // The next flight starts on the first tick that finds the wait used up, not on the
            // tick that uses it up.
            if (m_timeout > 0) m_timeout -= dt;
            else SetState(HelicopterState::Arriving);
            break;
    }
}

// Visitors step off one spawn delay apart, the first one spawn delay after landing; the
// step after the last one, with nobody aboard, takes off.
void Helipad::StepOff(float dt, float spawnDelay) {
    if (m_spawnDelay > 0) m_spawnDelay -= dt;
    // Loops because one long frame can cover several delays. With a delay of 0.5, 0.25 left and a
    // frame of 1.25, the counter goes to -1, and visitors step off at -1, -0.5 and 0, leaving 0.5.
    // With a delay of 0 the whole group leaves in one call, and the empty group ends the loop.
    while (m_spawnDelay <= 0) {
        if (m_visitorsToSpawn <= 0) {
            SetState(HelicopterState::Leaving);
            return;
        }
        SpawnVisitor();
        // Added rather than assigned, so the time a frame overshoots counts towards the next
        // visitor.
        m_spawnDelay += spawnDelay;
    }
}

// The flight in and out: the helicopter glides between its approach point and the pad;
// the end of each glide is the animation's event.
void Helipad::Fly(float dt) {
    m_flightElapsed += dt;
    // A flight time of 0 or less ends the glide at once and avoids the division. The cap at 1
    // keeps a long frame from carrying the helicopter past its end point.
    const float t = m_flightTime > 0 ? std::min(m_flightElapsed / m_flightTime, 1.f) : 1.f;
    const bool in = m_state == HelicopterState::Arriving;
    // The share of the offset still applied: 1 at the far point, 0 on the pad. With a 2 second
    // flight and the offset -12, 8, after 0.5 seconds t is 0.25; flying in, away is 0.75 and the
    // helicopter is at -9, 6 from the pad, while flying out it is at -3, 2.
    const float away = in ? 1.f - t : t;
    if (auto* helicopter = m_helicopter.Get())
        helicopter->transform()->SetLocalPosition({m_padPosition.x + m_flightOffset.x * away,
                                                   m_padPosition.y + m_flightOffset.y * away, m_padPosition.z});
    // The position is written before this return, so the last frame puts the helicopter exactly on
    // its end point before the state changes.
    if (t < 1.f) return;
    if (in) Arrived();
    else Left();
}

VisitorGeneric* Helipad::SpawnVisitor() {
    if (m_visitorsToSpawn <= 0) return nullptr;
    auto* container = m_visitorsContainer.Get();
    Engine::DI::Container* injector = m_container;
    auto* visitor = VModules::ObjectManager::ObjectPool::Get<VisitorGeneric>(
        m_visitorPrefab.Get(), container ? container->transform() : nullptr, false,
        [injector](Engine::GameObject* made) {
            if (injector) injector->InjectGameObject(made);
        });
    // Counted down even when the pool gives nothing. StepOff relies on this: its loop with a zero
    // delay would otherwise never end on a failing pool.
    --m_visitorsToSpawn;
    if (!visitor) return nullptr;
    visitor->Initialize(transform()->position(), 0.f, {0, 0, 0});
    if (m_startingMoodAffector)
        m_startingMoodAffector->ApplyToVisitorMood(visitor->GetMood(), false, 0, false, false, false, false);
    // This entry is the visitor's right to be admitted; AdmitVisitor turns away anyone not on the
    // list.
    m_pending.emplace_back(visitor);
    ++m_visitorsSpawned;
    BFTLogger::Log("[Helipad] a visitor steps off the helicopter, " + std::to_string(m_visitorsToSpawn) + " still aboard");
    return visitor;
}

bool Helipad::AdmitVisitor(VisitorGeneric* visitor) {
    // Only the helicopter's own passengers, each once: a park visitor crossing the pad pays nothing.
    auto it = std::find_if(m_pending.begin(), m_pending.end(), [&](const auto& r) { return visitor && r.Get() == visitor; });
    if (it == m_pending.end()) return false;
    // Removed before paying, so another contact with the trigger finds no entry and cannot charge
    // or queue the visitor again.
    m_pending.erase(it);
    visitor->PayEntryTicket(this);
    if (m_exitZone) m_exitZone->AddVisitor(visitor);
    ++m_visitorsAdmitted;
    return true;
}

// A collider that yields no visitor needs no check here, as AdmitVisitor returns false for null.
void Helipad::OnTriggerEnter2D(Engine::Collider2D* other) { AdmitVisitor(TouchingVisitor(other)); }

void Helipad::FixedUpdate() {
    // Passengers gone back to the pool before reaching the pad are forgotten.
    std::erase_if(m_pending, [](const auto& r) { return !r.Get() || r.Get()->IsRecycled(); });
    // Runs whatever the flight state, so admitted visitors keep leaving the zone while the
    // helicopter is away.
    if (m_exitZone) m_exitZone->ReleaseVisitors();
}

}  // namespace Bustlefield::ParkBuildings
