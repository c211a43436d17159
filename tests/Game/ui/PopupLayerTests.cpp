/*
 * Drives popups through two queues, one for the system layer and one for the game layer, and
 * checks what gets on screen, in which order and with which notices. The last argument of
 * ShowPopup picks the queue: true for system, false for game. The first fixture calls popups
 * directly; the second builds on it and sends requests over the event bus to a controller, whose
 * loads finish when a test completes them. World, bus and the count of visible popups are shared
 * by the whole process, so the world is reset before and after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/faces/GuideManager.h"
#include "Game/core/session/ParkSession.h"
#include "Game/ui/PopupControllers.h"
#include "tests/support/FakeParksManager.h"

using namespace Bustlefield::Popups;
using VEventManager::EventDelegate;
using VEventManager::EventManager;
using Engine::GameObject;

namespace {

// A popup whose type and animation are set at creation. With animate false, showing and hiding
// finish inside the call, so a test can read the notices without running frames.
struct TestPopup : BasePopup {
    explicit TestPopup(Popup t, bool animate = true) { type = t; m_animate = animate; }
    int shown = 0;
    void OnShown() override { ++shown; }
};

// Records the status notices of every popup.
struct StatusLog {
    // Notices in order of arrival. A popup of type Shop that is shown and then hidden leaves
    // "Shop:on", "Shop:off", "Shop:hidden".
    std::vector<std::string> lines;
    void OnChanged(const PopupStatusChanged& e) { lines.push_back(ToString(e.type) + (e.active ? ":on" : ":off")); }
    void OnHidden(const PopupStatusHidden& e) { lines.push_back(ToString(e.type) + ":hidden"); }
    // The custom string wins over the key, so a notice that carries just a key is logged as
    // "floating:" plus that key.
    void OnFloating(const GameEvents::ShowFloatingMessage& e) { lines.push_back("floating:" + (e.customString.empty() ? e.key : e.customString)); }
    StatusLog() {
        auto& bus = EventManager::Instance();
        bus.AddListener(EventDelegate<PopupStatusChanged>(this, &StatusLog::OnChanged));
        bus.AddListener(EventDelegate<PopupStatusHidden>(this, &StatusLog::OnHidden));
        bus.AddListener(EventDelegate<GameEvents::ShowFloatingMessage>(this, &StatusLog::OnFloating));
    }
    // The delegates hold this object's address, so they must leave the bus before the log dies.
    // Each removal names the same object and method as its registration.
    ~StatusLog() {
        auto& bus = EventManager::Instance();
        bus.RemoveListener(EventDelegate<PopupStatusChanged>(this, &StatusLog::OnChanged));
        bus.RemoveListener(EventDelegate<PopupStatusHidden>(this, &StatusLog::OnHidden));
        bus.RemoveListener(EventDelegate<GameEvents::ShowFloatingMessage>(this, &StatusLog::OnFloating));
    }
};

// Sets up one queue per layer. The system queue gets its overlay here and can show at once; the
// game queue gets none, so a test that wants a game popup on screen has to supply one.
class PopupLayer : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        auto* sys = GameObject::Create("SystemModal");
        systemQueue = sys->AddComponent<SystemModalManager>();
        // The overlay is assigned before Initialize, so the queue starts with it in place.
        systemQueue->m_overlay = Engine::Ref<Engine::UI::CanvasGroup>(GameObject::Create("overlay", sys->transform())->AddComponent<Engine::UI::CanvasGroup>());
        systemQueue->Initialize();
        gameQueue = GameObject::Create("Modal")->AddComponent<ModalManager>();
    }
    // Dispose comes before the reset because the reset takes the queue's object away with the rest
    // of the world. The count is read last, when no popup can still be alive.
    void TearDown() override {
        systemQueue->Dispose();
        Engine::World::Instance().Reset();
        EXPECT_EQ(BasePopup::VisibleCount(), 0);  // every popup left with the world
    }
    // The object is switched off once the component is on it, so a popup starts hidden and
    // ShowPopup is what brings it up. The world owns it; the returned pointer is good until the
    // object is destroyed.
    TestPopup* MakePopup(Popup t, bool animate = true) {
        auto* go = GameObject::Create(ToString(t));
        auto* p = go->AddComponent<TestPopup>(t, animate);
        go->SetActive(false);
        return p;
    }
    // Animation checks here count a frame as 1/60 s.
    void Frames(int n) { Engine::World::Instance().RunFrames(n); }
    SystemModalManager* systemQueue = nullptr;
    ModalManager* gameQueue = nullptr;
    // A fixture member, so it listens from before SetUp until after TearDown. Tests that care
    // about later notices alone clear its lines first.
    StatusLog log;
};

}  // namespace

TEST_F(PopupLayer, QueueShowsOneAtATimeAndForcedOnTop) {
    auto* a = MakePopup(Popup::Shop, false);
    auto* b = MakePopup(Popup::Settings, false);
    a->ShowPopup(false, PopupReason::None, nullptr, true);
    b->ShowPopup(false, PopupReason::None, nullptr, true);
    EXPECT_TRUE(systemQueue->IsActive(a));
    EXPECT_FALSE(systemQueue->IsActive(b));
    EXPECT_TRUE(BasePopup::AnyVisible());

    auto* f = MakePopup(Popup::LoseConnection, false);
    // Forced: it does not queue behind a and b but goes on top at once, and a is not hidden for
    // it.
    f->ShowPopup(true, PopupReason::Connection, nullptr, true);
    EXPECT_TRUE(systemQueue->IsActive(f));
    EXPECT_TRUE(systemQueue->IsActive(a));  // stays beneath
    f->HidePopup();
    EXPECT_FALSE(systemQueue->IsActive(b));  // a is still active
    a->HidePopup();
    EXPECT_TRUE(systemQueue->IsActive(b));
    // The popup on show counts too: a and f have left the queue, and b, now active, is the one
    // entry.
    EXPECT_EQ(systemQueue->QueuedCount(), 1u);

    // A popup of the other layer is not this queue's business.
    auto* other = MakePopup(Popup::Welcome, false);
    // Even a forced popup of the game layer must not reach the system queue.
    other->ShowPopup(true, PopupReason::None, nullptr, false);
    EXPECT_FALSE(systemQueue->IsActive(other));
}

TEST_F(PopupLayer, WaitingBehindForcedAndRewardSequence) {
    auto* under = MakePopup(Popup::Shop, false);
    auto* forced = MakePopup(Popup::LoseConnection, false);
    auto* later = MakePopup(Popup::Settings, false);
    under->ShowPopup(false, PopupReason::None, nullptr, true);
    forced->ShowPopup(true, PopupReason::None, nullptr, true);
    // Hiding the lower popup is not enough to let the next one in. In the test above the forced
    // popup went first and the ordinary one held the queue; here it is the other way round. An
    // ordinary popup gets its turn when neither kind is up.
    under->HidePopup();
    later->ShowPopup(false, PopupReason::None, nullptr, true);
    EXPECT_FALSE(systemQueue->IsActive(later));  // waits until the forced one hides
    forced->HidePopup();
    EXPECT_TRUE(systemQueue->IsActive(later));
    later->HidePopup();

    // From here the reward sequence holds back ordinary popups, though nothing else is on show.
    // Forced ones still pass, as urgent does below.
    EventManager::Instance().Raise(Bustlefield::Rewards::RewardOpenSequenceStartProcessEvent{});
    auto* waiting = MakePopup(Popup::Shop, false);
    waiting->ShowPopup(false, PopupReason::None, nullptr, true);
    EXPECT_FALSE(systemQueue->IsActive(waiting));
    auto* urgent = MakePopup(Popup::AccountAnomaly, false);
    urgent->ShowPopup(true, PopupReason::AccountAnomaly, nullptr, true);
    EXPECT_TRUE(systemQueue->IsActive(urgent));
    urgent->HidePopup();
    EXPECT_TRUE(systemQueue->ShowingOverlay());  // the overlay stays in while the sequence runs
    // The end of the sequence releases the waiting popup inside this call, with no new request and
    // no frame run.
    EventManager::Instance().Raise(Bustlefield::Rewards::RewardOpenSequenceShownEvent{});
    EXPECT_TRUE(systemQueue->IsActive(waiting));
}

TEST_F(PopupLayer, GameLayerWaitsForItsOverlay) {
    auto* p = MakePopup(Popup::Shop, false);
    // Without an overlay the request is kept, not lost: the same popup comes up further down
    // without being asked for again.
    p->ShowPopup(false, PopupReason::Shop, nullptr, false);
    EXPECT_FALSE(gameQueue->IsActive(p));
    auto* overlayObj = GameObject::Create("overlay");
    overlayObj->AddComponent<Engine::UI::CanvasGroup>();
    GameObject::Create("setup")->AddComponent<SetupModalOverlay>()->overlay = overlayObj;
    Frames(1);  // the setup component hands the overlay over on its first frame
    EXPECT_TRUE(gameQueue->IsActive(p));
    EXPECT_TRUE(gameQueue->ShowingOverlay());
}

// The dim dims what lies behind the popup on show, never the popup: whatever order the layer's
// objects were made in, it moves to just under the popup it shows for.
TEST_F(PopupLayer, TheDimMovesUnderThePopupItShowsFor) {
    // The children start as tutorial, overlay, shop. That puts one popup on each side of the dim,
    // so the test covers a move down and a move up.
    auto* layer = GameObject::Create("Layer");
    auto* early = MakePopup(Popup::TextTutorial, false);  // made before the dim, as a kept popup is
    early->transform()->SetParent(layer->transform(), false);
    auto* overlayObj = GameObject::Create("overlay", layer->transform());
    overlayObj->AddComponent<Engine::UI::CanvasGroup>();
    auto* late = MakePopup(Popup::Shop, false);
    late->transform()->SetParent(layer->transform(), false);
    GameObject::Create("setup")->AddComponent<SetupModalOverlay>()->overlay = overlayObj;
    Frames(1);
    // Names of the children from first to last. Later siblings are drawn over earlier ones, so the
    // overlay must stand directly before the popup on show.
    auto order = [&] {
        std::vector<std::string> names;
        for (auto* child : layer->transform()->children()) names.push_back(child->gameObject()->name());
        return names;
    };
    const std::string tutorial = ToString(Popup::TextTutorial), shop = ToString(Popup::Shop);
    early->ShowPopup(false, PopupReason::ForcedPopup, nullptr, false);
    ASSERT_TRUE(gameQueue->IsActive(early));
    // The overlay went from index 1 to 0, since the tutorial had been below it.
    EXPECT_EQ(order(), (std::vector<std::string>{"overlay", tutorial, shop}));
    early->HidePopup();
    late->ShowPopup(false, PopupReason::Shop, nullptr, false);
    ASSERT_TRUE(gameQueue->IsActive(late));
    // Now it went from index 0 to 1: above the hidden tutorial, below the shop.
    EXPECT_EQ(order(), (std::vector<std::string>{tutorial, "overlay", shop}));
}

TEST_F(PopupLayer, StackedPopupsInTwoLayersStayVisibleUntilTheLastCloses) {
    auto* overlayObj = GameObject::Create("overlay");
    overlayObj->AddComponent<Engine::UI::CanvasGroup>();
    GameObject::Create("setup")->AddComponent<SetupModalOverlay>()->overlay = overlayObj;
    Frames(1);
    auto* game = MakePopup(Popup::Shop, false);
    auto* system = MakePopup(Popup::LoseConnection, false);
    game->ShowPopup(false, PopupReason::Shop, nullptr, false);
    system->ShowPopup(true, PopupReason::Connection, nullptr, true);
    ASSERT_TRUE(gameQueue->IsActive(game));
    ASSERT_TRUE(systemQueue->IsActive(system));
    // One count spans both layers: one game popup plus one system popup makes 2.
    EXPECT_EQ(BasePopup::VisibleCount(), 2);

    system->HidePopup();
    EXPECT_TRUE(BasePopup::AnyVisible());  // the game layer's popup is still on screen
    game->HidePopup();
    EXPECT_FALSE(BasePopup::AnyVisible());
    // Hiding twice or destroying a hidden popup does not count below zero.
    game->HidePopup();
    // Two popups were shown and HidePopup was called three times. Counting every call would give 2
    // - 3 = -1; the repeated hide must change nothing.
    EXPECT_EQ(BasePopup::VisibleCount(), 0);

    // A popup destroyed while shown leaves the count.
    auto* dropped = MakePopup(Popup::Settings, false);
    dropped->ShowPopup(true, PopupReason::None, nullptr, true);
    ASSERT_TRUE(BasePopup::AnyVisible());
    // There is no HidePopup here, so the count has to fall from 1 to 0 through the destruction
    // alone. One frame is run before it is read.
    Engine::GameObject::Destroy(dropped->gameObject());
    Frames(1);
    EXPECT_FALSE(BasePopup::AnyVisible());
}

// Park objects refuse taps while the session's interface flag is up: popups of
// both layers raise and drop it, and a session made anew (a new start in the
// same process) starts without it whatever was left on screen.
TEST_F(PopupLayer, TheParkSessionHearsPopupsOfBothLayersAndANewOneStartsClean) {
    auto* overlayObj = GameObject::Create("overlay");
    overlayObj->AddComponent<Engine::UI::CanvasGroup>();
    GameObject::Create("setup")->AddComponent<SetupModalOverlay>()->overlay = overlayObj;
    Frames(1);
    // The session has to exist before the popups are shown, because it learns of them from their
    // notices.
    Bustlefield::Session::ParkSession session;
    auto* game = MakePopup(Popup::Shop, false);
    auto* system = MakePopup(Popup::LoseConnection, false);

    game->ShowPopup(false, PopupReason::Shop, nullptr, false);
    EXPECT_TRUE(session.InterfaceActive()) << "a game popup shown";
    game->HidePopup();
    EXPECT_FALSE(session.InterfaceActive()) << "and hidden";

    system->ShowPopup(true, PopupReason::Connection, nullptr, true);
    EXPECT_TRUE(session.InterfaceActive()) << "a system popup shown";
    // Made while the system popup is still up. It reads false because it knows what it has heard
    // since its own start, not what was already on screen.
    Bustlefield::Session::ParkSession next;
    EXPECT_FALSE(next.InterfaceActive()) << "a new session starts with no page up";
    system->HidePopup();
    // The older session still follows the popups after a newer one was made.
    EXPECT_FALSE(session.InterfaceActive());
}

TEST_F(PopupLayer, StatusNoticesFollowAnimations) {
    auto* p = MakePopup(Popup::Shop, true);
    p->ShowPopup(false, PopupReason::Shop, nullptr, true);
    // The "on" notice is sent inside ShowPopup, before the show animation has run.
    EXPECT_EQ(log.lines, std::vector<std::string>{"Shop:on"});
    // 20/60 s is about 0.33 s, long enough for the show animation to end and OnShown to run once.
    Frames(20);
    EXPECT_EQ(p->shown, 1);
    p->HidePopup();
    // "off" comes as soon as hiding starts; "hidden" waits for the end of the animation.
    EXPECT_EQ(log.lines.back(), "Shop:off");
    Frames(5);  // 5/60 s < 0.1 s
    EXPECT_EQ(log.lines.back(), "Shop:off");
    // Seven frames in all: 7/60 s is about 0.117 s, past the 0.1 s of the hide animation.
    Frames(2);
    EXPECT_EQ(log.lines.back(), "Shop:hidden");
    EXPECT_FALSE(BasePopup::AnyVisible());

    log.lines.clear();
    auto* q = MakePopup(Popup::Settings, false);
    q->ShowPopup(false, PopupReason::None, nullptr, true);
    q->HidePopup();
    // Without animation the three notices arrive in the same order, all within the two calls.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Settings:on", "Settings:off", "Settings:hidden"}));

    log.lines.clear();
    auto* blocker = MakePopup(Popup::LoseConnection, false);
    blocker->ShowPopup(false, PopupReason::None, nullptr, true);
    auto* dropped = MakePopup(Popup::Welcome, false);
    dropped->ShowPopup(false, PopupReason::None, nullptr, true);
    // The popup was waiting behind the blocker and never came on screen, so leaving the queue
    // sends "hidden" with no "on" or "off" before it.
    dropped->DequeuePopup();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"LoseConnection:on", "Welcome:hidden"}));
}

// ---- controllers -------------------------------------------------------------------
namespace {
// Adds a popup controller fed by a fake loader. Requests arrive over the bus, loads park in
// pendingLoads, and CompleteLoads finishes them, so a test can act while a popup is still loading.
class Controllers : public PopupLayer {
protected:
    void SetUp() override {
        // The base goes first: it resets the world, which would wipe anything created here before
        // it, and it creates the game queue that takes the overlay below.
        PopupLayer::SetUp();
        auto* overlay = GameObject::Create("overlay")->AddComponent<Engine::UI::CanvasGroup>();
        // Raising the event directly gives the game queue its overlay at once, without a setup
        // component and the frame that one needs.
        EventManager::Instance().Raise(ModalManagerSetupOverlayEvent{.overlay = overlay});
        auto* go = GameObject::Create("PopupController");
        // The object stays off until root, factory and settings are in place; switching it on is
        // the last step of this setup.
        go->SetActive(false);
        controller = go->AddComponent<PopupController>();
        root = GameObject::Create("root", go->transform());
        controller->m_root = root;
        // Address-loaded popups come from this loader; "missing" never loads.
        auto factory = std::make_shared<PopupFactory>(
            [this](const std::string& address, Engine::Transform* parent) {
                Engine::Task<GameObject*> t;
                // Counts failing loads too. Those never enter pendingLoads, so this is the one
                // place where a failed attempt can be seen.
                ++loadsAsked;
                // The failure is complete before the task is returned, so the caller meets it
                // inside its own request.
                if (address == "missing") { t.Complete(nullptr); return t; }
                // The stored task and the returned one share a result: completing the copy in the
                // list finishes the load the controller is waiting for.
                pendingLoads.push_back({t, address, Engine::Ref<Engine::Transform>(parent)});
                return t;
            },
            nullptr);
        controller->Construct(factory, &parks);
        // Two types load, two fail by their address. A type that is not in this table, such as
        // Cinema, is unknown to the controller.
        controller->m_popupInfoSettings.popups = {{Popup::Shop, "popups/shop"}, {Popup::WorldMap, "popups/map"},
                                                  {Popup::Settings, "missing"}, {Popup::TextTutorial, "missing"}};
        go->SetActive(true);
    }
    void CompleteLoads() {
        // The list is moved out first. Completing a load runs the controller's code, and a load
        // asked for from there lands in the fresh list instead of disturbing this loop.
        auto loads = std::move(pendingLoads);
        pendingLoads.clear();
        for (auto& l : loads) {
            // Just two addresses can be pending, so whatever is not the shop is the map. Another
            // loadable address in the settings needs its own case here.
            Popup t = l.address == "popups/shop" ? Popup::Shop : Popup::WorldMap;
            auto* go = GameObject::Create(ToString(t), l.parent.Get());
            // The popup component must be on the object before Complete, because the controller
            // takes the popup up during that call.
            go->AddComponent<TestPopup>(t, false);
            l.task.Complete(go);
        }
    }
    // Sends an ordinary, unforced request. A sibling index of -1 leaves the popup's place among
    // its siblings alone.
    void Open(Popup p, int sibling = -1) {
        EventManager::Instance().Raise(OpenPopupRequest{.popup = p,
                                                        .force = false,
                                                        .reason = PopupReason::Shop,
                                                        .metadata = nullptr,
                                                        .forcedSiblingIndex = sibling});
    }
    struct Load { Engine::Task<GameObject*> task; std::string address; Engine::Ref<Engine::Transform> parent; };
    std::vector<Load> pendingLoads;
    int loadsAsked = 0;
    TestSupport::FakeParksManager parks;
    PopupController* controller = nullptr;
    GameObject* root = nullptr;
};
}  // namespace

TEST_F(Controllers, WorldMapPendingRefusesOthers) {
    parks.pending = true;
    Open(Popup::Shop);
    Open(Popup::WorldMap);
    // Two requests but one load: while the world map is pending, the shop is turned away before
    // anything is loaded for it.
    EXPECT_EQ(pendingLoads.size(), 1u);
    CompleteLoads();
    EXPECT_TRUE(controller->IsPopupActive(Popup::WorldMap));
    EXPECT_FALSE(controller->IsPopupActive(Popup::Shop));
}

TEST_F(Controllers, RepeatsDroppedAndQueuedPopupsClosedOnlyByCloseAll) {
    Engine::Log::Capture cap;
    Open(Popup::Shop);
    Open(Popup::Shop);  // still loading
    EXPECT_TRUE(cap.Contains("[PopupController] ShowPopup: trying to show the popup [Shop] multiple times when it was loading"));
    CompleteLoads();
    Open(Popup::WorldMap);
    CompleteLoads();  // waits behind Shop
    Open(Popup::WorldMap);
    EXPECT_TRUE(cap.Contains("[PopupController] ShowPopup: trying to show the popup [WorldMap] already instantiated"));
    // Two popups exist, yet the count is 1: it covers popups that are on show, and WorldMap is
    // still waiting.
    EXPECT_EQ(controller->OpenedCount(), 1u);

    EventManager::Instance().Raise(ClosePopupsRequest{.listPopups = {Popup::WorldMap}});
    EXPECT_TRUE(controller->IsPopupActive(Popup::WorldMap));  // queued, not opened: untouched
    ClosePopupsRequest req{.listPopups = {Popup::Shop}};
    EventManager::Instance().Raise(req);
    Frames(1);
    EXPECT_FALSE(controller->IsPopupActive(Popup::Shop));
    EXPECT_TRUE(controller->IsPopupActive(Popup::WorldMap));  // now on screen
    EventManager::Instance().Raise(CloseAllPopupsRequest{});
    Frames(1);
    EXPECT_FALSE(controller->IsAnyPopupActive());
    // With the last popup gone the controller switches its root off.
    EXPECT_FALSE(root->activeSelf());
}

TEST_F(Controllers, QueuedPopupDroppedByCloseAll) {
    Open(Popup::Shop);
    CompleteLoads();
    Open(Popup::WorldMap);
    CompleteLoads();
    // Drops the notices of the opening, so the check below sees the close alone.
    log.lines.clear();
    EventManager::Instance().Raise(CloseAllPopupsRequest{});
    // The waiting popup is dropped before the shown one hides. The other way round, hiding Shop
    // would free the queue and "WorldMap:on" would turn up here.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"WorldMap:hidden", "Shop:off", "Shop:hidden"}));
}

TEST_F(Controllers, LoadFailureAndUnknownType) {
    Engine::Log::Capture cap;
    Open(Popup::Settings);  // its address never loads
    EXPECT_EQ(log.lines.back(), "floating:ASSETS_LOAD_FAILED_TRY_LATER");
    EXPECT_FALSE(controller->IsAnyPopupActiveOrLoading());
    // A type missing from the settings is logged, whereas a failed load, as above, tells the
    // player with a floating message.
    Open(Popup::Cinema);
    EXPECT_TRUE(cap.Contains("[PopupController] ShowPopup: not handled reference to popupType=Cinema"));
}

TEST_F(Controllers, SiblingIndexAndLoadAfterCloseAll) {
    // Takes index 0 beforehand, so the popup has to be moved in front of it to pass the last
    // check.
    auto* sibling = GameObject::Create("first", root->transform());
    (void)sibling;
    Open(Popup::Shop, 0);
    EventManager::Instance().Raise(CloseAllPopupsRequest{});  // the load is still running
    CompleteLoads();
    // Closing everything does not cancel a load that is under way: the popup still arrives, and at
    // the index it was asked for.
    ASSERT_TRUE(controller->IsPopupActive(Popup::Shop));
    EXPECT_EQ(root->transform()->GetChild(0)->gameObject()->name(), "Shop");
}

TEST_F(Controllers, SystemLayerShowsLocalTemplates) {
    auto* go = GameObject::Create("SystemPopups");
    go->SetActive(false);
    auto* sys = go->AddComponent<SystemPopupsController>();
    auto* sysRoot = GameObject::Create("root", go->transform());
    sys->m_root = sysRoot;
    int built = 0;
    // A local template is built by a function instead of an address. The popup therefore exists as
    // soon as the request returns, and CompleteLoads is not needed.
    sys->m_popupInfoSettings.localPopups = {{Popup::ResetGameTip, [&](Engine::Transform* parent) {
                                                ++built;
                                                return GameObject::Create("ResetGameTip", parent)->AddComponent<TestPopup>(Popup::ResetGameTip, false);
                                            }}};
    go->SetActive(true);
    EventManager::Instance().Raise(OpenSystemPopupRequest{.popup = Popup::ResetGameTip,
                                                          .force = true,
                                                          .popupReason = PopupReason::ResetGameTip,
                                                          .metadata = MakeMetadata({{"TipsText", std::string("x")}}),
                                                          .forcedSiblingIndex = -1,
                                                          .localpopup = true});
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(sys->IsPopupActive(Popup::ResetGameTip));
    EXPECT_TRUE(sysRoot->activeSelf());
    EXPECT_EQ(log.lines.back(), "ResetGameTip:on");
}

TEST_F(Controllers, FailedLoadIsRetriedByTheNextRequest) {
    Open(Popup::Settings);
    // Were Settings still listed as loading, this request would be dropped as a repeat and the
    // loader asked once instead of twice.
    Open(Popup::Settings);
    EXPECT_EQ(loadsAsked, 2);  // the first failure left nothing on the loading list
}

// A text tutorial whose popup never came would have kept every later request
// refused (and the visitors standing still).
TEST_F(Controllers, FailedTextTutorialLeavesLaterRequestsOpen) {
    auto& guide = Bustlefield::Tutorial::GuideManager::inst();
    // The guide is one instance for the whole process, so the flag is set here rather than trusted
    // to be down after other tests.
    guide.isTextShowing = false;
    Open(Popup::TextTutorial);
    EXPECT_FALSE(guide.isTextShowing);
    Open(Popup::Shop);
    // The one pending load is the shop's; the tutorial's failed at once and was never parked.
    EXPECT_EQ(pendingLoads.size(), 1u);
}

namespace {
// Writes down every request for the quit prompt with its flags. A forced one for the game layer
// reads "quit:forced:game".
struct BackKeyAnswers {
    std::vector<std::string> seen;
    void OnQuit(const DisplayQuitGameMenu& e) {
        seen.push_back(std::string("quit") + (e.force ? ":forced" : "") + (e.isSystemModal ? ":system" : ":game"));
    }
    BackKeyAnswers() { EventManager::Instance().AddListener(EventDelegate<DisplayQuitGameMenu>(this, &BackKeyAnswers::OnQuit)); }
    ~BackKeyAnswers() { EventManager::Instance().RemoveListener(EventDelegate<DisplayQuitGameMenu>(this, &BackKeyAnswers::OnQuit)); }
};
// The source id says whose turn it is to answer the key; the popup controller reacts to "Popups".
void Back(const std::string& source) { EventManager::Instance().Raise(BackButtonPressedEvent{.sourceId = source}); }
}  // namespace

TEST_F(Controllers, BackKeyClosesTheLastShownPopupOrAsksForTheQuitPrompt) {
    BackKeyAnswers answers;
    Back("Popups");
    EXPECT_EQ(answers.seen, (std::vector<std::string>{"quit:forced:game"}));

    Open(Popup::Shop);
    Back("Popups");  // still loading: nothing instantiated yet, the prompt again
    EXPECT_EQ(answers.seen.size(), 2u);
    CompleteLoads();
    EventManager::Instance().Raise(
        OpenPopupRequest{.popup = Popup::WorldMap, .force = true, .reason = PopupReason::WorldMap});
    CompleteLoads();  // forced: on top of Shop
    ASSERT_EQ(controller->OpenedCount(), 2u);
    log.lines.clear();
    Back("Popups");
    // The popup shown last closes first, and Shop below it sends no notice.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"WorldMap:off", "WorldMap:hidden"}));
    Back("Quit");  // the quit prompt's owner answers this one
    Back("Ads");
    EXPECT_TRUE(controller->IsPopupActive(Popup::Shop));
    Back("Popups");
    EXPECT_FALSE(controller->IsAnyPopupActive());
    // Still the two prompts from before any popup was open: a press that closes a popup does not
    // ask for the prompt as well.
    EXPECT_EQ(answers.seen.size(), 2u);
}

TEST_F(Controllers, BackKeyWithOnlyAWaitingPopupWarns) {
    // A popup made but queued behind a popup of another owner has not shown.
    auto* blocker = MakePopup(Popup::Welcome, false);
    // Shown on the game layer without the controller, so it holds the queue but is not among the
    // controller's popups.
    blocker->ShowPopup(false, PopupReason::None, nullptr, false);
    Open(Popup::Shop);
    CompleteLoads();
    // Active here means made, not on screen: the controller has the popup while its opened count
    // is 0.
    ASSERT_TRUE(controller->IsPopupActive(Popup::Shop));
    ASSERT_EQ(controller->OpenedCount(), 0u);
    Engine::Log::Capture cap;
    BackKeyAnswers answers;
    Back("Popups");
    EXPECT_TRUE(cap.Contains("[PopupController] OnBackButtonPressedEvent: there are popups instantiated but we don't have any opened popup"));
    // Neither a close nor the quit prompt follows: the press ends with the warning.
    EXPECT_TRUE(answers.seen.empty());
}
