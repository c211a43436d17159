// A ride's construction on the built-in teacups row: the purchase behind the
// placement step, the build date in and outside the main park, the end of
// the build, the opening with its stars, an evolution from its start to its
// reopening, the shard tiers and the upgrade notice's limit; and the
// construction site's stages and crew. The ride stands on a slot of a small
// level built in code; the whole road through the slots manager and the
// level's huts is the chain test's.
#include <gtest/gtest.h>

#include <limits>

#include "tests/Game/parks/slots/PlacementWorld.h"

#include "Engine/Core/Log.h"
#include "Engine/Scenes/SceneFile.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/Renderer.h"
#include "Game/actions/PlayerActions.h"
#include "Game/platform_bridge/IStatisticsReports.h"
#include "Game/analytics/PublisherStatistics.h"
#include "Game/buildings/attractions/Attraction.h"
#include "Game/buildings/attractions/RideStepButtons.h"
#include "Game/buildings/placement/DecorationPlacement.h"
#include "VModules/Buttons/VButtonUI.h"
#include "Game/buildings/construction/UnderConstruction.h"
#include "Game/buildings/queues/BuildingModule.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/park_features/GiftEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/events/buildings/ConstructionEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/services/SubscriptionEvents.h"
#include "Game/economy/PlayerCurrencyManager.h"
#include "Game/platform_bridge/TjManager.h"
#include "Game/types/TutorialStep.h"

using namespace Bustlefield;
using namespace Bustlefield::ParkBuildings;
using Engine::DateTime;
using PlacementTests::Heard;
using VEventManager::EventManager;

namespace {

constexpr const char* kRide = "ride_teacups";
// A fixed start time makes the build and evolution dates exact offsets from it, independent of the
// machine's clock.
const DateTime kT0 = DateTime::FromUnixMilliseconds(1773144000000LL);

// Time stands still until a test assigns a new value to now, so a build can be checked just before
// and exactly at its date. Local and UTC time are the same here.
class ManualServerClock : public Clock::IServerTimerManager {
public:
    DateTime now = kT0;
    bool UTCTimeReliable() const override { return true; }
    bool LocalTimeReliable() const override { return true; }
    bool Enable() const override { return true; }
    void SetEnable(bool) override {}
    Clock::TimeZonePtr CurrentTimeZone() const override { return nullptr; }
    DateTime GetCurrentDateTime() const override { return now; }
    DateTime GetCurrentDateTimeUtc() const override { return now; }
};

// The result is positive when b is the later date.
double SecondsBetween(DateTime a, DateTime b) { return (b - a).TotalSeconds(); }

// The publisher statistics sent, one line each: the event id and its attributes.
class StatisticsRecorder : public Qn::TjBase {
public:
    // The recorder doesn't own the list it writes to, so the list must live for as long as the
    // recorder is installed.
    explicit StatisticsRecorder(std::vector<std::string>* trace) : m_trace(trace) {}
    // A purchase with one attribute becomes "self_buy item_id=ride_teacups". An event without
    // attributes leaves just its id.
    void TJCustomEvent(const std::string& eventId, const std::optional<Qn::TextMap>& attributes) override {
        std::string line = eventId;
        if (attributes)
            for (const auto& [k, v] : *attributes) line += " " + k + "=" + v;
        m_trace->push_back(line);
    }

private:
    std::vector<std::string>* m_trace;
};

// The fixture puts a real ledger, real player actions and the statistics listener over a test
// world with a hand-set clock. Tests prepare the saved record, build a ride on the selected slot,
// drive it by events, buttons or ticks, and then read back the record, saves and balances.
class RideConstruction : public ::testing::Test {
protected:
    void SetUp() override {
        // The recorder goes in before the listener is initialized, so nothing that is reported
        // from then on is missed.
        if (auto* tj = Qn::TjManager::Instance()) tj->mInterface = std::make_unique<StatisticsRecorder>(&statistics);
        publisherStatistics.Construct(&reports);
        publisherStatistics.Initialize();  // the purchase reaches the statistics as the game's own listener hears it
        Config::SetInstance(&w.config);
        RegisterConstructionKinds();
        ledger = std::make_shared<Currencies::PlayerCurrencyManager>(&w.players, &w.parks, &w.config);
        // The container gets plain pointers to the ledger and the clock. The fixture owns both, so
        // they last for the whole test.
        w.container.Bind<Currencies::IPlayerCurrencyManager>().FromInstance(ledger.get());
        w.container.Bind<Clock::IServerTimerManager>().FromInstance(&clock);
        // The construction sites from their shipped templates, as the base parks' factory makes them.
        w.container.Bind<UnderConstructionFactory>()
            .FromMethod([](Engine::DI::Container& c) {
                // The inner function is kept by the factory and runs after this call has returned,
                // so it carries the container's address by value.
                Engine::DI::Container* context = &c;
                return std::make_shared<UnderConstructionFactory>([context](const std::string& name, Engine::Transform* parent) {
                    // A template that can't be read yields no object, and the factory then returns
                    // null instead of a half-made site.
                    auto document = Engine::SceneFiles::ReadTemplateFile(name);
                    auto* go = document ? context->InstantiatePrefab(
                                              [&](Engine::Transform* p) { return Engine::SceneFiles::Instantiate(*document, p); }, parent)
                                        : nullptr;
                    return go ? go->GetComponent<UnderConstruction>() : nullptr;
                });
            })
            .AsSingle();
        // The player's intents over this container, as the park's context binds them.
        w.container.Bind<Actions::IPlayerActions>()
            .FromMethod([](Engine::DI::Container& c) { return std::make_shared<Actions::PlayerActions>(c); })
            .AsSingle();
        // The list of completed steps is optional in the save, so it is created before the first
        // step is added. Later code in the tests dereferences it without checking.
        auto& done = w.players.progress.completedTutorials;
        if (!done) done.emplace();
        done->push_back(Tutorial::TutorialStep::BuildAttraction);
        w.players.progress.currentParkId = "main";
        level = Engine::GameObject::Create("Level");
        // The number in the name matters: a placement here is saved as "Slot 3" with slot index 3,
        // while the placement event carries the 0-based 2.
        slot = Engine::GameObject::Create("Slot 3", level->transform())->AddComponent<ParksSystem::Slot>();
        // A purchase takes its slot from the session's selection, so without this step a
        // confirmation would only log an error.
        ParksSystem::SlotsManager::SelectSlot(&w.session, slot);
    }
    // The bridge and the config holder are global and outlive the fixture. Both are detached here,
    // since they would otherwise keep pointers to the statistics list and the world's config after
    // those are gone.
    void TearDown() override {
        if (auto* tj = Qn::TjManager::Instance()) tj->mInterface = std::make_unique<Qn::TjBase>();
        Config::SetInstance(nullptr);
    }

