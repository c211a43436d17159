/*
 * Works out prices and pack choices from the arguments alone, with no state kept between calls.
 */
#include "Game/economy/popups/PurchaseMath.h"

#include <cmath>
#include <limits>

#include "Game/core/formatting/RoundNumberUtils.h"

namespace Bustlefield::Currencies {

int64_t GemsForMissingCurrency(int64_t missing, int64_t rate) {
    if (rate <= 0) return 0;
    // Nothing missing still costs one gem. Otherwise 101 coins at a rate of 50 give 2 full gems
    // and a started one, so 3.
    if (missing <= 0) return 1;
    // Integer ceiling: a double division rounds halves to even and leaves the purchase short.
    const int64_t gems = missing / rate + (missing % rate != 0 ? 1 : 0);
    return gems < 1 ? 1 : gems;
}

namespace {
// With check set, rows below the price are skipped; without it the price is ignored and the walk
// runs backwards.
GemPackChoice Pass(const std::vector<GemPackRow>& rows, int64_t price, bool check) {
    GemPackChoice choice;
    auto consider = [&](size_t i) {
        if (choice.rows.size() >= 2) return;
        const auto& row = rows[i];
        if (check && row.gems < price) return;
        if (!row.eligible) return;
        choice.rows.push_back(i);
    };
    if (check)
        for (size_t i = 0; i < rows.size(); ++i) consider(i);
    else
        for (size_t i = rows.size(); i-- > 0;) consider(i);
    return choice;
}
}  // namespace

GemPackChoice ChooseGemPacks(const std::vector<GemPackRow>& rows, int64_t price) {
    GemPackChoice checked = Pass(rows, price, true);
    // Packs of 100, 500 and 1200 against a price of 400 give rows 1 and 2 with badges. Against
    // 2000 none covers it, so rows 2 and 1 come back without badges.
    if (!checked.rows.empty()) {
        checked.badges = checked.rows.size() == 2;
        return checked;
    }
    return Pass(rows, price, false);
}

int64_t RepeatPrice(int64_t cost, float multiplier, int32_t count, int32_t roundInitValue, int32_t roundPow10Digits) {
    if (multiplier <= 0.f || count <= 0) return cost;
    const double value = static_cast<double>(cost) * std::pow(static_cast<double>(multiplier), count);
    // Written as a negated comparison so that NaN is caught along with values too large for
    // int64_t.
    if (!(value < 9.0e18)) return std::numeric_limits<int64_t>::max();
    // Without rounding digits the price is only rounded to whole coins.
    if (roundPow10Digits <= 0) return static_cast<int64_t>(std::llround(value));
    return RoundNumberUtils::RoundValue(static_cast<float>(value), roundInitValue, roundPow10Digits);
}

}  // namespace Bustlefield::Currencies
