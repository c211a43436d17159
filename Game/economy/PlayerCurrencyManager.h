/*
 * Declares the ledger that hands out balances, park roles and spending through one interface.
 * Reads are passed to the PlayerParkCurrencies member, and changes go through ChangeCurrencyValue,
 * which the reason filter can refuse.
 */
#pragma once
// The currency ledger of the whole run (see IPlayerCurrencyManager.h).
#include <memory>
#include <vector>

#include "Game/core/faces/IPlayerCurrencyManager.h"

namespace Bustlefield::Currencies {

class PlayerCurrencyManager : public IPlayerCurrencyManager {
public:
    // The three pointers are kept, not owned, so the services must outlive the ledger.
    PlayerCurrencyManager(Progress::IPlayerService* playerService, ParksSystem::ICurrentParkProvider* currentParkProvider,
                          Config* config);

    bool IsCurrentParkAvailable() const override;
    // The reference stays valid as long as the ledger and follows a change of park.
    const PlayerParkCurrencies& CurrentPark() const override { return m_currentPark; }
    int64_t GetCurrency(Currency currency) const override { return m_currentPark.GetCurrency(currency); }
    CurrencyType GetCurrentParkCurrencyType(Currency currency) const override;
    // Unknown gives Gold here, so test the type first where that matters.
    Currency GetCurrencyWithType(CurrencyType type) const override { return m_currentPark.GetCurrency(type); }
    Popups::Popup GetCurrencyPopupWithType(CurrencyType type) const override;
    // One of the two callbacks, if given, runs before the call returns; a value of 0 counts as a
    // failure.
    void ChangeCurrencyValue(Currency currency, int64_t value, CurrencyReason reason, Callback onSuccess = {},
                             Callback onFail = {}, CurrencyMetadata metadata = nullptr) override;
    // A price of 0 succeeds without a balance change or an event.
    bool TrySpendCurrency(Currency currency, int64_t value, CurrencyReason reason, Callback onSuccess = {},
                          Callback onFail = {}) override;
    bool TrySpendCurrencyWithBuilding(Currency currency, int64_t value, CurrencyReason reason, CurrencyMetadata metadata,
                                      Callback onSuccess = {}) override;
    void FilterCurrencyUpdates(std::shared_ptr<std::vector<CurrencyReason>> reasons) override;
    // True only when a current park has a record in the loaded progress and the filter admits the
    // reason.
    bool TakesParkIncome(CurrencyReason reason) const override;

    int64_t GetCurrentParkSoftCurrency() const { return m_currentPark.SoftCurrencyAmount(); }
    int64_t GetCurrentParkHardCurrency() const { return m_currentPark.HardCurrencyAmount(); }
    int64_t GetCurrentParkSpecialCurrency() const { return m_currentPark.SpecialCurrencyAmount(); }

    // The balance after adding value to before: a debit never goes below 0
    // and a credit stops at the largest 64-bit amount instead of wrapping.
    static int64_t NewBalance(int64_t before, int64_t value);

private:
    bool IsAdmitted(CurrencyReason reason) const;
    std::string FilterText() const;

    PlayerParkCurrencies m_currentPark;
    Progress::IPlayerService* m_playerService;
    ParksSystem::ICurrentParkProvider* m_currentParkProvider;
    // Null means that no filter is set.
    std::shared_ptr<std::vector<CurrencyReason>> m_filteredCurrencyReasons;
};

}  // namespace Bustlefield::Currencies