    // This is the live record of the main park, not a copy, so a test can shorten a date or set a
    // flag through it. It stays the main park's even when the current park is another one.
    std::shared_ptr<Progress::BuildingsData> Record() { return w.Main().GetBuildingData(kRide); }
    // A positive amount is added to the balance. The tests use it to hand the player gold before a
    // purchase.
    void Pay(int64_t gold) { ledger->ChangeCurrencyValue(Currencies::Currency::Gold, gold, Currencies::CurrencyReason::Purchase); }
    int64_t Stars() const { return ledger->GetCurrency(Currencies::Currency::Star); }

    // The teacups as their template builds them: the hub above, the ride with its picture.
    Attraction* MakeRide() {
        // With nothing to add to the hub, the ride gets no step markers and so no step buttons.
        return MakeRideUnder([](Engine::GameObject*, BuildingModule*) {});
    }
    // The callable receives the root and its hub before the ride exists and before anything is
    // activated, so whatever it adds is there when the ride sets itself up.
    template <class Dress>
    Attraction* MakeRideUnder(Dress dress) {
        auto* root = Engine::GameObject::Create("prefab_ride_teacups", level->transform());
        // The order counts: the root is inactive while its parts are added and injected, then it
        // is activated, and one frame lets it start. A ride activated earlier would run without
        // its services.
        root->SetActive(false);
        dress(root, root->AddComponent<BuildingModule>());
        auto* go = Engine::GameObject::Create("Ride", root->transform());
        auto* ride = go->AddComponent<Attraction>();
        ride->m_id = kRide;
        go->AddComponent<Engine::CircleCollider2D>()->SetRadius(1.5f);
        Engine::GameObject::Create("Sprite", go->transform())->AddComponent<Engine::SpriteRenderer>();
        w.container.InjectGameObject(root);
        root->SetActive(true);
        w.Frames(1);
        return ride;
    }
    // The teacups with the template's three step markers above the hub.
    Attraction* MakeRideWithMarkers() {
        auto* ride = MakeRideUnder([](Engine::GameObject* root, BuildingModule* hub) {
            // The name decides which field of the hub receives the marker, and the last name falls
            // through to the reopen button. The markers start hidden, and the ride's step decides
            // which one shows.
            for (const char* name : {"PlacementPanel", "OpenButton", "ReopenButton"}) {
                auto* marker = Engine::GameObject::Create(name, root->transform());
                marker->transform()->SetLocalPosition({0, 2.2f, 0});
                marker->SetActive(false);
                (std::string(name) == "PlacementPanel" ? hub->placementPanel : std::string(name) == "OpenButton" ? hub->openButton
                                                                                                                    : hub->reopenButton) = marker;
            }
        });
        return ride;
    }
    // The teacups standing alone, without a hub (as the carousel does).
    Attraction* MakeBareRide() {
        // The same order as for the ride with a hub, but the ride sits on the root itself, so its
        // hub pointer stays null.
        auto* go = Engine::GameObject::Create("prefab_ride_teacups", level->transform());
        go->SetActive(false);
        auto* ride = go->AddComponent<Attraction>();
        ride->m_id = kRide;
        go->AddComponent<Engine::CircleCollider2D>()->SetRadius(1.5f);
        w.container.InjectGameObject(go);
        go->SetActive(true);
        w.Frames(1);
        return ride;
    }
    // The record is changed before the ride is made, so the ride starts up already open and
    // working.
    Attraction* OpenRide() {
        auto record = Record();
        record->locked = false;
        record->opened = true;
        return MakeRide();
    }

    // The ledger and the statistics sender are declared after the world and the list they use, so
    // they are destroyed first.
    PlacementTests::World w;
    std::vector<std::string> statistics;
    Qn::TjStatisticsReports reports;  // the run's sender, over the bridge's recorder
    Analytics::PublisherStatistics publisherStatistics;
    // The game's own reports among the statistics (the ledger's token changes left out).
    std::vector<std::string> SelfReports() const {
        // A line is kept when "self_" stands at its very start; the same text further along
        // doesn't count.
        std::vector<std::string> out;
        for (const auto& line : statistics)
            if (line.rfind("self_", 0) == 0) out.push_back(line);
        return out;
    }
    ManualServerClock clock;
    std::shared_ptr<Currencies::PlayerCurrencyManager> ledger;
    Engine::GameObject* level = nullptr;
    ParksSystem::Slot* slot = nullptr;
};

// Notes how many saves had been asked for when the construction ended.
struct BuiltWatch {
    // An entry of 0 means that the construction ended before any save was asked for since the list
    // was last cleared.
    PlacementTests::Players* players = nullptr;
    std::vector<size_t> savesAtBuilt;
    void On(const GameEvents::BuildingBuilt&) { savesAtBuilt.push_back(players->saves.size()); }
};

}  // namespace

