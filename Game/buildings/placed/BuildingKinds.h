#pragma once
// Registers the placed building's component kinds with the scene-file reader.
namespace Bustlefield::ParkBuildings {
void RegisterBuildingKinds();
}
