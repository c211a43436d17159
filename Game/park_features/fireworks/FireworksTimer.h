#pragma once
// The HUD countdown of running fireworks: the time left of the show, the
// park's soft-currency icon and the boost ("x3", in the colour tier of the
// boost). The festival shows and hides it through FireworksEnableTimerEvent;
// leaving the park hides it. It hands the wheel's item templates (one per
// colour tier) to the boost factory when it starts. Main thread.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/DI/Container.h"
#include "Engine/DI/Hooks.h"
#include "Game/park_features/fireworks/IFireworksTimer.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/park_features/FireworksEvents.h"
#include "Game/events/parks/ParkEvents.h"

namespace GameEvents { struct FireworksEnableTimerEvent; struct ParkUninitialised; }
namespace Engine::Assets { class Prefab; }
namespace Engine::UI { class Text; }
namespace Bustlefield::Clock { class IServerTimerManager; }
namespace Bustlefield::Currencies { class IPlayerCurrencyManager; class CurrencyItem; }
namespace Bustlefield::UIWidgets { class TimerElement; }

namespace Bustlefield::ParkFeatures {

class FireworksBoostFactory;

class FireworksTimer : public Engine::Behaviour,
                       public IFireworksTimer,
                       public Engine::DI::Injectable<FireworksTimer>,
                       public Engine::DI::IInitializable,
                       public Engine::DI::IDisposable {
public:
    using Interfaces = Engine::DI::Interfaces<IFireworksTimer, Engine::DI::IInitializable, Engine::DI::IDisposable>;

    Engine::GameObject* m_root = nullptr;
    Currencies::CurrencyItem* m_currencyItem = nullptr;
    UIWidgets::TimerElement* m_timerElement = nullptr;
    Engine::UI::Text* m_incomeBoostLabel = nullptr;
    std::vector<std::shared_ptr<const Engine::Assets::Prefab>> m_spinnerItemPrefabs;

    // Builds the countdown, hidden, in the HUD, with the item templates of the four colour tiers.
    static FireworksTimer* Build(Engine::Transform* hud);

    void Construct(Currencies::IPlayerCurrencyManager* ledger, Clock::IServerTimerManager* clock,
                   FireworksBoostFactory* factory) {
        m_playerCurrencyManager = ledger;
        m_serverTimerManager = clock;
        m_fireworksBoostFactory = factory;
    }
    void Initialize() override;
    void Dispose() override;
    void OnDestroy() override { Dispose(); }

    // ---- IFireworksTimer ----
    void ReplaceIncomeBoostTextComponent(int32_t boost) override;
    void SetBoostText(const std::string& text) override;
    Engine::DateTime GetTimer() const override;
    bool IsTimerActive() const override;
    void SetTimer(Engine::DateTime date) override;
    void StopTimer() override;

    void OnEnableTimer(const GameEvents::FireworksEnableTimerEvent& e);
    void OnParkUninitialised(const GameEvents::ParkUninitialised&);

private:
    Currencies::IPlayerCurrencyManager* m_playerCurrencyManager = nullptr;
    Clock::IServerTimerManager* m_serverTimerManager = nullptr;
    FireworksBoostFactory* m_fireworksBoostFactory = nullptr;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::ParkFeatures
