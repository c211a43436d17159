#pragma once
namespace Bustlefield::ParksSystem {
// Registers the expansion objects (gates, expand buttons, the price plate, unlockables) with the scene-file reader.
void RegisterExpansionKinds();
}  // namespace Bustlefield::ParksSystem
