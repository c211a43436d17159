#pragma once
// Registers "Cinema" with the scene-file reader (Data/Templates/README.md).
namespace Bustlefield::ParkFeatures {
void RegisterCinemaKinds();
}
