/*
 * Answers a queue's questions about a ride from the building on the same object or below it, and
 * connects the ride's queues to itself. FixedUpdate calls Wire on each physics step; Wire repeats
 * the lookup while the building or module is missing and waits for the building's config.
 * Provider, ids and mood data are then handed over once, while the queue length is compared on
 * each call.
 */
#include "Game/buildings/queues/RideQueueProvider.h"

#include "Engine/Core/KindCast.h"
#include "Game/buildings/modules/ModulesInfo.h"
#include "Game/buildings/placed/Building.h"
#include "Game/buildings/queues/BuildingModule.h"
#include "Game/buildings/queues/ExitZone.h"
#include "Game/buildings/queues/QueueController.h"
#include "Game/core/faces/RideService.h"
#include "Game/core/log/BFTLogger.h"

namespace Bustlefield::ParkBuildings {

namespace {
// GetUniqueId returns a reference, so the case without a building needs a string that outlives the
// call.
const std::string kNoId;
}  // namespace

void RideQueueProvider::Awake() {
    if (!gameObject()) return;
    // Pointers that are already set are kept, so Wire can call this again to fill in what is
    // missing.
    if (!m_building) m_building = gameObject()->GetComponentInChildren<Building>(true);
    if (!m_module) m_module = gameObject()->GetComponentInChildren<BuildingModule>(true);
}

bool RideQueueProvider::IsWorking() const {
    // Asked for each walker a queue may catch, each step: the kept cast spares the runtime's walk of the type names.
    if (auto* ride = Engine::KindCast<const IRideService>(m_building)) return ride->RideIsWorking();
    return m_building && m_building->Config() && !m_building->IsBeingRemoved() && m_building->isActiveAndEnabled();
}

int64_t RideQueueProvider::TicketPrice() const {
    // A building that is itself a ride service names its own price. Others use their stat block,
    // and without one the price is 0.
    if (auto* ride = Engine::KindCast<const IRideService>(m_building)) return ride->RideTicketPrice();
    auto* info = m_building ? m_building->GetModulesInfo() : nullptr;
    return info ? info->TicketPrice() : 0;
}

void RideQueueProvider::ShowNoEnterSign(NoEnterSignType type) {
    if (m_module) m_module->ShowNoEnterSign(type);
}

int64_t RideQueueProvider::PhotoBoothPrice() const {
    auto* info = m_building ? m_building->GetModulesInfo() : nullptr;
    return info ? info->PhotoBoothPrice() : 0;
}

int64_t RideQueueProvider::VRHelmetChance() const {
    auto* info = m_building ? m_building->GetModulesInfo() : nullptr;
    return info ? info->VRHelmetChance() : 0;
}

const std::string& RideQueueProvider::GetUniqueId() const { return m_building ? m_building->GetUniqueId() : kNoId; }

void RideQueueProvider::Wire() {
    if (!m_building || !m_module) Awake();  // the ride below may be built after this component
    if (!m_building || !m_building->Config()) return;
    QueueController* queue = m_module ? m_module->queueController : nullptr;
    if (!m_wired) {
        m_wired = true;
        const std::string& id = GetUniqueId();
        auto* mood = m_building->GetMoodData();
        if (queue) {
            queue->SetQueueProvider(this);
            queue->SetQueueId(id);
            queue->SetMoodData(mood);
        }
        // Both exits take the same steps. A zone may be absent or have no queue controller, and
        // then that part is skipped.
        auto wireExit = [&](ExitZone* zone, const char* suffix) {
            if (!zone) return;
            zone->InitMoodData(mood);
            if (auto* path = zone->GetQueueController()) {
                path->SetQueueProvider(this);
                path->SetQueueId(id + suffix);
            }
        };
        if (m_module) {
            wireExit(m_module->exitZone, "_exit");
            wireExit(m_module->photoBoothExitZone, "_photobooth");
        }
    }
    auto* info = m_building->GetModulesInfo();
    // m_appliedLength starts at -1, so a first length of 0 is applied too; while the length stays
    // equal, later steps do nothing.
    if (queue && info && info->QueueLength() != m_appliedLength) {
        m_appliedLength = info->QueueLength();
        queue->SetQueueLength(m_appliedLength);
        BFTLogger::Log("[Queues] " + GetUniqueId() + " takes " + std::to_string(queue->LastSlot()) + " visitors in its queue");
    }
}

}  // namespace Bustlefield::ParkBuildings
