// The concert stage: the star drawn by weight, the stage idle until a star is
// chosen, the star's ticket and audience, the concert saved and resumed, and
// its end on the concert timer.
#include <gtest/gtest.h>

#include "tests/Game/parks/slots/PlacementWorld.h"

#include <vector>

#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Sprite.h"
#include "Game/buildings/queues/BuildingModule.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/events/park_features/ConcertEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/config/server/CheckNetData.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/services/SubscriptionEvents.h"
#include "Game/services/sceneutils/EffectAura.h"
#include "Game/park_features/concert/StarConcert.h"
#include "Game/types/TutorialStep.h"

using namespace Bustlefield;
using ParkBuildings::AttractionState;
using ParkFeatures::StarConcert;
using VEventManager::EventManager;

namespace {

// The rolls sit on and just past the running totals to pin an inclusive comparison: 25 still gives
// Brumo, 25.01 already gives Tolvard, and 80.5 has passed Pimro's 80 and lands on Zorrel. A roll
// of 0 gives the first star, and 100, equal to the whole total, still finds the last one.
TEST(ConcertStars, TheDrawTakesTheFirstStarWhoseRunningWeightReachesTheRoll) {
    struct Case {
        float roll;
        const char* star;
    };
    // Weights 25, 30, 25, 20 in the table's order: running totals 25, 55, 80, 100.
    for (const Case& c : {Case{0, "Brumo"}, Case{25, "Brumo"}, Case{25.01f, "Tolvard"}, Case{55, "Tolvard"},
                          Case{79.9f, "Pimro"}, Case{80.5f, "Zorrel"}, Case{100, "Zorrel"}})
        EXPECT_STREQ(ParkFeatures::DrawConcertStar(c.roll).key, c.star) << "roll " << c.roll;
    // The call popup's random source is handed this same total, so a changed weight moves both the
    // thresholds above and the top of the roll's range.
    EXPECT_FLOAT_EQ(ParkFeatures::ConcertStarsTotalWeight(), 100);
}

// Builds a stage by hand inside a placement world and counts the concert popup requests it raises.
// Progress set before MakeStage is what the stage finds when it loads; events raised afterwards
// act on a stage already initialized.
class Stage : public ::testing::Test {
protected:
    void SetUp() override {
        // The global instance points at a member of this fixture, so TearDown clears it before w
        // is destroyed.
        Config::SetInstance(&w.config);
        auto& done = w.players.progress.completedTutorials;
        // The list of completed tutorials may be absent, and it has to exist before a step can be
        // appended.
        if (!done) done.emplace();
        done->push_back(Tutorial::TutorialStep::BuildAttraction);
        // The tuning is global, so it goes back to its defaults here and values set elsewhere
        // don't reach these tests.
        Qn::liveTuning = Qn::CheckNetData{};
        requests.Listen<Popups::OpenPopupRequest>(this, "requests", [this](Popups::OpenPopupRequest& e) {
            if (e.popup == Popups::Popup::Concert) ++concertRequests;
        });
    }
    void TearDown() override { Config::SetInstance(nullptr); }

    StarConcert* MakeStage() {
        auto* root = Engine::GameObject::Create("prefab_star_concert");
        // The tree stays inactive while it is assembled and is switched on only after its fields
        // are filled and the container has injected it, so the stage never becomes active with
        // references still unset.
        root->SetActive(false);
        root->AddComponent<ParkBuildings::BuildingModule>();
        auto* go = Engine::GameObject::Create("Ride", root->transform());
        auto* stage = go->AddComponent<StarConcert>();
        stage->m_id = "star_concert";
        go->AddComponent<Engine::CircleCollider2D>()->SetRadius(1.2f);
        auto* aura = Engine::GameObject::Create("Aura", go->transform());
        stage->m_effectAura = aura->AddComponent<ParksSystem::EffectAura>();
        aura->AddComponent<Engine::CircleCollider2D>()->SetIsTrigger(true);
        stage->m_effectAura->m_influenceArea = Engine::GameObject::Create("Area", aura->transform());
        // Rider and veil share an index: m_veils[i] hangs under the figure in
        // m_attractionVisitors[i], which gives the stage four seats.
        for (int i = 0; i < 4; ++i) {
            auto* figure = Engine::GameObject::Create("Rider" + std::to_string(i), go->transform());
            stage->m_attractionVisitors.push_back(figure->AddComponent<Engine::SpriteRenderer>());
            stage->m_veils.push_back(Engine::GameObject::Create("Veil", figure->transform()));
        }
        // This order differs from the draw table's on purpose of the checks: Brumo is first in the
        // table but index 2 here, so a stage that picked its figure by table position would show
        // Pimro and fail. The tests' indices into m_stars depend on this order.
        for (const char* name : {"Pimro", "Tolvard", "Brumo", "Zorrel"}) stage->m_stars.push_back(Engine::GameObject::Create(name, go->transform()));
        stage->m_inactiveVisuals = Engine::GameObject::Create("Idle", go->transform());
        stage->m_activeVisuals = Engine::GameObject::Create("Active", go->transform());
        stage->m_barrier = Engine::GameObject::Create("Barrier", go->transform());
        w.container.InjectGameObject(root);
        root->SetActive(true);
        // The tests check the state right after this returns, so the frames that initialize the
        // stage have to run here.
        w.Frames(2);
        return stage;
    }
    static int VeilsShown(const StarConcert* stage) {
        int n = 0;
        // activeSelf reads the veil's own switch, so the count doesn't depend on whether the rider
        // above it is active.
        for (auto* veil : stage->m_veils) n += veil->activeSelf() ? 1 : 0;
        return n;
    }

