#pragma once
// Events among the developers' tools only.
#include "VEventManager/EventManager.h"

namespace Bustlefield::Devtools {

// Show or hide the park report's figures over the park (the report page's switch).
class CheatParkReportShowStatsEvent : public VEventManager::GameEvent {
public:
    explicit CheatParkReportShowStatsEvent(bool show_) : show(show_) {}
    bool show = false;
};

}  // namespace Bustlefield::Devtools
