// The crowd's count and the park-full display: counting only while the park
// runs, the normal and full looks around the cap, and the first-full
// sequence (blocked taps, camera, the rocket's tutorial text) until the
// rocket step is recorded.
#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/UI/UI.h"
#include "Game/core/session/ParkSession.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/devtools/DevToolsEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/parks/ParkCanvas.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/types/TutorialStep.h"
#include "Game/visitors/counting/CountVisitors.h"
#include "VEventManager/EventManager.h"
#include "tests/Game/visitors/body/VisitorFakes.h"

using namespace Bustlefield;
using namespace Bustlefield::Visitors;
using Engine::GameObject;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {

// The listeners are free functions, so what they hear lands in these file-level vectors. They
// outlive a single test, which is why SetUp has to empty them.
std::vector<bool> g_blocks;
std::vector<GameEvents::CameraMove> g_moves;
std::vector<Popups::OpenPopupRequest> g_popups;
// Order matters here: {true, false} reads as blocked, then unblocked, and the tests compare the
// whole list, so a repeated or missing event shows too.
void OnBlock(const ParksSystem::SetParkCanvasInputBlockerStateEvent& e) { g_blocks.push_back(e.IsActive()); }
void OnMove(const GameEvents::CameraMove& e) { g_moves.push_back(e); }
void OnPopup(const Popups::OpenPopupRequest& e) { g_popups.push_back(e); }

class Counting : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        g_blocks.clear();
        g_moves.clear();
        g_popups.clear();
        auto& bus = EventManager::Instance();
        bus.AddListener(EventDelegate<ParksSystem::SetParkCanvasInputBlockerStateEvent>(&OnBlock));
        bus.AddListener(EventDelegate<GameEvents::CameraMove>(&OnMove));
        bus.AddListener(EventDelegate<Popups::OpenPopupRequest>(&OnPopup));
    }
    // Removal builds a fresh delegate around the same function, so the pairs here must name the
    // functions SetUp added. The bus is a process-wide singleton and not part of the fixture.
    void TearDown() override {
        auto& bus = EventManager::Instance();
        bus.RemoveListener(EventDelegate<ParksSystem::SetParkCanvasInputBlockerStateEvent>(&OnBlock));
        bus.RemoveListener(EventDelegate<GameEvents::CameraMove>(&OnMove));
        bus.RemoveListener(EventDelegate<Popups::OpenPopupRequest>(&OnPopup));
        Engine::World::Instance().Reset();
    }

    // The display as the level holds it: labels, one normal and one full object, the limit and the tip.
    VisitorsCapVisuals* Display() {
        auto* go = GameObject::Create("VisitorsCap");
        // The first-full test expects the camera to be sent to exactly this position, so the two
        // have to change together.
        go->transform()->SetPosition({10.5f, 0.5f, 0});
        // Kept inactive while the component is added and wired. Activation comes last, when the
        // labels, both looks and the services are in place.
        go->SetActive(false);
        auto* v = go->AddComponent<VisitorsCapVisuals>();
        // Returns the Text component, not its object: tests read the string from it and reach the
        // visibility through gameObject().
        auto label = [&](const char* name) {
            auto* o = GameObject::Create(name, go->transform());
            return o->AddComponent<Engine::UI::Text>();
        };
        text = label("Count");
        textFull = label("CountFull");
        normal = GameObject::Create("Normal", go->transform());
        full = GameObject::Create("Full", go->transform());
        limit = GameObject::Create("Limit", go->transform());
        tip = GameObject::Create("Tip", go->transform());
        v->m_text = text;
        v->m_textFull = textFull;
        // Both looks hold a plain object and their own label, so a label appears and disappears
        // with its look.
        v->m_normal = {normal, text->gameObject()};
        v->m_full = {full, textFull->gameObject()};
        v->m_limitObject = limit;
        v->m_parkFullTip = tip;
        // The display keeps working on the fixture's player and session: tests change the player's
        // numbers afterwards and read the session flag the sequence sets. The second service is
        // left null in these tests.
        v->Construct(&player, nullptr, &session);
        go->SetActive(true);
        return v;
    }
    // Writes the saved count directly, with no CountVisitors involved, and lets the display pick
    // it up in the frames that follow. One frame is enough for a change of look; tests that wait
    // for the sequence pass 100 frames, about 1.67 s at 60 a second.
    void Show(int visitors, int frames = 1) {
        player.analytics.visitors_counter = visitors;
        Engine::World::Instance().RunFrames(frames);
    }

    // Player and session are fixture members, so they are still alive when TearDown resets the
    // world holding the display that points to them.
    Testing::FakePlayer player;
    Session::ParkSession session;  // told when the next rocket is the free tutorial one
    Engine::UI::Text* text = nullptr;
    Engine::UI::Text* textFull = nullptr;
    GameObject *normal = nullptr, *full = nullptr, *limit = nullptr, *tip = nullptr;
};

