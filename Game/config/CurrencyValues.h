#pragma once
// A list of currency amounts written as "{Gold:100,Gems:5}" (rewards, park
// starting balances, notices). The text is parsed on every read of `values()`
// and bad items are logged and skipped, so a wholly bad text is simply empty.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Game/types/Currency.h"

// Amounts in the order they were written.
using CurrencyAmounts = std::vector<std::pair<Bustlefield::Currencies::Currency, int64_t>>;

class CurrencyValues {
public:
    std::string valueString;

    CurrencyValues() = default;
    // Stored as it is; parsed when read.
    explicit CurrencyValues(std::string text) : valueString(std::move(text)) {}

    // The amounts set by SetDynamicCurrency, else the amounts parsed from the
    // text (logging its errors again on each read), else none.
    CurrencyAmounts values() const;
    bool IsEmpty() const;
    // "{Gold:100,Gems:5}" in the map's order; empty text when there are no amounts.
    std::string ToString() const;
    // Holds a single amount computed at run time, e.g. {Gems:250}.
    CurrencyValues& SetDynamicCurrency(Bustlefield::Currencies::Currency currency, int64_t amount);

    // The amount of one currency in a list, when listed.
    static std::optional<int64_t> Find(const CurrencyAmounts& amounts, Bustlefield::Currencies::Currency currency);
    static CurrencyAmounts Parse(std::string_view text);
    static std::string_view CurrencyName(Bustlefield::Currencies::Currency currency);
    static std::optional<Bustlefield::Currencies::Currency> ParseCurrency(std::string_view text);

private:
    std::optional<CurrencyAmounts> m_values;
};
