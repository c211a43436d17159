// Toasts: one per identifier, anonymous ones always, hold times that outlive
// a use of a pooled toast, hiding early; and HUD parts hidden under popups.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/services/localization/Localization.h"
#include "Game/ui/toasts/FloatingMessage.h"
#include "VModules/Localization/Localization.h"

using namespace Bustlefield::Popups;
using Engine::GameObject;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {

// Leaves the key empty and passes the text itself, so the toast shows exactly that text. Zero
// seconds does not mean a toast that vanishes at once: it leaves the toast with the hold time it
// already has.
void Show(const std::string& identifier, float seconds, const std::string& text = "钻石不足！") {
    EventManager::Instance().Raise(GameEvents::ShowFloatingMessage{
        .key = "", .identifier = identifier, .secondsToShow = seconds, .customString = text});
}

class Toasts : public ::testing::Test {
protected:
    // The pool is static and survives from test to test. Without clearing it, a toast left by an
    // earlier test could be reused here with that test's hold time.
    void SetUp() override {
        VModules::ObjectManager::ObjectPool::Clear();
        Engine::World::Instance().Reset();
        controller = FloatingMessageController::Build(nullptr);
    }
    void TearDown() override {
        Engine::World::Instance().Reset();
        VModules::ObjectManager::ObjectPool::Clear();
    }
    // Passing false leaves out inactive objects, so toasts that are resting in the pool are not
    // counted.
    std::vector<FloatingMessage*> OnScreen() const {
        std::vector<FloatingMessage*> out;
        for (auto* m : controller->gameObject()->GetComponentsInChildren<FloatingMessage>(false)) out.push_back(m);
        return out;
    }
    // Seconds until the toast is back in its pool.
    double Lifetime(FloatingMessage* m) {
        const double start = Engine::Time::timeAsDouble();
        // The limit is 1200 frames, which is 20 seconds at 60 frames a second. A toast that never
        // returns to the pool then fails the time check instead of hanging the test, and one
        // already in the pool gives 0.
        for (int i = 0; i < 60 * 20 && !m->isInPool; ++i) Engine::World::Instance().RunFrame();
        return Engine::Time::timeAsDouble() - start;
    }
    FloatingMessageController* controller = nullptr;
};

}  // namespace

TEST_F(Toasts, OneToastPerIdentifierAndAnonymousOnesAlways) {
    Show("gems", 0);
    Show("gems", 0);
    // The second request with the same identifier is dropped while the first toast is up.
    EXPECT_EQ(OnScreen().size(), 1u);
    EXPECT_EQ(controller->IdentifiedCount(), 1u);
    Show("", 0);
    Show("", 0);
    // One identified toast plus two anonymous ones; an empty identifier is not held against other
    // toasts.
    EXPECT_EQ(OnScreen().size(), 3u);
    EXPECT_EQ(OnScreen().front()->ShownText(), "钻石不足！");

    // Once the identified one has gone, its identifier shows again.
    Lifetime(OnScreen().front());
    // Returning to the pool is what releases the identifier, so the next request for it is
    // accepted again.
    EXPECT_EQ(controller->IdentifiedCount(), 0u);
    Show("gems", 0);
    EXPECT_EQ(controller->IdentifiedCount(), 1u);
}

TEST_F(Toasts, AReusedToastKeepsTheHoldItWasLastBuiltWith) {
    Show("", 0);
    FloatingMessage* first = OnScreen().at(0);
    // Fade in, hold and fade out add up to 2.6 seconds.
    EXPECT_NEAR(Lifetime(first), 0.3 + 2.0 + 0.3, 0.05);  // the template's hold

    Show("", 3.5f);
    FloatingMessage* reused = OnScreen().at(0);
    // The same pointer shows that the pool handed back the first toast. Without that, the checks
    // below would say nothing about reuse.
    ASSERT_EQ(reused, first);
    EXPECT_NEAR(Lifetime(reused), 0.3 + 3.5 + 0.3, 0.05);

    Show("", 0);
    ASSERT_EQ(OnScreen().at(0), first);
    // A request with zero seconds does not go back to the template's 2 seconds; the 3.5 from the
    // previous use stays, for 4.1 seconds in all.
    EXPECT_FLOAT_EQ(first->CurrentSecondsToShow(), 3.5f);
    EXPECT_NEAR(Lifetime(first), 0.3 + 3.5 + 0.3, 0.05);
}