TEST_F(Counting, CountsTheCrowdOnlyWhileTheParkRuns) {
    auto* crowd = GameObject::Create("Visitors");
    // The counter sits on the object whose children it counts: a child created under the crowd is
    // one more visitor, with no registration.
    auto* counter = crowd->AddComponent<CountVisitors>();
    counter->Construct(&player);
    counter->Initialize();
    for (int i = 0; i < 3; ++i) GameObject::Create("Visitor", crowd->transform());
    auto& bus = EventManager::Instance();

    // Three children already exist, so a 0 here shows that counting waits for the park and not for
    // visitors.
    Engine::World::Instance().RunFrames(5);
    EXPECT_EQ(player.analytics.visitors_counter, 0) << "not before the park starts";

    bus.Raise(GameEvents::ParkInitialised{.parkId = "main", .listUnlockedExpansions = {}, .parkLayout = nullptr});
    Engine::World::Instance().RunFrames(5);
    EXPECT_EQ(player.analytics.visitors_counter, 3);
    GameObject::Create("Visitor", crowd->transform());
    Engine::World::Instance().RunFrames(5);
    EXPECT_EQ(player.analytics.visitors_counter, 4);

    // Both ways of stopping go through the same round. With stop = 0 the fifth child arrives while
    // stopped and the count stays 4, then the restart brings 5. With stop = 1 the sixth child
    // leaves it at 5 until the restart brings 6.
    for (int stop = 0; stop < 2; ++stop) {
        if (stop == 0)
            bus.Raise(GameEvents::ParkStoppedEvent{
                .parkId = "main", .popupToWaitClosing = Popups::Popup{}, .exitPlayerSession = false});
        else
            bus.Raise(GameEvents::ParkUninitialised{.parkId = "main", .goingToWorldMap = false});
        GameObject::Create("Visitor", crowd->transform());
        Engine::World::Instance().RunFrames(5);
        // A stop freezes the last number instead of clearing it to 0.
        EXPECT_EQ(player.analytics.visitors_counter, 4 + stop) << (stop == 0 ? "stopped" : "uninitialised");
        bus.Raise(GameEvents::ParkInitialised{.parkId = "main", .listUnlockedExpansions = {}, .parkLayout = nullptr});
        Engine::World::Instance().RunFrames(5);
        EXPECT_EQ(player.analytics.visitors_counter, 5 + stop);
    }

    // Disposed with its context: it no longer hears the park.
    counter->Dispose();
    bus.Raise(GameEvents::ParkStoppedEvent{
        .parkId = "main", .popupToWaitClosing = Popups::Popup{}, .exitPlayerSession = false});
    // The last ParkInitialised left the counter counting. A stop event that still reached it would
    // turn this false, as a stop did in the loop above.
    EXPECT_TRUE(counter->Counting());
}

TEST_F(Counting, ShowsTheNormalAndTheFullLookAroundTheCap) {
    player.progress.parkFirstFull = true;  // no sequence here
    Display();
    struct Case {
        int visitors;
        bool full;
        const char* label;
    };
    // The cap itself belongs to the full look: 1999 is normal, 2000 is full. The label isn't
    // clamped, so 2150 reads "2150/2000". Going back to 1999 checks that the full look is taken
    // down again.
    for (const Case& c : {Case{1999, false, "1999/2000"}, Case{2000, true, "2000/2000"}, Case{2150, true, "2150/2000"},
                          Case{1999, false, "1999/2000"}, Case{0, false, "0/2000"}}) {
        SCOPED_TRACE(c.visitors);
        Show(c.visitors);
        // Reads the label of the look that should be visible; the hidden one may hold an older
        // number.
        EXPECT_EQ((c.full ? textFull : text)->text(), c.label);
        EXPECT_EQ(normal->activeSelf(), !c.full);
        EXPECT_EQ(text->gameObject()->activeSelf(), !c.full);
        EXPECT_EQ(full->activeSelf(), c.full);
        EXPECT_EQ(textFull->gameObject()->activeSelf(), c.full);
        EXPECT_EQ(limit->activeSelf(), c.full);
        EXPECT_EQ(tip->activeSelf(), c.full);
    }
    // Three of the steps crossed or stayed above the cap's edge, yet with the step already
    // recorded nothing was blocked or opened.
    EXPECT_TRUE(g_blocks.empty());
    EXPECT_TRUE(g_popups.empty());
}

