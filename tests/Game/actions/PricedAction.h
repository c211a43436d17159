#pragma once
// A throwaway action for the screens that hold a refused action (the lack
// popups): it costs `price` of `currency`, pays through the ledger on
// Execute and counts its executions; `forced` makes it refuse for that reason.
#include <cstdint>
#include <string>

#include "Game/core/faces/IPlayerAction.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"

namespace TestSupport {

struct PricedAction : Bustlefield::Actions::IPlayerAction {
    using Query_ = Bustlefield::Actions::ActionQuery;
    using Refusal = Bustlefield::Actions::ActionRefusal;

    PricedAction(Bustlefield::Currencies::IPlayerCurrencyManager* ledger_, Bustlefield::Currencies::Currency currency_, int64_t price_)
        : ledger(ledger_), currency(currency_), price(price_) {}

    std::string Describe() const override { return "priced " + std::to_string(price); }
    Query_ Query() const override {
        if (forced != Refusal::None) return Query_::Refuse(forced, price, currency);
        if (ledger->GetCurrency(currency) < price) return Query_::Refuse(Refusal::NotEnoughCurrency, price, currency);
        return Query_::Allow(price, currency);
    }
    Bustlefield::Actions::ActionResult Execute() override {
        const auto q = Query();
        if (!q.Allowed()) return Bustlefield::Actions::ActionResult::From(q);
        if (!ledger->TrySpendCurrency(currency, price, Bustlefield::Currencies::CurrencyReason::Purchase))
            return Bustlefield::Actions::ActionResult::From(Query_::Refuse(Refusal::NotEnoughCurrency, price, currency));
        ++executed;
        return Bustlefield::Actions::ActionResult::Ok();
    }

    Bustlefield::Currencies::IPlayerCurrencyManager* ledger;
    Bustlefield::Currencies::Currency currency;
    int64_t price;
    Refusal forced = Refusal::None;
    int executed = 0;
};

}  // namespace TestSupport
