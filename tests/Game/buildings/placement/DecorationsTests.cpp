// Freely placed objects: the spot check and the drop back to the last good
// spot, the park's placeable area, the settling of saved objects, the
// placement copies of the decorations manager (names, counter, price,
// storage, free buildings, shortage, cancel), the restore of saved objects
// one every 0.1 s, and the barrier's and fan's rules.
#include <gtest/gtest.h>

#include "tests/Game/parks/slots/PlacementWorld.h"

#include <cmath>

#include "Engine/Core/Time.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/Tilemap.h"
#include "Engine/UI/UI.h"
#include "Game/actions/PlayerActions.h"
#include "Game/visitors/mood/EmotionManager.h"
#include "Game/events/parks/DraggableEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/buildings/PlacementEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/buildings/MascotPlacementEvents.h"
#include "Game/events/buildings/TrophyPlacementEvents.h"
#include "Game/events/buildings/ConstructionEvents.h"
#include "Game/buildings/decorations/Barrier.h"
#include "Game/buildings/decorations/DecorationNotification.h"
#include "Game/services/sceneutils/EffectAura.h"
#include "Game/buildings/services/ServiceBuildings.h"
#include "Game/buildings/visuals/BuildingVisuals.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/IDecorationBuilding.h"
#include "Game/economy/PlayerCurrencyManager.h"
#include "Game/buildings/placement/DecorationKinds.h"
#include "Game/buildings/placement/DecorationPlacement.h"
#include "Game/buildings/placement/DecorationsManager.h"
#include "Game/buildings/placement/DraggableDecoration.h"
#include "Game/parks/grid/GridLayout.h"

using namespace Bustlefield;
using namespace Bustlefield::ParksSystem;
using PlacementTests::Heard;
using VEventManager::EventManager;

namespace {

// Test objects are put on one of these two layers. A decoration that overlaps something on the
// ride layer counts as badly placed, while its own collider does not count against it.
constexpr int kDecorationLayer = 14;
constexpr int kRideLayer = 16;

// A building that only records being asked to leave.
class RemovableProbe : public Engine::Behaviour, public ParkBuildings::IDecorationBuilding {
public:
    bool answer = true;
    int asked = 0;
    bool IsMascotOrTrophy() const override { return false; }
    // Only counts the request and destroys nothing, so the object is still there for the checks
    // that follow. A test can thus tell being asked to leave from really leaving.
    bool TryRemoveBuilding() override {
        ++asked;
        return answer;
    }
};

// A park of 10 x 10 cells from (0, 0), its entrance at height 1, with a
// placeable area 1 above the entrance and 0.5 inside each side, on a manual clock.
class Park : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<Engine::ManualClock>();
        // The manual clock goes in before anything else is made, so time moves in these tests only
        // when Step advances it.
        Engine::World::Instance().SetClock(clock);
        // The component kinds are registered before any copy is built from a template; the fence,
        // fan and badge tests look for such components on their copies.
        RegisterDecorationKinds();
        ParkBuildings::RegisterDecorationBuildingKinds();
        ParkBuildings::RegisterServiceKinds();
        ParkBuildings::RegisterDecorationNotificationKinds();
        ParkBuildings::RegisterBuildingVisualKinds();
        layoutObject = Engine::GameObject::Create("ParkLayout");
        // Inactive until the ground, entrance and margins are set, so that no component wakes up
        // to a half-built park.
        layoutObject->SetActive(false);
        layoutObject->AddComponent<Engine::Grid>();
        layout = layoutObject->AddComponent<ParkLayout>();
        // The layout is needed only as a bound object that others can ask for; disabled, it
        // doesn't run a park of its own during the frames.
        layout->SetEnabled(false);
        grid = layoutObject->AddComponent<GridLayout>();
        auto* ground = Engine::GameObject::Create("Ground", layoutObject->transform());
        auto* tiles = ground->AddComponent<Engine::Tilemap>();
        auto tile = std::make_shared<Engine::Tile>("Grass", nullptr);
        // Two tiles in opposite corners are enough to span the box: cell 0 starts at 0 and cell 9
        // ends at 10.
        tiles->SetTile({0, 0, 0}, tile);
        tiles->SetTile({9, 9, 0}, tile);
        entrance = Engine::GameObject::Create("Entrance", layoutObject->transform());
        entrance->transform()->SetPosition({5, 1, 0});
        grid->m_entrance = entrance;
        bounds = layoutObject->AddComponent<ParkBounds>();
        bounds->m_leftX = bounds->m_rightX = 0.5f;
        // The two vertical offsets have different origins: the bottom one counts up from the
        // entrance (1 + 1 = 2), the top one down from the upper edge of the box (10 - 1 = 9).
        bounds->m_bottomOffsetY = bounds->m_topOffsetY = 1.f;
        layoutObject->SetActive(true);
        // The box is worked out on this call, so it must follow the tiles and the entrance. A test
        // that adds tiles later has to call it again, as the barrier test does.
        grid->UpdateBounds();
        w.container.Bind<ParkLayout>().FromInstance(layout);
        w.container.Bind<ParkBounds>().FromInstance(bounds);
        // The fixture's own ledger is bound, so the gold a test gives and reads back is the same
        // balance a placement is paid from.
        w.container.Bind<Currencies::IPlayerCurrencyManager>().FromInstance(&ledger);
        // The player's intents over this container, as the park's context binds them.
        w.container.Bind<Actions::IPlayerActions>()
            .FromMethod([](Engine::DI::Container& c) { return std::make_shared<Actions::PlayerActions>(c); })
            .AsSingle();
    }

    // Moves the clock on before each frame, so every frame sees the new time. Three steps of 0.03
    // s, for instance, add up to 0.09 s.
    void Step(int frames = 1, double seconds = 1.0 / 60) {
        for (int i = 0; i < frames; ++i) {
            clock->Advance(seconds);
            Engine::World::Instance().RunFrame();
        }
    }

    // A decoration of radius 0.4 on the decorations' layer at `at`.
    DraggableDecoration* MakeDecoration(const std::string& name, Engine::Vector3 at, Engine::Transform* parent = nullptr) {
        auto* go = Engine::GameObject::Create(name, parent);
        // Layer, position and marker have to be set while the object sleeps. Components added by a
        // test after this method returns miss the wake-up, which is why some tests call Awake
        // again.
        go->SetActive(false);
        go->SetLayer(kDecorationLayer);
        go->transform()->SetPosition(at);
        auto* circle = go->AddComponent<Engine::CircleCollider2D>();
        circle->SetIsTrigger(true);
        circle->SetRadius(0.4f);
        auto* d = go->AddComponent<DraggableDecoration>();
        // Makes the decoration selectable, which a drag needs: without a selection OnDrag and
        // OnDragStopped do nothing.
        d->m_selectable = true;
        d->m_badPlacement = Engine::GameObject::Create("BadPlacement", go->transform());
        w.container.InjectGameObject(go);
        go->SetActive(true);
        return d;
    }
    // Only an obstacle, with no building on it. The 1 x 1 box is centred on the point, so a ride
    // at (6.5, 6.5) covers 6 to 7 on both axes.
    Engine::GameObject* MakeRide(Engine::Vector3 at) {
        auto* go = Engine::GameObject::Create("Ride");
        go->SetLayer(kRideLayer);
        go->transform()->SetPosition(at);
        go->AddComponent<Engine::BoxCollider2D>()->SetSize({1, 1});
        return go;
    }

    // Must stay above the ledger, which is built with pointers into this world. Members are made
    // from top to bottom and destroyed the other way round, so the ledger never outlives what it
    // points to.
    PlacementTests::World w;
    Currencies::PlayerCurrencyManager ledger{&w.players, &w.parks, &w.config};
    std::shared_ptr<Engine::ManualClock> clock;
    Engine::GameObject* layoutObject = nullptr;
    Engine::GameObject* entrance = nullptr;
    ParkLayout* layout = nullptr;
    GridLayout* grid = nullptr;
    ParkBounds* bounds = nullptr;
};

}  // namespace

