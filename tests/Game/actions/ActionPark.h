#pragma once
// A park with no scene for the actions' tests: the placement world's save and
// catalogue, a real ledger, a fixed clock, and the action context resolved
// from its container as a screen would.
#include "tests/Game/parks/slots/PlacementWorld.h"
#include "tests/support/FixedServerClock.h"

#include "Game/actions/ActionContext.h"
#include "Game/economy/PlayerCurrencyManager.h"

namespace ActionTests {

struct ActionPark {
    ActionPark() {
        Config::SetInstance(&w.config);
        ledger = std::make_shared<Bustlefield::Currencies::PlayerCurrencyManager>(&w.players, &w.parks, &w.config);
        w.container.Bind<Bustlefield::Currencies::IPlayerCurrencyManager>().FromInstance(ledger.get());
        w.container.Bind<Bustlefield::Clock::IServerTimerManager>().FromInstance(&clock);
        w.players.progress.currentParkId = "main";
        ctx = Bustlefield::Actions::ActionContext::From(w.container);
    }
    ~ActionPark() { Config::SetInstance(nullptr); }

    int64_t Balance(Bustlefield::Currencies::Currency c) const { return ledger->GetCurrency(c); }
    int64_t Gold() const { return Balance(Bustlefield::Currencies::Currency::Gold); }
    void Set(Bustlefield::Currencies::Currency c, int64_t amount) {
        if (amount != Balance(c)) ledger->ChangeCurrencyValue(c, amount - Balance(c), Bustlefield::Currencies::CurrencyReason::Purchase);
    }
    void SetGold(int64_t gold) { Set(Bustlefield::Currencies::Currency::Gold, gold); }

    PlacementTests::World w;
    TestSupport::FixedServerClock clock;
    std::shared_ptr<Bustlefield::Currencies::PlayerCurrencyManager> ledger;
    Bustlefield::Actions::ActionContext ctx;
};

}  // namespace ActionTests
