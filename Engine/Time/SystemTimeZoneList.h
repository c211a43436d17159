#pragma once
// How many zones the system's time-zone database lists. Throws when the
// database cannot be read (no tzdata), like the zone lookups do.
#include <cstddef>

namespace Engine {
size_t SystemTimeZoneCount();
}  // namespace Engine