TEST_F(Park, TheAreaAllowsTheMarginsEdgesAndRefusesWhatLiesBeyond) {
    // The box is (0, 0) to (10, 10): the left edge 0.5 in, the right 9.5, the top 9, the bottom 1 + 1 = 2.
    struct Case {
        Engine::Vector3 at;
        bool bad;
    };
    // The points come in pairs, one on the edge and one 0.01 beyond it, so the edges themselves
    // belong to the area. The last point lies outside the tile box altogether.
    for (const Case& c : {Case{{0.5f, 5, 0}, false}, Case{{0.49f, 5, 0}, true}, Case{{9.5f, 5, 0}, false},
                          Case{{9.51f, 5, 0}, true}, Case{{5, 9, 0}, false}, Case{{5, 9.01f, 0}, true},
                          Case{{5, 2, 0}, false}, Case{{5, 1.99f, 0}, true}, Case{{11, 5, 0}, true}})
        EXPECT_EQ(bounds->IsBadlyPlaced(c.at), c.bad) << c.at.x << ", " << c.at.y;
}

TEST_F(Park, ADropOnABadSpotGoesBackToTheLastGoodSpotAndClearsTheMarker) {
    MakeRide({6.5f, 6.5f, 0});
    auto* deco = MakeDecoration("Deco", {3, 3, 0});
    Heard<GameEvents::DraggableDragFinished> finished;
    // The selection has to come before the drag; the next test shows that an unselected decoration
    // ignores it.
    deco->SetSelected(true);
    EXPECT_TRUE(deco->IsMovementSimplified()) << "a selected decoration starts its drag on the first touch";
    deco->OnDragStarted();
    // The cell is found by rounding down on both axes: 4.3 and 4.6 both become 4. This spot is
    // clear, so it becomes the one to return to.
    deco->OnDrag({4.3f, 4.6f, 0});
    EXPECT_EQ(deco->transform()->position(), Engine::Vector3(4, 4, 0)) << "snapped to its cell";
    // Snaps to (6, 6), the corner of the ride's box, where the 0.4 circle overlaps it. A bad spot
    // is shown during the drag with the marker, and the decoration isn't held back until it is
    // dropped.
    deco->OnDrag({6.2f, 6.2f, 0});
    EXPECT_FALSE(deco->IsPlacedCorrectly());
    EXPECT_TRUE(deco->BadPlacement()->activeSelf());
    deco->OnDragStopped();
    // The return goes to the last good step of the drag, not to (3, 3) where the drag began.
    EXPECT_EQ(deco->transform()->position(), Engine::Vector3(4, 4, 0)) << "back on the last good spot";
    EXPECT_TRUE(deco->IsPlacedCorrectly());
    EXPECT_FALSE(deco->BadPlacement()->activeSelf());
    // A drop that was sent back still ends the drag, so the event is raised just as for a good
    // one.
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(Park, AnUnselectedDecorationNeitherMovesNorFinishesADrag) {
    auto* deco = MakeDecoration("Deco", {3, 3, 0});
    Heard<GameEvents::DraggableDragFinished> finished;
    deco->OnDrag({5, 5, 0});
    // Stopping without a selection must stay silent as well, or listeners would hear the end of a
    // drag that never happened.
    deco->OnDragStopped();
    EXPECT_EQ(deco->transform()->position(), Engine::Vector3(3, 3, 0));
    EXPECT_EQ(finished.size(), 0u);
}

TEST_F(Park, ACheckAtTheSameOriginAnswersTheStoredResultUnlessForced) {
    auto* deco = MakeDecoration("Deco", {3, 3, 0});
    // The forced check also stores its answer for this origin, and the unforced check below hands
    // that one out again.
    EXPECT_FALSE(deco->CheckBadlyPlaced(true)) << "only its own collider under it";
    MakeRide({3, 3, 0});
    EXPECT_FALSE(deco->CheckBadlyPlaced(false)) << "same origin: no new cast";
    // Whoever changes the surroundings rather than the decoration has to force the check: the
    // origin is still (3, 3), and the stored answer knows nothing of the new ride.
    EXPECT_TRUE(deco->CheckBadlyPlaced(true));
}

TEST_F(Park, ADecorationWithPartsIsJudgedByItsPartsAndItsExtraTest) {
    MakeRide({3, 3, 0});
    // The parent stands right on the ride and its part on clear ground, so the answer shows whose
    // spot was judged.
    auto* parent = MakeDecoration("Barrier", {3, 3, 0});
    auto* part = MakeDecoration("Post", {6, 6, 0}, parent->transform());
    parent->AddSubDraggableDecoration(part);
    EXPECT_FALSE(parent->CheckBadlyPlaced(true)) << "its own overlap is not tested";
    // The flag adds the parent's own spot to the test; its parts are then no longer enough to pass
    // it.
    parent->m_forceCheckSelfAndSubDecors = true;
    EXPECT_TRUE(parent->CheckBadlyPlaced(true));
    parent->m_forceCheckSelfAndSubDecors = false;
    bool tooLong = true;
    // The extra test reads the variable by reference, so changing it later changes the answer
    // without registering again. One such test answering true makes the spot bad, even with every
    // part well placed.
    parent->badlyPlacedChecker.push_back([&] { return tooLong; });
    EXPECT_TRUE(parent->CheckBadlyPlaced(true));
    tooLong = false;
    // The extra test passes by now and the parent's own overlap is ignored again, so only the part
    // can fail the check. It is forced because the parent itself hasn't moved.
    part->transform()->SetPosition({3, 3, 0});
    EXPECT_TRUE(parent->CheckBadlyPlaced(true)) << "a part on a bad spot";
}

TEST_F(Park, ASavedDecorationThatNowOverlapsIsRemovedAndAnUnsavedOneStays) {
    MakeRide({3, 3, 0});
    MakeRide({6, 6, 0});
    auto* saved = MakeDecoration("Saved", {3, 3, 0});
    auto* savedProbe = saved->gameObject()->AddComponent<RemovableProbe>();
    auto* unsaved = MakeDecoration("Unsaved", {6, 6, 0});
    auto* unsavedProbe = unsaved->gameObject()->AddComponent<RemovableProbe>();
    auto* fine = MakeDecoration("Fine", {5, 5, 0});
    // The positions are optional and have to be created first. They are filed under the object's
    // name, and that entry alone makes one decoration saved and the other not; both stand equally
    // on a ride.
    w.Main().objectPositions.emplace();
    (*w.Main().objectPositions)["Saved"] = std::make_shared<Progress::ObjectPosition>(3.f, 3.f, 0.f);
    (*w.Main().objectPositions)["Fine"] = std::make_shared<Progress::ObjectPosition>(5.f, 5.f, 0.f);
    // The probes were added after the draggables woke: hand them over as the editor would.
    saved->Awake();
    unsaved->Awake();
    Heard<GameEvents::ObstacleAdded> obstacles;
    // The settling runs over frames and not inside Awake, so its outcome can be read only after a
    // few of them.
    Step(3);
    EXPECT_EQ(savedProbe->asked, 1);
    EXPECT_EQ(unsavedProbe->asked, 0);
    // The removed one is no obstacle; the other two are.
    ASSERT_EQ(obstacles.size(), 2u);
    // A saved object that passes the check has its place taken as the last good spot, so a first
    // bad drag has somewhere to return to.
    EXPECT_EQ(fine->LastCorrectPosition(), Engine::Vector3(5, 5, 0));
}

TEST_F(Park, ADecorationThatARideNowCoversLeavesWhenTheRideAsksForTheCheck) {
    auto* deco = MakeDecoration("Deco", {3, 3, 0});
    auto* probe = deco->gameObject()->AddComponent<RemovableProbe>();
    deco->Awake();
    Step(3);
    EXPECT_EQ(probe->asked, 0) << "unsaved and clear";
    // The ride comes after the decoration has settled, so the earlier check can't have seen it and
    // only the event leads to a new one.
    MakeRide({3, 3, 0});
    EventManager::Instance().Raise(GameEvents::BuildingReadyToCheckCollider{.buildingId = "ride_carousel"});
    EXPECT_EQ(probe->asked, 0) << "a frame later";
    // This check removes an unsaved decoration too, unlike the one at load, which leaves an
    // unsaved overlap alone. It runs a frame after the event, so a caller must not expect the
    // answer at once.
    Step(2);
    EXPECT_EQ(probe->asked, 1);
}

// ---- the manager's copies and the placement ------------------------------------------------

namespace {

// Adds the decorations manager to the park. The base SetUp must run first, because injecting the
// manager needs the bindings made there.
class Placing : public Park {
protected:
    void SetUp() override {
        Park::SetUp();
        auto* go = Engine::GameObject::Create("Decorations");
        go->SetActive(false);
        manager = go->AddComponent<DecorationsManager>();
        w.container.InjectGameObject(go);
        go->SetActive(true);
    }
    const VModules::GameConfiguration::ConfigLoader::Buildings* Row(const std::string& id) { return w.manager.GetBuilding(id); }
    // Asks for a copy through the same event a preview raises and returns its placement, or null
    // when no copy was made. The two frames are needed because the copy is shown a frame after it
    // is made.
    DecorationPlacement* Preview(const std::string& id) {
        EventManager::Instance().Raise(GameEvents::PreviewBuilding{.building = Row(id), .previewFromCheat = false});
        Step(2);
        auto& children = manager->transform()->children();
        // New copies are appended below the manager, so the last child is the newest. After a
        // cancel a frame has to pass first, or the discarded copy could still be in the list.
        return children.empty() ? nullptr : children.back()->gameObject()->GetComponent<DecorationPlacement>();
    }
    void Give(int64_t gold) { ledger.ChangeCurrencyValue(Currencies::Currency::Gold, gold, Currencies::CurrencyReason::Cheat); }
    int64_t Gold() { return ledger.GetCurrency(Currencies::Currency::Gold); }

    DecorationsManager* manager = nullptr;
};

}  // namespace

TEST_F(Placing, NewCopiesAreNamedWithTheTemplateAndTheRunningCounter) {
    // The name takes the counter's value and then raises it: 4 and 5 are used and 6 is left.
    // Cancelling gives no number back, so a name can't meet one that was used before.
    w.Main().buildingIDCounter = 4;
    auto* first = Preview("deco_bench");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), "prefab_deco_bench 4");
    EXPECT_TRUE(first->IsActive) << "shown a frame after the copy was made";
    first->OnCancel();
    Step(1);
    auto* second = Preview("deco_bench");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->gameObject()->name(), "prefab_deco_bench 5") << "numbers are never reused";
    EXPECT_EQ(w.Main().buildingIDCounter, 6);
}