// Three cases run through one ride. The first ride of the main park is finished at once, a later
// one takes 600 s x 0.5 = 300 s, and in another park the speed doesn't count, so it takes the full
// 600 s.
TEST_F(RideConstruction, ALockedRidePaysItsPriceAndBuildsByTheParkRule) {
    struct Case {
        const char* name;
        const char* parkId;
        bool anotherPlaced;
        double expectedSeconds;  // 0: built at once
        bool taskDone;           // the task-board step of the tutorial is completed
        bool giftStarts;         // the unlock-build gift starts
    };
    // Teacups: buildTime 600 s; building speed 0.5 counts only in the main park.
    const Case cases[] = {
        {"first ride of the main park", "main", false, 0, false, false},
        {"main park with a ride placed", "main", true, 300, true, true},
        {"another park", "spooky", false, 600, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& done = *w.players.progress.completedTutorials;
        // Every earlier entry of the step is removed first, so a case that needs it uncompleted
        // doesn't inherit it from the case before.
        std::erase(done, Tutorial::TutorialStep::Task);
        if (c.taskDone) done.push_back(Tutorial::TutorialStep::Task);
        statistics.clear();
        Heard<GameEvents::UnlockBuildGiftStartEvent> gifts;
        Heard<GameEvents::UpdateCanBuildNotificationEvent> notices;
        w.players.progress.buildingSpeed = 0.5f;
        w.players.progress.currentParkId = c.parkId;
        // A second placed ride is what makes the main park's build take time; without it the ride
        // counts as the first.
        if (c.anotherPlaced) w.Main().SetAttractionPlaced("ride_carousel", true, "Slot 1");
        // The list is emptied before the purchase so that the count taken at the end of the build
        // starts from zero.
        w.players.saves.clear();
        Pay(5000);
        auto* ride = MakeRide();
        ASSERT_TRUE(ride->Locked());
        EXPECT_FALSE(ride->IsWorking());
        BuiltWatch watch{&w.players, {}};
        EventManager::Instance().AddListener(VEventManager::EventDelegate<GameEvents::BuildingBuilt>(&watch, &BuiltWatch::On));
        Heard<GameEvents::BuildingPlaced> placed;
        // Gold left from earlier cases stays in the ledger, so the price is checked as a
        // difference and not as an absolute balance.
        const int64_t gold = ledger->GetCurrency(Currencies::Currency::Gold);

        ride->OnConfirmPlacement();

        // The watch lives on the stack of this pass, so it has to leave the shared event manager
        // before the pass ends.
        EventManager::Instance().RemoveListener(VEventManager::EventDelegate<GameEvents::BuildingBuilt>(&watch, &BuiltWatch::On));
        auto record = Record();
        EXPECT_EQ(ledger->GetCurrency(Currencies::Currency::Gold), gold - 800);
        EXPECT_FALSE(record->locked);
        // The record numbers slots as the scene names them, from 1, unlike the placement event
        // checked below.
        EXPECT_EQ(record->slotIndex, 3);
        EXPECT_EQ(w.Main().placedBuildings->at(kRide), "Slot 3") << "the placement is in the save before it is raised";
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_EQ(placed.events[0].slotIndex, 2) << "the event's slot index is 0-based: Slot 3";
        EXPECT_EQ(SelfReports(), std::vector<std::string>{"self_buy item_id=ride_teacups"}) << "the paid purchase is reported once";
        EXPECT_EQ(gifts.size(), c.giftStarts ? 1u : 0u);
        EXPECT_EQ(notices.size(), 1u);
        EXPECT_NEAR(SecondsBetween(kT0, record->buildDate), c.expectedSeconds, 1e-3);
        ASSERT_FALSE(w.players.saves.empty());
        EXPECT_EQ(w.players.saves.back(), "开始建造设施");
        EXPECT_FALSE(w.players.remoteSaves.back());
        // A zero build time takes another path: the end of the build is raised inside the
        // confirmation itself, ahead of the save, and the ride then waits to be opened.
        if (c.expectedSeconds == 0) {
            ASSERT_EQ(watch.savesAtBuilt.size(), 1u);
            EXPECT_EQ(watch.savesAtBuilt[0], 0u) << "built before the construction's save";
            EXPECT_FALSE(record->building);
            EXPECT_TRUE(ride->ShouldOpen()) << "it waits for the open button";
        } else {
            EXPECT_TRUE(watch.savesAtBuilt.empty());
            EXPECT_TRUE(record->building);
            ASSERT_NE(ride->ConstructionSite(), nullptr) << "the construction site stands in its place";
            // The date reached, the ride's own frame ends the build.
            Heard<GameEvents::BuildingBuilt> built;
            // One second before the date a tick must change nothing. At exactly the date the next
            // tick ends the build, so the comparison includes equality.
            clock.now = record->buildDate.AddSeconds(-1);
            ride->Tick(0.1f);
            EXPECT_EQ(built.size(), 0u);
            clock.now = record->buildDate;
            ride->Tick(0.1f);
            ASSERT_EQ(built.size(), 1u);
            // The event for a finished build carries the 1-based slot index, so Slot 3 is 3 here
            // though the placement event said 2.
            EXPECT_EQ(built.events[0].slotIndex, 3);
            EXPECT_FALSE(built.events[0].skipped);
            EXPECT_FALSE(record->building);
            // The site may be gone or merely hidden; both count as no longer standing there.
            EXPECT_EQ(ride->ConstructionSite() ? ride->ConstructionSite()->activeSelf() : false, false);
        }
        EXPECT_FALSE(ride->IsWorking()) << "not opened yet";
        // The ride's parent is the hub's root, so the whole building goes, not just the ride. The
        // frame after it lets the destruction finish before the next case.
        Engine::GameObject::Destroy(ride->transform()->parent()->gameObject());
        w.Frames(1);
        // The next case starts from a fresh record.
        record->locked = true;
        record->building = false;
        record->buildDate = DateTime::MinValue();
        w.Main().SetAttractionPlaced(kRide, false, "");
        w.Main().SetAttractionPlaced("ride_carousel", false, "Slot 1");
        clock.now = kT0;
    }
}

TEST_F(RideConstruction, WithoutTheGoldTheShortagePopupNamesThePriceAndNothingChanges) {
    auto* ride = MakeRide();
    Heard<Popups::OpenPopupRequest> popups;
    ride->OnConfirmPlacement();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups.events[0].popup, Popups::Popup::LackSoftCurrency);
    ASSERT_TRUE(popups.events[0].metadata);
    // The cast must name the exact stored type: a price stored as a plain int would throw here
    // even if its value were 800.
    EXPECT_EQ(std::any_cast<int64_t>(popups.events[0].metadata->at("elementPrice")), 800);
    EXPECT_TRUE(Record()->locked);
    EXPECT_TRUE(w.players.saves.empty());
}

