// Service buildings in the running game: the start-up chain run in-process
// into the main park's level file, whose first area holds a bench, a toilet,
// a popcorn stand, a hot tub and a wishing well; the visitors walking in from
// the entrance use them, and the player collects the well and drags a bench.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "Engine/Audio/Audio.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Core/Paths.h"
#include "Engine/Window/Window.h"
#include "Engine/Core/World.h"
#include "Engine/DI/Context.h"
#include "Engine/Input/Input.h"
#include "Engine/Net/WebServices.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Publisher/Publisher.h"
#include "Engine/Scenes/SceneManager.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/UI/UI.h"
#include "Game/buildings/placed/Building.h"
#include "Game/buildings/modules/ModulesInfo.h"
#include "Game/buildings/services/ServiceBuildings.h"
#include "Game/buildings/services/ServiceEffects.h"
#include "Game/buildings/visuals/BuildingVisuals.h"
#include "Game/parks/draggables/Draggable.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/boot/startup/Scenes.h"
#include "Game/boot/startup/Startup.h"
#include "Game/boot/startup/scenes/GameScenes.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/parks/ParkLayout.h"
#include "Game/parks/ParkLevelManager.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "Game/types/TutorialStep.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "Game/visitors/spawning/VisitorSpawner.h"
#include "VEventManager/EventManager.h"

using namespace Bustlefield;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {


// Shared ground for the tests below. Each test launches the game, waits until the main park's
// level has started, takes its building from the first area and only then opens the entrance, so
// whatever must hold before visitors arrive is read first. From there RunUntil polls the live
// objects until the visitors have done what the test waits for, and the checks follow. The fixture
// itself listens on the event bus from SetUp to TearDown.
class ServicesChain : public TestSupport::InProcessGame {
protected:
    ServicesChain() : InProcessGame("services") {}
    void SetUp() override {
        // The base goes up before the listeners are added and comes down after they are removed,
        // so the handlers are subscribed only while the game harness exists.
        InProcessGame::SetUp();
        auto& bus = EventManager::Instance();
        bus.AddListener(EventDelegate<GameEvents::FlowableInstantiated>(this, &ServicesChain::OnInstantiated));
        bus.AddListener(EventDelegate<GameEvents::FlowableDeleted>(this, &ServicesChain::OnDeleted));
    }
    void TearDown() override {
        auto& bus = EventManager::Instance();
        // Removal is given a freshly built delegate, so it has to name the same object and method
        // as the one added in SetUp. The delegate points at this fixture, and one left behind
        // would be called on a destroyed test.
        bus.RemoveListener(EventDelegate<GameEvents::FlowableInstantiated>(this, &ServicesChain::OnInstantiated));
        bus.RemoveListener(EventDelegate<GameEvents::FlowableDeleted>(this, &ServicesChain::OnDeleted));
        InProcessGame::TearDown();
    }
    // Looks at the direct children of m_crowd and keeps those that carry a VisitorGeneric. m_crowd
    // must be set first, as it is dereferenced without a check. The list is a snapshot of raw
    // pointers, so callers that run frames should ask for it again.
    std::vector<Visitors::VisitorGeneric*> Crowd() const {
        std::vector<Visitors::VisitorGeneric*> out;
        for (auto* child : m_crowd->children())
            if (auto* v = child->gameObject()->GetComponent<Visitors::VisitorGeneric>()) out.push_back(v);
        return out;
    }

    void OnInstantiated(const GameEvents::FlowableInstantiated& e) { instantiated.insert(e.flowable); }
    void OnDeleted(const GameEvents::FlowableDeleted& e) { ++deleted; (void)e; }

    // The spawner of the level, switched on as for a player who built the first ride and whose buildings are placed.
    Visitors::VisitorSpawner* OpenTheEntrance(ParksSystem::ParkLayout* layout) {
        // This method hides the base's method of the same name, so the call has to be qualified or
        // it would recurse. A null result means either that the base could not open the entrance
        // or that the layout has no usable spawner.
        if (!InProcessGame::OpenTheEntrance(layout)) return nullptr;
        auto* spawner = layout->transform()->Find("Spawner");
        return spawner ? spawner->gameObject()->GetComponent<Visitors::VisitorSpawner>() : nullptr;
    }

    // Null until a test points it at the layout's "Visitors" node.
    Engine::Transform* m_crowd = nullptr;
    std::set<Visitors::IFlowable*> instantiated;
    int deleted = 0;
};

}  // namespace

