// The ride cycle on the built-in carousel row: when it leaves each state,
// the pace of releases, the speed factors of the rocket and of staff, the
// ticket, and what a tap opens. Boarding is stood in by a ride whose queue
// always has someone on its last slot; real riders are boarded and released
// by the whole-chain test.
#include <gtest/gtest.h>

#include "tests/Game/parks/slots/PlacementWorld.h"

#include "Engine/Core/Log.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/Animation.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Sprite.h"
#include "Game/buildings/attractions/Attraction.h"
#include "Game/buildings/modules/ModulesInfo.h"
#include "Game/buildings/queues/BuildingModule.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/services/sceneutils/EffectAura.h"
#include "Game/parks/ParkLevelManager.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/types/TutorialStep.h"

using namespace Bustlefield;
using namespace Bustlefield::ParkBuildings;
using PlacementTests::Heard;
using VEventManager::EventManager;

namespace {

// Default step in seconds for Frame; the timing checks below allow for about one such step.
constexpr float kFrame = 0.1f;

// A ride whose queue always has a visitor waiting on its last slot; the test drives its frames.
class QueuedRide : public Attraction {
public:
    // Frame clears this count before it ticks, while boarded keeps the total over the ride's life.
    int boardedThisFrame = 0;
    int boarded = 0;
    bool queueOpen = false;
    // Stands in for real boarding and ignores the visitor it is given. Two limits apply: the rider
    // figures (MaxLoad) and the seats. With 6 figures and 4 seats it refuses the fifth rider; with
    // 2 figures and 4 seats it refuses the third.
    bool TryAddVisitor(Visitors::VisitorGeneric*) override {
        if (!queueOpen || Load() >= MaxLoad()) return false;
        auto* info = GetModulesInfo();
        if (!info || Load() >= info->Seats() || !IsWorking()) return false;
        SetLoad(Load() + 1);
        ++boarded;
        ++boardedThisFrame;
        return true;
    }
    // Left empty so that world frames, such as the one in MakeRide, do not advance the ride. Its
    // clock moves through Frame, which lets a test count steps exactly.
    void Update() override {}
    void Frame(float dt = kFrame) {
        boardedThisFrame = 0;
        Tick(dt);
    }
};

class Cycle : public ::testing::Test {
protected:
    void SetUp() override {
        // The global instance points into this fixture's world, so TearDown has to clear it before
        // that world is destroyed.
        Config::SetInstance(&w.config);
        auto& done = w.players.progress.completedTutorials;
        if (!done) done.emplace();
        // Without this step the ride is not working, and TryAddVisitor would turn everyone away.
        // The tap test clears the list to get that state.
        done->push_back(Tutorial::TutorialStep::BuildAttraction);
        // An owned, opened carousel (a locked or unopened ride runs no cycle).
        auto record = w.Main().GetBuildingData("ride_carousel");
        record->locked = false;
        record->opened = true;
    }
    void TearDown() override {
        Config::SetInstance(nullptr);
    }