// The ride's id in the free list pays for one copy and is taken out on use. The balance never
// changes, so there is neither a currency event, a notice nor a purchase report.
TEST_F(RideConstruction, AFreeFirstCopyIsConsumedWithoutPaymentOrNotice) {
    w.players.progress.firstFreeBuildings.emplace(std::vector<std::string>{kRide});
    // With another ride placed the build takes time, so the record can still be seen in its
    // building state after the confirmation.
    w.Main().SetAttractionPlaced("ride_carousel", true, "Slot 1");
    auto* ride = MakeRide();
    Heard<GameEvents::UpdateCanBuildNotificationEvent> notices;
    Heard<GameEvents::CurrencyChanged> changes;
    ride->OnConfirmPlacement();
    EXPECT_TRUE(w.players.progress.firstFreeBuildings->empty());
    EXPECT_TRUE(Record()->building);
    EXPECT_EQ(notices.size(), 0u);
    EXPECT_EQ(changes.size(), 0u);
    EXPECT_TRUE(SelfReports().empty()) << "a free copy is no purchase";
}

TEST_F(RideConstruction, WithoutASelectedSlotNothingIsPaid) {
    Engine::Log::Capture log;
    // There is gold enough, so the cleared slot is the one thing that stops the purchase.
    Pay(5000);
    auto* ride = MakeRide();
    w.session.ClearSlot();
    ride->OnConfirmPlacement();
    EXPECT_EQ(ledger->GetCurrency(Currencies::Currency::Gold), 5000);
    EXPECT_TRUE(Record()->locked);
    bool logged = false;
    for (auto& line : log.Lines()) logged |= line.text.find("Trying to build an attraction without a selected slot") != std::string::npos;
    EXPECT_TRUE(logged);
}

// Stars follow the record's rarity, from 100 for Common to 1000 for Events, but the current park
// decides first: the same Events ride pays 0 outside the main park.
TEST_F(RideConstruction, OpeningSavesRemotelyAndPaysTheStarsOfItsRarityInTheMainParkOnly) {
    struct Case {
        Gacha::Rarity rarity;
        const char* parkId;
        int64_t stars;
    };
    const Case cases[] = {{Gacha::Rarity::Common, "main", 100}, {Gacha::Rarity::Rare, "main", 250},
                          {Gacha::Rarity::Epic, "main", 500},   {Gacha::Rarity::Events, "main", 1000},
                          {Gacha::Rarity::Events, "spooky", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.parkId) + " rarity " + std::to_string(static_cast<int>(c.rarity)));
        auto record = Record();
        // Unlocked, not building and not opened is the state in which a ride waits for its
        // opening. The flag is set back in each pass because the previous one opened the ride.
        record->locked = false;
        record->opened = false;
        record->rarity = c.rarity;
        w.players.progress.currentParkId = c.parkId;
        auto* ride = MakeRide();
        ASSERT_TRUE(ride->ShouldOpen());
        // Stars pile up over the cases, so each reward is measured from the balance just before
        // the opening.
        const int64_t before = Stars();
        w.players.saves.clear();
        w.players.remoteSaves.clear();
        ride->OnTapAttractionOpen();
        EXPECT_TRUE(record->opened);
        EXPECT_EQ(Stars() - before, c.stars);
        ASSERT_EQ(w.players.saves.size(), 1u);
        EXPECT_EQ(w.players.saves[0], "建造设施完成");
        EXPECT_TRUE(w.players.remoteSaves[0]);
        EXPECT_TRUE(ride->IsWorking());
        Engine::GameObject::Destroy(ride->transform()->parent()->gameObject());
        w.Frames(1);
    }
}

