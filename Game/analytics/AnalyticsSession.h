#pragma once
// The figures of the current play session that analytics keeps.
#include "Engine/Time/DateTime.h"

namespace Bustlefield::Analytics {

class AnalyticsSession {
public:
    // The game clock's time at which the current session started.
    Engine::DateTime currentSessionStart;
};

}  // namespace Bustlefield::Analytics
