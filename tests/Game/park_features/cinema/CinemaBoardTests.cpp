// The cinema's reward board: which set a park offers in each cycle, the free
// marks, the claims kept per board index and forgotten at a new cycle.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Game/config/FeatureRows.h"
#include "Game/core/events/ApplicationEvents.h"
#include "Game/events/park_features/CinemaEvents.h"
#include "Game/events/services/SubscriptionEvents.h"
#include "Game/events/economy/RewardEvents.h"
#include "Game/economy/RewardInfo.h"
#include "Game/economy/RewardsManager.h"
#include "Game/park_features/cinema/CinemaManager.h"
#include "Game/persistence/ParkData.h"
#include "tests/Game/visitors/body/VisitorFakes.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/FakePlayerService.h"
#include "tests/support/FixedServerClock.h"
#include "tests/support/LoadedConfig.h"
#include "VEventManager/EventManager.h"

using namespace Bustlefield;
using TestSupport::EventRecorder;
using Strings = std::vector<std::string>;

namespace {

// Drives a real CinemaManager with fake rewards, player and parks and a clock that moves only when
// told, and checks the board it offers and the claims it stores in the park data. A test sets the
// time and then triggers a recompute, either by making a park current or by raising an event on
// the shared bus. Claims travel over the same bus as a press followed by an applied reward. The
// manager holds pointers to the fakes, so they must be configured before it is initialised and
// outlive it.
class FakeRewards : public Rewards::IRewardsProvider {
public:
    // Any id except "missing" yields a new object with nothing but its id filled in, so tests
    // compare rewards by id and not by pointer. The null result is what makes "set_broken"
    // unusable.
    std::shared_ptr<Rewards::RewardInfo> GetReward(const std::string& id) const override {
        if (id == "missing") return nullptr;
        VModules::GameConfiguration::ConfigLoader::Rewards row;
        row.id = id;
        return std::make_shared<Rewards::RewardInfo>(row);
    }
};

// Cycles of one hour from 2026-03-01 00:00 UTC. "set_c" is listed first by
// the main park but comes last in the sheet; "set_x" belongs to no park.
constexpr const char* kSheets = R"(
"settings": [{"id": "s", "cinemaStartDate": "03/01/2026 00:00:00", "cinemaSessionDuration": "1 h"}],
"cinemaRewards": [
    {"id": "set_a", "rewards": ["gold", "gems", "gold", "box"], "freeRewardsIndex": [1, 3]},
    {"id": "set_x", "rewards": ["gems"], "freeRewardsIndex": []},
    {"id": "set_b", "rewards": ["gems", "box"], "freeRewardsIndex": [2, 9]},
    {"id": "set_c", "rewards": ["box"], "freeRewardsIndex": [1]},
    {"id": "set_broken", "rewards": ["gold", "missing"], "freeRewardsIndex": [1]}])";

const Engine::DateTime kStart = Engine::DateTime::FromUnixMilliseconds(1772323200000LL);  // 2026-03-01 00:00 UTC

class CinemaBoard : public ::testing::Test {
protected:
    // The park's set list has to be in place before Initialize. Its order deliberately differs
    // from the sheet's, so a board that followed the park's list would start with set_c and fail.
    // "spooky" gets no sets and stands for a park without a cinema.
    void SetUp() override {
        parks.SetPark("main", {}, {});
        parks.SetPark("spooky", {}, {});
        parks.contents.TryGet("main")->cinemaSetIds = {"set_c", "set_a", "set_b", "set_broken"};
        parks.current = "main";
        // parksData is optional and must be given a value before parks can be inserted through it.
        player.progress.parksData.emplace();
        mainPark = std::make_shared<Progress::ParkData>();
        spookyPark = std::make_shared<Progress::ParkData>();
        player.progress.parksData->insert_or_assign("main", mainPark);
        player.progress.parksData->insert_or_assign("spooky", spookyPark);
        player.progress.currentParkData = mainPark;
        board.Initialize();
    }
    void TearDown() override { board.Dispose(); }

    // Switches the fake parks and the player's data together, then calls the callback that tells
    // the board. The id must already be in parksData, since the lookup result is dereferenced
    // unchecked.
    void MakeCurrent(const std::string& id) {
        parks.current = id;
        player.progress.currentParkData = *player.progress.parksData->TryGet(id);
        ASSERT_TRUE(player.currentParkLoaded) << "the board does not hear a park made current";
        player.currentParkLoaded(id);
    }
    // Moves the clock to an offset from the first cycle's start; negative hours fall before it.
    // The board keeps its old cycle until something makes it recompute.
    void At(double hours) { clock.now = kStart.AddSeconds(hours * 3600); }
    Strings BoardIds() const {
        Strings ids;
        for (const auto& r : board.GetRewards()) ids.push_back(r->Id);
        return ids;
    }
    // The applied-reward event carries no board index, so the press must come first to supply it.
    // For example, Claim(2, "gold") stores "gold" at index 2, although the id also stands at index
    // 0.
    void Claim(int32_t index, const std::string& id, Currencies::CurrencyReason reason = Currencies::CurrencyReason::Cinema) {
        auto& bus = VEventManager::EventManager::Instance();
        bus.Raise(GameEvents::CinemaRewardPressed{
            .isFree = false, .index = index, .visualRewardElement = nullptr, .softCoinsFromAd = 0});
        bus.Raise(Rewards::RewardAppliedEvent{.rewardId = id, .currencyReason = reason});
    }

