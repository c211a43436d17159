#pragma once
// The queue provider of a placed ride until the ride runs its own cycle: it
// answers for the building on its object (works once the building is bound
// and while it stands, the ticket, helmet chance and photo price of its stat
// block, its unique id), shows refusals through the ride's hub, and wires
// the ride's queue and exit paths: their provider, their ids (the unique id,
// + "_exit", + "_photobooth"), the building's mood data and the queue length
// of the stat block, applied again whenever the stat block's length changes.
#include <string>

#include "Game/core/faces/QueueProvider.h"

namespace Bustlefield::ParkBuildings {

class Building;
class BuildingModule;

class RideQueueProvider : public QueueProvider {
public:
    // ---- set on the object (looked up on this object and below when empty) ----
    Building* m_building = nullptr;
    BuildingModule* m_module = nullptr;

    bool IsWorking() const override;
    int64_t TicketPrice() const override;
    void ShowNoEnterSign(NoEnterSignType type) override;
    int64_t PhotoBoothPrice() const override;
    int64_t VRHelmetChance() const override;
    const std::string& GetUniqueId() const override;

    void Awake() override;
    void FixedUpdate() override { Wire(); }
    // Wires the queues once the building is bound; then keeps the queue length current.
    void Wire();

private:
    bool m_wired = false;
    int m_appliedLength = -1;
};

}  // namespace Bustlefield::ParkBuildings
