// The gift and boost popups in the running game: opened on the game layer as
// the HUD asks for them, paid through the emulated publisher's advertisements
// into the real ledger, once per claim.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <string>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Core/World.h"
#include "Game/events/park_features/GiftEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/economy/popups/GiftPopups.h"
#include "Game/economy/popups/InvestorRocketPopups.h"
#include "Game/screens/hud/OpenGiftHUDController.h"
#include "Game/ui/widgets/ProgressWidgets.h"
#include "VModules/Buttons/VButtonUI.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/ui/PopupControllers.h"
#include "VEventManager/EventManager.h"

using namespace Bustlefield;
using Currencies::Currency;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {

// The listener is a free function with no object to keep its count, so the count lives at file
// level. It outlasts a test and has to be set to zero before use.
int g_openGiftFinished = 0;
void OnOpenGiftFinished(const GameEvents::OpenGiftFinishEvent&) { ++g_openGiftFinished; }

class GiftsChain : public TestSupport::InProcessGame {
protected:
    GiftsChain() : InProcessGame("gifts") {}
    void SetUp() override {
        InProcessGame::SetUp();
        Launch();
        // The services are fetched only after the park level has loaded and started. A failed
        // ASSERT in SetUp makes gtest skip the test body, so the tests can use ledger and player
        // without checking them for null.
        ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 6000));
        ledger = Project<Currencies::IPlayerCurrencyManager>();
        player = Project<Progress::IPlayerService>();
        ASSERT_TRUE(ledger && player);
    }
    // Gives null as long as the scene has no context, so callers that poll during loading have to
    // check the result.
    static Engine::DI::Container* BaseParks() {
        auto* context = Engine::DI::SceneContext::ForScene(Engine::SceneManager::GetSceneByName(k::Scenes::BASE_PARKS).handle);
        return context ? context->container() : nullptr;
    }
    // Raises the open request and then runs the game until a P under the popup root is active and
    // reports itself shown. The container and controller are looked up again on each pass, since
    // they may not be there at first. The search includes inactive objects, so a popup can be
    // found before it is switched on.
    template <class P>
    P* Open(Popups::Popup popup, Popups::PopupReason reason) {
        EventManager::Instance().Raise(Popups::OpenPopupRequest{.popup = popup, .force = false, .reason = reason});
        P* found = nullptr;
        RunUntil([&] {
            auto* c = BaseParks();
            auto* popups = c ? c->TryResolve<Popups::PopupController>() : nullptr;
            found = popups && popups->m_root ? popups->m_root->GetComponentInChildren<P>(true) : nullptr;
            return found && found->gameObject()->activeSelf() && found->IsShown();
        }, 600);
        // When the wait runs out, found may still point to a popup that exists but is not shown.
        // The second check turns that case into null, so a caller needs just one test.
        return found && found->IsShown() ? found : nullptr;
    }
    Currencies::IPlayerCurrencyManager* ledger = nullptr;
    Progress::IPlayerService* player = nullptr;
};

}  // namespace

TEST_F(GiftsChain, TheOpeningGiftPaysItsPacketsOnceEachThroughTheLedger) {
    EventManager::Instance().AddListener(EventDelegate<GameEvents::OpenGiftFinishEvent>(&OnOpenGiftFinished));
    g_openGiftFinished = 0;
    const int64_t gold = ledger->GetCurrency(Currency::Gold);
    auto* gift = Open<Currencies::OpenGiftPopup>(Popups::Popup::OpenGift, Popups::PopupReason::Screen);
    ASSERT_NE(gift, nullptr);
    // Two sealed red envelopes until they are opened.
    for (auto* packet : {gift->m_freeClosed, gift->m_adClosed}) EXPECT_EQ(packet->GetComponent<Engine::UI::Image>()->sprite, "UI/Gifts/PacketClosed");
    for (auto* packet : {gift->m_freeOpen, gift->m_adOpen}) EXPECT_EQ(packet->GetComponent<Engine::UI::Image>()->sprite, "UI/Gifts/PacketOpen");
    // Three taps with a frame after each give a repeated claim every chance to pay, yet the
    // balance may rise by one packet of 1000.
    for (int tap = 0; tap < 3; ++tap) {
        gift->m_claimFreeButton->OnTap().Invoke();
        Engine::World::Instance().RunFrame();
    }
    EXPECT_EQ(ledger->GetCurrency(Currency::Gold), gold + 1000);
    EXPECT_TRUE(player->Progress().openGiftClaimFree);

    // The publisher's rewarded advertisement answers between frames.
    gift->m_adButton->OnTap().Invoke();
    // The advertisement packet adds 5000 to the 1000 already paid, which makes 6000 over the
    // starting gold.
    ASSERT_TRUE(RunUntil([&] { return ledger->GetCurrency(Currency::Gold) == gold + 6000; }, 600));
    gift->m_adButton->OnTap().Invoke();
    // The condition never holds, so the game runs for the whole limit. That leaves time for a
    // second advertisement payment to arrive before the balance is checked again.
    RunUntil([] { return false; }, 60);
    EXPECT_EQ(ledger->GetCurrency(Currency::Gold), gold + 6000);
    EXPECT_TRUE(player->Progress().openGiftClaimAD);
    // Two packets were claimed and five taps made, but the finish event came once.
    EXPECT_EQ(g_openGiftFinished, 1);
    // The function outlives this test, so it is taken off the event manager to keep later tests
    // from calling it.
    EventManager::Instance().RemoveListener(EventDelegate<GameEvents::OpenGiftFinishEvent>(&OnOpenGiftFinished));
}

