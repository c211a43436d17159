#pragma once
// The configuration's events on the bus.
#include "VEventManager/EventManager.h"

namespace Bustlefield::Configs {

// Raised at the end of every load, whether or not a new document was installed:
// services build their catalogues on it and must tolerate it more than once.
struct ConfigLoadedEvent {};

// Raised when a document becomes the held one.
struct ConfigChangedEvent {};

}  // namespace Bustlefield::Configs
