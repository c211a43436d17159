#pragma once
// Registers "StarConcert" with the scene-file reader (Data/Templates/README.md).
namespace Bustlefield::ParkFeatures {
void RegisterConcertKinds();
}