    // The carousel as its template builds it: the hub above, the ride with `figures` rider figures.
    QueuedRide* MakeRide(int figures, const std::string& name = "Ride") {
        auto* root = Engine::GameObject::Create("prefab_ride_carousel");
        // The template stays inactive while the id, aura, figures and injected services are put in
        // place. It is then switched on and given one frame, so the ride starts up with its parts
        // complete.
        root->SetActive(false);
        root->AddComponent<BuildingModule>();
        auto* go = Engine::GameObject::Create(name, root->transform());
        auto* ride = go->AddComponent<QueuedRide>();
        // The id ties the ride to the built-in carousel row and to the record that SetUp unlocked
        // and opened.
        ride->m_id = "ride_carousel";
        go->AddComponent<Engine::CircleCollider2D>()->SetRadius(1.5f);
        auto* auraObject = Engine::GameObject::Create("Aura", go->transform());
        ride->m_effectAura = auraObject->AddComponent<ParksSystem::EffectAura>();
        auraObject->AddComponent<Engine::CircleCollider2D>()->SetIsTrigger(true);
        ride->m_effectAura->m_influenceArea = Engine::GameObject::Create("Area", auraObject->transform());
        // The number of figures becomes the ride's MaxLoad, independent of its seats. Zero is a
        // valid choice and is used to test a ride without figures.
        for (int i = 0; i < figures; ++i)
            ride->m_attractionVisitors.push_back(
                Engine::GameObject::Create("Rider" + std::to_string(i), go->transform())->AddComponent<Engine::SpriteRenderer>());
        // Injection covers the whole tree below the root, so it comes after the last child is
        // added and before activation.
        w.container.InjectGameObject(root);
        root->SetActive(true);
        w.Frames(1);
        return ride;
    }
    // Gives -1 when the ride has no setting for the state, which the callers' greater-than checks
    // reject.
    static float Setting(const QueuedRide* ride, AttractionState state) {
        for (const auto& s : ride->m_stateSettings)
            if (s.state == state) return s.time;
        return -1;
    }
    static int ActiveFigures(const QueuedRide* ride) {
        int n = 0;
        for (auto* f : ride->m_attractionVisitors) n += f->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }

    // GoogleTest makes a new fixture for each test, so speed, selection and tutorial changes do
    // not carry over to the next one.
    PlacementTests::World w;
};

}  // namespace

TEST_F(Cycle, WithFourSeatsItBoardsOnePerFrameAndLeavesChargingInTheFrameTheFourthBoards) {
    auto* ride = MakeRide(6);
    ASSERT_EQ(ride->GetModulesInfo()->Seats(), 4);
    ASSERT_EQ(ride->MaxLoad(), 6);
    EXPECT_EQ(ride->State(), AttractionState::Inactive);
    ride->Frame();
    EXPECT_EQ(ride->State(), AttractionState::Inactive) << "nobody queued yet";
    ride->queueOpen = true;
    // The first rider boards in the same frame that moves the ride from Inactive to Charging. The
    // loop below therefore starts at frame 2 and needs three more frames to reach four riders.
    ride->Frame();
    EXPECT_EQ(ride->State(), AttractionState::Charging);
    for (int frame = 2; frame <= 4; ++frame) {
        ride->Frame();
        EXPECT_EQ(ride->boardedThisFrame, 1);
        // Frames 2 and 3 stay in Charging with two and three riders. Frame 4 seats the fourth and
        // must already report Service.
        EXPECT_EQ(ride->State(), frame < 4 ? AttractionState::Charging : AttractionState::Service) << frame;
    }
    EXPECT_EQ(ride->Load(), 4);
    EXPECT_EQ(ActiveFigures(ride), 4);
    // Full: nobody more boards while it serves, and the Service time comes from the laps and their time.
    const float service = Setting(ride, AttractionState::Service);
    // With a BoostSpeed of 1 this is 2 / (2 / 20) = 20 seconds, and a higher boost shortens it in
    // proportion.
    EXPECT_FLOAT_EQ(service, 2.f / (2.f / 20.f * ride->GetModulesInfo()->BoostSpeed()));
    EXPECT_NEAR(ride->StateTime(), service - kFrame, 1e-4) << "the state's clock runs in the frame it starts";
    ride->Frame();
    EXPECT_EQ(ride->boardedThisFrame, 0);
}

TEST_F(Cycle, WhenTheSeatsExceedTheFiguresItIsNeverFullAndChargesUntilItsTimeRunsOut) {
    // Two figures against four seats: both riders board, the load stays at 2, and the ride cannot
    // leave Charging by being full.
    auto* ride = MakeRide(2);
    ride->queueOpen = true;
    ride->Frame();
    ASSERT_EQ(ride->State(), AttractionState::Charging);
    const float charging = Setting(ride, AttractionState::Charging);
    // A charging time near the length of a frame would make the tolerance at the end meaningless.
    ASSERT_GT(charging, 1.f);
    int frames = 1;
    // The cap of 1000 frames, 100 seconds of ride time, turns a ride stuck in Charging into a
    // failed check rather than an endless loop.
    while (ride->State() == AttractionState::Charging && frames < 1000) {
        ride->Frame();
        ++frames;
    }
    EXPECT_EQ(ride->State(), AttractionState::Service);
    EXPECT_EQ(ride->boarded, 2);
    // For a charging time of 10 seconds this accepts 100 to 102 frames, which leaves room for the
    // frame that entered the state and for rounding.
    EXPECT_NEAR(frames * kFrame, charging + kFrame, kFrame + 1e-3);
}

