#pragma once
// The HUD label of the park's reward boosters: "x" and the boost they add
// (the fireworks festival's own booster left out, it has its own timer), the
// park's soft-currency icon, and a countdown to the first of them to end.
// Hidden while no such booster runs.
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/DI/Container.h"
#include "Engine/DI/Hooks.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/parks/ParkEvents.h"

namespace GameEvents { struct ParkInitialised; struct ParkUninitialised; }
namespace Engine::UI { class Text; }
namespace Bustlefield::Clock { class IServerTimerManager; }
namespace Bustlefield::Currencies { class IPlayerCurrencyManager; class CurrencyItem; }
namespace Bustlefield::UIWidgets { class TimerElement; }

namespace Bustlefield::ParkFeatures {

class IParkRevenueBoosterService;

class ParkRevenueBoosterTimer : public Engine::Behaviour,
                                public Engine::DI::Injectable<ParkRevenueBoosterTimer>,
                                public Engine::DI::IInitializable,
                                public Engine::DI::IDisposable {
public:
    using Interfaces = Engine::DI::Interfaces<Engine::DI::IInitializable, Engine::DI::IDisposable>;

    Engine::GameObject* m_root = nullptr;
    Engine::UI::Text* m_multiplierText = nullptr;
    UIWidgets::TimerElement* m_timer = nullptr;
    Currencies::CurrencyItem* m_currency = nullptr;

    // Builds the label, hidden, in the HUD.
    static ParkRevenueBoosterTimer* Build(Engine::Transform* hud);

    void Construct(Currencies::IPlayerCurrencyManager* ledger, Clock::IServerTimerManager* clock,
                   IParkRevenueBoosterService* boosters) {
        m_ledger = ledger;
        m_clock = clock;
        m_boosters = boosters;
    }
    void Initialize() override;
    void Dispose() override;
    void OnDestroy() override { Dispose(); }

    // "x2", "x1.5": the value with at most one decimal.
    static std::string MultiplierText(float value);
    void Refresh();

private:
    void OnParkInitialised(const GameEvents::ParkInitialised&);
    void OnParkUninitialised(const GameEvents::ParkUninitialised&);
    void Hide();

    Currencies::IPlayerCurrencyManager* m_ledger = nullptr;
    Clock::IServerTimerManager* m_clock = nullptr;
    IParkRevenueBoosterService* m_boosters = nullptr;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::ParkFeatures
