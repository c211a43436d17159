/*
 * Converts the player's currency balances to and from a JSON block made of two parallel arrays,
 * one of currency numbers and one of balance texts. Position is the only link between them: entry
 * i of one array belongs to entry i of the other, so both writers walk the same map in the same
 * order. Reading checks the block's shape first, then takes the pairs one at a time, logging what
 * it cannot use instead of throwing for it.
 */
#include "Game/persistence/ObscuredCurrenciesData.h"

#include <fmt/format.h>

#include <charconv>
#include <nlohmann/json.hpp>

#include "Game/core/log/BFTLogger.h"

namespace Bustlefield::Progress {

namespace {
void ReadWarning(const std::string& name, const std::string& message) {
    BFTLogger::LogWarning("[ProgressData] Can't desiralize variable=" + name + ", exception=" + message);
}
}  // namespace

nlohmann::ordered_json ObscuredCurrenciesData::ToJson() const {
    nlohmann::ordered_json j;
    // Written for its place in the layout only; FromJson never looks at it.
    j["currencies"] = nullptr;
    auto keys = nlohmann::ordered_json::array();
    auto values = nlohmann::ordered_json::array();
    if (obscuredCurrencies) {
        for (const auto& [currency, amount] : *obscuredCurrencies) {
            keys.push_back(static_cast<int32_t>(currency));
            // Balances go out as text because FromJson rejects a value that is not a string.
            values.push_back(std::to_string(amount));
        }
    }
    j["obscuredCurrencyKeys"] = std::move(keys);
    j["obscuredCurrenciesValues"] = std::move(values);
    return j;
}

// Must change together with ToJson, since key order, indentation and separators are spelled out by
// hand here. With one entry of currency 3 and balance 50, the lists hold 3 and "50", each on its
// own line indented by four spaces.
std::string ObscuredCurrenciesData::ToIndentedJsonText() const {
    // Keys are numbers and values decimal texts: nothing here needs escaping.
    std::string out = "{\n  \"currencies\": null,\n  \"obscuredCurrencyKeys\": ";
    const bool any = obscuredCurrencies && !obscuredCurrencies->empty();
    auto list = [&](auto&& element) {
        // An unset map and an empty one both give [], which is also how dump(2) prints an empty
        // array; this return also keeps the loop from dereferencing an unset map.
        if (!any) {
            out += "[]";
            return;
        }
        out += "[\n";
        bool first = true;
        for (const auto& [currency, amount] : *obscuredCurrencies) {
            if (!first) out += ",\n";
            first = false;
            out += "    ";
            element(currency, amount);
        }
        out += "\n  ]";
    };
    list([&](Currencies::Currency currency, int64_t) { out += std::to_string(static_cast<int32_t>(currency)); });
    out += ",\n  \"obscuredCurrenciesValues\": ";
    list([&](Currencies::Currency, int64_t amount) {
        out += '"';
        out += std::to_string(amount);
        out += '"';
    });
    out += "\n}";
    return out;
}

ObscuredCurrenciesData ObscuredCurrenciesData::FromJson(const nlohmann::json& json) {
    return FromJson(nlohmann::ordered_json::parse(json.dump()));
}

ObscuredCurrenciesData ObscuredCurrenciesData::FromJson(const nlohmann::ordered_json& json) {
    ObscuredCurrenciesData data;
    // Set before any check, so every return below hands back a present map, even if it is empty.
    data.obscuredCurrencies.emplace();
    if (!json.is_object()) {
        ReadWarning("obscuredCurrencyKeys", "the currency block is not an object");
        return data;
    }
    const nlohmann::ordered_json* keys = nullptr;
    const nlohmann::ordered_json* values = nullptr;
    if (auto it = json.find("obscuredCurrencyKeys"); it != json.end() && it->is_array()) keys = &*it;
    else ReadWarning("obscuredCurrencyKeys", it == json.end() ? "missing" : "not an array");
    if (auto it = json.find("obscuredCurrenciesValues"); it != json.end() && it->is_array()) values = &*it;
    else ReadWarning("obscuredCurrenciesValues", it == json.end() ? "missing" : "not an array");
    // One array without the other cannot be paired, so a readable one is dropped too.
    if (!keys || !values) return data;

    // Entries that cannot be read are skipped one by one; the others keep
    // their balances.
    for (size_t i = 0; i < keys->size(); ++i) {
        const auto& key = (*keys)[i];
        if (!key.is_number_integer()) {
            BFTLogger::LogError(fmt::format("[ObscuredCurrenciesData] currency key {} is not a number", i), "LocalSave");
            continue;
        }
        // The size test must come first, as the values array may be shorter than the keys; surplus
        // values are ignored.
        if (i >= values->size() || !(*values)[i].is_string()) {
            BFTLogger::LogError(fmt::format("[ObscuredCurrenciesData] no balance text for currency key {}", i), "LocalSave");
            continue;
        }
        const auto text = (*values)[i].get<std::string>();
        int64_t amount = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), amount);
        // from_chars stops at the first character it cannot use, so "12x" parses as 12 with end at
        // the x; comparing end with the text's end rejects it. Empty text and out-of-range numbers
        // set ec.
        if (ec != std::errc() || end != text.data() + text.size()) {
            BFTLogger::LogError(fmt::format("[ObscuredCurrenciesData] balance \"{}\" is not a 64-bit integer", text), "LocalSave");
            continue;
        }
        // A repeated key keeps its last balance: keys 1, 1 with "5", "9" leave 9.
        data.obscuredCurrencies->insert_or_assign(static_cast<Currencies::Currency>(key.get<int32_t>()), amount);
    }
    return data;
}

}  // namespace Bustlefield::Progress
