// The parks registry and its special-park schedule over a small parks sheet,
// a save in memory and a game clock the tests move.
#include <gtest/gtest.h>

#include <limits>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/FixedServerClock.h"
#include "tests/support/WorldRunner.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Game/config/Config.h"
#include "Game/config/ConfigEvents.h"
#include "Game/core/IAsyncProcessor.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"
#include "Game/parks/ParksManager.h"
#include "Game/persistence/AdsData.h"
#include "Game/persistence/AnalyticsUserData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "VEventManager/EventManager.h"
#include "tests/support/FakePlayerService.h"

using namespace Bustlefield;
using Bustlefield::ParksSystem::ParksManager;
using Bustlefield::ParksSystem::ParkType;
using Currencies::Currency;
using Engine::DateTime;
using VEventManager::EventDelegate;
using VEventManager::EventManager;
namespace P = Bustlefield::Progress;

namespace {

constexpr int kDay = 86400;

// main; the first special park "spooky" (1 day announced, 7 days open, its
// own soft currency); a persistent "space"; a weekly dated "fair".
const char* kSheet = R"json({
  "settings": [{"id": "s", "firstSpecialParkId": "spooky", "firstSpecialParkExpansionId": "main_area_3"}],
  "parks": [
    {"id": "main", "parkType": 1, "parkContent": "main", "softCurrency": 0, "hardCurrency": 1, "specialCurrency": 2,
     "initialCurrencies": "{Gold:500}", "levelScene": "MainParkLevel"},
    {"id": "spooky", "parkType": 2, "parkContent": "spooky", "softCurrency": 4, "hardCurrency": 1, "specialCurrency": 2,
     "initialCurrencies": "{Special:300}", "parkAnnouncementDuration": 86400, "parkDuration": 604800,
     "goalRewards": "100:[a,b],250:[c]", "tokens": "5:act(KEY),3-30:ad(KEY)", "tournamentId": "tournament_spooky",
     "levelScene": "SpookyParkLevel"},
    {"id": "space", "parkType": 3, "parkContent": "space", "softCurrency": 3, "hardCurrency": 1, "specialCurrency": 2,
     "initialCurrencies": "{Cash:400}"},
    {"id": "fair", "parkType": 2, "parkContent": "fair", "softCurrency": 5, "hardCurrency": 1, "specialCurrency": 2,
     "initialAnnouncementDate": "01/01/2026 00:00:00", "triggeringFrequence": 604800,
     "parkAnnouncementDuration": 86400, "parkDuration": 604800, "goalRewards": "100", "tokens": "0:act(KEY)"}
  ],
  "parksContent": [{"id": "main", "worldMapUnlockAreaId": "main_area_2"}, {"id": "spooky"}, {"id": "space"}, {"id": "fair"}]
})json";

struct FakePlayers : TestSupport::FakePlayerService {
    // As the save does it: the record becomes current, then the notice.
    void SetCurrentPark(const std::string& parkId) override {
        progress.currentParkId = parkId;
        progress.currentParkData = progress.parksData->at(parkId);
        if (currentParkLoaded) currentParkLoaded(parkId);
    }
};

using WorldRunner = TestSupport::WorldRunner;

// The game clock, moved by the tests.
// The game clock, standing where the test puts it.
struct FakeClock : TestSupport::FixedServerClock {
    FakeClock() : FixedServerClock(*DateTime::FromCalendar(2026, 5, 1, 12, 0, 0)) {}
};

