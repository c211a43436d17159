#pragma once
// The current park's balances as the core services read them: the park's
// soft, hard and star currencies, taken from the save's balances and the
// park's row in the parks sheet.
#include "Game/economy/IPlayerCurrencyManager.h"

class Config;
namespace Bustlefield::Progress { class IPlayerService; }

namespace Bustlefield::ParksSystem {

class ParksManager;

class CurrentParkCurrencies : public Currencies::IPlayerCurrencyManager, public Currencies::PlayerParkCurrencies {
public:
    CurrentParkCurrencies(Progress::IPlayerService* playerService, Config* config, ParksManager* parks)
        : m_playerService(playerService), m_config(config), m_parks(parks) {}

    bool IsCurrentParkAvailable() const override;
    const PlayerParkCurrencies& CurrentPark() const override { return *this; }

    int64_t SoftCurrencyAmount() const override { return Balance(SoftCurrency()); }
    int64_t HardCurrencyAmount() const override { return Balance(HardCurrency()); }
    int64_t StarAmount() const override { return Balance(Currencies::Currency::Star); }
    Currencies::Currency SoftCurrency() const override;
    Currencies::Currency HardCurrency() const;

private:
    int64_t Balance(Currencies::Currency c) const;
    Progress::IPlayerService* m_playerService;
    Config* m_config;
    ParksManager* m_parks;
};

}  // namespace Bustlefield::ParksSystem
