#pragma once

namespace Bustlefield::ParkBuildings {

// The queue, exit-zone and ride-hub components as level and template files name them.
void RegisterQueueKinds();

}  // namespace Bustlefield::ParkBuildings