class Parks : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        Engine::World::Instance().SetManualFrameStep(0.25);
        config.UpdateConfig(Config::ConfigDataNew::FromJson(kSheet));
        players.progress.parksData.emplace();
        players.progress.parksFinished.emplace();
        players.progress.obscuredCurrencies.emplace();
        for (auto c : {Currency::Gold, Currency::Gems, Currency::Emeralds, Currency::Cash, Currency::Special})
            (*players.progress.obscuredCurrencies)[c] = 1000;
        AddRecord("main");
        EventManager::Instance().AddListener(EventDelegate<GameEvents::CurrencyChanged>(this, &Parks::OnCurrencyChanged));
    }
    void TearDown() override {
        EventManager::Instance().RemoveListener(EventDelegate<GameEvents::CurrencyChanged>(this, &Parks::OnCurrencyChanged));
        if (manager) manager->Dispose();
        manager.reset();
        Engine::World::Instance().SetManualFrameStep(1.0 / 60.0);
        Engine::World::Instance().Reset();
    }
    void OnCurrencyChanged(const GameEvents::CurrencyChanged& e) {
        ++currencyChanges;
        changes.push_back(e);
    }

    std::shared_ptr<P::ParkData> AddRecord(const std::string& id) {
        auto record = std::make_shared<P::ParkData>();
        (*players.progress.parksData)[id] = record;
        return record;
    }
    void Finished(const std::string& id, DateTime finish) {
        auto f = std::make_shared<P::ParkFinishedData>();
        f->parkId = id;
        f->parkFinishDate = finish;
        players.progress.parksFinished->push_back(f);
    }
    int64_t Balance(Currency c) { return players.progress.obscuredCurrencies->at(c); }

    // The manager started, the configuration announced, and the session entering `park`.
    void Start(const std::string& park = "main") {
        manager = std::make_unique<ParksManager>(&players, &config, &clock, &runner);
        manager->Initialize();
        auto log = [this](const char* name) { return [this, name](const std::string& id) { notices.push_back(std::string(name) + ":" + id); }; };
        manager->ParkAvailable().Add(this, log("available"));
        manager->ParkAnnouncementCountdownFinished().Add(this, log("opened"));
        manager->ParkCountdownFinished().Add(this, log("closed"));
        manager->ParkCleared().Add(this, log("cleared"));
        manager->ErrorUpdatingPark().Add(this, log("refused"));
        manager->CurrentParkUpdated().Add(this, [this] { notices.push_back("updated"); });
        EventManager::Instance().Raise(Configs::ConfigLoadedEvent{});
        manager->UpdateCurrentPark(park);
    }
    void Run(double seconds) { Engine::World::Instance().RunSeconds(seconds); }
    // The clock jumps (as a resume re-fetch does) and a few frames run.
    void Advance(double seconds) {
        clock.now = clock.now.AddSeconds(seconds);
        Run(2.5);
    }
    int Count(const std::string& notice) const { return static_cast<int>(std::count(notices.begin(), notices.end(), notice)); }

    Config config;
    FakePlayers players;
    FakeClock clock;
    WorldRunner runner;
    std::unique_ptr<ParksManager> manager;
    std::vector<std::string> notices;
    int currencyChanges = 0;
    std::vector<GameEvents::CurrencyChanged> changes;
};

}  // namespace