TEST_F(ServicesChain, VisitorsWalkingTheFirstAreaUseItsBenchToiletFoodStandAndWell) {
    // Capturing starts before Launch so that the scan at the end also covers the lines written
    // during start-up.
    Engine::Log::Capture log;
    Launch();
    // The order of the conditions matters: Level() is tested for null before IsStarted() is called
    // on it.
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }));
    auto* layout = Level()->Resolve<ParksSystem::ParkLayout>();
    ASSERT_NE(layout, nullptr);
    m_crowd = layout->transform()->Find("Visitors");
    ASSERT_NE(m_crowd, nullptr);

    // The search starts at the first area's own node, so a bench or toilet of another area cannot
    // be picked up instead.
    auto* services = layout->transform()->Find("Areas/Area 1/Services");
    ASSERT_NE(services, nullptr);
    auto* bench = services->gameObject()->GetComponentInChildren<ParkBuildings::BenchVariableTime>();
    auto* toilet = services->gameObject()->GetComponentInChildren<ParkBuildings::Toilet>();
    auto* well = services->gameObject()->GetComponentInChildren<ParkBuildings::WishingWell>();
    auto* stand = services->gameObject()->GetComponentInChildren<ParkBuildings::FoodStand>();
    ASSERT_NE(stand, nullptr);
    ASSERT_NE(bench, nullptr);
    ASSERT_NE(toilet, nullptr);
    ASSERT_NE(well, nullptr);
    // Bound to their rows: the bench's seats, the toilet's three stalls, the well's ticket.
    ASSERT_TRUE(RunUntil([&] { return bench->Config() && toilet->Config() && well->Config(); }));
    // Whatever the type's name suggests, the bench in this level is expected to report a fixed
    // time.
    EXPECT_TRUE(bench->IsFixedTime());
    EXPECT_EQ(toilet->Users().size(), 3u);
    ASSERT_NE(well->GetModulesInfo(), nullptr);
    EXPECT_GT(well->GetModulesInfo()->TicketPrice(), 0);

    ASSERT_NE(OpenTheEntrance(layout), nullptr);
    EXPECT_EQ(stand->GetFoodType(), ParkBuildings::Food::Popcorn);
    // These latch with |=, because the visits may happen in different frames and to different
    // visitors. A bench visit seen early still counts when the toilet visit comes much later.
    bool sat = false, relieved = false, fed = false;
    ASSERT_TRUE(RunUntil([&] {
        for (auto* v : Crowd()) {
            sat |= v->HasVisited(bench->GetUniqueId());
            relieved |= v->HasVisited(toilet->GetUniqueId());
            // One visitor must hold popcorn and have visited this stand in the same poll; either
            // sign alone does not count as being fed.
            fed |= v->CurrentFood() == ParkBuildings::Food::Popcorn && v->HasVisited(stand->GetUniqueId());
        }
        // Waiting for the well's income as well guarantees that the collection below has something
        // to pay out.
        return sat && relieved && fed && well->AccumulatedIncome() > 0;
    }, 60 * 240)) << "bench " << sat << ", toilet " << relieved << ", stand " << fed << ", well " << well->AccumulatedIncome();
    EXPECT_LT(stand->Stock(), stand->StockCapacity());

    // The pile goes into the park's coins with one tap of the collect button.
    auto* currencies = Project<Currencies::IPlayerCurrencyManager>();
    ASSERT_NE(currencies, nullptr);
    const auto soft = currencies->GetCurrencyWithType(Currencies::CurrencyType::Soft);
    // Balance and pile are both read with no frame run before Collect, so no ticket can slip in
    // and the sum can be checked exactly: 500 coins and a pile of 30 must give 530.
    const int64_t before = currencies->GetCurrency(soft);
    const int64_t stored = well->AccumulatedIncome();
    ASSERT_TRUE(well->Collect());
    EXPECT_EQ(currencies->GetCurrency(soft), before + stored);
    for (auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find("[SceneFiles]"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("DI: nothing is bound"), std::string::npos) << line.text;
    }
}

