#pragma once
// The currency ledger: the one way the running game changes the player's
// balances. Balances live in the loaded progress record; the ledger reads and
// writes them in place, refuses changes by reason while a filter is set,
// reports each change to the publisher's statistics and announces it with
// GameEvents::CurrencyChanged. Main thread only; every call is synchronous
// (statistics, onSuccess, then the listeners, all inside the call).
//
//   if (!ledger.TrySpendCurrency(Currency::Gems, price, CurrencyReason::SkipTimer))
//       OpenPopup(ledger.GetCurrencyPopupWithType(CurrencyType::Hard));
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Game/types/Currency.h"
#include "Game/types/CurrencyReason.h"
#include "Game/types/CurrencyType.h"
#include "Game/types/Popup.h"

class Config;
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::ParksSystem { class ICurrentParkProvider; }

namespace Bustlefield::Currencies {

// Extra data of a change (for building purchases "category" and "building");
// it travels on to CurrencyChanged. Null when the caller has none.
using CurrencyMetadata = std::shared_ptr<std::map<std::string, std::any>>;
using Callback = std::function<void()>;

// What a spend paid for, named in its metadata for the reports that hear the
// change: the ride of an evolution or an unlock, a special park's area.
inline constexpr const char* kPaidForRide = "ride_id";
inline constexpr const char* kPaidForArea = "park_expansion_id";
// Metadata naming one thing a spend paid for: PaidFor(kPaidForRide, id).
inline CurrencyMetadata PaidFor(const char* key, const std::string& id) {
    return std::make_shared<std::map<std::string, std::any>>(std::map<std::string, std::any>{{key, id}});
}

// The current park's view of the balances: which currencies the park uses as
// its soft, hard and special currency, and how much of each the player holds.
// It caches nothing: every read asks the parks registry and the save anew.
class PlayerParkCurrencies {
public:
    PlayerParkCurrencies(Progress::IPlayerService* playerService, ParksSystem::ICurrentParkProvider* currentParkProvider,
                         Config* config)
        : m_playerService(playerService), m_currentParkProvider(currentParkProvider), m_config(config) {}

    Currency SoftCurrency() const;
    Currency HardCurrency() const;
    Currency SpecialCurrency() const;
    int64_t SoftCurrencyAmount() const { return GetCurrency(SoftCurrency()); }
    int64_t HardCurrencyAmount() const { return GetCurrency(HardCurrency()); }
    int64_t SpecialCurrencyAmount() const { return GetCurrency(SpecialCurrency()); }
    int64_t StarAmount() const { return GetCurrency(Currency::Star); }
    int64_t winterCurrencuAmout() const { return GetCurrency(Currency::WinterCash); }

    // 0 for a currency the player never held (or before the save is loaded).
    int64_t GetCurrency(Currency currency) const;
    // The park's currency of that role; Gold for Unknown.
    Currency GetCurrency(CurrencyType type) const;
    // 0 for Unknown.
    int64_t GetCurrencyAmount(CurrencyType type) const;

private:
    Progress::IPlayerService* m_playerService;
    ParksSystem::ICurrentParkProvider* m_currentParkProvider;
    Config* m_config;
};

class IPlayerCurrencyManager {
public:
    virtual ~IPlayerCurrencyManager() = default;
    // A park is current.
    virtual bool IsCurrentParkAvailable() const = 0;
    virtual const PlayerParkCurrencies& CurrentPark() const = 0;
    virtual int64_t GetCurrency(Currency currency) const = 0;
    // Soft, else Hard, else Special, else Unknown: a currency with two roles reports the first.
    virtual CurrencyType GetCurrentParkCurrencyType(Currency currency) const = 0;
    virtual Currency GetCurrencyWithType(CurrencyType type) const = 0;
    // The lack-of-currency popup of a role (Unknown for Unknown).
    virtual Popups::Popup GetCurrencyPopupWithType(CurrencyType type) const = 0;
    // Adds a signed amount. A zero amount or a filtered reason is refused:
    // logged, onFail called, nothing stored or raised.
    virtual void ChangeCurrencyValue(Currency currency, int64_t value, CurrencyReason reason, Callback onSuccess = {},
                                     Callback onFail = {}, CurrencyMetadata metadata = nullptr) = 0;
    // Debits value when the balance covers it; true exactly when the debit was
    // applied. A price of 0 is paid at once (true, onSuccess) with no change,
    // report or event.
    virtual bool TrySpendCurrency(Currency currency, int64_t value, CurrencyReason reason, Callback onSuccess = {},
                                  Callback onFail = {}) = 0;
    // The same for building purchases, carrying their metadata; true exactly
    // when the debit was applied (a filtered reason gives false).
    virtual bool TrySpendCurrencyWithBuilding(Currency currency, int64_t value, CurrencyReason reason,
                                              CurrencyMetadata metadata, Callback onSuccess = {}) = 0;
    // Only these reasons pass from now on; null admits every reason. The list
    // object itself is kept (its owner may change it later).
    virtual void FilterCurrencyUpdates(std::shared_ptr<std::vector<CurrencyReason>> reasons) = 0;
    // Whether the current park still earns with this reason: a park is current,
    // it has not been finished (a finished park's record goes with its own
    // currencies) and the filter of a stopped park lets the reason pass. The
    // park's own incomes ask first, so a stopped or finished park earns nothing
    // instead of having each payment refused.
    virtual bool TakesParkIncome(CurrencyReason reason) const = 0;
};

}  // namespace Bustlefield::Currencies