TEST_F(Placing, AConfirmedDecorationIsPaidRecordedAndSaved) {
    Give(1000);
    auto* placement = Preview("deco_bench");
    ASSERT_NE(placement, nullptr);
    // Moved directly and not by a drag: what gets saved is where the object stands when it is
    // confirmed, as the stored x of 4 shows.
    placement->transform()->SetPosition({4, 5, 0});
    Heard<GameEvents::BuildingPlaced> placed;
    placement->OnConfirm();
    EXPECT_EQ(Gold(), 1000 - Row("deco_bench")->unlockCost);
    const std::string name = placement->gameObject()->name();
    ASSERT_TRUE(w.Main().decorations && w.Main().decorations->contains(name));
    // The save links the object's name to its template's name. The restore needs both: one to
    // build the copy, the other to find its position.
    EXPECT_EQ(w.Main().decorations->at(name), "prefab_deco_bench");
    ASSERT_TRUE(w.Main().objectPositions && w.Main().objectPositions->contains(name));
    EXPECT_EQ(w.Main().objectPositions->at(name)->x, 4.f);
    ASSERT_FALSE(w.players.saves.empty());
    // The label of the last save tells what caused it; mascots and trophies save under labels of
    // their own.
    EXPECT_EQ(w.players.saves.back(), "摆放装饰");
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed.events[0].slotIndex, -1);
    EXPECT_FALSE(placement->IsActive);
}