TEST_F(Parks, TheRegistryHoldsOneDefinitionPerRowInSheetOrder) {
    Start();
    ASSERT_NE(manager->Parks(), nullptr);
    std::vector<std::string> ids;
    for (auto& [id, park] : *manager->Parks()) ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<std::string>{"main", "spooky", "space", "fair"}));

    const auto* spooky = manager->FindPark("spooky");
    EXPECT_EQ(spooky->parkType, ParkType::Special);
    EXPECT_EQ(spooky->triggerParkExpansionId, "main_area_3");
    EXPECT_EQ(manager->FindPark("fair")->triggerParkExpansionId, "");
    EXPECT_EQ(manager->FindPark("main")->triggerParkExpansionId, "");
    ASSERT_EQ(spooky->ParkGoals.size(), 2u);
    EXPECT_EQ(spooky->ParkGoals[1].tokens, 250);
    ASSERT_EQ(spooky->ParkTokens.size(), 2u);
    EXPECT_EQ(spooky->ParkTokens[1].TokensLimit, 30);
    EXPECT_FALSE(spooky->initialAnnouncementDate);
    EXPECT_FALSE(manager->FindPark("main")->parkDuration);
    // A malformed goals or tokens text leaves those lists empty; the park is still there.
    EXPECT_TRUE(manager->FindPark("fair")->ParkGoals.empty());
    EXPECT_TRUE(manager->FindPark("fair")->ParkTokens.empty());
    EXPECT_EQ(*manager->FindPark("fair")->initialAnnouncementDate, *DateTime::FromCalendar(2026, 1, 1));
    EXPECT_EQ(manager->ParksContent()->size(), 4u);

    EXPECT_EQ(manager->GetParkByTournamentId("tournament_spooky"), "spooky");
    Engine::Log::Capture log;
    EXPECT_EQ(manager->GetParkByTournamentId("nope"), "");
    bool logged = false;
    for (auto& l : log.Lines()) logged |= l.text.find("Could not find park with tournament id: nope.") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(Parks, SwitchingParks) {
    Start();
    ASSERT_EQ(manager->CurrentPark()->id, "main");
    EXPECT_EQ(Balance(Currency::Gold), 1000);  // the main park never adds its balances
    notices.clear();

    // The current park or an unknown id: only the refusal.
    for (const char* id : {"main", "atlantis"}) {
        manager->UpdateCurrentPark(id);
        EXPECT_EQ(notices, std::vector<std::string>{std::string("refused:") + id});
        EXPECT_EQ(manager->CurrentPark()->id, "main");
        EXPECT_EQ(players.progress.currentParkId.value_or(""), "main");
        notices.clear();
    }
    EXPECT_FALSE(players.progress.parksData->contains("atlantis"));

    // The first visit of a persistent park adds its starting balance once, silently.
    manager->UpdateCurrentPark("space");
    EXPECT_EQ(notices, std::vector<std::string>{"updated"});
    EXPECT_EQ(Balance(Currency::Cash), 1400);
    EXPECT_TRUE(players.progress.parksData->at("space")->parkVisited);
    EXPECT_EQ(players.progress.currentParkId.value_or(""), "space");
    manager->UpdateCurrentPark("main");
    manager->UpdateCurrentPark("space");
    EXPECT_EQ(Balance(Currency::Cash), 1400);
    EXPECT_EQ(currencyChanges, 0);
    EXPECT_EQ(players.analytics.dateTimeEventParkLastConection, DateTime());

    // Every switch to a special park stamps the analytics date.
    manager->UpdateCurrentPark("spooky");
    EXPECT_EQ(Balance(Currency::Special), 1300);
    EXPECT_EQ(players.analytics.dateTimeEventParkLastConection, clock.now);
    manager->UpdateCurrentPark("main");
    clock.now = clock.now.AddSeconds(60);
    manager->UpdateCurrentPark("spooky");
    EXPECT_EQ(players.analytics.dateTimeEventParkLastConection, clock.now);
    EXPECT_EQ(Balance(Currency::Special), 1300);
}

TEST_F(Parks, AFirstVisitsStartingBalanceStopsAtTheLargestBalance) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    (*players.progress.obscuredCurrencies)[Currency::Cash] = kMax - 100;
    Start();
    manager->UpdateCurrentPark("space");
    EXPECT_EQ(Balance(Currency::Cash), kMax) << "400 more than a balance 100 below the largest";
}

TEST_F(Parks, ARecordMadeWithoutADateStartsAfterItsAnnouncementFromNow) {
    Start();
    manager->UpdateCurrentPark("spooky");
    auto record = players.progress.parksData->at("spooky");
    EXPECT_EQ(record->parkStartDate, clock.now.AddSeconds(kDay));
    EXPECT_EQ(record->parkFinishDate, clock.now.AddSeconds(8 * kDay));
    // Without a duration the record keeps its default dates and never closes.
    manager->UpdateCurrentPark("space");
    EXPECT_EQ(players.progress.parksData->at("space")->parkFinishDate, DateTime());
    EXPECT_FALSE(manager->IsParkCloseConditionAccomplished("space"));
}