TEST_F(RideConstruction, AnEvolutionClosesTheRideAndItsReopeningAppliesItAndSaves) {
    auto* ride = OpenRide();
    ASSERT_TRUE(ride->IsWorking());
    // The event carries only a plain pointer, so this shared pointer keeps the evolution alive for
    // the rest of the test.
    auto evolution = w.manager.GetEvolutionByLevel(kRide, 2);
    ASSERT_NE(evolution, nullptr);
    Heard<GameEvents::BuildingEvolvedEvent> evolved;
    Heard<GameEvents::EvolutionFinished> finished;
    Heard<GameEvents::RideShardsSpentEvent> shards;
    Heard<GameEvents::CameraMove> camera;
    Heard<Popups::OpenPopupRequest> popups;

    EventManager::Instance().Raise(
        GameEvents::EvolutionStarted{.buildingId = kRide, .evolution = evolution.get(), .actionTarget = nullptr});
    auto record = Record();
    EXPECT_TRUE(record->evolving);
    // The level is raised as soon as the evolution starts. Until the reopening, the evolving and
    // reopened flags tell that it isn't in use yet.
    EXPECT_EQ(record->evolutionLevel, 2);
    EXPECT_NEAR(SecondsBetween(kT0, record->evolveDate), evolution->evolutionTime().secondsValue, 1e-3);
    ASSERT_FALSE(w.players.saves.empty());
    EXPECT_EQ(w.players.saves.back(), "开始升级设施");
    EXPECT_FALSE(w.players.remoteSaves.back());
    EXPECT_FALSE(ride->IsWorking());
    ASSERT_NE(ride->EvolutionSite(), nullptr);
    // A shortened date (an ad skip) only moves the timer: no second site.
    Engine::GameObject* site = ride->EvolutionSite();
    // The record changes first and the event follows, because the event carries no date: the ride
    // reads the new one from its record.
    record->evolveDate = kT0.AddSeconds(10);
    EventManager::Instance().Raise(GameEvents::BuildingSkipTime{.buildingId = kRide});
    EXPECT_EQ(ride->EvolutionSite(), site);
    EXPECT_EQ(evolved.size(), 0u);

    // The timer ends at the shortened date, 10 s after the start. That finishes the evolution but
    // leaves the ride closed until a separate reopening.
    clock.now = kT0.AddSeconds(10);
    ride->Tick(0.1f);
    EXPECT_EQ(evolved.size(), 1u);
    EXPECT_FALSE(record->evolving);
    EXPECT_FALSE(record->reopened);
    EXPECT_TRUE(ride->ShouldReopen());
    EXPECT_FALSE(ride->IsWorking()) << "wrapped until it is reopened";

    // Balances and save lists are taken afresh, so the checks below see just what the reopening
    // does: one remote save and the stars of one ride.
    const int64_t stars = Stars();
    w.players.saves.clear();
    w.players.remoteSaves.clear();
    ride->OnReopenButton();
    EXPECT_TRUE(record->reopened);
    ASSERT_EQ(finished.size(), 1u);
    ASSERT_EQ(finished.events[0].evolutions.size(), 1u);
    EXPECT_EQ(finished.events[0].evolutions[0]->evolutionStep(), 2);
    EXPECT_EQ(Stars() - stars, 100) << "a Common ride in the main park";
    ASSERT_EQ(w.players.saves.size(), 1u);
    EXPECT_EQ(w.players.saves[0], "升级设施完成");
    EXPECT_TRUE(w.players.remoteSaves[0]);
    ASSERT_EQ(shards.size(), 1u);
    // Shards are reported at the reopening by the level reached: 20 for level 2, where unlocking
    // the ride at level 1 reports 10.
    EXPECT_EQ(shards.events[0].value, 20) << "the tier of level 2";
    EXPECT_EQ(shards.events[0].reason, "evolution");
    EXPECT_EQ(camera.size(), 1u);
    ASSERT_FALSE(popups.events.empty());
    EXPECT_EQ(popups.events.back().popup, Popups::Popup::Evolved);
    EXPECT_TRUE(ride->IsWorking());
}

// One ride walks through all its steps, and after each the three buttons are compared together, so
// a button left over from the step before fails the check too.
TEST_F(RideConstruction, TheButtonsOverTheRideShowInItsStepsAndTheirTapsReachIt) {
    Pay(5000);
    w.Main().SetAttractionPlaced("ride_carousel", true, "Slot 1");  // not the park's first ride: it takes its time
    auto* ride = MakeRideWithMarkers();
    auto* hub = ride->m_buildingModule;
    // Inactive children are included in the search, since the buttons may be hidden at this
    // moment.
    auto* buttons = hub->gameObject()->GetComponentInChildren<RideStepButtons>(true);
    ASSERT_TRUE(buttons && buttons->placement && buttons->openButton && buttons->reopenButton);
    auto shown = [&] {
        // The two buttons are judged with their parents' state, so one that is active under a
        // hidden parent counts as not shown.
        return std::vector<bool>{buttons->placement->IsShown(), buttons->openButton->gameObject()->activeInHierarchy(),
                                 buttons->reopenButton->gameObject()->activeInHierarchy()};
    };
    using Shown = std::vector<bool>;  // placement panel, open button, reopen button
    EXPECT_EQ(shown(), (Shown{true, false, false})) << "locked";
    ride->OnTap();
    EXPECT_TRUE(Record()->locked) << "a tap on the ride is no confirmation";

    // Invoking the button's tap event stands in for a player's touch and takes the same listeners.
    // No frame has to run before the state is read.
    buttons->placement->confirmButton->OnTap().Invoke();
    auto record = Record();
    ASSERT_TRUE(record->building);
    EXPECT_EQ(shown(), (Shown{false, false, false})) << "building";
    clock.now = record->buildDate;
    ride->Tick(0.1f);
    EXPECT_EQ(shown(), (Shown{false, true, false})) << "built, waiting to be opened";
    ride->OnTap();
    EXPECT_FALSE(record->opened) << "a tap on the wrapped ride opens nothing";

    buttons->openButton->OnTap().Invoke();
    EXPECT_TRUE(record->opened);
    EXPECT_EQ(shown(), (Shown{false, false, false})) << "open";

    // The pointer returned by the lookup is a temporary that lives to the end of this whole
    // statement, so the plain pointer in the event stays valid while the listeners run.
    EventManager::Instance().Raise(GameEvents::EvolutionStarted{
        .buildingId = kRide, .evolution = w.manager.GetEvolutionByLevel(kRide, 2).get(), .actionTarget = nullptr});
    EXPECT_EQ(shown(), (Shown{false, false, false})) << "evolving";
    // The skipped timer ends the evolution at once with the clock unmoved, unlike the skip-time
    // event, which just has the date read again.
    EventManager::Instance().Raise(GameEvents::BuildingTimerSkipped{.buildingId = kRide});
    EXPECT_EQ(shown(), (Shown{false, false, true})) << "evolved, waiting to be reopened";
    buttons->reopenButton->OnTap().Invoke();
    EXPECT_TRUE(record->reopened);
    EXPECT_EQ(shown(), (Shown{false, false, false})) << "reopened";
    EXPECT_TRUE(ride->IsWorking());
}