    std::shared_ptr<::Config> config = TestSupport::LoadedConfig(kSheets);
    FakeRewards rewards;
    TestSupport::FakePlayerService player;
    Visitors::Testing::FakeParks parks;
    TestSupport::FixedServerClock clock{kStart};
    std::shared_ptr<Progress::ParkData> mainPark, spookyPark;
    // Declared last, so the objects it points to are constructed before it and destroyed after it.
    ParkFeatures::CinemaManager board{config.get(), &rewards, &player, &parks, &clock};
};

}  // namespace

TEST_F(CinemaBoard, EachCycleOffersTheParksSetsInSheetOrderInTurn) {
    // The main park's sets in sheet order: set_a, set_b, set_c (set_broken names a missing reward).
    struct Case {
        double hours;
        int32_t cycle;
        Strings board;
        double finishHours;
    };
    // With three usable sets the board is the cycle modulo 3: hour 4.5 is cycle 4, 4 % 3 = 1,
    // hence set_b, ending at hour 5. Hour 2.99 is still cycle 2, while hour 3 exactly already
    // opens cycle 3.
    const Case cases[] = {
        {-5, 0, {"gold", "gems", "gold", "box"}, 1},  // before the start counts as cycle 0
        {0.5, 0, {"gold", "gems", "gold", "box"}, 1},
        {1, 1, {"gems", "box"}, 2},
        {2.99, 2, {"box"}, 3},
        {3, 3, {"gold", "gems", "gold", "box"}, 4},
        {4.5, 4, {"gems", "box"}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hours);
        At(c.hours);
        // New recorders for each case, created before the park is made current, so the counts
        // below cover that one recompute.
        EventRecorder<GameEvents::SubscriptionRequest> timers;
        EventRecorder<GameEvents::CinemaCycleUpdated> updated;
        MakeCurrent("main");
        EXPECT_EQ(board.CurrentCycle(), c.cycle);
        EXPECT_EQ(BoardIds(), c.board);
        EXPECT_EQ(board.GetFinishDate(), kStart.AddSeconds(c.finishHours * 3600));
        ASSERT_EQ(timers.size(), 1u);
        EXPECT_EQ(timers.events[0].subscription, GameEvents::Subscription::Cinema);
        EXPECT_EQ(timers.events[0].date, board.GetFinishDate());
        // The first two cases are both cycle 0, so the update is announced even when the cycle
        // number stays the same.
        EXPECT_EQ(updated.size(), 1u);
    }
}

TEST_F(CinemaBoard, FreePositionsAreOneBasedAndOnesOutsideTheSetAreDropped) {
    Engine::Log::Capture log;
    // The fixture's board was initialised before the log capture began, so a second manager is
    // needed to catch the errors reported while the sets are built.
    ParkFeatures::CinemaManager fresh{config.get(), &rewards, &player, &parks, &clock};
    fresh.Initialize();
    const auto& sets = fresh.SetsOf("main");
    ASSERT_EQ(sets.size(), 3u);
    // The sheet's [1, 3] becomes {0, 2}. In set_b, [2, 9] becomes {1}: position 9 would be index 8
    // in a set of two, so it is dropped with an error while the set itself stays.
    EXPECT_EQ(sets[0]->listFreeRewardIndex, (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(sets[1]->listFreeRewardIndex, (std::vector<int32_t>{1}));
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "set_b"));
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "set_broken"));
    EXPECT_TRUE(fresh.SetsOf("spooky").empty());
    fresh.Dispose();
    EXPECT_TRUE(fresh.SetsOf("main").empty());
}

