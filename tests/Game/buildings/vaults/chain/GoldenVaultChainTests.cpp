// The golden-vault offer in the running game, with a window: the plate over
// the main park's bought vault, a click on it opens the offer with the gems of
// the next golden vault, its buy button orders the product from the emulated
// publisher, and the delivery makes the vault golden, pays the gems, moves the
// plate on and closes the offer.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Render/Renderer.h"
#include "Game/buildings/vaults/MoneyVault.h"
#include "Game/buildings/vaults/MoneyVaultsManager.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/economy/popups/OfferGoldenVaultPopup.h"
#include "Game/economy/popups/PurchaseWidgets.h"
#include "Game/persistence/ParkData.h"
#include "VModules/Buttons/VButtonUI.h"

using namespace Bustlefield;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {

// Runs the whole game in process under its own name. Its helpers only find objects and send
// clicks, so what the test checks was done by the game itself.
class GoldenVaultChain : public TestSupport::InProcessGame {
protected:
    GoldenVaultChain() : InProcessGame("goldenvault") {}

    // The manager lives in the base parks scene's container, not the project's, so it is resolved
    // through that scene's context. Null means the scene has no context yet or the manager is not
    // bound there.
    MoneyVaults::MoneyVaultsManager* Vaults() const {
        auto* base = Engine::DI::SceneContext::ForScene(Engine::SceneManager::GetSceneByName(k::Scenes::BASE_PARKS).handle);
        return base ? base->container()->TryResolve<MoneyVaults::MoneyVaultsManager>() : nullptr;
    }
    // A missing object and a popup that exists but is not shown both give null, so one helper
    // serves the wait for opening and the wait for closing. Being static, it can be called from
    // lambdas without captures.
    static Shops::OfferGoldenVaultPopup* Offer() {
        auto* go = Engine::GameObject::Find("OfferGoldenVaultPopup");
        auto* popup = go ? go->GetComponent<Shops::OfferGoldenVaultPopup>() : nullptr;
        return popup && popup->IsShown() ? popup : nullptr;
    }
    // A click on a world point: the camera jumps over it first.
    void ClickWorld(Engine::Vector3 at) {
        EventManager::Instance().Raise(
            GameEvents::CameraMove{.pos = at, .immediately = true, .tempUnlockBounds = false});
        // The frames let the camera reach the point before it is projected; a projection made
        // earlier would use the old view and the click would miss.
        Engine::World::Instance().RunFrames(3);
        auto* cam = Engine::Camera::main();
        const auto screen = cam->WorldToScreenPoint(at);
        // Screen points count y from the bottom and Click from the top: in a view 1000 pixels
        // high, a point at y 300 is clicked at 700.
        Click(static_cast<int>(screen.x), cam->pixelHeight() - static_cast<int>(screen.y));
    }
};

// Keeps the events in the order they were raised, so the last pair is the latest press.
struct Pressed {
    std::vector<std::pair<std::string, std::string>> presses;
    void On(const GameEvents::MoneyVaultScreenPressedEvent& e) { presses.emplace_back(e.screenId, e.result); }
};

TEST_F(GoldenVaultChain, ThePlateSellsTheNextGoldenVaultThroughThePublisher) {
    Launch(true);
    // Level() is tested before IsStarted() because the scene can be loaded before there is a level
    // to ask.
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 20000));
    auto* vaults = Vaults();
    ASSERT_NE(vaults, nullptr);
    // The indexes 0 to 2 used below need all three vaults in place.
    ASSERT_TRUE(RunUntil([&] { return vaults->VaultCount() == 3; }, 3000));
    ASSERT_EQ(vaults->MoneyVaultsBought(), 1);
    ASSERT_EQ(vaults->GoldenVaultsBought(), 0);
    // The plate stands on the bought vault only.
    auto* first = vaults->moneyVaults[0];
    EXPECT_TRUE(first->GoldenVaultPlateShown());
    EXPECT_FALSE(vaults->moneyVaults[1]->GoldenVaultPlateShown());
    EXPECT_FALSE(vaults->moneyVaults[2]->GoldenVaultPlateShown());

    Pressed pressed;
    EventManager::Instance().AddListener(EventDelegate<GameEvents::MoneyVaultScreenPressedEvent>(&pressed, &Pressed::On));
    ClickWorld(first->m_goldenVaultPlate->transform()->position());
    ASSERT_TRUE(RunUntil([] { return Offer() != nullptr; }, 600)) << "a click on the plate opens the offer";
    auto* offer = Offer();
    // With no golden vault bought so far, the first product is the one on sale.
    EXPECT_EQ(offer->Sold(), Shops::Purchase::OfferGoldenVault1);
    EXPECT_EQ(offer->ShownGems(), 50) << "the gems of the first golden vault's rewards";
    // Only the digits are looked for, so the currency sign and number format around them may vary.
    EXPECT_NE(offer->m_buttonPurchase->m_text->text().find("12"), std::string::npos) << offer->m_buttonPurchase->m_text->text();

    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    // The balance is read before the purchase, so the check below holds for whatever sum the
    // player starts with.
    const int64_t gems = ledger->GetCurrency(Currencies::Currency::Gems);
    ClickUI(offer->m_buttonPurchase->gameObject());
    // The order is answered in later frames, so the count is waited for and not read right after
    // the click.
    ASSERT_TRUE(RunUntil([&] { return vaults->GoldenVaultsBought() == 1; }, 600)) << "the publisher's delivery";
    EXPECT_TRUE(RunUntil([] { return Offer() == nullptr; }, 600));
    EXPECT_EQ(first->vaultState, MoneyVaults::VaultStates::Golden);
    // Turning golden changes the state of a vault already bought, so the count of bought vaults
    // has to stay at one.
    EXPECT_EQ(vaults->MoneyVaultsBought(), 1) << "one golden vault, no vault bought besides";
    EXPECT_EQ(ledger->GetCurrency(Currencies::Currency::Gems), gems + 50);
    EXPECT_FALSE(first->GoldenVaultPlateShown()) << "no bought vault is left to turn golden";
    auto* main = Project<Progress::IPlayerService>()->Progress().currentParkData.get();
    ASSERT_NE(main, nullptr);
    // The saved park keeps the product by its text id, a record apart from the vault's own state.
    EXPECT_TRUE(Progress::ListContains(main->goldenVaultsPurchasesIdsAlreadyBought, std::string("OfferGoldenVault1")));
    ASSERT_FALSE(pressed.presses.empty());
    EXPECT_EQ(pressed.presses.back(), std::make_pair(std::string("offer"), std::string("spend_money")));
    EventManager::Instance().RemoveListener(EventDelegate<GameEvents::MoneyVaultScreenPressedEvent>(&pressed, &Pressed::On));
}

}  // namespace