TEST_F(Parks, ADatedOpeningUsesItsScheduledDateAsBase) {
    // The first special park is done and the main park is past its area: dated parks may open.
    players.progress.parksData->at("main")->unlockedAreas = std::vector<std::string>{"main_area_1", "main_area_3"};
    Finished("spooky", *DateTime::FromCalendar(2026, 1, 1));
    const DateTime d = *DateTime::FromCalendar(2026, 4, 30);  // a Thursday of the weekly schedule
    clock.now = d.AddSeconds(3600);
    Start();
    EXPECT_EQ(manager->SpecialParkAvailable(), "fair");
    EXPECT_EQ(Count("available:fair"), 1);
    auto record = players.progress.parksData->at("fair");
    EXPECT_EQ(record->parkStartDate, d.AddSeconds(kDay));
    EXPECT_EQ(record->parkFinishDate, d.AddSeconds(8 * kDay));
    EXPECT_TRUE(manager->PendingParks().empty());
}

TEST_F(Parks, ClearingAFinishedPark) {
    Start();
    manager->UpdateCurrentPark("spooky");
    manager->UpdateCurrentPark("main");
    auto record = players.progress.parksData->at("spooky");
    const int64_t held = Balance(Currency::Special);
    ASSERT_GT(held, 0);
    Engine::Log::Capture log;
    manager->ClearPark("spooky");
    ASSERT_EQ(players.progress.parksFinished->size(), 1u);
    const auto& first = *players.progress.parksFinished->at(0);
    EXPECT_EQ(first.parkId.value_or(""), "spooky");
    EXPECT_EQ(first.parkStartDate, record->parkStartDate);
    EXPECT_EQ(first.parkFinishDate, record->parkFinishDate);
    EXPECT_TRUE(first.triggeredByProgression);
    EXPECT_FALSE(players.progress.parksData->contains("spooky"));
    // Its own soft currency ends; the hard and special currencies it shares with main stay.
    EXPECT_EQ(Balance(Currency::Special), 0);
    EXPECT_EQ(Balance(Currency::Gems), 1000);
    EXPECT_EQ(Balance(Currency::Emeralds), 1000);
    // The reset is heard as the one change it is, in the park the player is in.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].currency, Currency::Special);
    EXPECT_EQ(changes[0].delta, -held);
    EXPECT_EQ(changes[0].reason, Currencies::CurrencyReason::ParkFinished);
    EXPECT_EQ(changes[0].parkId, "main");
    // The balances around it, which the reports read.
    EXPECT_EQ(changes[0].before, held);
    EXPECT_EQ(changes[0].after, 0);
    EXPECT_EQ(Count("cleared:spooky"), 1);
    bool logged = false;
    for (auto& l : log.Lines()) logged |= l.text.find("[SpecialParks]: Clear park: parkId=spooky") != std::string::npos;
    EXPECT_TRUE(logged);

    // A later opening is not the first; the same opening is not written twice.
    AddRecord("spooky")->parkFinishDate = clock.now.AddSeconds(100);
    manager->ClearPark("spooky");
    AddRecord("spooky")->parkFinishDate = clock.now.AddSeconds(100);
    manager->ClearPark("spooky");
    ASSERT_EQ(players.progress.parksFinished->size(), 2u);
    EXPECT_EQ(changes.size(), 1u) << "a balance already at 0 changes nothing";
    EXPECT_FALSE(players.progress.parksFinished->at(1)->triggeredByProgression);
}

