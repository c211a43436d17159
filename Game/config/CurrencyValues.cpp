/*
 * Reads and writes currency lists, with a text as the stored form and an amount set at run time as
 * an override. Parse does the tolerant reading, and `values` chooses between the override and the
 * text. IsEmpty and ToString build on `values`, so without an override they may parse, and log, on
 * every call.
 */
#include "Game/config/CurrencyValues.h"

#include "Engine/Core/Strings.h"
#include "Engine/Time/Invariant.h"
#include "Game/config/EnumText.h"
#include "Game/core/log/BFTLogger.h"

using Bustlefield::BFTLogger;
using Bustlefield::Currencies::Currency;

namespace {

using Engine::Strings::Trim;
using Engine::Strings::Split;

using Bustlefield::Currencies::kCurrencyNames;

}  // namespace

std::string_view CurrencyValues::CurrencyName(Currency currency) { return Bustlefield::EnumName(currency, kCurrencyNames); }

std::optional<Currency> CurrencyValues::ParseCurrency(std::string_view text) {
    return Bustlefield::Configs::ParseEnumText<Currency>(text, kCurrencyNames);
}

std::optional<int64_t> CurrencyValues::Find(const CurrencyAmounts& amounts, Currency currency) {
    for (const auto& [c, amount] : amounts)
        if (c == currency) return amount;
    return std::nullopt;
}

CurrencyAmounts CurrencyValues::Parse(std::string_view text) {
    // Braces are dropped wherever they stand, so "{Gold:100,Gems:5}" and "{Gold:100},{Gems:5}"
    // read the same.
    std::string cleaned;
    for (char c : Trim(text))
        if (c != '{' && c != '}') cleaned += c;
    CurrencyAmounts result;
    for (std::string_view item : Split(cleaned, ',')) {
        auto pair = Split(item, ':');
        if (pair.size() != 2) {
            BFTLogger::LogError("[Currencies] Error parsing currencies: " + cleaned);
            continue;
        }
        auto currency = ParseCurrency(pair[0]);
        auto amount = Engine::Invariant::ParseInt64(pair[1]);
        if (!currency || !amount) {
            BFTLogger::LogError("[Currencies] Can't parse currency type: " + std::string(pair[0]) +
                                " or currency value: " + std::string(pair[1]));
            continue;
        }
        // The first amount wins: "{Gold:100,Gold:5}" keeps 100.
        if (Find(result, *currency)) {
            BFTLogger::LogError("[Currencies] Error parsing currencies: " + std::string(pair[0]) + " is duplicated");
            continue;
        }
        result.emplace_back(*currency, *amount);
    }
    return result;
}

CurrencyAmounts CurrencyValues::values() const {
    // Once an override is held, later changes to `valueString` no longer affect the amounts.
    if (m_values) return *m_values;
    if (!valueString.empty()) return Parse(valueString);
    return {};
}

bool CurrencyValues::IsEmpty() const { return valueString.empty() || values().empty(); }

std::string CurrencyValues::ToString() const {
    CurrencyAmounts amounts = values();
    // Must come before the last character is replaced below, which would otherwise turn the lone
    // opening brace into a closing one.
    if (amounts.empty()) return {};
    std::string text = "{";
    for (const auto& [currency, amount] : amounts) {
        text += Bustlefield::Configs::EnumText(currency, kCurrencyNames);
        text += ':';
        text += Engine::Invariant::Format(amount);
        text += ',';
    }
    // The comma after the last item becomes the closing brace: "{Gold:100,Gems:5," ends as
    // "{Gold:100,Gems:5}".
    text.back() = '}';
    return text;
}

CurrencyValues& CurrencyValues::SetDynamicCurrency(Currency currency, int64_t amount) {
    // Set before ToString, which reads the amounts through `values` and would otherwise write the
    // old text back. Earlier amounts are replaced, not added to.
    m_values = CurrencyAmounts{{currency, amount}};
    valueString = ToString();
    return *this;
}
