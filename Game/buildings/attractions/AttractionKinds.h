#pragma once
// Registers the ride's component kind with the scene-file reader.
namespace Bustlefield::ParkBuildings {
void RegisterAttractionKinds();
}