TEST_F(Parks, TheNextAnnouncementIsTheRunningWindowUnlessFinished) {
    // I = 1 January 00:00, weekly, now 20 January 12:00: the window of 15 January runs until the 23rd.
    clock.now = *DateTime::FromCalendar(2026, 1, 20, 12, 0, 0);
    Start();
    const DateTime jan15 = *DateTime::FromCalendar(2026, 1, 15);
    const DateTime jan22 = *DateTime::FromCalendar(2026, 1, 22);
    EXPECT_EQ(manager->GetNextOpeningAnnouncementDate("fair"), jan15);
    Finished("fair", manager->GetParkCloseDateFromAnnouncementDate("fair", jan15));
    EXPECT_EQ(manager->GetNextOpeningAnnouncementDate("fair"), jan22);
    players.progress.parksFinished->clear();
    clock.now = *DateTime::FromCalendar(2025, 12, 1);  // before I: I itself
    EXPECT_EQ(manager->GetNextOpeningAnnouncementDate("fair"), *DateTime::FromCalendar(2026, 1, 1));
    // The examination queued the dated park; it waits for the first special park.
    ASSERT_EQ(manager->PendingParks().size(), 1u);
    EXPECT_EQ(manager->PendingParks().front().ParkId(), "fair");
    EXPECT_TRUE(manager->DatedOpeningRunning());
    EXPECT_EQ(manager->SpecialParkAvailable(), "");
}

TEST_F(Parks, TheScheduleFollowsTheGameClock) {
    Start();
    notices.clear();
    std::vector<std::string> triggered;
    auto onTriggered = [&](const GameEvents::ParkTriggeredEvent& e) { triggered.push_back(e.parkId); };
    struct Sink {
        std::function<void(const GameEvents::ParkTriggeredEvent&)> fn;
        void On(const GameEvents::ParkTriggeredEvent& e) { fn(e); }
    } sink{onTriggered};
    EventManager::Instance().AddListener(EventDelegate<GameEvents::ParkTriggeredEvent>(&sink, &Sink::On));

    // The main park reaches the first special park's area.
    EventManager::Instance().Raise(GameEvents::ParkExpanded{
        .level = 3, .id = "main_area_3", .isDefaultExpansion = false, .actionTarget = nullptr});
    EXPECT_EQ(notices, std::vector<std::string>{"available:spooky"});
    EXPECT_EQ(triggered, std::vector<std::string>{"spooky"});
    EXPECT_FALSE(manager->IsParkOpened("spooky"));

    Run(30);  // real time passes, the game clock does not: nothing
    EXPECT_EQ(notices.size(), 1u);
    Advance(kDay - 10);
    EXPECT_EQ(Count("opened:spooky"), 0);
    Advance(11);  // across the start
    EXPECT_EQ(Count("opened:spooky"), 1);
    EXPECT_TRUE(manager->IsParkOpened("spooky"));
    Advance(3 * kDay);
    Advance(4 * kDay);  // across the finish
    EXPECT_EQ(Count("opened:spooky"), 1);
    EXPECT_EQ(Count("closed:spooky"), 1);
    EXPECT_TRUE(manager->IsParkCloseConditionAccomplished("spooky"));
    EXPECT_FALSE(manager->CountdownRunning());
    Advance(kDay);
    EXPECT_EQ(notices, (std::vector<std::string>{"available:spooky", "opened:spooky", "closed:spooky"}));
    EventManager::Instance().RemoveListener(EventDelegate<GameEvents::ParkTriggeredEvent>(&sink, &Sink::On));

    manager->ClearPark("spooky");
    EXPECT_EQ(manager->SpecialParkAvailable(), "");
}