TEST_F(Cycle, ExitingReleasesOneRiderPerIntervalAndAShortOrFigurelessExitStillReleases) {
    // Interval is the expected gap between releases. The first row fits (2.2 - 0.2) / 4 = 0.5
    // seconds, and the others expect the lower limit of 0.05. The rows that warn differ in time or
    // figure count, so each brings its own warning text.
    struct Case {
        float exiting;
        int figures;
        int load;
        float interval;
        bool warned;
    } cases[] = {
        {2.2f, 4, 4, 0.5f, false},
        {0.2f, 4, 4, 0.05f, true},   // no time left for releases: the smallest gap instead
        {0.1f, 4, 4, 0.05f, true},
        {2.2f, 0, 3, 0.05f, true},   // no figures: no division by zero
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.exiting) + " s, " + std::to_string(c.figures) + " figures");
        Engine::Log::Capture log;
        auto* ride = MakeRide(c.figures);
        for (auto& s : ride->m_stateSettings)
            if (s.state == AttractionState::Exiting) s.time = c.exiting;
        // The load is set directly because this test is about leaving; the queue stays closed and
        // nobody boards.
        ride->SetLoad(c.load);
        ride->SetState(AttractionState::Exiting);
        EXPECT_FLOAT_EQ(ride->UnloadCooldown(), c.interval);
        EXPECT_EQ(log.Contains(Engine::Log::Level::Warning, "leaves no gap between releases"), c.warned);
        // In steps of a twentieth of the interval, one rider per interval and never two in one frame.
        const float dt = c.interval / 20.f;
        int frames = 0, releases = 0;
        // Ends when the ride is empty, when it leaves Exiting, or at the cap. With a very short
        // exit the state may run out while riders remain.
        while (ride->Load() > 0 && ride->State() == AttractionState::Exiting && frames < 10000) {
            const int before = ride->Load();
            ride->Frame(dt);
            ++frames;
            EXPECT_LE(before - ride->Load(), 1);
            if (ride->Load() < before) {
                ++releases;
                // Release n is due at n intervals, give or take one step: the second release of
                // the first row is expected near 1.0 seconds.
                EXPECT_NEAR(frames * dt, releases * c.interval, dt + 1e-4) << "release " << releases;
            }
        }
        // An empty ride is demanded only where the exit outlasts the releases. The first row has
        // 2.2 seconds against 4 * 0.5 = 2.0, the last 2.2 against 3 * 0.05 = 0.15. The 0.2 and 0.1
        // second rows do not exceed their 0.2 and are left out.
        if (c.exiting > c.interval * c.load) {
            EXPECT_EQ(ride->Load(), 0);
        }
    }
}

// Data warnings of a ride are said once a run, however many cycles meet them,
// and name the ride and where its value comes from.
TEST_F(Cycle, AShortExitAndAFigurelessRideAreEachWarnedOnceAtTheirPlace) {
    Engine::Log::Capture log;
    auto* ride = MakeRide(4);
    for (auto& s : ride->m_stateSettings)
        if (s.state == AttractionState::Exiting) s.time = 0.15f;
    for (int cycle = 0; cycle < 6; ++cycle) {
        ride->SetLoad(2);
        ride->SetState(AttractionState::Exiting);
    }
    // The message counts the 4 figures, not the 2 riders loaded in each cycle, and the six cycles
    // must produce it once.
    EXPECT_EQ(log.Count("ride_carousel: Exiting time 0.150000 s for 4 riders leaves no gap between releases"), 1u);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Warning, "field attractionsOperationTime)"));

    EXPECT_FALSE(log.Contains("lists no rider figures"));
    // Two rides share one name to show that the second stays silent. The name differs from the
    // default "Ride", which the figureless case above has already used.
    MakeRide(0, "Bare Ride");
    MakeRide(0, "Bare Ride");
    EXPECT_EQ(log.Count("[Attraction] ride_carousel (Bare Ride): its template lists no rider figures (Attraction.figures), "
                        "so the ride never boards anyone"),
              1u);
}

