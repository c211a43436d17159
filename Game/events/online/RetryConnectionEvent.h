#pragma once
#include "VEventManager/EventManager.h"

namespace Bustlefield::Lifecycle {
// The game restarts from the login scene; services drop their state on it.
struct RetryConnectionEvent {};
}  // namespace Bustlefield::Lifecycle