TEST_F(Parks, AClockJumpOverTheWholeWindowOpensAndClosesTheAnnouncedPark) {
    Start();
    EventManager::Instance().Raise(GameEvents::ParkExpanded{
        .level = 3, .id = "main_area_3", .isDefaultExpansion = false, .actionTarget = nullptr});
    notices.clear();
    // Announced, then the game comes back ten days later: one poll sees both dates passed.
    Advance(10 * kDay);
    EXPECT_EQ(notices, (std::vector<std::string>{"opened:spooky", "closed:spooky"}));
    EXPECT_TRUE(manager->IsParkCloseConditionAccomplished("spooky"));
    EXPECT_FALSE(manager->CountdownRunning());
    Advance(kDay);
    EXPECT_EQ(notices.size(), 2u);
}

TEST_F(Parks, ACountdownStartedLateFiresOnlyWhatIsLeft) {
    Start();
    EventManager::Instance().Raise(GameEvents::ParkExpanded{
        .level = 3, .id = "main_area_3", .isDefaultExpansion = false, .actionTarget = nullptr});
    notices.clear();
    manager->DebugReschedulePark(-kDay);  // open since a day
    EXPECT_EQ(notices, std::vector<std::string>{"updated"});
    Advance(6 * kDay + 10);
    EXPECT_EQ(notices, (std::vector<std::string>{"updated", "closed:spooky"}));

    notices.clear();
    manager->DebugReschedulePark(-10 * kDay);  // finished three days ago
    Advance(kDay);
    EXPECT_EQ(notices, std::vector<std::string>{"updated"});
    EXPECT_FALSE(manager->CountdownRunning());
}

TEST_F(Parks, AParkClosedWhileAwayIsOnOfferAndTheSaveGoesBackToMain) {
    players.progress.parksData->at("main")->unlockedAreas = std::vector<std::string>{"main_area_3"};
    auto record = AddRecord("spooky");
    record->parkStartDate = clock.now.AddSeconds(-8 * kDay);
    record->parkFinishDate = clock.now.AddSeconds(-kDay);
    players.progress.currentParkId = "spooky";
    Start("spooky");
    EXPECT_EQ(manager->SpecialParkAvailable(), "spooky");
    EXPECT_EQ(players.progress.currentParkId.value_or(""), "main");
    EXPECT_EQ(Count("available:spooky"), 0);
    EXPECT_TRUE(manager->IsParkCloseConditionAccomplished("spooky"));
    EXPECT_FALSE(manager->IsParkOpened("spooky"));
}

TEST_F(Parks, AnExpansionTriggerWaitsWhileAnotherSpecialParkIsOnOffer) {
    // A dated park from the save runs; then the main park reaches the first special park's area.
    auto fair = AddRecord("fair");
    fair->parkStartDate = clock.now.AddSeconds(kDay);
    fair->parkFinishDate = clock.now.AddSeconds(8 * kDay);
    Start();
    EXPECT_EQ(manager->SpecialParkAvailable(), "fair");
    EventManager::Instance().Raise(GameEvents::ParkExpanded{
        .level = 3, .id = "main_area_3", .isDefaultExpansion = false, .actionTarget = nullptr});
    EXPECT_EQ(Count("available:spooky"), 0);
    ASSERT_EQ(manager->PendingParks().size(), 1u);
    EXPECT_EQ(manager->PendingParks().front().ParkId(), "spooky");
    EXPECT_EQ(manager->PendingParks().front().Reason(), ParksSystem::ParkOpeningReason::ParkExpansion);

    // Clearing the dated park queues its next period and lets the waiting one in.
    manager->ClearPark("fair");
    EXPECT_EQ(manager->SpecialParkAvailable(), "spooky");
    EXPECT_EQ(Count("available:spooky"), 1);
    ASSERT_EQ(manager->PendingParks().size(), 1u);
    EXPECT_EQ(manager->PendingParks().front().ParkId(), "fair");
    EXPECT_EQ(manager->PendingParks().front().Reason(), ParksSystem::ParkOpeningReason::Date);

    // Finished before, the first special park still comes back when its area unlocks again (forced).
    manager->ClearPark("spooky");
    EventManager::Instance().Raise(GameEvents::ParkExpanded{
        .level = 3, .id = "main_area_3", .isDefaultExpansion = false, .actionTarget = nullptr});
    EXPECT_EQ(Count("available:spooky"), 2);
}

