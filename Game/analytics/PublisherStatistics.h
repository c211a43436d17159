#pragma once
// The publisher's statistics of what the player's money and rides did, heard
// from the done events, so gameplay never reports them itself:
// - "pay_token_change" for every stored currency change but the Star's and
//   the steady incomes' (their many small steps would flood the
//   statistics), with the balances before and after the change;
// - "self_upgrade" for every module upgrade, with the building's evolution
//   level and the module's new level;
// - "self_buy" for every building copy the player paid for (a ride or a
//   decoration placed; the free first build, a stored copy and the
//   developers' panel are no purchase).
//
//   c.BindInterfacesTo<Analytics::PublisherStatistics>().AsSingle().NonLazy();  // Initialize listens
#include "Engine/DI/Hooks.h"
#include "VEventManager/Subscriptions.h"

namespace Qn { class IStatisticsReports; }

namespace GameEvents { struct CurrencyChanged; struct BuildingUpgraded; struct BuildingPlaced; }

namespace Bustlefield::Analytics {

class PublisherStatistics : public Engine::DI::IInitializable, public Engine::DI::IDisposable {
public:
    ~PublisherStatistics() override { Dispose(); }
    void Construct(Qn::IStatisticsReports* reports) { m_reports = reports; }
    void Initialize() override;
    void Dispose() override { m_subscriptions.Clear(); }

    void OnCurrencyChanged(const GameEvents::CurrencyChanged& e);
    void OnBuildingUpgraded(const GameEvents::BuildingUpgraded& e);
    void OnBuildingPlaced(const GameEvents::BuildingPlaced& e);

private:
    VEventManager::Subscriptions m_subscriptions;
    Qn::IStatisticsReports* m_reports = nullptr;
};

}  // namespace Bustlefield::Analytics
