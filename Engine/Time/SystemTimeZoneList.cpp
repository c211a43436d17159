/*
 * Counts the zones date/tz has loaded; its exceptions reach the caller.
 */
#include "Engine/Time/SystemTimeZoneList.h"

#include <date/tz.h>

namespace Engine {

size_t SystemTimeZoneCount() { return date::get_tzdb().zones.size(); }

}  // namespace Engine