// Two situations share this test. Without markers there is no button to press, so a tap on the
// ride must open it; with a destroyed ride, a button left on the hub must do nothing.
TEST_F(RideConstruction, AHubWithoutStepMarkersGetsNoButtonsAndItsTapOpensAndAGoneRideTakesNoTaps) {
    // Built and waiting to be opened, with no place for an open button: the tap opens it.
    auto record = Record();
    record->locked = false;
    record->opened = false;
    // A ride built without markers is what allows the tap to open it. A ride with an open button
    // ignores the same tap.
    auto* plain = MakeRide();
    EXPECT_EQ(plain->m_buildingModule->gameObject()->GetComponentInChildren<RideStepButtons>(true), nullptr);
    EXPECT_FALSE(plain->HasStepButtons());
    plain->OnTap();
    EXPECT_TRUE(record->opened);
    Engine::GameObject::Destroy(plain->transform()->parent()->gameObject());
    w.Frames(1);
    // The second half needs a ride that can still be bought, so the record is locked again before
    // the next one is made.
    record->locked = true;
    record->opened = false;

    Pay(5000);
    auto* ride = MakeRideWithMarkers();
    auto* buttons = ride->m_buildingModule->gameObject()->GetComponentInChildren<RideStepButtons>(true);
    ASSERT_TRUE(buttons && buttons->placement);
    // Only the ride is destroyed, not its parent, so the hub and its buttons survive and can still
    // be pressed. The gold is there, so an unchanged balance shows that the tap reached nothing.
    Engine::GameObject::Destroy(ride->gameObject());
    w.Frames(1);
    buttons->placement->confirmButton->OnTap().Invoke();
    EXPECT_TRUE(Record()->locked);
    EXPECT_EQ(ledger->GetCurrency(Currencies::Currency::Gold), 5000);
}

TEST_F(RideConstruction, ARideWithoutAHubCarriesItsOwnButtonsThroughItsSteps) {
    Pay(5000);
    w.Main().SetAttractionPlaced("ride_carousel", true, "Slot 1");
    auto* ride = MakeBareRide();
    ASSERT_EQ(ride->m_buildingModule, nullptr);
    auto* buttons = ride->GetComponentInChildren<RideStepButtons>(true);
    // Without a hub the ride makes a full set of buttons itself, with no markers to guide it, and
    // the set knows that it belongs to the ride.
    ASSERT_TRUE(buttons && buttons->OwnedByRide() && buttons->placement && buttons->openButton && buttons->reopenButton);
    auto shown = [&] {
        return std::vector<bool>{buttons->placement->IsShown(), buttons->openButton->gameObject()->activeInHierarchy(),
                                 buttons->reopenButton->gameObject()->activeInHierarchy()};
    };
    using Shown = std::vector<bool>;  // placement panel, open button, reopen button
    EXPECT_EQ(shown(), (Shown{true, false, false})) << "locked";
    buttons->placement->confirmButton->OnTap().Invoke();
    auto record = Record();
    ASSERT_TRUE(record->building);
    EXPECT_EQ(shown(), (Shown{false, false, false})) << "building";
    clock.now = record->buildDate;
    ride->Tick(0.1f);
    EXPECT_EQ(shown(), (Shown{false, true, false})) << "built";
    // Having its own open button, the ride ignores a tap on its body, just as a ride whose hub has
    // markers does.
    ride->OnTap();
    EXPECT_FALSE(record->opened) << "its button, not a tap, opens it";
    buttons->openButton->OnTap().Invoke();
    EXPECT_TRUE(record->opened);
    EventManager::Instance().Raise(GameEvents::EvolutionStarted{
        .buildingId = kRide, .evolution = w.manager.GetEvolutionByLevel(kRide, 2).get(), .actionTarget = nullptr});
    EventManager::Instance().Raise(GameEvents::BuildingTimerSkipped{.buildingId = kRide});
    EXPECT_EQ(shown(), (Shown{false, false, true})) << "evolved";
    buttons->reopenButton->OnTap().Invoke();
    EXPECT_TRUE(record->reopened);
    EXPECT_EQ(shown(), (Shown{false, false, false})) << "reopened";
    EXPECT_TRUE(ride->IsWorking());
}

