#pragma once
// Events among the developers' tools only.
#include "VEventManager/EventManager.h"

namespace Bustlefield::Devtools {

// Show or hide the park report's figures over the park (the report page's switch).
struct CheatParkReportShowStatsEvent {
    bool show = false;
};

}  // namespace Bustlefield::Devtools