TEST_F(Counting, TheFirstFullParkBlocksTapsTurnsTheCameraAndOpensTheRocketTutorial) {
    // Capture starts before the display exists, so the check at 1999 covers its start-up as well.
    Engine::Log::Capture log;
    auto* display = Display();
    Show(1999, 3);
    EXPECT_FALSE(log.Contains("第一次满"));

    // One frame at the cap is enough for the log entry, the block and the camera move; the popup
    // has to wait.
    Show(2000);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Info, "第一次满"));
    ASSERT_EQ(g_blocks, std::vector<bool>{true});
    ASSERT_EQ(g_moves.size(), 1u);
    EXPECT_FLOAT_EQ(g_moves[0].pos.x, 10.5f);
    EXPECT_FLOAT_EQ(g_moves[0].pos.y, 0.5f);
    EXPECT_FALSE(g_moves[0].immediately);

    // Taps stay blocked for 1.5 s (60 frames a second).
    Engine::World::Instance().RunFrames(80);
    // 1 + 80 frames make 81, or 1.35 s. The 15 that follow make 96, or 1.6 s, so the two checks
    // enclose the 1.5 s wait.
    EXPECT_EQ(g_blocks, std::vector<bool>{true}) << "still blocked at 1.35 s";
    EXPECT_TRUE(g_popups.empty());
    EXPECT_FALSE(session.rocketTutorialPending);
    Engine::World::Instance().RunFrames(15);
    // Unblocking, the session flag and the popup are all due once the wait ends, and none of them
    // before it.
    EXPECT_EQ(g_blocks, (std::vector<bool>{true, false}));
    EXPECT_TRUE(session.rocketTutorialPending);
    ASSERT_EQ(g_popups.size(), 1u);
    EXPECT_EQ(g_popups[0].popup, Popups::Popup::TextTutorial);
    EXPECT_FALSE(g_popups[0].force);
    EXPECT_EQ(g_popups[0].reason, Popups::PopupReason::ForcedPopup);
    EXPECT_EQ(g_popups[0].forcedSiblingIndex, 0);
    ASSERT_TRUE(g_popups[0].metadata);
    // any_cast throws unless the stored type matches exactly, so the step must be put in the
    // metadata as a TutorialStep and not as an int.
    EXPECT_EQ(std::any_cast<Tutorial::TutorialStep>(g_popups[0].metadata->at("currentTutorialStep")),
              Tutorial::TutorialStep::AttractionChest);

    // Staying full starts nothing more; the rocket not taken yet, the next switch to full runs it again.
    Show(2001, 10);
    EXPECT_EQ(display->SequencesStarted(), 1);
    // The sequence hangs on the switch from normal to full, so the count has to drop below the cap
    // before 2000 can start it again.
    Show(1500, 2);
    Show(2000, 100);
    EXPECT_EQ(display->SequencesStarted(), 2);
    EXPECT_EQ(g_popups.size(), 2u);

    // Once the rocket recorded the step, full is only a look.
    player.progress.parkFirstFull = true;
    Show(10, 2);
    Show(2000, 100);
    EXPECT_EQ(display->SequencesStarted(), 2);
    EXPECT_EQ(g_popups.size(), 2u);
    EXPECT_TRUE(limit->activeSelf());
}

TEST_F(Counting, ALevelLeftDuringTheSequenceUnblocksTheParksTaps) {
    auto* display = Display();
    // Ten frames are about 0.17 s, well inside the block.
    Show(2000, 10);
    ASSERT_EQ(g_blocks, std::vector<bool>{true});
    // No frame runs between this and the next check, so the unblocking has to happen during
    // deactivation. The stopped sequence can't do it later, and the park would stay deaf to taps.
    display->gameObject()->SetActive(false);
    EXPECT_EQ(g_blocks, (std::vector<bool>{true, false}));
    // 120 frames are 2 s, longer than the whole wait, so a sequence that survived would have
    // opened its popup by now.
    Engine::World::Instance().RunFrames(120);
    EXPECT_TRUE(g_popups.empty()) << "the sequence stopped with its object";
    display->gameObject()->SetActive(true);
    EXPECT_EQ(display->SequencesStarted(), 1) << "showing the full look again starts nothing";
    EXPECT_TRUE(limit->activeSelf());
}

TEST_F(Counting, TheDevelopersCheatZoomsAndRunsTheSequenceAtOnce) {
    // With the step recorded, reaching the cap would start nothing, so whatever follows comes from
    // the debug event.
    player.progress.parkFirstFull = true;
    Display();
    std::vector<float> zooms;
    // The handler has to be a captureless lambda to convert to a function pointer, so it reaches
    // the local vector through this static pointer.
    static std::vector<float>* s_zooms = nullptr;
    s_zooms = &zooms;
    auto onZoom = +[](const GameEvents::CameraZoom& e) { s_zooms->push_back(e.cameraSize); };
    EventManager::Instance().AddListener(EventDelegate<GameEvents::CameraZoom>(onZoom));
    EventManager::Instance().Raise(GameEvents::DebugParkFullEvent{});
    // Removed while the vector is still alive, because the handler writes through a pointer to it.
    EventManager::Instance().RemoveListener(EventDelegate<GameEvents::CameraZoom>(onZoom));
    EXPECT_EQ(zooms, std::vector<float>{30});
    EXPECT_EQ(g_blocks, std::vector<bool>{true});
    Engine::World::Instance().RunFrames(100);
    EXPECT_EQ(g_blocks, (std::vector<bool>{true, false}));
    ASSERT_EQ(g_popups.size(), 1u);
    EXPECT_EQ(g_popups[0].popup, Popups::Popup::TextTutorial);
    EXPECT_TRUE(session.rocketTutorialPending);
}

}  // namespace