TEST_F(RideConstruction, TwoModuleUpgradesInQuickSuccessionPlayOneUpgradeEffect) {
    auto* ride = OpenRide();
    ASSERT_NE(ride->m_buildingModule, nullptr);
    // An uneven scale, unlike the default of one, shows that the hub's value really reaches the
    // effect.
    ride->m_buildingModule->upgradeParticlesScale = {1.5f, 1.5f, 1};
    auto module = w.manager.GetModule("ride_teacups_ticket");
    ASSERT_NE(module, nullptr);
    // The effect is found by name among the ride's direct children, and null means that none is
    // attached.
    auto burst = [&]() -> Engine::Transform* {
        for (auto* child : ride->transform()->children())
            if (child->gameObject()->name() == "AttractionUpgrade") return child;
        return nullptr;
    };
    // Counting, where the search above stops at the first match, reveals a second effect laid over
    // the first.
    auto effectsAtRide = [&] {
        int n = 0;
        for (auto* child : ride->transform()->children()) n += child->gameObject()->name() == "AttractionUpgrade" ? 1 : 0;
        return n;
    };
    auto upgrade = [&] {
        EventManager::Instance().Raise(GameEvents::BuildingUpgraded{.buildingId = kRide,
                                                                    .buildingConfig = ride->Config(),
                                                                    .moduleId = module->id(),
                                                                    .moduleInfo = module.get()});
    };
    upgrade();
    ASSERT_TRUE(ride->UpgradeEffectPlaying());
    EXPECT_EQ(effectsAtRide(), 1);
    ASSERT_NE(burst(), nullptr);
    EXPECT_EQ(burst()->localScale(), (Engine::Vector3{1.5f, 1.5f, 1})) << "the hub's scale fits the burst to the ride";
    // The first effect is still attached, so this upgrade leaves the count at 1 instead of 2.
    upgrade();
    EXPECT_EQ(effectsAtRide(), 1) << "the second upgrade plays none while the first effect runs";
    // The effect's second of particles over, it goes back to the pool and the next upgrade plays again.
    w.Frames(70);
    EXPECT_FALSE(ride->UpgradeEffectPlaying());
    EXPECT_EQ(effectsAtRide(), 0);
    upgrade();
    EXPECT_EQ(effectsAtRide(), 1);
}

// A level below 1 or beyond the row's list used to read outside the tiers.
TEST_F(RideConstruction, AShardTierOutsideTheRowsListIsLoggedAndNotReported) {
    // Level 0 lies below the first tier, 1 is the first tier, and 6 lies beyond the end of the
    // row's list. Only the middle one may report shards.
    for (int level : {0, 1, 6}) {
        SCOPED_TRACE(level);
        auto record = Record();
        record->evolutionLevel = level;
        auto* ride = MakeRide();
        Heard<GameEvents::RideShardsSpentEvent> shards;
        Engine::Log::Capture log;
        // A free copy lets the ride be built without gold, so the tier lookup is reached at each
        // level. The build uses the entry up, so each pass adds it again.
        auto& free = w.players.progress.firstFreeBuildings;
        if (!free) free.emplace();
        free->push_back(kRide);
        ride->TryToBuild();
        if (level == 1) {
            ASSERT_EQ(shards.size(), 1u);
            EXPECT_EQ(shards.events[0].value, 10);
            EXPECT_EQ(shards.events[0].reason, "unlock_ride");
        } else {
            // An unusable level must not stop the build with a bad read: no shards are reported,
            // and a log line tells why.
            EXPECT_EQ(shards.size(), 0u);
            bool logged = false;
            for (auto& line : log.Lines()) logged |= line.text.find("no shard tier") != std::string::npos;
            EXPECT_TRUE(logged);
        }
        Engine::GameObject::Destroy(ride->transform()->parent()->gameObject());
        w.Frames(1);
        // The build has unlocked and placed the ride, so the record and the placement are put back
        // before the next level is tried.
        record->locked = true;
        record->building = false;
        w.Main().SetAttractionPlaced(kRide, false, "");
    }
}

TEST_F(RideConstruction, WithEveryModuleMaxedAndNoPayableEvolutionTheLimitIsTheLargestAmount) {
    auto* ride = OpenRide();
    // Once each module is at its maximum and no evolution can be paid with shards, nothing is left
    // to buy. The two assertions confirm that state before the limit is read.
    for (const auto& module : w.manager.GetBuilding(kRide)->modules) w.manager.MaximizeModule(kRide, module);
    ASSERT_TRUE(w.manager.AreAllModulesMaximized(kRide));
    ASSERT_FALSE(w.manager.CanEvolveWithShards(kRide));
    EXPECT_EQ(ride->GetCurrencyLimit(), std::numeric_limits<int64_t>::max());
    // The number written out pins the limit to a signed 64-bit value; a narrower type would fail
    // here.
    EXPECT_EQ(ride->GetCurrencyLimit(), 9223372036854775807LL);
}

// ---- the construction site ---------------------------------------------------------------------

namespace {

// These tests need no players, ledger or slots. They run on the bare world, which is reset before
// and after each test so that no site is left to hear the next one's events.
class Site : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        RegisterConstructionKinds();
    }
    void TearDown() override { Engine::World::Instance().Reset(); }

    UnderConstruction* MakeSite(int figures) {
        auto* go = Engine::GameObject::Create("Site");
        // The site stands away from the origin so that world and local positions differ: figure 1
        // at local (1, 1) must be reported at (11, 6).
        go->transform()->SetPosition({10, 5, 0});
        auto* visuals = go->AddComponent<UnderConstructionVisuals>();
        for (int i = 0; i < 3; ++i) {
            auto* stage = Engine::GameObject::Create("Stage" + std::to_string(i), go->transform());
            // Only the first stage is visible at the start, which matches stage 0 of the visuals.
            stage->SetActive(i == 0);
            visuals->m_evolutionsObj.emplace_back(stage);
        }
        for (int i = 0; i < figures; ++i) {
            auto* figure = Engine::GameObject::Create("Builder" + std::to_string(i), go->transform());
            figure->transform()->SetLocalPosition({static_cast<float>(i), 1, 0});
            visuals->m_buildersFirstStage.emplace_back(figure);
        }
        auto* site = go->AddComponent<UnderConstruction>();
        // The visuals and the building id are set before the first frame runs, so the site starts
        // with both.
        site->underConstructionVisuals = visuals;
        site->SetBuilding("ride_teacups");
        Engine::World::Instance().RunFrame();
        return site;
    }
};

}  // namespace