    PlacementTests::World w;
    VEventManager::Subscriptions requests;
    int concertRequests = 0;
};

}  // namespace

TEST_F(Stage, AnIdleStageTakesNobodyAndItsTapOpensThePopupWhileACallStartsTheStarsConcert) {
    auto* stage = MakeStage();
    ASSERT_TRUE(stage->IsInitialized());
    EXPECT_EQ(stage->State(), AttractionState::Inactive);
    EXPECT_FALSE(stage->IsWorking());
    EXPECT_FALSE(stage->TryAddVisitor(nullptr));
    EXPECT_TRUE(stage->BarrierShown());
    EXPECT_TRUE(stage->m_inactiveVisuals->activeSelf());
    stage->OnTap();
    EXPECT_EQ(concertRequests, 1);

    // No frame runs between this event and the checks below, so the stage has to change state,
    // visuals and ticket while the event is being raised.
    EventManager::Instance().Raise(GameEvents::ChooseStarConcertEvents{.m_star = "Brumo", .m_addTime = true});
    EXPECT_EQ(stage->State(), AttractionState::Charging);
    EXPECT_TRUE(stage->IsWorking());
    EXPECT_FALSE(stage->BarrierShown());
    EXPECT_EQ(stage->ShownStar(), stage->m_stars[2]);
    EXPECT_FALSE(stage->m_inactiveVisuals->activeSelf());
    // Brumo's ticket, whatever the module's price; doubled by a worker at the stage.
    EXPECT_EQ(stage->TicketPrice(), 1000);
    EventManager::Instance().Raise(
        GameEvents::MagicalGirlWorkerEvent{.buildId = stage->GetBuildingId(), .tickValue = 2, .serverTimeValue = 2});
    EXPECT_EQ(stage->TicketPrice(), 2000);
    // The concert is saved for its tuned length; a charging stage has no time limit.
    auto& progress = w.players.progress;
    EXPECT_EQ(progress.starConcertStarName.value_or(""), "Brumo");
    w.Frames(50);
    EXPECT_EQ(stage->State(), AttractionState::Charging);
    // A tap while it plays opens nothing.
    stage->OnTap();
    EXPECT_EQ(concertRequests, 1);

    // The concert timer's end releases the audience: the stage leaves and comes back to its idle screen.
    EventManager::Instance().Raise(
        GameEvents::SubscriptionExpired{.subscription = GameEvents::Subscription::Concert, .id = "Concert"});
    // The idle screen and barrier are back while the state is still Exiting; Inactive comes later,
    // so visuals and state must not be treated as one switch.
    EXPECT_EQ(stage->State(), AttractionState::Exiting);
    EXPECT_EQ(stage->ShownStar(), nullptr);
    EXPECT_TRUE(stage->m_inactiveVisuals->activeSelf());
    EXPECT_TRUE(stage->BarrierShown());
}

TEST_F(Stage, ZorrelsAudienceSitsUnderVeilsAndAnUnknownStarTakesTheModulesTicket) {
    auto* stage = MakeStage();
    EventManager::Instance().Raise(GameEvents::ChooseStarConcertEvents{.m_star = "Zorrel", .m_addTime = false});
    stage->SetLoad(3);
    EXPECT_EQ(VeilsShown(stage), 3);
    // A mood glyph is passed in, yet the figure must keep the sprite named by m_ZorrelSprite:
    // during this concert the mood doesn't choose the picture.
    stage->SetVisitorMood(0, "Glyphs/1F604");
    EXPECT_EQ(stage->m_attractionVisitors[0]->sprite(), Engine::Sprite::Load(stage->m_ZorrelSprite)) << "the group picture";

    // A second choice replaces the star while the stage is charging: the name matches no figure,
    // so none is shown, but the concert isn't ended.
    EventManager::Instance().Raise(GameEvents::ChooseStarConcertEvents{.m_star = "Nobody", .m_addTime = false});
    EXPECT_EQ(stage->ShownStar(), nullptr);
    // The audience is set again, to 2, so the veils are judged for the new star and not left over
    // from Zorrel's 3.
    stage->SetLoad(2);
    EXPECT_EQ(VeilsShown(stage), 0) << "the veils are Zorrel's audience's only";
    EXPECT_EQ(stage->TicketPrice(), 50) << "the stage's ticket module";
    EXPECT_EQ(stage->State(), AttractionState::Charging) << "the stage still runs for the saved time";
}

TEST_F(Stage, AStageLoadedDuringAConcertResumesItsStarWithoutSavingAgain) {
    auto& progress = w.players.progress;
    // Both fields are written before the stage is made, and no event is raised, so the saved name
    // and an end 300 seconds ahead are all that can start this concert.
    progress.starConcertStarName = "Pimro";
    progress.starConcertFinishTime = Clock::ServerTimerManager::PublishedDateTime().AddSeconds(300);
    auto* stage = MakeStage();
    EXPECT_EQ(stage->State(), AttractionState::Charging);
    EXPECT_EQ(stage->PerformingStar(), "Pimro");
    EXPECT_EQ(stage->ShownStar(), stage->m_stars[0]);
    // 800 is Pimro's ticket, not the module's 50, so resuming restores the price along with the
    // figure.
    EXPECT_EQ(stage->TicketPrice(), 800);
}
