/*
 * Runs the park entrance, where a bus drives off after dropping a visitor group and returns before
 * the next. Module values flow one way, from the modules through ApplyModuleValues to the spawner,
 * which gets the group size and service time. Tick polls the spawner and starts each drive, while
 * the completion callback of that drive sets the resting state, so the two share m_state. Start
 * must find the spawner and the bus's home position before the sequences are built and used.
 */
#include "Game/buildings/entrance/Entrance.h"

#include "Engine/Render/ParticleSystem.h"
#include "Game/buildings/modules/ModulesInfo.h"
#include "Game/buildings/modules/RideBoosts.h"
#include "Game/config/Buildings.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/core/faces/IVisitorGroupSchedule.h"
#include "Game/services/sound/ISoundPlayer.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::ParkBuildings {

using VEventManager::EventManager;

namespace {
constexpr const char* kBusHonk = "BusHonk";
}  // namespace

void Entrance::Setup(Visitors::IVisitorGroupSchedule* spawner) {
    m_spawner = spawner;
    ApplyModuleValues();
}

int Entrance::GetBusSpawnGroup() {
    auto* info = GetModulesInfo();
    return info ? info->Seats() : 0;
}

// Called on setup, upgrades and boosts, possibly before a spawner is known; the group is then left
// unset until Setup or a later call brings it.
void Entrance::ApplyModuleValues() {
    Attraction::ApplyModuleValues();
    auto* info = GetModulesInfo();
    if (!m_spawner || !info) return;
    m_spawner->SetGroup(GetBusSpawnGroup(), info->ServiceTime());
}

void Entrance::OnUpgrade() {
    Attraction::OnUpgrade();
    ApplyModuleValues();
}

void Entrance::OnBoostEffectUpdatedEvent(const GameEvents::BoostEffectUpdatedEvent& e) {
    auto* info = GetModulesInfo();
    const auto* row = Config();
    if (!info || !row) return;
    // The entrance takes BoostBusVisitors and BoostTicketEntrance; it shows no boost marker.
    if (ApplyBoostEffect(*info, e, GetBuildingId(), GetBuildingType(), row->category)) ApplyModuleValues();
}

void Entrance::OnTap() {
    if (!IsWorking() || InterfaceActive()) return;
    if (auto* session = RunSession()) session->SelectBuilding(this);
    EventManager::Instance().Raise(GameEvents::OpenMenuRequest{.id = Menu::MenuElement::Upgrades, .switchingMenu = false});
}

void Entrance::Start() {
    // A spawner already handed over by Setup is kept. Otherwise the object's components are
    // searched with dynamic_cast, and the first one that implements the schedule interface is
    // taken.
    if (!m_spawner)
        if (auto* object = m_spawnerObject.Get())
            for (auto* c : object->GetComponents<Engine::Component>())
                if (auto* schedule = dynamic_cast<Visitors::IVisitorGroupSchedule*>(c)) {
                    m_spawner = schedule;
                    break;
                }
    Attraction::Start();
    if (!m_spawner) BFTLogger::LogError("[Entrance] " + GetUniqueId() + " has no visitor spawner: the bus stays", "Gameplay");
    if (auto* bus = m_bus.Get()) {
        m_busParticles = Engine::Ref<Engine::ParticleSystem>(bus->GetComponentInChildren<Engine::ParticleSystem>(true));
        // BuildSequences copies this position into its tweens, so it has to be read first and
        // while the bus still stands at home.
        m_initialPosition = bus->transform()->position();
    }
    BuildSequences();
}

Engine::Vector3 Entrance::BusPosition() const {
    auto* bus = m_bus.Get();
    return bus ? bus->transform()->position() : m_initialPosition;
}

void Entrance::SetBusPosition(Engine::Vector3 p) {
    if (auto* bus = m_bus.Get()) bus->transform()->SetPosition(p);
}

// Builds both drives once, paused, for Tick to restart. The bus heads towards smaller x each time:
// with home at x = 10 and an offset of 30 it leaves to -20 and comes back from 40.
void Entrance::BuildSequences() {
    using namespace Engine::Tweening;
    const Engine::Vector3 home = m_initialPosition;
    const Engine::Vector3 away{home.x - m_busOffset, home.y, home.z};
    const Engine::Vector3 before{home.x + m_busOffset, home.y, home.z};
    auto get = [this] { return BusPosition(); };
    auto set = [this](Engine::Vector3 p) { SetBusPosition(p); };

    m_leaveAnim = NewSequence();
    m_leaveAnim->Append(To(get, set, home, 0));
    auto drive = To(get, set, away, m_busAnimTimer);
    drive->SetEase(Ease::InSine);
    drive->From(home);
    m_leaveAnim->Append(drive);
    // Auto-kill is off because the same sequence is restarted for every group; a finished one
    // would otherwise be gone by the next departure.
    m_leaveAnim->SetAutoKill(false).SetTarget(this).OnComplete([this] {
        EventManager::Instance().Raise(GameEvents::Bus{.visible = false});
        if (auto* particles = m_busParticles.Get()) particles->Stop();
        m_state = BusState::Left;
    });
    m_leaveAnim->Pause();

    m_arriveAnim = NewSequence();
    m_arriveAnim->Append(To(get, set, before, 0));
    auto back = To(get, set, home, m_busAnimTimer);
    back->SetEase(Ease::OutSine);
    back->From(before);
    m_arriveAnim->Append(back);
    m_arriveAnim->SetAutoKill(false).SetTarget(this).OnComplete([this] {
        if (m_sounds) m_sounds->Play3DSound(kBusHonk, m_bus.Get() ? m_bus.Get()->transform() : nullptr);
        m_state = BusState::Arrived;
    });
    m_arriveAnim->Pause();
}

// Moves Arrived to Leaving once the group cooldown runs, and Left to Arriving when nobody of the
// next group has spawned and the cooldown has fallen below kReturnBeforeGroup. Without a spawner
// the state never advances.
void Entrance::Tick(float /*deltaTime*/) {
    if (!m_spawner) return;
    switch (m_state) {
        case BusState::Arrived:
            if (m_spawner->GroupCooldown() > 0) {
                // Set before the restart, since the drive's completion writes Left and a later
                // assignment could overwrite it.
                m_state = BusState::Leaving;
                if (m_leaveAnim) m_leaveAnim->Restart();
                EventManager::Instance().Raise(GameEvents::BusLeaveEvent{});
            }
            break;
        case BusState::Left:
            if (m_spawner->SpawnedOfGroup() == 0 && m_spawner->GroupCooldown() < kReturnBeforeGroup) {
                m_state = BusState::Arriving;
                SetBusPosition(m_initialPosition);
                EventManager::Instance().Raise(GameEvents::Bus{.visible = true});
                EventManager::Instance().Raise(GameEvents::BusArriveEvent{});
                if (auto* particles = m_busParticles.Get()) particles->Play();
                if (m_arriveAnim) m_arriveAnim->Restart();
            }
            break;
        case BusState::Arriving:
        case BusState::Leaving: break;  // the drive's completion moves on
    }
}

void Entrance::OnDestroy() {
    Attraction::OnDestroy();
    // The sequences' callbacks hold this, so they are killed before the entrance goes away.
    if (m_leaveAnim) m_leaveAnim->Kill();
    if (m_arriveAnim) m_arriveAnim->Kill();
    m_leaveAnim.reset();
    m_arriveAnim.reset();
    m_busParticles.Reset();
    m_spawner = nullptr;
}

}  // namespace Bustlefield::ParkBuildings
