/*
 * Carries out payments that differ only in price, reason and what follows. A static factory fills
 * in one Spend: how it is priced, an optional gate that may refuse it, an optional callback and
 * optional metadata. Query checks the ledger, the gate, the price and the balance in that order,
 * and Execute repeats it before debiting. The callback then runs either inside the debit or right
 * after it, depending on m_paidInDebit.
 */
#include "Game/actions/Spend.h"

#include "Game/config/Config.h"
#include "Game/core/log/BFTLogger.h"

namespace Bustlefield::Actions {

using Currencies::Currency;
using Currencies::CurrencyReason;

namespace {
constexpr const char* kTag = "Actions";

// Null when there is no configuration or it holds no data yet; Priced then reports that no price
// is known.
const VModules::GameConfiguration::ConfigLoader::Settings* SettingsOf(Config* config) {
    return config && config->HasData() ? config->SettingsConfig() : nullptr;
}
}  // namespace

// The price is not stored: it is read from the settings at each Query, so a changed configuration
// takes effect.
Spend Spend::RefreshTasks(ActionContext ctx, OnPaid refreshed) {
    Spend spend(std::move(ctx), "refresh the task board", CurrencyReason::TaskRefresh);
    spend.m_pricing = Pricing::RefreshSetting;
    spend.m_onPaid = std::move(refreshed);
    // The new tasks are in place before the currency's change is announced.
    spend.m_paidInDebit = true;
    return spend;
}

Spend Spend::DoubleSpinnerBoost(ActionContext ctx, const std::string& rideId, SpendGate gate, OnPaid doubled) {
    Spend spend(std::move(ctx), "double the fireworks boost", CurrencyReason::FireworksSpinnerDoubleBoost);
    spend.m_pricing = Pricing::SpinnerSetting;
    // Setting metadata also makes Execute use the ledger call that names what was paid for.
    spend.m_metadata = Currencies::PaidFor(Currencies::kPaidForRide, rideId);
    spend.m_gate = std::move(gate);
    spend.m_onPaid = std::move(doubled);
    return spend;
}

Spend Spend::CallConcertStar(ActionContext ctx, int64_t price, SpendGate gate, OnPaid called) {
    Spend spend(std::move(ctx), "call a concert star", CurrencyReason::UnlockVisitor);
    spend.m_gate = std::move(gate);
    // The caller fixes the amount, but which currency is the hard one is asked of the current park
    // at Query time.
    spend.m_pricing = Pricing::HardOfPark;
    spend.m_price = price;
    spend.m_onPaid = std::move(called);
    return spend;
}

Spend Spend::MultiplyOfflineIncome(ActionContext ctx, SpendGate gate, OnPaid multiplied) {
    Spend spend(std::move(ctx), "multiply the offline income", CurrencyReason::OfflineIncomeGemsMultiplied);
    spend.m_gate = std::move(gate);
    spend.m_pricing = Pricing::OfflineSetting;
    spend.m_onPaid = std::move(multiplied);
    return spend;
}

Spend Spend::PayGachaBox(ActionContext ctx, const std::string& boxId, Currencies::CurrencyType type, int64_t cost,
                         Currencies::CurrencyMetadata metadata) {
    Spend spend(std::move(ctx), "pay the gacha box " + boxId, CurrencyReason::Gacha);
    // Only the currency's type is kept; the park current at Query time turns it into an actual
    // currency.
    spend.m_pricing = Pricing::TypeOfPark;
    spend.m_type = type;
    spend.m_price = cost;
    spend.m_metadata = std::move(metadata);
    return spend;
}

Spend Spend::ConvertGems(ActionContext ctx, Currency target, int64_t gems, int64_t amount) {
    Spend spend(std::move(ctx), "convert " + std::to_string(gems) + " gems into " + std::to_string(amount) + " " +
                                    std::string(Currencies::ToString(target)),
                CurrencyReason::SoftConvertion);
    spend.m_pricing = Pricing::HardOfPark;
    spend.m_price = gems;
    // Read from the new spend because ctx has already been moved from. A null ledger does no harm
    // to the callback, since Query refuses before it could run.
    Currencies::IPlayerCurrencyManager* ledger = spend.m_ctx.ledger;
    // Refuses an amount of 0 or less up front, so gems are not paid for nothing.
    spend.m_gate = [amount] { return amount > 0 ? ActionRefusal::None : ActionRefusal::Unavailable; };
    // Runs after the debit: converting 10 gems into 500 first takes the 10, then credits the 500.
    spend.m_onPaid = [ledger, target, amount] { ledger->ChangeCurrencyValue(target, amount, CurrencyReason::SoftConvertion); };
    return spend;
}

Spend Spend::BuyBuildingCopy(ActionContext ctx, BuildingCopyTerms terms) {
    // The id and reason are read here, before the gate and callback are moved out of the terms
    // below.
    Spend spend(std::move(ctx), "buy " + terms.buildingId, terms.reason);
    spend.m_pricing = Pricing::Fixed;
    spend.m_currency = terms.currency;
    spend.m_price = terms.price;
    spend.m_gate = std::move(terms.gate);
    spend.m_onPaid = std::move(terms.purchased);
    // The copy is counted and saved inside the debit, as its popup always did.
    spend.m_paidInDebit = true;
    return spend;
}

// Needs a ledger with a current park, which Query checks first. Returns false when no price can be
// found, and the outputs must then be ignored.
bool Spend::Priced(int64_t& price, Currency& currency) const {
    const auto& park = m_ctx.ledger->CurrentPark();
    // These three need no settings, so they work without a configuration; the setting-based ones
    // leave the switch and go on below.
    switch (m_pricing) {
        case Pricing::Fixed:
            price = m_price;
            currency = m_currency;
            return true;
        case Pricing::HardOfPark:
            price = m_price;
            currency = park.HardCurrency();
            return true;
        case Pricing::TypeOfPark:
            price = m_price;
            currency = park.GetCurrency(m_type);
            return true;
        case Pricing::RefreshSetting:
        case Pricing::SpinnerSetting:
        case Pricing::OfflineSetting: break;
    }
    const auto* settings = SettingsOf(m_ctx.config);
    if (!settings) return false;
    switch (m_pricing) {
        case Pricing::RefreshSetting:
            price = settings->taskBoardRefreshPrice;
            // The refresh takes its currency from the settings as well, while the other two use
            // the park's hard currency.
            currency = settings->taskBoardRefreshCurrency;
            return true;
        case Pricing::SpinnerSetting:
            price = settings->fireworksSpinnerDoubleBoostPrice;
            currency = park.HardCurrency();
            return true;
        case Pricing::OfflineSetting:
            price = settings->offlineGemsMultiplierPrice;
            currency = park.HardCurrency();
            return true;
        default: return false;
    }
}

ActionQuery Spend::Query() const {
    if (!m_ctx.ledger || !m_ctx.ledger->IsCurrentParkAvailable()) return ActionQuery::Refuse(ActionRefusal::Unavailable);
    // Asked before the price, so a gate's refusal carries no price and hides a lack of currency.
    if (m_gate)
        if (const ActionRefusal refusal = m_gate(); refusal != ActionRefusal::None) return ActionQuery::Refuse(refusal);
    int64_t price = 0;
    Currency currency = Currency::Gold;
    // A negative price would pass the balance test below, as a balance of 5 is not less than -10.
    // A price of 0 is allowed.
    if (!Priced(price, currency) || price < 0) return ActionQuery::Refuse(ActionRefusal::Unavailable);
    // A balance equal to the price is enough: 50 pays for 50.
    if (m_ctx.ledger->GetCurrency(currency) < price) return ActionQuery::Refuse(ActionRefusal::NotEnoughCurrency, price, currency);
    return ActionQuery::Allow(price, currency);
}

ActionResult Spend::Execute() {
    const ActionQuery q = Query();
    if (!q.Allowed()) return ActionResult::From(q);
    // Left empty when the callback belongs after the debit, so it cannot run twice.
    OnPaid inDebit = m_paidInDebit ? m_onPaid : OnPaid{};
    const bool paid = m_metadata ? m_ctx.ledger->TrySpendCurrencyWithBuilding(q.currency, q.price, m_reason, m_metadata, inDebit)
                                 : m_ctx.ledger->TrySpendCurrency(q.currency, q.price, m_reason, inDebit);
    // Returns before the callback below, so a refused debit does not deliver what was to be
    // bought.
    if (!paid) {
        BFTLogger::LogError("[Spend] " + Describe() + ": the ledger refused " + std::to_string(q.price) + " " +
                                std::string(Currencies::ToString(q.currency)) + ": nothing bought",
                            kTag);
        return ActionResult::From(ActionQuery::Refuse(ActionRefusal::NotEnoughCurrency, q.price, q.currency));
    }
    if (!m_paidInDebit && m_onPaid) m_onPaid();
    return ActionResult::Ok();
}

}  // namespace Bustlefield::Actions