// Catches the first bather as it sits down, checks what the tub shows and plays, then measures the
// game time until the seat is free again.
TEST_F(ServicesChain, TheFirstAreasHotTubSoaksAVisitorForItsWholeServiceTimeWithItsBubblingOn) {
    Engine::Log::Capture log;
    Launch();
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }));
    auto* layout = Level()->Resolve<ParksSystem::ParkLayout>();
    ASSERT_NE(layout, nullptr);
    auto* services = layout->transform()->Find("Areas/Area 1/Services");
    ASSERT_NE(services, nullptr);
    auto* tub = services->gameObject()->GetComponentInChildren<ParkBuildings::HotTub>();
    ASSERT_NE(tub, nullptr) << "the level places a hot tub";
    // The tub is bound to its data some time after the level starts, so the service time is read
    // only once the config and a seat count are there.
    ASSERT_TRUE(RunUntil([&] { return tub->Config() && tub->GetModulesInfo() && tub->GetModulesInfo()->Seats() > 0; }));
    ASSERT_TRUE(tub->IsFixedTime());
    const float soak = tub->Config()->serviceTime.secondsValue;
    ASSERT_GT(soak, 0.f);
    auto* ambient = tub->m_ambientSound.Get();
    ASSERT_NE(ambient, nullptr);
    // This has to be checked before the entrance opens, while nobody can be in the tub yet.
    EXPECT_FALSE(ambient->activeSelf()) << "quiet while empty";

    ASSERT_NE(OpenTheEntrance(layout), nullptr);
    Visitors::VisitorGeneric* bather = nullptr;
    int32_t seat = -1;
    ASSERT_TRUE(RunUntil([&] {
        // Goes by index because the seat number is needed later to find the matching bather
        // picture.
        for (size_t i = 0; i < tub->Occupants().size(); ++i)
            if (auto* v = tub->Occupants()[i].visitor.Get()) {
                bather = v;
                seat = static_cast<int32_t>(i);
                return true;
            }
        return false;
    }, 60 * 240)) << "a visitor walking the first area's column sits in the tub";
    // Taken after the poll has noticed the bather, so it may lie slightly later than the real
    // moment of sitting down.
    const float seatedAt = Engine::Time::time();
    EXPECT_FALSE(bather->gameObject()->activeSelf()) << "hidden in the water";
    // Guards the indexing below. A seat still at -1 would turn into a huge unsigned value and fail
    // here too.
    ASSERT_LT(static_cast<size_t>(seat), tub->m_visitorsInSeats.size());
    EXPECT_TRUE(tub->m_visitorsInSeats[static_cast<size_t>(seat)]->activeSelf()) << "its bather picture shows";
    EXPECT_TRUE(ambient->activeSelf());
    auto* bubbling = ambient->GetComponent<ParkBuildings::ServiceAmbientSound>();
    ASSERT_NE(bubbling, nullptr);
    // The source may not exist at first, so it is tested before isPlaying. Time spent waiting here
    // still counts towards the soak, since seatedAt is already taken.
    ASSERT_TRUE(RunUntil([&] { return bubbling->Source() && bubbling->Source()->isPlaying(); }, 600)) << "the bubbling plays";
    EXPECT_TRUE(bubbling->Source()->loop());

    // Many frames pass before the release, so the bather is held through a Ref and checked for
    // null before its last use, not kept as a raw pointer.
    Engine::Ref<Visitors::VisitorGeneric> held(bather);
    ASSERT_TRUE(RunUntil([&] { return tub->SeatOf(held.Get()) < 0; }, 60 * 60));
    const float soaked = Engine::Time::time() - seatedAt;
    // The two steps of slack cover the late start of the measurement. With a soak of 10 s and a
    // step of 0.02 s, anything from 9.96 s to 11 s passes.
    EXPECT_GE(soaked, soak - 2 * Engine::Time::fixedDeltaTime()) << "never released before its time";
    EXPECT_LE(soaked, soak + 1.0f);
    ASSERT_NE(held.Get(), nullptr);
    EXPECT_TRUE(held->gameObject()->activeSelf()) << "back on the road";
    EXPECT_TRUE(held->HasVisited(tub->GetUniqueId()));
    EXPECT_TRUE(log.Contains("[Seats] service_hot_tub"));
    for (auto& line : log.Lines()) EXPECT_EQ(line.text.find("[SceneFiles]"), std::string::npos) << line.text;
}

