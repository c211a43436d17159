#pragma once
// The like bubbles a visitor in a happy critical state may show.
#include <cstdint>

namespace Bustlefield::Visitors {

enum class LikeType : int32_t { None = 0, Funny = 1, Thrill = 2, Cute = 3 };

}  // namespace Bustlefield::Visitors
