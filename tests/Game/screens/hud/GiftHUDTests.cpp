// The HUD's timed gifts: a day from their start, hidden once claimed or
// expired, outside the main park and with their switch off; the opening gift
// also without its advertisement; the expansion and build gifts open their
// popup when they start and are not restarted while they run.
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Core/World.h"
#include "Engine/UI/UI.h"
#include "VModules/Buttons/VButtonUI.h"
#include "Game/ui/widgets/ProgressWidgets.h"
#include "Game/ui/widgets/Relays.h"
#include "Game/events/park_features/GiftEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/persistence/FixedServerClock.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/screens/hud/OpenGiftHUDController.h"
#include "Game/ui/widgets/Toggles.h"
#include "VEventManager/EventManager.h"
#include "tests/Game/visitors/body/VisitorFakes.h"

using namespace Bustlefield;
using Screens::OpenGiftHUDController;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {

// Popups asked for since SetUp, in order of arrival. It lives outside the fixture, so it would
// carry over into the next test if SetUp did not clear it.
std::vector<Popups::Popup> g_opened;
// Besides recording, it checks that each request has the Screen reason and is not forced, so a
// wrong request fails whichever test raised it.
void OnOpen(const Popups::OpenPopupRequest& e) {
    EXPECT_EQ(e.reason, Popups::PopupReason::Screen);
    EXPECT_FALSE(e.force);
    g_opened.push_back(e.popup);
}

class GiftHUD : public ::testing::Test {
protected:
    // The listener is added before the controller is built, so a popup asked for during Build or
    // Construct would be recorded too. The park id and the park are set before Construct receives
    // them.
    void SetUp() override {
        Engine::World::Instance().Reset();
        Qn::GlobalDate::checkNetData = Qn::CheckNetData{};
        g_opened.clear();
        EventManager::Instance().AddListener(EventDelegate<Popups::OpenPopupRequest>(&OnOpen));
        player.progress.currentParkId = std::string("main");
        parks.SetPark("main", {"A"}, {"B"});
        auto* hud = Engine::UI::CreateCanvas("HUD", 10);
        controller = OpenGiftHUDController::Build(hud->transform());
        // The lambda reads the member on each call, so a test can withdraw the advertisement later
        // by flipping adReady without building the controller again.
        controller->openGiftAdReady = [this] { return adReady; };
        controller->Construct(&clock, &player, &parks);
        Engine::World::Instance().RunFrame();
    }
    void TearDown() override {
        // The event manager is shared by the tests of this program and outlives the fixture, so
        // the delegate added in SetUp is removed here.
        EventManager::Instance().RemoveListener(EventDelegate<Popups::OpenPopupRequest>(&OnOpen));
        Engine::World::Instance().Reset();
        Qn::GlobalDate::checkNetData = Qn::CheckNetData{};
    }
    void Frames(int n) { Engine::World::Instance().RunFrames(n); }

    // Declared ahead of clock, whose initialiser reads it. A gift started now ends at 10:00 on 11
    // March.
    Engine::DateTime t0 = *Engine::DateTime::FromCalendar(2026, 3, 10, 10, 0, 0);
    Progress::FixedServerClock clock{t0};
    Visitors::Testing::FakePlayer player;
    Visitors::Testing::FakeParks parks;
    OpenGiftHUDController* controller = nullptr;
    bool adReady = true;
};

TEST_F(GiftHUD, TheOpeningGiftShowsForADayFromItsStartAndItsButtonOpensThePopup) {
    EXPECT_FALSE(controller->m_openGift.hud->activeSelf());
    // Both claims are set first so that the start event has something to clear; left false, the
    // two checks below would prove nothing.
    player.progress.openGiftClaimFree = player.progress.openGiftClaimAD = true;
    EventManager::Instance().Raise(GameEvents::OpenGiftStartEvent{});
    EXPECT_EQ(player.progress.openGiftFinishTime, t0.AddDays(1));
    EXPECT_FALSE(player.progress.openGiftClaimFree);
    EXPECT_FALSE(player.progress.openGiftClaimAD);
    EXPECT_TRUE(controller->m_openGift.hud->activeSelf());
    EXPECT_TRUE(controller->m_openGift.timer->IsTimerActive());
    // Its closing-soon notice reads the same countdown.
    auto* reschedule = controller->m_openGift.timer->GetComponent<UIWidgets::NotificationUIReschedule>();
    ASSERT_NE(reschedule, nullptr);
    EXPECT_EQ(reschedule->m_timer, static_cast<UIWidgets::ITimer*>(controller->m_openGift.timer));
    EXPECT_EQ(reschedule->m_timer->Timer(), t0.AddDays(1));
    EXPECT_TRUE(g_opened.empty()) << "the opening gift waits for its button";
    controller->m_openGift.button->OnTap().Invoke();
    EXPECT_EQ(g_opened, std::vector<Popups::Popup>{Popups::Popup::OpenGift});

    // Without a ready advertisement it hides, running or not.
    adReady = false;
    // Changing adReady tells the controller nothing, so the test asks for the refresh itself.
    controller->UpdateOpenGiftButton();
    EXPECT_FALSE(controller->m_openGift.hud->activeSelf());
    adReady = true;
    controller->UpdateOpenGiftButton();
    EXPECT_TRUE(controller->m_openGift.hud->activeSelf());

    // 10:00 the next day it ends; within a second after, the button goes.
    clock.Set(t0.AddDays(1).AddSeconds(-0.5));
    // The clock reads 09:59:59.5 on 11 March: half a second is left, and the button must outlast
    // these frames.
    Frames(10);
    EXPECT_TRUE(controller->m_openGift.hud->activeSelf());
    clock.Set(t0.AddDays(1));
    // At the finish time itself nothing is left, so that instant already counts as expired. Moving
    // the clock raises no event; the controller notices only while frames run.
    Frames(70);
    EXPECT_FALSE(controller->m_openGift.hud->activeSelf());
}

TEST_F(GiftHUD, TheExpansionGiftOpensWhenItStartsAndIsNotRestartedWhileItRuns) {
    auto* backing = controller->gameObject()->GetComponent<Bustlefield::UIWidgets::TopRightVerticalContainer>();
    ASSERT_TRUE(backing && backing->m_image);
    Frames(1);
    EXPECT_FALSE(backing->m_image->enabled()) << "no gift shows: the column's backing neither";
    EventManager::Instance().Raise(GameEvents::ExtendGiftStartEvent{});
    // An untouched DateTime means the event was ignored: no end time was saved, and no popup
    // opened.
    EXPECT_EQ(player.progress.extendGiftFinishTime, Engine::DateTime{}) << "its switch is off";
    EXPECT_TRUE(g_opened.empty());

    // The switch is read when the start event arrives, so turning it on now is enough for the same
    // controller.
    Qn::GlobalDate::checkNetData.extendGiftAD = true;
    EventManager::Instance().Raise(GameEvents::ExtendGiftStartEvent{});
    EXPECT_EQ(g_opened, std::vector<Popups::Popup>{Popups::Popup::ExtendGift});
    EXPECT_TRUE(controller->m_extendGift.hud->activeSelf());
    // No frame runs between the event and this check, so the backing has to follow the button
    // within the event's own handling.
    EXPECT_TRUE(backing->m_image->enabled()) << "the column backs its shown gift";
    // It is 13:00 now. A restart would move the end to 13:00 on 11 March; the check below wants
    // the first end, 10:00.
    clock.Set(t0.AddHours(3));
    EventManager::Instance().Raise(GameEvents::ExtendGiftStartEvent{});
    EXPECT_EQ(g_opened.size(), 1u) << "a second area while it runs neither restarts nor reopens it";
    EXPECT_EQ(player.progress.extendGiftFinishTime, t0.AddDays(1));

    // Claimed in its popup: the button hides; the next area starts a new one.
    player.progress.extendGiftClaim = true;
    // The clock still reads 13:00, with 21 hours left to run, so it is the claim and not the time
    // that hides the button.
    EventManager::Instance().Raise(GameEvents::ExtendGiftFinishEvent{});
    EXPECT_FALSE(controller->m_extendGift.hud->activeSelf());
    EXPECT_FALSE(backing->m_image->enabled()) << "the last gift hidden takes the backing with it";
    EventManager::Instance().Raise(GameEvents::ExtendGiftStartEvent{});
    EXPECT_EQ(g_opened.size(), 2u);
    EXPECT_FALSE(player.progress.extendGiftClaim);
    // The new day counts from the second start: 13:00 on 10 March gives 13:00 on 11 March.
    EXPECT_EQ(player.progress.extendGiftFinishTime, t0.AddHours(3).AddDays(1));
}

TEST_F(GiftHUD, OutsideTheMainParkNoGiftShowsAndBackThereTheRunningOnesReturn) {
    Qn::GlobalDate::checkNetData.unlockBuildGiftAD = true;
    EventManager::Instance().Raise(GameEvents::UnlockBuildGiftStartEvent{});
    // Without a visible gift to begin with, the hidden check after the park change would pass for
    // the wrong reason.
    ASSERT_TRUE(controller->m_unlockBuildGift.hud->activeSelf());
    player.progress.currentParkId = std::string("spooky");
    // The id is changed first because this signal is what makes the controller look at it again.
    parks.CurrentParkUpdated().Invoke();
    EXPECT_FALSE(controller->m_unlockBuildGift.hud->activeSelf());
    player.progress.currentParkId = std::string("main");
    parks.CurrentParkUpdated().Invoke();
    // No second start event was raised: the button returns from the finish time already saved.
    EXPECT_TRUE(controller->m_unlockBuildGift.hud->activeSelf());
}

}  // namespace
