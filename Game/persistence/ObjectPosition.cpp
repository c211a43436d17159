/*
 * Formats a saved position as comma-separated text, in x, y, z order.
 */
#include "Game/persistence/ObjectPosition.h"

#include <fmt/format.h>

namespace Bustlefield::Progress {

std::string ObjectPosition::ToString() const { return fmt::format("{},{},{}", x, y, z); }

}  // namespace Bustlefield::Progress
