// The park HUD's balances in the running game: the start-up chain run
// in-process as the executable runs it, then the ledger changes a balance and
// the HUD's text follows.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

#include "Engine/Core/Paths.h"
#include "Engine/Core/World.h"
#include "Engine/DI/Context.h"
#include "Engine/Net/WebServices.h"
#include "Engine/Publisher/Publisher.h"
#include "Engine/Scenes/SceneManager.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/UI/UI.h"
#include "Game/boot/startup/Scenes.h"
#include "Game/boot/startup/Startup.h"
#include "Game/boot/startup/scenes/GameScenes.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/formatting/NumbersFormatter.h"
#include "Game/economy/CurrencyViewFactory.h"

using namespace Bustlefield;

namespace {


// Balance finds a HUD object by name and reads the text its currency item shows. If the object,
// the item or its text is absent it returns "<no NAME>", so a comparison fails with the name in
// its message instead of following a null pointer.
class WidgetsChain : public TestSupport::InProcessGame {
protected:
    WidgetsChain() : InProcessGame("widgets") {}
    static std::string Balance(const char* plate) {
        Engine::GameObject* go = Engine::GameObject::Find(plate);
        auto* item = go ? go->GetComponentInChildren<Currencies::CurrencyItem>() : nullptr;
        return item && item->m_currencyText ? item->m_currencyText->PlainText() : "<no " + std::string(plate) + ">";
    }

};

}  // namespace

TEST_F(WidgetsChain, TheHudBalancesFollowTheLedger) {
    Launch();
    // Fatal on failure, because the container, the ledger and the HUD objects used below are
    // looked up only after the park scene has loaded.
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL); }));
    auto* project = Engine::DI::ProjectContext::Existing();
    ASSERT_NE(project, nullptr);
    auto* ledger = project->container()->Resolve<Currencies::IPlayerCurrencyManager>();
    ASSERT_NE(ledger, nullptr);
    // The condition never holds, so this simply keeps the game running up to the limit in the
    // second argument; the result is of no interest.
    RunUntil([] { return false; }, 10);
    // The start shows what the save holds.
    EXPECT_EQ(Balance("SoftCurrencyButton"), NumbersFormatter::ToKMB(ledger->GetCurrency(Currencies::Currency::Gold)));
    EXPECT_EQ(Balance("HardCurrency"), NumbersFormatter::ToKMB(ledger->GetCurrency(Currencies::Currency::Gems)));

    // The ledger takes a difference, not a new balance. Subtracting the present gold lands on 1500
    // whatever the save held: from 200 the change is +1300. The text is read straight afterwards
    // with no further run of the game, so it has to follow within this call.
    ledger->ChangeCurrencyValue(Currencies::Currency::Gold, 1500 - ledger->GetCurrency(Currencies::Currency::Gold),
                                Currencies::CurrencyReason::Purchase);
    EXPECT_EQ(Balance("SoftCurrencyButton"), "1.5K");
    // Kept from before the change: the comparison with the ledger alone would also pass if the
    // ledger had ignored the 7 gems. The later inequality needs a balance whose short form shows a
    // step of 7.
    const std::string gems = Balance("HardCurrency");
    ledger->ChangeCurrencyValue(Currencies::Currency::Gems, 7, Currencies::CurrencyReason::Purchase);
    EXPECT_EQ(Balance("HardCurrency"), NumbersFormatter::ToKMB(ledger->GetCurrency(Currencies::Currency::Gems)));
    EXPECT_NE(Balance("HardCurrency"), gems);
    EXPECT_EQ(Balance("SoftCurrencyButton"), "1.5K");
}
