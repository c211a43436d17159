#pragma once
// A feature's own priced intent: the task board's refresh, the fireworks
// wheel's doubling, a star concert's call, the offline income bought up with
// gems, a gacha box's price, gems turned into the soft currency, one more hut
// or vault. Each names its price, its currency and its ledger reason here;
// the feature hands in only what it changes once paid (`onPaid`), so the lack
// popup of `Actions::Attempt` can hold the intent and finish it later.
//
// Query() refuses Unavailable without a current park, a configuration row or
// the feature's consent, AlreadyDone when the feature says nothing is left to
// buy, NotEnoughCurrency below the price; it changes nothing. Execute() checks
// again, pays through the ledger with the reason, then runs `onPaid` (inside
// the ledger's debit for the refresh and the copies, where the board and the
// copy counted on it before the currency's change is announced).
//
//   auto refresh = Actions::Spend::RefreshTasks(ctx, [this] { GetNewTasks(false); });
//   Actions::Attempt(refresh, ledger, "refresh_tasks");
#include <cstdint>
#include <functional>
#include <string>

#include "Game/actions/ActionContext.h"
#include "Game/core/faces/IPlayerActions.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/types/CurrencyReason.h"

namespace Bustlefield::Actions {

class Spend : public IPlayerAction {
public:
    static Spend RefreshTasks(ActionContext ctx, OnPaid refreshed);
    static Spend DoubleSpinnerBoost(ActionContext ctx, const std::string& rideId, SpendGate gate, OnPaid doubled);
    static Spend CallConcertStar(ActionContext ctx, int64_t price, SpendGate gate, OnPaid called);
    static Spend MultiplyOfflineIncome(ActionContext ctx, SpendGate gate, OnPaid multiplied);
    static Spend PayGachaBox(ActionContext ctx, const std::string& boxId, Currencies::CurrencyType type, int64_t cost,
                             Currencies::CurrencyMetadata metadata);
    static Spend ConvertGems(ActionContext ctx, Currencies::Currency target, int64_t gems, int64_t amount);
    static Spend BuyBuildingCopy(ActionContext ctx, BuildingCopyTerms terms);

    std::string Describe() const override { return m_describe; }
    ActionQuery Query() const override;
    ActionResult Execute() override;

private:
    enum class Pricing { Fixed, HardOfPark, TypeOfPark, RefreshSetting, SpinnerSetting, OfflineSetting };

    Spend(ActionContext ctx, std::string describe, Currencies::CurrencyReason reason) : m_ctx(std::move(ctx)), m_describe(std::move(describe)), m_reason(reason) {}
    // The price and its currency now, or why there is none.
    bool Priced(int64_t& price, Currencies::Currency& currency) const;

    ActionContext m_ctx;
    std::string m_describe;
    Currencies::CurrencyReason m_reason;
    Pricing m_pricing = Pricing::Fixed;
    Currencies::Currency m_currency = Currencies::Currency::Gold;
    Currencies::CurrencyType m_type = Currencies::CurrencyType::Hard;
    int64_t m_price = 0;
    SpendGate m_gate;
    OnPaid m_onPaid;
    bool m_paidInDebit = false;
    Currencies::CurrencyMetadata m_metadata;
};

}  // namespace Bustlefield::Actions