TEST_F(Site, AHundredSecondBuildReachesStageOneAt34SecondsAndStageTwoAt67) {
    auto* site = MakeSite(3);
    Heard<GameEvents::SubscriptionRequest> requests;
    Heard<Builders::ConstructionFirstStageFinishedEvent> stages;
    // The arguments are the finish date, the whole build time and the current time. With 100 s in
    // all and nothing elapsed, the stage timers fall 34 s and 67 s after the start.
    site->UnderConstructionStarted(kT0.AddSeconds(100), 100.f, kT0);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests.events[0].subscription, GameEvents::Subscription::Construction);
    // The stage name is joined to the building's id, so timers of different rides don't answer for
    // each other.
    EXPECT_EQ(requests.events[0].id, "Secondride_teacups");
    EXPECT_NEAR(SecondsBetween(kT0, requests.events[0].date), 34, 1e-3);
    EXPECT_EQ(requests.events[1].id, "Thirdride_teacups");
    EXPECT_NEAR(SecondsBetween(kT0, requests.events[1].date), 67, 1e-3);

    auto* visuals = site->underConstructionVisuals;
    auto& bus = EventManager::Instance();
    bus.Raise(
        GameEvents::SubscriptionExpired{.subscription = GameEvents::Subscription::Cinema, .id = "Secondride_teacups"});
    EXPECT_EQ(visuals->CurrentStage(), 0) << "only construction timers count";
    // The later timer is raised first on purpose: the site jumps from stage 0 straight to stage 2,
    // and the stage in between is never shown.
    bus.Raise(GameEvents::SubscriptionExpired{.subscription = GameEvents::Subscription::Construction,
                                              .id = "Thirdride_teacups"});
    EXPECT_EQ(visuals->CurrentStage(), 2);
    EXPECT_TRUE(visuals->m_evolutionsObj[2]->activeSelf());
    EXPECT_FALSE(visuals->m_evolutionsObj[0]->activeSelf());
    // Both timers expire at once for a site shown late: a lower stage never goes back.
    bus.Raise(GameEvents::SubscriptionExpired{.subscription = GameEvents::Subscription::Construction,
                                              .id = "Secondride_teacups"});
    EXPECT_EQ(visuals->CurrentStage(), 2);
    EXPECT_FALSE(visuals->m_evolutionsObj[1]->activeSelf());
    // The early Cinema expiry isn't counted, while the late second-stage one is, although it no
    // longer changes the picture.
    EXPECT_EQ(stages.size(), 2u) << "each expiry tells the builders";
}

TEST_F(Site, AJustStartedBuildSendsTheFigurePositionsAndTheFiguresReturnAsBuildersLand) {
    auto* site = MakeSite(3);
    Heard<Builders::ConstructionJustStartedEvent> started;
    Heard<Builders::ConstructionInProcessEvent> inProcess;
    site->UnderConstructionStarted(kT0.AddSeconds(100), 100.f, kT0);
    ASSERT_EQ(started.size(), 1u);
    ASSERT_EQ(started.events[0].buildersPositions.size(), 3u);
    // The figures hide while the flying crew is on its way. Their world positions, (10, 6), (11,
    // 6) and (12, 6), are sent as the landing points.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(started.events[0].buildersPositions[static_cast<size_t>(i)], Engine::Vector3(10.f + static_cast<float>(i), 6, 0));
        EXPECT_FALSE(site->underConstructionVisuals->m_buildersFirstStage[static_cast<size_t>(i)]->activeSelf());
    }
    // The builder's number is the index of the figure to show, so builder 1 landing brings back
    // the second figure and leaves the first hidden.
    EventManager::Instance().Raise(Builders::BuilderArrivedToConstructionEvent{.builderNum = 1});
    EXPECT_TRUE(site->underConstructionVisuals->m_buildersFirstStage[1]->activeSelf());
    EXPECT_FALSE(site->underConstructionVisuals->m_buildersFirstStage[0]->activeSelf());
    // A site shown more than 5 s after its finish date finds the crew already there.
    site->UnderConstructionStarted(kT0, 100.f, kT0.AddSeconds(6));
    EXPECT_EQ(inProcess.size(), 1u);
    EXPECT_EQ(started.size(), 1u);
}

TEST_F(Site, AnEvolutionSiteCallsFourBuildersWithinFiveSecondsOfItsStart) {
    // The site has no figures of its own, so the four landing points all fall back to the site's
    // position.
    auto* site = MakeSite(0);
    Heard<Builders::ConstructionJustStartedEvent> started;
    Heard<Builders::ConstructionInProcessEvent> inProcess;
    Heard<GameEvents::SubscriptionRequest> requests;
    // The second argument is the current time: 3 s after the start still counts as just started,
    // while 6 s in the call below is past the 5 s limit.
    site->EvolutionStarted(kT0, kT0.AddSeconds(3));
    ASSERT_EQ(started.size(), 1u);
    ASSERT_EQ(started.events[0].buildersPositions.size(), 4u);
    for (const auto& p : started.events[0].buildersPositions) EXPECT_EQ(p, Engine::Vector3(10, 5, 0));
    site->EvolutionStarted(kT0, kT0.AddSeconds(6));
    EXPECT_EQ(inProcess.size(), 1u);
    EXPECT_EQ(requests.size(), 0u) << "an evolution site has no stage timers";
}