TEST_F(Toasts, HidingByIdentifierFadesOutAndFreesTheIdentifier) {
    Show("ad", 3.5f);
    FloatingMessage* toast = OnScreen().at(0);
    // Lets the fade in finish first, so that only the fade out is left to measure after the
    // hiding.
    Engine::World::Instance().RunFrames(30);
    EventManager::Instance().Raise(GameEvents::HideFloatingMessage{.identifier = "ad"});
    // The identifier is free as soon as the hiding is asked for, while the toast is still fading
    // out.
    EXPECT_EQ(controller->IdentifiedCount(), 0u);
    // The rest of the 3.5 second hold is skipped and only the 0.3 second fade remains.
    EXPECT_NEAR(Lifetime(toast), 0.3, 0.05);

    // The next use starts over with the template's hold.
    Show("ad", 0);
    ASSERT_EQ(OnScreen().at(0), toast);
    // The last use asked for 3.5 seconds and this one passes zero, yet the hold is 2 again. Hiding
    // early resets it, unlike running out normally, which keeps the last value.
    EXPECT_FLOAT_EQ(toast->CurrentSecondsToShow(), 2.f);
    // Hiding an identifier that is not on screen does nothing.
    EventManager::Instance().Raise(GameEvents::HideFloatingMessage{.identifier = "other"});
    EXPECT_EQ(controller->IdentifiedCount(), 1u);
}

TEST_F(Toasts, ADisabledControllerShowsNothing) {
    controller->gameObject()->SetActive(false);
    Show("", 0);
    // The controller is switched on again before the check because OnScreen skips inactive
    // objects. With the controller still off the list would be empty whatever had been shown.
    controller->gameObject()->SetActive(true);
    EXPECT_TRUE(OnScreen().empty());
}

// ---- hiding HUD parts ---------------------------------------------------------------------
namespace {

// Counts for as long as it is in scope. It must stay at one address, because the bus holds a
// delegate to it.
struct CloseAllCount {
    int count = 0;
    void On(const GameEvents::CloseAllMenuRequest&) { ++count; }
    CloseAllCount() { EventManager::Instance().AddListener(EventDelegate<GameEvents::CloseAllMenuRequest>(this, &CloseAllCount::On)); }
    ~CloseAllCount() { EventManager::Instance().RemoveListener(EventDelegate<GameEvents::CloseAllMenuRequest>(this, &CloseAllCount::On)); }
};

void Status(Popup p, bool active) {
    EventManager::Instance().Raise(
        PopupStatusChanged{.type = p, .active = active, .reason = PopupReason::None, .metadata = nullptr});
}

class Hider : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        shown = GameObject::Create("shown");
        // One object starts up and the other down, so bringing back everything and bringing back
        // only what was up give different results.
        hidden = GameObject::Create("hidden");
        hidden->SetActive(false);
        hider = GameObject::Create("hud")->AddComponent<HideWhenPopupIsOpened>();
        hider->m_objectsToHide = {shown, hidden};
        // The first flag brings every listed object back, the second only those that were up when
        // the popup opened, and with neither they stay hidden.
        hider->m_popupsThatHideThisObject = {{Popup::Shop, true, false},
                                             {Popup::Settings, false, true},
                                             {Popup::TaskBoard, false, false}};
        hider->m_forceOpenWhenPopUpHide = {Popup::SkipTimer};
        // An index into m_objectsToHide, so 0 makes the first object, "shown", stand for the
        // upgrade panel.
        hider->m_upgradeMenuIndex = 0;
        Engine::World::Instance().RunFrame();
    }
    void TearDown() override { Engine::World::Instance().Reset(); }
    GameObject* shown = nullptr;
    GameObject* hidden = nullptr;
    HideWhenPopupIsOpened* hider = nullptr;
};

}  // namespace