TEST_F(Parks, AResetDropsTheRegistryAndTheNextSessionRebuildsIt) {
    Start();
    EventManager::Instance().Raise(GameEvents::ParkExpanded{
        .level = 3, .id = "main_area_3", .isDefaultExpansion = false, .actionTarget = nullptr});
    EventManager::Instance().Raise(Lifecycle::RetryConnectionEvent{});
    EXPECT_EQ(manager->CurrentPark(), nullptr);
    EXPECT_EQ(manager->Parks(), nullptr);
    EXPECT_EQ(manager->SpecialParkAvailable(), "");
    EXPECT_FALSE(manager->CountdownRunning());
    EventManager::Instance().Raise(Configs::ConfigLoadedEvent{});
    notices.clear();
    manager->UpdateCurrentPark("main");
    EXPECT_EQ(Count("updated"), 1);
    EXPECT_EQ(Count("refused:main"), 0);
    // The new session examined the save again: the saved special park resumes its countdown.
    EXPECT_EQ(manager->SpecialParkAvailable(), "spooky");
    EXPECT_TRUE(manager->CountdownRunning());
}

TEST_F(Parks, ADatedParkWaitsForTheFirstSpecialParkAndSkipsAWindowThatClosedMeanwhile) {
    clock.now = *DateTime::FromCalendar(2026, 1, 20, 12, 0, 0);
    Start();
    const DateTime jan15 = *DateTime::FromCalendar(2026, 1, 15);
    const DateTime jan22 = *DateTime::FromCalendar(2026, 1, 22);
    ASSERT_TRUE(manager->NextParkOpeningRequestByDate());
    EXPECT_EQ(manager->NextParkOpeningRequestByDate()->NextOpeningAnnouncementDate(), jan15);
    Advance(kDay);
    EXPECT_EQ(manager->SpecialParkAvailable(), "");  // the first special park was never finished

    Engine::Log::Capture log;
    clock.now = *DateTime::FromCalendar(2026, 1, 23, 0, 0, 1);  // the 15 January window has closed
    Run(2.5);
    bool skipped = false;
    for (auto& l : log.Lines())
        skipped |= l.text.find("Remove park as candidate to trigger by date: parkId=fair, closeDateAchieved=True") != std::string::npos;
    EXPECT_TRUE(skipped);
    ASSERT_EQ(manager->PendingParks().size(), 1u);
    EXPECT_EQ(manager->PendingParks().front().NextOpeningAnnouncementDate(), jan22);
    ASSERT_TRUE(manager->NextParkOpeningRequestByDate());
    EXPECT_EQ(manager->NextParkOpeningRequestByDate()->NextOpeningAnnouncementDate(), jan22);
    EXPECT_TRUE(manager->DatedOpeningRunning());

    // The player finishes the first special park: the running window opens from its own date.
    players.progress.parksData->at("main")->unlockedAreas = std::vector<std::string>{"main_area_3"};
    Finished("spooky", *DateTime::FromCalendar(2026, 1, 10));
    Run(2.5);
    EXPECT_EQ(manager->SpecialParkAvailable(), "fair");
    EXPECT_EQ(players.progress.parksData->at("fair")->parkStartDate, jan22.AddSeconds(kDay));
    EXPECT_EQ(players.progress.parksData->at("fair")->parkFinishDate, jan22.AddSeconds(8 * kDay));
    EXPECT_TRUE(manager->PendingParks().empty());
    EXPECT_FALSE(manager->DatedOpeningRunning());
    // Its start (23 January 00:00) had passed when it opened: open at once, without the announcement's end.
    EXPECT_TRUE(manager->IsParkOpened("fair"));
    Advance(1);
    EXPECT_EQ(Count("opened:fair"), 0);
}
