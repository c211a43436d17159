// The star concert in the running game: with the tuning record offering
// concerts, the stage comes with the main park's second area; a tap on the
// idle stage opens its popup, a call pays 20 gems and each recall 5, every
// call draws a star, and OK starts the last drawn one: the stage takes its
// audience at that star's ticket, the concert's end is saved, and when the
// concert's time is over the stage lets its audience out and goes back to its
// idle screen. A balance short of a call opens the gem shortage popup instead.
#include <gtest/gtest.h>

#include "Engine/Core/Ref.h"

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <string>
#include <vector>

#include "Engine/Core/World.h"
#include "Game/actions/ActionContext.h"
#include "Game/actions/ExpandArea.h"
#include "Game/config/server/CheckNetData.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/economy/popups/CurrencyPopups.h"
#include "Game/park_features/concert/StarConcert.h"
#include "Game/park_features/concert/StarConcertPopup.h"
#include "Game/parks/ParkLayout.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"

using namespace Bustlefield;
using ParkBuildings::AttractionState;
using ParkFeatures::StarConcert;
using ParkFeatures::StarConcertPopup;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {

class ConcertChain : public TestSupport::InProcessGame {
protected:
    ConcertChain() : InProcessGame("concert") {}
    void BeforeStartGame() override {
        // The edition's tuning record offers the concert, ten minutes long.
        auto web = m_services->Settings();
        web.tuningRecord = R"({"starConcert": true, "starConcertTime": 600})";
        m_services->SetSettings(web);
        auto& bus = EventManager::Instance();
        bus.AddListener(EventDelegate<GameEvents::CurrencyChanged>(this, &ConcertChain::OnCurrency));
        bus.AddListener(EventDelegate<Popups::OpenPopupRequest>(this, &ConcertChain::OnRequest));
    }
    void TearDown() override {
        auto& bus = EventManager::Instance();
        bus.RemoveListener(EventDelegate<GameEvents::CurrencyChanged>(this, &ConcertChain::OnCurrency));
        bus.RemoveListener(EventDelegate<Popups::OpenPopupRequest>(this, &ConcertChain::OnRequest));
        InProcessGame::TearDown();
    }
    void OnCurrency(const GameEvents::CurrencyChanged& e) {
        if (e.reason == Currencies::CurrencyReason::UnlockVisitor) calls.push_back(e.delta);
    }
    void OnRequest(const Popups::OpenPopupRequest& e) { requested.push_back(e.popup); }

    StarConcert* Stage() {
        auto* layout = Level()->Resolve<ParksSystem::ParkLayout>();
        for (auto* stage : layout->gameObject()->GetComponentsInChildren<StarConcert>(true)) return stage;
        return nullptr;
    }
    static bool Shows(VModules::Buttons::VButtonUI* button) { return button && button->gameObject()->activeInHierarchy(); }
    int Requests(Popups::Popup popup) const {
        int n = 0;
        for (auto p : requested) n += p == popup ? 1 : 0;
        return n;
    }

    std::vector<int64_t> calls;
    std::vector<Popups::Popup> requested;
};

}  // namespace

