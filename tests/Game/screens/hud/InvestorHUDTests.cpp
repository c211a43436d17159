// The HUD's investor and rocket buttons: when each is offered, the game speed
// following the saved rocket stop time within a second, a tap during a
// rocket, and the first-full tutorial's free rocket.
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Core/World.h"
#include "Engine/UI/UI.h"
#include "Game/core/session/ParkSession.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/persistence/FixedServerClock.h"
#include "Game/persistence/ParkData.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/screens/hud/InvestorHUDController.h"
#include "Game/ui/widgets/HudSlots.h"
#include "Game/ui/widgets/ProgressWidgets.h"
#include "VEventManager/EventManager.h"
#include "VEventManager/Subscriptions.h"
#include "VModules/Buttons/VButtonUI.h"
#include "tests/Game/visitors/body/VisitorFakes.h"

using namespace Bustlefield;
using Screens::InvestorHUDController;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {

// Listens for one event type for as long as the object lives and keeps a copy of each event. The
// delegate holds this object's address, so it must not be copied or moved: a copy would not be
// subscribed. Events raised before it is declared are not in the list.
template <class E>
struct Heard {
    std::vector<E> events;
    Heard() { EventManager::Instance().AddListener(EventDelegate<E>(this, &Heard::On)); }
    ~Heard() { EventManager::Instance().RemoveListener(EventDelegate<E>(this, &Heard::On)); }
    void On(const E& e) { events.push_back(e); }
};

class InvestorHUD : public ::testing::Test {
protected:
    // The park data is created before Park() is first used, since Park() dereferences it. Three
    // unlocked areas are the fewest at which the boosts are offered, so a test that changes
    // nothing starts with both available.
    void SetUp() override {
        Engine::World::Instance().Reset();
        player.progress.currentParkId = std::string("main");
        player.progress.currentParkData = std::make_shared<Progress::ParkData>();
        Park().unlockedAreas = std::vector<std::string>{"a1", "a2", "a3"};
        parks.SetPark("main", {"A"}, {"B"});
        auto* hud = Engine::UI::CreateCanvas("HUD", 10);
        controller = InvestorHUDController::Build(hud->transform());
        // The advertisement id is ignored: one flag answers for both boosts, and it is read on
        // each call, so a test can change it midway.
        controller->isAdReady = [this](const std::string&) { return adReady; };
        controller->Construct(&player, &clock, &parks, &session);
        Engine::World::Instance().RunFrame();
    }
    void TearDown() override { Engine::World::Instance().Reset(); }
    // Valid only once SetUp has filled currentParkData.
    Progress::ParkData& Park() { return *player.progress.currentParkData; }

    Engine::DateTime t0 = *Engine::DateTime::FromCalendar(2026, 3, 10, 10, 0, 0);
    Progress::FixedServerClock clock{t0};
    Visitors::Testing::FakePlayer player;
    Visitors::Testing::FakeParks parks;
    Session::ParkSession session;  // whose speed the rocket sets
    InvestorHUDController* controller = nullptr;
    bool adReady = true;
};

TEST_F(InvestorHUD, TheBoostsNeedThreeAreasTheDaysUsesAndAReadyAdvertisement) {
    struct Case {
        int areas, investors, rockets;
        bool ad, investorShown, rocketShown;
    };
    // Each boost needs at least three areas, fewer than three uses of its own that day and a ready
    // advertisement. The counts are separate: with 3 investors and 2 rockets used, the investor
    // goes and the rocket stays; with 2 and 3 it is the reverse. Two areas, or no advertisement,
    // hide both whatever the counts.
    for (const Case& c : {Case{2, 0, 0, true, false, false}, Case{3, 0, 0, true, true, true}, Case{3, 3, 2, true, false, true},
                          Case{3, 2, 3, true, true, false}, Case{3, 0, 0, false, false, false}}) {
        SCOPED_TRACE(::testing::Message() << c.areas << " areas, " << c.investors << " investors, " << c.rockets << " rockets");
        Park().unlockedAreas = std::vector<std::string>(static_cast<size_t>(c.areas), "area");
        Park().investorCount = c.investors;
        Park().rocketCount = c.rockets;
        adReady = c.ad;
        controller->UpdateInvestorButton();
        controller->UpdateRocketButton();
        EXPECT_EQ(controller->m_InvestorHUD->activeSelf(), c.investorShown);
        EXPECT_EQ(controller->m_RocketHUD->activeSelf(), c.rocketShown);
    }
    // A running rocket keeps its button after the day's third.
    Park().rocketCount = 3;
    // The stop time is 60 seconds ahead of the clock, which makes the rocket a running one. A
    // count of three alone would hide the button, as in the fourth case above.
    Park().rocketStopTime = t0.AddSeconds(60);
    adReady = true;
    controller->UpdateRocketButton();
    EXPECT_TRUE(controller->m_RocketHUD->activeSelf());
}

TEST_F(InvestorHUD, TheGameRunsAtDoubleSpeedExactlyWhileTheRocketRuns) {
    // Subscribed before the frames run, so the change of speed made during them is heard.
    Heard<GameEvents::UpdateGameSpeed> speed;
    Park().rocketStopTime = t0.AddSeconds(300);
    // The rocket is started by its saved stop time alone, with no event, so the controller can
    // only find it while frames run. That is also how a rocket saved in an earlier session would
    // take effect.
    Engine::World::Instance().RunFrames(70);
    EXPECT_FLOAT_EQ(session.GameSpeed(), 2);
    // Only that the speed was announced is asked here, not how often.
    EXPECT_FALSE(speed.events.empty());
    EXPECT_TRUE(controller->m_rocketTime->gameObject()->activeSelf());
    EXPECT_TRUE(controller->m_rocketTime->IsTimerActive());

    // A tap while it runs only says so.
    Heard<GameEvents::ShowFloatingMessage> toasts;
    // Both recorders start here, after the speed change, so they hold what the tap causes and
    // nothing earlier.
    Heard<Popups::OpenPopupRequest> popups;
    controller->m_btnRocket->OnTap().Invoke();
    ASSERT_EQ(toasts.events.size(), 1u);
    EXPECT_EQ(toasts.events[0].customString, "正在加速中!");
    EXPECT_TRUE(popups.events.empty());

    // The clock stands exactly on the stop time: no seconds are left, so the rocket counts as over
    // and the speed returns to 1.
    clock.Set(t0.AddSeconds(300));
    Engine::World::Instance().RunFrames(70);
    EXPECT_FLOAT_EQ(session.GameSpeed(), 1);
    EXPECT_FALSE(controller->m_rocketTime->gameObject()->activeSelf());
    // The same button now leads to the popup, since the rocket no longer runs. The list was empty
    // until here, so its one entry comes from this tap.
    controller->m_btnRocket->OnTap().Invoke();
    ASSERT_EQ(popups.events.size(), 1u);
    EXPECT_EQ(popups.events[0].popup, Popups::Popup::Rocket);
    EXPECT_EQ(popups.events[0].reason, Popups::PopupReason::Rocket);
    controller->m_btnInvestor->OnTap().Invoke();
    // The investor's request is added after the rocket's, so it is the last in the list.
    EXPECT_EQ(popups.events.back().popup, Popups::Popup::Investor);
}

TEST_F(InvestorHUD, TheFirstFullTutorialOffersTheRocketAgainAndMasksIt) {
    // Three used rockets would normally hide the button; the event has to set the count back to 0
    // for the rocket to be offered again.
    Park().rocketCount = 3;
    Heard<GameEvents::ShowTutorialMaskRequest> masks;
    EventManager::Instance().Raise(GameEvents::ParkFirstFullToRocketEvent{});
    EXPECT_EQ(Park().rocketCount, 0);
    EXPECT_TRUE(controller->m_RocketHUD->activeSelf());
    ASSERT_EQ(masks.events.size(), 1u);
    // The mask is handed the button's own transform, not a copied position, so whoever draws it
    // can read where the button stands.
    EXPECT_EQ(masks.events[0].m_rect, controller->m_RocketHUD->transform());
    EXPECT_EQ(masks.events[0].m_tutorailText, "快来尝试加速吧!");
    EXPECT_TRUE(masks.events[0].m_handtop);
}

// In the game the HUD's left column places the boost buttons. The first full park's guide frames
// the rocket in the same frame it is shown: the rectangle it reads must be where the column shows
// the rocket, not where the hidden rocket stood (over the report button, which a tap in the
// guide's hole then hit, and every popup is refused under a guide: the guide stayed for good).
TEST_F(InvestorHUD, TheFirstFullGuideReadsTheRocketWhereTheColumnShowsIt) {
    using Engine::UI::RectTransform;
    // The column is placed beside the controller under the same parent and stretched over it, so
    // both lie in the same HUD.
    auto* columnObject = Engine::UI::CreateUIObject("HudLeftColumn", controller->transform()->parent());
    columnObject->GetComponent<RectTransform>()->Stretch();
    auto* column = columnObject->AddComponent<UIWidgets::HudColumn>();
    column->origin = {24, 200};
    column->length = 1400;
    // The rocket is listed ahead of the report, so showing it changes the layout that was made
    // while it was hidden.
    column->entries = {{controller->m_InvestorHUD}, {controller->m_RocketHUD}, {controller->m_reportButton->gameObject()},
                       {controller->m_customer}};
    Park().investorCount = 3;  // the day's investors used: only the report stands in the column
    Park().rocketCount = 3;
    controller->UpdateInvestorButton();
    controller->UpdateRocketButton();
    // This frame lets the column lay itself out without the boosts. That is the state from which a
    // stale rectangle could be read, so the assertion after it makes sure the rocket really is
    // hidden.
    Engine::World::Instance().RunFrame();
    ASSERT_FALSE(controller->m_RocketHUD->activeSelf());
    auto* rocket = controller->m_RocketHUD->GetComponent<RectTransform>();
    auto* report = controller->m_reportButton->GetComponent<RectTransform>();

    // Declared before the subscription whose handler writes into it, so it outlives that
    // subscription.
    Engine::Rect framed;
    VEventManager::Subscriptions guide;
    // The rectangle is read inside the handler, while the event is still being raised and before
    // another frame can run. This is the moment at which the guide needs the rocket to be in its
    // place already.
    guide.Listen<GameEvents::ShowTutorialMaskRequest>(this, "guide", [&](GameEvents::ShowTutorialMaskRequest& e) {
        framed = e.m_rect->gameObject()->GetComponent<RectTransform>()->ScreenRect();
    });
    EventManager::Instance().Raise(GameEvents::ParkFirstFullToRocketEvent{});
    Engine::World::Instance().RunFrame();  // the column's own late update
    // Measured after the column has had its frame. Had the layout been left to that frame, the
    // rectangle read earlier would still hold the old place and the four comparisons would fail.
    const Engine::Rect shown = rocket->ScreenRect();
    EXPECT_FLOAT_EQ(framed.x, shown.x);
    EXPECT_FLOAT_EQ(framed.y, shown.y);
    EXPECT_FLOAT_EQ(framed.width, shown.width);
    EXPECT_FLOAT_EQ(framed.height, shown.height);
    EXPECT_FALSE(framed.Overlaps(report->ScreenRect())) << "the hole holds the rocket alone";
    // The handler writes to a local variable, so listening ends before the test returns.
    guide.Clear();
}

// The guide's mask must frame a button that is there: the park may fill before its third area,
// or while no advertisement is ready, and the guide grants the rocket without one.
TEST_F(InvestorHUD, TheFirstFullGuideShowsTheRocketItPointsAtWhateverTheAreasAndAdvertisements) {
    struct Case {
        size_t areas;
        bool ad;
    };
    // The first three cases each break the usual rule, by areas, by advertisement or by both; the
    // last one meets it. The guide must show the rocket in all four.
    for (const Case& c : {Case{1, false}, Case{2, true}, Case{3, false}, Case{3, true}}) {
        SCOPED_TRACE(::testing::Message() << c.areas << " areas, ad " << c.ad);
        Park().unlockedAreas = std::vector<std::string>(c.areas, "area");
        adReady = c.ad;
        // The guide is put back under way for each case, because the end of the previous pass
        // marked it as done.
        player.progress.parkFirstFull = false;
        session.rocketTutorialPending = true;
        // Declared inside the loop so each case starts with an empty list; otherwise the count of
        // one would hold for the first case only.
        Heard<GameEvents::ShowTutorialMaskRequest> masks;
        EventManager::Instance().Raise(GameEvents::ParkFirstFullToRocketEvent{});
        EXPECT_TRUE(controller->m_RocketHUD->activeSelf());
        ASSERT_EQ(masks.events.size(), 1u);
        EXPECT_EQ(masks.events[0].m_rect, controller->m_RocketHUD->transform());
        // Once the guide is done the usual rule holds again.
        session.rocketTutorialPending = false;
        player.progress.parkFirstFull = true;
        // The pending flag and the first-full flag are both changed before this refresh, which
        // then decides by areas and advertisement again. Of the four cases only three areas with
        // an advertisement keeps the button; two areas with one, or three without, lose it.
        controller->UpdateRocketButton();
        EXPECT_EQ(controller->m_RocketHUD->activeSelf(), c.areas >= 3 && c.ad);
    }
}

TEST_F(InvestorHUD, TheWorldMapHidesTheButtonsUntilTheNextPark) {
    controller->UpdateInvestorButton();
    ASSERT_TRUE(controller->m_InvestorHUD->activeSelf());
    // Leaving for the world map hides both boosts within the event; no frame runs before the
    // checks.
    EventManager::Instance().Raise(GameEvents::ParkUninitialised{.parkId = "main", .goingToWorldMap = true});
    EXPECT_FALSE(controller->m_InvestorHUD->activeSelf());
    EXPECT_FALSE(controller->m_RocketHUD->activeSelf());
    // The same event type brings the buttons back when the destination is not the world map, so
    // the flag decides and not the park's id.
    EventManager::Instance().Raise(GameEvents::ParkUninitialised{.parkId = "world", .goingToWorldMap = false});
    EXPECT_TRUE(controller->m_InvestorHUD->activeSelf());
}

}  // namespace

