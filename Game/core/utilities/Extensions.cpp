/*
 * Turns a date into culture-independent text; an empty pattern counts as no pattern and gives the
 * general form too.
 */
#include "Game/core/utilities/Extensions.h"

#include "Engine/Time/Invariant.h"

namespace Bustlefield::Utilities {

std::string Extensions::ToStringInvariantCulture(Engine::DateTime dateTime, const std::optional<std::string>& format) {
    if (!format || format->empty()) return Engine::Invariant::Format(dateTime);
    return Engine::Invariant::Format(dateTime, *format);
}

}  // namespace Bustlefield::Utilities
