#pragma once
// Registers the entrance's component kind with the scene-file reader.
namespace Bustlefield::ParkBuildings {
void RegisterEntranceKinds();
}
