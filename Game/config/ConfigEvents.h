#pragma once
// The configuration's events on the bus.
#include "VEventManager/EventManager.h"

namespace Bustlefield::Configs {

// Raised at the end of every load, whether or not a new document was installed:
// services build their catalogues on it and must tolerate it more than once.
class ConfigLoadedEvent : public VEventManager::GameEvent {};

// Raised when a document becomes the held one.
class ConfigChangedEvent : public VEventManager::GameEvent {};

// The configuration client id is known; true when it was made on the device.
class ConfigClientIdResolvedOnClientEvent : public VEventManager::GameEvent {
public:
    bool resolvedOnClient = false;
};

}  // namespace Bustlefield::Configs
