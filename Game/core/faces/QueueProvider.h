#pragma once
// What visitors queue for: a ride (or the helipad) as its queue, its exit
// zones and the visitors see it. The queue asks whether it serves now, what
// the ticket costs and which refusal sign to show; visitors key their waiting
// timers and rejections by its unique id. The ride derives from it; until a
// ride runs its own cycle, a placed ride's queue is served by a stand-in that
// reads the building (Game/buildings/queues).
#include <cstdint>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Game/types/NoEnterSignType.h"

namespace Bustlefield::ParkBuildings {

class QueueProvider : public Engine::Behaviour {
public:
    // A closed or broken ride does not serve.
    virtual bool IsWorking() const = 0;
    virtual int64_t TicketPrice() const = 0;
    virtual void ShowNoEnterSign(NoEnterSignType type) = 0;
    // The photo booth's price at the exit; 0 without one.
    virtual int64_t PhotoBoothPrice() const = 0;
    // Percent, 0 to 100, that a rider takes a VR helmet.
    virtual int64_t VRHelmetChance() const = 0;
    virtual const std::string& GetUniqueId() const = 0;
};

}  // namespace Bustlefield::ParkBuildings
