#pragma once
// The save timing settings.
namespace Bustlefield::Progress {

struct PersistencySettings {
    float maxSecondsBetweenLocalSaves = 5.0f;
    float maxSecondsBetweenRemoteSaves = 10.0f;  // kept for the settings asset; nothing reads it
};

}  // namespace Bustlefield::Progress
