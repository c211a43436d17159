#pragma once
// Unlocking a visitor or staff entry of the handbook with the park's
// currency (the entry's item and the lack popup once the missing currency is
// bought). Query() gives the entry's price in its currency; Execute() pays it
// with the unlock reason and raises `PriceBuyhandbookEvent` once, which the
// handbook's records hear.
//
//   Actions::UnlockHandbookEntry unlock(ctx, "DogTeam", true, Currency::Gold, 30);
//   if (unlock.Query().Allowed()) unlock.Execute();
#include <cstdint>
#include <string>

#include "Game/actions/ActionContext.h"
#include "Game/core/faces/IPlayerAction.h"

namespace Bustlefield::Actions {

class UnlockHandbookEntry : public IPlayerAction {
public:
    UnlockHandbookEntry(ActionContext ctx, std::string entryId, bool isStaff, Currencies::Currency currency, int64_t price)
        : m_ctx(std::move(ctx)), m_entryId(std::move(entryId)), m_isStaff(isStaff), m_currency(currency), m_price(price) {}

    std::string Describe() const override { return "unlock handbook entry " + m_entryId; }
    ActionQuery Query() const override;
    ActionResult Execute() override;

private:
    ActionContext m_ctx;
    std::string m_entryId;
    bool m_isStaff;
    Currencies::Currency m_currency;
    int64_t m_price;
};

}  // namespace Bustlefield::Actions
