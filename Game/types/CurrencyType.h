#pragma once
// Which of a park's three currencies (soft, hard, special) a price or grant uses.
#include <cstdint>

namespace Bustlefield::Currencies {

enum class CurrencyType : int32_t {
    Unknown = 0,
    Soft = 1,
    Hard = 2,
    Special = 3,
};

}  // namespace Bustlefield::Currencies
