/*
 * Keeps the player's currency balances in the progress record and tells which currencies play the
 * soft, hard and special roles in the current park. Roles and balances are looked up again on each
 * read, so a change of park takes effect at once. Balances are written in ChangeCurrencyValue
 * alone: the spend methods compare the balance with the price and then hand it a negative value.
 * It checks the reason filter, limits the result, stores it, runs the success callback and last
 * raises CurrencyChanged.
 */
#include "Game/economy/PlayerCurrencyManager.h"

#include <algorithm>
#include <limits>

#include "Game/config/Config.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/core/log/DebugUtils.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Currencies {

namespace {
using ParkRow = VModules::GameConfiguration::ConfigLoader::Parks;

// Null when there is no park, no loaded config or no row with the park's id; the role getters then
// fall back to fixed currencies. The pointer leads into the config's rows, so callers read one
// field at once and keep nothing.
const ParkRow* CurrentParkRow(ParksSystem::ICurrentParkProvider* provider, Config* config) {
    if (!provider || !config || !config->HasData()) return nullptr;
    auto id = provider->CurrentParkId();
    if (!id) return nullptr;
    for (const auto& row : config->Parks())
        if (row.id == *id) return &row;
    return nullptr;
}

}  // namespace

// ---- PlayerParkCurrencies ----------------------------------------------------

// Without a current park (or its row) the main park's roles hold.
Currency PlayerParkCurrencies::SoftCurrency() const {
    const auto* row = CurrentParkRow(m_currentParkProvider, m_config);
    return row ? row->softCurrency : Currency::Gold;
}
Currency PlayerParkCurrencies::HardCurrency() const {
    const auto* row = CurrentParkRow(m_currentParkProvider, m_config);
    return row ? row->hardCurrency : Currency::Gems;
}
Currency PlayerParkCurrencies::SpecialCurrency() const {
    const auto* row = CurrentParkRow(m_currentParkProvider, m_config);
    return row ? row->specialCurrency : Currency::Emeralds;
}

// Unloaded player data, an absent balance table and a currency without an entry all read as 0. A
// caller that must tell an empty balance from an unloaded one has to ask the player service
// itself, as ChangeCurrencyValue does.
int64_t PlayerParkCurrencies::GetCurrency(Currency currency) const {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return 0;
    const auto& balances = m_playerService->Progress().obscuredCurrencies;
    if (!balances) return 0;
    const int64_t* amount = balances->TryGet(currency);
    return amount ? *amount : 0;
}

Currency PlayerParkCurrencies::GetCurrency(CurrencyType type) const {
    switch (type) {
        case CurrencyType::Soft: return SoftCurrency();
        case CurrencyType::Hard: return HardCurrency();
        case CurrencyType::Special: return SpecialCurrency();
        default: return Currency::Gold;
    }
}

// Unknown is caught first because GetCurrency(type) answers Gold for it; without the test an
// unknown type would show the Gold balance.
int64_t PlayerParkCurrencies::GetCurrencyAmount(CurrencyType type) const {
    return type == CurrencyType::Unknown ? 0 : GetCurrency(GetCurrency(type));
}

// ---- PlayerCurrencyManager ---------------------------------------------------

PlayerCurrencyManager::PlayerCurrencyManager(Progress::IPlayerService* playerService,
                                             ParksSystem::ICurrentParkProvider* currentParkProvider, Config* config)
    : m_currentPark(playerService, currentParkProvider, config),
      m_playerService(playerService),
      m_currentParkProvider(currentParkProvider) {}

bool PlayerCurrencyManager::IsCurrentParkAvailable() const {
    return m_currentParkProvider && m_currentParkProvider->CurrentParkId().has_value();
}

// The order decides when one currency holds two roles in a park: soft wins over hard, and hard
// over special. With no current park, Gems gives Hard and Emeralds gives Special.
CurrencyType PlayerCurrencyManager::GetCurrentParkCurrencyType(Currency currency) const {
    if (currency == m_currentPark.SoftCurrency()) return CurrencyType::Soft;
    if (currency == m_currentPark.HardCurrency()) return CurrencyType::Hard;
    if (currency == m_currentPark.SpecialCurrency()) return CurrencyType::Special;
    return CurrencyType::Unknown;
}

Popups::Popup PlayerCurrencyManager::GetCurrencyPopupWithType(CurrencyType type) const {
    switch (type) {
        case CurrencyType::Soft: return Popups::Popup::LackSoftCurrency;
        case CurrencyType::Hard: return Popups::Popup::LackHardCurrency;
        case CurrencyType::Special: return Popups::Popup::LackSpecialCurrency;
        default: return Popups::Popup::Unknown;
    }
}

// From 100, a value of -30 gives 70 and -150 gives 0. A credit is compared with kMax - before
// instead of being added first, since the sum itself could overflow; from kMax - 5, a credit of 10
// gives kMax.
int64_t PlayerCurrencyManager::NewBalance(int64_t before, int64_t value) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    if (value >= 0) return before > 0 && value > kMax - before ? kMax : before + value;
    // -value does not exist for the most negative amount; it covers any balance anyway.
    if (value == std::numeric_limits<int64_t>::min() || -value >= before) return 0;
    return before + value;
}