TEST_F(Cycle, TheRocketAndWorkingStaffShortenEveryStateAndStaffDoubleTheTicket) {
    auto* ride = MakeRide(6);
    const float charging = Setting(ride, AttractionState::Charging);
    const int64_t ticket = ride->TicketPrice();
    ASSERT_GT(ticket, 0);
    ASSERT_GT(charging, 0);

    w.session.SetGameSpeed(2);
    // State time is read just after the state is entered, so each change of speed is followed by a
    // new SetState. At game speed 2 a 10 second charge becomes 5.
    ride->SetState(AttractionState::Charging);
    EXPECT_FLOAT_EQ(ride->StateTime(), charging / 2);
    // The rocket is switched off again so that the halving measured next comes from staff alone.
    w.session.SetGameSpeed(1);

    const float speed = ride->GetAttractionSpeed();
    // Staff events reach every listening ride and carry the id of the one they concern. This one
    // names another ride and must leave the carousel's ticket unchanged.
    EventManager::Instance().Raise(
        GameEvents::MagicalGirlWorkerEvent{.buildId = "ride_teacups", .tickValue = 2, .serverTimeValue = 2});
    EXPECT_EQ(ride->TicketPrice(), ticket) << "staff at another ride";
    EventManager::Instance().Raise(
        GameEvents::MagicalGirlWorkerEvent{.buildId = "ride_carousel", .tickValue = 2, .serverTimeValue = 2});
    EXPECT_EQ(ride->TicketPrice(), 2 * ticket);
    EXPECT_FLOAT_EQ(ride->GetAttractionSpeed(), 2 * speed);
    // Entered again under the staff factor: doubled speed halves the charge, just as the rocket
    // did.
    ride->SetState(AttractionState::Charging);
    EXPECT_FLOAT_EQ(ride->StateTime(), charging / 2);
    // Staff leave: back to the plain ticket and pace.
    EventManager::Instance().Raise(
        GameEvents::MagicalGirlWorkerEvent{.buildId = "ride_carousel", .tickValue = 1, .serverTimeValue = 1});
    EXPECT_EQ(ride->TicketPrice(), ticket);
    ride->SetState(AttractionState::Charging);
    EXPECT_FLOAT_EQ(ride->StateTime(), charging);
}

TEST_F(Cycle, ATapOpensTheUpgradesOfAWorkingRideUnlessAPageIsUp) {
    struct Case {
        bool tutorialDone;
        bool interfaceActive;
        bool opens;
    } cases[] = {{true, false, true}, {true, true, false}, {false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.tutorialDone) + "/" + std::to_string(c.interfaceActive));
        // Nothing restores the tutorial list afterwards, so the row with an unfinished tutorial
        // has to stay last.
        if (!c.tutorialDone) w.players.progress.completedTutorials->clear();
        w.session.SetInterfaceActive(c.interfaceActive);
        // The session is shared by the rows, so a ride selected in an earlier row is cleared
        // before the next tap.
        w.session.UnselectAll();
        auto* ride = MakeRide(4);
        EXPECT_EQ(ride->IsWorking(), c.tutorialDone);
        // Created inside the loop, so each row counts just the menu requests raised during its own
        // tap.
        Heard<GameEvents::OpenMenuRequest> menus;
        ride->OnTap();
        EXPECT_EQ(w.session.SelectedBuilding() == ride, c.opens);
        ASSERT_EQ(menus.events.size(), c.opens ? 1u : 0u);
        if (c.opens) {
            EXPECT_EQ(menus.events[0].id, Menu::MenuElement::Upgrades);
        }
    }
}