TEST_F(CinemaBoard, ClaimsAreKeptPerBoardIndexAndTheLastOneClaimsTheWholeBoard) {
    At(0.5);
    MakeCurrent("main");  // gold, gems, gold, box
    // Both recorders write to one trace, which is what lets the test check the order between the
    // two event types.
    Strings trace;
    EventRecorder<GameEvents::CinemaRewardClaimed> claimed(&trace, "claimed");
    EventRecorder<GameEvents::CinemaAllRewardsClaimed> all(&trace, "all");

    Claim(2, "gold");
    EXPECT_EQ(*mainPark->gainedCinemaRewards, (Strings{"", "", "gold"})) << "the list is padded up to the index";
    EXPECT_FALSE(mainPark->IsCinemaRewardClaimed("gold", 0)) << "the same id elsewhere on the board is not claimed";

    // Neither another reason nor a reward off the board records anything.
    Claim(0, "gold", Currencies::CurrencyReason::Purchase);
    Claim(0, "elsewhere");
    EXPECT_EQ(*mainPark->gainedCinemaRewards, (Strings{"", "", "gold"}));

    Claim(0, "gold");
    Claim(1, "gems");
    EXPECT_FALSE(board.AllRewardsClaimed());
    Claim(3, "box");
    EXPECT_TRUE(board.AllRewardsClaimed());
    EXPECT_EQ(*mainPark->gainedCinemaRewards, (Strings{"gold", "gems", "gold", "box"}));
    // Six claims were attempted and four counted. The whole-board event comes once, after the
    // claim that completed it.
    EXPECT_EQ(trace, (Strings{"claimed", "claimed", "claimed", "claimed", "all"}));
    EXPECT_EQ(claimed.events.back().rewardId, "box");
}

TEST_F(CinemaBoard, AClaimBeforeAnyPlateWasPressedIsRefused) {
    At(0.5);
    MakeCurrent("main");
    Engine::Log::Capture log;
    EventRecorder<GameEvents::CinemaRewardClaimed> claimed;
    // Raised directly instead of through Claim, so no press has supplied an index.
    VEventManager::EventManager::Instance().Raise(
        Rewards::RewardAppliedEvent{.rewardId = "gold", .currencyReason = Currencies::CurrencyReason::Cinema});
    EXPECT_EQ(claimed.size(), 0u);
    // Accepts both a list that was never created and one that is empty.
    EXPECT_FALSE(mainPark->gainedCinemaRewards.has_value() && !mainPark->gainedCinemaRewards->empty());
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "before any plate was pressed"));
}

TEST_F(CinemaBoard, AParkMadeCurrentAfterItsCycleChangedForgetsItsClaimsOnce) {
    At(0.5);
    MakeCurrent("main");
    Claim(0, "gold");
    // Leaves the main park with a claim saved under cycle 0, so its return at cycle 3 finds an
    // outdated record.
    MakeCurrent("spooky");
    EXPECT_TRUE(board.GetRewards().empty()) << "a park without sets offers nothing";
    EXPECT_TRUE(board.AllRewardsClaimed()) << "an empty board counts as claimed";

    At(3.5);  // cycle 3: set_a again, but a later cycle
    EventRecorder<GameEvents::CinemaNewCycleStarted> newCycles;
    MakeCurrent("main");
    EXPECT_EQ(newCycles.size(), 1u);
    EXPECT_EQ(mainPark->cinemaCycle, 3);
    // Forgetting leaves an empty list in place, not an unset one.
    EXPECT_TRUE(mainPark->gainedCinemaRewards->empty());
    EXPECT_FALSE(board.AllRewardsClaimed());
    MakeCurrent("main");
    EXPECT_EQ(newCycles.size(), 1u) << "the same cycle starts once";
}

TEST_F(CinemaBoard, TheTimerAndTheReturnToTheForegroundRecomputeTheBoard) {
    At(0.5);
    MakeCurrent("main");
    At(1.0);
    auto& bus = VEventManager::EventManager::Instance();
    {
        EventRecorder<GameEvents::CinemaCycleUpdated> updated;
        bus.Raise(
            GameEvents::SubscriptionExpired{.subscription = GameEvents::Subscription::TaskBoard, .id = "TaskBoard"});
        // The clock already stands in cycle 1, so the old board shows that time passing alone does
        // not change it.
        EXPECT_EQ(BoardIds(), (Strings{"gold", "gems", "gold", "box"})) << "another timer changes nothing";
        bus.Raise(GameEvents::SubscriptionExpired{.subscription = GameEvents::Subscription::Cinema, .id = "Cinema"});
        EXPECT_EQ(BoardIds(), (Strings{"gems", "box"}));
        EXPECT_EQ(updated.size(), 1u);
    }
    // Hour 2 is cycle 2, whose board is set_c with its single box; the two ignored events must
    // leave cycle 1 standing.
    At(2.0);
    EventRecorder<GameEvents::CinemaCycleUpdated> updated;
    bus.Raise(ApplicationEvents::SessionStateChanged{.paused = true, .shouldIgnore = false});
    EXPECT_EQ(board.CurrentCycle(), 1) << "pausing recomputes nothing";
    bus.Raise(ApplicationEvents::SessionStateChanged{.paused = false, .shouldIgnore = true});
    EXPECT_EQ(board.CurrentCycle(), 1) << "nor does a purchase's return";
    bus.Raise(ApplicationEvents::SessionStateChanged{.paused = false, .shouldIgnore = false});
    EXPECT_EQ(BoardIds(), (Strings{"box"}));
    EXPECT_EQ(updated.size(), 0u) << "the return to the foreground announces no update";
}