TEST_F(Placing, AStoredCopyIsFreeAndLowersTheStash) {
    (*w.Main().GetBuildingData("deco_bench")).storedAmount = 1;
    // A stored copy is counted in two places, the building's record and this map, so the test
    // fills both.
    w.Main().stashedDecorations.emplace();
    (*w.Main().stashedDecorations)["deco_bench"] = 1;
    auto* placement = Preview("deco_bench");
    ASSERT_NE(placement, nullptr);
    placement->OnConfirm();
    // No gold was given, so the placement went through without a charge; an unpaid one would have
    // ended in the shortage popup.
    EXPECT_EQ(Gold(), 0);
    EXPECT_EQ(w.Main().GetDecorationStoredAmount("deco_bench"), 0);
    ASSERT_TRUE(w.players.analytics.session);
    // The copy counts in the session's statistics as taken out of storage.
    EXPECT_EQ(w.players.analytics.session->items_unstashed, 1);
    EXPECT_EQ(w.players.saves.back(), "摆放装饰");
}

TEST_F(Placing, AFirstFreeBuildingLeavesTheFreeListWithoutPaying) {
    w.players.progress.firstFreeBuildings.emplace(std::vector<std::string>{"deco_bench"});
    auto* placement = Preview("deco_bench");
    ASSERT_NE(placement, nullptr);
    placement->OnConfirm();
    // The entry is used up by the first placement, so the next bench would have to be paid for or
    // come from storage.
    EXPECT_TRUE(w.players.progress.firstFreeBuildings->empty());
    EXPECT_EQ(Gold(), 0);
    ASSERT_TRUE(w.Main().addStarBuilds);
    EXPECT_EQ(*w.Main().addStarBuilds, std::vector<std::string>{"deco_bench"}) << "its stars are granted once, in the main park";
}

TEST_F(Placing, AnUnaffordableDecorationOpensTheShortagePopupAndStaysOpen) {
    Heard<Popups::OpenPopupRequest> popups;
    auto* placement = Preview("deco_bench");
    ASSERT_NE(placement, nullptr);
    placement->OnConfirm();
    // Nothing has been paid in, so the price can't be met. The confirmation stops at the popup,
    // before the record is written.
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups.events[0].popup, Popups::Popup::LackSoftCurrency);
    // The cast demands the exact type: if the price were put in as a plain int, any_cast would
    // throw instead of converting it.
    EXPECT_EQ(std::any_cast<int64_t>(popups.events[0].metadata->at("elementPrice")), Row("deco_bench")->unlockCost);
    EXPECT_TRUE(placement->IsActive);
    EXPECT_FALSE(w.Main().decorations && w.Main().decorations->contains(placement->gameObject()->name()));
}