TEST_F(Cycle, ServiceSwitchesToTheRidingClipAtOneCyclePerLapAndBackOutsideIt) {
    auto* ride = MakeRide(4);
    auto* player = ride->gameObject()->AddComponent<Engine::Animation>();
    auto riding = std::make_shared<Engine::AnimationClip>("riding");
    // The two clips have different lengths, so a speed computed from the idle clip would fail the
    // check below.
    riding->SetLength(2.f);
    auto idle = std::make_shared<Engine::AnimationClip>("idle");
    idle->SetLength(1.f);
    ride->m_animation = player;
    ride->m_attractionWithVisitorsAnimationClip = riding;
    ride->m_attractionWithoutVisitorsAnimationClip = idle;
    Heard<GameEvents::AttractionAnimationStart> started;
    Heard<GameEvents::AttractionAnimationEnd> ended;

    ride->SetState(AttractionState::Service);
    EXPECT_EQ(player->clip(), riding);
    EXPECT_TRUE(player->IsPlaying("riding"));
    EXPECT_TRUE(player->enabled());
    // Speed is laps per second times clip length. At 0.1 laps per second the 2 second clip plays
    // at 0.2, so one pass takes 10 seconds, the same as one lap.
    EXPECT_FLOAT_EQ(player->State("riding")->speed(), ride->GetAttractionSpeed() * 2.f);
    ride->SetState(AttractionState::Exiting);
    EXPECT_EQ(player->clip(), idle);
    EXPECT_TRUE(player->IsPlaying("idle"));
    // Both the riding clip and the idle clip announce a start. No end is raised yet because the
    // player went straight from one clip to the other.
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started.events[0].id, "ride_carousel");
    EXPECT_EQ(ended.size(), 0u);

    // Only a riding clip: outside service the player stops at its first frame.
    ride->m_attractionWithoutVisitorsAnimationClip = nullptr;
    // With no idle clip to fall back on, leaving service switches the player off, and that is what
    // raises the single end event.
    ride->SetState(AttractionState::Inactive);
    EXPECT_FALSE(player->enabled());
    EXPECT_EQ(ended.size(), 1u);

    // A player without either clip is a setup fault: warned and switched off.
    Engine::Log::Capture log;
    ride->m_attractionWithVisitorsAnimationClip = nullptr;
    // The previous step left the player disabled. It is enabled by hand so that the last check
    // proves the missing clips switched it off.
    player->SetEnabled(true);
    ride->SetState(AttractionState::Service);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Warning, "you need to fill any of the animation clips"));
    EXPECT_FALSE(player->enabled());
}

TEST_F(Cycle, EveryFigureGetsAGlassesOverlayThatShowsOnlyWhatItsRiderWears) {
    auto* ride = MakeRide(3);
    // Overlays run parallel to the figures: overlay i hangs under figure i and starts hidden, so
    // the index given to SetFigureGlasses picks both.
    ASSERT_EQ(ride->m_attractionVisitorGlassess.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        auto* overlay = ride->m_attractionVisitorGlassess[i];
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->transform()->parent(), ride->m_attractionVisitors[i]->transform());
        EXPECT_FALSE(overlay->gameObject()->activeSelf());
    }
    auto* overlay = ride->m_attractionVisitorGlassess[1];
    ride->SetFigureGlasses(1, ride->m_vrHelmetSprite);
    EXPECT_TRUE(overlay->gameObject()->activeSelf());
    EXPECT_EQ(overlay->sprite(), Engine::Sprite::Load(ride->m_vrHelmetSprite));
    ride->SetFigureGlasses(1, "");
    EXPECT_FALSE(overlay->gameObject()->activeSelf()) << "the figure's next rider wears nothing";
    // A null visitor is accepted and yields no glasses sprite.
    EXPECT_EQ(ride->GlassesSpriteOf(nullptr), "");
}
