#pragma once
// What a placed ride that runs its own cycle tells the queue standing in
// front of it: whether it serves now and what its ticket costs (staff working
// at the ride change the price). The queue's provider asks the building
// through this face when the building has one.
#include <cstdint>

namespace Bustlefield::ParkBuildings {

class IRideService {
public:
    virtual ~IRideService() = default;
    virtual bool RideIsWorking() const = 0;
    virtual int64_t RideTicketPrice() const = 0;
};

}  // namespace Bustlefield::ParkBuildings