TEST_F(Hider, EachRuleBringsTheObjectsBackItsOwnWay) {
    struct Case {
        Popup popup;
        bool shownAfter, hiddenAfter;
    };
    const std::vector<Case> cases = {
        {Popup::Shop, true, true},         // always back
        {Popup::Settings, true, false},    // back only what was up
        {Popup::TaskBoard, false, false},  // stays hidden
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.popup));
        // Each case leaves the objects in a different state, so both are put back to one up and
        // one down before the next.
        shown->SetActive(true);
        hidden->SetActive(false);
        Status(c.popup, true);
        EXPECT_FALSE(shown->activeSelf());
        Status(c.popup, false);
        EXPECT_EQ(shown->activeSelf(), c.shownAfter);
        EXPECT_EQ(hidden->activeSelf(), c.hiddenAfter);
    }
    // A forced opening after a skip brings every listed object back.
    EventManager::Instance().Raise(GameEvents::PopUpForceOpen{.type = Popup::SkipTimer});
    // The last case left both objects hidden, so this opening is what raises them, including the
    // one that was down from the start.
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_TRUE(hidden->activeSelf());
}

TEST_F(Hider, PopupsWithoutARuleLeaveTheObjectsAlone) {
    Status(Popup::Welcome, true);
    EXPECT_TRUE(shown->activeSelf());
    // Shop has a hiding rule but is not in the force-open list, and it is the list that counts
    // here.
    EventManager::Instance().Raise(GameEvents::PopUpForceOpen{.type = Popup::Shop});  // not a force-open popup
    EXPECT_FALSE(hidden->activeSelf());
}

TEST_F(Hider, AClosedUpgradePanelIsNotBroughtBack) {
    Status(Popup::Settings, true);
    // Closing Settings would normally bring back "shown", which was up. The panel's own closing in
    // the meantime takes it out of what is restored.
    EventManager::Instance().Raise(GameEvents::UpgradeMenuClosed{.buildingId = "carousel"});
    Status(Popup::Settings, false);
    EXPECT_FALSE(shown->activeSelf());
}

TEST_F(Hider, InTheSideMenuContainerAClosingPopupClosesTheMenus) {
    hider->m_isThisObjectInBottomMenuMainContainer = true;
    CloseAllCount closes;
    Status(Popup::TaskBoard, true);
    Status(Popup::TaskBoard, false);
    // The total covers the opening and the closing of the popup together, with two objects in the
    // list.
    EXPECT_EQ(closes.count, 2);  // once per listed object
}

// A toast shown from a text key is written again when the language changes while it is up;
// one whose text its caller wrote stays as written.
TEST_F(Toasts, AToastFromATextKeyFollowsALanguageSwitchWhileItIsUp) {
    using VModules::Localization::Localization;
    ::Localization::GetText("MENU_CLOSE");  // the tables are set up
    // Copied by value, since the language is shared by the whole process and is put back from this
    // copy at the end.
    const std::string before = Localization::language()->name;
    Localization::SetLanguage("Chinese Simplified");
    EventManager::Instance().Raise(GameEvents::ShowFloatingMessage{
        .key = "RESTORE_PURCHASES_NOTHING", .identifier = "restore", .secondsToShow = 0.f, .customString = ""});
    Show("gems", 0, "钻石不足！");
    FloatingMessage* keyed = nullptr;
    FloatingMessage* written = nullptr;
    // The conditional picks one of the two pointers and the assignment goes into it, so the order
    // of the toasts does not matter.
    for (auto* m : OnScreen()) (m->Identifier == "restore" ? keyed : written) = m;
    ASSERT_NE(keyed, nullptr);
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(keyed->ShownText(), "没有需要恢复的购买。");
    Localization::SetLanguage("English");
    // No frame runs between the switch and this check, so the text has to be rewritten during
    // SetLanguage itself.
    EXPECT_EQ(keyed->ShownText(), "There are no purchases to restore.");
    EXPECT_EQ(written->ShownText(), "钻石不足！");
    Localization::SetLanguage("Chinese Simplified");
    EXPECT_EQ(keyed->ShownText(), "没有需要恢复的购买。");
    Localization::SetLanguage(before);
}
