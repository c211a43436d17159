#pragma once
// Registers "FireworksFestival" with the scene-file reader (Data/Scenes/README.md).
namespace Bustlefield::ParkFeatures {
void RegisterFireworksKinds();
}