TEST_F(ConcertChain, TheSecondAreasStageCallsAStarForGemsPlaysItsConcertAndGoesBackToItsIdleScreen) {
    Launch(/*window=*/true);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 6000));
    ASSERT_TRUE(Qn::liveTuning.starConcert) << "the tuning record was not read";
    auto* layout = Level()->Resolve<ParksSystem::ParkLayout>();
    ASSERT_TRUE(OpenTheEntrance(layout));

    StarConcert* stage = Stage();
    ASSERT_NE(stage, nullptr) << "the main park's level has no concert stage";
    EXPECT_FALSE(stage->gameObject()->activeInHierarchy()) << "the stage belongs to the second area";
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    ledger->ChangeCurrencyValue(Currencies::Currency::Gold, 5000, Currencies::CurrencyReason::Cheat);
    ASSERT_TRUE(Actions::ExpandArea(Actions::ActionContext::From(*BaseParks()), "main_area_2").Execute().Done());
    ASSERT_TRUE(RunUntil([&] { return stage->gameObject()->activeInHierarchy() && stage->IsInitialized(); }, 600));
    Project<Progress::IPlayerService>()->Progress().parkAvailableToBuySignShowed = true;

    // Idle: behind its barrier, on its idle screen, taking nobody.
    EXPECT_EQ(stage->State(), AttractionState::Inactive);
    EXPECT_TRUE(stage->BarrierShown());
    EXPECT_TRUE(stage->m_inactiveVisuals->activeSelf());
    EXPECT_FALSE(stage->IsWorking());

    // Too few gems for a call: the shortage popup comes and the call popup stays as it was.
    const auto hard = ledger->CurrentPark().HardCurrency();
    ledger->ChangeCurrencyValue(hard, 3 - ledger->GetCurrency(hard), Currencies::CurrencyReason::Cheat);
    stage->OnTap();
    ASSERT_EQ(Requests(Popups::Popup::Concert), 1);
    auto* popup = Shown<StarConcertPopup>();
    ASSERT_NE(popup, nullptr);
    Engine::World::Instance().RunFrames(2);
    EXPECT_TRUE(Shows(popup->m_btnCall));
    EXPECT_TRUE(Shows(popup->m_btnClose));
    EXPECT_FALSE(Shows(popup->m_btnreCall));
    EXPECT_FALSE(Shows(popup->m_btnOk));
    ClickUI(popup->m_btnCall->gameObject());
    EXPECT_EQ(Requests(Popups::Popup::LackHardCurrency), 1);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(popup->RevealStep(), StarConcertPopup::Reveal::None);
    auto* shortage = Shown<Currencies::LackHardCurrencyPopup>();
    ASSERT_NE(shortage, nullptr);
    // A closed popup may be gone at once: it is watched through a handle that reads empty then.
    Engine::Ref<Engine::GameObject> shortageObject(shortage->gameObject());
    shortage->HidePopup();
    ASSERT_TRUE(RunUntil([&] { return !shortageObject || !shortageObject->activeSelf(); }, 600));
    EXPECT_TRUE(popup->gameObject()->activeSelf()) << "the call popup stays under the shortage popup";

    // A call and two recalls: 20 + 5 + 5 gems, three draws (Brumo, Pimro, Zorrel by their rolls).
    ledger->ChangeCurrencyValue(hard, 100, Currencies::CurrencyReason::Cheat);
    const int64_t before = ledger->GetCurrency(hard);
    std::vector<float> rolls{10, 60, 90};
    size_t roll = 0;
    popup->m_random = [&](float total) {
        EXPECT_FLOAT_EQ(total, 100);
        return rolls[roll++ % rolls.size()];
    };
    const std::vector<const char*> drawn{"Brumo", "Pimro", "Zorrel"};
    for (size_t i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE(drawn[i]);
        auto* button = i == 0 ? popup->m_btnCall : popup->m_btnreCall;
        ASSERT_TRUE(Shows(button));
        ClickUI(button->gameObject());
        EXPECT_NE(popup->RevealStep(), StarConcertPopup::Reveal::None);
        EXPECT_FALSE(Shows(popup->m_btnClose)) << "no close while a star is revealed";
        ASSERT_TRUE(RunUntil([&] { return popup->RevealStep() == StarConcertPopup::Reveal::Result; }, 600));
        EXPECT_EQ(popup->DrawnStar(), drawn[i]);
        EXPECT_TRUE(Shows(popup->m_btnreCall));
        EXPECT_TRUE(Shows(popup->m_btnOk));
        EXPECT_FALSE(Shows(popup->m_btnCall));
        EXPECT_FALSE(Shows(popup->m_btnClose));
    }
    EXPECT_EQ(calls, (std::vector<int64_t>{-20, -5, -5}));
    EXPECT_EQ(ledger->GetCurrency(hard), before - 30);
    EXPECT_EQ(popup->m_ticker->text(), "门票:2K");
    EXPECT_EQ(stage->State(), AttractionState::Inactive) << "nothing starts before OK";

    // OK starts the last drawn star's concert and saves its end.
    Engine::Ref<Engine::GameObject> popupObject(popup->gameObject());
    ClickUI(popup->m_btnOk->gameObject());
    EXPECT_TRUE(RunUntil([&] { return !popupObject || !popupObject->activeSelf(); }, 600)) << "OK closes the popup";
    EXPECT_EQ(stage->State(), AttractionState::Charging);
    EXPECT_EQ(stage->PerformingStar(), "Zorrel");
    ASSERT_NE(stage->ShownStar(), nullptr);
    EXPECT_EQ(stage->ShownStar()->name(), "Zorrel");
    EXPECT_EQ(stage->TicketPrice(), 2000);
    EXPECT_FALSE(stage->BarrierShown());
    EXPECT_TRUE(stage->m_activeVisuals->activeSelf());
    auto& progress = Project<Progress::IPlayerService>()->Progress();
    EXPECT_EQ(progress.starConcertStarName.value_or(""), "Zorrel");
    const Engine::DateTime finish = progress.starConcertFinishTime;
    EXPECT_NEAR((finish - Clock::ServerTimerManager::PublishedDateTime()).TotalSeconds(), 600, 2);
    // A tap while the star performs opens nothing.
    stage->OnTap();
    EXPECT_EQ(Requests(Popups::Popup::Concert), 1);

    // The concert's time over: the audience leaves and the idle screen comes back.
    MoveGameClockTo(finish.ToUnixMilliseconds() + 2000);
    ASSERT_TRUE(RunUntil([&] { return stage->State() != AttractionState::Charging; }, 600)) << "the concert never ended";
    EXPECT_EQ(stage->ShownStar(), nullptr);
    EXPECT_TRUE(stage->m_inactiveVisuals->activeSelf());
    EXPECT_FALSE(stage->m_activeVisuals->activeSelf());
    EXPECT_TRUE(stage->BarrierShown());
    ASSERT_TRUE(RunUntil([&] { return stage->State() == AttractionState::Inactive; }, 60 * 120)) << "the stage never went idle";
    stage->OnTap();
    EXPECT_EQ(Requests(Popups::Popup::Concert), 2) << "an idle stage opens its popup again";
}
