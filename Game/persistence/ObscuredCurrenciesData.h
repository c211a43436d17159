#pragma once
// The currency balance block that travels beside the player record in the
// save envelope (the player record's own bytes carry no balances).
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Game/types/Currency.h"
#include "Game/persistence/SaveTypes.h"

namespace Bustlefield::Progress {

using CurrencyBalances = OrderedMap<Currencies::Currency, int64_t>;

class ObscuredCurrenciesData {
public:
    // The older big-integer balances; always written as null.
    std::optional<OrderedMap<Currencies::Currency, std::string>> currencies;
    std::optional<CurrencyBalances> obscuredCurrencies;

    // {"currencies": null, "obscuredCurrencyKeys": [...], "obscuredCurrenciesValues": ["..."]}
    nlohmann::ordered_json ToJson() const;
    // The same as ToJson().dump(2), byte for byte, written directly (the block
    // goes with every save).
    std::string ToIndentedJsonText() const;
    // A missing or mistyped member is logged and leaves the balances empty.
    static ObscuredCurrenciesData FromJson(const nlohmann::ordered_json& json);
    static ObscuredCurrenciesData FromJson(const nlohmann::json& json);
};

}  // namespace Bustlefield::Progress