// Goes through the real input path: the camera is centred on the button and the click lands at its
// screen position. Visitors keep paying meanwhile, so the balance is checked against the sum of
// the change events and not against the pile alone.
TEST_F(ServicesChain, AClickOnTheWellsCollectButtonPaysItsPileWithTheCoinsBurst) {
    Launch(true);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 20000));
    auto* layout = Level()->Resolve<ParksSystem::ParkLayout>();
    ASSERT_NE(layout, nullptr);
    auto* well = layout->transform()->Find("Areas/Area 1/Services")->gameObject()->GetComponentInChildren<ParkBuildings::WishingWell>();
    ASSERT_NE(well, nullptr);
    ASSERT_NE(well->m_collectButton, nullptr);
    ASSERT_NE(OpenTheEntrance(layout), nullptr);
    ASSERT_TRUE(RunUntil([&] { return well->AccumulatedIncome() > 0; }, 60 * 240));
    ASSERT_NE(well->m_collectVisuals.Get(), nullptr);
    EXPECT_TRUE(well->m_collectVisuals->activeInHierarchy()) << "the button shows while coins wait";
    ASSERT_NE(well->CollectVFX(), nullptr) << "the collect effect waits under its point";

    auto* currencies = Project<Currencies::IPlayerCurrencyManager>();
    ASSERT_NE(currencies, nullptr);
    const auto soft = currencies->GetCurrencyWithType(Currencies::CurrencyType::Soft);
    struct WellIncome {
        Currencies::Currency soft{};
        int64_t delta = 0;
        int64_t allDelta = 0;  // visitors keep paying their tickets around the click
        int collections = 0;
        void On(const GameEvents::CurrencyChanged& e) {
            // Counted before the early return, so soft coins of any reason go in here, while delta
            // and collections take the well's alone. A pile of 30 and a ticket of 5 during the
            // click give a delta of 30, an allDelta of 35 and a balance of before + 35.
            if (e.currency == soft) allDelta += e.delta;
            if (e.reason != Currencies::CurrencyReason::WishingWell) return;
            delta += e.delta;
            ++collections;
        }
    } income;
    // Set before subscribing, or the first events would be compared with a default currency.
    income.soft = soft;
    EventManager::Instance().AddListener(EventDelegate<GameEvents::CurrencyChanged>(&income, &WellIncome::On));

    // The camera over the well, then a click on its button.
    auto* cam = Engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    const Engine::Vector3 button = well->m_collectButton->TapPosition();
    const Engine::Vector3 camAt = cam->transform()->position();
    // The camera keeps its own z and moves only across the park.
    cam->transform()->SetPosition({button.x, button.y, camAt.z});
    Engine::World::Instance().RunFrame();
    // The balance is read and allDelta cleared with no frame between them, so both count from the
    // same moment.
    const int64_t before = currencies->GetCurrency(soft);
    income.allDelta = 0;  // what the camera's frame paid is in `before` already
    const int64_t stored = well->AccumulatedIncome();
    // The button's position is read again because a frame has run since the camera was moved.
    const auto screen = cam->WorldToScreenPoint(well->m_collectButton->TapPosition());
    // The screen point counts y from the bottom and the click from the top, so y is flipped: at a
    // height of 720, a y of 200 becomes 520.
    Click(static_cast<int>(screen.x), cam->pixelHeight() - static_cast<int>(screen.y));
    EventManager::Instance().RemoveListener(EventDelegate<GameEvents::CurrencyChanged>(&income, &WellIncome::On));

    // One collection of the whole pile (and of any coin tossed during the click's frames);
    // visitors may toss again right after it.
    EXPECT_EQ(income.collections, 1);
    // Only a lower bound, as a coin tossed during the click's frames may join the pile before it
    // is collected.
    EXPECT_GE(income.delta, stored);
    EXPECT_EQ(currencies->GetCurrency(soft), before + income.allDelta);
    auto* burst = well->CollectVFX()->GetComponentInChildren<Engine::ParticleSystem>();
    ASSERT_NE(burst, nullptr);
    // Either sign will do, since a short burst can stop playing while its particles are still in
    // the air.
    EXPECT_TRUE(burst->isPlaying() || burst->particleCount() > 0) << "the coins burst";
}