TEST_F(InvestorHUD, TheCustomerServiceShowsPastFiveMainParkAreasAndTellsEachFailure) {
    // The expectations below belong to this channel, so the test stops at once if the program runs
    // with another.
    ASSERT_EQ(Qn::GlobalDate::gameChannel, Qn::GlobalDate::Channel::CSJ);
    // The main park's record is made separately from the fixture's current park, which keeps its
    // three areas. The button must therefore count the areas of the record stored under "main".
    auto& parksData = player.progress.parksData;
    if (!parksData) parksData.emplace();
    auto main = std::make_shared<Progress::ParkData>();
    parksData->insert_or_assign("main", main);
    // Five areas are not enough and six are. Six comes last on purpose of order: the button is
    // left showing for the taps that follow.
    for (size_t areas : {5u, 6u}) {
        SCOPED_TRACE(::testing::Message() << areas << " areas");
        main->unlockedAreas = std::vector<std::string>(areas, "area");
        // The area list is changed before the event, because the event is what makes the
        // controller count again.
        EventManager::Instance().Raise(GameEvents::ParkExpanded{
            .level = static_cast<int32_t>(areas), .id = "area", .isDefaultExpansion = false, .actionTarget = nullptr});
        EXPECT_EQ(controller->m_customer->activeSelf(), areas > 5);
    }
    struct Case {
        bool loggedIn;
        int32_t code;
        std::vector<std::string> texts;
    };
    // A failed login ends the tap with one message and never opens the conversation, so the code
    // in that case is not used. After a login, 1000 shows nothing, while 1001 and 1002 each have a
    // message of their own.
    for (const Case& c : {Case{false, 1000, {"微信登录失败!"}}, Case{true, 1000, {}}, Case{true, 1001, {"未安装微信，无法打开!"}},
                          Case{true, 1002, {"微信版本过低，不支持微信客服!"}}}) {
        SCOPED_TRACE(::testing::Message() << "logged in " << c.loggedIn << ", code " << c.code);
        int opened = 0;
        controller->wechatLogin = [&](std::function<void(bool)> done) { done(c.loggedIn); };
        controller->openCustomerConversation = [&](std::function<void(int32_t)> done) { ++opened, done(c.code); };
        Heard<GameEvents::ShowFloatingMessage> texts;
        controller->m_btnCustomer->OnTap().Invoke();
        EXPECT_EQ(opened, c.loggedIn ? 1 : 0);
        std::vector<std::string> shown;
        for (auto& e : texts.events) shown.push_back(e.customString);
        // The whole list is compared, so an extra message fails as surely as a missing one.
        EXPECT_EQ(shown, c.texts);
    }
}
