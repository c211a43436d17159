#pragma once
// The spawners' component kinds as level files name them ("VisitorSpawner",
// "DebugVisitorSpawner"; Data/Scenes/README.md).
namespace Bustlefield::Visitors {
void RegisterSpawningKinds();
}  // namespace Bustlefield::Visitors
