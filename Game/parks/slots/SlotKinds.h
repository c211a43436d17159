#pragma once
// Registers the slots' component kinds with the scene-file reader (Data/Scenes/README.md).
namespace Bustlefield::ParksSystem {
void RegisterSlotKinds();
}
