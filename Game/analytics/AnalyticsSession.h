#pragma once
// The figures of the current play session that analytics keeps.
#include <cstdint>

#include "Engine/Time/DateTime.h"

namespace Bustlefield::Analytics {

class AnalyticsSession {
public:
    // The game clock's time at which the current session started.
    Engine::DateTime currentSessionStart;
    // Visitors now sick and now vomiting (a toilet takes them off again).
    int32_t sick_visitors = 0;
    int32_t puking_visitors = 0;
    // Buildings the player put into storage this session, by build-menu tab.
    int32_t park_ride_stashed = 0;
    int32_t shops_stashed = 0;
    int32_t services_stashed = 0;
    int32_t decorations_stashed = 0;
    // Stored attractions the player placed again this session.
    int32_t items_unstashed = 0;
    // Photo booths this session: visitors photographed, photos matching both frames, coins they paid.
    int32_t photobooth_visitors = 0;
    int32_t photobooth_both_conditions = 0;
    int64_t soft_currency_photobooth = 0;
};

}  // namespace Bustlefield::Analytics