TEST_F(Placing, CancellingThrowsTheCopyAwayAndTellsThePreviewIsOver) {
    Heard<GameEvents::CancelPreviewBuilding> cancelled;
    auto* placement = Preview("deco_bench");
    ASSERT_NE(placement, nullptr);
    // Held weakly because the cancel destroys the copy; after the frame the placement pointer may
    // no longer be used.
    Engine::Ref<Engine::GameObject> copy(placement->gameObject());
    placement->OnCancel();
    Step(1);
    EXPECT_FALSE(copy);
    EXPECT_EQ(cancelled.size(), 1u);
}

TEST_F(Placing, ATouchOnEmptyGroundLeavesTheCopySelectedAndAnotherSelectionCancels) {
    auto* placement = Preview("deco_bench");
    ASSERT_NE(placement, nullptr);
    Engine::Ref<Engine::GameObject> copy(placement->gameObject());
    // Dropping the selection with nothing else chosen, as a touch on empty ground does. An open
    // placement keeps both itself and its selection.
    Draggable::Deselect(&w.session, false);
    EXPECT_TRUE(placement->IsActive);
    EXPECT_TRUE(placement->Draggable()->IsSelected());
    auto* other = MakeDecoration("Other", {7, 7, 0});
    // Selecting something else does take the selection away, and losing it counts as a cancel.
    // Code that selects an object while a placement is open thereby throws the copy away.
    other->SetSelected(true);
    Step(1);
    EXPECT_FALSE(copy) << "deselected by the other selection, and so cancelled";
}

TEST_F(Placing, SavedObjectsComeBackOnePerTenthOfASecondAtTheirPositions) {
    auto& park = w.Main();
    // Three saved objects, the second naming a template that doesn't exist. It has no position
    // either, so the restore has to get past it without building anything.
    park.decorations.emplace();
    (*park.decorations)["prefab_deco_bench 0"] = "prefab_deco_bench";
    (*park.decorations)["Gone 1"] = "prefab_not_a_template";
    (*park.decorations)["prefab_deco_bush 2"] = "prefab_deco_bush";
    park.objectPositions.emplace();
    (*park.objectPositions)["prefab_deco_bench 0"] = std::make_shared<Progress::ObjectPosition>(4.f, 5.f, 0.f);
    (*park.objectPositions)["prefab_deco_bush 2"] = std::make_shared<Progress::ObjectPosition>(7.f, 6.f, 0.f);
    manager->StartRestore();
    // The counter is lifted before new copies can be made, so their numbers start after the 0, 1
    // and 2 already in the names here.
    EXPECT_EQ(park.buildingIDCounter, 3) << "raised to the number of saved objects";
    EXPECT_EQ(manager->RestoredCount(), 1) << "the first at once";
    // Three frames of 0.03 s make 0.09 s, just short of the 0.1 s pause.
    Step(3, 0.03);
    EXPECT_EQ(manager->RestoredCount(), 1) << "nothing before 0.1 s";
    // Another 0.6 s is plenty for the two entries that are left. The count still ends at 2, since
    // the one without a template isn't counted.
    Step(20, 0.03);
    EXPECT_EQ(manager->RestoredCount(), 2);
    EXPECT_TRUE(park.decorations->contains("Gone 1")) << "a missing template stays in the save";
    auto* bench = manager->transform()->Find("prefab_deco_bench 0");
    auto* bush = manager->transform()->Find("prefab_deco_bush 2");
    ASSERT_NE(bench, nullptr);
    ASSERT_NE(bush, nullptr);
    EXPECT_EQ(bench->position(), Engine::Vector3(4, 5, 0));
    EXPECT_EQ(bush->position(), Engine::Vector3(7, 6, 0));
}

// ---- barriers and fans ----------------------------------------------------------------------

