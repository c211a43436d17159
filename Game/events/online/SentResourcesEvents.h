#pragma once
// The player took the gift of resources the sent-resources popup showed: the
// service applies its rewards and records its id.
#include "VEventManager/EventManager.h"

namespace GameEvents {

struct SendResourcesClaimedEvent {};

}  // namespace GameEvents