// No list admits all reasons, while an empty list admits none.
bool PlayerCurrencyManager::IsAdmitted(CurrencyReason reason) const {
    if (!m_filteredCurrencyReasons) return true;
    const auto& list = *m_filteredCurrencyReasons;
    return std::find(list.begin(), list.end(), reason) != list.end();
}

std::string PlayerCurrencyManager::FilterText() const {
    return Utilities::DebugUtils::PrintCollection(static_cast<const std::vector<CurrencyReason>*>(m_filteredCurrencyReasons.get()), ", ");
}

// A zero value, a filtered reason or unloaded data refuses the change: it is logged, onFail runs
// and no event is raised. The event's delta is the requested value, while before and after are the
// stored balances: -80 on a balance of 50 gives delta -80, before 50, after 0.
void PlayerCurrencyManager::ChangeCurrencyValue(Currency currency, int64_t value, CurrencyReason reason,
                                                Callback onSuccess, Callback onFail, CurrencyMetadata metadata) {
    bool stored = false;
    std::pair<int64_t, int64_t> change;  // the balance before and after
    if (value != 0 && IsAdmitted(reason) && m_playerService && m_playerService->IsPlayerDataLoaded()) {
        auto& progress = m_playerService->Progress();
        if (!progress.obscuredCurrencies) progress.obscuredCurrencies.emplace();
        const int64_t before = GetCurrency(currency);
        const int64_t after = NewBalance(before, value);
        progress.obscuredCurrencies->insert_or_assign(currency, after);
        stored = true;
        change = {before, after};
    }
    if (!stored) {
        BFTLogger::LogWarning("Invalid currency change: currency=" + std::string(ToString(currency)) +
                              ", value=" + std::to_string(value) + ", currencyReason=" + std::string(ToString(reason)) +
                              ", filteredCurrencies=" + FilterText());
        if (onFail) onFail();
        return;
    }
    // Runs after the new balance is stored and before the event, so the callback already reads the
    // new amount but the listeners have not yet heard of it.
    if (onSuccess) onSuccess();
    auto parkId = m_currentParkProvider ? m_currentParkProvider->CurrentParkId() : std::nullopt;
    GameEvents::CurrencyChanged changed{.parkId = parkId.value_or(""),
                                        .currency = currency,
                                        .delta = value,
                                        .reason = reason,
                                        .metadata = metadata,
                                        .before = change.first,
                                        .after = change.second};
    VEventManager::EventManager::Instance().Raise(changed);
}

bool PlayerCurrencyManager::TrySpendCurrency(Currency currency, int64_t value, CurrencyReason reason, Callback onSuccess,
                                             Callback onFail) {
    // Free things are paid at once: nothing to take, report or announce.
    if (value == 0) {
        if (onSuccess) onSuccess();
        return true;
    }
    // This test is what refuses a price that is too high. ChangeCurrencyValue would only stop at
    // 0, so a price of 50 on a balance of 20 would go through and leave nothing.
    if (GetCurrency(currency) < value) {
        if (onFail) onFail();
        return false;
    }
    // Captured by reference, which holds because ChangeCurrencyValue runs its callbacks before it
    // returns.
    bool spent = false;
    ChangeCurrencyValue(
        currency, -value, reason,
        [&spent, onSuccess = std::move(onSuccess)] {
            if (onSuccess) onSuccess();
            spent = true;
        },
        std::move(onFail));
    return spent;
}

// Differs from TrySpendCurrency in that the metadata travels on to CurrencyChanged and there is no
// failure callback: the return value alone tells the caller of a refusal.
bool PlayerCurrencyManager::TrySpendCurrencyWithBuilding(Currency currency, int64_t value, CurrencyReason reason,
                                                         CurrencyMetadata metadata, Callback onSuccess) {
    if (value == 0) {
        if (onSuccess) onSuccess();
        return true;
    }
    if (GetCurrency(currency) < value) return false;
    // True only when the debit went through: a filtered reason has bought nothing.
    bool spent = false;
    ChangeCurrencyValue(
        currency, -value, reason,
        [&spent, onSuccess = std::move(onSuccess)] {
            if (onSuccess) onSuccess();
            spent = true;
        },
        {}, std::move(metadata));
    return spent;
}

// The list is shared, not copied, so later edits by its owner change the filter at once. Null
// lifts the filter. Debits are filtered as well as credits.
void PlayerCurrencyManager::FilterCurrencyUpdates(std::shared_ptr<std::vector<CurrencyReason>> reasons) {
    m_filteredCurrencyReasons = std::move(reasons);
    BFTLogger::Log("[PlayerCurrencyManager] FilterCurrencyUpdates: filteredCurrencyReasons=" + FilterText());
}

bool PlayerCurrencyManager::TakesParkIncome(CurrencyReason reason) const {
    if (!IsCurrentParkAvailable() || !IsAdmitted(reason) || !m_playerService || !m_playerService->IsPlayerDataLoaded())
        return false;
    const auto& progress = m_playerService->Progress();
    // Can be dereferenced below because IsCurrentParkAvailable has already found an id.
    const auto parkId = m_currentParkProvider->CurrentParkId();
    const auto* record = progress.parksData ? progress.parksData->TryGet(*parkId) : nullptr;
    // A park can have an entry that holds no record, so both the entry and its content are tested.
    return record && *record;
}

}  // namespace Bustlefield::Currencies