// Notes who is sitting before the drag, then follows those same visitors through the start of the
// drag, a few frames of it and the drop.
TEST_F(ServicesChain, DraggingABenchHidesItsSittersAndDroppingItSeatsThemAgain) {
    Launch();
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }));
    auto* layout = Level()->Resolve<ParksSystem::ParkLayout>();
    ASSERT_NE(layout, nullptr);
    auto* bench = layout->transform()->Find("Areas/Area 1/Services")->gameObject()->GetComponentInChildren<ParkBuildings::BenchVariableTime>();
    ASSERT_NE(bench, nullptr);
    // The player's benches carry a draggable on their own object; this one gets the same.
    auto* draggable = bench->gameObject()->AddComponent<ParksSystem::Draggable>();
    ASSERT_NE(OpenTheEntrance(layout), nullptr);
    ASSERT_TRUE(RunUntil([&] { return bench->Load() > 0; }, 60 * 240));
    std::vector<Engine::Ref<Visitors::VisitorGeneric>> sitters;
    for (auto& s : bench->Occupants())
        if (auto* v = s.visitor.Get()) sitters.emplace_back(v);
    // With no sitters the loops below would pass without checking anything.
    ASSERT_FALSE(sitters.empty());

    // No frame runs before the check, so the sitters must be hidden within this call itself.
    draggable->OnDragStarted();
    for (auto& v : sitters) EXPECT_FALSE(v->gameObject()->activeSelf()) << "hidden while the bench moves";
    Engine::World::Instance().RunFrames(3);
    for (auto& v : sitters) {
        // Hidden while the drag lasts, unless its time was up meanwhile: then it walks on, visible.
        EXPECT_EQ(v->gameObject()->activeSelf(), bench->SeatOf(v.Get()) < 0);
    }
    // Again no frame follows, so showing the sitters and putting them back must both happen inside
    // this call.
    draggable->OnDragStopped();
    for (auto& v : sitters) {
        if (!v.Get() || bench->SeatOf(v.Get()) < 0) continue;  // its time may have been up meanwhile
        EXPECT_TRUE(v->gameObject()->activeSelf()) << "shown again";
        // The seat object is looked up by the sitter's seat index together with the bench's seat
        // count. If the bench has no seat set, or no object is found, the position check is
        // skipped.
        auto* seatObject = bench->m_seatsPerLevel ? bench->m_seatsPerLevel->GetSeat(bench->SeatOf(v.Get()), bench->GetModulesInfo()->Seats()) : nullptr;
        if (seatObject) {
            const auto at = seatObject->transform()->position();
            // Each axis may be off by 0.15: for a seat at x = 2, a sitter between 1.85 and 2.15
            // passes.
            EXPECT_NEAR(v->Position().x, at.x, 0.15f);
            EXPECT_NEAR(v->Position().y, at.y, 0.15f) << "back on its seat";
        }
    }
}