TEST(BarrierRules, TheWallLiesAlongTheRopeAndThePushFollowsTheVisitor) {
    using ParkBuildings::Barrier;
    EXPECT_FLOAT_EQ(Barrier::WallAngle({0, 0, 0}, {1, 1, 0}), 45.f);
    // The angle between the rope and the x axis is 45 degrees here as well, so the end lying lower
    // turns it into 360 - 45 = 315 instead of -45.
    EXPECT_FLOAT_EQ(Barrier::WallAngle({0, 0, 0}, {1, -1, 0}), 315.f) << "B below A: 360 minus the angle";
    // Both ends on one point give no direction at all; the answer is 0 and not a NaN that would
    // spread into the wall's rotation.
    EXPECT_FLOAT_EQ(Barrier::WallAngle({0, 0, 0}, {0, 0, 0}), 0.f);
    struct Case {
        Engine::Vector2 position, velocity;
        // The push runs along the wall, never across it: it is B minus A or its opposite, here (4,
        // 0) or (-4, 0), with the rope's full length and not normalised.
        Engine::Vector3 expected;
        const char* what;
    };
    // The wall runs from A (0, 0) to B (4, 0).
    for (const Case& c : {Case{{1, 1}, {1, -1}, {4, 0, 0}, "into the wall heading towards B"},
                          Case{{1, 1}, {-1, -1}, {-4, 0, 0}, "into the wall heading towards A"},
                          Case{{1, 0.5f}, {0, -1}, {4, 0, 0}, "straight at it: a1 = a2 keeps s"},
                          Case{{1, 0}, {1, 0.001f}, {-4, 0, 0}, "along it, nearer A"},
                          Case{{3, 0}, {-1, 0}, {4, 0, 0}, "along it, nearer B"}}) {
        // A visitor heading into the wall is sent on the way it was already going. One moving
        // along the wall is sent past the nearer end, even against its own direction: at x = 1 it
        // walks towards B but is pushed towards A, at x = 3 the other way round.
        const Engine::Vector3 got = Barrier::ChooseDirection({0, 0, 0}, {4, 0, 0}, c.position, c.velocity, 0.5f);
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

TEST(FanRules, ThePushFactorIsNeverBelowOneAndTheDirectionsGoRound) {
    using ParkBuildings::Fan;
    // The push weakens with distance: 6 at the fan itself. At 5.5 only 0.5 would be left and at 9
    // it would be -3, but both come out as 1, so a visitor is never slowed or pulled back.
    EXPECT_FLOAT_EQ(Fan::PushFactor(6, 0), 6);
    EXPECT_FLOAT_EQ(Fan::PushFactor(6, 5.5f), 1);
    EXPECT_FLOAT_EQ(Fan::PushFactor(6, 9), 1);
    EXPECT_EQ(Fan::Direction(ParkBuildings::FanState::Down), Engine::Vector3(0, -1, 0));
    EXPECT_EQ(Fan::Direction(ParkBuildings::FanState::Up), Engine::Vector3(0, 1, 0));
}

TEST_F(Placing, FourTurnsBringAFanBackAndStoreItsDirection) {
    auto* placement = Preview("service_fan");
    ASSERT_NE(placement, nullptr);
    auto* fan = placement->gameObject()->GetComponent<ParkBuildings::Fan>();
    ASSERT_NE(fan, nullptr);
    EXPECT_EQ(fan->State(), ParkBuildings::FanState::Right) << "no saved turn: its template's";
    // Created after the fan was read, so the starting direction can't have come from the save.
    w.Main().fansRotations.emplace();
    const std::string name = fan->gameObject()->name();
    std::vector<int32_t> stored;
    for (int i = 0; i < 4; ++i) {
        // The event names the fan it is meant for. The new direction is stored while the event is
        // handled, so it can be read back without a frame in between.
        EventManager::Instance().Raise(GameEvents::FanSwitchDirectionEvent{.building = fan});
        stored.push_back(w.Main().fansRotations->at(name));
    }
    // The stored number is the state after the turn, so the fourth turn wraps round from 3 to 0,
    // the value of Right.
    EXPECT_EQ(stored, (std::vector<int32_t>{1, 2, 3, 0}));
    EXPECT_EQ(fan->State(), ParkBuildings::FanState::Right);
}

TEST_F(Placing, ABarrierPostDroppedTooFarFromTheOtherGoesBack) {
    // A park wide enough for a rope of 25.
    auto* tiles = layoutObject->transform()->Find("Ground")->gameObject()->GetComponent<Engine::Tilemap>();
    tiles->SetTile({39, 9, 0}, std::make_shared<Engine::Tile>("Grass", nullptr));
    // With a tile at x = 39 the box reaches 40 and the placeable area 39.5. In the 10-wide park
    // the post would be refused for leaving the area and the rope's length would never be tested.
    grid->UpdateBounds();
    Give(1000);
    auto* placement = Preview("deco_fence");
    ASSERT_NE(placement, nullptr);
    placement->transform()->SetPosition({5, 5, 0});
    Step(3);
    // Placed first: selecting a post while the placement is open would cancel it.
    placement->OnConfirm();
    auto* barrier = placement->gameObject()->GetComponent<ParkBuildings::Barrier>();
    ASSERT_NE(barrier, nullptr);
    EXPECT_TRUE(barrier->WasPlaced());
    auto* postB = barrier->m_secondPart->gameObject()->GetComponent<DraggableDecoration>();
    // A post's name is built on its copy's name, so it is as unique as that one and two fences
    // can't share an entry for their posts.
    EXPECT_EQ(barrier->m_firstPart->gameObject()->name(), placement->gameObject()->name() + "_SubDecorations_0");
    const Engine::Vector3 start = postB->transform()->position();
    EXPECT_EQ(start, Engine::Vector3(7, 5, 0));
    postB->SetSelected(true);
    // Forced, so the answer holds for where the post stands now and not for a stored check.
    EXPECT_FALSE(postB->CheckBadlyPlaced(true));
    postB->OnDragStarted();
    postB->OnDrag({start.x + 10, start.y, 0});
    // Ten further is still within the rope's reach. This is the spot the post must come back to,
    // so it is noted before the bad step.
    const Engine::Vector3 good = postB->transform()->position();
    postB->OnDrag({barrier->m_firstPart->position().x + 25, start.y, 0});
    // Reaching 25 already counts as too long, so a usable rope has to stay below it. The length is
    // measured from the first post and not from where the drag began.
    EXPECT_TRUE(barrier->IsMaxLength()) << "exactly 25 apart is the maximum";
    postB->OnDragStopped();
    // Back to the last good step and not to the start of the drag, and with the shorter rope the
    // length flag is lowered too.
    EXPECT_EQ(postB->transform()->position(), good);
    EXPECT_FALSE(barrier->IsMaxLength());
}

// ---- auras and badges -----------------------------------------------------------------------

TEST(EffectAuraFinds, AnAttractionAuraFindsWhatADetectorNamesAndNothingWithoutOne) {
    // A plain test without the fixture, so it empties the world itself, before and after, and
    // leaves no aura behind for the next one.
    Engine::World::Instance().Reset();
    auto* auraObject = Engine::GameObject::Create("Aura");
    auto* aura = auraObject->AddComponent<EffectAura>();
    aura->Setup(Gacha::InfluenceType::Attraction);
    auto* plain = Engine::GameObject::Create("Plain")->AddComponent<Engine::CircleCollider2D>();
    auto* marked = Engine::GameObject::Create("Marked");
    auto* markedCollider = marked->AddComponent<Engine::CircleCollider2D>();
    auto* stands = marked->AddComponent<Engine::SpriteRenderer>();
    // The detector names another component to stand for the object. The aura passes that one on
    // instead of the collider that touched it.
    marked->AddComponent<EffectAuraDetector>()->SetupBehaviour(stands);
    std::vector<Engine::Component*> entered;
    aura->EnterAuraTriggered = [&](Engine::Component* c) { entered.push_back(c); };
    // The callbacks are called by hand, so no physics frame is needed. The collider without a
    // detector is passed over and leaves no entry in the list.
    aura->OnTriggerEnter2D(plain);
    aura->OnTriggerEnter2D(markedCollider);
    EXPECT_EQ(entered, std::vector<Engine::Component*>{stands});
    aura->Setup(Gacha::InfluenceType::Park);
    EXPECT_EQ(aura->FindComponent(markedCollider), nullptr) << "a park aura looks for nothing";
    // A radius of 0 switches the whole aura object off, and a later positive one brings it back,
    // so an aura isn't lost by shrinking to nothing.
    aura->SetRadius(0, true, 0);
    EXPECT_FALSE(auraObject->activeSelf());
    aura->SetRadius(3, true, 0);
    EXPECT_TRUE(auraObject->activeSelf());
    Engine::World::Instance().Reset();
}

TEST_F(Placing, TheBadgeShowsWhileTheCheapestUpgradeIsAffordableAndNotSuppressed) {
    Give(1000000);
    auto* placement = Preview("service_toilet");
    ASSERT_NE(placement, nullptr);
    placement->OnConfirm();
    auto* badge = placement->gameObject()->GetComponentInChildren<ParkBuildings::DecorationNotification>(true);
    // The argument also includes inactive children, so the badge is found even while it is hidden.
    ASSERT_NE(badge, nullptr);
    Step(2);
    // Checked before the badge itself: a limit of 0 stands for nothing to buy and would make the
    // next lines pass or fail for the wrong reason.
    ASSERT_GT(badge->GetCurrencyLimit(), 0);
    EXPECT_TRUE(badge->IsShown()) << "a million covers the toilet's cheapest upgrade";
    EXPECT_TRUE(badge->m_notification->activeSelf());
    // Suppressing hides the icon although the upgrade can still be paid for.
    badge->SuppressNotification(true);
    EXPECT_FALSE(badge->m_notification->activeSelf());
    badge->SuppressNotification(false);
    // Takes away exactly what is left, so the balance is 0. No frame runs afterwards: the badge's
    // answer follows the money at once.
    ledger.ChangeCurrencyValue(Currencies::Currency::Gold, -Gold(), Currencies::CurrencyReason::Cheat);
    EXPECT_FALSE(badge->IsShown()) << "nothing left to pay with";
}

TEST_F(Placing, ABuildingWithoutModulesNeverShowsTheBadge) {
    auto* go = Engine::GameObject::Create("Badge");
    go->SetActive(false);
    auto* badge = go->AddComponent<ParkBuildings::DecorationNotification>();
    badge->m_notification = Engine::GameObject::Create("Icon", go->transform());
    w.container.InjectGameObject(go);
    go->SetActive(true);
    // Gold and limit are both 0 here, so comparing the two alone would call it affordable. A limit
    // of 0 has to count as nothing to show.
    EXPECT_EQ(badge->GetCurrencyLimit(), 0);
    EXPECT_FALSE(badge->m_notification->activeSelf());
}

// ---- mascots and stored level buildings -------------------------------------------------------

namespace {
// A mascot's placed object as its decoration template would make it.
DecorationPlacement* MakeMascot(PlacementTests::World& w, const VModules::GameConfiguration::ConfigLoader::Mascots& row) {
    // Named after its template with no number added, unlike the manager's copies. A second mascot
    // of the same row therefore meets the same entry in the save.
    auto* go = Engine::GameObject::Create(row.decoration);
    go->SetActive(false);
    go->SetLayer(kDecorationLayer);
    go->transform()->SetPosition({5, 5, 0});
    go->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.4f);
    auto* placement = go->AddComponent<DecorationPlacement>();
    // Marks the placement as a mascot before it wakes, which decides that confirming grants stars
    // by rarity and saves under the mascots' own label.
    placement->m_isMascot = true;
    placement->m_id = row.id;
    go->AddComponent<DraggableDecoration>()->m_selectable = true;
    go->AddComponent<PositionSaver>();
    w.container.InjectGameObject(go);
    go->SetActive(true);
    return placement;
}
}  // namespace

TEST_F(Placing, AMascotGrantsItsStarsOnceAndOnlyInTheMainPark) {
    ASSERT_FALSE(w.config.Mascots().empty());
    const auto& row = w.config.Mascots().front();
    Heard<GameEvents::MascotPlaced> placed;
    auto* first = MakeMascot(w, row);
    Step(2);
    first->ShowPlacementConfirmation();
    first->OnConfirm();
    const int64_t stars = ledger.GetCurrency(Currencies::Currency::Star);
    EXPECT_EQ(stars, DecorationPlacement::MascotStars(row.rarity));
    // Without this check the test would also pass for a rarity worth nothing, and the comparisons
    // below would prove nothing.
    EXPECT_GT(stars, 0);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(w.players.saves.back(), "摆放吉祥物");
    ASSERT_TRUE(w.Main().decorations && w.Main().decorations->contains(row.decoration));
    EXPECT_FALSE(first->IsActive);

    auto* again = MakeMascot(w, row);
    Step(2);
    again->OnConfirm();
    EXPECT_EQ(ledger.GetCurrency(Currencies::Currency::Star), stars) << "placed a second time: no stars";

    // The list of granted buildings is emptied so that the mascot looks new again. Only the park's
    // id can now hold the stars back.
    w.Main().addStarBuilds->clear();
    w.players.progress.currentParkId = std::string("spooky");
    auto* elsewhere = MakeMascot(w, row);
    Step(2);
    elsewhere->OnConfirm();
    EXPECT_EQ(ledger.GetCurrency(Currencies::Currency::Star), stars) << "outside the main park: never";
    w.players.progress.currentParkId = std::string("main");
}

TEST_F(Placing, ALevelBuildingThePlayerStoredIsRemovedAgainAtLoad) {
    // The list holds the names of the objects in the level, not building ids: it is Bench and not
    // deco_bench.
    w.Main().predefinedStashedBuildings.emplace(std::vector<std::string>{"Bench"});
    auto* level = Engine::GameObject::Create("Services");
    level->SetActive(false);
    auto* bench = Engine::GameObject::Create("Bench", level->transform());
    bench->AddComponent<ParkBuildings::Building>()->m_id = "deco_bench";
    bench->AddComponent<PositionSaver>();
    auto* kept = Engine::GameObject::Create("Toilet", level->transform());
    kept->AddComponent<ParkBuildings::Building>()->m_id = "service_toilet";
    kept->AddComponent<PositionSaver>();
    // The whole level is injected and woken at once, as a loaded one would be. The buildings then
    // need frames to find themselves on the list and leave.
    w.container.InjectGameObject(level);
    level->SetActive(true);
    Step(2);
    EXPECT_EQ(level->transform()->Find("Bench"), nullptr);
    // The toilet is built the same way but isn't on the list, so its staying shows that the
    // removal goes by name and doesn't sweep the level.
    EXPECT_NE(level->transform()->Find("Toilet"), nullptr);
}

TEST_F(Placing, ATrophyGrantsTwoHundredStarsPerTierAboveTheFirst) {
    ASSERT_FALSE(w.config.Trophies().empty());
    const auto& row = w.config.Trophies().front();
    struct Case {
        int32_t level;
        int64_t stars;
    };
    // The first tier gives nothing, and each one above it 200: level 3 gives (3 - 1) * 200 = 400.
    for (const Case& c : {Case{1, 0}, Case{3, 400}}) {
        // Cleared for each case, so that a grant noted in one can't hold back the stars of the
        // next.
        w.Main().addStarBuilds.reset();
        // The ledger keeps its stars from case to case, so only the difference is compared.
        const int64_t before = ledger.GetCurrency(Currencies::Currency::Star);
        auto data = std::make_shared<Mascot::TrophyProgressionData>();
        // Levels count from 1 and Bronze is the first tier, so level 3 is Bronze + 2. The
        // assertion below makes sure that both counts agree.
        data->tier = static_cast<Progression::TrophyTier>(static_cast<int32_t>(Progression::TrophyTier::Bronze) + c.level - 1);
        ASSERT_EQ(data->GetLevel(), c.level);
        w.players.progress.trophiesProgression.emplace();
        (*w.players.progress.trophiesProgression)[row.id] = data;
        auto* go = Engine::GameObject::Create(row.decorationTemplate);
        go->SetActive(false);
        go->transform()->SetPosition({5, 5, 0});
        go->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.4f);
        auto* placement = go->AddComponent<DecorationPlacement>();
        placement->m_isTrophy = true;
        placement->m_id = row.id;
        go->AddComponent<DraggableDecoration>()->m_selectable = true;
        go->AddComponent<PositionSaver>();
        w.container.InjectGameObject(go);
        go->SetActive(true);
        Step(2);
        // Made inside the loop, so each case starts from no events and expects exactly one.
        Heard<GameEvents::TrophyPlacedEvent> placed;
        placement->ShowPlacementConfirmation();
        placement->OnConfirm();
        EXPECT_EQ(ledger.GetCurrency(Currencies::Currency::Star) - before, c.stars) << "tier " << c.level;
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_EQ(w.players.saves.back(), "放置奖杯");
        EXPECT_TRUE(w.Main().decorations->contains(row.decorationTemplate));
        // The next case makes an object of the same name, so this one has to be gone first.
        Engine::GameObject::Destroy(go);
        Step(1);
    }
}

