#pragma once
// The configuration's events on the bus.
#include "VEventManager/EventManager.h"

namespace Bustlefield::Configs {

// Raised at the end of every load, whether or not a new document was installed:
// services build their catalogues on it and must tolerate it more than once.
struct ConfigLoadedEvent {};

// Raised when a document becomes the held one.
struct ConfigChangedEvent {};

// Whether the configuration client id was made on the device rather than by a
// server. The login scene never subscribes to the loader's client-id notice,
// so nothing raises it; analytics stores the answer when raised.
struct ConfigClientIdResolvedOnClientEvent {
    bool resolvedOnClient = false;  // true when the id was made on the device
};

}  // namespace Bustlefield::Configs
