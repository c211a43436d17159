#pragma once
// The sums of the lack-of-currency and purchase-confirmation popups.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Bustlefield::Currencies {

// Gems that buy the missing soft currency: every started gem counts, so the
// converted coins always cover what is missing; at least 1. 0 when the rate
// is not positive (nothing can be converted).
int64_t GemsForMissingCurrency(int64_t missing, int64_t rate);

// One gem pack row as the gems popup considers it, in the shop's order.
struct GemPackRow {
    int64_t gems = 0;
    bool eligible = true;  // not owned, available, its tutorial step done
};

struct GemPackChoice {
    std::vector<std::size_t> rows;  // indexes of the rows shown, first slot first; at most two
    bool badges = false;       // best value and enough to cover
};

// First the rows from first to last that cover the price; when none covers
// it, the last eligible rows from last to first. Badges only when two rows cover it.
GemPackChoice ChooseGemPacks(const std::vector<GemPackRow>& rows, int64_t price);

// A further copy's price: cost x multiplier^count, rounded by the building
// price rounding; the cost itself when the multiplier is not positive or the count is 0 or less.
int64_t RepeatPrice(int64_t cost, float multiplier, int32_t count, int32_t roundInitValue, int32_t roundPow10Digits);

}  // namespace Bustlefield::Currencies
