/*
 * Answers balance queries by going from the current park to its sheet row, from the row to a
 * currency, and from there to the save. Nothing is cached, so an answer follows a park switch at
 * once.
 */
#include "Game/parks/ParkCurrencies.h"

#include "Game/config/Config.h"
#include "Game/parks/ParksServices.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"

namespace Bustlefield::ParksSystem {

namespace {
const VModules::GameConfiguration::ConfigLoader::Parks* RowOf(Config* config, const std::optional<std::string>& park) {
    if (!config || !config->HasData() || !park) return nullptr;
    for (auto& p : config->Parks())
        if (p.id == *park) return &p;
    return nullptr;
}
}  // namespace

// Balances read 0 while the player data is not loaded; this check tells that apart from a real
// zero.
bool CurrentParkCurrencies::IsCurrentParkAvailable() const {
    return m_parks && m_parks->CurrentParkId() && m_playerService && m_playerService->IsPlayerDataLoaded();
}

// Without a current park, config data or a matching row, Gold stands in, as Gems does for the hard
// currency.
Currencies::Currency CurrentParkCurrencies::SoftCurrency() const {
    auto* row = RowOf(m_config, m_parks ? m_parks->CurrentParkId() : std::nullopt);
    return row ? row->softCurrency : Currencies::Currency::Gold;
}

Currencies::Currency CurrentParkCurrencies::HardCurrency() const {
    auto* row = RowOf(m_config, m_parks ? m_parks->CurrentParkId() : std::nullopt);
    return row ? row->hardCurrency : Currencies::Currency::Gems;
}

int64_t CurrentParkCurrencies::Balance(Currencies::Currency c) const {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return 0;
    const auto& balances = m_playerService->Progress().obscuredCurrencies;
    if (!balances) return 0;
    auto it = balances->find(c);
    return it == balances->end() ? 0 : it->second;
}

}  // namespace Bustlefield::ParksSystem