TEST_F(Placing, TheConfirmationShowsTheMoodPlateExactlyWhenTheBuildingHasMoodsToShow) {
    // The plate follows the emotion rules the upgrade panel uses (GetEmotionData).
    for (const char* id : {"food_popcorn", "service_toilet", "service_picnic", "deco_bush", "deco_bench"}) {
        auto* placement = Preview(id);
        ASSERT_NE(placement, nullptr) << id;
        ASSERT_NE(placement->m_confirmation, nullptr);
        EXPECT_TRUE(placement->m_confirmation->IsShown());
        auto* building = placement->gameObject()->GetComponentInChildren<ParkBuildings::Building>(true);
        ASSERT_NE(building, nullptr);
        // The expected answer comes from the emotion manager and not from a fixed list, so the
        // test keeps holding when the moods in the configuration change. No value means that the
        // plate must stay hidden.
        const auto rows = w.emotions->GetEmotionData(building->GetMoodData());
        EXPECT_EQ(placement->m_confirmation->IsEmotionPlateShown(), rows.has_value()) << id;
        if (rows) {
            EXPECT_FALSE(placement->m_confirmation->emotionText->text().empty()) << id;
        }
        // The frame after the cancel clears the copy away, so the next Preview picks up its own
        // and not this one.
        placement->OnCancel();
        Step(1);
    }
}