TEST_F(GiftsChain, TheInvestorPaysAtLeastAThousandAfterItsAdvertisement) {
    auto& park = *player->Progress().currentParkData;
    const int before = park.investorCount;
    // The payment goes to the current park's own soft currency, so the test asks the ledger which
    // one that is and does not assume gold.
    const Currency soft = ledger->CurrentPark().SoftCurrency();
    const int64_t balance = ledger->GetCurrency(soft);
    auto* investor = Open<Currencies::InvestorPopup>(Popups::Popup::Investor, Popups::PopupReason::Investor);
    ASSERT_NE(investor, nullptr);
    // Worked out before the tap, from the total the open popup holds, so that the ledger is
    // compared with the amount on offer at that moment.
    const int64_t expected = Currencies::InvestorPopup::PaidAmount(investor->totalGoldCollected);
    EXPECT_GE(expected, 1000);
    investor->m_adButton->OnTap().Invoke();
    // Waits for the investor count and reads the balance straight after, so the payment must
    // already be booked when the count goes up.
    ASSERT_TRUE(RunUntil([&] { return park.investorCount == before + 1; }, 600));
    EXPECT_EQ(ledger->GetCurrency(soft), balance + expected);
    // The popup may be destroyed or merely switched off when it closes. The Ref lets the condition
    // ask about it in both cases, where the plain pointer would dangle after destruction.
    Engine::Ref<Currencies::InvestorPopup> ref(investor);
    EXPECT_TRUE(RunUntil([&] { return !ref || !ref->gameObject()->activeSelf(); }, 600));
}

TEST_F(GiftsChain, TheHudOffersTheOpeningGiftForADayAndHidesItOnceClaimed) {
    auto* column = Engine::GameObject::Find("GiftButtons");
    ASSERT_NE(column, nullptr) << "the park canvas carries the gift buttons";
    auto* controller = column->GetComponent<Screens::OpenGiftHUDController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_FALSE(controller->m_openGift.hud->activeSelf()) << "nothing before the gift starts";
    const int64_t gold = ledger->GetCurrency(Currency::Gold);

    // The button and its timer are checked with no frame run in between, so the HUD has to react
    // within the event itself.
    EventManager::Instance().Raise(GameEvents::OpenGiftStartEvent{});
    ASSERT_TRUE(controller->m_openGift.hud->activeSelf());
    EXPECT_TRUE(controller->m_openGift.timer->IsTimerActive());
    // Here the popup is opened by a tap on the HUD button, not by the request that Open raises, so
    // the wait below also covers the button's own wiring.
    controller->m_openGift.button->OnTap().Invoke();
    Currencies::OpenGiftPopup* gift = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        auto* c = BaseParks();
        auto* popups = c ? c->TryResolve<Popups::PopupController>() : nullptr;
        gift = popups && popups->m_root ? popups->m_root->GetComponentInChildren<Currencies::OpenGiftPopup>(true) : nullptr;
        return gift && gift->IsShown();
    }, 600));
    // The free packet is tapped twice on purpose. Paid once, it gives 1000 + 5000 = 6000 with the
    // advertisement; paid twice, the total would come to 7000.
    gift->m_claimFreeButton->OnTap().Invoke();
    gift->m_claimFreeButton->OnTap().Invoke();
    gift->m_adButton->OnTap().Invoke();
    ASSERT_TRUE(RunUntil([&] { return ledger->GetCurrency(Currency::Gold) == gold + 6000; }, 600));
    EXPECT_FALSE(controller->m_openGift.hud->activeSelf()) << "claimed: the button hides";
}
