#pragma once
// Registers "StaffDog" and "StaffMagicalGirl" with the scene-file reader (Data/Scenes/README.md).
namespace Bustlefield::Staff {
void RegisterStaffKinds();
}
